/*
 * Receives cheques against the titles picked in the settlement screen and settles both lists in
 * one database transaction. The screen owns no data: it borrows the title and cheque queries of
 * its caller, which must be handed over before it is shown. Cheques entered in the dialog are
 * applied at once but stay uncommitted; OK compares the two totals, writes the settlement rows
 * with their links to the cheques and commits, while leaving any other way rolls back. The dialog
 * takes a cheque from typed fields or from a reader, whose line is split into bank, agency,
 * account and number. The reader's port settings are edited in place by a third form, so the port
 * is closed before and reopened after.
 */
#include "finance/U_Recebimento_Titulo_Cheque.h"

#include <QString>
#include <cmath>

#include "finance/LinhaCmc7.h"
#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

// The constructors set these pointers. A destructor clears its pointer only while it still names
// the dying form, so a newer instance stays registered.
TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;
TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe = nullptr;

namespace {

// Trims both ends only; blanks inside stay, so " 12 3 " becomes "12 3".
std::string Limpo(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// The session belongs to Database1, the same object whose transaction the screen opens. That is
// why the savepoint and inserts of B_OKClick and the uncommitted cheques share one transaction.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

ui::Label* Rotulo(ui::Form* f, const std::string& nome, const char* texto, int x, int y, int w = 80,
                  QWidget* pai = nullptr) {
  auto* l = new ui::Label(f, nome, pai);
  l->SetCaption(texto);
  // The fixed bounds matter for labels that start empty and are filled later, and for the
  // right-aligned totals.
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, 16);
  return l;
}
ui::SpeedButton* Botao(ui::Form* f, const std::string& nome, const char* texto, int x, int y, int w = 90,
                       QWidget* pai = nullptr) {
  auto* b = new ui::SpeedButton(f, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, 24);
  return b;
}
// Builds read-only columns, because rows are changed through the dialogs and not in the grid. The
// component name is prefix plus field, such as "DBGrid1VALOR_BRUTO", so two grids showing the same
// field still get different names.
void Colunas(ui::Form* f, ui::DBGrid* g, const std::string& prefixo,
             std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
  for (auto [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(f, prefixo + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
}

// True for exactly 1. A null setting, 0 or 2 all count as off.
bool ConfiguracaoUm(const char* coluna) {
  const db::Value v = LeConfiguracao(coluna);
  return !v.IsNull() && v.AsFloat() == 1;
}

}  // namespace

// --- the cheque screen -----------------------------------------------------------------

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(ui::Component* owner)
    : TFilter(owner, "F_Recebimento_Titulo_Cheque") {
  SetCaption("Detalhes Recebimento");
  SetBorderIcons(0);
  SetClientSize(660, 560);
  SetPosition(ui::Position::ScreenCenter);
  auto* titulos = new ui::GroupBox(this, "GroupBox1");
  titulos->SetCaption("Títulos");
  titulos->SetBounds(8, 44, 644, 190);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", titulos);
  DBGrid1->SetBounds(8, 20, 530, 140);
  Colunas(this, DBGrid1, "DBGrid1",
          {{"CODIGO_ESPECIE", "Espécie", 55}, {"NUMERO_TITULO", "Título", 110}, {"VALOR_BRUTO", "Valor", 85},
           {"ACRESCIMOS", "Acréscimos", 80}, {"DESCONTOS", "Descontos", 80}, {"VALOR_LIQUIDO", "Líquido", 85}});
  b_modifica = Botao(this, "b_modifica", "Modifica", 546, 20, 90, titulos);
  b_exclui = Botao(this, "b_exclui", "Exclui", 546, 50, 90, titulos);
  Rotulo(this, "lbTotalTitulos", "Total", 380, 164, 60, titulos);
  DBText1 = Rotulo(this, "DBText1", "0,00", 440, 164, 98, titulos);
  DBText1->SetAlignment(Qt::AlignRight);

  Rotulo(this, "lbConta", "Conta", 16, 242);
  Edit3 = new ui::Edit(this, "Edit3");
  Edit3->SetBounds(16, 260, 110, 22);
  b_conta = Botao(this, "b_conta", "...", 128, 260, 24);
  Label12 = Rotulo(this, "Label12", "", 160, 263, 200);
  Rotulo(this, "lbBanco", "Banco", 370, 242);
  Label6 = Rotulo(this, "Label6", "", 370, 263, 40);
  Label22 = Rotulo(this, "Label22", "", 412, 263, 230);
  Rotulo(this, "lbAgencia", "Agência", 370, 286);
  Label16 = Rotulo(this, "Label16", "", 370, 304, 40);
  Label11 = Rotulo(this, "Label11", "", 412, 304, 230);

  auto* cheques = new ui::GroupBox(this, "GroupBox2");
  cheques->SetCaption("Cheques");
  cheques->SetBounds(8, 330, 644, 220);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", cheques);
  DBGrid2->SetBounds(8, 20, 530, 170);
  Colunas(this, DBGrid2, "DBGrid2",
          {{"CODIGO_BANCO", "Banco", 50}, {"CODIGO_AGENCIA", "Agência", 60}, {"NUMERO_CONTA", "Conta", 90},
           {"NUMERO_CHEQUE", "Cheque", 70}, {"CLIENTE", "Sacado", 160}, {"VALOR", "Valor", 85}});
  SpeedButton1 = Botao(this, "SpeedButton1", "Adiciona", 546, 20, 90, cheques);
  SpeedButton2 = Botao(this, "SpeedButton2", "Modifica", 546, 50, 90, cheques);
  SpeedButton3 = Botao(this, "SpeedButton3", "Exclui", 546, 80, 90, cheques);
  Rotulo(this, "lbTotalCheques", "Total", 380, 194, 60, cheques);
  lbTotalCheque = Rotulo(this, "lbTotalCheque", "0.00", 440, 194, 98, cheques);
  lbTotalCheque->SetAlignment(Qt::AlignRight);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Modifica1 = AddMenuItem(*this, PopupMenu1, "Modifica1", "Modifica", "Enter");
  Exclui1 = AddMenuItem(*this, PopupMenu1, "Exclui1", "Exclui", "Ctrl+Del");
  DBGrid1->SetPopupMenu(PopupMenu1);
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Adiciona1 = AddMenuItem(*this, PopupMenu2, "Adiciona1", "Adiciona", "Ins");
  Modifica2 = AddMenuItem(*this, PopupMenu2, "Modifica2", "Modifica", "Enter");
  Exclui2 = AddMenuItem(*this, PopupMenu2, "Exclui2", "Exclui", "Ctrl+Del");
  DBGrid2->SetPopupMenu(PopupMenu2);
  // An item does what its button does, while the button is enabled.
  for (auto [item, botao] : {std::pair{Modifica1, b_modifica}, std::pair{Exclui1, b_exclui},
                             std::pair{Adiciona1, SpeedButton1}, std::pair{Modifica2, SpeedButton2},
                             std::pair{Exclui2, SpeedButton3}})
    item->OnClick = [b = botao](ui::Component*) {
      // The state is read when the item is clicked, not when it is wired, so a shortcut such as
      // Ins follows what FormShow and RegraAdiciona last decided.
      if (b->Enabled()) b->Click();
    };

  B_OK->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::B_CancelaClick);
  Edit3->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::Edit3Exit);
  b_conta->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::b_contaClick);
  Edit3->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_conta->Enabled()) b_conta->Click();
  };
  SpeedButton1->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton1Click);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton2Click);
  // A double click does not pass through the button, so the shared handler has to check for an
  // empty query itself. The same holds for DBGrid1 below.
  DBGrid2->OnDblClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton2Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton3Click);
  b_modifica->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick);
  DBGrid1->OnDblClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick);
  b_exclui->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::b_excluiClick);
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo_Cheque::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  F_Recebimento_Titulo_Cheque = this;
  // Both dialogs are created once and reused for every row. The cheque dialog also gets a
  // reference to this screen and reads its principal() and operacao each time it is shown, so both
  // must be up to date before it opens.
  DetalheTitulo = ui::Form::Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
  DetalheCheque = ui::Form::Create<TF_Recebimento_Titulo_Cheque_Detalhe>(this, *this);
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
  if (F_Recebimento_Titulo_Cheque == this) F_Recebimento_Titulo_Cheque = nullptr;
}

