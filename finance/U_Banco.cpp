/*
 * Maintains banks and what hangs on them: cheque layout, electronic payment settings, bar-code
 * types with their field rows, statement texts and financial products. The list form owns the bank
 * query and hands it to the detail dialog, whose controls and cheque position dialogs all write
 * into that same row through one data source. The child lists are cached queries filtered by bank
 * code, so adding to them first saves the bank row and puts it back into Edit. Deleting or copying
 * a type and linking or unlinking a product run in a transaction, joined to one already open.
 */
#include "finance/U_Banco.h"

#include <QString>
#include <cctype>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

// The list's destructor resets this pointer if it still refers to the form being destroyed.
TF_Banco* F_Banco = nullptr;

namespace {

// True while the row has an edit or insert open, the states in which the handlers below may write
// its fields.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Insert || d.State() == db::DataSetState::Edit;
}

// Frees a dialog when the block ends, also when ui::Abort or an exception leaves it early. Keep it
// a local and do not copy it, since each copy would free the same form.
template <typename T>
struct Libera {
  T* f;
  ~Libera() { ui::Free(f); }
};

// The label is owned by dono but drawn inside pai; its height is fixed at 14, which the 16-pixel
// step to the edit beneath leaves room for.
ui::Label* Rotulo(ui::Component* dono, QWidget* pai, const std::string& nome, const std::string& texto, int x, int y,
                  int w) {
  auto* r = new ui::Label(dono, nome, pai);
  r->SetCaption(texto);
  r->SetBounds(x, y, w, 14);
  return r;
}

ui::SpeedButton* Botao(ui::Component* dono, QWidget* pai, const std::string& nome, const std::string& texto, int x,
                       int y, int w, int h = 25) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, h);
  return b;
}

