// TF_Entidade2_Cliente, tab "Contabilidade": the client's own account, the
// automatic analytic account under a synthetic one, one account per company
// and one account and history per order category and company.
#include <QString>
#include <stdexcept>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ContaAnaliticaAutomatica.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"
#include "registry/U_Entidade2_Cliente.h"

namespace {

// Runs the accounting tab of the client form. CriaContabilidade sets up two cached datasets,
// builds the widgets and connects the events; the other methods are those handlers and their
// helpers. The client's own account lives in the client dataset, accounts per company are typed
// straight into a grid, and accounts per order category are edited through F_ContaCategoria. In
// both lists BeforePost turns the typed account number into its internal code and stops a row that
// breaks the rules. The client row has to be stored before a child row is added.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Text made only of spaces counts as empty, so a field holding "  " is treated like one never
// filled in.
bool Vazio(const std::string& s) { return Trim(s).empty(); }
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }


}  // namespace

// Works in three stages: datasets with their SQL and events, then widgets, then widget handlers.
// PageControl1 must already exist, because the new tab sheet is attached to it. The data events
// are set before the buttons are created, which is why they test the button pointers.
void TF_Entidade2_Cliente::CriaContabilidade() {
  db::Database* base = &DataModule_Library->Database1;
  Q_ParametroConta.SetDatabase(base);
  Q_CategoriaSaida.SetDatabase(base);

  Q_ParametroConta.SetCachedUpdates(true);
  Q_ParametroConta.SetUpdateObject(&Upd_ParametroConta);
  // The LEFT JOINs keep a row visible even when its company or account has no match; the joined
  // name, number and description then come back null. Only the four PC columns belong to the table
  // and appear in the write statements below.
  Q_ParametroConta.SQL().SetText(
      "SELECT /*PRG#4358*/ PC.ID_PARAMETRO_CLIENTE, PC.CODIGO_CLIENTE, PC.CODIGO_EMPRESA, PC.CODIGO_CONTA_CONTABIL,"
      " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, CC.CONTA, CC.DESCRICAO_CONTA"
      " FROM TALVO_FIS.PARAMETRO_CLIENTE PC LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PC.CODIGO_EMPRESA"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = PC.CODIGO_CONTA_CONTABIL"
      " WHERE PC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY PC.ID_PARAMETRO_CLIENTE");
  Upd_ParametroConta.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL)"
      " VALUES (:ID_PARAMETRO_CLIENTE, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)");
  // The :OLD_ parameter carries the key as it was read, so the right row is found whatever the
  // edit changed. CODIGO_CLIENTE is left out: an edited row stays with its client.
  Upd_ParametroConta.ModifySQL.SetText(
      "UPDATE TALVO_FIS.PARAMETRO_CLIENTE SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"
      " WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE");
  Upd_ParametroConta.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.PARAMETRO_CLIENTE WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE");
  // Rows come only from "Adiciona": the grid may not insert by itself.
  Q_ParametroConta.BeforeInsert = [this](db::DataSet& ds) {
    // Q_ParametroContaTag is a one-shot permit. SpeedButton21Click sets it to 1 just before
    // Append, and AfterInsert puts it back to 0, so an insert started by the grid itself finds 0
    // and is aborted here.
    if (Q_ParametroContaTag != 1) ui::Abort();
    ds.Last();
  };
  Q_ParametroConta.AfterInsert = [this](db::DataSet& ds) {
    // The key is drawn from the sequence and the owner copied from the client row as soon as the
    // line appears, so both are present long before the post. A line that is later cancelled
    // leaves a gap in the numbering.
    ds.FieldByName("ID_PARAMETRO_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_FIS.SQ_PARAMETRO_CLIENTE"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    Q_ParametroContaTag = 0;
  };
  Q_ParametroConta.BeforePost = [this](db::DataSet& ds) { Q_ParametroContaBeforePost(ds); };
  // Updates are cached, so a post alone stays in memory; GravaJa is called after each post to
  // store the row at once.
  Q_ParametroConta.AfterPost = [this](db::DataSet&) { GravaJa(Q_ParametroConta); };
  DS_ParametroConta.OnDataChange = [this](db::DataSource&, db::Field*) {
    // This handler is installed before SpeedButton22 is created further down, hence the pointer
    // test. The delete button is enabled only while the list is open and has at least one row.
    if (SpeedButton22) SpeedButton22->SetEnabled(Q_ParametroConta.Active() && !Q_ParametroConta.IsEmpty());
  };

  Q_CategoriaSaida.SetCachedUpdates(true);
  Q_CategoriaSaida.SetUpdateObject(&Upd_CategoriaSaida);
  // CATEGORIA_PEDIDO is an inner join, so a row whose category is missing does not appear at all,
  // while a missing account, history or company only leaves its display columns null. NUMERO_CONTA
  // and CODIGO_HISTORICO are what the user knows; BeforePost translates them into
  // CODIGO_CONTA_CONTABIL and ID_HISTORICO, which are what gets stored.
  Q_CategoriaSaida.SQL().SetText(
      "SELECT /*PRG#4358*/ CCA.SEQUENCIAL_CONTA_CATEGORIA, CCA.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESC_CATEGORIA,"
      " CCA.CODIGO_CLIENTE, CCA.CODIGO_CONTA_CONTABIL, CC.CONTA NUMERO_CONTA, CC.DESCRICAO_CONTA DESC_CONTA_CONTABIL,"
      " CCA.ID_HISTORICO, H.CODIGO_HISTORICO, H.DESCRICAO DESC_HISTORICO, CCA.CODIGO_EMPRESA,"
      " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA"
      " FROM TALVO_VEN.CONTA_CATEGORIA CCA"
      " JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CCA.SEQUENCIAL_CATEGORIA_PEDIDO"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CCA.CODIGO_CONTA_CONTABIL"
      " LEFT JOIN TALVO_FIS.HISTORICO H ON H.ID_HISTORICO = CCA.ID_HISTORICO"
      " LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CCA.CODIGO_EMPRESA"
      " WHERE CCA.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CCA.SEQUENCIAL_CONTA_CATEGORIA");
  // The VALUES list below must follow this column order exactly; a column added here needs its
  // parameter at the same position there.
  const char* const colunas =
      "SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_CONTA_CONTABIL, ID_HISTORICO,"
      " CODIGO_EMPRESA";
  Upd_CategoriaSaida.InsertSQL.SetText(std::string("INSERT INTO TALVO_VEN.CONTA_CATEGORIA (") + colunas +
                                       ") VALUES (:SEQUENCIAL_CONTA_CATEGORIA, :SEQUENCIAL_CATEGORIA_PEDIDO,"
                                       " :CODIGO_CLIENTE, :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)");
  Upd_CategoriaSaida.ModifySQL.SetText(
      "UPDATE TALVO_VEN.CONTA_CATEGORIA SET SEQUENCIAL_CONTA_CATEGORIA = :SEQUENCIAL_CONTA_CATEGORIA,"
      " SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE,"
      " CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = :ID_HISTORICO, CODIGO_EMPRESA = :CODIGO_EMPRESA"
      " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA");
  Upd_CategoriaSaida.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA");
  // Display columns read through joins are never written: a new row may lack them.
  Q_CategoriaSaida.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Copies the handler assigned just above, so this line has to stay after that assignment; placed
  // earlier it would copy an empty handler and the joined fields of Q_ParametroConta would keep
  // their Required flag.
  Q_ParametroConta.AfterOpen = Q_CategoriaSaida.AfterOpen;
  Q_CategoriaSaida.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("SEQUENCIAL_CONTA_CATEGORIA").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_CONTA_CATEGORIA"));
  };
  // Unlike the company list, no AfterPost is set here, so nothing in this setup sends a posted
  // category row to the database.
  Q_CategoriaSaida.BeforePost = [this](db::DataSet& ds) { Q_CategoriaSaidaBeforePost(ds); };
  DS_CategoriaSaida.OnDataChange = [this](db::DataSource&, db::Field*) {
    if (Sb_ExcluiContaCategoria)
      Sb_ExcluiContaCategoria->SetEnabled(Q_CategoriaSaida.Active() && !Q_CategoriaSaida.IsEmpty());
  };

  // --- the tab ---
  tsContabilidade = new ui::TabSheet(this, "tsContabilidade", PageControl1);
  tsContabilidade->SetCaption("Contabilidade");
  QWidget* ct = tsContabilidade;
  auto rotulo = [this](QWidget* pai, const char* nome, const std::string& texto, int x, int y, int w = 150) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto botao = [this](QWidget* pai, const char* nome, const std::string& texto, int x, int y, int w = 22) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption(texto);
    // The width also picks the height: the default 22 gives a small 22 by 21 lookup button, while
    // 90 gives a 90 by 24 text button.
    b->SetBounds(x, y, w, w == 22 ? 21 : 24);
    return b;
  };
  auto coluna = [this](ui::GridView* g, const std::string& campo, const std::string& titulo, int largura) {
    // The grid name is put before the field name to keep component names apart under the same
    // owner. RAZAO_SOCIAL_EMPRESA is used in both grids and becomes DBGrid15RAZAO_SOCIAL_EMPRESA
    // and DBGrid18RAZAO_SOCIAL_EMPRESA.
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };
  rotulo(ct, "lbContaContabil", "Conta Contábil", 8, 8);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", ct);
  DBEdit2->SetBounds(8, 24, 120, 21);
  DBEdit2->SetField(ui::BindField(&dsCliente, "CONTA"));
  b_conta_contabil = botao(ct, "b_conta_contabil", "...", 130, 24);
  auto* descricaoConta = new ui::DBText(this, "lbDescricaoConta", ct);
  descricaoConta->SetBounds(158, 28, 400, 14);
  descricaoConta->SetField(ui::BindField(&dsCliente, "DESCRICAO_CONTA"));

  Pnl_ContaAnaliticaAutomatica = new ui::Panel(this, "Pnl_ContaAnaliticaAutomatica", ct);
  Pnl_ContaAnaliticaAutomatica->SetBounds(8, 54, 844, 56);
  rotulo(Pnl_ContaAnaliticaAutomatica, "lbContaAnaliticaAutomatica", "Criar Conta Analítica Automaticamente", 8, 4, 300);
  rotulo(Pnl_ContaAnaliticaAutomatica, "lbContaSintetica", "Conta Sintética", 8, 26, 90);
  Edt_ContaSintetica = new ui::Edit(this, "Edt_ContaSintetica", Pnl_ContaAnaliticaAutomatica);
  Edt_ContaSintetica->SetBounds(100, 24, 120, 21);
  SpB_ContaSintetica = botao(Pnl_ContaAnaliticaAutomatica, "SpB_ContaSintetica", "...", 222, 24);
  Lbl_ContaAnalitica = new ui::Label(this, "Lbl_ContaAnalitica", Pnl_ContaAnaliticaAutomatica);
  Lbl_ContaAnalitica->SetBounds(250, 28, 380, 14);
  SpB_ConfirmaContaAnalitica = botao(Pnl_ContaAnaliticaAutomatica, "SpB_ConfirmaContaAnalitica", "Confirma", 640, 22, 90);
  SpB_ConfirmaContaAnalitica->SetHint("Criar Conta Analítica de Cliente automaticamente.");

  auto* gbEmpresa = new ui::GroupBox(this, "gbPorEmpresa", ct);
  gbEmpresa->SetCaption("Por Empresa");
  gbEmpresa->SetBounds(8, 116, 844, 200);
  SpeedButton21 = botao(gbEmpresa, "SpeedButton21", "Adiciona", 8, 18, 90);
  SpeedButton22 = botao(gbEmpresa, "SpeedButton22", "Excluir", 102, 18, 90);
  DBGrid15 = new ui::GridTableView(this, "DBGrid15", gbEmpresa);
  DBGrid15->SetBounds(8, 46, 828, 146);
  coluna(DBGrid15, "CODIGO_EMPRESA", "Empresa", 70);
  // Only the company code and the account number can be typed in this grid. The two descriptive
  // columns are read-only because the handlers fill them from the database.
  coluna(DBGrid15, "RAZAO_SOCIAL_EMPRESA", "Razão Social", 300)->SetReadOnly(true);
  coluna(DBGrid15, "CONTA", "Conta", 120);
  coluna(DBGrid15, "DESCRICAO_CONTA", "Descrição", 300)->SetReadOnly(true);
  DBGrid15->SetDataSource(&DS_ParametroConta);
  DBGrid15->SetEditable(true);

  auto* gbCategoria = new ui::GroupBox(this, "gbPorCategoria", ct);
  gbCategoria->SetCaption("Por Categoria de Saída");
  gbCategoria->SetBounds(8, 322, 844, 250);
  SpeedButton23 = botao(gbCategoria, "SpeedButton23", "Adiciona", 8, 18, 90);
  SpeedButton19 = botao(gbCategoria, "SpeedButton19", "Modifica", 102, 18, 90);
  Sb_ExcluiContaCategoria = botao(gbCategoria, "Sb_ExcluiContaCategoria", "Excluir", 196, 18, 90);
  DBGrid18 = new ui::GridTableView(this, "DBGrid18", gbCategoria);
  DBGrid18->SetBounds(8, 46, 828, 196);
  coluna(DBGrid18, "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Pedido", 100);
  coluna(DBGrid18, "DESC_CATEGORIA", "Descrição", 200);
  coluna(DBGrid18, "NUMERO_CONTA", "Conta Contábil", 110);
  coluna(DBGrid18, "DESC_CONTA_CONTABIL", "Descrição Conta", 180);
  coluna(DBGrid18, "DESC_HISTORICO", "Histórico", 120);
  coluna(DBGrid18, "RAZAO_SOCIAL_EMPRESA", "Empresa", 110);
  DBGrid18->SetDataSource(&DS_CategoriaSaida);
  // This grid only displays; rows are added and changed through F_ContaCategoria, which the
  // buttons and the double click open.
  DBGrid18->SetReadOnly(true);

  b_conta_contabil->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_conta_contabilClick);
  DBEdit2->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBEdit2Exit);
  // F3 acts as the lookup button. The key is set to 0 to mark it as handled, and nothing happens
  // while the button is disabled, so the keyboard cannot go round that state.
  DBEdit2->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !b_conta_contabil->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { b_conta_contabil->OnClick(b_conta_contabil); });
  };
  SpB_ContaSintetica->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpB_ContaSinteticaClick);
  Edt_ContaSintetica->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::Edt_ContaSinteticaExit);
  Edt_ContaSintetica->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { SpB_ContaSintetica->OnClick(SpB_ContaSintetica); });
  };
  SpB_ConfirmaContaAnalitica->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpB_ConfirmaContaAnaliticaClick);
  SpeedButton21->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton21Click);
  SpeedButton22->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton22Click);
  DBGrid15->OnColExit = [this](ui::GridView*, ui::GridColumn* saiu) { DBGrid15ColExit(saiu); };
  DBGrid15->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) { DBGrid15KeyDown(c, key); };
  SpeedButton23->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton23Click);
  SpeedButton19->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton19Click);
  Sb_ExcluiContaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick);
  // A double click means "Modifica". The test is on SpeedButton23 because SpeedButton19Click hands
  // over to SpeedButton23Click, which checks that same button.
  DBGrid18->OnDblClick = [this](ui::Component*) {
    if (SpeedButton23->Enabled()) SpeedButton19->Click();
  };
}