// Must run before ShowModal, since FormShow and the handlers use principal_ without a null check.
// Only a pointer is kept, so the settlement screen has to outlive this one. The grids show the
// caller's own data sources: a row changed here is changed there too.
void TF_Recebimento_Titulo_Cheque::Prepara(TF_Recebimento_Titulo& principal, double local) {
  principal_ = &principal;
  local_ = local;
  DBGrid1->SetDataSource(&principal.DS_Recebimento_Titulo);
  DBGrid2->SetDataSource(&principal.DS_Cheque_Pre);
  // "N" marks a new settlement, for which B_OKClick inserts the settlement rows. With another
  // value it only commits the changes made to the cheques.
  operacao_cheque = "N";
}

// Sums in the database and not in the grid's query, so only changes already applied to the work
// table count. NVL makes an empty table give 0 instead of null.
double TF_Recebimento_Titulo_Cheque::TotalTitulos() {
  return Sessao().QueryValue("SELECT NVL(SUM(VALOR_LIQUIDO), 0) VALOR_LIQUIDO FROM TALVO_FIN.WORK_RECEBIMENTO").AsFloat();
}

// Shows both totals. The cheques are added up by walking the query that feeds DBGrid2, so the
// user's current row is remembered and restored.
void TF_Recebimento_Titulo_Cheque::Totais() {
  DBText1->SetCaption(db::FormatFloat(",0.00", TotalTitulos()));
  double cheques = 0;
  db::Query& q = principal_->Q_Cheque_Pre;
  const db::Bookmark b = q.GetBookmark();
  for (q.First(); !q.Eof(); q.Next()) cheques += q.FieldByName("VALOR").AsFloat();
  // An empty query has no row to return to.
  if (!q.IsEmpty()) q.GotoBookmark(b);
  lbTotalCheque->SetCaption(db::FormatFloat(",0.00", cheques));
}

// Several titles may share one cheque, or one title may take several cheques. With 3 titles and no
// cheque the button is on, with 3 titles and 1 cheque it is off, and with 1 title and 5 cheques it
// stays on. Call it after either list gains or loses a row, as both counts decide.
void TF_Recebimento_Titulo_Cheque::RegraAdiciona() {
  const bool varios = principal_->Q_Recebimento_Titulo.RecordCount() > 1;
  SpeedButton1->SetEnabled(!(varios && !principal_->Q_Cheque_Pre.IsEmpty()));
  Totais();
}

// Opens the transaction, proposes the account tied to the settlement type, checks it and then
// refreshes buttons and totals. The account has to be in Edit3 before Edit3Exit reads it.
void TF_Recebimento_Titulo_Cheque::FormShow(ui::Component*) {
  const bool nova = operacao_cheque == "N";
  for (ui::SpeedButton* b : {SpeedButton1, SpeedButton3, b_exclui}) b->SetEnabled(nova);
  // The cheques of this settlement are written in its transaction.
  db::Database& base = DataModule_Library->Database1;
  // A transaction that is already open is joined, not restarted. The flag records who opened it,
  // so that FormClose rolls back only one started here.
  if (!base.InTransaction()) {
    base.StartTransaction();
    transacaoPropria_ = true;
  }
  db::Query t(&base);
  // The LEFT JOIN keeps the settlement type's row even when it has no account of its own. Edit3
  // then starts empty, and PERMITE_ALTERAR_CONTA can still be read.
  t.SQL().SetText(
      "SELECT CC.NUMERO_CONTA, TB.PERMITE_ALTERAR_CONTA FROM TALVO_FIN.TIPO_BAIXA TB"
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TB.SEQUENCIAL_CONTA_CORRENTE"
      " WHERE TB.CODIGO_TIPO_BAIXA = :TIPO");
  t.ParamByName("TIPO").SetAsFloat(principal_->TipoBaixa());
  t.Open();
  Edit3->SetText(t.IsEmpty() ? "" : t.FieldByName("NUMERO_CONTA").AsString());
  // The account can be edited only if the type exists and its flag is not 0; otherwise the field
  // is locked and the search button goes off with it.
  const bool altera = !t.IsEmpty() && t.FieldByName("PERMITE_ALTERAR_CONTA").AsFloat() != 0;
  Edit3->SetReadOnly(!altera);
  Edit3->SetColor(altera ? QColor(Qt::white) : ui::ReadOnlyColor());
  b_conta->SetEnabled(altera);
  try {
    // The null sender keeps the check silent. An account that fails raises EAbort, which must be
    // caught here: otherwise RegraAdiciona below would be skipped while the screen opens.
    Edit3Exit(nullptr);
  } catch (const ui::EAbort&) {
    // the user types another account
  }
  RegraAdiciona();
}

