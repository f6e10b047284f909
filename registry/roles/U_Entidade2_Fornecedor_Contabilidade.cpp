// The supplier form's accounts per company ("Por Empresa" on "Contabilidade"): a supplier has
// either the general account of its row or one account per company, each row written at once.
#include <string>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

namespace {

const char* const kPRG = "/*PRG # 4371*/";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

bool Vazio(const db::Field& f) { return f.IsNull() || f.AsString().find_first_not_of(' ') == std::string::npos; }

bool EmEdicao(const db::DataSet& ds) {
  return ds.State() == db::DataSetState::Insert || ds.State() == db::DataSetState::Edit;
}

// The company, when it exists and has a chart of accounts: its name, else null.
db::Value EmpresaComPlano(const db::Value& empresa) {
  return Sessao().QueryValue(std::string("SELECT ") + kPRG +
                                 " MAX(E.razao_social) FROM TALVO_FIS.EMPRESA E WHERE E.codigo_empresa = :codigo_empresa"
                                 " AND Exists (Select 1 from talvo_fis.conta_contabil c where c.codigo_empresa ="
                                 " e.codigo_empresa )",
                             {{"codigo_empresa", empresa}});
}

struct ContaDaEmpresa {
  bool achou = false;
  db::Value codigo, descricao;
  bool ativa = false, filhos = false;
};

// The account with that number of that company among the supplier accounts.
ContaDaEmpresa LeContaDaEmpresa(const db::Value& conta, const db::Value& empresa) {
  auto q = Sessao().Prepare(
      std::string("SELECT ") + kPRG +
      " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO_CONTA, NVL(CC.ATIVA, 0),"
      " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FROM TALVO_FIS.CONTA_CONTABIL CC"
      " JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF ON CF.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
      " WHERE CC.CONTA = :CONTA AND CC.CODIGO_EMPRESA = :EMPRESA");
  q.Bind("CONTA", conta);
  q.Bind("EMPRESA", empresa);
  ContaDaEmpresa c;
  if (!q.Step()) return c;
  c.achou = true;
  c.codigo = q.Column(0);
  c.descricao = q.Column(1);
  c.ativa = q.Column(2).AsInteger() != 0;
  c.filhos = q.Column(3).AsInteger() != 0;
  return c;
}

// Writes the grid's cached change at once (committed with the session's work).
void GravaJa(db::Query& q) {
  db::Database& base = DataModule_Library->Database1;
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    q.ApplyUpdates();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  if (base.InTransaction()) base.Commit();
  q.CommitUpdates();
}

void Recusa(const std::string& texto, ui::MsgDlgType tipo = ui::mtError) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

}  // namespace

