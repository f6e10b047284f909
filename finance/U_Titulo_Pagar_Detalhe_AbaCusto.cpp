// The "Distribuição Financeira" tab of TF_Titulo_Pagar_Detalhe: the title's
// cost rows, their totals, the permission to change them, the checks of a row
// before it is stored, the rows of an apportionment table and those of a
// purchase invoice's title.
#include <QString>
#include <cmath>

#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// A field holding only blanks counts as empty here, just like a null one, so callers need not trim
// before they test.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// Null and 0 are treated alike, which is why Verifica_Rateio lets a title with no value through
// without looking at its rows.
bool Zero(const db::Field& f) { return f.IsNull() || f.AsFloat() == 0; }

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Expects a statement that selects a COUNT, and answers whether at least one row matched. A failed
// query is not turned into false; its error goes on to the caller.
bool Existe(const std::string& sql, const db::Params& p) { return Sessao().QueryValue(sql, p).AsInteger() > 0; }

// Shows the message and then aborts, so control does not come back to the caller. The checks in
// Q_Custo_Titulo_PagarBeforePost rely on that: they stand one after another without returns, and
// the first refusal stops the post.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// The cost objects of the session user (:usuario).
const char* const kObjetosUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO OCF"
    " JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO WHERE F.USERNAME = :usuario";

// The account of the commitment :empenho under the unified chart, of the
// company :empresa or of the company it is a branch of.
const char* const kContaDoEmpenho =
    "SELECT CC.CODIGO_CONTA_CONTABIL FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = TO_CHAR(:empenho)"
    " AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN"
    "      (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))";

}  // namespace

