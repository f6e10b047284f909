#pragma once
// What entering and leaving each input of the purchase-invoice item screen does: the material and
// the supplier's code of it, the quantity, unit and values, the CFOP and the tax situations, the
// tax rates, bases and values, the release switches and the invoice's discount field. The handlers
// are members of TF_Nota_Entrada_Detalhe_Item_Novo (declared with the screen); the routines below
// are those the invoice header also calls.
#include <functional>

#include "platform/db/DataSet.h"
#include "platform/ui/Component.h"

// The credit rate of PIS (imposto 3) or COFINS (4) of an item, as a fraction: the rate of the
// item's CFOP for the company (TALVO_MAT.OBSERVACAO_IMPOSTO, a row without company serving all),
// by the presumed credit of the material's fiscal classification when it has one. No rate row
// gives 0; a database error reaches the caller (the credit must not vanish unseen).
double BuscaAliquotaPisCofins(const db::DataSet& item, int imposto);
double BuscaAliquotaObservacaoImposto(double tipoImposto, const std::string& cfop, double empresa);

// Tells the clerk which of the three entry-tax rules were not found for the material (the
// rule-not-found dialog, owned by the item screen). Until that dialog is in this version the
// default shows one message naming the missing ones; a test may put its own function here.
using AvisoRegraNaoLocalizada = std::function<void(ui::Component* dono, bool icms, bool ipi, bool pisCofins)>;
AvisoRegraNaoLocalizada& MostraRegraNaoLocalizada();
