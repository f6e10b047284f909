/*
 * Edits one link of a freight invoice to a purchase invoice, found by supplier and number. The
 * user types or searches both; leaving the supplier fetches its name and opens the invoice search.
 * The row holds the number as typed, and only Grava, through ObtemSequencialNota, turns it into
 * the SEQUENCIAL_NOTA_ENTRADA that identifies the invoice. The company comes from the current row
 * of F_Nota_Entrada_Novo, so that form must be open on its invoice.
 */
#include "purchases/U_Nota_Entrada_Frete_Novo.h"

#include <QString>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Novo.h"

TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo = nullptr;

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Frete_Novo") {
  SetCaption("Rateio de Frete");
  SetClientSize(520, 130);
  auto* painel = new ui::Panel(this, "Panel1", this);
  painel->SetAlign(ui::Align::Client);
  auto rotulo = [this, painel](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, painel);
    l->SetCaption(texto);
    l->SetBounds(x, y, 120, 14);
  };
  rotulo("lblFornecedor", "Fornecedor", 8, 8);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", painel);
  DBEdit1->SetBounds(8, 24, 80, 22);
  b_fornecedor = new ui::SpeedButton(this, "b_fornecedor", painel);
  b_fornecedor->SetCaption("...");
  b_fornecedor->SetBounds(90, 24, 22, 22);
  DBEdit_RazaoSocial = new ui::DBEdit(this, "DBEdit_RazaoSocial", painel);
  DBEdit_RazaoSocial->SetBounds(116, 24, 390, 22);
  // The name is never typed: DBEdit1Exit fills it from the supplier code.
  DBEdit_RazaoSocial->SetReadOnly(true);
  rotulo("lblNota", "Nota Entrada", 8, 54);
  DBEdit_Nota = new ui::DBEdit(this, "DBEdit_Nota", painel);
  DBEdit_Nota->SetBounds(8, 70, 80, 22);
  b_Nota = new ui::SpeedButton(this, "b_Nota", painel);
  b_Nota->SetCaption("...");
  b_Nota->SetBounds(90, 70, 22, 22);
  // The invoice search filters by supplier, so its button waits until DBEdit1Exit sees one.
  b_Nota->SetEnabled(false);
  DBEdit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Frete_Novo::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& key, int) {
    // F3 goes through the button's click, so the key and the mouse share one path.
    if (key == Qt::Key_F3) b_fornecedor->Click();
  };
  b_fornecedor->OnClick = ui::Handler(this, &TF_Nota_Entrada_Frete_Novo::b_fornecedorClick);
  b_Nota->OnClick = ui::Handler(this, &TF_Nota_Entrada_Frete_Novo::b_NotaClick);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Frete_Novo::FormShowFrete);
}

// The handlers write to MainTable and then refresh or read these edits, so fonte must stand on the
// same dataset.
void TF_Nota_Entrada_Frete_Novo::Liga(db::DataSource* fonte) {
  DBEdit1->SetField(ui::BindField(fonte, "CODIGO_FORNECEDOR"));
  DBEdit_Nota->SetField(ui::BindField(fonte, "NOTA_ENTRADA"));
  DBEdit_RazaoSocial->SetField(ui::BindField(fonte, "RAZAO_SOCIAL"));
}