// --- routines ----------------------------------------------------------------------------------

void TF_Entidade2_Cliente::VerificaContasAnaliticasCliente(int64_t empresa) {
  const std::string daEmpresa = empresa != 0 ? " AND CC.CODIGO_EMPRESA = :EMPRESA" : "";
  db::Params p;
  if (empresa != 0) p.push_back({"EMPRESA", db::Value(empresa)});
  const db::Value n = Sessao().QueryValue(
      "SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL CC JOIN TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC"
      " ON CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL WHERE CC.ATIVA = 1"
      " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0" +
          daEmpresa,
      p);
  if (n.AsInteger() == 0)
    ui::MessageDlg("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba \"Contas de "
                   "Entidades\".",
                   ui::mtInformation, ui::mbOK);
}

// The package function answers with text, and only "S" means yes; any other answer is taken as no.
// HabilitaContaSintetica uses the result to decide whether the automatic account may be requested.
bool TF_Entidade2_Cliente::ExisteContaContabilCliente(int64_t empresa, double cliente) {
  return Sessao()
             .QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE(:p_codigo_empresa,"
                         " :p_codigo_cliente) FROM TALVO.DUAL",
                         {{"p_codigo_empresa", db::Value(empresa)}, {"p_codigo_cliente", db::Value(cliente)}})
             .AsString() == "S";
}

