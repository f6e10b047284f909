// The supplier form's "Contabilidade" beside the general account: the accounts per company (a
// supplier has either the general account of its row or one account per company, each row
// written at once), the accounts per entry category and the automatic analytic account.
#include <QColor>
#include <stdexcept>
#include <string>
#include <tuple>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "registry/ContaAnaliticaAutomatica.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Fornecedor_Conta_Categoria.h"

namespace {

// Spliced in right after SELECT as an SQL comment. It carries no spaces of its own, so the text
// before it ends in a space and the text after it starts with one.
const char* const kPRG = "/*PRG # 4371*/";

// The connection behind Database1, the database both grid queries are bound to as well.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Null, "" and a run of spaces all count as empty, since find_first_not_of gives npos for the last
// two. "0" does not, so a typed zero still goes through the lookups.
bool Vazio(const db::Field& f) { return f.IsNull() || f.AsString().find_first_not_of(' ') == std::string::npos; }

// The grid handlers test this before they set fields or post, because they also run while the user
// merely moves through stored rows.
bool EmEdicao(const db::DataSet& ds) {
  return ds.State() == db::DataSetState::Insert || ds.State() == db::DataSetState::Edit;
}

// The company, when it exists and has a chart of accounts: its name, else null.
db::Value EmpresaComPlano(const db::Value& empresa) {
  // MAX without GROUP BY yields exactly one row, so an unknown company, or one without a chart of
  // accounts, comes back as null and not as an empty result. Callers test IsNull alone.
  return Sessao().QueryValue(std::string("SELECT ") + kPRG +
                                 " MAX(E.razao_social) FROM TALVO_FIS.EMPRESA E WHERE E.codigo_empresa = :codigo_empresa"
                                 " AND Exists (Select 1 from talvo_fis.conta_contabil c where c.codigo_empresa ="
                                 " e.codigo_empresa )",
                             {{"codigo_empresa", empresa}});
}

// The account with that number of that company among the supplier accounts.
ContaFornecedor LeContaDaEmpresa(const db::Value& conta, const db::Value& empresa) {
  // Inactive accounts and accounts with children are returned too, with their flags, so the caller
  // can give each refusal its own message. NVL makes a null ATIVA read as inactive. With a null
  // company the comparison matches no row and the account counts as not found.
  auto q = Sessao().Prepare(
      std::string("SELECT ") + kPRG +
      " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO_CONTA, NVL(CC.ATIVA, 0),"
      " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FROM TALVO_FIS.CONTA_CONTABIL CC"
      " JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF ON CF.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
      " WHERE CC.CONTA = :CONTA AND CC.CODIGO_EMPRESA = :EMPRESA");
  // The number the user types is bound here, not the key. The same number can exist in several
  // companies, each with its own CODIGO_CONTA_CONTABIL, so the company has to go with it.
  q.Bind("CONTA", conta);
  q.Bind("EMPRESA", empresa);
  return LeContaFornecedor(q);
}

// Writes the grid's cached change at once (committed with the session's work).
void GravaJa(db::Query& q) {
  db::Database& base = DataModule_Library->Database1;
  // True when no transaction was open, so this call starts one. It decides who rolls back: on an
  // error only a transaction begun here is undone, and one begun by a caller is left for that
  // caller to end.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    q.ApplyUpdates();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  // The test is on the open transaction and not on propria, so a transaction the caller had begun
  // is committed here as well. Do not call this in the middle of work that may still have to be
  // undone.
  if (base.InTransaction()) base.Commit();
  // Reached after both the apply and the commit went through. When either throws, this is skipped
  // and the change is not marked as done.
  q.CommitUpdates();
}

// Does not come back to its caller: Abort leaves the running handler by a silent exception. The
// checks below therefore have no return after it, and whatever must happen on a refusal, such as
// moving the focus, has to be done before the call.
void Recusa(const std::string& texto, ui::MsgDlgType tipo = ui::mtError) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

}  // namespace