// Accepts an account that is active, permitted for this settlement type by the database package
// and, if so configured, owned by the right company. Success fills the five labels. Failure clears
// them, puts the focus back and aborts, so a caller does not carry on with a bad account. A null
// sender suppresses the message.
void TF_Recebimento_Titulo_Cheque::Edit3Exit(ui::Component* sender) {
  const bool empresaLocal = ConfiguracaoUm("utiliza_empresa_local");
  db::Query q(&DataModule_Library->Database1);
  std::string sql =
      "SELECT C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA"
      "  FROM TALVO_FIN.CONTA_CORRENTE C"
      "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      "  JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
      " WHERE C.NUMERO_CONTA = :conta AND C.ATIVA = 'S'"
      "   AND talvo_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1";
  // Accounts of the local company pass, and so do those of a company that lists it as a branch.
  // With local 5 and a FILIAL row pairing company 1 with branch 5, accounts of 5 and of 1 are
  // accepted.
  if (empresaLocal)
    sql += " AND (C.CODIGO_EMPRESA = :local OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
           " WHERE F.CODIGO_EMPRESA_FILIAL = :local))";
  q.SQL().SetText(sql);
  q.ParamByName("conta").SetAsString(Limpo(Edit3->Text()));
  q.ParamByName("tipo_baixa").SetAsFloat(principal_->TipoBaixa());
  // The parameter exists only when the company condition was added to the SQL, so it is bound
  // under the same test.
  if (empresaLocal) q.ParamByName("local").SetAsFloat(local_);
  q.Open();
  if (q.IsEmpty()) {
    for (ui::Label* l : {Label12, Label6, Label16, Label22, Label11}) l->SetCaption("");
    if (sender) ui::MessageDlg("Número de Conta Corrente Inválido !", ui::mtError, ui::mbOK);
    Edit3->SetFocus();
    // Leaves by exception, so the label lines below are not reached with an empty query.
    ui::Abort();
  }
  Label12->SetCaption(q.FieldByName("NOME").AsString());
  Label6->SetCaption(q.FieldByName("CODIGO_BANCO").AsString());
  Label16->SetCaption(q.FieldByName("CODIGO_AGENCIA").AsString());
  Label22->SetCaption(q.FieldByName("NOME_BANCO").AsString());
  Label11->SetCaption(q.FieldByName("NOME_AGENCIA").AsString());
}