// Builds a read-only grid: changes go through the dialogs and not through the cells. A column's
// component name is the grid's name followed by the field's, so grdCfgBoleto with DESCRICAO_TIPO
// gives grdCfgBoletoDESCRICAO_TIPO. TF_TipoCodBar looks its group column up by that name, so
// renaming the grid or the field breaks the grouping.
ui::GridTableView* Grade(ui::Component* dono, QWidget* pai, const std::string& nome, db::DataSource* ds,
                         std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
  auto* g = new ui::GridTableView(dono, nome, pai);
  g->SetReadOnly(true);
  for (const auto& [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(dono, nome + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  g->SetDataSource(ds);
  return g;
}

// The columns the bank dialog writes (the others are kept by other screens).
const char* const kColunasBanco[] = {
    "NOME", "HOME_PAGE", "QUANTIDADE_LINHAS", "LARGURA", "IMPRESSAO_OITAVOS", "LINHA_VALOR", "COLUNA_VALOR",
    "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL",
    "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2",
    "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2",
    "COLUNA_VALOR_CHEQUE3", "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
    "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3", "QUANTIDADE_CHEQUES", "DIGITO_IMPRESSORA_CHEQUE",
    "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", "DESCRICAO_VENCIMENTO", "ANO_QUANTIDADE_CASAS", "TAXA", "ENDERECO",
    "CIDADE", "CEP", "SEQUENCIAL_CONTA_GARANTIDA", "INCIDE_FLUXO", "SEQUENCIAL_CONTA_COBRANCA", "BANCO_CORRESPONDENTE",
    "REMESSA_PAGAMENTO_ELETRONICO", "RETORNO_PAGAMENTO_ELETRONICO", "TIPO_NUMERACAO_BOLETO",
    "NUMERO_DOCUMENTO_BOLETO", "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
    "DENSIDADE_GRAVACAO_PAGFOR"};

// Every cheque position a new bank starts at 0.
const char* const kPosicoesCheque[] = {
    "LINHA_VALOR", "COLUNA_VALOR", "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2",
    "LINHA_NOMINAL", "COLUNA_NOMINAL", "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "LINHA_VENCIMENTO",
    "COLUNA_VENCIMENTO", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2",
    "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
    "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3", "COLUNA_DATA_CHEQUE3",
    "COLUNA_ANO_CHEQUE3", "QUANTIDADE_CHEQUES", "QUANTIDADE_LINHAS", "LARGURA", "IMPRESSAO_OITAVOS"};

}  // namespace

// --- the list ------------------------------------------------------------------------------

TF_Banco::TF_Banco(ui::Component* owner) : TF_EntryGrid2(owner, "F_Banco") {
  SetCaption("Banco");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 420);
  Q_Banco.SetDatabase(&DataModule_Library->Database1);
  // With cached updates a posted row stays in memory until the updates are applied; UpdateSQL1
  // then supplies the statements, since the query itself is a join.
  Q_Banco.SetCachedUpdates(true);
  Q_Banco.SetUpdateObject(&UpdateSQL1);
  Q_Banco.SQL().SetText(
      "SELECT * FROM (SELECT /*PRG #3466 */ B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE FROM TALVO_FIN.BANCO B"
      " LEFT JOIN TALVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE) X"
      " ORDER BY CODIGO_BANCO");
  // Three lists grow side by side from kColunasBanco. Its first entry, NOME, adds ", NOME" to the
  // columns, ", :NOME" to the values and ", NOME = :NOME" to the assignments. A new column that
  // the dialog edits must be added to that array, or its value is not stored. CODIGO_BANCO starts
  // the lists, so the entries can all begin with a comma.
  std::string colunas = "CODIGO_BANCO", valores = ":CODIGO_BANCO", conjunto = "CODIGO_BANCO = :CODIGO_BANCO";
  for (const char* c : kColunasBanco) {
    colunas += std::string(", ") + c;
    valores += std::string(", :") + c;
    conjunto += std::string(", ") + c + " = :" + c;
  }
  // This column stays out of the array because a null must be stored as 1, which needs NVL around
  // its parameter in both statements.
  colunas += ", NUMERO_INICIAL_REMESSA_PAGFOR";
  valores += ", NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)";
  conjunto += ", NUMERO_INICIAL_REMESSA_PAGFOR = NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)";
  UpdateSQL1.InsertSQL.SetText("INSERT /*PRG #3466 */ INTO TALVO_FIN.BANCO (" + colunas + ") VALUES (" + valores + ")");
  // SET writes the new code while WHERE looks for the one the row was read with, so a bank whose
  // code was changed is still found.
  UpdateSQL1.ModifySQL.SetText("UPDATE /*PRG #3466 */ TALVO_FIN.BANCO SET " + conjunto +
                               " WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
  UpdateSQL1.DeleteSQL.SetText("DELETE /*PRG #3466 */ FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
  // The account's columns come from the join: a bank without account is stored all the same.
  Q_Banco.AfterOpen = [this](db::DataSet&) {
    for (const char* c : {"NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) Q_Banco.FieldByName(c).Required = false;
  };
  // The two handlers split the work: the first fills a new row's defaults, the second corrects the
  // first remittance number at each post.
  Q_Banco.AfterInsert = [this](db::DataSet& ds) { Q_BancoAfterInsert(ds); };
  Q_Banco.BeforePost = [this](db::DataSet& ds) { Q_BancoBeforePost(ds); };

  DBGrid1 = Grade(this, this, "DBGrid1", &DS_Banco,
                  {{"CODIGO_BANCO", "Código", 70}, {"NOME", "Nome", 280}, {"HOME_PAGE", "Home Page", 240}});
  DBGrid1->SetAlign(ui::Align::Client);
  cxGridTV = DBGrid1;
  MainTable = &Q_Banco;
  B_Print->SetEnabled(true);
  OnShow = ui::Handler(this, &TF_Banco::FormShow);
  B_Novo->OnClick = ui::Handler(this, &TF_Banco::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Banco::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Banco::B_ExcluiClick);
  // Passes the button as sender, so a double click takes the same path as pressing it.
  DBGrid1->OnDblClick = [this](ui::Component*) { B_AlteraClick(B_Altera); };
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { OnCliqueTitulo(c); });
  };
  // The dialog is created once and reused for each bank. It has to be owned by this form, because
  // Lista() finds the list through the owner, and Liga must come before it is used, since it makes
  // the data source the controls and the cheque dialogs need.
  F_Banco_Detalhe = ui::Form::Create<TF_Banco_Detalhe>(this);
  F_Banco_Detalhe->Liga(Q_Banco);
}

TF_Banco::~TF_Banco() {
  // Another list that took the global over in the meantime keeps it.
  if (F_Banco == this) F_Banco = nullptr;
}

void TF_Banco::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  // Reopening at each show reads the banks again, including changes stored by other screens.
  Q_Banco.Close();
  Q_Banco.Open();
}

void TF_Banco::B_NovoClick(ui::Component*) { F_Banco_Detalhe->NovoRegistro(Q_Banco); }

void TF_Banco::B_AlteraClick(ui::Component* sender) {
  TF_EntryGrid2::B_AlteraClick(sender);
  // With the query closed or empty there is no current bank to open in the dialog.
  if (!Q_Banco.Active() || Q_Banco.IsEmpty()) return;
  F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(ui::Component* sender) {
  TF_EntryGrid2::B_ExcluiClick(sender);
  // Same guard as for modifying: without a current row there is nothing to delete.
  if (!Q_Banco.Active() || Q_Banco.IsEmpty()) return;
  F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

// Fills a new bank's defaults right after the insert, before the user types, so whatever is
// entered in the dialog replaces them.
void TF_Banco::Q_BancoAfterInsert(db::DataSet& ds) {
  ds.FieldByName("BANCO_CORRESPONDENTE").SetAsInteger(0);
  ds.FieldByName("TIPO_NUMERACAO_BOLETO").SetAsString("B");
  ds.FieldByName("NUMERO_DOCUMENTO_BOLETO").SetAsString("T");
  // Zeroes the cheque positions of all three cheques as well as the sheet's counts and width, so
  // no position field of a new bank is null.
  for (const char* c : kPosicoesCheque) ds.FieldByName(c).SetAsInteger(0);
  // Matches the entry "4 - AAAA" of the year dialog; the other choice there is 2.
  ds.FieldByName("ANO_QUANTIDADE_CASAS").SetAsInteger(4);
  ds.FieldByName("DESCRICAO_VENCIMENTO").SetAsString("BOM PARA ");
  ds.FieldByName("LEIAUTE_PAGFOR").SetAsString("CNAB 240");
  // The same starting value the NVL in the SQL gives to a null.
  ds.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").SetAsInteger(1);
}

// Raises a first remittance number below 1 to 1: 0 or -3 becomes 1, while 7 stays. A null is left
// alone here, because the NVL in UpdateSQL1 stores it as 1.
void TF_Banco::Q_BancoBeforePost(db::DataSet& ds) {
  db::Field& n = ds.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
  if (!n.IsNull() && n.AsFloat() < 1) n.SetAsInteger(1);
}

// True when at least one account in the bank's agencies has a slip homologation. An account counts
// by its own homologation row, or when another account that has one names it as its corresponding
// account. So if account 10 names account 20 as corresponding and has the homologation, the bank
// of account 20 counts as homologated too. A null code matches no agency and gives false. The bank
// dialog uses the answer to lock the code and name.
bool BancoHomologado(const db::Value& banco) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #3467 */ COUNT(*) FROM TALVO_FIN.CONTA_CORRENTE C"
      " JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      " WHERE A.CODIGO_BANCO = :BANCO"
      "   AND (EXISTS (SELECT 1 FROM TALVO_FIN.HOMOLOGACAO_BOLETO H"
      "                 WHERE H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)"
      "        OR EXISTS (SELECT 1 FROM TALVO_FIN.CONTA_CORRENTE X"
      "                     JOIN TALVO_FIN.HOMOLOGACAO_BOLETO H ON H.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_CORRENTE"
      "                    WHERE X.SEQ_CONTA_CORRESPONDENTE = C.SEQUENCIAL_CONTA_CORRENTE))");
  q.ParamByName("BANCO").SetValue(banco);
  q.Open();
  // COUNT(*) returns one row even when nothing matches, so the first field can be read without an
  // empty check.
  return q.Fields(0).AsInteger() > 0;
}

// --- the record dialog -----------------------------------------------------------------------

TF_Banco_Detalhe::TF_Banco_Detalhe(ui::Component* owner) : TF_DetailGrid2(owner, "F_Banco_Detalhe") {
  SetCaption("Detalhes do Banco");
  SetClientSize(760, 470);
  auto* topo = new ui::Panel(this, "pnlBanco", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(56);
  QWidget* t = topo->Widget();
  Rotulo(this, t, "lblBanco", "Banco", 8, 6, 60);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", t);
  DBEdit1->SetBounds(8, 22, 60, 21);
  DBEdit1->OnExit = ui::Handler(this, &TF_Banco_Detalhe::DBEdit1Exit);
  Rotulo(this, t, "lblNome", "Nome", 76, 6, 60);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", t);
  DBEdit2->SetBounds(76, 22, 300, 21);
  DBEdit2->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, t, "lblPaginaWeb", "Página Web", 384, 6, 100);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", t);
  DBEdit3->SetBounds(384, 22, 220, 21);
  DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", t);
  DBCheckBox1->SetCaption("Banco Correspondente");
  DBCheckBox1->SetBounds(612, 24, 150, 17);
  FirstTabField = DBEdit1;

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  tabPagamentoEletronico = new ui::TabSheet(this, "tabPagamentoEletronico", PageControl1);
  tabPagamentoEletronico->SetCaption("Pagamento Eletrônico");
  tabCheque = new ui::TabSheet(this, "tabCheque", PageControl1);
  tabCheque->SetCaption("Cheque");
  tabTipoCodBar = new ui::TabSheet(this, "tabTipoCodBar", PageControl1);
  tabTipoCodBar->SetCaption("Tipos de Códigos de Barra");
  tabExtratoBancario = new ui::TabSheet(this, "tabExtratoBancario", PageControl1);
  tabExtratoBancario->SetCaption("Extrato Bancário");
  tabProdutosFinanceiros = new ui::TabSheet(this, "tabProdutosFinanceiros", PageControl1);
  tabProdutosFinanceiros->SetCaption("Produtos Financeiros");

  // Electronic payments.
  QWidget* p = tabPagamentoEletronico->Widget();
  // Puts a label and, 16 pixels below it, an edit: dbeGeraRemessa at y 8 gets its label at 8 and
  // its edit at 24. The label takes the edit's name with "lbl" in front. A maximum of 0 sets no
  // length limit. The edit's name is what Liga later searches for, so it must agree with the table
  // there.
  auto campo = [this](QWidget* pai, const std::string& nome, const std::string& rotulo, int x, int y, int w,
                      int maximo = 0) {
    Rotulo(this, pai, "lbl" + nome, rotulo, x, y, w + 60);
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y + 16, w, 21);
    if (maximo) e->SetMaxLength(maximo);
    return e;
  };
  campo(p, "dbeGeraRemessa", "Gera Remessa", 8, 8, 80)->SetCharCase(ui::CharCase::Lower);
  campo(p, "dbeProcessaRetorno", "Processa Retorno", 120, 8, 80)->SetCharCase(ui::CharCase::Lower);
  Rotulo(this, p, "lblLeiaute", "Leiaute", 232, 8, 100);
  cbLeiaute = new ui::DBComboBox(this, "cbLeiaute", p);
  // A drop-down list takes no free text, so the layout is picked from the items below. "CNAB 240"
  // is also what a new bank starts with.
  cbLeiaute->SetStyle(ui::ComboStyle::DropDownList);
  cbLeiaute->SetItems({"CNAB 240", "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"});
  cbLeiaute->SetBounds(232, 24, 120, 22);
  edtCodigoISPB = campo(p, "edtCodigoISPB", "Codigo ISPB", 8, 56, 100, 8);
  // Digits only (and Backspace); at most 8.
  edtCodigoISPB->OnKeyPress = [](ui::Component*, char16_t& k) {
    // Setting the key to 0 discards it: "a" or "-" never reaches the edit, while "5" and Backspace
    // pass.
    if (k != u'\b' && (k < u'0' || k > u'9')) k = 0;
  };
  campo(p, "dbeVersaoLeiaute", "Versão Layout Arquivo", 120, 56, 60, 3);
  campo(p, "dbeDensidade", "Densidade Gravação Remessa", 280, 56, 80, 5);
  campo(p, "dbeNumeroInicialRemessa", "Número Inícial Remessa", 460, 56, 80, 5);

  // The cheque: its items where they are printed, each opening its position dialog.
  QWidget* c = tabCheque->Widget();
  auto* folha = new ui::Panel(this, "pnlCheque", c);
  folha->SetBounds(8, 8, 600, 230);
  QWidget* f = folha->Widget();
  Rotulo(this, f, "lblPague", "Pague por este cheque", 12, 52, 150);
  Rotulo(this, f, "lblNominal", "Nominal a", 12, 118, 80);
  Rotulo(this, f, "lblAssinatura", "Assinatura", 430, 200, 100);
  // One line for each item drawn on the cheque: component name, sample text, the dialog that edits
  // its position, and where the button sits. The third text must be one that AbrePosicaoCheque
  // compares with, as any other name opens the due date dialog there.
  const struct {
    const char* nome;
    const char* texto;
    const char* classe;
    int x, y, w;
  } itens[] = {
      {"b_valor", "&R$ 1.234,78", "TF_Detalhe_Banco_Cheque_Valores", 450, 10, 130},
      {"b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ", "TF_Detalhe_Banco_Cheque_Extenso",
       160, 46, 420},
      {"b_extenso2", "&Oito Centavos)**********************************", "TF_Detalhe_Banco_Cheque_Extenso2", 12, 80,
       568},
      {"b_nominal", "No&me da Empresa", "TF_Detalhe_Banco_Cheque_Nominal", 90, 112, 300},
      {"b_cidade", "C&idade, Dia de Mês ", "TF_Detalhe_Banco_Cheque_Data", 300, 150, 200},
      {"b_ano", "&Ano", "TF_Detalhe_Banco_Cheque_Ano", 505, 150, 75},
      {"btVencimento", "&Vencimento", "TF_Detalhe_Banco_Cheque_Vencimento", 12, 150, 120},
  };
  for (const auto& i : itens) {
    ui::SpeedButton* b = Botao(this, f, i.nome, i.texto, i.x, i.y, i.w);
    // The name is copied into the handler because the table and the loop variable are gone once
    // the constructor returns, while the button can be clicked much later.
    const std::string classe = i.classe;
    b->OnClick = [this, classe](ui::Component*) { AbrePosicaoCheque(classe); };
  }
  campo(c, "dbeQuantidadeCheques", "Quantidade Cheques", 8, 246, 80);
  campo(c, "dbeQuantidadeLinhas", "Quantidade Linhas", 150, 246, 80);
  campo(c, "dbeLargura", "Largura", 290, 246, 80);
  campo(c, "dbeDigitoImpressora", "Digito Impressora", 430, 246, 80);

  // Bar-code types.
  Q_TipoCodBar.SetDatabase(&DataModule_Library->Database1);
  // Type rows also wait in the cache, so deleting one can be taken back with CancelUpdates if the
  // database refuses it.
  Q_TipoCodBar.SetCachedUpdates(true);
  Q_TipoCodBar.SetUpdateObject(&Upd_TipoCodBar);
  // Reads the types of one bank; AbreListas supplies the code and reopens the query whenever the
  // dialog is shown.
  Q_TipoCodBar.SQL().SetText(
      "SELECT /*PRG #3467 */ ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO FROM TALVO_FIN.TIPO_CODBAR"
      " WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY ID_TIPO_CODBAR");
  Upd_TipoCodBar.InsertSQL.SetText(
      "INSERT /*PRG #3467 */ INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
      " VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)");
  // The bank code and the identifier are not among the assignments: a stored type keeps both for
  // good, and copying it to another bank makes a new row.
  Upd_TipoCodBar.ModifySQL.SetText(
      "UPDATE /*PRG #3467 */ TALVO_FIN.TIPO_CODBAR SET DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO"
      " WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
  Upd_TipoCodBar.DeleteSQL.SetText(
      "DELETE /*PRG #3467 */ FROM TALVO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
  // New rows get their identifier and bank in the first handler; the second keeps a bank from
  // having two default types.
  Q_TipoCodBar.AfterInsert = [this](db::DataSet& ds) { Q_TipoCodBarAfterInsert(ds); };
  Q_TipoCodBar.BeforePost = [this](db::DataSet& ds) { Q_TipoCodBarBeforePost(ds); };
  QWidget* tc = tabTipoCodBar->Widget();
  grdTipoCodBar = Grade(this, tc, "DBGrid1", &DS_TipoCodBar, {{"ID_TIPO_CODBAR", "Código", 70}, {"DESCRICAO", "Descrição", 400}});
  grdTipoCodBar->SetBounds(8, 8, 600, 300);
  // Sends the modify button as sender, as the handler tells adding from modifying by comparing it.
  grdTipoCodBar->OnDblClick = [this](ui::Component*) { bt_TipoCodBarClick(bt_ModificaTpCodBar); };
  bt_AdicionaTpCodBar = Botao(this, tc, "bt_AdicionaTpCodBar", "Adiciona", 620, 8, 110);
  bt_ModificaTpCodBar = Botao(this, tc, "bt_ModificaTpCodBar", "Modifica", 620, 38, 110);
  bt_ExcluirTpCodBar = Botao(this, tc, "bt_ExcluirTpCodBar", "Exclui", 620, 68, 110);
  b_copiaTpCodBar = Botao(this, tc, "b_copiaTpCodBar", "&Copia", 620, 98, 110);
  bt_AdicionaTpCodBar->OnClick = ui::Handler(this, &TF_Banco_Detalhe::bt_TipoCodBarClick);
  bt_ModificaTpCodBar->OnClick = ui::Handler(this, &TF_Banco_Detalhe::bt_TipoCodBarClick);
  bt_ExcluirTpCodBar->OnClick = ui::Handler(this, &TF_Banco_Detalhe::bt_ExcluirTpCodBarClick);
  b_copiaTpCodBar->OnClick = ui::Handler(this, &TF_Banco_Detalhe::b_copiaTpCodBarClick);
  auto* legenda = new ui::Panel(this, "pnlLegendaPadrao", tc);
  legenda->SetBounds(8, 316, 14, 14);
  legenda->setStyleSheet("background-color: navy;");
  Rotulo(this, tc, "lblLegendaPadrao", "Código de Barra Padrão", 28, 316, 200);
  // The default type in blue.
  grdTipoCodBar->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& c) {
    // The cell that is both selected and focused is written in white, whichever type it shows; the
    // blue of the default type appears in the remaining cells.
    if (c.Selected && c.Focused)
      c.FontColor = Qt::white;
    else
      c.FontColor = c.Record.Value("CODIGO_BARRA_PADRAO").AsFloat() == 1 ? QColor(Qt::blue) : QColor(Qt::black);
  };

  // The type's menu: each item clicks its button while that is enabled.
  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  // The button stands beside each menu entry so that both share one handler and one enabled state.
  const std::tuple<const char*, const char*, const char*, ui::SpeedButton*> itensTipo[] = {
      {"Adiciona3", "Adiciona", "Ins", bt_AdicionaTpCodBar},
      {"Modifica3", "Modifica", "Alt+Enter", bt_ModificaTpCodBar},
      {"Exclui3", "Exclui", "Ctrl+Del", bt_ExcluirTpCodBar},
      {"Copia3", "Cópia", "", b_copiaTpCodBar}};
  for (const auto& [nome, texto, atalho, botao] : itensTipo) {
    ui::MenuItem* m = AddMenuItem(*this, PopupMenu3, nome, texto, atalho);
    // The button is copied into the handler under a name of its own, since the loop's variable
    // does not outlive the round.
    m->OnClick = [b = botao](ui::Component*) {
      if (b->Enabled()) b->Click();
    };
  }
  grdTipoCodBar->SetPopupMenu(PopupMenu3);

  // Statement texts.
  Q_HistConcBanco.SetDatabase(&DataModule_Library->Database1);
  Q_HistConcBanco.SetCachedUpdates(true);
  Q_HistConcBanco.SetUpdateObject(&Upd_HistConcBanco);
  // The text table is joined twice, once for the credit code and once for the debit code. Both are
  // left joins, so a row that fills only one of them still appears, with the other description
  // null. A search form of 1 reads 'Texto Iniciado Por'; 0 and null both fall into 'Texto Exato'.
  Q_HistConcBanco.SQL().SetText(
      "SELECT /*PRG #3467 */ H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE,"
      " H.CODIGO_HISTORICO_BANCARIO, C.DESCRICAO DESC_HIST_CRE, H.CODIGO_HISTORICO_BANCARIO_DEB,"
      " D.DESCRICAO DESC_HIST_DEB, H.ATUALIZA_EXTRATO, H.FORMA_BUSCA_HIST_BANCARIO,"
      " CASE H.FORMA_BUSCA_HIST_BANCARIO WHEN 1 THEN 'Texto Iniciado Por' ELSE 'Texto Exato' END DESC_FORMA_BUSCA"
      " FROM TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO H"
      " LEFT JOIN TALVO_FIN.HISTORICO_BANCARIO C ON C.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO"
      " LEFT JOIN TALVO_FIN.HISTORICO_BANCARIO D ON D.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB"
      " WHERE H.CODIGO_BANCO = :CODIGO_BANCO ORDER BY H.HISTORICO_CORRESPONDENTE");
  // The joined descriptions and the search form's text are display columns and are absent from
  // these statements. Writing them into the row, as SaidaHistorico does, changes what the dialog
  // shows and not what is stored.
  Upd_HistConcBanco.InsertSQL.SetText(
      "INSERT /*PRG #3467 */ INTO TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO,"
      " HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,"
      " FORMA_BUSCA_HIST_BANCARIO) VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE,"
      " :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)");
  Upd_HistConcBanco.ModifySQL.SetText(
      "UPDATE /*PRG #3467 */ TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO SET HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,"
      " CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB,"
      " ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO"
      " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
  Upd_HistConcBanco.DeleteSQL.SetText(
      "DELETE /*PRG #3467 */ FROM TALVO_FIN.HISTORICO_CONCILIACAO_EXTRATO"
      " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
  // The first handler gives the new text its key, bank and defaults; the second refuses a blank
  // text before it is posted.
  Q_HistConcBanco.AfterInsert = [this](db::DataSet& ds) { Q_HistConcBancoAfterInsert(ds); };
  Q_HistConcBanco.BeforePost = [this](db::DataSet& ds) { Q_HistConcBancoBeforePost(ds); };
  QWidget* ex = tabExtratoBancario->Widget();
  DBGrid3 = Grade(this, ex, "DBGrid3", &DS_HistConcBanco,
                  {{"HISTORICO_CORRESPONDENTE", "Descrição Extrato", 170},
                   {"CODIGO_HISTORICO_BANCARIO", "Histórico Crédito", 60},
                   {"DESC_HIST_CRE", "Descrição", 110},
                   {"CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito", 60},
                   {"DESC_HIST_DEB", "Descrição", 110},
                   {"DESC_FORMA_BUSCA", "Forma Busca", 90},
                   {"ATUALIZA_EXTRATO", "Atualiza Extrato", 50}});
  DBGrid3->SetBounds(8, 8, 640, 320);
  b_adiciona = Botao(this, ex, "b_adiciona", "&Adiciona", 654, 8, 96);
  b_modifica = Botao(this, ex, "b_modifica", "&Modifica", 654, 38, 96);
  b_exclui = Botao(this, ex, "b_exclui", "&Exclui", 654, 68, 96);
  for (ui::SpeedButton* b : {b_adiciona, b_modifica, b_exclui})
    b->OnClick = ui::Handler(this, &TF_Banco_Detalhe::b_extratoClick);
  // With b_modifica as sender the double click reaches the modify branch; a sender the handler
  // does not know would reach its last branch, which deletes.
  DBGrid3->OnDblClick = [this](ui::Component*) { b_extratoClick(b_modifica); };
  PopupMenu4 = new ui::PopupMenu(this, "PopupMenu4");
  const std::tuple<const char*, const char*, const char*, ui::SpeedButton*> itensExtrato[] = {
      {"Adiciona4", "&Adiciona", "Ins", b_adiciona},
      {"Modifica4", "&Modifica", "Alt+Enter", b_modifica},
      {"Exclui4", "&Exclui", "Ctrl+Del", b_exclui}};
  // Works like the type's menu: the entry only clicks its button, so a disabled button also
  // disables the entry's effect.
  for (const auto& [nome, texto, atalho, botao] : itensExtrato) {
    ui::MenuItem* m = AddMenuItem(*this, PopupMenu4, nome, texto, atalho);
    m->OnClick = [b = botao](ui::Component*) {
      if (b->Enabled()) b->Click();
    };
  }
  DBGrid3->SetPopupMenu(PopupMenu4);

  // Financial products.
  Q_ProdutoFinanceiro.SetDatabase(&DataModule_Library->Database1);
  Q_ProdutoFinanceiro.SetCachedUpdates(true);
  Q_ProdutoFinanceiro.SetUpdateObject(&Upd_BancoProdutoFinanceiro);
  // An inner join this time: a link is listed only together with its product's description.
  Q_ProdutoFinanceiro.SQL().SetText(
      "SELECT /*PRG #3467 */ B.ID_BANCO_PRODUTO_FINANCEIRO, B.ID_PRODUTO_FINANCEIRO, B.CODIGO_BANCO, P.DESCRICAO"
      " FROM TALVO_FIN.BANCO_PRODUTO_FINANCEIRO B JOIN TALVO_FIN.PRODUTO_FINANCEIRO P"
      " ON P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO WHERE B.CODIGO_BANCO = :CODIGO_BANCO"
      " ORDER BY B.ID_PRODUTO_FINANCEIRO");
  // Insert and delete are enough here, because the handlers below add or remove links and never
  // edit one.
  Upd_BancoProdutoFinanceiro.InsertSQL.SetText(
      "INSERT /*PRG #3467 */ INTO TALVO_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO,"
      " ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO,"
      " :CODIGO_BANCO)");
  Upd_BancoProdutoFinanceiro.DeleteSQL.SetText(
      "DELETE /*PRG #3467 */ FROM TALVO_FIN.BANCO_PRODUTO_FINANCEIRO"
      " WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO");
  QWidget* pf = tabProdutosFinanceiros->Widget();
  cxGridProdutosFinanceiros = Grade(this, pf, "cxGridProdutosFinanceiros", &DS_ProdutoFinanceiro,
                                    {{"ID_PRODUTO_FINANCEIRO", "Código", 70}, {"DESCRICAO", "Descrição", 400}});
  cxGridProdutosFinanceiros->SetBounds(8, 8, 600, 300);
  SpeedButton2 = Botao(this, pf, "SpeedButton2", "Adiciona", 620, 8, 110);
  SpeedButton4 = Botao(this, pf, "SpeedButton4", "Exclui", 620, 38, 110);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Banco_Detalhe::SpeedButton2Click);
  SpeedButton4->OnClick = ui::Handler(this, &TF_Banco_Detalhe::SpeedButton4Click);

  OnShow = ui::Handler(this, &TF_Banco_Detalhe::FormShow);
  // Both child dialogs are created once, owned by this one, and bound to the data sources the
  // grids use. A change made in them therefore shows in the grid through the same row.
  F_TipoCodBar = ui::Form::Create<TF_TipoCodBar>(this);
  F_TipoCodBar->Liga(&DS_TipoCodBar);
  F_Banco_Detalhe_Extrato_Bancario = ui::Form::Create<TF_Banco_Detalhe_Extrato_Bancario>(this);
  F_Banco_Detalhe_Extrato_Bancario->Liga(&DS_HistConcBanco);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe() = default;

// Finds the list through the owner; the result is null when the dialog is owned by anything but a
// TF_Banco.
TF_Banco* TF_Banco_Detalhe::Lista() const { return dynamic_cast<TF_Banco*>(Owner()); }

// Binds the dialog's controls to the bank query's row. The data source is made on the first call
// and kept: a later call binds the controls again, still to the first query. The cheque position
// dialogs use this source too, so Liga must have run before one of them is opened.
void TF_Banco_Detalhe::Liga(db::Query& q) {
  if (!DS_Banco) DS_Banco = new db::DataSource(&q);
  // Tries the three kinds of control in use here, as each has its own SetField. A null pointer or
  // another kind of control passes through all the casts and stays unbound without a message.
  auto liga = [this](ui::Component* c, const char* campo) {
    auto link = ui::BindField(DS_Banco, campo);
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetField(link);
    else if (auto* k = dynamic_cast<ui::DBCheckBox*>(c)) k->SetField(link);
    else if (auto* b = dynamic_cast<ui::DBComboBox*>(c)) b->SetField(link);
  };
  liga(DBEdit1, "CODIGO_BANCO");
  liga(DBEdit2, "NOME");
  liga(DBEdit3, "HOME_PAGE");
  liga(DBCheckBox1, "BANCO_CORRESPONDENTE");
  liga(cbLeiaute, "LEIAUTE_PAGFOR");
  // Pairs the names given in the constructor with their columns. The controls are looked up by
  // name, because most of them have no member of their own; a name changed on one side only loses
  // its binding.
  const std::pair<const char*, const char*> campos[] = {
      {"dbeGeraRemessa", "REMESSA_PAGAMENTO_ELETRONICO"}, {"dbeProcessaRetorno", "RETORNO_PAGAMENTO_ELETRONICO"},
      {"edtCodigoISPB", "CODIGO_ISPB"},                   {"dbeVersaoLeiaute", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"},
      {"dbeDensidade", "DENSIDADE_GRAVACAO_PAGFOR"},      {"dbeNumeroInicialRemessa", "NUMERO_INICIAL_REMESSA_PAGFOR"},
      {"dbeQuantidadeCheques", "QUANTIDADE_CHEQUES"},     {"dbeQuantidadeLinhas", "QUANTIDADE_LINHAS"},
      {"dbeLargura", "LARGURA"},                          {"dbeDigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE"}};
  for (const auto& [nome, coluna] : campos) liga(FindComponent(nome), coluna);
}

// Reloads the three child lists for the bank now in MainTable. It closes each query before
// changing its parameter, since the rows belong to the value it was opened with. For a new bank
// without a code, or without MainTable, the parameter is null; the SQL comparison then matches
// nothing and the lists open empty.
void TF_Banco_Detalhe::AbreListas() {
  const db::Value banco = MainTable ? MainTable->FieldByName("CODIGO_BANCO").Value() : db::Value();
  for (db::Query* q : {&Q_TipoCodBar, &Q_ProdutoFinanceiro, &Q_HistConcBanco}) {
    q->Close();
    q->ParamByName("CODIGO_BANCO").SetValue(banco);
    q->Open();
  }
}

// Runs at each show, as the dialog is reused from one bank to the next: it notes the current code,
// loads the child lists and decides what may be edited.
void TF_Banco_Detalhe::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  // Remembers the code the row opens with, so that leaving the code edit untouched is not taken
  // for a newly typed one. A null code is kept as an empty string.
  codigoSaida_ = MainTable && !MainTable->FieldByName("CODIGO_BANCO").IsNull()
                     ? MainTable->FieldByName("CODIGO_BANCO").AsString()
                     : std::string();
  AbreListas();
  // A new bank can be edited freely. For a stored one, the code, name and corresponding-bank box
  // are locked once one of its accounts is homologated; the web page and the tabs stay open. The
  // insert test comes first, so no count is run for a row that is not stored yet.
  const bool editavel = !MainTable || MainTable->State() == db::DataSetState::Insert ||
                        !BancoHomologado(MainTable->FieldByName("CODIGO_BANCO").Value());
  for (ui::DBEdit* e : {DBEdit1, DBEdit2}) {
    e->SetReadOnly(!editavel);
    e->setStyleSheet(editavel ? "" : "QLineEdit { background-color: palette(button); }");
  }
  DBCheckBox1->SetEnabled(editavel);
}

// Fills name and web page from the stored bank with the typed code. If the row opened with 33 and
// the code is still 33 on leaving, nothing happens; typing 41 looks both values up and replaces
// what the two edits held.
void TF_Banco_Detalhe::DBEdit1Exit(ui::Component*) {
  if (!MainTable || !EmEdicao(*MainTable)) return;
  const db::Field& codigo = MainTable->FieldByName("CODIGO_BANCO");
  // Only a code typed anew: leaving the same code again keeps the name typed after it.
  const std::string texto = codigo.IsNull() ? std::string() : codigo.AsString();
  if (texto == codigoSaida_) return;
  // Noted before the lookup, so a second exit with the same code does not overwrite a name entered
  // in between.
  codigoSaida_ = texto;
  // Both values start null, so erasing the code also clears the name and the page.
  db::Value nome, pagina;
  if (!codigo.IsNull()) {
    nome = BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", codigo.Value());
    pagina = BuscaCampo("TALVO_FIN.BANCO", "HOME_PAGE", "CODIGO_BANCO", codigo.Value());
  }
  MainTable->FieldByName("NOME").SetValue(nome);
  MainTable->FieldByName("HOME_PAGE").SetValue(pagina);
}

// Saves the bank before rows that carry its code are added or changed, then puts it back into Edit
// so that the user can go on typing. Grava is called only while an edit or insert is open. The
// state is asked again afterwards, since only a row that came back to Browse can be put into Edit.
void TF_Banco_Detalhe::GravaBanco() {
  if (!MainTable) return;
  if (EmEdicao(*MainTable)) Grava();
  if (MainTable->State() == db::DataSetState::Browse && !MainTable->IsEmpty()) MainTable->Edit();
}

// Creates the position dialog named by the cheque button, shows it over the bank's row and frees
// it. The if chain stands in for a lookup of classes by name; a new dialog needs a line here and
// one in the constructor's table. The last branch takes any name not listed above it.
void TF_Banco_Detalhe::AbrePosicaoCheque(const std::string& classe) {
  TF_Detalhe_Banco_Cheque* d = nullptr;
  if (classe == "TF_Detalhe_Banco_Cheque_Valores") d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Valores>(this);
  else if (classe == "TF_Detalhe_Banco_Cheque_Extenso") d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Extenso>(this);
  else if (classe == "TF_Detalhe_Banco_Cheque_Extenso2") d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Extenso2>(this);
  else if (classe == "TF_Detalhe_Banco_Cheque_Nominal") d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Nominal>(this);
  else if (classe == "TF_Detalhe_Banco_Cheque_Data") d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Data>(this);
  else if (classe == "TF_Detalhe_Banco_Cheque_Ano") d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Ano>(this);
  else d = ui::Form::Create<TF_Detalhe_Banco_Cheque_Vencimento>(this);
  // From here on the dialog is freed on leaving the function, also if binding or showing it
  // throws.
  Libera<TF_Detalhe_Banco_Cheque> libera{d};
  // The positions go straight into the bank's current row. This dialog has no query of its own, so
  // they are stored when the bank is.
  d->Liga(DS_Banco);
  d->ShowModal();
}

// Serves adding, modifying and the grid's double click. The bank is saved first, because a new
// type takes its code from the bank row.
void TF_Banco_Detalhe::bt_TipoCodBarClick(ui::Component* sender) {
  GravaBanco();
  auto* b = dynamic_cast<ui::SpeedButton*>(sender);
  // A sender that is not a button, or one that is disabled or hidden, stops here, after the bank
  // has already been saved.
  if (!b || !b->Enabled() || !b->Visible()) return;
  // Adding works on an empty list; modifying needs a current type and does nothing without one.
  if (sender == bt_AdicionaTpCodBar) F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
  else if (Q_TipoCodBar.Active() && !Q_TipoCodBar.IsEmpty()) F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

// Saves the bank, then picks the action by the sender: adding comes first because it is the one
// that works on an empty list. Past the empty check, b_modifica edits the current text and
// whatever else arrives deletes it, so new senders must be told apart before the last branch.
void TF_Banco_Detalhe::b_extratoClick(ui::Component* sender) {
  GravaBanco();
  if (sender == b_adiciona) F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
  else if (!Q_HistConcBanco.Active() || Q_HistConcBanco.IsEmpty()) return;
  else if (sender == b_modifica) F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
  else F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(db::DataSet& ds) {
  // The key comes from the sequence at the moment of the insert, so an insert that is cancelled
  // leaves a gap in the numbers.
  ds.FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
  ds.FieldByName("CODIGO_BANCO").SetValue(MainTable->FieldByName("CODIGO_BANCO").Value());
  // A new text starts with the statement update ticked and with search form 0, which the list
  // shows as 'Texto Exato'.
  ds.FieldByName("ATUALIZA_EXTRATO").SetAsInteger(1);
  ds.FieldByName("FORMA_BUSCA_HIST_BANCARIO").SetAsInteger(0);
}

// Refuses a text that is null or made of blanks: three spaces are trimmed to nothing and count as
// empty. ui::Abort leaves the handler before the post is done, so the row stays open for
// correction.
void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(db::DataSet& ds) {
  const db::Field& f = ds.FieldByName("HISTORICO_CORRESPONDENTE");
  if (f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty()) {
    ui::MessageDlg("Campo descrição precisa ser preenchido.", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
}

// Gives a new type its key and the code of the bank in MainTable, which GravaBanco has saved
// before the insert. It starts as not default, so it passes the check before posting unless the
// user ticks the box.
void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(db::DataSet& ds) {
  ds.FieldByName("ID_TIPO_CODBAR").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_TIPO_CODBAR"));
  ds.FieldByName("CODIGO_BANCO").SetValue(MainTable->FieldByName("CODIGO_BANCO").Value());
  ds.FieldByName("CODIGO_BARRA_PADRAO").SetAsInteger(0);
}

// Keeps at most one default bar-code type for each bank. A row that is not marked as default needs
// no check and leaves at once.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(db::DataSet& ds) {
  const db::Field& padrao = ds.FieldByName("CODIGO_BARRA_PADRAO");
  if (padrao.IsNull() || padrao.AsInteger() != 1) return;
  db::Query q(&DataModule_Library->Database1);
  // The row's own identifier is excluded, so saving the default type again is allowed. With types
  // 1 and 2 of a bank and 1 stored as default, marking 2 counts one row and is refused; type 1
  // must be unmarked and stored first.
  q.SQL().SetText(
      "SELECT /*PRG #3467 */ COUNT(*) FROM TALVO_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO"
      " AND ID_TIPO_CODBAR <> :TIPO AND CODIGO_BARRA_PADRAO = 1");
  q.ParamByName("BANCO").SetValue(ds.FieldByName("CODIGO_BANCO").Value());
  q.ParamByName("TIPO").SetValue(ds.FieldByName("ID_TIPO_CODBAR").Value());
  q.Open();
  if (q.Fields(0).AsInteger() > 0) {
    LibraryApplication().MessageBox(
        "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.", ".:: Informação ::.",
        ui::MB_ICONINFORMATION);
    ui::Abort();
  }
}

// Deletes the current type together with its field rows. All checks and questions come before the
// transaction, so no lock is held while a message box waits for the user.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(ui::Component*) {
  if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
    LibraryApplication().MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!",
                                    ".:: Advertência ::.", ui::MB_ICONWARNING);
    ui::Abort();
  }
  // Taken before anything is deleted, because the statement on the field rows needs it.
  const db::Value tipo = Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").Value();
  db::Query conta(&DataModule_Library->Database1);
  conta.SQL().SetText("SELECT /*PRG #3467 */ COUNT(*) FROM TALVO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :TIPO");
  conta.ParamByName("TIPO").SetValue(tipo);
  conta.Open();
  // The first question is asked only when field rows exist; the second is asked in either case.
  const bool temCampos = conta.Fields(0).AsInteger() > 0;
  // Both questions first: the field rows go only with the type, in one transaction.
  if (temCampos && LibraryApplication().MessageBox("Existem registros de campos para esse tipo de CodBar.\n"
                                                   "Deseja excluir eles para poder continuar?",
                                                   ".:: Confirmação ::.", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    ui::Abort();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) ui::Abort();
  db::Database& base = DataModule_Library->Database1;
  // Starts a transaction only if none is running. Inside a caller's transaction this code neither
  // commits nor rolls back, and the outcome stays with whoever opened it.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    db::Query apaga(&base);
    // The field rows go before the type they refer to. For a type without fields the statement
    // simply removes nothing.
    apaga.SQL().SetText("DELETE /*PRG #3467 */ FROM TALVO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :TIPO");
    apaga.ParamByName("TIPO").SetValue(tipo);
    apaga.ExecSQL();
    // Delete takes the row out of the cache only; ApplyUpdates sends the DELETE to the database.
    Q_TipoCodBar.Delete();
    Q_TipoCodBar.ApplyUpdates();
    // The database commits first and the cache after it. If the commit fails, the deletion is
    // still pending in the cache and CancelUpdates can bring the row back to the grid.
    if (propria) base.Commit();
    Q_TipoCodBar.CommitUpdates();
  } catch (...) {
    // The transaction is asked for again, as a failed commit may already have ended it.
    if (propria && base.InTransaction()) base.Rollback();
    Q_TipoCodBar.CancelUpdates();
    // Passed on after the clean-up, so the caller learns that nothing was deleted.
    throw;
  }
  // Leaves the bank row open for editing, as the handlers for adding do through GravaBanco.
  if (MainTable && MainTable->State() == db::DataSetState::Browse && !MainTable->IsEmpty()) MainTable->Edit();
}

// Opens the copy dialog for the current type and then reads the list again. The dialog does the
// copying itself; this method hands it the source and restores the grid's position.
void TF_Banco_Detalhe::b_copiaTpCodBarClick(ui::Component*) {
  if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
    LibraryApplication().MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!",
                                    ".:: Advertência ::.", ui::MB_ICONWARNING);
    return;
  }
  // Kept as a value, because the query is closed below and the grid has to find the same type
  // again.
  const db::Value atual = Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").Value();
  auto* d = ui::Form::Create<TF_Copia_Config_Boleto>(this);
  {
    // The inner block frees the dialog before the list is read again.
    Libera<TF_Copia_Config_Boleto> libera{d};
    const db::Field& banco = MainTable->FieldByName("CODIGO_BANCO");
    // The copy reads the source identifier from here and not from the caption, so it must be set
    // before the dialog is shown.
    d->codigoBancoOrigem = banco.AsFloat();
    d->idTipoCodBarOrigem = atual.AsFloat();
    d->L_BancoOrigem->SetCaption(banco.AsString() + " - " + MainTable->FieldByName("NOME").AsString());
    d->L_TipoCodBarOrigem->SetCaption(Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").AsString() + " - " +
                                      Q_TipoCodBar.FieldByName("DESCRICAO").AsString());
    d->ShowModal();
  }
  // The destination may be this same bank, in which case the copy appears in the list only after
  // it is read again.
  Q_TipoCodBar.Close();
  Q_TipoCodBar.Open();
  Q_TipoCodBar.Locate("ID_TIPO_CODBAR", atual);
}

// Links a product chosen in the search dialog to the bank. The bank is saved first, since the link
// carries its code.
void TF_Banco_Detalhe::SpeedButton2Click(ui::Component*) {
  GravaBanco();
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  Libera<TF_PesquisaGlobal> libera{dlg};
  dlg->Query.Close();
  // Products already linked to the bank are left out by NOT EXISTS, so the same one cannot be
  // picked twice from this list.
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #3467 */ P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\""
      " FROM TALVO_FIN.PRODUTO_FINANCEIRO P WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.BANCO_PRODUTO_FINANCEIRO B"
      " WHERE B.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND B.CODIGO_BANCO = :CODIGO_BANCO)"
      " ORDER BY P.ID_PRODUTO_FINANCEIRO");
  dlg->Query.ParamByName("CODIGO_BANCO").SetValue(MainTable->FieldByName("CODIGO_BANCO").Value());
  // The first column, the product's code, is the result; the text has no :WordSearch parameter, so
  // the word search is off.
  dlg->ResultField = 1;
  dlg->WordSearch = false;
  const db::Value produto = dlg->Open();
  // Nothing chosen: leave before a transaction is started or a row appended.
  if (produto.IsNull()) return;
  db::Database& base = DataModule_Library->Database1;
  // Follows the same rule as deleting a type: only a transaction started here is committed or
  // rolled back here.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    Q_ProdutoFinanceiro.Append();
    Q_ProdutoFinanceiro.FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")
        .SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro.FieldByName("CODIGO_BANCO").SetValue(MainTable->FieldByName("CODIGO_BANCO").Value());
    Q_ProdutoFinanceiro.FieldByName("ID_PRODUTO_FINANCEIRO").SetValue(produto);
    // The description comes from the join and is not in the insert statement. It is filled by hand
    // so that the grid shows the new row complete without reopening the query.
    Q_ProdutoFinanceiro.FieldByName("DESCRICAO")
        .SetValue(BuscaCampo("TALVO_FIN.PRODUTO_FINANCEIRO", "DESCRICAO", "ID_PRODUTO_FINANCEIRO", produto));
    Q_ProdutoFinanceiro.Post();
    // Post leaves the row in the cache, ApplyUpdates writes it, and the cache is settled only once
    // the database has committed.
    Q_ProdutoFinanceiro.ApplyUpdates();
    if (propria) base.Commit();
    Q_ProdutoFinanceiro.CommitUpdates();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    // Removes the appended row from the grid too, so the list does not show a link that was not
    // stored.
    Q_ProdutoFinanceiro.CancelUpdates();
    throw;
  }
}