// Asks a different package function from the one above. This answer does not lock the fields; it
// makes the confirm button ask whether the linked account should be replaced.
bool TF_Entidade2_Cliente::ExisteContaVinculada(int64_t empresa, double cliente) {
  return Sessao()
             .QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_CLIENTE.Existe_Conta_Vinculada(:p_codigo_empresa,"
                         " :p_codigo_cliente) FROM TALVO.DUAL",
                         {{"p_codigo_empresa", db::Value(empresa)}, {"p_codigo_cliente", db::Value(cliente)}})
             .AsString() == "S";
}

void TF_Entidade2_Cliente::InsereContaAnaliticaCliente(const std::string& contaSintetica, int64_t empresa,
                                                       double cliente) {
  db::Database& base = DataModule_Library->Database1;
  // A transaction is started only when none is open. The flag remembers who started it, so that on
  // failure this method rolls back its own transaction and never one begun by the caller. The
  // exception is passed on in either case.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    Sessao().ExecuteWith(
        "BEGIN TALVO_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE(:codigo_empresa, :codigo_cliente,"
        " :codigo_conta_sintetica); END;",
        {{"codigo_empresa", db::Value(empresa)},
         {"codigo_cliente", db::Value(cliente)},
         {"codigo_conta_sintetica", db::Value(contaSintetica)}});
    base.Commit();
  } catch (...) {
    // The block undid its own work; what the caller saved before stays.
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
}