// Offers accounts under the same conditions as Edit3Exit, so keep the two statements in step: a
// row listed here but refused there could be picked and then rejected.
void TF_Recebimento_Titulo_Cheque::b_contaClick(ui::Component*) {
  if (!F_PesquisaGlobal || !b_conta->Enabled()) return;
  const bool empresaLocal = ConfiguracaoUm("utiliza_empresa_local");
  db::Query& q = F_PesquisaGlobal->Query;
  q.Close();
  std::string sql =
      "SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.CODIGO_AGENCIA \"Agência\", B.CODIGO_BANCO \"Banco\""
      "  FROM TALVO_FIN.CONTA_CORRENTE C"
      "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      "  JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
      " WHERE UPPER(C.NOME) LIKE :wordsearch AND C.ATIVA = 'S'"
      "   AND talvo_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1";
  if (empresaLocal)
    sql += " AND (C.CODIGO_EMPRESA = :local OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
           " WHERE F.CODIGO_EMPRESA_FILIAL = :local))";
  q.SQL().SetText(sql + " ORDER BY C.NOME");
  q.ParamByName("tipo_baixa").SetAsFloat(principal_->TipoBaixa());
  if (empresaLocal) q.ParamByName("local").SetAsFloat(local_);
  // The result column is counted from 1, here "Conta". WordSearch goes with the :wordsearch
  // parameter in the SQL, which is not bound in this method.
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value conta = F_PesquisaGlobal->Open();
  // Nothing was chosen, so the account and its labels stay as they were.
  if (conta.IsNull()) return;
  Edit3->SetText(conta.AsString());
  // Setting the text does not look up bank and agency, so the exit check is called directly.
  // Passing Edit3 as sender lets it show its message.
  Edit3Exit(Edit3);
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click(ui::Component*) {
  if (!SpeedButton1->Enabled()) return;
  // The dialog reads operacao in its FormShow, so it has to be set before NovoRegistro.
  operacao = "N";
  // Only the first cheque is offered the full total of the titles as its value. This is decided
  // before NovoRegistro, while the query does not yet hold the new row.
  DetalheCheque->mostra_valor = principal_->Q_Cheque_Pre.IsEmpty();
  DetalheCheque->NovoRegistro(principal_->Q_Cheque_Pre);
  RegraAdiciona();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click(ui::Component*) {
  if (principal_->Q_Cheque_Pre.IsEmpty()) return;
  // "A" stops the dialog from overwriting the stored client, account and value with the defaults
  // of a new cheque.
  operacao = "A";
  DetalheCheque->B_Novo->SetEnabled(operacao_cheque == "N");
  DetalheCheque->AlteraRegistro(principal_->Q_Cheque_Pre);
  RegraAdiciona();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click(ui::Component*) {
  db::Query& q = principal_->Q_Cheque_Pre;
  if (q.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Inside the settlement's transaction: nothing is committed here.
  q.Delete();
  q.ApplyOrCancelUpdates();
  // Removing a cheque can lift the limit: with 3 titles and their only cheque deleted, Adiciona is
  // enabled again.
  RegraAdiciona();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick(ui::Component*) {
  if (principal_->Q_Recebimento_Titulo.IsEmpty()) return;
  DetalheTitulo->AlteraRegistro(principal_->Q_Recebimento_Titulo);
  // Editing a title changes values but not the number of rows, so the totals are refreshed without
  // going through RegraAdiciona.
  Totais();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick(ui::Component*) {
  db::Query& w = principal_->Q_Recebimento_Titulo;
  if (w.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  w.Delete();
  w.ApplyOrCancelUpdates();
  // Fewer titles can also lift the limit: 2 titles with 1 cheque block Adiciona, and after one
  // title is deleted the remaining one may take more cheques.
  RegraAdiciona();
}

// Confirms the settlement. Unequal totals stop it before anything is written, and the screen stays
// open for correction. Otherwise the rows and links are written, the transaction is committed and
// the caller's data is refreshed.
void TF_Recebimento_Titulo_Cheque::B_OKClick(ui::Component*) {
  db::Query& cheques = principal_->Q_Cheque_Pre;
  double totalCheques = 0;
  for (cheques.First(); !cheques.Eof(); cheques.Next()) totalCheques += cheques.FieldByName("VALOR").AsFloat();
  // The totals are compared as text with two decimals, because sums of doubles carry tiny errors:
  // 0.1 + 0.2 is not exactly 0.3, yet both sides format to the same amount. A difference of one
  // cent still shows.
  if (db::FormatFloat(",##0.00", TotalTitulos()) != db::FormatFloat(",##0.00", totalCheques)) {
    ui::MessageDlg(
        "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.",
        ui::mtWarning, ui::mbOK);
    return;
  }
  db::Database& base = DataModule_Library->Database1;
  if (!base.InTransaction()) base.StartTransaction();
  db::Connection& c = Sessao();
  // The cheques were saved in this transaction: a failed confirmation takes
  // back its own rows only, and the screen stays open with its cheques.
  c.Execute("SAVEPOINT CONFIRMA_CHEQUES");
  try {
    // For a stored settlement nothing is inserted: the changed cheques were already applied by the
    // dialog and only await the commit.
    if (operacao_cheque == "N") {
      db::Query w(&base);
      // The work rows are read again from the table TotalTitulos summed, so what is inserted is
      // what was just compared with the cheques.
      w.SQL().SetText("SELECT * FROM TALVO_FIN.WORK_RECEBIMENTO");
      w.Open();
      for (w.First(); !w.Eof(); w.Next()) {
        // The key is fetched before the insert because the link rows below need the same value.
        const db::Value id = c.QueryValue("SELECT TALVO_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE.NEXTVAL SEQUENCE FROM DUAL");
        // Passes the field's value as it is, nulls included. Only the sums replace null by 0: with
        // ACRESCIMO1 null and ACRESCIMO2 5, ACRESCIMOS becomes 5 while ACRESCIMO1 stays null. The
        // gross value goes into both VALOR_BRUTO and VALOR.
        auto v = [&](const char* campo) { return w.FieldByName(campo).Value(); };
        // An account left empty stays empty (no account 0).
        c.ExecuteWith(
            "INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,"
            " CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
            " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, VALOR, ACRESCIMOS, DESCONTOS, USUARIO,"
            " DATA_CRIACAO) VALUES (:id, :titulo, :ca1, :tipo, :bruto, :liquido, :a1, :a2, :d1, :d2, TRUNC(:data),"
            " :ca2, :cd1, :cd2, :bruto, NVL(:a1, 0) + NVL(:a2, 0), NVL(:d1, 0) + NVL(:d2, 0), USER, SYSDATE)",
            {{"id", id}, {"titulo", v("SEQUENCIAL_TITULO_RECEBER")}, {"ca1", v("CONTA_ACRESCIMO1")},
             {"tipo", v("CODIGO_TIPO_BAIXA")}, {"bruto", v("VALOR_BRUTO")}, {"liquido", v("VALOR_LIQUIDO")},
             {"a1", v("ACRESCIMO1")}, {"a2", v("ACRESCIMO2")}, {"d1", v("DESCONTO1")}, {"d2", v("DESCONTO2")},
             {"data", v("DATA")}, {"ca2", v("CONTA_ACRESCIMO2")}, {"cd1", v("CONTA_DESCONTO1")},
             {"cd2", v("CONTA_DESCONTO2")}});
        // Every title is linked to every cheque: 1 title with 3 cheques gives 3 links, and so do 3
        // titles with 1 cheque. First() is needed for each title, as the previous pass left the
        // query at its end.
        for (cheques.First(); !cheques.Eof(); cheques.Next())
          c.ExecuteWith("INSERT INTO TALVO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE,"
                        " ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES"
                        " (TALVO_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :id, :cheque)",
                        {{"id", id}, {"cheque", cheques.FieldByName("SEQUENCIAL_CHEQUE_PRE").Value()}});
      }
    }
  } catch (...) {
    if (base.InTransaction()) c.Execute("ROLLBACK TO SAVEPOINT CONFIRMA_CHEQUES");
    // The error goes on to the caller, so the commit and the modal result are skipped.
    throw;
  }
  base.Commit();
  // Cleared before the form closes, so FormClose leaves alone a transaction that may be opened
  // after this commit.
  transacaoPropria_ = false;
  // Comes after the database commit: if that throws, the query's own state and the screen are left
  // untouched.
  cheques.CommitUpdates();
  principal_->Reativa_Sql();
  SetModalResult(ui::mrOk);
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick(ui::Component*) {
  // The cheques saved in this settlement go with its transaction.
  db::Database& base = DataModule_Library->Database1;
  // Rolls back whichever transaction is open, even one begun before this screen was shown, unlike
  // FormClose.
  if (base.InTransaction()) base.Rollback();
  transacaoPropria_ = false;
  // The rollback undoes the database side only; the queries also hold changes in memory, which are
  // dropped here. The cheque query is then closed because its rows may no longer exist.
  principal_->Q_Recebimento_Titulo.CancelUpdates();
  principal_->Q_Cheque_Pre.CancelUpdates();
  principal_->Q_Cheque_Pre.Close();
  SetModalResult(ui::mrCancel);
}

// Catches a close that came through neither OK nor Cancel. Both of those clear the flag first, so
// after them this does nothing.
void TF_Recebimento_Titulo_Cheque::FormClose(ui::Component*, ui::CloseAction&) {
  db::Database& base = DataModule_Library->Database1;
  if (transacaoPropria_ && base.InTransaction()) base.Rollback();
  transacaoPropria_ = false;
}

void AbreRecebimentoCheque(TF_Recebimento_Titulo& principal) {
  auto* tela = ui::Form::Create<TF_Recebimento_Titulo_Cheque>(&principal);
  // Frees the form when the function is left, also when Prepara or ShowModal throws.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{tela};
  tela->Prepara(principal, principal.LocalTituloAtual());
  tela->ShowModal();
}

// --- the cheque dialog -------------------------------------------------------------------

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(ui::Component* owner,
                                                                           TF_Recebimento_Titulo_Cheque& tela)
    : TF_DetailGrid2(owner, "F_Recebimento_Titulo_Cheque_Detalhe"), tela_(tela) {
  SetCaption("Detalhe Recebimento Cheque");
  SetClientSize(520, 330);
  SetPosition(ui::Position::ScreenCenter);
  // These edits get only a name and a place here; FormShow ties them to their fields once the data
  // set is known.
  auto edit = [this](const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome);
    e->SetBounds(x, y, w, 22);
    return e;
  };
  Rotulo(this, "lbBanco", "Banco", 12, 48);
  DBEdit1 = edit("DBEdit1", 12, 66, 50);
  b_banco = Botao(this, "b_banco", "...", 64, 66, 24);
  DBText1 = new ui::DBText(this, "DBText1");
  DBText1->SetBounds(94, 69, 170, 16);
  Rotulo(this, "lbAgencia", "Agência", 270, 48);
  DBEdit7 = edit("DBEdit7", 270, 66, 60);
  Rotulo(this, "lbConta", "Conta", 336, 48);
  DBEdit2 = edit("DBEdit2", 336, 66, 90);
  Rotulo(this, "lbCheque", "Cheque", 432, 48);
  DBEdit3 = edit("DBEdit3", 432, 66, 76);
  Rotulo(this, "lbCodigoBarra", "Código Barra", 12, 94, 100);
  DBEdit4 = edit("DBEdit4", 12, 112, 300);
  B_CodigoBarra = Botao(this, "B_CodigoBarra", "...", 314, 112, 24);
  ComLed1 = Rotulo(this, "ComLed1", "●", 350, 115, 20);
  ComLed1->setToolTip(QStringLiteral("Leitor Desativado"));
  Rotulo(this, "lbEspecie", "Espécie", 12, 140);
  DBEdit12 = edit("DBEdit12", 12, 158, 60);
  B_Especie = Botao(this, "B_Especie", "...", 74, 158, 24);
  DBText15 = new ui::DBText(this, "DBText15");
  DBText15->SetBounds(104, 161, 180, 16);
  Rotulo(this, "lbPortador", "Portador", 290, 140);
  DBEdit5 = edit("DBEdit5", 290, 158, 218);
  Rotulo(this, "lbValor", "Valor", 12, 186);
  DBEdit9 = edit("DBEdit9", 12, 204, 110);
  Rotulo(this, "lbVencimentoOriginal", "Vencimento Original", 130, 186, 130);
  DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1");
  DBDateEdit1->SetBounds(130, 204, 110, 22);
  Rotulo(this, "lbVencimento", "Vencimento", 262, 186);
  DBDateEdit2 = new ui::DBDateEdit(this, "DBDateEdit2");
  DBDateEdit2->SetBounds(262, 204, 110, 22);
  Rotulo(this, "lbCliente", "Cliente", 12, 234);
  DBText2 = new ui::DBText(this, "DBText2");
  DBText2->SetBounds(12, 252, 60, 16);
  Label11 = Rotulo(this, "Label11", "", 78, 252, 420);
  Label6 = Rotulo(this, "Label6", "Empenho", 12, 278, 120);
  DBText3 = new ui::DBText(this, "DBText3");
  DBText3->SetBounds(12, 296, 60, 16);
  DBText4 = new ui::DBText(this, "DBText4");
  DBText4->SetBounds(78, 296, 420, 16);
  B_Porta = AddToolButton(*this, ToolBar1, "B_Porta", "Configurar");
  PlaceBefore(B_Porta, B_Sair);

  // Packets that arrive while the dialog is hidden are dropped, as no row is open to receive them.
  // The text is captured by value because the dispatched call may run after the callback's
  // reference is gone.
  ComPort.OnPacote = [this](const std::string& p) {
    if (Visible()) ui::Dispatch(this, [this, p] { LinhaCheque(p); });
  };
  // The lamp follows the port's own reports, so it also shows a port that was closed or failed to
  // open.
  ComPort.OnEstado = [this](bool aberta) {
    ComLed1->setToolTip(aberta ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    ComLed1->SetColor(aberta ? QColor(Qt::green) : ui::ReadOnlyColor());
  };
  DBEdit4->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit);
  DBDateEdit1->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit);
  DBDateEdit2->OnExit = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit);
  B_Porta->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick);
  B_CodigoBarra->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick);
  b_banco->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick);
  B_Especie->OnClick = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_banco->Enabled()) b_banco->Click();
  };
  DBEdit12->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && B_Especie->Enabled()) B_Especie->Click();
  };
  // Fetches the bank's name for the typed code. Field values can be set only while the row is
  // being inserted or edited, hence the test for Browse. b_bancoClick calls this same handler
  // after a search.
  DBEdit1->OnExit = [this](ui::Component*) {
    if (MainTable && MainTable->State() != db::DataSetState::Browse)
      MainTable->FieldByName("BANCO").SetValue(
          BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", MainTable->FieldByName("CODIGO_BANCO").Value()));
  };
  DBEdit12->OnExit = [this](ui::Component*) {
    if (MainTable && MainTable->State() != db::DataSetState::Browse)
      MainTable->FieldByName("DESCRICAO_ESPECIE")
          .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE",
                               MainTable->FieldByName("CODIGO_ESPECIE").Value()));
  };
  OnShow = ui::Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::FormShow);
  F_Recebimento_Titulo_Cheque_Detalhe = this;
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
  // Detached before closing the port, since closing may report a state change and the handler
  // would then touch controls of a form being destroyed.
  ComPort.OnEstado = nullptr;
  ComPort.Fecha();
  if (F_Recebimento_Titulo_Cheque_Detalhe == this) F_Recebimento_Titulo_Cheque_Detalhe = nullptr;
}