void TF_Entidade2_Fornecedor::CriaContasPorEmpresa() {
  Q_ParametroConta.SetDatabase(&DataModule_Library->Database1);
  Q_ParametroConta.SetCachedUpdates(true);
  Q_ParametroConta.SetUpdateObject(&Upd_ParametroConta);
  Q_ParametroConta.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " PF.ID_PARAMETRO_FORNECEDOR, PF.CODIGO_FORNECEDOR, PF.CODIGO_EMPRESA, PF.CODIGO_CONTA_CONTABIL,"
      " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, CC.CONTA, CC.DESCRICAO_CONTA"
      " FROM TALVO_FIS.PARAMETRO_FORNECEDOR PF LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PF.CODIGO_EMPRESA"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = PF.CODIGO_CONTA_CONTABIL"
      " WHERE PF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY PF.ID_PARAMETRO_FORNECEDOR");
  Upd_ParametroConta.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA,"
      " CODIGO_CONTA_CONTABIL) VALUES (:ID_PARAMETRO_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA,"
      " :CODIGO_CONTA_CONTABIL)");
  Upd_ParametroConta.ModifySQL.SetText(
      "UPDATE TALVO_FIS.PARAMETRO_FORNECEDOR SET CODIGO_EMPRESA = :CODIGO_EMPRESA,"
      " CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR");
  Upd_ParametroConta.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.PARAMETRO_FORNECEDOR WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR");
  Q_ParametroConta.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Rows come only from "Adiciona": the grid's own insert and arrow-down keys add nothing.
  Q_ParametroConta.BeforeInsert = [this](db::DataSet& ds) {
    if (Q_ParametroContaTag != 1) ui::Abort();
    ds.Last();
  };
  Q_ParametroConta.AfterInsert = [this](db::DataSet& ds) {
    Q_ParametroContaTag = 0;
    ds.FieldByName("ID_PARAMETRO_FORNECEDOR").SetAsFloat(ProximaSequencia("talvo_fis.sq_parametro_fornecedor"));
    ds.FieldByName("CODIGO_FORNECEDOR").SetValue(F("CODIGO_FORNECEDOR").Value());
  };
  Q_ParametroConta.BeforePost = [this](db::DataSet& ds) { Q_ParametroContaBeforePost(ds); };
  Q_ParametroConta.AfterPost = [this](db::DataSet&) { GravaJa(Q_ParametroConta); };
  DS_ParametroConta.OnDataChange = [this](db::DataSource&, db::Field*) {
    if (sbExcluiContaEmpresa)
      sbExcluiContaEmpresa->SetEnabled(sbAdicionaContaEmpresa->Enabled() && Q_ParametroConta.Active() &&
                                       !Q_ParametroConta.IsEmpty());
  };

  auto* caixa = new ui::GroupBox(this, "gbPorEmpresa", tsContabilidade);
  caixa->SetCaption("Por Empresa");
  caixa->SetBounds(8, 100, 770, 220);
  auto botao = [&](const char* nome, const char* texto, int x) {
    auto* b = new ui::SpeedButton(this, nome, caixa);
    b->SetCaption(texto);
    b->SetBounds(x, 18, 90, 24);
    return b;
  };
  sbAdicionaContaEmpresa = botao("sbAdicionaContaEmpresa", "&Adiciona", 8);
  sbExcluiContaEmpresa = botao("sbExcluiContaEmpresa", "E&xclui", 102);
  DBGrid3 = new ui::GridTableView(this, "DBGrid3", caixa);
  DBGrid3->SetBounds(8, 46, 754, 166);
  auto coluna = [this](const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid3") + campo, DBGrid3, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };
  coluna("CODIGO_EMPRESA", "Empresa", 70);
  coluna("RAZAO_SOCIAL_EMPRESA", "Razão Social", 280)->SetReadOnly(true);
  coluna("CONTA", "Conta", 120);
  coluna("DESCRICAO_CONTA", "Descrição", 260)->SetReadOnly(true);
  DBGrid3->SetDataSource(&DS_ParametroConta);
  DBGrid3->SetEditable(true);
  sbAdicionaContaEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaContaEmpresaClick);
  sbExcluiContaEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbExcluiContaEmpresaClick);
  DBGrid3->OnColExit = [this](ui::GridView*, ui::GridColumn* saiu) { DBGrid3ColExit(saiu); };
  DBGrid3->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) { DBGrid3KeyDown(c, key); };
}

void TF_Entidade2_Fornecedor::AbreContasPorEmpresa() {
  Q_ParametroConta.Close();
  Q_ParametroConta.ParamByName("CODIGO_FORNECEDOR")
      .SetValue(qryFornecedor.Active() && !qryFornecedor.IsEmpty() ? F("CODIGO_FORNECEDOR").Value() : db::Value(0));
  Q_ParametroConta.Open();
}

void TF_Entidade2_Fornecedor::sbAdicionaContaEmpresaClick(ui::Component*) {
  if (qryFornecedor.Active() && !qryFornecedor.IsEmpty() && !Vazio(F("CONTA")))
    Recusa("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.", ui::mtWarning);
  if (!SalvaFornecedorPrimeiro()) return;
  Q_ParametroContaTag = 1;
  Q_ParametroConta.Append();
  DBGrid3->SetFocusedColumnIndex(0);
  Foca(DBGrid3);
}