// Brings the account that the database now holds for the client into the form's client row.
// Without it the tab would go on showing the old number and description after the procedure has
// run. When the client has no linked account the query gives no row and the form is left
// untouched.
void TF_Entidade2_Cliente::CopiaContaContabilCliente(double cliente) {
  auto q = Sessao().Prepare(
      "SELECT CC.CONTA, CC.DESCRICAO_CONTA FROM TALVO_FIN.CLIENTE C JOIN TALVO_FIS.CONTA_CONTABIL CC"
      " ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.CODIGO_CLIENTE = :C");
  q.Bind("C", db::Value(cliente));
  if (!q.Step()) return;
  // Both values are copied out of the query before the client row is edited and saved, so the
  // later calls do not depend on the open statement.
  const db::Value conta = q.Column(0), descricao = q.Column(1);
  EditaCliente();
  C("CONTA").SetValue(conta);
  C("DESCRICAO_CONTA").SetValue(descricao);
  GravaCliente();
  EditaCliente();
}

// The rules are shared code in registro; the constant selects the client variant.
// ValidaTipoContaSintetica below works the same way.
bool TF_Entidade2_Cliente::UtilizaContaAnaliticaAutomatica(int64_t empresa) {
  return registro::UtilizaContaAnaliticaAutomatica(registro::kContaAnaliticaCliente, empresa);
}