// Lock and colour change together so the user sees the state. DBEdit4Exit later reads ReadOnly()
// to tell whether the line could have been typed.
void TF_Recebimento_Titulo_Cheque_Detalhe::TravaCampo(ui::DBEdit* e, bool editavel) {
  e->SetReadOnly(!editavel);
  e->SetColor(editavel ? QColor(Qt::white) : ui::ReadOnlyColor());
}

// Binds the controls to the current row, fills the defaults of a new cheque, enforces the limit of
// one cheque for several titles and finally sets the fields up for typing or for a reader. The
// limit comes before the reader setup so that a refused row never opens the port.
void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(ui::Component* sender) {
  DS.SetDataSet(MainTable);
  const std::pair<ui::Control*, const char*> ligacoes[] = {
      {DBEdit1, "CODIGO_BANCO"}, {DBText1, "BANCO"}, {DBEdit7, "CODIGO_AGENCIA"}, {DBEdit2, "NUMERO_CONTA"},
      {DBEdit3, "NUMERO_CHEQUE"}, {DBEdit4, "CODIGO_BARRA"}, {DBEdit12, "CODIGO_ESPECIE"},
      {DBText15, "DESCRICAO_ESPECIE"}, {DBEdit5, "PORTADOR"}, {DBEdit9, "VALOR"},
      {DBDateEdit1, "VENCIMENTO_ORIGINAL"}, {DBDateEdit2, "VENCIMENTO"}, {DBText2, "CODIGO_CLIENTE"},
      {DBText3, "CODIGO_EMPENHO"}, {DBText4, "EMPENHO"}};
  // The three kinds of control each have their own SetField, so the link is handed over after
  // finding out the real type. Another kind added to the table would need its own branch.
  for (const auto& [c, campo] : ligacoes) {
    auto link = ui::BindField(&DS, campo);
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetField(link);
    else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetField(link);
    else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) d->SetField(link);
  }
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(sender);
  const db::Value unificado = LeConfiguracao("plano_contas_unificado");
  // The caption changes only for a setting other than 0; null counts as 0.
  Label6->SetCaption(!unificado.IsNull() && unificado.AsFloat() != 0 ? "Conta Contábil" : "Empenho");
  TF_Recebimento_Titulo* p = tela_.principal();
  db::DataSet& t = *MainTable;
  const bool novo = t.State() == db::DataSetState::Insert;
  // Both tests are needed: the defaults belong to a row being inserted by an add, not to a stored
  // cheque opened for change.
  if (tela_.operacao == "N" && novo) {
    db::Query& w = p->Q_Recebimento_Titulo;
    t.FieldByName("CODIGO_CLIENTE").SetValue(w.FieldByName("CODIGO_CLIENTE").Value());
    t.FieldByName("CODIGO_EMPENHO").SetValue(w.FieldByName("CODIGO_EMPENHO").Value());
    t.FieldByName("NUMERO_COBRANCA").SetAsFloat(0);
    // With titles of 100 and 50 net, the first cheque opens with 150. Later cheques get no
    // proposed value.
    if (mostra_valor)
      t.FieldByName("VALOR").SetValue(
          Sessao().QueryValue("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM TALVO_FIN.WORK_RECEBIMENTO"));
  }
  if (novo || t.State() == db::DataSetState::Edit)
    t.FieldByName("EMPENHO").SetValue(
        BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", t.FieldByName("CODIGO_EMPENHO").Value()));
  const db::Value sacado =
      BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", t.FieldByName("CODIGO_CLIENTE").Value());
  Label11->SetCaption(sacado.AsString());
  // A new cheque stores the client's name, shown in the grid as "Sacado". A stored cheque keeps
  // the name it was saved with, while Label11 shows the one looked up now.
  if (novo) t.FieldByName("CLIENTE").SetValue(sacado);
  // One cheque pays several titles: a second one is not taken.
  const bool varios = p->Q_Recebimento_Titulo.RecordCount() > 1;
  // With 1 title and 4 cheques inserted, adding goes on. With 3 titles and 1 inserted, a new row
  // is cancelled and the dialog closes, while an existing row can be edited but not followed by a
  // new one.
  if (!varios || p->v_total_cheques_inserido == 0) {
    tela_.SpeedButton1->SetEnabled(true);
    B_Novo->SetEnabled(true);
  } else if (novo) {
    // The inserted row is dropped before closing, so no blank cheque stays in the query.
    t.Cancel();
    tela_.SpeedButton1->SetEnabled(false);
    Close();
    return;
  } else {
    B_Novo->SetEnabled(false);
  }
  // A null setting means no reader. Only the value 1 turns reader mode on.
  utiliza_leitor_cheque = static_cast<int>(LeConfiguracao("utiliza_leitor_cheque").IsNull()
                                               ? 0
                                               : LeConfiguracao("utiliza_leitor_cheque").AsFloat());
  if (utiliza_leitor_cheque != 1) {
    // Without a reader the four cheque fields are typed and the bar code is locked. With one it is
    // the reverse, and the four fields are filled from the line, which keeps them in agreement
    // with it.
    B_Porta->SetVisible(false);
    ComLed1->SetVisible(false);
    for (ui::DBEdit* e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3}) TravaCampo(e, true);
    b_banco->SetEnabled(true);
    TravaCampo(DBEdit4, false);
    B_CodigoBarra->SetEnabled(false);
    return;
  }
  B_Porta->SetVisible(true);
  ComLed1->SetVisible(true);
  for (ui::DBEdit* e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3}) TravaCampo(e, false);
  b_banco->SetEnabled(false);
  try {
    ConfiguraLeitor();
    // Type "L" enters the line into DBEdit4 like typed text, so the field is open and the unlock
    // button is not needed. Otherwise the field is locked until B_CodigoBarra opens it for typing.
    const bool teclado = Tipo_Leitor == "L";
    TravaCampo(DBEdit4, teclado);
    B_CodigoBarra->SetEnabled(!teclado);
  } catch (...) {
    // If the reader cannot be set up, the line can still be typed. With the button disabled,
    // DBEdit4Exit does not lock the field again.
    B_CodigoBarra->SetEnabled(false);
    TravaCampo(DBEdit4, true);
  }
  DBEdit4->SetFocus();
}