void TF_Entidade2_Fornecedor::sbExcluiContaEmpresaClick(ui::Component*) {
  if (!sbExcluiContaEmpresa->Enabled() || Q_ParametroConta.IsEmpty()) return;
  if (GetApplication()->MessageBox("Deseja excluir o registro ?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
      ui::IDYES)
    return;
  Q_ParametroConta.Delete();
  GravaJa(Q_ParametroConta);
}

void TF_Entidade2_Fornecedor::DBGrid3ColExit(ui::GridColumn* coluna) {
  db::DataSet& ds = Q_ParametroConta;
  if (!coluna || !EmEdicao(ds)) return;
  if (coluna->FieldName() == "CODIGO_EMPRESA") {
    if (Vazio(ds.FieldByName("CODIGO_EMPRESA"))) {
      ds.Cancel();
      return;
    }
    const db::Value nome = EmpresaComPlano(ds.FieldByName("CODIGO_EMPRESA").Value());
    if (nome.IsNull()) Recusa("Empresa inexistente ou não possui Plano de Contas cadastrado!");
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(nome);
  } else if (coluna->FieldName() == "CONTA" || coluna->FieldName() == "DESCRICAO_CONTA") {
    if (Vazio(ds.FieldByName("CONTA"))) {
      ds.Cancel();
      return;
    }
    const ContaDaEmpresa c = LeContaDaEmpresa(ds.FieldByName("CONTA").Value(), ds.FieldByName("CODIGO_EMPRESA").Value());
    if (!c.achou) Recusa("Conta inexistente ou não cadastrada para esta empresa!");
    if (c.filhos) Recusa("A conta não é do último nível !");
    if (!c.ativa) Recusa("Conta Contábil informada está desativada!");
    ds.FieldByName("DESCRICAO_CONTA").SetValue(c.descricao);
    ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
    ds.Post();
  }
}

void TF_Entidade2_Fornecedor::DBGrid3KeyDown(ui::GridColumn* coluna, int& key) {
  db::DataSet& ds = Q_ParametroConta;
  if (key != Qt::Key_F3 || !coluna || !EmEdicao(ds)) return;
  key = 0;
  if (coluna->FieldName() == "CODIGO_EMPRESA") {
    const db::Value e = PesquisaGlobal5(GetApplication())
                            .Open(std::string("SELECT ") + kPRG +
                                      " E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\" FROM TALVO_FIS.EMPRESA E"
                                      " WHERE EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA ="
                                      " E.CODIGO_EMPRESA) ORDER BY E.Razao_Social",
                                  1, 2, 3, pgWordSearch, "");
    if (e.IsNull()) return;
    ds.FieldByName("CODIGO_EMPRESA").SetValue(e);
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(EmpresaComPlano(e));
  } else if (coluna->FieldName() == "CONTA") {
    const db::Value empresa = ds.FieldByName("CODIGO_EMPRESA").Value();
    if (Sessao()
            .QueryValue(std::string("SELECT ") + kPRG +
                            " COUNT(1) QTD_CONTA FROM TALVO_FIS.CONTA_CONTABIL C JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF"
                            " ON CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.ATIVA = 1"
                            " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
                            " AND C.CODIGO_EMPRESA = :EMPRESA",
                        {{"EMPRESA", empresa}})
            .AsInteger() <= 0)
      ui::MessageDlg("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                     "\"Contas de Entidades\".",
                     ui::mtInformation, ui::mbOK);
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
    const ContaDaEmpresa c = LeContaDaEmpresa(conta, empresa);
    ds.FieldByName("DESCRICAO_CONTA").SetValue(c.descricao);
    ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
    if (EmEdicao(ds)) ds.Post();
  }
}

void TF_Entidade2_Fornecedor::Q_ParametroContaBeforePost(db::DataSet& ds) {
  if (Vazio(ds.FieldByName("CODIGO_EMPRESA"))) {
    ds.Cancel();
    ui::Abort();
  }
  if (Vazio(ds.FieldByName("CONTA"))) {
    ds.FieldByName("CODIGO_CONTA_CONTABIL").Clear();
    ds.FieldByName("DESCRICAO_CONTA").Clear();
    return;
  }
  const db::Value descricao = Sessao().QueryValue(
      std::string("SELECT ") + kPRG +
          " MAX(C.DESCRICAO_CONTA) FROM TALVO_FIS.CONTA_CONTABIL C JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF"
          " ON CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.CONTA = :CONTA AND C.ATIVA = 1"
          " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0",
      {{"CONTA", ds.FieldByName("CONTA").Value()}});
  if (descricao.IsNull()) {
    DBGrid3->SetFocusedColumnIndex(2);
    Recusa("Conta não parametrizada, ou não existe no Velmorra", ui::mtWarning);
  }
  ds.FieldByName("DESCRICAO_CONTA").SetValue(descricao);
  // The account of the row's company; one of another company only is no account of this row.
  const ContaDaEmpresa c = LeContaDaEmpresa(ds.FieldByName("CONTA").Value(), ds.FieldByName("CODIGO_EMPRESA").Value());
  DBGrid3->SetFocusedColumnIndex(2);
  if (!c.achou) Recusa("Conta inexistente ou não cadastrada para esta empresa!");
  if (c.filhos) Recusa("A conta não é do último nível !");
  if (!c.ativa) Recusa("Conta Contábil informada está desativada!");
  ds.FieldByName("DESCRICAO_CONTA").SetValue(c.descricao);
  ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
}