// Wires the datasets first, then builds the controls on the tab, and creates the row dialog last
// so it can be given data sources that are already set up. It creates components on every call, so
// it is meant to run once per form.
void TF_Titulo_Pagar_Detalhe::MontaAbaCusto() {
  db::Database* base = &DataModule_Library->Database1;
  Q_Total_Custo.SetDatabase(base);
  // The inner join leaves out a cost row whose commitment does not exist, while the left joins
  // keep rows that have no cost object or no history. The descriptions carry the code in front, as
  // in "(12) Name", because the grid has no separate code columns.
  Q_Custo_Titulo_Pagar.SQL().SetText(
      "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.VALOR, C.CODIGO_EMPENHO,"
      " C.CODIGO_OBJETO_CUSTO, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,"
      " CASE WHEN O.CODIGO_OBJETO_CUSTO IS NULL THEN NULL"
      "      ELSE '(' || O.CODIGO_OBJETO_CUSTO || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,"
      " '(' || E.CODIGO_EMPENHO || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,"
      " H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO"
      " FROM TALVO_FIN.CUSTO_TITULO_PAGAR C"
      " JOIN TALVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO"
      " LEFT JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO"
      " LEFT JOIN TALVO_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO"
      " WHERE C.SEQUENCIAL_TITULO_PAGAR = :titulo ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR");
  // With cached updates a posted or deleted row stays in the dataset until ApplyUpdates sends it
  // through the three statements below. The totals are summed in the database, so they leave out
  // changes that have not been applied yet.
  Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
  Q_Custo_Titulo_Pagar.SetUpdateObject(&Upd_Custo_Titulo_Pagar);
  // A null value is stored as 0 on insert. ORIGEM is written only here and is absent from the
  // update, so changing it on an existing row does not reach the table.
  Upd_Custo_Titulo_Pagar.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_EMPENHO,"
      " CODIGO_OBJETO_CUSTO, ORIGEM, OBSERVACAO, ID_HISTORICO) VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR,"
      " NVL(:VALOR, 0), :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :ORIGEM, :OBSERVACAO, :ID_HISTORICO)");
  // The row is found by the key it was loaded with (OLD_), and unlike the insert this statement
  // does not replace a null value with 0.
  Upd_Custo_Titulo_Pagar.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,"
      " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,"
      " OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO"
      " WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
  Upd_Custo_Titulo_Pagar.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
  Q_Custo_Titulo_Pagar.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("VALOR")) f->DisplayFormat = "##,###,##0.00";
  };
  // A new row takes its key from the sequence, its link from the current title and, as a proposed
  // value, whatever is left to distribute. With a title of 1000 and stored rows of 600 it proposes
  // 400. With no stored rows the totals query is empty, so it proposes the full 1000.
  Q_Custo_Titulo_Pagar.OnNewRecord = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CUSTO_TITULO_PAGAR").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CUSTO_TITULO_PAGAR"));
    ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
    ReabreTotalCusto();
    ds.FieldByName("VALOR").SetValue(Q_Total_Custo.IsEmpty() ? F("VALOR").Value()
                                                             : Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value());
  };
  // Each move to another row runs the totals query again, which also renews the bindings of the
  // total labels.
  Q_Custo_Titulo_Pagar.AfterScroll = [this](db::DataSet&) { ReabreTotalCusto(); };
  Q_Custo_Titulo_Pagar.BeforePost = [this](db::DataSet& ds) { Q_Custo_Titulo_PagarBeforePost(ds); };
  // For a title that comes from an invoice, a stored row can lead to the whole set being generated
  // again. GeraCustoTituloPagar decides that itself and returns early for other titles.
  Q_Custo_Titulo_Pagar.AfterPost = [this](db::DataSet&) { GeraCustoTituloPagar(); };
  // Deleting does not pass through BeforePost, so the rule for invoice titles needs its own guard
  // here.
  Q_Custo_Titulo_Pagar.BeforeDelete = [this](db::DataSet&) {
    if (NotaComCustoFechado())
      Recusa("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
             "Entrada, é necessário ajustar a Distribuição Financeira da Nota!",
             ui::mtError);
  };
  // Because of the GROUP BY, a title without cost rows yields no result row at all, not a row of
  // zeros. Users of this query therefore test IsEmpty and fall back to the title's value.
  // A_DISTRIBUIR turns negative when the rows exceed the title: 1000 against 1200 gives -200.
  Q_Total_Custo.SQL().SetText(
      "SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR"
      " FROM TALVO_FIN.CUSTO_TITULO_PAGAR C JOIN TALVO_FIN.TITULO_PAGAR T"
      "   ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
      " WHERE C.SEQUENCIAL_TITULO_PAGAR = :titulo GROUP BY T.VALOR");

  // --- the tab
  QWidget* aba = TabSheet2->Widget();
  auto* botoes = new ui::Panel(this, "pnlCustoBotoes", aba);
  botoes->SetAlign(ui::Align::Right);
  botoes->SetWidth(110);
  botoes->SetBevelOuter(ui::BevelKind::None);
  auto* rodape = new ui::Panel(this, "pnlCustoTotais", aba);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(64);
  rodape->SetBevelOuter(ui::BevelKind::None);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", aba);
  DBGrid2->SetAlign(ui::Align::Client);
  // Rows cannot be typed into the grid. Changes go through the button handlers, which check the
  // permission first.
  DBGrid2->SetReadOnly(true);
  for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"VALOR", "Valor", 110}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 300}, {"DESCRICAO_EMPENHO", "Empenho", 320}}) {
    // The field name is appended to the component name, as in "DBGrid2VALOR", so the columns get
    // distinct names under the same owner.
    auto* c = new ui::GridColumn(this, std::string("DBGrid2") + campo, DBGrid2, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid2->SetDataSource(&DS_Custo_Titulo_Pagar);
  int y = 8;
  // y is captured by reference and grows by 34 per call, so the order of the calls sets the order
  // on screen: tops at 8, 42 and 76, with a gap of 7 between buttons 27 high.
  auto botao = [this, botoes, &y](const char* nome, const char* titulo) {
    auto* b = new ui::Button(this, nome, botoes);
    b->SetCaption(titulo);
    b->SetBounds(8, y, 94, 27);
    y += 34;
    return b;
  };
  b_adiciona = botao("b_adiciona", "A&diciona");
  b_modifica = botao("b_modifica", "M&odifica");
  b_exclui = botao("b_exclui", "E&xclui");
  auto rotulo = [this, rodape](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, rodape);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto texto = [this, rodape](const char* nome, int x, int y) {
    auto* t = new ui::DBText(this, nome, rodape);
    t->SetBounds(x, y, 110, 15);
    return t;
  };
  rotulo("Label41", "Valor Título", 8, 6, 90);
  DBText14 = texto("DBText14", 100, 6);
  rotulo("Label42", "Distribuído", 230, 6, 80);
  DBText13 = texto("DBText13", 312, 6);
  rotulo("Label43", "A Distribuir", 440, 6, 80);
  DBText12 = texto("DBText12", 522, 6);
  rotulo("Label46", "Tabela Rateio", 8, 36, 90);
  Edit2 = new ui::Edit(this, "Edit2", rodape);
  Edit2->SetBounds(100, 32, 70, 21);
  SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", rodape);
  SpeedButton4->SetCaption("...");
  SpeedButton4->SetBounds(172, 32, 22, 21);
  // Starts empty and is filled by Edit2Exit with the table's description. SpeedButton5Click later
  // quotes this caption in its question.
  Label44 = rotulo("Label44", "", 200, 36, 300);
  SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", rodape);
  SpeedButton5->SetCaption("Aplicar");
  SpeedButton5->SetHint("Inclui a Distribuição Financeira com base na Tabela de Rateio");
  SpeedButton5->SetBounds(510, 32, 70, 21);
  // This is the only total bound here. DBText12 and DBText14 get their fields in ReabreTotalCusto,
  // since their source depends on whether the title has rows and on whether the list form exists.
  DBText13->SetField(ui::BindField(&DS_Total_Custo, "VALOR_DISTRIBUIDO"));

  b_adiciona->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_adicionaClick);
  b_modifica->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
  b_exclui->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_excluiClick);
  // The menu items and the grid's double click run the same handlers as the buttons, so the
  // permission check applies on each of these routes.
  Adiciona1->OnClick = [this](ui::Component* s) { b_adicionaClick(s); };
  Modifica1->OnClick = [this](ui::Component* s) { b_modificaClick(s); };
  Exclui1->OnClick = [this](ui::Component* s) { b_excluiClick(s); };
  DBGrid2->OnDblClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
  SpeedButton4->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::SpeedButton4Click);
  SpeedButton5->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::SpeedButton5Click);
  Edit2->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::Edit2Exit);
  Edit2->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) SpeedButton4->Click();
  };

  auto* dlg = ui::Form::Create<TF_Titulo_Pagar_Detalhe_Custo>(this);
  // The dialog works on the same two data sources as this tab, so the row it edits is the grid's
  // current row.
  dlg->LigaDados(&DS_Custo_Titulo_Pagar, &DS_Total_Custo);
}