// Resets the panel for the current client and company. The input, its lookup and the confirm
// button open or close together, and they open only when ExisteContaContabilCliente answers no. It
// must run again after anything that changes that answer, as the confirm handler does at its end.
void TF_Entidade2_Cliente::HabilitaContaSintetica() {
  Edt_ContaSintetica->SetText("");
  Lbl_ContaAnalitica->SetCaption("");
  const bool habilita = !ExisteContaContabilCliente(EmpresaAtual(), C("CODIGO_CLIENTE").AsFloat());
  Edt_ContaSintetica->SetEnabled(habilita);
  Edt_ContaSintetica->SetColor(habilita ? QColor(Qt::white) : ui::ReadOnlyColor());
  SpB_ContaSintetica->SetEnabled(Edt_ContaSintetica->Enabled());
  SpB_ConfirmaContaAnalitica->SetEnabled(Edt_ContaSintetica->Enabled());
}

bool TF_Entidade2_Cliente::ValidaTipoContaSintetica(const std::string& tipo, int64_t empresa) {
  return registro::ValidaTipoContaSintetica(registro::kContaAnaliticaCliente, tipo, empresa);
}

// --- the client's account ------------------------------------------------------------------------

void TF_Entidade2_Cliente::b_conta_contabilClick(ui::Component*) {
  VerificaContasAnaliticasCliente(0);
  Foca(DBEdit2);
  // The chosen value is used as the account number, which is the second column of this list. The
  // filter matches the one in DBEdit2Exit: active, without child accounts, and released for
  // clients.
  const db::Value conta = PesquisaPorPalavra(GetApplication(),
      "SELECT /*PRG#4358*/ DISTINCT CC.DESCRICAO_CONTA \"Descrição\", CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\""
      " FROM TALVO_FIS.CONTA_CONTABIL CC JOIN TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC"
      " ON CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
      " WHERE TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND CC.ATIVA = 1"
      " AND (CC.DESCRICAO_CONTA LIKE :wordsearch) ORDER BY CC.CLASSIFICACAO",
      2);
  if (conta.IsNull()) return;
  // The row must be in edit mode before the exit handler is called, because DBEdit2Exit returns at
  // once otherwise. Calling it here puts a picked account through the same check as a typed one
  // and fills the description.
  EditaCliente();
  C("CONTA").SetValue(conta);
  DBEdit2Exit(DBEdit2);
}

void TF_Entidade2_Cliente::DBEdit2Exit(ui::Component*) {
  // Merely tabbing through the field while the client is not being edited must not query or change
  // anything.
  if (!ClienteEditando()) return;
  if (Vazio(C("CONTA").AsString())) {
    C("DESCRICAO_CONTA").Clear();
    return;
  }
  const db::Value descricao = BuscaCampo(
      "TALVO_FIS.CONTA_CONTABIL", "DESCRICAO_CONTA", "CONTA", C("CONTA").Value(),
      "ATIVA = 1 AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0 AND CODIGO_CONTA_CONTABIL IN"
      " (SELECT CODIGO_CONTA_CONTABIL FROM TALVO_FIS.CONTA_CONTABIL_CLIENTE)");
  // A null description means that no account passed the filter: the number may be unknown,
  // inactive, a parent account or not released for clients. One message covers all four cases.
  if (descricao.IsNull()) Para(DBEdit2, "Conta não parametrizada, ou não existe no Velmorra");
  C("DESCRICAO_CONTA").SetValue(descricao);
}

// --- the automatic analytic account ---------------------------------------------------------------

