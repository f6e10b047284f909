#pragma once
// The ERP's customer-return screen as the return-invoice layouts read it:
// the host hands its address (this class, as a void*) to a return export as
// the owner, with its dot-matrix printer object beside it. The host builds
// the screen from this declaration and billingpatch reads it through the same
// one, so both agree on the objects that cross.
//
//   Q_Devolucao           the screen's list of returns; its current row's
//                         ID_DEVOLUCAO_CLIENTE is the return a family head
//                         takes the company from
//   id_propriedade_rural  the rural property chosen for this print (0 or an
//                         id without a row: none)
//   PrintDialog1          the print dialog the confirming layouts show first
//
// The returns to print are under scratch key 0 (TALVO.CLAUSULA_IN), put there
// by the screen before the call.
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

class TF_Devolucao_Nota_Saida : public ui::Form {
public:
  TF_Devolucao_Nota_Saida(ui::Component* owner, db::Database* banco)
      : ui::Form(owner, "F_Devolucao_Nota_Saida"), Q_Devolucao(banco) {
    SetCaption("Devoluções Notas Saída");
    Q_Devolucao.SQL().SetText(kSqlDevolucao);
    PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
  }

  // Lists the company's returns and stands on `atual` (the first row when it is not listed).
  void Lista(double empresa, double atual) {
    Q_Devolucao.Close();
    Q_Devolucao.ParamByName("empresa").SetAsFloat(empresa);
    Q_Devolucao.Open();
    for (Q_Devolucao.First(); !Q_Devolucao.Eof(); Q_Devolucao.Next())
      if (Q_Devolucao.FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat() == atual) return;
    Q_Devolucao.First();
  }

  // The return of the current row, 0 without one.
  double DevolucaoAtual() const {
    if (!Q_Devolucao.Active() || Q_Devolucao.IsEmpty()) return 0;
    const db::Field* f = Q_Devolucao.FindField("ID_DEVOLUCAO_CLIENTE");
    return f && !f->IsNull() ? f->AsFloat() : 0;
  }

  db::Query Q_Devolucao;
  double id_propriedade_rural = 0;
  ui::PrintDialog* PrintDialog1 = nullptr;

  // A return belongs to the company of its entry invoice.
  static constexpr const char* kSqlDevolucao =
      "SELECT D.ID_DEVOLUCAO_CLIENTE, D.SITUACAO, D.DATA_DEVOLUCAO, D.NUMERO_NOTA_ENTRADA,"
      " NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.CODIGO_EMPRESA, NE.VALOR_TOTAL,"
      " NE.ID_PROPRIEDADE_RURAL, CL.RAZAO_SOCIAL"
      "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE D"
      "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
      " WHERE NE.CODIGO_EMPRESA = :empresa"
      " ORDER BY D.ID_DEVOLUCAO_CLIENTE DESC";
};