// Unlinks the current product from the bank; the product itself stays, as the statement touches
// only the linking table.
void TF_Banco_Detalhe::SpeedButton4Click(ui::Component*) {
  if (!Q_ProdutoFinanceiro.Active() || Q_ProdutoFinanceiro.IsEmpty()) return;
  // Happens before the question, so the bank goes into Edit even when the answer is no.
  if (MainTable && MainTable->State() == db::DataSetState::Browse && !MainTable->IsEmpty()) MainTable->Edit();
  if (ui::MessageDlg("Deseja excluir o registro ?", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) return;
  db::Database& base = DataModule_Library->Database1;
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    // Same order as when adding: cache, database, commit, and the cache settled last.
    Q_ProdutoFinanceiro.Delete();
    Q_ProdutoFinanceiro.ApplyUpdates();
    if (propria) base.Commit();
    Q_ProdutoFinanceiro.CommitUpdates();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    Q_ProdutoFinanceiro.CancelUpdates();
    throw;
  }
}

// --- cheque positions --------------------------------------------------------------------------

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(ui::Component* owner, std::string_view nome,
                                                 const std::string& titulo, const std::string& colunaLinha,
                                                 const std::string& colunaColuna)
    : TF_Single_Form(owner, nome), linha_(colunaLinha), coluna_(colunaColuna) {
  // The base of the cheque position dialogs: two number edits for line and column. The derived
  // class passes the two column names, which are kept until Liga binds them.
  SetCaption(titulo);
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(300, 150);
  corpo_ = new ui::Panel(this, "pnlPosicao", this);
  corpo_->SetAlign(ui::Align::Client);
  QWidget* c = corpo_->Widget();
  Rotulo(this, c, "lblLinha", "Linha", 8, 8, 80);
  DezeziDBSpinEdit1 = new ui::DBNumberEdit(this, "DezeziDBSpinEdit1", c);
  DezeziDBSpinEdit1->SetBounds(8, 24, 80, 21);
  // No decimals, as line and column are whole positions.
  DezeziDBSpinEdit1->SetDecimalPlaces(0);
  Rotulo(this, c, "lblColuna", "Coluna", 100, 8, 80);
  DezeziDBSpinEdit2 = new ui::DBNumberEdit(this, "DezeziDBSpinEdit2", c);
  DezeziDBSpinEdit2->SetBounds(100, 24, 80, 21);
  DezeziDBSpinEdit2->SetDecimalPlaces(0);
  B_Sair->OnClick = ui::Handler(this, &TF_Detalhe_Banco_Cheque::B_SairClick);
  OnShow = ui::Handler(this, &TF_Detalhe_Banco_Cheque::FormShow);
}

