/*
 * Cancels one invoice and, when the conditions are met, its order. B_OKClick copies the invoice's
 * keys into members, closes the dialog and calls Cancela, which asks for confirmation and runs the
 * updates. Cancela works from those copies because the list can stand on another row by then. The
 * reason and the reprint choice are still read from the dialog's controls after it has closed, so
 * the form object must outlive the close.
 */
#include "billing/U_Nota_Fiscal_Cancela.h"

#include <QString>

#include "billing/U_Nota_Faturada.h"
#include "billing/RomaneioMarchant.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela = nullptr;

namespace {

std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// Runs one statement on the shared connection, so calls made from Cancela join its transaction.
// Values are bound by name, so their order in the list does not matter.
void Executa(const std::string& sql, const db::Params& params) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(sql);
  for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
  q.ExecSQL();
}

}  // namespace

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(ui::Component* owner) : TFilter(owner, "F_Nota_Fiscal_Cancela") {
  SetCaption("Cancelamento de Nota Fiscal de Saída");
  SetClientSize(380, 150);
  Label1 = new ui::Label(this, "Label1");
  Label1->SetCaption("Motivo do Cancelamento");
  Label1->SetBounds(16, 54, 200, 16);
  Edit1 = new ui::Edit(this, "Edit1");
  Edit1->SetMaxLength(40);
  Edit1->SetBounds(16, 72, 348, 22);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1");
  CheckBox1->SetCaption("Gerar uma nova nota para re-impressão");
  CheckBox1->SetBounds(16, 106, 348, 20);
  OnShow = ui::Handler(this, &TF_Nota_Fiscal_Cancela::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_OK->OnClick = ui::Handler(this, &TF_Nota_Fiscal_Cancela::B_OKClick);
}

void TF_Nota_Fiscal_Cancela::FormShow(ui::Component*) {
  const std::string metodo = LeConfiguracao("calculo_faturamento").AsString();
  const std::string situacao = F_Nota_Faturada->Q_Nota_Fiscal.FieldByName("SITUACAO").AsString();
  CheckBox1->SetEnabled(situacao == "I" && metodo != "METODO_B" && metodo != "METODO_H");
  SetActiveControl(Edit1);
}

void TF_Nota_Fiscal_Cancela::FormClose(ui::Component*, ui::CloseAction&) {
  db::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
  // Runs on a cancelled dialog as well, and rereads the list from the database.
  q.Close();
  q.Open();
}

void TF_Nota_Fiscal_Cancela::B_OKClick(ui::Component* sender) {
  // The invoice is read before closing: the close reopens the list.
  db::Query& nota = F_Nota_Faturada->Q_Nota_Fiscal;
  chave_ = nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  pedido_ = nota.FieldByName("SEQUENCIAL_PEDIDO").Value();
  empresa_ = nota.FieldByName("CODIGO_EMPRESA").AsFloat();
  SetModalResult(ui::mrOk);
  TFilter::B_OKClick(sender);
  Cancela();
}

void TF_Nota_Fiscal_Cancela::Cancela() {
  if (ui::MessageDlg("Confirma o cancelamento da Nota de Saida!", ui::mtInformation, ui::mbYesNo) != ui::mrYes) return;

  const db::Value chave = chave_;
  const db::Value pedido = pedido_;
  const double empresa = empresa_;
  const bool reimprimir = CheckBox1->Checked();
  const std::string ramo = Maiusculas(RamoAtividadeEmpresa(empresa));
  // The branch is upper-cased first, so its stored case does not matter. Either the branch or the
  // billing method is enough to choose the package.
  const bool pacote = ramo == "FRIG" || ramo == "SOAP" || ramo == "AGRI" ||
                      LeConfiguracao("calculo_faturamento").AsString() == "METODO_B";
  const bool marchant = RomaneioComMarchant(DataModule_Library->Database1, F_Nota_Faturada->RomaneioAtual());

  db::Database& banco = DataModule_Library->Database1;
  // A transaction that is already open is used as it is, so the Commit or Rollback below also
  // settles whatever was pending in it.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    Executa("UPDATE /*PRG# 4497*/ TALVO_MAT.NOTA_SAIDA SET Observacoes_Livros_Fiscais = :mensagem"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial",
            {{"mensagem", Edit1->Text()}, {"sequencial", chave}});
    if (pacote) {
      Executa("BEGIN /*PRG# 4497*/ TALVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, :SEQUENCIAL_NOTA_SAIDA,"
              " :REIMPRIMIR_NOTA); END;",
              {{"SEQUENCIAL_PEDIDO", db::Value(pedido.AsFloat())},
               {"SEQUENCIAL_NOTA_SAIDA", db::Value(chave.AsFloat())},
               {"REIMPRIMIR_NOTA", db::Value(reimprimir ? 1.0 : 0.0)}});
      // Clears the link between the lots and this invoice's items and marks them undistributed.
      // With a reprint this step is skipped.
      if (!reimprimir && marchant)
        Executa("UPDATE /*PRG# 4497*/ TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL"
                " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN"
                " (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
                "   WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)",
                {{"SEQUENCIAL_NOTA_SAIDA", chave}});
    }
    // Stays true when neither condition below holds, and the order is then cancelled without
    // looking at its other invoices.
    bool cancelaPedido = true;
    if (marchant || pacote) {
      db::Query Q_Nota(&DataModule_Library->Database1);
      // Has to run after the package call, so that the invoice just cancelled is not counted as
      // active. NVL makes a null situation count as active; a plain comparison with null would
      // drop that row. An order with one invoice in "C" and another in "I" returns a row and is
      // kept.
      Q_Nota.SQL().SetText(
          "SELECT /*PRG# 4497*/ 1 FROM TALVO_MAT.NOTA_SAIDA"
          " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(SITUACAO, ' ') <> 'C'");
      Q_Nota.ParamByName("sequencial_pedido").SetValue(pedido);
      Q_Nota.Open();
      cancelaPedido = Q_Nota.IsEmpty();
    }
    if (cancelaPedido)
      Executa("UPDATE /*PRG# 4497*/ TALVO_VEN.PEDIDO SET situacao = 'C', reimprimir_nota = :parametro"
              " WHERE SEQUENCIAL_PEDIDO = :sequencial",
              {{"sequencial", pedido}, {"parametro", db::Value(reimprimir ? 1.0 : 0.0)}});
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    // The rethrow skips the success message and passes the error on to the caller.
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  ui::MessageDlg("Cancelamento Concluído!", ui::mtInformation, ui::mbOK);
}
