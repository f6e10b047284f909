#pragma once
// TF_Nota_Faturada_Detalhe_Impressao: the bank-slip print dialog of the
// printed-documents subsystem, reached from the issued-invoice list's
// "&Boleto". The caller creates it into its form variable, sets the company,
// chooses and opens its invoice query, opens its index query, sets the date
// edit, shows it modally and releases it. The dialog's own queries and
// printing are that subsystem's: until it lands the factory is empty and the
// caller says the function is not available; tests put a fake in.
#include <functional>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_Nota_Faturada_Detalhe_Impressao : public ui::Form {
public:
  explicit TF_Nota_Faturada_Detalhe_Impressao(ui::Component* owner,
                                              std::string_view name = "F_Nota_Faturada_Detalhe_Impressao");

  // The company of the invoices.
  double Empresa = 0;
  // Invoices of a load list (:romaneio); the merchant and "C"-distribution
  // form of it, whose statement the caller copies into Q_Nota.
  db::Query Q_Nota;
  db::Query Q_NotaMarchant;
  // Index-linked titles (:sequencial_romaneio, :nota, :sequencial_nota_saida).
  db::Query Q_Indice;
  // The base date of index-linked titles.
  ui::DateEdit* DezeziDateTimeEdit1;
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;

using FabricaNotaFaturadaDetalheImpressao = std::function<TF_Nota_Faturada_Detalhe_Impressao*(ui::Component* owner)>;
// Empty in this version.
FabricaNotaFaturadaDetalheImpressao& CriaNotaFaturadaDetalheImpressao();