// Binds the two edits to the columns chosen by the derived class, then lets it bind a control of
// its own through LigaExtra. It has to be called on the finished dialog: during the base
// constructor the derived class's extra control does not exist yet.
void TF_Detalhe_Banco_Cheque::Liga(db::DataSource* ds) {
  DezeziDBSpinEdit1->SetField(ui::BindField(ds, linha_));
  DezeziDBSpinEdit2->SetField(ui::BindField(ds, coluna_));
  LigaExtra(ds);
}

void TF_Detalhe_Banco_Cheque::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  // Sets the focus only if the edit can take it at this moment.
  if (DezeziDBSpinEdit1->CanFocus()) DezeziDBSpinEdit1->SetFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(ui::Component* sender) {
  // Takes the focus off the edit before the form closes, so that a number still being typed is
  // handed to its field first.
  SetActiveControl(nullptr);
  TF_Single_Form::B_SairClick(sender);
}

// This dialog and the three after it add nothing but their caption and their pair of columns;
// behaviour and layout come from the base.
TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR",
                              "COLUNA_VALOR") {}
TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1",
                              "COLUNA_EXTENSO1") {}
TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2",
                              "COLUNA_EXTENSO2") {}
TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL",
                              "COLUNA_NOMINAL") {}
TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA",
                              "COLUNA_DATA") {}

