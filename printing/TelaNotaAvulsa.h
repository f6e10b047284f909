#pragma once
// The ERP's stand-alone invoice screen as the stand-alone layouts read it.
// The host hands a stand-alone export its owner component as a
// ui::Component* (passed as void*), with its dot-matrix printer object
// beside it; when that owner is this screen, the layouts that confirm their
// print show its print dialog and read its current invoice, its company query
// and the rural property chosen for the print. Host and billingpatch read the
// screen through this one declaration.
//
//   PrintDialog1          the print dialog the confirming layouts show first
//   Q_Empresa             the screen's company: CODIGO_EMPRESA, RAZAO_SOCIAL
//   sequencial_nota_saida the screen's current invoice (0: none)
//   id_propriedade_rural  the rural property chosen for this print (0: none)
//
// The invoices to print are under scratch key 0 (TALVO.CLAUSULA_IN), put
// there by the screen before the call.
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

class TF_Nota_Avulsa : public ui::Form {
public:
  TF_Nota_Avulsa(ui::Component* owner, db::Database* banco)
      : ui::Form(owner, "F_Nota_Avulsa"), Q_Empresa(banco) {
    SetCaption("Nota Fiscal Avulsa");
    Q_Empresa.SQL().SetText(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa");
    PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
  }

  // Stands on the company and the current invoice.
  void Mostra(double empresa, double notaAtual) {
    Q_Empresa.Close();
    Q_Empresa.ParamByName("empresa").SetAsFloat(empresa);
    Q_Empresa.Open();
    sequencial_nota_saida = notaAtual;
  }

  ui::PrintDialog* PrintDialog1 = nullptr;
  db::Query Q_Empresa;
  double sequencial_nota_saida = 0;
  double id_propriedade_rural = 0;
};

// The stand-alone invoice screen behind an export's owner argument, or null
// when the owner is another component (or none).
inline TF_Nota_Avulsa* TelaNotaAvulsaDoDono(void* dono) {
  return dono ? dynamic_cast<TF_Nota_Avulsa*>(static_cast<ui::Component*>(dono)) : nullptr;
}