// Loads the reader settings of this company and workstation. Only type "S" opens the serial port;
// with no row Tipo_Leitor is empty and the method returns with the port untouched.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #6018*/ * FROM TALVO_PCP.PARAMETRO_BALANCA WHERE codigo_empresa = :codigo_empresa"
      " AND estacao = :estacao");
  q.ParamByName("codigo_empresa").SetAsFloat(static_cast<double>(EmpresaAtual()));
  q.ParamByName("estacao").SetAsString(NomeEstacao());
  q.Open();
  Tipo_Leitor = q.IsEmpty() ? "" : q.FieldByName("TIPO_LEITOR").AsString();
  if (q.IsEmpty() || Tipo_Leitor != "S") return;
  try {
    // Closed first, so the new settings are not applied to an open port; Abre then uses them.
    ComPort.Fecha();
    sys::AplicaParametros(ComPort.Configuracao, q.FieldByName("PORTA_LEITOR").AsString(),
                          q.FieldByName("BITS_SEGUNDOS_LEITOR").AsFloat(), q.FieldByName("BITS_DADOS_LEITOR").AsFloat(),
                          q.FieldByName("BITS_PARADA_LEITOR").AsFloat(), q.FieldByName("PARIDADE_LEITOR").AsString(),
                          q.FieldByName("CONTROLE_FLUXO_LEITOR").AsString());
    // A packet starts with STX and "<" and ends with ":" and STX's counterpart ETX. A hex escape
    // swallows following hex digits, so a delimiter beginning with one would have to be split into
    // two literals.
    ComPort.DefinePacote("\x02<", ":\x03");
    ComPort.Abre();
  } catch (const std::exception&) {
    ui::MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro "
                   "de parâmetros ou no botão \"Leitor\" desta Tela!",
                   ui::mtError, ui::mbOK);
    // Passed on after the message so that FormShow reaches its own catch and opens the bar code
    // for typing.
    throw;
  }
}