// Adds the number of digits of the year to the two positions.
TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO") {
  Rotulo(this, corpo_->Widget(), "lblQtdCaracteres", "Qtd. Caracteres", 192, 8, 100);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", corpo_->Widget());
  DBLookupComboBox1->SetBounds(192, 24, 100, 22);
  // The key on the left goes into the field and the text on the right is shown: choosing "2 - AA"
  // stores 2.
  DBLookupComboBox1->SetList({{"4", "4 - AAAA"}, {"2", "2 - AA"}});
}

// Called at the end of the base's Liga, when the combo box already exists.
void TF_Detalhe_Banco_Cheque_Ano::LigaExtra(db::DataSource* ds) {
  DBLookupComboBox1->SetField(ui::BindField(ds, "ANO_QUANTIDADE_CASAS"));
}

// Adds the text of the due date to the two positions; a new bank proposes "BOM PARA " for it.
TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(ui::Component* owner)
    : TF_Detalhe_Banco_Cheque(owner, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO",
                              "COLUNA_VENCIMENTO") {
  Rotulo(this, corpo_->Widget(), "lblDescricaoVencimento", "Descrição", 8, 52, 100);
  dbeDescricao = new ui::DBEdit(this, "dbeDescricao", corpo_->Widget());
  dbeDescricao->SetBounds(8, 68, 280, 21);
}