void TF_Entidade2_Fornecedor::CriaContasPorEmpresa() {
  // With cached updates a Post or Delete changes the grid's copy alone; GravaJa then sends it to
  // the database. The select joins three tables, so the update object supplies the statements for
  // the one table that is written.
  Q_ParametroConta.SetDatabase(&DataModule_Library->Database1);
  Q_ParametroConta.SetCachedUpdates(true);
  Q_ParametroConta.SetUpdateObject(&Upd_ParametroConta);
  // The left joins keep a row visible when it has no account, a state that
  // Q_ParametroContaBeforePost accepts.
  Q_ParametroConta.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " PF.ID_PARAMETRO_FORNECEDOR, PF.CODIGO_FORNECEDOR, PF.CODIGO_EMPRESA, PF.CODIGO_CONTA_CONTABIL,"
      " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, CC.CONTA, CC.DESCRICAO_CONTA"
      " FROM TALVO_FIS.PARAMETRO_FORNECEDOR PF LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PF.CODIGO_EMPRESA"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = PF.CODIGO_CONTA_CONTABIL"
      " WHERE PF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY PF.ID_PARAMETRO_FORNECEDOR");
  // Only the four columns of the table itself are written. The company name, account number and
  // account description are joined in for display, so an edit of CONTA reaches the database only
  // through CODIGO_CONTA_CONTABIL, which the handlers must fill.
  Upd_ParametroConta.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA,"
      " CODIGO_CONTA_CONTABIL) VALUES (:ID_PARAMETRO_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA,"
      " :CODIGO_CONTA_CONTABIL)");
  // The OLD_ parameter carries the key as it was read, before any edit. The supplier is not among
  // the columns set, so a row cannot move to another supplier.
  Upd_ParametroConta.ModifySQL.SetText(
      "UPDATE TALVO_FIS.PARAMETRO_FORNECEDOR SET CODIGO_EMPRESA = :CODIGO_EMPRESA,"
      " CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR");
  Upd_ParametroConta.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.PARAMETRO_FORNECEDOR WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR");
  // Set again at each opening. No column is required at this level; which ones may stay empty is
  // decided in Q_ParametroContaBeforePost.
  Q_ParametroConta.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Rows come only from "Adiciona": the grid's own insert and arrow-down keys add nothing.
  Q_ParametroConta.BeforeInsert = [this](db::DataSet& ds) {
    // sbAdicionaContaEmpresaClick sets the tag to 1 right before Append, and AfterInsert puts it
    // back to 0, so one click lets one insert through.
    if (Q_ParametroContaTag != 1) ui::Abort();
    ds.Last();
  };
  Q_ParametroConta.AfterInsert = [this](db::DataSet& ds) {
    Q_ParametroContaTag = 0;
    // The key is drawn as soon as the row is begun, before the user has typed anything, so a row
    // that is cancelled later leaves its number unused.
    ds.FieldByName("ID_PARAMETRO_FORNECEDOR").SetAsFloat(ProximaSequencia("talvo_fis.sq_parametro_fornecedor"));
    ds.FieldByName("CODIGO_FORNECEDOR").SetValue(F("CODIGO_FORNECEDOR").Value());
  };
  Q_ParametroConta.BeforePost = [this](db::DataSet& ds) { Q_ParametroContaBeforePost(ds); };
  // Makes each accepted row permanent at once. An error from the database comes out of the Post
  // that caused it.
  Q_ParametroConta.AfterPost = [this](db::DataSet&) { GravaJa(Q_ParametroConta); };
  DS_ParametroConta.OnDataChange = [this](db::DataSource&, db::Field*) {
    // This handler is installed before the buttons are built. sbExcluiContaEmpresa is created
    // after sbAdicionaContaEmpresa, so testing it covers both. Deleting also follows the enabled
    // state of the add button: where adding is locked, so is deleting.
    if (sbExcluiContaEmpresa)
      sbExcluiContaEmpresa->SetEnabled(sbAdicionaContaEmpresa->Enabled() && Q_ParametroConta.Active() &&
                                       !Q_ParametroConta.IsEmpty());
  };

  auto* caixa = new ui::GroupBox(this, "gbPorEmpresa", tsContabilidade);
  caixa->SetCaption("Por Empresa");
  caixa->SetBounds(8, 146, 770, 150);
  auto botao = [&](const char* nome, const char* texto, int x) {
    auto* b = new ui::SpeedButton(this, nome, caixa);
    b->SetCaption(texto);
    b->SetBounds(x, 18, 90, 24);
    return b;
  };
  sbAdicionaContaEmpresa = botao("sbAdicionaContaEmpresa", "&Adiciona", 8);
  sbExcluiContaEmpresa = botao("sbExcluiContaEmpresa", "E&xclui", 102);
  DBGrid3 = new ui::GridTableView(this, "DBGrid3", caixa);
  DBGrid3->SetBounds(8, 46, 754, 96);
  auto coluna = [this](const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid3") + campo, DBGrid3, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };
  // The order of these four calls fixes the column indexes used elsewhere: 0 is the company, where
  // a new row starts, and 2 is the account, where a refused row gets its focus. Inserting or
  // moving a column means changing those SetFocusedColumnIndex calls.
  coluna("CODIGO_EMPRESA", "Empresa", 70);
  // Read-only because the handlers fill it from the company code; the same goes for the account
  // description.
  coluna("RAZAO_SOCIAL_EMPRESA", "Razão Social", 280)->SetReadOnly(true);
  coluna("CONTA", "Conta", 120);
  coluna("DESCRICAO_CONTA", "Descrição", 260)->SetReadOnly(true);
  DBGrid3->SetDataSource(&DS_ParametroConta);
  DBGrid3->SetEditable(true);
  sbAdicionaContaEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaContaEmpresaClick);
  sbExcluiContaEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbExcluiContaEmpresaClick);
  DBGrid3->OnColExit = [this](ui::GridView*, ui::GridColumn* saiu) { DBGrid3ColExit(saiu); };
  DBGrid3->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) { DBGrid3KeyDown(c, key); };
  // Leaving the grid writes the row being typed.
  DBGrid3->OnExit = [this](ui::Component*) {
    // The post runs the full checks of Q_ParametroContaBeforePost, so leaving the grid can still
    // be refused, and a row without a company is dropped.
    if (EmEdicao(Q_ParametroConta)) Q_ParametroConta.Post();
  };
  auto* menu = new ui::PopupMenu(this, "pmContaEmpresa");
  DBGrid3->SetPopupMenu(menu);
  for (auto [nome, legenda, atalho, b] : {std::tuple{"AdicionaContaEmpresa1", "&Adiciona", "Ins", sbAdicionaContaEmpresa},
                                          std::tuple{"ModificaContaEmpresa1", "&Modifica", "Enter", sbAdicionaContaEmpresa},
                                          std::tuple{"ExcluiContaEmpresa1", "&Exclui", "Ctrl+Del", sbExcluiContaEmpresa}}) {
    auto* item = AddMenuItem(*this, menu, nome, legenda, atalho);
    // A structured binding cannot be captured by a lambda before C++20, so the button is copied
    // into a plain variable first. The capture is by value because the lambda outlives the loop.
    ui::SpeedButton* botaoItem = b;
    item->OnClick = [botaoItem](ui::Component*) {
      // The menu and its shortcuts obey the button: what disables the button disables the menu
      // entry too.
      if (botaoItem->Enabled()) botaoItem->Click();
    };
  }
  // The rows are typed in the grid: no dialog to change them in.
  static_cast<ui::MenuItem*>(FindComponent("ModificaContaEmpresa1"))->Visible = false;
}