// Fills the row from one cheque line, whether it came from the port or was typed. The line is
// parsed in full before any field is touched, so a bad one leaves the row as it was and returns
// false.
bool TF_Recebimento_Titulo_Cheque_Detalhe::LinhaCheque(const std::string& texto) {
  const auto linha = LeLinhaCmc7(texto);
  if (!linha || !MainTable || !MainTable->Active()) {
    // A misread line fills nothing.
    ui::MessageDlg("Erro na leitura do cheque!", ui::mtError, ui::mbOK);
    return false;
  }
  db::DataSet& t = *MainTable;
  // A row that is only being viewed is put in edit mode; one being inserted or edited keeps its
  // state.
  if (t.State() == db::DataSetState::Browse) t.Edit();
  t.FieldByName("CODIGO_BANCO").SetAsString(linha->banco);
  t.FieldByName("BANCO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", db::Value(linha->banco)));
  t.FieldByName("CODIGO_AGENCIA").SetAsString(linha->agencia);
  t.FieldByName("NUMERO_CHEQUE").SetAsString(linha->numero);
  // Drops the first four characters of the account: "0000123456" is stored as "123456". The text
  // must have at least four, since substr throws beyond the end.
  t.FieldByName("NUMERO_CONTA").SetAsString(linha->conta.substr(4));
  t.FieldByName("CODIGO_BARRA").SetAsString(linha->linha);
  // The line carries no due date, so the user goes on there.
  if (DBDateEdit1->Enabled()) DBDateEdit1->SetFocus();
  return true;
}

// Checks and uses a typed line when the field is left. An empty code is accepted, because the
// cheque can be entered without one.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit(ui::Component*) {
  if (!MainTable) return;
  const std::string codigo = Limpo(MainTable->FieldByName("CODIGO_BARRA").AsString());
  // The length is checked after trimming and only for a new cheque: 28 characters bring the
  // message and keep the user in the field, while a stored code of another length can be visited
  // freely.
  if (MainTable->State() == db::DataSetState::Insert && !codigo.empty() && codigo.size() != 30) {
    ui::MessageDlg("Quantidade de caracteres inválida para o código de barras !", ui::mtError, ui::mbOK);
    DBEdit4->SetFocus();
    ui::Abort();
  }
  // A locked field was filled by the reader's packet and is already split; the ReadOnly test stops
  // it from being processed twice.
  if (utiliza_leitor_cheque == 1 && !DBEdit4->ReadOnly() && !codigo.empty()) LinhaCheque(codigo);
  // The button is enabled only when typing is the exception, so the field it opened is locked
  // again here. After a wrong length the abort comes first and the field stays open.
  if (B_CodigoBarra->Enabled()) TravaCampo(DBEdit4, false);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick(ui::Component*) {
  if (!F_PesquisaGlobal || !b_banco->Enabled() || !MainTable || MainTable->State() == db::DataSetState::Browse) return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO WHERE UPPER(NOME) LIKE :wordsearch"
      " ORDER BY NOME");
  // Column 2 is the bank's code, which goes into the row; the name in column 1 only helps the user
  // choose.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  MainTable->FieldByName("CODIGO_BANCO").SetValue(codigo);
  // Setting the field by code does not fire the exit event, so the handler is called directly to
  // fetch the bank's name.
  if (DBEdit1->OnExit) DBEdit1->OnExit(DBEdit1);
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick(ui::Component*) {
  if (!F_PesquisaGlobal || !B_Especie->Enabled() || !MainTable || MainTable->State() == db::DataSetState::Browse)
    return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TALVO_FIN.ESPECIE_TITULO ORDER BY DESCRICAO");
  F_PesquisaGlobal->ResultField = 2;
  // This statement has no :wordsearch parameter, so the whole list of species is offered.
  F_PesquisaGlobal->WordSearch = false;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  MainTable->FieldByName("CODIGO_ESPECIE").SetValue(codigo);
  if (DBEdit12->OnExit) DBEdit12->OnExit(DBEdit12);
}