void TF_Detalhe_Banco_Cheque_Vencimento::LigaExtra(db::DataSource* ds) {
  dbeDescricao->SetField(ui::BindField(ds, "DESCRICAO_VENCIMENTO"));
}

// --- bar-code types and their field rows --------------------------------------------------------

bool CampoModalidadeValido(const std::string& nome) {
  // A field name is valid if it is a column of TITULO_PAGAR_MODALIDADE in Oracle's dictionary. The
  // comparison is case-sensitive and the dictionary keeps ordinary names in capitals, so "posicao"
  // in small letters would not be found; the name edit in TF_Config_Boleto therefore converts to
  // upper case. ALL_TAB_COLUMNS lists only tables the connected user may access, so without that
  // access every name is refused.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #3467 */ COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'TALVO_FIN'"
      " AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = :NOME_CAMPO");
  q.ParamByName("NOME_CAMPO").SetAsString(nome);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// Edits one bar-code type and lists its field rows. The type's row comes from the bank dialog
// through Liga, while the rows have a cached query of their own, reloaded by AbreCampos.
TF_TipoCodBar::TF_TipoCodBar(ui::Component* owner) : TF_DetailGrid2(owner, "F_TipoCodBar") {
  SetCaption("Tipo de CodBar");
  SetClientSize(720, 420);
  auto* topo = new ui::Panel(this, "pnlTipo", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(52);
  QWidget* t = topo->Widget();
  Rotulo(this, t, "lblCodigo", "Código", 8, 6, 60);
  dbtCodigo = new ui::DBText(this, "dbtCodigo", t);
  dbtCodigo->SetBounds(8, 24, 60, 17);
  Rotulo(this, t, "lblDescricao", "Descrição", 76, 6, 100);
  dbDescricaoTipo = new ui::DBEdit(this, "dbDescricaoTipo", t);
  dbDescricaoTipo->SetBounds(76, 22, 400, 21);
  Chk_Padrao = new ui::DBCheckBox(this, "Chk_Padrao", t);
  Chk_Padrao->SetCaption("Padrão");
  Chk_Padrao->SetBounds(490, 24, 100, 17);
  FirstTabField = dbDescricaoTipo;

  Q_Config_Boleto.SetDatabase(&DataModule_Library->Database1);
  Q_Config_Boleto.SetCachedUpdates(true);
  Q_Config_Boleto.SetUpdateObject(&Upd_Config_Boleto);
  // Reads from the view, which supplies DESCRICAO_TIPO for the grouping; the statements below
  // write to the table CONFIG_BOLETO and leave that column out.
  Q_Config_Boleto.SQL().SetText(
      "SELECT /*PRG #3467 */ SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, DESCRICAO,"
      " POSICAO, TAMANHO, DESCRICAO_TIPO FROM TALVO_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"
      " ORDER BY TIPO, ORDEM");
  // Used for the insert statement alone; a column added here also needs its parameter in VALUES
  // and an assignment in the update.
  const char* colunas = "ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO";
  Upd_Config_Boleto.InsertSQL.SetText(
      std::string("INSERT /*PRG #3467 */ INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ") + colunas +
      ") VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :TIPO, :ORDEM, :NOME_CAMPO, :DESCRICAO,"
      " :POSICAO, :TAMANHO)");
  Upd_Config_Boleto.ModifySQL.SetText(
      "UPDATE /*PRG #3467 */ TALVO_FIN.CONFIG_BOLETO SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR, CODIGO_BANCO = :CODIGO_BANCO,"
      " TIPO = :TIPO, ORDEM = :ORDEM, NOME_CAMPO = :NOME_CAMPO, DESCRICAO = :DESCRICAO, POSICAO = :POSICAO,"
      " TAMANHO = :TAMANHO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
  Upd_Config_Boleto.DeleteSQL.SetText(
      "DELETE /*PRG #3467 */ FROM TALVO_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
  // The first handler proposes key, type and order; the second refuses a name that is not a column
  // of the payment modality table.
  Q_Config_Boleto.AfterInsert = [this](db::DataSet& ds) { Q_Config_BoletoAfterInsert(ds); };
  Q_Config_Boleto.BeforePost = [this](db::DataSet& ds) { Q_Config_BoletoBeforePost(ds); };
  auto* corpo = new ui::Panel(this, "pnlCampos", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* c = corpo->Widget();
  grdCfgBoleto = Grade(this, c, "grdCfgBoleto", &DS_Config_Boleto,
                       {{"DESCRICAO_TIPO", "Tipo", 100},
                        {"ORDEM", "Ordem", 50},
                        {"NOME_CAMPO", "Campo", 150},
                        {"DESCRICAO", "Descrição Campo", 150},
                        {"POSICAO", "Posição", 60},
                        {"TAMANHO", "Tamanho", 60}});
  grdCfgBoleto->SetBounds(8, 8, 590, 300);
  // The rows in two groups: the bar code's and the typed line's.
  if (auto* tipo = Find<ui::GridColumn>("grdCfgBoletoDESCRICAO_TIPO")) tipo->SetGroupIndex(0);
  bt_Adiciona = Botao(this, c, "bt_Adiciona", "Adiciona", 604, 8, 100);
  bt_Modifica = Botao(this, c, "bt_Modifica", "Modifica", 604, 38, 100);
  bt_Excluir = Botao(this, c, "bt_Excluir", "Exclui", 604, 68, 100);
  // One handler serves all three buttons and tells them apart by the sender.
  for (ui::SpeedButton* b : {bt_Adiciona, bt_Modifica, bt_Excluir})
    b->OnClick = ui::Handler(this, &TF_TipoCodBar::ChamaCadastroConfigBoleto);
  grdCfgBoleto->OnDblClick = [this](ui::Component*) { ChamaCadastroConfigBoleto(bt_Modifica); };
  OnShow = ui::Handler(this, &TF_TipoCodBar::FormShow);
  // Bound to the same source as the grid, so the field dialog edits the row the grid stands on.
  F_Config_Boleto = ui::Form::Create<TF_Config_Boleto>(this);
  F_Config_Boleto->Liga(&DS_Config_Boleto);
}

TF_TipoCodBar::~TF_TipoCodBar() = default;

// Keeps the bank dialog's source and binds the header controls to it. The caller must run it
// before the dialog is shown.
void TF_TipoCodBar::Liga(db::DataSource* ds) {
  DS_TipoCodBar = ds;
  dbtCodigo->SetField(ui::BindField(ds, "ID_TIPO_CODBAR"));
  dbDescricaoTipo->SetField(ui::BindField(ds, "DESCRICAO"));
  Chk_Padrao->SetField(ui::BindField(ds, "CODIGO_BARRA_PADRAO"));
}

// Loads the field rows of the type in MainTable, which must be set. Reopening builds the groups
// again, so they are expanded each time to keep the rows visible.
void TF_TipoCodBar::AbreCampos() {
  Q_Config_Boleto.Close();
  Q_Config_Boleto.ParamByName("ID_TIPO_CODBAR").SetValue(MainTable->FieldByName("ID_TIPO_CODBAR").Value());
  Q_Config_Boleto.Open();
  grdCfgBoleto->FullExpand();
}

void TF_TipoCodBar::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  AbreCampos();
}

// Adds, modifies or deletes a field row. Deleting leaves the list as the dialog left it; adding
// and modifying save the type first and read the list again afterwards.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(ui::Component* sender) {
  if (sender == bt_Excluir) {
    if (!Q_Config_Boleto.Active() || Q_Config_Boleto.IsEmpty()) return;
    F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
    // The type goes back into Edit, as it does on the other path.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    return;
  }
  // A field row refers to its type by identifier, so a type just being inserted has to be stored
  // before the first row is added.
  if (EmEdicao(*MainTable)) Grava();
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  // Remembers the current row, as reopening the query loses the position. It stays null when the
  // list is empty, and modifying then does nothing.
  const db::Value atual =
      Q_Config_Boleto.Active() && !Q_Config_Boleto.IsEmpty() ? Q_Config_Boleto.FieldByName("SEQUENCIAL_CONFIG_BOLETO").Value()
                                                             : db::Value();
  if (sender == bt_Adiciona) F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
  else if (!atual.IsNull()) F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
  // Rows added in the cache do not have the view's DESCRICAO_TIPO; reading them again puts them
  // into the right group and order.
  AbreCampos();
  // Returns to the row that was current before the dialog, also after adding one.
  if (!atual.IsNull()) Q_Config_Boleto.Locate("SEQUENCIAL_CONFIG_BOLETO", atual);
}

// Prepares a new field row: its own key, the type it belongs to, kind 0 and the next free order
// within that kind.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert(db::DataSet& ds) {
  const db::Value tipo = MainTable->FieldByName("ID_TIPO_CODBAR").Value();
  ds.FieldByName("SEQUENCIAL_CONFIG_BOLETO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CONFIG_BOLETO"));
  ds.FieldByName("ID_TIPO_CODBAR").SetValue(tipo);
  ds.FieldByName("TIPO").SetAsInteger(0);
  db::Query q(&DataModule_Library->Database1);
  // NVL turns the missing maximum of a type without rows into 0, so the first row gets order 1;
  // with orders 1, 2 and 5 stored the next one is 6. Only rows of kind 0 are counted, the kind the
  // new row has just been given.
  q.SQL().SetText(
      "SELECT /*PRG #3467 */ NVL(MAX(ORDEM), 0) + 1 FROM TALVO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :TIPO AND TIPO = 0");
  q.ParamByName("TIPO").SetValue(tipo);
  q.Open();
  ds.FieldByName("ORDEM").SetAsInteger(q.Fields(0).AsInteger());
}