void TF_Entidade2_Fornecedor::AbreContasPorEmpresa() {
  // The parameter takes effect at the next opening, hence close, set, open. Without a supplier row
  // the query still opens, for supplier code 0, so the grid keeps an active dataset behind it.
  Q_ParametroConta.Close();
  Q_ParametroConta.ParamByName("CODIGO_FORNECEDOR")
      .SetValue(qryFornecedor.Active() && !qryFornecedor.IsEmpty() ? F("CODIGO_FORNECEDOR").Value() : db::Value(0));
  Q_ParametroConta.Open();
}

void TF_Entidade2_Fornecedor::sbAdicionaContaEmpresaClick(ui::Component*) {
  // Keeps the rule that the general account and the accounts per company exclude each other. It is
  // tested before the supplier is saved, so a refusal stores nothing.
  if (qryFornecedor.Active() && !qryFornecedor.IsEmpty() && !Vazio(F("CONTA")))
    Recusa("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.", ui::mtWarning);
  // The rows carry the supplier's code and are written at once, so the supplier has to be stored
  // before the first one. When that save does not go through, no row is begun.
  if (!SalvaFornecedorPrimeiro()) return;
  // Has to stay directly before Append: without it BeforeInsert aborts the insert.
  Q_ParametroContaTag = 1;
  Q_ParametroConta.Append();
  // Starts on the company, because the account typed afterwards is looked up within that company.
  DBGrid3->SetFocusedColumnIndex(0);
  Foca(DBGrid3);
}