// Reads the totals again from the database and decides where the "to distribute" labels get their
// figure. Call it after anything that changes stored rows or the current title. Before a main
// table is assigned it does nothing.
void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() {
  if (!MainTable) return;
  Q_Total_Custo.Close();
  Q_Total_Custo.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Total_Custo.Open();
  // The title's own mask is used when the field exists and is not blank. FindField comes first
  // because the dataset may lack that column, and F is then not reached.
  const std::string mascara =
      MainTable->FindField("MASCARA") && !Vazio(F("MASCARA")) ? F("MASCARA").AsString() : std::string("##,###,##0.00");
  for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}) Q_Total_Custo.FieldByName(c).DisplayFormat = mascara;
  // A title without rows still has its whole value to distribute.
  ui::FieldLinkPtr aDistribuir = Q_Total_Custo.IsEmpty() && Lista()
                                     ? ui::BindField(&Lista()->DS_TituloPagar, "VALOR")
                                     : ui::BindField(&DS_Total_Custo, "A_DISTRIBUIR");
  // The binding is renewed on each call because the source can change: the first stored row moves
  // the label from the title's value to A_DISTRIBUIR, and removing the last row moves it back.
  DBText12->SetField(aDistribuir);
  if (Lista()) DBText14->SetField(ui::BindField(&Lista()->DS_TituloPagar, "VALOR"));
  // The dialog shows the same remainder in its own label and must follow the same switch. The test
  // is needed because this method can run while no dialog exists.
  if (F_Titulo_Pagar_Detalhe_Custo)
    F_Titulo_Pagar_Detalhe_Custo->DBText12->SetField(
        Q_Total_Custo.IsEmpty() && Lista() ? ui::BindField(&Lista()->DS_TituloPagar, "VALOR")
                                           : ui::BindField(&DS_Total_Custo, "A_DISTRIBUIR"));
}

// Runs a statement inside the caller's transaction if one is open, otherwise inside one of its
// own. Only a transaction started here is committed or rolled back here, so a caller's earlier
// work is neither stored nor undone behind its back.
void TF_Titulo_Pagar_Detalhe::ExecutaBloco(const std::string& sql, const db::Params& params) {
  db::Database& base = DataModule_Library->Database1;
  const bool proprio = !base.InTransaction();
  if (proprio) base.StartTransaction();
  try {
    // Execute gets a copy, so anything it writes into the parameters stays out of the caller's
    // list.
    db::Params p = params;
    base.Session().Execute(sql, p);
    if (proprio) base.Commit();
  } catch (...) {
    if (proprio && base.InTransaction()) base.Rollback();
    // The error is passed on so that the caller does not go on to reopen its queries as if the
    // block had succeeded.
    throw;
  }
}

// True when the title belongs to a purchase invoice, both have origin 'M', and the invoice was
// entered on or after the cut-over date. TRUNC drops the time of day, so an entry at 08:00 still
// counts when the cut-over is stamped 15:00 the same day. A missing date on either side gives
// false.
bool TF_Titulo_Pagar_Detalhe::NotaComCustoFechado() const {
  if (!MainTable || F("SEQUENCIAL_NOTA_ENTRADA").IsNull() || F("ORIGEM").AsString() != "M") return false;
  return Existe(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA N, TALVO.CONFIG_TALVO C"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota AND N.ORIGEM = 'M' AND C.DATA_SISTEMA_CUSTO_NE IS NOT NULL"
      "   AND N.DATA_ENTRADA IS NOT NULL AND TRUNC(C.DATA_SISTEMA_CUSTO_NE) <= TRUNC(N.DATA_ENTRADA)",
      {{"nota", F("SEQUENCIAL_NOTA_ENTRADA").Value()}});
}

