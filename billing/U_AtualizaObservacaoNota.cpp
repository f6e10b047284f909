/*
 * Writes one note text into the invoices selected in the issued-invoice grid. Opening the dialog
 * loads the current invoice's text into the memo; OK walks the grid's selected bookmarks, updates
 * the rows in one transaction and then hands over to the base class. List and selection both come
 * from F_Nota_Faturada, which must exist while the dialog is used.
 */
#include "billing/U_AtualizaObservacaoNota.h"

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota = nullptr;

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(ui::Component* owner)
    : TFilter(owner, "F_AtualizaObservacaoNota") {
  SetCaption("Atualizar Observação das Notas ");
  SetClientSize(440, 260);
  Label1 = new ui::Label(this, "Label1");
  Label1->SetCaption("Opção");
  Label1->SetBounds(12, 52, 60, 16);
  DezeziRadioButton1 = new ui::RadioButton(this, "DezeziRadioButton1");
  DezeziRadioButton1->SetCaption("Sobrepor");
  DezeziRadioButton1->SetBounds(70, 50, 100, 20);
  DezeziRadioButton1->SetChecked(true);
  DezeziRadioButton2 = new ui::RadioButton(this, "DezeziRadioButton2");
  DezeziRadioButton2->SetCaption("Acrescentar");
  DezeziRadioButton2->SetBounds(180, 50, 110, 20);
  GroupBox1 = new ui::GroupBox(this, "GroupBox1");
  GroupBox1->SetCaption("Observação Corpo");
  GroupBox1->SetBounds(8, 76, 424, 176);
  Memo1 = new ui::Memo(this, "Memo1", GroupBox1);
  Memo1->SetBounds(8, 20, 408, 148);
  OnShow = ui::Handler(this, &TF_AtualizaObservacaoNota::FormShow);
  B_OK->OnClick = ui::Handler(this, &TF_AtualizaObservacaoNota::B_OKClick);
}

void TF_AtualizaObservacaoNota::FormShow(ui::Component*) {
  const std::string atual = F_Nota_Faturada->Q_Nota_Fiscal.FieldByName("OBSERVACOES_CORPO").AsString();
  if (!atual.empty()) Memo1->SetText(atual);
  SetActiveControl(Memo1);
}

void TF_AtualizaObservacaoNota::B_OKClick(ui::Component* sender) {
  db::Query& lista = F_Nota_Faturada->Q_Nota_Fiscal;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "UPDATE /*PRG#6320*/ TALVO_MAT.NOTA_SAIDA\n"
      "SET\n"
      "OBSERVACOES_CORPO = :OBSERVACOES_CORPO\n"
      "WHERE\n"
      "SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
  const std::string texto = Memo1->Text();
  db::Database& banco = DataModule_Library->Database1;
  // A transaction that is already open is joined, and its commit or rollback is left to whoever
  // opened it.
  const bool minha = !banco.InTransaction();
  if (minha) banco.StartTransaction();
  try {
    for (const db::Bookmark& b : F_Nota_Faturada->DBGrid1->SelectedRows()) {
      // Moves the list itself, so the field reads below belong to the selected invoice.
      lista.GotoBookmark(b);
      q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(lista.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
      // With "Entregar cedo" stored and "Portaria 2" typed, Sobrepor gives "Portaria 2" and
      // Acrescentar gives "Entregar cedo Portaria 2".
      q.ParamByName("OBSERVACOES_CORPO")
          .SetAsString(DezeziRadioButton1->Checked() ? texto
                                                     : lista.FieldByName("OBSERVACOES_CORPO").AsString() + " " + texto);
      // Selected invoices in any other situation are passed over without a message.
      if (lista.FieldByName("SITUACAO").AsString() == "G") q.ExecSQL();
    }
    if (minha) banco.Commit();
  } catch (...) {
    // One failed update undoes the whole selection when the transaction was started here; the
    // rethrow also skips the base class's OK step.
    if (minha && banco.InTransaction()) banco.Rollback();
    throw;
  }
  TFilter::B_OKClick(sender);
}