void TF_Entidade2_Fornecedor::sbExcluiContaEmpresaClick(ui::Component*) {
  // The deletion ends here quietly when the button is locked or the grid has no rows, before the
  // question is asked.
  if (!sbExcluiContaEmpresa->Enabled() || Q_ParametroConta.IsEmpty()) return;
  if (GetApplication()->MessageBox("Deseja excluir o registro ?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
      ui::IDYES)
    return;
  Q_ParametroConta.Delete();
  // There is no AfterDelete handler to do this, so without the call the deletion would remain in
  // the cache and the row would still be in the table.
  GravaJa(Q_ParametroConta);
}

// Validates the cell just left and fills the columns derived from it. The company step only
// completes the row being typed; the account step also posts it, which leads through
// Q_ParametroContaBeforePost to AfterPost and the write.
void TF_Entidade2_Fornecedor::DBGrid3ColExit(ui::GridColumn* coluna) {
  db::DataSet& ds = Q_ParametroConta;
  if (!coluna || !EmEdicao(ds)) return;
  if (coluna->FieldName() == "CODIGO_EMPRESA") {
    if (Vazio(ds.FieldByName("CODIGO_EMPRESA"))) {
      // Leaving the company blank gives up the edit: a new row disappears and a stored one gets
      // its former values back.
      ds.Cancel();
      return;
    }
    const db::Value nome = EmpresaComPlano(ds.FieldByName("CODIGO_EMPRESA").Value());
    // The refusal comes before the name is set, so the row stays in edit with the company as
    // typed.
    if (nome.IsNull()) Recusa("Empresa inexistente ou não possui Plano de Contas cadastrado!");
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(nome);
  } else if (coluna->FieldName() == "CONTA" || coluna->FieldName() == "DESCRICAO_CONTA") {
    // Stricter than the check at post: here a blank account cancels the edit, while
    // Q_ParametroContaBeforePost lets a row with a company and no account through. Clearing the
    // account of a stored row and moving to the next column thus restores the old account.
    if (Vazio(ds.FieldByName("CONTA"))) {
      ds.Cancel();
      return;
    }
    const ContaFornecedor c = LeContaDaEmpresa(ds.FieldByName("CONTA").Value(), ds.FieldByName("CODIGO_EMPRESA").Value());
    // Must come first. A result that was not found has ativa and filhos at false, so testing the
    // active flag earlier would report an account that does not exist as deactivated.
    if (!c.achou) Recusa("Conta inexistente ou não cadastrada para esta empresa!");
    if (c.filhos) Recusa("A conta não é do último nível !");
    if (!c.ativa) Recusa("Conta Contábil informada está desativada!");
    ds.FieldByName("DESCRICAO_CONTA").SetValue(c.descricao);
    ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
    // Everything the row needs is filled by now. The post repeats the account checks, since it can
    // also be reached without passing through this column.
    ds.Post();
  }
}

void TF_Entidade2_Fornecedor::DBGrid3KeyDown(ui::GridColumn* coluna, int& key) {
  db::DataSet& ds = Q_ParametroConta;
  // F3 searches only in a row being typed; on a stored row merely selected the key passes on
  // untouched.
  if (key != Qt::Key_F3 || !coluna || !EmEdicao(ds)) return;
  // Marks the key as used, so it is not handled again after the search closes.
  key = 0;
  if (coluna->FieldName() == "CODIGO_EMPRESA") {
    const db::Value e = PesquisaGlobal5(GetApplication())
                            .Open(std::string("SELECT ") + kPRG +
                                      " E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\" FROM TALVO_FIS.EMPRESA E"
                                      " WHERE EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA ="
                                      " E.CODIGO_EMPRESA) ORDER BY E.Razao_Social",
                                  1, 2, 3, pgWordSearch, "");
    // Nothing was chosen: the row keeps what was typed and stays in edit.
    if (e.IsNull()) return;
    ds.FieldByName("CODIGO_EMPRESA").SetValue(e);
    // The list above uses the same condition as EmpresaComPlano, a company with a chart of
    // accounts, so the chosen company has its name read without a further test.
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(EmpresaComPlano(e));
  } else if (coluna->FieldName() == "CONTA") {
    const db::Value empresa = ds.FieldByName("CODIGO_EMPRESA").Value();
    // Only informs: when no usable account exists the message is shown and the search opens all
    // the same. A row without a company passes 0, which makes the count cover the accounts of all
    // companies.
    VerificaContasFornecedor(empresa.IsNull() ? 0 : static_cast<int64_t>(empresa.AsFloat()));
    // The company goes into the text of the statement, so it is turned into a whole number first:
    // 12 read as the double 12.0 becomes "12", where to_string on the double would give
    // "12.000000". The list leaves out accounts with children but not inactive ones; an inactive
    // choice is refused at post.
    const db::Value conta =
        PesquisaGlobal5(GetApplication())
            .Open(std::string("SELECT ") + kPRG +
                      " C.Conta \"Código\", C.Classificacao \"Classificação\", C.DESCRICAO_CONTA \"Descrição\""
                      " FROM TALVO_FIS.CONTA_CONTABIL C JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF"
                      " ON CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL"
                      " WHERE TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
                      " AND C.CODIGO_EMPRESA = " + std::to_string(static_cast<int64_t>(empresa.IsNull() ? 0 : empresa.AsFloat())) +
                      " ORDER BY C.Classificacao",
                  1, 2, 3, pgWordSearch, "");
    if (conta.IsNull()) return;
    ds.FieldByName("CONTA").SetValue(conta);
    // The search returns the account number of its first column, so the key and the description
    // are read again for the row's company.
    const ContaFornecedor c = LeContaDaEmpresa(conta, empresa);
    ds.FieldByName("DESCRICAO_CONTA").SetValue(c.descricao);
    ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
    // No refusal is tested in this method: the post goes through Q_ParametroContaBeforePost, which
    // has the checks and their messages.
    if (EmEdicao(ds)) ds.Post();
  }
}

// The one gate in front of the write, whether the post comes from leaving the account column, from
// the F3 search or from leaving the grid. It also settles the account key that is stored.
void TF_Entidade2_Fornecedor::Q_ParametroContaBeforePost(db::DataSet& ds) {
  if (Vazio(ds.FieldByName("CODIGO_EMPRESA"))) {
    // Cancel drops the row and Abort then stops the post that is under way, which no longer has a
    // row in edit to write.
    ds.Cancel();
    ui::Abort();
  }
  if (Vazio(ds.FieldByName("CONTA"))) {
    // The key has to be cleared along with the number. Otherwise a row whose account was blanked
    // would still store the former account, because the key is what the update writes.
    ds.FieldByName("CODIGO_CONTA_CONTABIL").Clear();
    ds.FieldByName("DESCRICAO_CONTA").Clear();
    return;
  }
  // First of two lookups, and it ignores the company: is the number an active last-level supplier
  // account anywhere? With no match MAX gives null. A number valid only in another company passes
  // here and is refused by the second lookup, with a different message.
  const db::Value descricao = Sessao().QueryValue(
      std::string("SELECT ") + kPRG +
          " MAX(C.DESCRICAO_CONTA) FROM TALVO_FIS.CONTA_CONTABIL C JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF"
          " ON CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.CONTA = :CONTA AND C.ATIVA = 1"
          " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0",
      {{"CONTA", ds.FieldByName("CONTA").Value()}});
  if (descricao.IsNull()) {
    // The focus moves before the refusal, since nothing after Recusa runs.
    DBGrid3->SetFocusedColumnIndex(2);
    Recusa("Conta não parametrizada, ou não existe no Velmorra", ui::mtWarning);
  }
  ds.FieldByName("DESCRICAO_CONTA").SetValue(descricao);
  // The account of the row's company; one of another company only is no account of this row.
  const ContaFornecedor c = LeContaDaEmpresa(ds.FieldByName("CONTA").Value(), ds.FieldByName("CODIGO_EMPRESA").Value());
  // Set ahead of the three checks for the same reason, so each of them leaves the user on the
  // account column.
  DBGrid3->SetFocusedColumnIndex(2);
  if (!c.achou) Recusa("Conta inexistente ou não cadastrada para esta empresa!");
  if (c.filhos) Recusa("A conta não é do último nível !");
  if (!c.ativa) Recusa("Conta Contábil informada está desativada!");
  ds.FieldByName("DESCRICAO_CONTA").SetValue(c.descricao);
  // Matters when only the company was changed. Say account 2101 has key 10 in company 1 and key 55
  // in company 2: changing the row from 1 to 2 leaves the number alone, and this line replaces key
  // 10 with 55. If company 2 had no such account, the row would have been refused above.
  ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
}

// Counts the active last-level supplier accounts, of one company or, with 0, of all. It warns and
// returns in either case; a caller that has to stop must do so itself.
void TF_Entidade2_Fornecedor::VerificaContasFornecedor(int64_t empresa) {
  db::Params p;
  std::string daEmpresa;
  if (empresa != 0) {
    // The condition and its parameter are added together, so the statement never names a parameter
    // that is not bound.
    daEmpresa = " AND C.CODIGO_EMPRESA = :EMPRESA";
    p.push_back({"EMPRESA", db::Value(empresa)});
  }
  if (Sessao()
          .QueryValue(std::string("SELECT ") + kPRG +
                          " COUNT(1) QTD_CONTA FROM TALVO_FIS.CONTA_CONTABIL C JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF"
                          " ON CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.ATIVA = 1"
                          " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0" +
                          daEmpresa,
                      p)
          .AsInteger() <= 0)
    ui::MessageDlg("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                   "\"Contas de Entidades\".",
                   ui::mtInformation, ui::mbOK);
}

// --- accounts per entry category ----------------------------------------------------------------------

void TF_Entidade2_Fornecedor::CriaContasPorCategoria() {
  // Unlike the grid per company, this one is a plain list with no cached updates or update object.
  // Rows are added and changed in the dialog and deleted by a direct statement, and the list is
  // then read again.
  qryContaCategoria.SetDatabase(&DataModule_Library->Database1);
  qryContaCategoria.SQL().SetText(
      "SELECT /*PRG # 4372*/ CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.CODIGO_FORNECEDOR,"
      " CC.CODIGO_CONTA_CONTABIL, CC.ID_HISTORICO, CC.CODIGO_EMPRESA, CAT.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA,"
      " C.CONTA NUMERO_CONTA, C.DESCRICAO_CONTA, SUBSTR(H.DESCRICAO, 1, 40) DESCRICAO_HISTORICO"
      " FROM TALVO_MAT.CONTA_CATEGORIA CC"
      " LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = CC.SEQUENCIAL_CATEGORIA_ENTRADA"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
      " LEFT JOIN TALVO_FIS.HISTORICO H ON H.ID_HISTORICO = CC.ID_HISTORICO"
      " WHERE CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY CC.SEQUENCIAL_CONTA_CATEGORIA");
  auto* caixa = new ui::GroupBox(this, "gbPorCategoria", tsContabilidade);
  caixa->SetCaption("Por Categoria de Entrada");
  caixa->SetBounds(8, 300, 770, 186);
  auto botao = [&](const char* nome, const char* texto, int x) {
    auto* b = new ui::SpeedButton(this, nome, caixa);
    b->SetCaption(texto);
    b->SetBounds(x, 18, 90, 24);
    return b;
  };
  sbAdicionaContaCategoria = botao("sbAdicionaContaCategoria", "&Adiciona", 8);
  sbModificaContaCategoria = botao("sbModificaContaCategoria", "&Modifica", 102);
  sbExcluiContaCategoria = botao("sbExcluiContaCategoria", "E&xclui", 196);
  dbeContabilidade = new ui::GridTableView(this, "dbeContabilidade", caixa);
  dbeContabilidade->SetBounds(8, 46, 754, 132);
  for (auto [campo, titulo, largura] :
       {std::tuple{"CODIGO_EMPRESA", "Empresa", 60}, std::tuple{"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada", 112},
        std::tuple{"DESCRICAO_CATEGORIA_ENTRADA", "Descrição", 158}, std::tuple{"NUMERO_CONTA", "Conta Contábil", 110},
        std::tuple{"DESCRICAO_CONTA", "Descrição", 170}, std::tuple{"DESCRICAO_HISTORICO", "Histórico", 130}}) {
    // The width is part of the component's name, as in "dbeContabilidadeCODIGO_EMPRESA60".
    // Changing a width in the list above therefore renames the column, which matters to code that
    // finds it by name.
    auto* c = new ui::GridColumn(this, std::string("dbeContabilidade") + campo + std::to_string(largura),
                                 dbeContabilidade, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  dbeContabilidade->SetDataSource(&dsContaCategoria);
  dbeContabilidade->SetReadOnly(true);
  auto* menu = new ui::PopupMenu(this, "pmContaCategoria");
  dbeContabilidade->SetPopupMenu(menu);
  for (auto [nome, legenda, atalho, b] :
       {std::tuple{"AdicionaContaCategoria1", "&Adiciona", "Ins", sbAdicionaContaCategoria},
        std::tuple{"ModificaContaCategoria1", "&Modifica", "Enter", sbModificaContaCategoria},
        std::tuple{"ExcluiContaCategoria1", "&Exclui", "Ctrl+Del", sbExcluiContaCategoria}}) {
    auto* item = AddMenuItem(*this, menu, nome, legenda, atalho);
    ui::SpeedButton* botaoItem = b;
    item->OnClick = [botaoItem](ui::Component*) {
      if (botaoItem->Enabled()) botaoItem->Click();
    };
  }
  sbAdicionaContaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaContaCategoriaClick);
  sbModificaContaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbModificaContaCategoriaClick);
  sbExcluiContaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbExcluiContaCategoriaClick);
  dbeContabilidade->OnDblClick = [this](ui::Component*) {
    if (sbModificaContaCategoria->Enabled()) sbModificaContaCategoria->Click();
  };
  // Set after the three buttons exist, so no null test is needed. Changing and deleting need a row
  // and also an enabled add button, so locking that one locks all three at the next data change.
  dsContaCategoria.OnDataChange = [this](db::DataSource&, db::Field*) {
    const bool linhas = qryContaCategoria.Active() && !qryContaCategoria.IsEmpty() && sbAdicionaContaCategoria->Enabled();
    sbModificaContaCategoria->SetEnabled(linhas);
    sbExcluiContaCategoria->SetEnabled(linhas);
  };
}