// Repeats at posting the check made on leaving the edit, because a row can be posted without that
// edit ever having had the focus. A null name is refused here, while leaving the edit empty is
// allowed.
void TF_TipoCodBar::Q_Config_BoletoBeforePost(db::DataSet& ds) {
  const db::Field& f = ds.FieldByName("NOME_CAMPO");
  if (f.IsNull() || !CampoModalidadeValido(f.AsString())) {
    ui::MessageDlg("Nome de Campo Inválido!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

TF_Config_Boleto::TF_Config_Boleto(ui::Component* owner) : TF_DetailGrid2(owner, "F_Config_Boleto") {
  SetCaption("Detalhes Pagamento Eletrônico");
  SetClientSize(520, 200);
  auto* corpo = new ui::Panel(this, "pnlCampo", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* c = corpo->Widget();
  // Places label and edit like the helper in the bank dialog, 16 pixels apart, but with no length
  // limit.
  auto campo = [this, c](const std::string& nome, const std::string& rotulo, int x, int y, int w) {
    Rotulo(this, c, "lbl" + nome, rotulo, x, y, w + 40);
    auto* e = new ui::DBEdit(this, nome, c);
    e->SetBounds(x, y + 16, w, 21);
    return e;
  };
  dbeOrdem = campo("dbeOrdem", "Ordem", 8, 8, 50);
  DBEdit2 = campo("DBEdit2", "Campo", 66, 8, 200);
  DBEdit2->SetCharCase(ui::CharCase::Upper);
  B_Campo = Botao(this, c, "B_Campo", "...", 268, 24, 22, 21);
  B_Campo->SetHint("Pesquisa Proprietário");
  dbeDescricao = campo("dbeDescricao", "Descrição", 8, 56, 280);
  dbePosicao = campo("dbePosicao", "Posição", 296, 56, 60);
  dbeTamanho = campo("dbeTamanho", "Tamanho", 364, 56, 60);
  rgTipo = new ui::DBRadioGroup(this, "rgTipo", c);
  rgTipo->SetCaption(" Tipo ");
  rgTipo->SetItems({"Código Barra", "Linha Digitável"});
  // The stored values, in the order of the items: "Código Barra" is 0 and "Linha Digitável" 1.
  rgTipo->Values = {"0", "1"};
  rgTipo->SetColumns(2);
  rgTipo->SetBounds(8, 104, 300, 50);
  DBEdit2->OnExit = ui::Handler(this, &TF_Config_Boleto::DBEdit2Exit);
  B_Campo->OnClick = ui::Handler(this, &TF_Config_Boleto::B_CampoClick);
  // F3 in the edit does the same as the search button.
  DBEdit2->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) B_Campo->Click();
  };
  FirstTabField = DBEdit2;
}

// Binds to the field rows of TF_TipoCodBar. All six controls write to the row that dialog's query
// stands on.
void TF_Config_Boleto::Liga(db::DataSource* ds) {
  dbeOrdem->SetField(ui::BindField(ds, "ORDEM"));
  DBEdit2->SetField(ui::BindField(ds, "NOME_CAMPO"));
  dbeDescricao->SetField(ui::BindField(ds, "DESCRICAO"));
  dbePosicao->SetField(ui::BindField(ds, "POSICAO"));
  dbeTamanho->SetField(ui::BindField(ds, "TAMANHO"));
  rgTipo->SetField(ui::BindField(ds, "TIPO"));
}

// Checks the typed name at once instead of waiting for the post. A null name passes, so the user
// can leave the edit to use the search; outside an edit or insert there is nothing to check.
void TF_Config_Boleto::DBEdit2Exit(ui::Component*) {
  if (!MainTable || !EmEdicao(*MainTable)) return;
  const db::Field& f = MainTable->FieldByName("NOME_CAMPO");
  if (f.IsNull()) return;
  if (!CampoModalidadeValido(f.AsString())) {
    ui::MessageDlg("Nome de Campo Inválido!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  db::Field& d = MainTable->FieldByName("DESCRICAO");
  // A new row without a description takes the field's name as one: typing VALOR proposes "VALOR".
  // An existing row, or a description already typed, is left as it is.
  if (MainTable->State() == db::DataSetState::Insert && (d.IsNull() || d.AsString().empty())) d.SetAsString(f.AsString());
}

// Lets the user pick the name from the table's columns, the same set CampoModalidadeValido
// accepts.
void TF_Config_Boleto::B_CampoClick(ui::Component*) {
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  Libera<TF_PesquisaGlobal> libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #3496 */ COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS WHERE OWNER = 'TALVO_FIN'"
      " AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' ORDER BY COLUMN_NAME");
  dlg->ResultField = 1;
  dlg->WordSearch = false;
  const db::Value r = dlg->Open();
  // A cancelled search returns null and leaves the name as it was. The row must still be open for
  // editing, since the result is written straight into its field.
  if (!r.IsNull() && MainTable && EmEdicao(*MainTable)) MainTable->FieldByName("NOME_CAMPO").SetAsString(r.AsString());
}

// --- copy of a type to another bank -----------------------------------------------------------

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(ui::Component* owner) : TFilter(owner, "F_Copia_Config_Boleto") {
  SetCaption("Copiar Configuração do Boleto de um Banco para Outro");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(480, 190);
  auto* corpo = new ui::Panel(this, "pnlCopia", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* c = corpo->Widget();
  Rotulo(this, c, "lblBancoOrigem", "Banco Origem", 8, 8, 120);
  L_BancoOrigem = Rotulo(this, c, "L_BancoOrigem", "", 130, 8, 330);
  Rotulo(this, c, "lblTipoCodBarOrigem", "Tipo CodBar", 8, 30, 120);
  L_TipoCodBarOrigem = Rotulo(this, c, "L_TipoCodBarOrigem", "", 130, 30, 330);
  Rotulo(this, c, "lblBancoDestino", "Banco Destino", 8, 60, 120);
  edtBanco = new ui::Edit(this, "edtBanco", c);
  edtBanco->SetBounds(8, 76, 70, 21);
  b_banco = Botao(this, c, "b_banco", "...", 80, 76, 22, 21);
  Label36 = Rotulo(this, c, "Label36", "", 108, 79, 350);
  edtBanco->OnExit = ui::Handler(this, &TF_Copia_Config_Boleto::edtBancoExit);
  edtBanco->OnKeyPress = [](ui::Component*, char16_t& k) {
    // Letters and signs are dropped while typing. Text can reach the edit in other ways, so Copia
    // tests the digits again.
    if (k != u'\b' && (k < u'0' || k > u'9')) k = 0;
  };
  edtBanco->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_banco->Click();
  };
  b_banco->OnClick = ui::Handler(this, &TF_Copia_Config_Boleto::b_bancoClick);
  B_OK->OnClick = ui::Handler(this, &TF_Copia_Config_Boleto::B_OKClick);
}

// Shows the name of the typed bank. Blanks around the number are ignored; an empty text, one that
// is not a number, or 0 clears the name without a message, as refusing a bank is left to Copia.
void TF_Copia_Config_Boleto::edtBancoExit(ui::Component*) {
  const std::string t = QString::fromStdString(edtBanco->Text()).trimmed().toStdString();
  long long codigo = 0;
  if (!db::TryStrToInt(t, codigo)) codigo = 0;
  Label36->SetCaption(codigo != 0 ? BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", db::Value(static_cast<double>(codigo))).AsString()
                                  : std::string());
}

void TF_Copia_Config_Boleto::b_bancoClick(ui::Component*) {
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  Libera<TF_PesquisaGlobal> libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #3564 */ B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO B"
      " WHERE B.NOME LIKE :WordSearch");
  // The code is the second column of this search, after the name. The word typed in the dialog
  // goes into :WordSearch.
  dlg->ResultField = 2;
  dlg->WordSearch = true;
  const db::Value r = dlg->Open();
  if (r.IsNull()) return;
  edtBanco->SetText(r.AsString());
  // SetText alone does not bring the name, so the exit handler is run by hand.
  edtBancoExit(edtBanco);
}

// Copies the source type and its field rows to the destination bank under new keys. It returns
// true after the commit and false after the message of a failed copy. An unknown destination
// aborts before a transaction is started.
bool TF_Copia_Config_Boleto::Copia() {
  const std::string t = QString::fromStdString(edtBanco->Text()).trimmed().toStdString();
  bool numero = !t.empty();
  // Accepts digits only: " 33 " is trimmed and accepted, while "3a", "-3" and an empty text leave
  // the destination null.
  for (char ch : t) numero = numero && std::isdigit(static_cast<unsigned char>(ch));
  long long codigo = 0;
  const db::Value destino =
      numero && db::TryStrToInt(t, codigo) ? db::Value(static_cast<double>(codigo)) : db::Value();
  // Looking the code up in its own table tests whether the bank exists. The null test comes first,
  // so no search is made with a null code.
  if (destino.IsNull() || BuscaCampo("TALVO_FIN.BANCO", "CODIGO_BANCO", "CODIGO_BANCO", destino).IsNull()) {
    LibraryApplication().MessageBox("Banco Destino informado (" + edtBanco->Text() + ") não encontrado !\n"
                                    "Informe um Banco válido!",
                                    ".:: Advertência ::.", ui::MB_ICONWARNING);
    // Puts the user back on the code; the abort then leaves the dialog open for another try.
    if (edtBanco->CanFocus()) edtBanco->SetFocus();
    ui::Abort();
  }
  db::Database& base = DataModule_Library->Database1;
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    db::Query origem(&base);
    origem.SQL().SetText("SELECT /*PRG #3564 */ DESCRICAO FROM TALVO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ORIGEM");
    origem.ParamByName("ORIGEM").SetAsFloat(idTipoCodBarOrigem);
    origem.Open();
    if (!origem.IsEmpty()) {
      // Drawn once and used for the type and for all its field rows, which ties the copies
      // together.
      const double novo = ProximaSequencia("TALVO_FIN.SQ_TIPO_CODBAR");
      db::Query tipo(&base);
      // The copy is stored with default 0 whatever the source has, so the destination bank does
      // not end up with two default types.
      tipo.SQL().SetText(
          "INSERT /*PRG #3564 */ INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
          " VALUES (:NOVO, :DESTINO, :DESCRICAO, 0)");
      tipo.ParamByName("NOVO").SetAsFloat(novo);
      tipo.ParamByName("DESTINO").SetValue(destino);
      tipo.ParamByName("DESCRICAO").SetValue(origem.Fields(0).Value());
      tipo.ExecSQL();
      db::Query campos(&base);
      // Reading in key order hands out the new keys in the same order as the old ones.
      campos.SQL().SetText(
          "SELECT /*PRG #3564 */ ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO FROM TALVO_FIN.CONFIG_BOLETO"
          " WHERE ID_TIPO_CODBAR = :ORIGEM ORDER BY SEQUENCIAL_CONFIG_BOLETO");
      campos.ParamByName("ORIGEM").SetAsFloat(idTipoCodBarOrigem);
      campos.Open();
      db::Query insere(&base);
      insere.SQL().SetText(
          "INSERT /*PRG #3564 */ INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO,"
          " ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (:SEQ, :NOVO, :DESTINO, :ORDEM, :DESCRICAO,"
          " :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)");
      for (; !campos.Eof(); campos.Next()) {
        // Each field row needs a key of its own, while type and bank are the same for all. The
        // statement is prepared once and run again with new parameters.
        insere.ParamByName("SEQ").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CONFIG_BOLETO"));
        insere.ParamByName("NOVO").SetAsFloat(novo);
        insere.ParamByName("DESTINO").SetValue(destino);
        // These names serve both as columns of the SELECT and as parameters of the INSERT, so the
        // two texts must keep them equal.
        for (const char* c : {"ORDEM", "DESCRICAO", "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO"})
          insere.ParamByName(c).SetValue(campos.FieldByName(c).Value());
        insere.ExecSQL();
      }
    }
    if (propria) base.Commit();
  } catch (const std::exception& e) {
    if (base.InTransaction()) base.Rollback();
    LibraryApplication().MessageBox(std::string("Problemas ao Copiar Tipo. Processo Cancelado!\n\n") + e.what(),
                                    ".:: Advertência ::.", ui::MB_ICONWARNING);
    // False keeps the dialog open, as B_OKClick then returns before setting a result.
    return false;
  }
  return true;
}

void TF_Copia_Config_Boleto::B_OKClick(ui::Component* sender) {
  // Without a completed copy the dialog does not close. The result is set before the base handler
  // runs.
  if (!Copia()) return;
  SetModalResult(ui::mrOk);
  TFilter::B_OKClick(sender);
}

// --- statement texts ------------------------------------------------------------------------------

std::string RecusaHistoricoBancario(const db::Value& codigo, const std::string& tipo, std::string& descricao) {
  // Checks a bank history code against the wanted kind, "C" or "D", and returns the message of the
  // refusal, or an empty string when the code is accepted. The description is cleared first, so
  // after a refusal it does not carry an earlier one.
  descricao.clear();
  db::Query q(&DataModule_Library->Database1);
  // The left join keeps a history without a movement kind in the result, so it is refused for its
  // type and not reported as nonexistent.
  q.SQL().SetText(
      "SELECT /*PRG #3467 */ H.DESCRICAO, E.TIPO FROM TALVO_FIN.HISTORICO_BANCARIO H"
      " LEFT JOIN TALVO_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO"
      " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO");
  q.ParamByName("CODIGO").SetValue(codigo);
  q.Open();
  if (q.IsEmpty()) return "Histórico Bancário Inexistente.";
  // A null kind never matches. A code of kind "D" asked for as "C" gives the message that it is
  // not 'Crédito'.
  if (q.Fields(1).IsNull() || q.Fields(1).AsString() != tipo)
    return tipo == "C" ? "Histórico Bancário não é do tipo 'Crédito'." : "Histórico Bancário não é do tipo 'Débito'.";
  descricao = q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  return {};
}

// Edits one statement text with its credit and debit histories. The two sides have the same
// controls, and a flag tells the shared methods which side they serve.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Banco_Detalhe_Extrato_Bancario") {
  SetCaption("Banco Extrato Bancário");
  SetClientSize(520, 250);
  auto* corpo = new ui::Panel(this, "pnlExtrato", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* c = corpo->Widget();
  Rotulo(this, c, "lblDescricao", "Descrição", 8, 8, 100);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", c);
  DBEdit1->SetBounds(8, 24, 400, 21);
  DBEdit1->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, c, "lblHistoricoCredito", "Histórico Bancário Crédito", 8, 52, 200);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", c);
  DBEdit2->SetBounds(8, 68, 60, 21);
  b_banco = Botao(this, c, "b_banco", "...", 70, 68, 22, 21);
  DBText3 = new ui::DBText(this, "DBText3", c);
  DBText3->SetBounds(98, 70, 300, 17);
  Rotulo(this, c, "lblHistoricoDebito", "Histórico Bancário Débito", 8, 96, 200);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", c);
  DBEdit3->SetBounds(8, 112, 60, 21);
  b_bancoDeb = Botao(this, c, "b_bancoDeb", "...", 70, 112, 22, 21);
  DBText1 = new ui::DBText(this, "DBText1", c);
  DBText1->SetBounds(98, 114, 300, 17);
  DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", c);
  DBCheckBox1->SetCaption("Atualiza Extrato");
  DBCheckBox1->SetBounds(8, 146, 150, 17);
  rdgFormaBuscaHist = new ui::DBRadioGroup(this, "rdgFormaBuscaHist", c);
  rdgFormaBuscaHist->SetCaption("Forma Busca");
  rdgFormaBuscaHist->SetItems({"Texto Exato", "Texto Iniciado Por"});
  // The stored values follow the order of the items; the list's query translates 1 into the second
  // text and the rest into the first.
  rdgFormaBuscaHist->Values = {"0", "1"};
  rdgFormaBuscaHist->SetColumns(2);
  rdgFormaBuscaHist->SetBounds(170, 136, 300, 48);
  FirstTabField = DBEdit1;
  // True stands for the credit side and false for the debit side, here and in the searches below.
  DBEdit2->OnExit = [this](ui::Component*) { SaidaHistorico(true); };
  DBEdit3->OnExit = [this](ui::Component*) { SaidaHistorico(false); };
  b_banco->OnClick = [this](ui::Component*) { PesquisaHistorico(true); };
  b_bancoDeb->OnClick = [this](ui::Component*) { PesquisaHistorico(false); };
  DBEdit2->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_banco->Click();
  };
  DBEdit3->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_bancoDeb->Click();
  };
  OnShow = ui::Handler(this, &TF_Banco_Detalhe_Extrato_Bancario::FormShow);
}