void TF_Entidade2_Cliente::SpB_ContaSinteticaClick(ui::Component*) {
  if (!SpB_ContaSintetica->Enabled()) return;
  Foca(Edt_ContaSintetica);
  const db::Value conta = PesquisaPorPalavra(
      GetApplication(), registro::SqlContasSinteticas(registro::kContaAnaliticaCliente, EmpresaAtual()), 2);
  if (conta.IsNull()) return;
  Edt_ContaSintetica->SetText(conta.AsString());
  // Setting the text does not check it, so the exit handler is called to validate the number and
  // show its description.
  Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

void TF_Entidade2_Cliente::Edt_ContaSinteticaExit(ui::Component*) {
  const std::string numero = Trim(Edt_ContaSintetica->Text());
  if (numero.empty()) {
    Lbl_ContaAnalitica->SetCaption("");
    return;
  }
  const db::Value descricao =
      registro::DescricaoContaSintetica(registro::kContaAnaliticaCliente, numero, EmpresaAtual());
  // An unknown number puts the focus back, clears the old description so that it cannot be read as
  // belonging to the new number, and aborts whatever was going on. An empty field is accepted
  // above, since the panel is optional.
  if (descricao.IsNull()) {
    Foca(Edt_ContaSintetica);
    Lbl_ContaAnalitica->SetCaption("");
    ui::Abort();
  }
  Lbl_ContaAnalitica->SetCaption(descricao.AsString());
}

void TF_Entidade2_Cliente::SpB_ConfirmaContaAnaliticaClick(ui::Component*) {
  if (!SpB_ConfirmaContaAnalitica->Enabled()) return;
  // The client row is stored first; its save checks stop here with their message.
  EditaCliente();
  GravaCliente();
  EditaCliente();
  if (Vazio(Edt_ContaSintetica->Text())) {
    ui::MessageDlg("Conta Sintética não foi informada. Por Favor Verifique.", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (ui::MessageDlg("Deseja incluir Conta Contábil Automaticamente?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  const double cliente = C("CODIGO_CLIENTE").AsFloat();
  const int64_t empresa = EmpresaAtual();
  // The replacement question appears only when a link exists, thanks to the short circuit.
  // Answering no aborts before the procedure is called, so the present link is kept.
  if (ExisteContaVinculada(empresa, cliente) &&
      ui::MessageDlg("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    ui::Abort();
  try {
    InsereContaAnaliticaCliente(Trim(Edt_ContaSintetica->Text()), empresa, cliente);
  } catch (const db::DbError& e) {
    // Only database errors get this prefix; other exceptions pass through unchanged. The success
    // message and the refresh below are then skipped.
    throw std::runtime_error(std::string("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.what());
  }
  ui::MessageDlg("Processo realizado com sucesso.", ui::mtInformation, ui::mbOK);
  // The refresh follows the stored data: first the client's own account, then the company list,
  // and last the panel, whose state depends on the account just created. The client code was read
  // into a local beforehand, so all steps use the same client.
  CopiaContaContabilCliente(cliente);
  ReabreLista(Q_ParametroConta, "CODIGO_CLIENTE");
  HabilitaContaSintetica();
}

// --- accounts per company -----------------------------------------------------------------------

void TF_Entidade2_Cliente::SpeedButton21Click(ui::Component*) {
  // One general account and accounts per company exclude each other here: as long as the client's
  // own "Conta Contábil" is filled in, no company row can be added.
  if (!Vazio(C("CONTA").AsString())) {
    ui::MessageDlg("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (!SpeedButton21->Enabled()) return;
  // With no client row at all, one is started so that there is something to save. The child row
  // needs the client's code, so a failed GravaAntesDoFilho ends the action before anything is
  // appended.
  if (qryCliente.IsEmpty() && !ClienteEditando()) qryCliente.Insert();
  if (ClienteEditando() && !GravaAntesDoFilho()) return;
  // This must come right before Append, because BeforeInsert aborts the insert unless it finds 1.
  Q_ParametroContaTag = 1;
  Q_ParametroConta.Append();
  DBGrid15->SetFocusedColumnIndex(0);
}

void TF_Entidade2_Cliente::SpeedButton22Click(ui::Component*) {
  if (!SpeedButton22->Enabled() || Q_ParametroConta.IsEmpty()) return;
  if (GetApplication()->MessageBox("Deseja excluir o registro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
      ui::IDYES)
    return;
  Q_ParametroConta.Delete();
  // Deleting does not fire AfterPost, so the cached deletion has to be sent explicitly.
  GravaJa(Q_ParametroConta);
}

namespace {
// The company must exist and have a chart of accounts; its name, or null.
db::Value EmpresaComPlano(const db::Value& empresa) {
  // MAX makes the query return exactly one row: the company name when the company exists and has
  // accounts, or null when either condition fails. Callers therefore need only a null test.
  return DataModule_Library->Database1.Session().QueryValue(
      "SELECT MAX(E.RAZAO_SOCIAL) FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :E"
      " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
      {{"E", empresa}});
}
}  // namespace

// Checks each cell as the user leaves it, and only while a row is being inserted or edited.
// Leaving the company blank drops the whole row, which lets the user back out of "Adiciona".
// Leaving a filled account posts the row, so BeforePost checks it and AfterPost stores it without
// a save button.
void TF_Entidade2_Cliente::DBGrid15ColExit(ui::GridColumn* coluna) {
  const auto estado = Q_ParametroConta.State();
  if (!coluna || (estado != db::DataSetState::Insert && estado != db::DataSetState::Edit)) return;
  db::DataSet& ds = Q_ParametroConta;
  if (coluna->FieldName() == "CODIGO_EMPRESA") {
    if (Vazio(ds.FieldByName("CODIGO_EMPRESA").AsString())) {
      ds.Cancel();
      return;
    }
    const db::Value nome = EmpresaComPlano(ds.FieldByName("CODIGO_EMPRESA").Value());
    if (nome.IsNull()) Para(nullptr, "Empresa inexistente ou não possui Plano de Contas cadastrado!", ui::mtError);
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(nome);
  } else if (coluna->FieldName() == "CONTA") {
    if (Vazio(ds.FieldByName("CONTA").AsString())) return;
    ds.Post();
  }
}

void TF_Entidade2_Cliente::DBGrid15KeyDown(ui::GridColumn* coluna, int& key) {
  const auto estado = Q_ParametroConta.State();
  if (key != Qt::Key_F3 || !coluna || (estado != db::DataSetState::Insert && estado != db::DataSetState::Edit)) return;
  key = 0;
  db::DataSet& ds = Q_ParametroConta;
  if (coluna->FieldName() == "CODIGO_EMPRESA") {
    // Offers only companies that have accounts, the same condition as EmpresaComPlano, so that a
    // picked company also passes the later check.
    const db::Value e = PesquisaGlobal5(GetApplication())
                            .Open("SELECT /*PRG#4358*/ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\""
                                  " FROM TALVO_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC"
                                  " WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY E.RAZAO_SOCIAL",
                                  1, 2, 1, pgWordSearch, "");
    if (e.IsNull()) return;
    ds.FieldByName("CODIGO_EMPRESA").SetValue(e);
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", e));
  } else if (coluna->FieldName() == "CONTA") {
    // The account list depends on the company already entered in this row, so the company column
    // has to be filled first.
    const int64_t empresa = static_cast<int64_t>(ds.FieldByName("CODIGO_EMPRESA").AsFloat());
    VerificaContasAnaliticasCliente(empresa);
    const db::Value conta =
        PesquisaGlobal5(GetApplication())
            .Open("SELECT /*PRG#4358*/ CC.CONTA \"Código\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO_CONTA"
                  " \"Descrição\" FROM TALVO_FIS.CONTA_CONTABIL CC JOIN TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC"
                  " ON CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL WHERE CC.CODIGO_EMPRESA = " +
                      std::to_string(empresa) +
                      " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
                      " ORDER BY CC.CLASSIFICACAO",
                  1, 2, 1, pgWordSearch, "");
    if (conta.IsNull()) return;
    ds.FieldByName("CONTA").SetValue(conta);
    // An account number can occur in more than one company, so number and company together
    // identify the account whose code and description are copied.
    auto q = Sessao().Prepare(
        "SELECT DESCRICAO_CONTA, CODIGO_CONTA_CONTABIL FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA AND"
        " CODIGO_EMPRESA = :E");
    q.Bind("CONTA", conta);
    q.Bind("E", db::Value(empresa));
    if (q.Step()) {
      ds.FieldByName("DESCRICAO_CONTA").SetValue(q.Column(0));
      ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(q.Column(1));
    }
    // Picking an account completes the row, so it is posted straight away. That fires BeforePost
    // and AfterPost, and the focus then returns to the company column.
    if (ds.State() == db::DataSetState::Insert || ds.State() == db::DataSetState::Edit) ds.Post();
    DBGrid15->SetFocusedColumnIndex(0);
  }
}

// Last gate for a company row, whichever way it was posted. It repeats the company check of
// DBGrid15ColExit because a post can happen without leaving that column. A row missing its company
// or account is cancelled rather than reported, and Abort stops the post that is under way.
void TF_Entidade2_Cliente::Q_ParametroContaBeforePost(db::DataSet& ds) {
  if (Vazio(ds.FieldByName("CODIGO_EMPRESA").AsString())) {
    ds.Cancel();
    ui::Abort();
  }
  const db::Value nome = EmpresaComPlano(ds.FieldByName("CODIGO_EMPRESA").Value());
  if (nome.IsNull()) Para(nullptr, "Empresa inexistente ou não possui Plano de Contas cadastrado!", ui::mtError);
  ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(nome);
  if (Vazio(ds.FieldByName("CONTA").AsString())) {
    ds.Cancel();
    ui::Abort();
  }
  auto q = Sessao().Prepare(
      "SELECT CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO_CONTA, NVL(CC.ATIVA, 0),"
      " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL),"
      " (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC WHERE CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)"
      " FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND CC.CODIGO_EMPRESA = :E");
  q.Bind("CONTA", ds.FieldByName("CONTA").Value());
  q.Bind("E", ds.FieldByName("CODIGO_EMPRESA").Value());
  // Column 4 counts the releases for clients. A row with ATIVA 1, no children and count 0 is thus
  // refused as not registered, although the account exists. The lines below read the same row, so
  // they count on Para leaving the method when no row was found.
  if (!q.Step() || q.Column(4).AsInteger() == 0)
    Para(nullptr, "Conta inexistente ou não cadastrada para esta empresa!", ui::mtError);
  if (q.Column(3).AsInteger() != 0) Para(nullptr, "A conta não é do último nível !", ui::mtError);
  // NVL turns a null ATIVA into 0, so an account without that flag is treated as disabled.
  if (q.Column(2).AsInteger() == 0) Para(nullptr, "Conta Contábil informada está desativada!", ui::mtError);
  ds.FieldByName("DESCRICAO_CONTA").SetValue(q.Column(1));
  // The internal code is taken from the account just checked, not from what the row held. If the
  // user changes the number after a lookup, the stored code follows the new number.
  ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(q.Column(0));
}

// --- accounts per order category ------------------------------------------------------------------

void TF_Entidade2_Cliente::SpeedButton23Click(ui::Component* sender) {
  if (!SpeedButton23->Enabled()) return;
  if (qryCliente.IsEmpty() && !ClienteEditando()) qryCliente.Insert();
  if (ClienteEditando() && !GravaAntesDoFilho()) return;
  try {
    // The sender decides the mode: SpeedButton19 changes the current row and does nothing on an
    // empty list; any other sender creates a new one. Both share the saving of the client row
    // above.
    if (sender == SpeedButton19) {
      if (!Q_CategoriaSaida.IsEmpty()) F_ContaCategoria->AlteraRegistro(Q_CategoriaSaida);
    } else {
      F_ContaCategoria->NovoRegistro(Q_CategoriaSaida);
    }
  } catch (const ui::EAbort&) {
  }
}

void TF_Entidade2_Cliente::SpeedButton19Click(ui::Component*) { SpeedButton23Click(SpeedButton19); }

void TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick(ui::Component*) {
  if (!Sb_ExcluiContaCategoria->Enabled() || Q_CategoriaSaida.IsEmpty()) return;
  F_ContaCategoria->ExcluiRegistro(Q_CategoriaSaida, true, 0);
}

void TF_Entidade2_Cliente::Q_CategoriaSaidaBeforePost(db::DataSet& ds) {
  TF_Entidade2ClienteContaCategoria* d = F_ContaCategoria;
  // Shows the message, moves the focus to the field at fault if it can take it, and aborts the
  // post. Since Abort ends it, the checks below can be written one after another without returns.
  // The dialog pointer may be null, in which case only the focus step is skipped.
  auto falha = [this](ui::Control* foco, const std::string& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    if (foco && foco->CanFocus()) foco->SetFocus();
    ui::Abort();
  };
  const db::Value categoria = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value();
  if (categoria.IsNull() || Vazio(categoria.AsString()))
    falha(d ? d->DBEdit1 : nullptr, "É necessário informar a categoria do pedido!");
  if (BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", categoria)
          .IsNull())
    falha(d ? d->DBEdit1 : nullptr, "Categoria do pedido não cadastrada!");
  if (Vazio(ds.FieldByName("NUMERO_CONTA").AsString()))
    falha(d ? d->DBEdit2 : nullptr, "A conta contábil deve ser informada!");
  const bool semEmpresa = Vazio(ds.FieldByName("CODIGO_EMPRESA").AsString());
  // The company is optional in this list. When it is blank the current company serves only to look
  // up the account, and the row keeps its blank CODIGO_EMPRESA.
  const db::Value empresa = semEmpresa ? db::Value(EmpresaAtual()) : ds.FieldByName("CODIGO_EMPRESA").Value();
  // An account is accepted if it belongs to the company itself or to one that FILIAL links to it
  // through CODIGO_EMPRESA_FILIAL. If several match the number, the ordering makes the lowest
  // internal code win each time.
  auto q = Sessao().Prepare(
      "SELECT CC.CODIGO_CONTA_CONTABIL, NVL(CC.ATIVA, 0), TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL)"
      " FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA"
      " AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL_CLIENTE CCC WHERE CCC.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)"
      " AND (CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
      " WHERE F.CODIGO_EMPRESA_FILIAL = :E)) ORDER BY CC.CODIGO_CONTA_CONTABIL");
  q.Bind("CONTA", ds.FieldByName("NUMERO_CONTA").Value());
  q.Bind("E", empresa);
  if (!q.Step())
    falha(d ? d->DBEdit2 : nullptr, "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!");
  if (q.Column(1).AsInteger() == 0) falha(d ? d->DBEdit2 : nullptr, "Conta Contábil informada está desativada!!");
  if (q.Column(2).AsInteger() != 0) falha(d ? d->DBEdit2 : nullptr, "Conta Contábil informada não é de último nível!!");
  ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(q.Column(0));
  if (!Vazio(ds.FieldByName("CODIGO_HISTORICO").AsString())) {
    const db::Value historico =
        BuscaCampo("TALVO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", ds.FieldByName("CODIGO_HISTORICO").Value());
    if (historico.IsNull()) falha(d ? d->DBEdit3 : nullptr, "Histórico não cadastrado!!");
    ds.FieldByName("ID_HISTORICO").SetValue(historico);
  } else {
    // Clearing the id matters when an existing row is changed: otherwise removing the history code
    // would leave the old history linked.
    ds.FieldByName("ID_HISTORICO").Clear();
  }
  // Only a company typed into the row needs this test. A single count covers two conditions, a
  // chart of accounts and the user's permission, so zero can mean either one, and the message
  // names both.
  if (!semEmpresa) {
    const db::Value ok = Sessao().QueryValue(
        "SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL WHERE CODIGO_EMPRESA = :E AND TALVO.PERMISSAO_EMPRESA(:E) = 1",
        {{"E", empresa}});
    if (ok.AsInteger() == 0)
      falha(nullptr,
            "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!");
  }
}

void TF_Entidade2_Cliente::Q_CategoriaSaidaUpdateError(const std::string& mensagem) {
  // Looks for this name in the database's error text to tell a repeated category from any other
  // failure. The match is on plain text, so renaming it in the database would send duplicates to
  // the general message.
  const std::string texto = mensagem.find("TALVO_VEN.VEN1755_0007") != std::string::npos
                                ? "Esta Categoria de Entrada já está cadastrada."
                                : "Erro durante a gravação dos dados.";
  GetApplication()->MessageBox(texto, "Mensagem", ui::MB_OK | ui::MB_ICONEXCLAMATION);
}