void TF_Entidade2_Fornecedor::AbreContasPorCategoria() {
  // Works like AbreContasPorEmpresa, with supplier code 0 when there is no supplier row. The
  // current row is lost on reopening; a caller that wants it back has to locate it.
  qryContaCategoria.Close();
  qryContaCategoria.ParamByName("CODIGO_FORNECEDOR")
      .SetValue(qryFornecedor.Active() && !qryFornecedor.IsEmpty() ? F("CODIGO_FORNECEDOR").Value() : db::Value(0));
  qryContaCategoria.Open();
}

// The argument is not used: the whole list is read again, whichever row was saved.
void TF_Entidade2_Fornecedor::AtualizaGridContabilidade(const db::Value&) { AbreContasPorCategoria(); }

void TF_Entidade2_Fornecedor::sbAdicionaContaCategoriaClick(ui::Component*) {
  // The dialog's row belongs to a supplier code, so the supplier must be stored before the dialog
  // opens.
  if (!sbAdicionaContaCategoria->Enabled() || !SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Conta_Categoria>(this);
  // Frees the dialog on the way out, also when preparing or running it ends in an exception.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  // The sequence is 0 because a new row has none yet; the last argument asks for an insert.
  d->PreparaDetalhe(F("CODIGO_FORNECEDOR").Value(), db::Value(0), true);
  d->Executa();
}

void TF_Entidade2_Fornecedor::sbModificaContaCategoriaClick(ui::Component*) {
  if (!sbModificaContaCategoria->Enabled() || qryContaCategoria.IsEmpty()) return;
  // Kept before the dialog opens, because reopening the list afterwards loses the current row.
  const db::Value sequencial = qryContaCategoria.FieldByName("SEQUENCIAL_CONTA_CATEGORIA").Value();
  // Stays true while the dialog is open. The guard below clears it after freeing the dialog, so
  // the flag still holds during the dialog's destruction.
  modifica = true;
  {
    auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Conta_Categoria>(this);
    struct Libera {
      ui::Component* f;
      bool& modifica;
      ~Libera() {
        ui::Free(f);
        modifica = false;
      }
    } libera{d, modifica};
    d->PreparaDetalhe(F("CODIGO_FORNECEDOR").Value(), sequencial, false);
    d->Executa();
  }
  // Runs after the inner block has freed the dialog, and also when the user changed nothing.
  // Locate then returns to the row that was opened.
  AbreContasPorCategoria();
  qryContaCategoria.Locate("SEQUENCIAL_CONTA_CATEGORIA", sequencial);
}

void TF_Entidade2_Fornecedor::sbExcluiContaCategoriaClick(ui::Component*) {
  if (!sbExcluiContaCategoria->Enabled() || qryContaCategoria.IsEmpty()) return;
  if (GetApplication()->MessageBox("Deseja excluir esta linha?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
      ui::IDYES)
    return;
  // Re-read also when the delete fails (its error goes on to the error dialog).
  struct Reabre {
    TF_Entidade2_Fornecedor* f;
    ~Reabre() { f->AbreContasPorCategoria(); }
  } reabre{this};
  // The category and supplier are matched as well as the key. If the row was moved to another
  // category since the list was read, nothing is deleted and the re-read shows its present state.
  Sessao().ExecuteWith(
      "DELETE /*PRG # 4372*/ FROM TALVO_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :S"
      " AND SEQUENCIAL_CATEGORIA_ENTRADA = :C AND CODIGO_FORNECEDOR = :F",
      {{"S", qryContaCategoria.FieldByName("SEQUENCIAL_CONTA_CATEGORIA").Value()},
       {"C", qryContaCategoria.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()},
       {"F", qryContaCategoria.FieldByName("CODIGO_FORNECEDOR").Value()}});
}

// --- the automatic analytic account ------------------------------------------------------------------

void TF_Entidade2_Fornecedor::CriaContaAnaliticaAutomatica() {
  // Built hidden; MostraContaAnaliticaAutomatica decides for the current company whether it
  // appears.
  Pnl_ContaAnaliticaAutomatica = new ui::Panel(this, "Pnl_ContaAnaliticaAutomatica", tsContabilidade);
  Pnl_ContaAnaliticaAutomatica->SetBounds(8, 94, 770, 48);
  Pnl_ContaAnaliticaAutomatica->SetVisible(false);
  new ui::Label(this, "lbContaAnaliticaAutomatica", Pnl_ContaAnaliticaAutomatica, "Criar Conta Analítica Automaticamente",
                {8, 4, 300, 14});
  new ui::Label(this, "lbContaSintetica", Pnl_ContaAnaliticaAutomatica, "Conta Sintética", {8, 24, 90, 14});
  Edt_ContaSintetica = new ui::Edit(this, "Edt_ContaSintetica", Pnl_ContaAnaliticaAutomatica);
  Edt_ContaSintetica->SetBounds(100, 20, 120, 21);
  SpB_ContaSintetica = new ui::SpeedButton(this, "SpB_ContaSintetica", Pnl_ContaAnaliticaAutomatica);
  SpB_ContaSintetica->SetCaption("...");
  SpB_ContaSintetica->SetBounds(222, 20, 22, 21);
  Lbl_ContaAnalitica = new ui::Label(this, "Lbl_ContaAnalitica", Pnl_ContaAnaliticaAutomatica);
  Lbl_ContaAnalitica->SetBounds(250, 24, 380, 14);
  SpB_ConfirmaContaAnalitica = new ui::SpeedButton(this, "SpB_ConfirmaContaAnalitica", Pnl_ContaAnaliticaAutomatica);
  SpB_ConfirmaContaAnalitica->SetCaption("Confirma");
  SpB_ConfirmaContaAnalitica->SetBounds(640, 18, 90, 24);
  SpB_ConfirmaContaAnalitica->SetHint("Criar Conta Analítica de Fornecedor automaticamente.");
  SpB_ContaSintetica->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::SpB_ContaSinteticaClick);
  Edt_ContaSintetica->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::Edt_ContaSinteticaExit);
  Edt_ContaSintetica->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    // Calls the handler itself and not Click, so the test of Enabled at the start of
    // SpB_ContaSinteticaClick is what stops F3 while the panel is locked.
    ui::Dispatch(this, [this] { SpB_ContaSintetica->OnClick(SpB_ContaSintetica); });
  };
  SpB_ConfirmaContaAnalitica->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::SpB_ConfirmaContaAnaliticaClick);
}