// Opens the locked bar code for one typed entry, for a cheque the reader cannot read. DBEdit4Exit
// locks it again.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick(ui::Component*) {
  TravaCampo(DBEdit4, true);
  DBEdit4->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit(ui::Component*) {
  if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
  db::Field& f = MainTable->FieldByName("VENCIMENTO_ORIGINAL");
  // floor removes the time of day: with the server at 45000.6 and a due date of 45000.0, both give
  // 45000 and today is accepted. The server's clock decides, not the workstation's.
  if (f.IsNull() || std::floor(f.AsDateTime()) < std::floor(DataHoraServidor())) {
    ui::MessageDlg("Data de vencimento não pode ser menor que a data atual!", ui::mtError, ui::mbOK);
    DBDateEdit1->SetFocus();
    ui::Abort();
  }
  // Every accepted exit copies the date again, so a different VENCIMENTO has to be entered after
  // this field.
  MainTable->FieldByName("VENCIMENTO").SetValue(f.Value());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit(ui::Component*) {
  // Unlike the original due date, this one is also checked while a stored cheque is edited, so
  // leaving the field with a date already past is refused.
  if (!MainTable || MainTable->State() == db::DataSetState::Browse) return;
  db::Field& f = MainTable->FieldByName("VENCIMENTO");
  if (f.IsNull() || std::floor(f.AsDateTime()) < std::floor(DataHoraServidor())) {
    ui::MessageDlg("Data de vencimento não pode ser menor que a data atual!", ui::mtError, ui::mbOK);
    DBDateEdit2->SetFocus();
    ui::Abort();
  }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Grava() {
  // Runs before Post so that an exit check which aborts leaves the row unposted.
  ExecutaOnExit(*this, true);
  // Saved in the settlement's transaction; OK commits it, Cancel rolls it back.
  MainTable->Post();
  try {
    MainTable->ApplyUpdates();
  } catch (...) {
    // The failed change is not marked as done, because CommitUpdates is not reached. The error
    // goes on to the caller after Altera.
    Altera();
    throw;
  }
  // Clears only the query's list of pending changes. The database commit is left to B_OKClick, so
  // Cancel can still take the cheque back.
  MainTable->CommitUpdates();
  Label11->SetCaption("");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Novo() {
  TF_DetailGrid2::Novo();
  Label11->SetCaption("");
  // The dialog may have been opened to change a cheque; from here on it is adding one, and
  // FormShow must apply the defaults of a new row.
  tela_.operacao = "N";
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick(ui::Component*) {
  try {
    // The settings form writes straight into ComPort.Configuracao, so the port is closed first. It
    // is reopened after OK and after Cancel alike, in the second case with the old settings.
    ComPort.Fecha();
    auto* d = ui::Form::Create<TF_ConfiguraLeitor>(this, ComPort.Configuracao);
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{d};
    d->ShowModal();
    if (!ComPort.Aberta()) ComPort.Abre();
  } catch (const std::exception&) {
    // the lamp shows the port stayed closed
  }
}

// --- reader settings ----------------------------------------------------------------------

TF_ConfiguraLeitor::TF_ConfiguraLeitor(ui::Component* owner, sys::ConfiguracaoPorta& configuracao)
    : TFilter(owner, "F_ConfiguraLeitor"), configuracao_(configuracao) {
  SetCaption("Leitor de Cheques");
  SetClientSize(300, 250);
  SetPosition(ui::Position::ScreenCenter);
  // Preselects the item whose text equals the current value, such as "9600" for 9600. A value
  // missing from the list selects nothing.
  auto combo = [this](const char* nome, std::vector<std::string> itens, const std::string& atual, int y) {
    auto* c = new ui::ComboBox(this, nome);
    c->SetItems(itens);
    c->SetBounds(130, y, 150, 22);
    for (size_t i = 0; i < itens.size(); ++i)
      if (itens[i] == atual) c->SetItemIndex(static_cast<int>(i));
    return c;
  };
  using C = sys::ConfiguracaoPorta;
  Rotulo(this, "lbPorta", "Porta", 16, 50, 110);
  Porta = new ui::Edit(this, "Porta");
  Porta->SetBounds(130, 48, 150, 22);
  Porta->SetText(configuracao.porta);
  Rotulo(this, "lbVelocidade", "Bits por segundo", 16, 80, 110);
  Velocidade = combo("Velocidade", {"2400", "4800", "9600", "14400", "19200", "38400"},
                     std::to_string(configuracao.velocidade), 78);
  Rotulo(this, "lbBitsDados", "Bits de dados", 16, 110, 110);
  BitsDados = combo("BitsDados", {"5", "6", "7", "8"}, std::to_string(configuracao.bitsDados), 108);
  Rotulo(this, "lbBitsParada", "Bits de parada", 16, 140, 110);
  BitsParada = combo("BitsParada", {"1", "1.5", "2"},
                     configuracao.parada == C::Parada::Um ? "1" : configuracao.parada == C::Parada::UmEMeio ? "1.5" : "2",
                     138);
  Rotulo(this, "lbParidade", "Paridade", 16, 170, 110);
  // Indexed by the enum's number, so the order must follow the enum, and the texts must match the
  // list below or nothing is preselected. The flow control names work the same way.
  const char* paridades[] = {"Nenhum", "Par", "Ímpar", "Marca", "Espaço"};
  Paridade = combo("Paridade", {"Nenhum", "Par", "Ímpar", "Marca", "Espaço"},
                   paridades[static_cast<int>(configuracao.paridade)], 168);
  Rotulo(this, "lbFluxo", "Controle de fluxo", 16, 200, 110);
  const char* fluxos[] = {"Nenhum", "Hardware", "Software"};
  Fluxo = combo("Fluxo", {"Nenhum", "Hardware", "Software"}, fluxos[static_cast<int>(configuracao.fluxo)], 198);
  B_OK->OnClick = ui::Handler(this, &TF_ConfiguraLeitor::B_OKClick);
  B_Cancela->OnClick = [this](ui::Component*) { SetModalResult(ui::mrCancel); };
}

// Writes through the reference into the port's own settings, using the same routine as the stored
// parameters. If a conversion or a setting throws, the modal result is not set and the form stays
// open.
void TF_ConfiguraLeitor::B_OKClick(ui::Component*) {
  sys::AplicaParametros(configuracao_, Limpo(Porta->Text()), NumeroCampo(Velocidade->Text(), "Bits por segundo"),
                        NumeroCampo(BitsDados->Text(), "Bits de dados"), NumeroCampo(BitsParada->Text(), "Bits de parada"), Paridade->Text(), Fluxo->Text());
  SetModalResult(ui::mrOk);
}