// The two description texts are bound to joined columns of the same row, which SaidaHistorico
// refreshes after a code is changed.
void TF_Banco_Detalhe_Extrato_Bancario::Liga(db::DataSource* ds) {
  DBEdit1->SetField(ui::BindField(ds, "HISTORICO_CORRESPONDENTE"));
  DBEdit2->SetField(ui::BindField(ds, "CODIGO_HISTORICO_BANCARIO"));
  DBText3->SetField(ui::BindField(ds, "DESC_HIST_CRE"));
  DBEdit3->SetField(ui::BindField(ds, "CODIGO_HISTORICO_BANCARIO_DEB"));
  DBText1->SetField(ui::BindField(ds, "DESC_HIST_DEB"));
  DBCheckBox1->SetField(ui::BindField(ds, "ATUALIZA_EXTRATO"));
  rdgFormaBuscaHist->SetField(ui::BindField(ds, "FORMA_BUSCA_HIST_BANCARIO"));
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// Checks the history code of one side and shows its description. Credit requires kind "C" and
// writes DESC_HIST_CRE; debit requires "D" and writes DESC_HIST_DEB.
void TF_Banco_Detalhe_Extrato_Bancario::SaidaHistorico(bool credito) {
  if (!MainTable || !EmEdicao(*MainTable)) return;
  const char* campo = credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB";
  db::Field& descricao = MainTable->FieldByName(credito ? "DESC_HIST_CRE" : "DESC_HIST_DEB");
  const db::Field& codigo = MainTable->FieldByName(campo);
  // Neither code is required: an empty one clears the old description and is accepted.
  if (codigo.IsNull()) {
    descricao.Clear();
    return;
  }
  std::string nome;
  const std::string erro = RecusaHistoricoBancario(codigo.Value(), credito ? "C" : "D", nome);
  if (!erro.empty()) {
    ui::MessageDlg(erro, ui::mtInformation, ui::mbOK);
    ui::DBEdit* e = credito ? DBEdit2 : DBEdit3;
    // The focus returns to the refused code, and the abort stops whatever was leaving the edit.
    if (e->CanFocus()) e->SetFocus();
    ui::Abort();
  }
  descricao.SetAsString(nome);
}

// Searches a history for one side. The list holds only the kind that side accepts, and the inner
// join leaves out histories without a movement kind, which the check would refuse.
void TF_Banco_Detalhe_Extrato_Bancario::PesquisaHistorico(bool credito) {
  ui::DBEdit* e = credito ? DBEdit2 : DBEdit3;
  if (e->CanFocus()) e->SetFocus();
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  Libera<TF_PesquisaGlobal> libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #3467 */ H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""
      " FROM TALVO_FIN.HISTORICO_BANCARIO H JOIN TALVO_FIN.ESPECIE_MOVIMENTO E"
      " ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO WHERE E.TIPO = :TIPO AND H.DESCRICAO LIKE :WordSearch");
  dlg->Query.ParamByName("TIPO").SetAsString(credito ? "C" : "D");
  dlg->ResultField = 2;
  dlg->WordSearch = true;
  const db::Value r = dlg->Open();
  // A cancelled search, or a row no longer open for editing, changes nothing.
  if (r.IsNull() || !MainTable || !EmEdicao(*MainTable)) return;
  MainTable->FieldByName(credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB").SetValue(r);
  // Writing the field does not run the edit's exit handler, so the check is called here to bring
  // the description in line with the new code.
  SaidaHistorico(credito);
}