void TF_Entidade2_Fornecedor::MostraContaAnaliticaAutomatica() {
  // The setting is read for the current company on each call, so this has to be called again when
  // the company changes.
  const bool usa = registro::UtilizaContaAnaliticaAutomatica(registro::kContaAnaliticaFornecedor, EmpresaAtual());
  Pnl_ContaAnaliticaAutomatica->SetVisible(usa);
  if (usa) PreparaContaAnaliticaAutomatica();
}

// Empties the panel and locks it when the supplier already has an account in the current company.
// It runs when the panel is shown and again after an account was created, so the lock reflects the
// new state.
void TF_Entidade2_Fornecedor::PreparaContaAnaliticaAutomatica() {
  Edt_ContaSintetica->SetText("");
  Lbl_ContaAnalitica->SetCaption("");
  const db::Value fornecedor = qryFornecedor.IsEmpty() ? db::Value() : F("CODIGO_FORNECEDOR").Value();
  const bool livre = !ExisteContaContabilFornecedor(EmpresaAtual(), fornecedor);
  Edt_ContaSintetica->SetEnabled(livre);
  Edt_ContaSintetica->SetColor(livre ? QColor(Qt::white) : ui::ReadOnlyColor());
  SpB_ContaSintetica->SetEnabled(livre);
  SpB_ConfirmaContaAnalitica->SetEnabled(livre);
}