void TF_Nota_Entrada_Frete_Novo::FormShowFrete(ui::Component* sender) {
  FirstTabField = DBEdit1;
  // Each showing starts with the button off, even on a link that already has a supplier; leaving
  // the supplier edit turns it on.
  b_Nota->SetEnabled(false);
  TF_DetailGrid2::FormShow(sender);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(ui::Component*) {
  // Leaving the edit once the link was saved (the dialog closing) changes nothing.
  if (!MainTable || (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert))
    return;
  // The name is looked up at each exit, changed code or not, and a Null code clears it, so no
  // former supplier's name remains beside an empty code.
  const db::Field& f = MainTable->FieldByName("CODIGO_FORNECEDOR");
  MainTable->FieldByName("RAZAO_SOCIAL")
      .SetValue(f.IsNull() ? db::Value() : BuscaCampo("TALVO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", f.Value()));
  // Judged by the text on screen, so the edit must be up to date before this runs;
  // b_fornecedorClick refreshes it first for that reason.
  b_Nota->SetEnabled(!QString::fromStdString(DBEdit1->Text()).trimmed().isEmpty());
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(ui::Component*) {
  if (!MainTable) return;
  if (DBEdit1->CanFocus() && Visible()) DBEdit1->SetFocus();
  // The search form is shared through a global and created at first use; later searches, here and
  // in other methods, take the same one.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value escolhido = F_PesquisaGlobal2->Open(
      "SELECT F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\""
      " FROM TALVO_MAT.FORNECEDOR F",
      2, 1, 1, pgWordSearch);
  // A search closed without a choice leaves the link and its state untouched.
  if (escolhido.IsNull()) return;
  // The field can be set only in Edit or Insert, and DBEdit1Exit below would do nothing in any
  // other state.
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  MainTable->FieldByName("CODIGO_FORNECEDOR").SetValue(escolhido);
  DBEdit1->Refresh();
  // Setting the field from code is not an exit from the edit, so the handler is called directly to
  // fetch the name and enable the invoice search.
  DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(ui::Component*) {
  // Supplier and company both go into the filter as numbers, so without a supplier or the invoice
  // form there is nothing to search by.
  if (!MainTable || !F_Nota_Entrada_Novo || MainTable->FieldByName("CODIGO_FORNECEDOR").IsNull()) return;
  if (DBEdit_Nota->CanFocus() && Visible()) DBEdit_Nota->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  // The supplier and the company are numbers the statement takes as such.
  const std::string filtro =
      " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR = " +
      std::to_string(MainTable->FieldByName("CODIGO_FORNECEDOR").Value().AsInteger()) + " AND N.CODIGO_EMPRESA = " +
      std::to_string(F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName("CODIGO_EMPRESA").Value().AsInteger());
  const db::Value escolhida = F_PesquisaGlobal2->Open(
      "SELECT N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\", N.ESPECIE \"Espécie\", N.DATA_ENTRADA \"Data Entrada\"" +
          filtro + " ORDER BY N.DATA_EMISSAO DESC",
      1, 2, 1, pgWordSearch);
  if (escolhida.IsNull()) return;
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  // Only the number is kept here, not the invoice's sequential. If the supplier has two invoices
  // with that number in the company, ObtemSequencialNota asks again at save time.
  MainTable->FieldByName("NOTA_ENTRADA").SetValue(escolhida);
  DBEdit_Nota->Refresh();
}

// Counts the invoices with this number, supplier and company. One match is taken without asking;
// with several, which may differ by series or kind, the user picks from a list that returns the
// sequential.
void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota() {
  if (!MainTable || !F_Nota_Entrada_Novo) return;
  db::DataSet& l = *MainTable;
  const db::Value empresa = F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName("CODIGO_EMPRESA").Value();
  // A number that is not a whole number stops the save with the conversion error.
  const int64_t numero = l.FieldByName("NOTA_ENTRADA").Value().AsInteger();
  // One filter serves the count, the single read and the list, so all three speak of the same
  // invoices. With a count of 1 the read below can meet just that row.
  const std::string filtro =
      " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.NOTA_ENTRADA = " + std::to_string(numero) +
      " AND N.CODIGO_FORNECEDOR = " + std::to_string(l.FieldByName("CODIGO_FORNECEDOR").Value().AsInteger()) +
      " AND N.CODIGO_EMPRESA = " + std::to_string(empresa.AsInteger());
  // Goes through the connection itself, as single values are wanted and no dataset has to be
  // opened.
  db::Connection& c = *DataModule_Library->Database1.Handle();
  const int64_t quantas = c.QueryValue("SELECT COUNT(*)" + filtro).AsInteger();
  if (quantas == 1) {
    l.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(c.QueryValue("SELECT N.SEQUENCIAL_NOTA_ENTRADA" + filtro));
  } else if (quantas > 1) {
    GetApplication()->MessageBox("Existe  mais de uma Nota de Entrada com o Número " + std::to_string(numero) +
                       " cadastrada para este Fornecedor\nPor favor clique em OK e selecione a Nota desejada",
                   "Atenção", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
    // This list adds the issue date and the sequential, since the number is the same in all its
    // rows and cannot tell them apart.
    const db::Value escolhida = F_PesquisaGlobal2->Open(
        "SELECT N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\", N.ESPECIE \"Espécie\", N.DATA_ENTRADA \"Data Entrada\","
        " N.DATA_EMISSAO \"Data Emissão\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\"" + filtro + " ORDER BY N.DATA_EMISSAO DESC",
        6, 2, 1, pgWordSearch);
    if (!escolhida.IsNull()) l.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(escolhida);
  }
}

void TF_Nota_Entrada_Frete_Novo::Grava() {
  // The sequential has to be in the row before the inherited Grava runs. A link that is not being
  // edited has nothing to resolve and goes straight there.
  if (MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert)) {
    ObtemSequencialNota();
    if (MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
      ui::MessageDlg("Nota de Entrada não encontrada para este Fornecedor! Informe o Fornecedor e o Número de uma "
                     "Nota cadastrada.",
                     ui::mtWarning, ui::mbOK);
      // Abort raises an exception, so the inherited Grava below is not reached and the link stays
      // in edit for correction. The user has already had the message above.
      ui::Abort();
    }
  }
  TF_DetailGrid2::Grava();
}