// --- permission, add, change, delete ------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int acao) {
  // The action only picks the verb for the message: 0 add, 1 change, any other number delete. The
  // same two permission columns are tested for all of them. The method returns true or aborts, so
  // callers ignore the result.
  const char* verbo = acao == 0 ? "adicionar" : acao == 1 ? "alterar" : "excluir";
  db::Statement s = Sessao().Prepare(
      "SELECT /*PRG #4050*/ NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0), NVL(ALTERAR_DISTRIBUICAO, 0)"
      " FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :usuario");
  s.BindAll({{"usuario", db::Value(Trim(UsuarioAtual()))}});
  // A user name without an employee row leaves both permissions false and is refused.
  const bool linha = s.Step();
  const bool permite = linha && s.Column(0).AsInteger() != 0;
  const bool alteraAprovado = linha && s.Column(1).AsInteger() != 0;
  if (!permite) {
    ui::MessageDlg(std::string("Usuário não possui permissão para ") + verbo + " a Distribuição Financeira !",
                   ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  const db::Value aprovacao = LeConfiguracao("APROVACAO_PAGAMENTO");
  const std::string situacao = F("SITUACAO_APROVACAO").AsString();
  // The second permission matters only when payment approval is switched on (setting equal to 1)
  // and the title's status is A or V. In any other case the general permission is enough.
  if (aprovacao.IsNull() || aprovacao.AsFloat() != 1 || (situacao != "A" && situacao != "V")) return true;
  // Titles of origin P are exempt from the extra permission, even with status A or V.
  if (F("ORIGEM").AsString() != "P" && !alteraAprovado) {
    ui::MessageDlg(std::string("Usuário não possui permissão para ") + verbo +
                       " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
                   ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  return true;
}

namespace {
// Compares the loaded and current values in whole cents, so floating-point noise is not taken for
// a change: 10.001 and 10.004 both become 1000. Going from null to a value, or back, is a change;
// two nulls are not.
bool ValorAlterado(const db::Field& f) {
  const db::Value antigo = f.OldValue();
  if (antigo.IsNull() != f.IsNull()) return true;
  return !f.IsNull() && std::llround(antigo.AsFloat() * 100) != std::llround(f.AsFloat() * 100);
}
}  // namespace

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(ui::Component*) {
  VerificaPermissaoDistribuicao(0);
  TF_Titulo_Pagar* lista = Lista();
  const bool devolucao = lista && lista->utiliza_devolucao == 1;
  if (EmEdicao() || ValorAlterado(F("VALOR"))) {
    // The title row exists before a cost row refers to it.
    Gravar(*MainTable);
    TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
    if (devolucao) {
      // In this mode the insert happens here, which fires OnNewRecord and fills the defaults
      // before the dialog is shown. In the other mode NovoRegistro is handed the dataset instead.
      Q_Custo_Titulo_Pagar.Insert();
      dlg->ShowModal();
    } else {
      // Saving can take the title out of edit mode, so it is put back before the dialog opens.
      if (!EmEdicao()) MainTable->Edit();
      dlg->NovoRegistro(Q_Custo_Titulo_Pagar);
    }
  }
  if (!EmEdicao()) MainTable->Edit();
  desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(ui::Component*) {
  VerificaPermissaoDistribuicao(1);
  // The grid's double click also lands here, even while the button is disabled, so the button's
  // state has to be tested in the handler.
  if (!b_modifica->Enabled() || !Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty()) return;
  // A title that is new or has a changed value is stored first, so that the totals query, which
  // reads the title's value from the table, works with the current figure.
  if (MainTable->State() == db::DataSetState::Insert || ValorAlterado(F("VALOR"))) {
    Gravar(*MainTable);
    Q_Custo_Titulo_Pagar.Edit();
  }
  TF_Titulo_Pagar* lista = Lista();
  TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
  if (lista && lista->utiliza_devolucao == 1) {
    // The branch above may already have put the row in edit mode, so only a row still being
    // browsed needs it.
    if (Q_Custo_Titulo_Pagar.State() == db::DataSetState::Browse) Q_Custo_Titulo_Pagar.Edit();
    dlg->ShowModal();
  } else {
    dlg->AlteraRegistro(Q_Custo_Titulo_Pagar);
  }
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(ui::Component*) {
  VerificaPermissaoDistribuicao(2);
  if (!Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty()) return;
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    Q_Custo_Titulo_Pagar.Delete();
    // Delete alone only marks the row in the cache. It must be applied before the totals are read
    // again below, or the deleted value would still be counted.
    Q_Custo_Titulo_Pagar.ApplyUpdates();
  } else {
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
  }
  ReabreTotalCusto();
  // With no rows left the whole title value is missing. A title of 1000 that keeps one row of 600
  // warns about 400, and about 1000 once that row is gone too. Nothing is shown when the rows
  // cover or exceed the title.
  const db::Value falta = Q_Total_Custo.IsEmpty() ? F("VALOR").Value() : Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value();
  if (!falta.IsNull() && falta.AsFloat() > 0)
    ui::MessageDlg("Atenção! Faltam " + db::FloatToStr(falta.AsFloat()) +
                       " a serem distribuídos na apuração dos custos!!!",
                   ui::mtWarning, ui::mbOK);
}

// --- apportionment table ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(ui::Component*) {
  const db::Value r = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\""
                                " FROM TALVO_GER.TABELA_RATEIO",
                                1, 2, 1, pgWordSearch, "", {});
  // Null means nothing was chosen, so the code already typed is kept.
  if (r.IsNull()) return;
  Edit2->SetText(r.AsString());
  // Setting the text from code does not make the edit lose focus, so the description is refreshed
  // by calling the exit handler directly.
  Edit2Exit(Edit2);
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit(ui::Component*) {
  const std::string id = Trim(Edit2->Text());
  // A blank code skips the lookup. Blank or without a description, the label is cleared and the
  // code is not refused.
  const db::Value d =
      id.empty() ? db::Value() : BuscaCampo("TALVO_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", db::Value(id));
  Label44->SetCaption(d.IsNull() ? std::string() : d.AsString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(ui::Component*) {
  TF_Titulo_Pagar* lista = Lista();
  const bool devolucao = lista && lista->utiliza_devolucao == 1;
  // The package below works on the title in the database, so a new title, a changed value or an
  // open title being edited is stored first. This comes before the table code is looked at, so the
  // title may be saved even when the code turns out to be blank.
  if (MainTable->State() == db::DataSetState::Insert || ValorAlterado(F("VALOR")) ||
      (MainTable->State() == db::DataSetState::Edit && F("DATA_BAIXA").IsNull())) {
    if (devolucao) Gravar(*MainTable);
    else Grava();
    if (!EmEdicao()) MainTable->Edit();
  }
  const std::string id = Trim(Edit2->Text());
  if (id.empty()) return;
  if (ui::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->Caption() + "?",
                     ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  ExecutaBloco(
      "BEGIN TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:tabela, :titulo); END;",
      {{"tabela", db::Value(db::StrToFloat(id))}, {"titulo", F("SEQUENCIAL_TITULO_PAGAR").Value()}});
  // The package adds its rows directly in the database, so the dataset has to be reopened with the
  // title's key to show them.
  Q_Custo_Titulo_Pagar.Close();
  Q_Custo_Titulo_Pagar.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Custo_Titulo_Pagar.Open();
  ReabreTotalCusto();
}

// --- rows from the purchase invoice and the total check -----------------------------------

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
  // The flag stops re-entry: saving the title further down may lead back here, and a nested run
  // would generate the rows twice.
  if (!MainTable || !MainTable->Active() || gerandoCusto_) return;
  if (DBEdit7->Focused() && dbMultaPerc->CanFocus()) dbMultaPerc->SetFocus();
  if (F("SEQUENCIAL_NOTA_ENTRADA").IsNull()) return;
  const bool semLinhas = !Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty();
  // Existing rows are kept unless the title's value differs from the loaded one. This has to be
  // decided before Gravar below, because storing the title can make the old and new values equal.
  if (!semLinhas && !ValorAlterado(F("VALOR"))) return;
  const db::Value corte = LeConfiguracao("Data_Sistema_Custo_NE");
  // Generation applies from the cut-over day on, judged by the title's issue date, whereas
  // NotaComCustoFechado goes by the invoice's entry date. The floors remove the time of day, so a
  // title issued on the cut-over day itself qualifies. If either date is missing nothing is
  // generated.
  if (corte.IsNull() || F("DATA_EMISSAO").IsNull() ||
      std::floor(corte.AsFloat()) > std::floor(F("DATA_EMISSAO").AsDateTime()))
    return;
  // The destructor resets the flag even when saving or the database block throws. Left set, it
  // would silently block every later generation on this form.
  struct Guarda {
    bool& b;
    explicit Guarda(bool& x) : b(x) { b = true; }
    ~Guarda() { b = false; }
  } guarda(gerandoCusto_);
  // The procedure works in the database, so pending changes to the title must be stored before it
  // runs.
  if (MainTable->State() == db::DataSetState::Edit) Gravar(*MainTable);
  ExecutaBloco(
      "BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:nota, :titulo, :vencimento); END;",
      {{"nota", F("SEQUENCIAL_NOTA_ENTRADA").Value()},
       {"titulo", F("SEQUENCIAL_TITULO_PAGAR").Value()},
       {"vencimento", DBDateEdit3->IsEmpty() ? F("DATA_VENCIMENTO").Value() : db::Value(DBDateEdit3->Date()), true}});
  Q_Custo_Titulo_Pagar.Close();
  Q_Custo_Titulo_Pagar.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Custo_Titulo_Pagar.Open();
  ReabreTotalCusto();
}

// Returns false only when the title's kind demands a cost distribution and the rows do not add up
// to the title. The guards in the first line let a title without value pass.
bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
  if (!AtivaOuDesativa || !MainTable || Zero(F("VALOR"))) return true;
  if (!Existe("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_FIN.ESPECIE_TITULO"
              " WHERE SEQUENCIAL_ESPECIE_TITULO = :especie AND OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1",
              {{"especie", F("SEQUENCIAL_ESPECIE_TITULO").Value()}}))
    return true;
  // The sum comes from the table and not from the grid, so rows still waiting in the update cache
  // are not counted.
  const db::Value soma =
      Sessao().QueryValue("SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) FROM TALVO_FIN.CUSTO_TITULO_PAGAR"
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :titulo",
                          {{"titulo", F("SEQUENCIAL_TITULO_PAGAR").Value()}});
  const std::string total = db::FormatFloat("##,###,###,##0.00", soma.IsNull() ? 0 : soma.AsFloat());
  const std::string valor = db::FormatFloat("##,###,###,##0.00", F("VALOR").AsFloat());
  // Both amounts are compared as text with two decimals, which hides floating-point residue: a sum
  // of 100.0000001 equals a title of 100.00, while a difference of one cent is still refused.
  if (total == valor) return true;
  if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
  // The title is put back in edit mode so its value can be corrected after the message.
  if (!EmEdicao()) MainTable->Edit();
  ui::MessageDlg("O total do rateio custo ( " + total + " ) não confere com o \nvalor do título ( " + valor + " ) !",
                 ui::mtError, ui::mbOK);
  return false;
}

// --- the checks of a row before it is stored ----------------------------------------------

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::DataSet& ds) {
  // The checks run in a fixed order, and the first one that fails ends the post with its message.
  // Most of them ask the database, so each stored row costs several queries.
  const db::Value empenho = ds.FieldByName("CODIGO_EMPENHO").Value();
  const db::Value empresa = F("CODIGO_EMPRESA").Value();
  const db::Value usuario(Trim(UsuarioAtual()));
  const db::Value unificadoCfg = LeConfiguracao("plano_contas_unificado");
  // This switch selects which links count: under the unified chart those between account and cost
  // object, otherwise those of EMPENHO_CONTA for the commitment and company.
  const bool unificado = !unificadoCfg.IsNull() && unificadoCfg.AsInteger() == 1;
  const db::Value calculo = LeConfiguracao("calculo_faturamento");
  const bool metodoC = !calculo.IsNull() && calculo.AsString() == "METODO_C";
  auto objeto = [&ds] { return ds.FieldByName("CODIGO_OBJETO_CUSTO").Value(); };
  auto temObjeto = [&ds] { return !Vazio(ds.FieldByName("CODIGO_OBJETO_CUSTO")); };
  const db::Params p{{"empenho", empenho}, {"empresa", empresa}, {"usuario", usuario}};
  // How many cost objects the commitment's account is linked to.
  const int64_t objetosConta =
      unificado ? Sessao()
                      .QueryValue(std::string("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                                              " WHERE CO.CODIGO_CONTA_CONTABIL IN (") +
                                      kContaDoEmpenho + ")",
                                  p)
                      .AsInteger()
                : 0;
  // The object is one of the clerk's active objects linked to the account.
  auto objetoDaContaDoUsuario = [&](const db::Value& o) {
    // With a null object the last condition is dropped, and the question becomes whether the user
    // has any active object on this account. Step 1 asks it both ways, first in general and then
    // for the row's own object.
    db::Params q = p;
    q.push_back({"objeto", o});
    return Existe(std::string("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                              " JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO"
                              " WHERE O.ATIVO = 1 AND CO.CODIGO_CONTA_CONTABIL IN (") +
                      kContaDoEmpenho + ") AND CO.CODIGO_OBJETO_CUSTO IN (" + kObjetosUsuario +
                      ")" + (o.IsNull() ? "" : " AND CO.CODIGO_OBJETO_CUSTO = :objeto"),
                  q);
  };
  // The object is one of the clerk's with a link of the commitment in the company.
  auto objetoDoEmpenhoDoUsuario = [&](const db::Value& o) {
    // Works like the account version with a null object, but it does not test whether the cost
    // object is active.
    db::Params q = p;
    q.push_back({"objeto", o});
    return Existe(std::string("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_GER.EMPENHO_CONTA EC"
                              " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa"
                              "   AND EC.CODIGO_OBJETO_CUSTO IN (") +
                      kObjetosUsuario + ")" + (o.IsNull() ? "" : " AND EC.CODIGO_OBJETO_CUSTO = :objeto"),
                  q);
  };

  // 1. What the clerk may use.
  if (!metodoC) {
    if (unificado) {
      if (objetosConta > 1 && !objetoDaContaDoUsuario(db::Value()))
        Recusa("Conta Contábil Inexistente ou não permitida para o usuário!", ui::mtWarning);
    } else if (!objetoDoEmpenhoDoUsuario(db::Value())) {
      Recusa("Empenho Inexistente ou não permitido para o usuário!", ui::mtWarning);
    }
    if (temObjeto()) {
      if (unificado) {
        if (objetosConta > 1 && !objetoDaContaDoUsuario(objeto()))
          Recusa("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique "
                 "no Plano de Contas Unificado, aba Objeto Custo!",
                 ui::mtWarning);
      } else if (!objetoDoEmpenhoDoUsuario(objeto())) {
        Recusa("Objeto Custo Inexistente ou não permitido para o usuário!", ui::mtWarning);
      }
    }
  }
  // 2. Commitment and cost object belong together (no object matches no link).
  {
    db::Params q = p;
    // Zero stands in for a missing object. Without the unified chart a row with no cost object is
    // therefore refused here, unless a link with object 0 exists. Under it, that happens only when
    // the account has two or more links.
    q.push_back({"objeto", temObjeto() ? objeto() : db::Value(0)});
    if (unificado) {
      if (objetosConta > 1 &&
          !Existe(std::string("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                              " WHERE CO.CODIGO_OBJETO_CUSTO = :objeto AND CO.CODIGO_CONTA_CONTABIL IN (") +
                      kContaDoEmpenho + ")",
                  q))
        Recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!", ui::mtWarning);
    } else if (!Existe("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_GER.EMPENHO_CONTA EC"
                       " JOIN TALVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO"
                       " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa"
                       "   AND EC.CODIGO_OBJETO_CUSTO = :objeto AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1",
                       q)) {
      Recusa("Empenho não cadastrado ou não permitido para o objeto de custo!", ui::mtWarning);
    }
  }
  // 3. The cost object is the clerk's, under any billing method.
  if (temObjeto()) {
    // Step 1 has already asked this unless the billing method is METODO_C, so this is the test
    // that still ties the object to the user in that case.
    const bool recusa = unificado ? objetosConta > 1 && !objetoDaContaDoUsuario(objeto())
                                  : !objetoDoEmpenhoDoUsuario(objeto());
    if (recusa) Recusa("Objeto Custo não cadastrado ou não permitido para o usuário!", ui::mtWarning);
  }
  // 4. An expense commitment.
  if (!Existe("SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_GER.EMPENHO E"
              " JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
              " WHERE E.CODIGO_EMPENHO = :empenho AND G.TIPO IN ('D', 'I')",
              p))
    Recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", ui::mtError);
  // 5. The minimum term: the local company's for an open title, the commitment's own when it has one.
  {
    // A minimum of 0 means no limit, and a term of 0 is what remains when a date is missing, which
    // fails any positive minimum.
    double minimo = 0, prazo = 0;
    db::Statement s = Sessao().Prepare(
        "SELECT /*PRG #4044*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :local");
    s.BindAll({{"local", F("CODIGO_EMPRESA_LOCAL").Value()}});
    if (s.Step()) {
      // A settled title is not held to the company's minimum, but one set for the commitment still
      // applies to it below.
      if (F("DATA_BAIXA").IsNull()) minimo = s.Column(0).AsFloat();
      if (!F("DATA_VENCIMENTO").IsNull() && !F("DATA_EMISSAO").IsNull())
        prazo = std::floor(F("DATA_VENCIMENTO").AsDateTime()) - std::floor(F("DATA_EMISSAO").AsDateTime());
    }
    // MIN over no rows is null and becomes -1, meaning the commitment has no term of its own. With
    // several, the smallest counts.
    const db::Value proprio = Sessao().QueryValue(
        "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM TALVO_FIN.PARAMETROS_EMPENHO PE"
        " JOIN TALVO_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO"
        " WHERE PE.CODIGO_EMPENHO = :empenho AND P.CODIGO_EMPRESA = :empresa",
        p);
    // A commitment's own 0 is a real setting and lifts the company's limit: with 10 for the
    // company and 0 here, no term is checked.
    if (!proprio.IsNull() && proprio.AsFloat() >= 0) minimo = proprio.AsFloat();
    // With a minimum of 10, a term of 10 passes and 9 is refused unless LiberaVencimentoPagar
    // returns 1. That exception is asked for only when supplier and due date are both filled,
    // since both are passed on as plain values.
    if (minimo > 0 && prazo < minimo &&
        !(!F("CODIGO_FORNECEDOR").IsNull() && !F("DATA_VENCIMENTO").IsNull() &&
          LiberaVencimentoPagar(F("NUMERO_TITULO").AsString(), QString::fromStdString(usuario.AsString()).toUpper().toStdString(),
                                F("CODIGO_EMPRESA").AsFloat(), F("CODIGO_FORNECEDOR").AsFloat(),
                                F("DATA_VENCIMENTO").AsDateTime()) == 1))
      Recusa("O prazo de vencimento deve ser maior que " + db::FormatFloat("0", minimo) + " dias!", ui::mtInformation);
  }
  // 6. Under the unified chart, the account decides.
  if (unificado) {
    TF_Titulo_Pagar_Detalhe_Custo* dlg = F_Titulo_Pagar_Detalhe_Custo;
    if (dlg) dlg->verifica_conta_contabil(empenho);
    db::Statement s = Sessao().Prepare(std::string("SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL,"
                                                   " NVL(CC.POSSUI_CENTRO_CUSTO, 0),"
                                                   " (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                                                   "   WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)"
                                                   " FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_CONTA_CONTABIL IN (") +
                                       kContaDoEmpenho + ")");
    s.BindAll(p);
    db::Value conta;
    int64_t centro = 0, objetos = 0;
    // If the commitment has no account, all three stay at their defaults: the object test is
    // skipped, the object is cleared, and the last check of this step refuses the row when a
    // commitment is given.
    if (s.Step()) {
      conta = s.Column(0);
      centro = s.Column(1).AsInteger();
      objetos = s.Column(2).AsInteger();
    }
    // Here a single link is enough to demand a match, and the user plays no part. A row without an
    // object fails as soon as the account has any link.
    if (objetos >= 1 &&
        !Existe("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                " JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO"
                " WHERE O.ATIVO = 1 AND CO.CODIGO_CONTA_CONTABIL = :conta AND CO.CODIGO_OBJETO_CUSTO = :objeto",
                {{"conta", conta}, {"objeto", objeto()}}))
      Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ui::mtError);
    // An account that keeps no cost centre stores the row without an object, dropping the entered
    // one without a message. This must stay after the test above, which still needs that object.
    if (centro == 0 && temObjeto()) ds.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    if (!empenho.IsNull() &&
        !Existe(std::string("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_GER.EMPENHO E"
                            " JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                            " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                            "   AND G.TIPO IN ('D', 'I') AND EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC"
                            "   WHERE CC.CODIGO_CONTA_CONTABIL IN (") +
                    kContaDoEmpenho + ") AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)",
                p))
      Recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
             "Plano de Contas! ",
             ui::mtError);
  }
  // 7. An invoice's rows after the cut-over keep their destination.
  if (NotaComCustoFechado()) {
    // Compares as text because both fields are codes, and treats a move between null and a value
    // as a change.
    auto mudou = [&ds](const char* c) {
      const db::Field& f = ds.FieldByName(c);
      const db::Value antigo = f.OldValue();
      if (antigo.IsNull() != f.IsNull()) return true;
      return !f.IsNull() && antigo.AsString() != f.AsString();
    };
    // On these titles an existing row may still change its value, note or history, but no row may
    // be added or moved to another commitment or object. An object cleared in step 6 counts as
    // moved.
    if (ds.State() == db::DataSetState::Insert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO"))
      Recusa("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
             "Entrada, é necessário ajustar a Distribuição Financeira da Nota!",
             ui::mtError);
  }
  // 8. The history's key.
  const db::Field& historico = ds.FieldByName("CODIGO_HISTORICO");
  // The user works with the history's code, while the table stores its ID. The ID is looked up
  // again on each post, so one set elsewhere is overwritten, and a blank code removes the link.
  ds.FieldByName("ID_HISTORICO")
      .SetValue(Vazio(historico) ? db::Value()
                                 : BuscaCampo("TALVO_FIS.HISTORICO", "ID_HISTORICO", "Codigo_Historico", historico.Value()));
}