bool TF_Entidade2_Fornecedor::ExisteContaContabilFornecedor(int64_t empresa, const db::Value& fornecedor) {
  // The function answers in text: "S" means yes, and anything else, null included, counts as no.
  return Sessao()
             .QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_CONTABIL_FORNEC(:p_codigo_empresa,"
                         " :p_codigo_fornecedor) resultado FROM TALVO.DUAL",
                         {{"p_codigo_empresa", db::Value(empresa)}, {"p_codigo_fornecedor", fornecedor}})
             .AsString() == "S";
}

bool TF_Entidade2_Fornecedor::ExisteContaVinculada(int64_t empresa, const db::Value& fornecedor) {
  // A separate question from ExisteContaContabilFornecedor: that one locks the panel, while this
  // one only makes the confirmation ask whether to replace the linked account.
  return Sessao()
             .QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.Existe_Conta_Vinculada(:p_codigo_empresa,"
                         " :p_codigo_fornecedor) resultado FROM TALVO.DUAL",
                         {{"p_codigo_empresa", db::Value(empresa)}, {"p_codigo_fornecedor", fornecedor}})
             .AsString() == "S";
}

// Takes the number of the synthetic account as typed, not its key. The COMMIT ends the session's
// whole transaction, so other work pending on it becomes permanent too and cannot be rolled back
// by the caller.
void TF_Entidade2_Fornecedor::InsereContaAnaliticaFornecedor(const std::string& contaSintetica, int64_t empresa,
                                                             const db::Value& fornecedor) {
  // The block commits by itself, as the routine's callers always have.
  Sessao().ExecuteWith(
      "BEGIN TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.insere_conta_analitica_fornec(:codigo_empresa, :codigo_fornecedor,"
      " :codigo_conta_sintetica); COMMIT; END;",
      {{"codigo_empresa", db::Value(empresa)},
       {"codigo_fornecedor", fornecedor},
       {"codigo_conta_sintetica", db::Value(contaSintetica)}});
}

void TF_Entidade2_Fornecedor::CarregaContaContabilFornecedor(const db::Value& fornecedor) {
  auto q = Sessao().Prepare(std::string("SELECT ") + kPRG +
                            " CC.CONTA, CC.DESCRICAO_CONTA FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_FIS.CONTA_CONTABIL CC"
                            " ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL WHERE F.CODIGO_FORNECEDOR = :F");
  q.Bind("F", fornecedor);
  // The inner join gives no row when the supplier has no general account, and the form is then
  // left as it is.
  if (!q.Step()) return;
  // Both values are taken out of the statement before the supplier is edited and saved.
  const db::Value conta = q.Column(0), descricao = q.Column(1);
  Edita();
  F("CONTA").SetValue(conta);
  F("DESCRICAO_CONTA").SetValue(descricao);
  GravaFornecedor();
  // Edit mode is entered again after the save, so the user can go on typing in the form.
  Edita();
}

void TF_Entidade2_Fornecedor::SpB_ContaSinteticaClick(ui::Component*) {
  if (!SpB_ContaSintetica->Enabled()) return;
  Foca(Edt_ContaSintetica);
  const db::Value conta = registro::PesquisaPalavra(
      *this, registro::SqlContasSinteticas(registro::kContaAnaliticaFornecedor, EmpresaAtual()), 2);
  if (conta.IsNull()) return;
  Edt_ContaSintetica->SetText(conta.AsString());
  // A number picked in the search takes the same path as a typed one: the exit handler checks it
  // and fills the label.
  Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

void TF_Entidade2_Fornecedor::Edt_ContaSinteticaExit(ui::Component*) {
  const std::string numero = Edt_ContaSintetica->Text();
  // A blank number is no error here, so the user can leave the field; the confirmation is where it
  // becomes required.
  if (numero.find_first_not_of(' ') == std::string::npos) {
    Lbl_ContaAnalitica->SetCaption("");
    return;
  }
  const db::Value descricao =
      registro::DescricaoContaSintetica(registro::kContaAnaliticaFornecedor, numero, EmpresaAtual());
  if (descricao.IsNull()) {
    // The focus and the label are handled before Abort, which ends the handler. Clearing the label
    // keeps the description of an earlier number from standing beside the refused one.
    Foca(Edt_ContaSintetica);
    Lbl_ContaAnalitica->SetCaption("");
    ui::Abort();
  }
  Lbl_ContaAnalitica->SetCaption(descricao.AsString());
}

void TF_Entidade2_Fornecedor::SpB_ConfirmaContaAnaliticaClick(ui::Component*) {
  if (!SpB_ConfirmaContaAnalitica->Enabled()) return;
  // The supplier row is stored first; its checks stop here with their message.
  Edita();
  // Called by hand so that this field's exit check runs even if the focus never left it before the
  // click. It comes after Edita, with the supplier already in edit.
  memChavePixExit(memChavePix);
  if (!GravaFornecedor()) return;
  const std::string numero = Edt_ContaSintetica->Text();
  // Tested after the save, so the supplier stays stored when the number is missing. The same holds
  // when one of the questions below is answered with no.
  if (numero.find_first_not_of(' ') == std::string::npos)
    Recusa("Conta Sintética não foi informada. Por Favor Verifique.");
  if (ui::MessageDlg("Deseja incluir Conta Contábil Automaticamente?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  const db::Value fornecedor = F("CODIGO_FORNECEDOR").Value();
  const int64_t empresa = EmpresaAtual();
  // The second question appears only if an account is already linked; otherwise the && skips it.
  // An answer other than yes stops before anything is replaced.
  if (ExisteContaVinculada(empresa, fornecedor) &&
      ui::MessageDlg("Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    ui::Abort();
  try {
    InsereContaAnaliticaFornecedor(numero, empresa, fornecedor);
  } catch (const db::DbError& e) {
    // Only database errors get the explanatory text in front; an exception of another type passes
    // on unchanged. The success message and the reloads below are skipped in both cases.
    throw std::runtime_error(std::string("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.what());
  }
  ui::MessageDlg("Processo realizado com sucesso.", ui::mtInformation, ui::mbOK);
  // The package may have changed the supplier's own row or the rows per company, so both are read
  // again. The panel comes last, because its lock depends on the accounts that now exist.
  CarregaContaContabilFornecedor(fornecedor);
  AbreContasPorEmpresa();
  PreparaContaAnaliticaAutomatica();
}
