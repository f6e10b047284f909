/*
 * Keeps the staff records of one entity, with their lists, permissions, photo and signature, on a
 * tabbed screen. AbreQuery loads the record and then the lists that hang on its key; FormShow and
 * PageControl1Change decide what may be changed, by the dismissal date and by the entity's ATIVA.
 * GravaFuncionario saves the record: Post runs the checks of AntesDeGravar, ApplyUpdates sends the
 * row, and the role link and the commit follow in the same transaction. Lists, cost objects and
 * pictures are written by their own statements and committed at once, so the handlers that add
 * such rows first store the record through GravaAntes.
 */
#include "registry/roles/U_Entidade2_Funcionario.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Imagens.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Funcionario_Dependente.h"
#include "registry/roles/U_Entidade2_Funcionario_Subordinado.h"

TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

namespace {

// A plain char pointer, which is why the statements built with it begin with std::string(...): two
// pointers cannot be joined with +.
const char* const kPRG = "/*PRG #4375*/";

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
// Trims first, so a field holding only spaces counts as empty. The checks before a save and the
// lookups rely on this.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
bool EmEdicao(const db::DataSet& q) {
  return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// Dereferences F_Entidade2_Detalhe without a test: the entity's detail screen must exist before
// any code that reads the entity through here runs.
db::Query& Entidade() { return F_Entidade2_Detalhe->qryEntidade; }
// A code as a number for a lookup (empty: 0).
db::Value Numero(const db::Field& f) { return Vazio(f) ? db::Value(0) : db::Value(f.AsFloat()); }

// The next registration number of a company (or of all companies when empresa is null): 1 on an empty table.
db::Value ProximoRe(const db::Value& empresa) {
  // Takes the highest number plus one and fills no gaps: with 1, 2 and 7 stored the answer is 8.
  // The read reserves nothing, so GravaFuncionario repeats it under a table lock.
  if (empresa.IsNull())
    return Sessao().QueryValue("SELECT NVL(MAX(CODIGO_RE)+1,1) SEQUENCIA_CODIGO_RE FROM  TALVO_RH.FUNCIONARIO");
  return Sessao().QueryValue(
      "SELECT NVL(MAX(CODIGO_RE)+1,1) SEQUENCIA_CODIGO_RE FROM  TALVO_RH.FUNCIONARIO WHERE codigo_empresa = :codigo_empresa",
      {{"codigo_empresa", empresa}});
}

}  // namespace

// Each change is stored at once, whatever becomes of the record afterwards.
void IncluiObjetoCustoFuncionario(double funcionario, double objetoCusto) {
  db::Database& base = DataModule_Library->Database1;
  try {
    // The link gets its own key from the sequence. The commit below ends whatever transaction is
    // open on the shared connection, so a caller must not have unfinished work there.
    Sessao().ExecuteWith(std::string("INSERT INTO  ") + kPRG +
                             " talvo_ger.objeto_custo_funcionario   (sequencial_objeto_funcionario, codigo_objeto_custo,"
                             " codigo_funcionario) VALUES (:sequencial, :objeto, :funcionario)",
                         {{"sequencial", db::Value(ProximaSequencia("TALVO_GER.SQ_OBJETO_FUNCIONARIO"))},
                          {"objeto", db::Value(objetoCusto)}, {"funcionario", db::Value(funcionario)}});
    if (base.InTransaction()) base.Commit();
  } catch (const std::exception& e) {
    // The failed insert is undone first; then the error goes on as a runtime_error that keeps the
    // database's text after a general sentence. A caller that catches db::DbError will not catch
    // this one.
    if (base.InTransaction()) base.Rollback();
    throw std::runtime_error(std::string("Erro ao incluir Objeto de Custo !\r") + e.what());
  }
}

// Deletes by the pair of cost object and employee, not by the link's key, so the caller need not
// know that key and a pair that is not stored is no error.
void ExcluiObjetoCustoFuncionario(double funcionario, double objetoCusto) {
  db::Database& base = DataModule_Library->Database1;
  Sessao().ExecuteWith(std::string("DELETE ") + kPRG +
                           " FROM talvo_ger.objeto_custo_funcionario   WHERE codigo_objeto_custo = :codigo_objeto_custo"
                           " and codigo_funcionario = :codigo_funcionario",
                       {{"codigo_objeto_custo", db::Value(objetoCusto)}, {"codigo_funcionario", db::Value(funcionario)}});
  if (base.InTransaction()) base.Commit();
}

// Two forms over the same grants. The search form offers names through :wordsearch and leaves out
// TALVO itself; the other takes one exact :USERNAME and returns a row only if that user holds the
// role, which is how dbeUserNameExit uses it.
std::string TF_Entidade2_Funcionario::SqlUsuarios(bool paraPesquisa) {
  // The database layer's grants stand in for the server's dictionary: the users holding the
  // application role, read only.
  if (paraPesquisa)
    return std::string("SELECT ") + kPRG +
           " G.USERNAME \"USERNAME\" FROM \"SYS.ROLE_GRANTS\" G WHERE G.ROLE = 'TALVO_USER'"
           " AND G.USERNAME <> 'TALVO' AND G.USERNAME LIKE :wordsearch ORDER BY G.USERNAME";
  return std::string("SELECT ") + kPRG +
         " G.USERNAME FROM \"SYS.ROLE_GRANTS\" G WHERE G.ROLE = 'TALVO_USER' AND G.USERNAME = :USERNAME";
}

// tipo and condicao are pasted into the SQL text, so they must come from code and not from input,
// and condicao has to bring its own leading AND. The order puts records without dismissal first,
// then the latest dismissal: one active record and two dismissed on the 5th and the 9th come as
// active, 9th, 5th. The screen therefore opens on the active one.
std::string TF_Entidade2_Funcionario::SqlRegistro(const std::string& tipo, const std::string& condicao) {
  // F.* gives the table's columns under their own names, which the statements of MontaAtualizacao
  // use as parameters. The code tables are outer-joined, so a missing code leaves an empty
  // description and does not drop the record; only the company is required. Several CODIGO_ fields
  // come from the joined tables while the record stores the ID_ column, and AntesDeGravar turns
  // the code back into the id.
  return std::string("SELECT ") + kPRG +
      " F.*, EN.CEP, EN.ENDERECO, EN.NUMERO, EN.BAIRRO, EN.CIDADE, EN.E_MAIL, EN.FONE,"
      " EN.DATA_NASCIMENTO NASCIMENTO_ENTIDADE, EN.UF, EN.RG_INSCRICAO, EN.CPF_CNPJ,"
      " C.CONTA NUMERO_CONTA, C.DESCRICAO_CONTA DESCRICAO_CONTA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"
      " FU.DESCRICAO DESCRICAO_FUNCAO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"
      " NA.CODIGO_NACIONALIDADE, NA.DESCRICAO DESCRICAO_NACIONALIDADE,"
      " NP.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_PAI, NP.DESCRICAO DESCRICAO_NACIONALIDADE_PAI,"
      " NM.CODIGO_NACIONALIDADE CODIGO_NACIONALIDADE_MAE, NM.DESCRICAO DESCRICAO_NACIONALIDADE_MAE,"
      " CR.CODIGO_COR_RACA, CR.DESCRICAO DESCRICAO_COR_RACA, EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL,"
      " TF.DESCRICAO DESCRICAO_TIPO_FOLHA, SI.NOME NOME_SINDICATO, TFU.DESCRICAO DESCRICAO_TIPO_FUNCIONARIO,"
      " CA.DESCRICAO DESCRICAO_CARGO, CA.NUMERO_CBO, HT.DESCRICAO DESCRICAO_HORARIO_TRABALHO,"
      " GI.CODIGO_GRAU_INSTRUCAO, GI.DESCRICAO DESCRICAO_GRAU_INSTRUCAO, TP.DESCRICAO DESCRICAO_TIPO_PAGAMENTO,"
      " BA.NOME NOME_BANCO, VE.CODIGO_VINCULO_EMPREGATICIO, VE.DESCRICAO DESCRICAO_VINCULO_EMPREGATICIO,"
      " JT.DESCRICAO DESCRICAO_JORNADA_TRABALHO, FP.CODIGO_FPAS, FP.DESCRICAO DESCRICAO_FPAS, FP.PERCENTUAL PERCENTUAL_FPAS,"
      " OS.CODIGO_OCORRENCIA_SEFIP, OS.DESCRICAO DESCRICAO_OCORRENCIA_SEFIP, CT.DESCRICAO DESCRICAO_CATEGORIA,"
      " PS.DESCRICAO DESCRICAO_PLANO_SAUDE, CAGEDA.DESCRICAO DESCRICAO_CAGEDA,"
      " CASE WHEN CAGEDD.ID_CAGED IS NOT NULL THEN CAGEDD.CODIGO_CAGED || ' - ' || CAGEDD.DESCRICAO END DESCRICAO_CAGEDD,"
      " CASE WHEN CD.ID_CAUSA_DEMISSAO IS NOT NULL THEN CD.CODIGO_CAUSA_DEMISSAO || ' - ' || CD.DESCRICAO END CAUSA_DEMISSAO,"
      " CASE WHEN TA.ID_TIPO_AVISO IS NOT NULL THEN F.ID_TIPO_AVISO || ' - ' || TA.DESCRICAO END DESCRICAO_TIPO_AVISO, BF.NOME NOME_BANCO_FGTS, SG.NOME NOME_SEGURADORA,"
      " NVL(F.CANCELAR_ORDEM_COMPRA_GADO,0) CANCELAR_OC_GADO,"
      " CASE WHEN F.SITUACAO_BLOQUEIO = 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_BLOQUEIO"
      " FROM TALVO_RH.FUNCIONARIO F"
      " JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
      " LEFT JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = F.CONTA_CONTABIL"
      " LEFT JOIN TALVO_RH.FUNCAO FU ON FU.CODIGO_FUNCAO = F.CODIGO_FUNCAO"
      " LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = F.CODIGO_OBJETO_CUSTO"
      " LEFT JOIN TALVO_RH.NACIONALIDADE NA ON NA.ID_NACIONALIDADE = F.ID_NACIONALIDADE"
      " LEFT JOIN TALVO_RH.NACIONALIDADE NP ON NP.ID_NACIONALIDADE = F.ID_NACIONALIDADE_PAI"
      " LEFT JOIN TALVO_RH.NACIONALIDADE NM ON NM.ID_NACIONALIDADE = F.ID_NACIONALIDADE_MAE"
      " LEFT JOIN TALVO_RH.COR_RACA CR ON CR.ID_COR_RACA = F.ID_COR_RACA"
      " LEFT JOIN TALVO_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = F.ID_ESTADO_CIVIL"
      " LEFT JOIN TALVO_RH.TIPO_FOLHA TF ON TF.ID_TIPO_FOLHA = F.ID_TIPO_FOLHA"
      " LEFT JOIN TALVO_RH.SINDICATO SI ON SI.ID_SINDICATO = F.ID_SINDICATO"
      " LEFT JOIN TALVO_RH.TIPO_FUNCIONARIO TFU ON TFU.ID_TIPO_FUNCIONARIO = F.ID_TIPO_FUNCIONARIO"
      " LEFT JOIN TALVO_RH.CARGO CA ON CA.ID_CARGO = F.ID_CARGO"
      " LEFT JOIN TALVO_RH.HORARIO_TRABALHO HT ON HT.ID_HORARIO_TRABALHO = F.ID_HORARIO_TRABALHO"
      " LEFT JOIN TALVO_RH.GRAU_INSTRUCAO GI ON GI.ID_GRAU_INSTRUCAO = F.ID_GRAU_INSTRUCAO"
      " LEFT JOIN TALVO_RH.TIPO_PAGAMENTO TP ON TP.ID_TIPO_PAGAMENTO = F.ID_TIPO_PAGAMENTO"
      " LEFT JOIN TALVO_FIN.BANCO BA ON BA.CODIGO_BANCO = F.CODIGO_BANCO"
      " LEFT JOIN TALVO_RH.VINCULO_EMPREGATICIO VE ON VE.ID_VINCULO_EMPREGATICIO = F.ID_VINCULO_EMPREGATICIO"
      " LEFT JOIN TALVO_RH.JORNADA_TRABALHO JT ON JT.ID_JORNADA_TRABALHO = F.ID_JORNADA_TRABALHO"
      " LEFT JOIN TALVO_RH.FPAS FP ON FP.ID_FPAS = F.ID_FPAS"
      " LEFT JOIN TALVO_RH.OCORRENCIA_SEFIP OS ON OS.ID_OCORRENCIA_SEFIP = F.ID_OCORRENCIA_SEFIP"
      " LEFT JOIN TALVO_RH.CATEGORIA_TRABALHADOR CT ON CT.ID_CATEGORIA_TRABALHADOR = F.ID_CATEGORIA_TRABALHADOR"
      " LEFT JOIN TALVO_RH.PLANO_SAUDE PS ON PS.ID_PLANO_SAUDE = F.ID_PLANO_SAUDE"
      " LEFT JOIN TALVO_RH.CAGED CAGEDA ON CAGEDA.ID_CAGED = F.ID_CAGED_ADMISSAO"
      " LEFT JOIN TALVO_RH.CAGED CAGEDD ON CAGEDD.ID_CAGED = F.ID_CAGED_DEMISSAO"
      " LEFT JOIN TALVO_RH.CAUSA_DEMISSAO CD ON CD.ID_CAUSA_DEMISSAO = F.ID_CAUSA_DEMISSAO"
      " LEFT JOIN TALVO_RH.TIPO_AVISO TA ON TA.ID_TIPO_AVISO = F.ID_TIPO_AVISO"
      " LEFT JOIN TALVO_FIN.BANCO BF ON BF.CODIGO_BANCO = F.CODIGO_BANCO_FGTS"
      " LEFT JOIN TALVO_FIS.SEGURADORA SG ON SG.ID_SEGURADORA = F.ID_SEGURADORA"
      // 0 is any number or company (a record without number too)
      " WHERE F.ID_ENTIDADE = :ID_ENTIDADE AND (:CODIGO_RE = 0 OR F.CODIGO_RE = :CODIGO_RE)"
      " AND (:CODIGO_EMPRESA = 0 OR F.CODIGO_EMPRESA = :CODIGO_EMPRESA) AND F.TIPO = '" + tipo + "'" + condicao +
      " ORDER BY CASE WHEN F.DATA_DEMISSAO IS NULL THEN 0 ELSE 1 END, F.DATA_DEMISSAO DESC";
}

// The order matters: queries and their events first, then the controls bound to them, then the
// buttons' handlers, and the data last, because opening it sets off events that touch those
// controls.
TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(ui::Component* owner) : TF_DetailGrid2(owner, "F_Entidade2_Funcionario") {
  SetCaption("Funcionário");
  SetClientSize(1020, 620);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryFuncionario, &qryFuncEmpresa, &qryFuncSubordinado, &qryFuncDependente, &qryFuncObjCusto})
    q->SetDatabase(base);

  // With cached updates Post only checks the row and keeps it in memory. GravaFuncionario sends it
  // with ApplyUpdates inside a transaction, using the statements that MontaAtualizacao puts into
  // usqlFuncionario.
  qryFuncionario.SetCachedUpdates(true);
  qryFuncionario.SetUpdateObject(&usqlFuncionario);
  qryFuncionario.SQL().SetText(SqlRegistro("PR"));
  // Runs on each open and sets what later steps compare with, so it has to cope with an empty
  // result as well.
  qryFuncionario.AfterOpen = [this](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    for (const char* c : {"SALARIO", "SALARIO_CONTRATUAL", "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO"})
      ds.FieldByName(c).DisplayFormat = ",#0.00";
    ds.FieldByName("PERCENTUAL_INSALUBRIDADE").DisplayFormat = ",0.00";
    // The company and admission date as stored. A company that differs from empresaLida_ needs a
    // new registration number, and an admission date that differs from admissaoAntiga_ can fill
    // the last exam date. GravaFuncionario renews both after a save.
    empresaLida_ = ds.IsEmpty() ? db::Value() : ds.FieldByName("CODIGO_EMPRESA").Value();
    admissaoAntiga_ = ds.IsEmpty() ? db::Value() : ds.FieldByName("DATA_ADMISSAO").Value();
    if (CheckBox1) {
      const std::string o = ds.IsEmpty() ? "" : Trim(ds.FieldByName("APROVACAO_ORCAMENTO").AsString());
      // Any text but blank or N ticks the box; " N " is trimmed and leaves it unticked.
      // AntesDeGravar does the reverse and stores N when the box is not ticked.
      CheckBox1->SetChecked(!o.empty() && o != "N");
    }
  };
  // Here NovoRegistro is the overload of this class that fills a new row's defaults, so an insert
  // started anywhere gets them.
  qryFuncionario.AfterInsert = [this](db::DataSet& ds) { NovoRegistro(ds); };
  // An exception thrown by AntesDeGravar stops the Post, and that is how its checks refuse a save.
  qryFuncionario.BeforePost = [this](db::DataSet& ds) { AntesDeGravar(ds); };

  qryFuncEmpresa.SQL().SetText(std::string("SELECT ") + kPRG +
                               " F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO, E.RAZAO_SOCIAL, E.CGC"
                               " FROM TALVO_RH.FUNCIONARIO_EMPRESA F JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                               " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.CODIGO_EMPRESA");
  // The name and user name are the subordinate's, joined over CODIGO_SUBORDINADO; the filter is on
  // the superior, the employee shown on the screen.
  qryFuncSubordinado.SQL().SetText(std::string("SELECT ") + kPRG +
                                   " FS.SEQUENCIAL_SUBORDINADO, FS.CODIGO_FUNCIONARIO, FS.CODIGO_SUBORDINADO, F.NOME, F.USERNAME"
                                   " FROM TALVO_RH.FUNCIONARIO_SUBORDINADO FS"
                                   " JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO"
                                   " WHERE FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.NOME");
  // The dependents with their nationality and civil state, outer-joined (one stored without them is listed).
  qryFuncDependente.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.NOME, D.CPF, D.DATA_NASCIMENTO,"
      " D.LOCAL_NASCIMENTO, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO, D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA,"
      " D.DEPENDE_PLANO_SAUDE, D.CARTORIO, D.NUMERO_REGISTRO, D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.SEXO,"
      " N.DESCRICAO DESCRICAO_NACIONALIDADE, E.DESCRICAO DESCRICAO_ESTADO_CIVIL"
      " FROM TALVO_RH.DEPENDENTE D LEFT JOIN TALVO_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE"
      " LEFT JOIN TALVO_RH.ESTADO_CIVIL E ON E.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL"
      " WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY D.ID_DEPENDENTE");
  // Cached so that a tick in PERMITIDO, a computed column, can be posted in memory. The link table
  // itself is written by IncluiObjetoCustoFuncionario and ExcluiObjetoCustoFuncionario.
  qryFuncObjCusto.SetCachedUpdates(true);
  qryFuncObjCusto.SetUpdateObject(&usqlFuncObjCusto);
  // Lists each active cost object, permitted or not, with PERMITIDO telling 1 or 0 by whether a
  // link to this employee exists. The description is indented by four blanks a level: where NIVEL
  // gives 2, a text of 10 characters is padded to 18. The result is cut at 120.
  qryFuncObjCusto.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " CASE WHEN EXISTS (SELECT 1 FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO X WHERE X.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO"
      " AND X.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO) THEN 1 ELSE 0 END PERMITIDO, OC.CODIGO_OBJETO_CUSTO, OC.CLASSIFICACAO,"
      " SUBSTR(LPAD(OC.DESCRICAO, LENGTH(OC.DESCRICAO) + (4 * (TALVO_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(OC.CLASSIFICACAO))),"
      " '   '), 1, 120) DESCRICAO"
      " FROM TALVO_GER.OBJETO_CUSTO OC WHERE OC.ATIVO = 1 ORDER BY OC.CLASSIFICACAO, OC.CODIGO_OBJETO_CUSTO");
  // qryFuncDependente is not in this list because it has an AfterOpen of its own below, and a
  // second assignment would replace the first.
  for (db::Query* q : {&qryFuncEmpresa, &qryFuncSubordinado, &qryFuncObjCusto})
    q->AfterOpen = [](db::DataSet& ds) {
      for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    };
  // The mask is read from the configuration at each open, so a changed setting takes effect when
  // the list is next loaded.
  qryFuncDependente.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("CPF").EditMask = LeConfiguracao("mascara_cpf").AsString();
  };

  CriaTela();
  // The base handler runs first and FormShow last, because FormShow has the final word on what is
  // enabled. The close handlers below, by contrast, replace those of the base without calling
  // them.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::B_GravaClick);
  // mrCancel is set before Close, so FormCloseQuery does not take the close for one that follows a
  // save and still asks about unsaved changes.
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // The base's New button has no use here: CriaTela hides it, and the empty handler makes a click
  // from elsewhere do nothing.
  B_Novo->OnClick = [](ui::Component*) {};
  PageControl1->OnChange = ui::Handler(this, &TF_Entidade2_Funcionario::PageControl1Change);
  // A change of the record enables "&Grava" while it is being edited (a shown record is already in edit).
  auto gravaSegue = [this] {
    // A dismissed record never turns Grava on through here. The test for an empty query comes
    // before the dismissal date is read, so that a record yet to be inserted passes.
    if (qryFuncionario.Active() && !MostrandoDemitido() && (qryFuncionario.IsEmpty() || F("DATA_DEMISSAO").IsNull()))
      B_Grava->SetEnabled(Editando());
  };
  dsFuncionario.OnStateChange = [gravaSegue](db::DataSource&) { gravaSegue(); };
  // A null field means that the whole row changed, as on a scroll, and that is not an edit by the
  // user; only a change of one field counts.
  dsFuncionario.OnDataChange = [gravaSegue](db::DataSource&, db::Field* f) {
    if (f) gravaSegue();
  };
  // Exclui is on only while the list has a row. For a dismissed employee the button is left as
  // AtualizaComponente set it.
  dsFuncEmpresa.OnDataChange = [this](db::DataSource&, db::Field*) {
    if (qryFuncionario.Active() && F("DATA_DEMISSAO").IsNull()) sbExcEmpresa->SetEnabled(!qryFuncEmpresa.IsEmpty());
  };
  // As for the companies, with one more condition: the entity itself must be active.
  dsFuncSubordinado.OnDataChange = [this](db::DataSource&, db::Field*) {
    if (qryFuncionario.Active() && F("DATA_DEMISSAO").IsNull())
      sbExcSubordinado->SetEnabled(!qryFuncSubordinado.IsEmpty() && Entidade().FieldByName("ATIVA").AsInteger() == 1);
  };
  F_Entidade2_Funcionario = this;
  // Creating the screen opens every record of the entity; a caller's AbreQuery replaces it.
  PageControl1->SetActivePage(tsGeral);
  // Zero for number and company means any, so all records of the entity are loaded. Without the
  // detail screen there is no entity to load, and the queries stay closed.
  if (F_Entidade2_Detalhe) AbreQuery(Entidade().FieldByName("ID_ENTIDADE").AsFloat(), 0, 0);
}

TF_Entidade2_Funcionario::~TF_Entidade2_Funcionario() {
  // Tested first, because a newer screen may have taken the pointer over in its constructor.
  if (F_Entidade2_Funcionario == this) F_Entidade2_Funcionario = nullptr;
}

// --- screen ----------------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::CriaTela() {
  B_Novo->SetVisible(false);
  // Width 0 besides being hidden, so that the button takes up no room.
  B_Novo->SetWidth(0);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  // The tab sheets are made before any of the Cria methods below runs, since each of those places
  // its controls on a sheet.
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  tsGeral = aba("tsGeral", "Geral");
  tsDocumentos = aba("tsDocumentos", "Documentos");
  tsEmpresaPermitida = aba("tsEmpresaPermitida", "Empresas Permitidas");
  tsSubordinados = aba("tsSubordinados", "Subordinados");
  tsObjCusto = aba("tsObjCusto", "Objetos de Custo");
  tbsPermissoes = aba("tbsPermissoes", "Permissões");
  tbsFolhaPagamento = aba("tbsFolhaPagamento", "Folha Pagamento");
  tbsManutencaoInd = aba("tbsManutencaoInd", "Manutenção Industrial");
  CriaGeral();
  CriaDocumentos();
  CriaListas();
  CriaPermissoes();
  CriaFolha();
  CriaArquivos();
  CriaDemissao();
  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 160) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    return e;
  };
  rotulo(tbsManutencaoInd, "lbCustoNormal", "Custo da Hora Normal", 16, 16);
  edit(tbsManutencaoInd, "dbeCustoHoraNormal", "CUSTO_HORA_NORMAL", 16, 32, 120);
  rotulo(tbsManutencaoInd, "lbCustoExtra", "Custo da Hora Extra", 16, 62);
  edit(tbsManutencaoInd, "dbeCustoHoraExtra", "CUSTO_HORA_EXTRA", 16, 78, 120);
  rotulo(tbsManutencaoInd, "lbCustoTerceiro", "Custo da Hora Terceiro", 16, 108);
  edit(tbsManutencaoInd, "dbeCustoHoraTerceiro", "CUSTO_HORA_TERCEIRO", 16, 124, 120);
  // Last on purpose: it copies the pointers of edits and buttons into its table, so the controls
  // of the general, document and payroll pages must exist by now.
  CriaPesquisas();
}

// The rows share one layout: a code edit from 16 to 96, its search button from 98 to 121 and the
// description from 124 on. The button's click is not set here but in CriaPesquisas, where each
// code is paired with its search.
void TF_Entidade2_Funcionario::CriaGeral() {
  QWidget* g = tsGeral;
  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 160) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    return e;
  };
  // Descriptions are bound to joined columns of the query. The user cannot type in them; the exit
  // handlers of the codes write them so that the screen follows a new code before the record is
  // read again.
  auto descricao = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
  };
  auto botao = [this](QWidget* pai, const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 23, 21);
    return b;
  };
  rotulo(g, "lbEmpresa", "Empresa", 16, 12);
  dbeEmpresa = edit(g, "dbeEmpresa", "CODIGO_EMPRESA", 16, 28, 80);
  sbPesquisaEmpresa = botao(g, "sbPesquisaEmpresa", 98, 28);
  descricao(g, "dbeRazaoEmpresa", "RAZAO_SOCIAL_EMPRESA", 124, 28, 420);
  rotulo(g, "lbObjCusto", "Objeto de Custo", 16, 56);
  dbeObjCusto = edit(g, "dbeObjCusto", "CODIGO_OBJETO_CUSTO", 16, 72, 80);
  sbPesquisaObjCusto = botao(g, "sbPesquisaObjCusto", 98, 72);
  descricao(g, "dbeDescObjCusto", "DESCRICAO_OBJETO_CUSTO", 124, 72, 420);
  rotulo(g, "lbUserName", "\"User name\"", 16, 100);
  dbeUserName = edit(g, "dbeUserName", "USERNAME", 16, 116, 200);
  dbeUserName->SetCharCase(ui::CharCase::Upper);
  sbPesquisaUserName = botao(g, "sbPesquisaUserName", 218, 116);
  rotulo(g, "lbConta", "Conta Contábil", 16, 144);
  // This is the account's visible number. What the record stores is CONTA_CONTABIL, which
  // AntesDeGravar finds from the number and the company.
  DBEdit2 = edit(g, "DBEdit2", "NUMERO_CONTA", 16, 160, 120);
  b_conta_contabil = botao(g, "b_conta_contabil", 138, 160);
  descricao(g, "dbeDescConta", "DESCRICAO_CONTA", 164, 160, 380);
  rotulo(g, "lbReferencia", "Referência Numérica", 16, 188);
  DBEdit56 = edit(g, "DBEdit56", "REFERENCIA_NUMERICA", 16, 204, 80);
  // Held as text of at most six characters, although the button beside it offers the next number
  // by counting.
  DBEdit56->SetMaxLength(6);
  DBEdit56->SetCharCase(ui::CharCase::Upper);
  SpeedButton2 = botao(g, "SpeedButton2", 98, 204);
  SpeedButton2->SetHint("Gerar próximo código  Referência Numérica");
  rotulo(g, "lbFuncao", "Código Função", 16, 232);
  DBECodigoFuncao = edit(g, "DBECodigoFuncao", "CODIGO_FUNCAO", 16, 248, 80);
  sbPesquisaCodigoFuncao = botao(g, "sbPesquisaCodigoFuncao", 98, 248);
  descricao(g, "dbeDescFuncao", "DESCRICAO_FUNCAO", 124, 248, 420);
  dbrgSituacao = new ui::DBRadioGroup(this, "dbrgSituacao", g);
  dbrgSituacao->SetCaption("Situação");
  dbrgSituacao->SetItems({"Ativo", "Desligado"});
  // Paired with the items by position: Ativo stores A and Desligado stores D. The order of both
  // lists must stay the same, as AntesDeGravar clears the user name when it finds D.
  dbrgSituacao->Values = {"A", "D"};
  dbrgSituacao->SetColumns(2);
  dbrgSituacao->SetBounds(16, 280, 260, 52);
  dbrgSituacao->SetField(ui::BindField(&dsFuncionario, "SITUACAO"));
  auto* gbAssinatura = new ui::GroupBox(this, "gbAssinatura", g);
  gbAssinatura->SetCaption("Assinatura");
  gbAssinatura->SetBounds(16, 340, 528, 120);
  // Not bound to the query: the signature is left out of the record's statements and stored by
  // GravaAssinaturaFuncionario, started by the double click.
  DBImage1 = new ui::Image(this, "DBImage1", gbAssinatura);
  DBImage1->SetBounds(8, 18, 512, 94);
  DBImage1->SetStretch(true);
  DBImage1->SetHint("Duplo click para selecionar a assinatura");
  DBImage1->OnDblClick = ui::Handler(this, &TF_Entidade2_Funcionario::DBImage1DblClick);
  FirstTabField = dbeEmpresa;
}

// Groups the documents in boxes, with positions counted from each box and not from the page. The
// two search buttons made here get their clicks in CriaPesquisas.
void TF_Entidade2_Funcionario::CriaDocumentos() {
  QWidget* d = tsDocumentos;
  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 120) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    return e;
  };
  auto data = [this](QWidget* pai, const char* nome, const char* campo, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, pai);
    e->SetBounds(x, y, 100, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    return e;
  };
  auto* gbRG = new ui::GroupBox(this, "gbRG", d);
  gbRG->SetCaption("Carteira de Identidade");
  gbRG->SetBounds(8, 8, 540, 64);
  rotulo(gbRG, "lbRG", "Número", 8, 18);
  auto* rg = edit(gbRG, "dbeRG", "RG_INSCRICAO", 8, 34, 130);
  // The identity number comes from the entity's row through the join, so it is shown here but
  // changed on the entity's own screen.
  rg->SetReadOnly(true);
  rotulo(gbRG, "lbOrgao", "Órgão Emissor", 146, 18);
  edit(gbRG, "dbeOrgaoEmissor", "ORGAO_EMISSOR_RG", 146, 34, 110);
  rotulo(gbRG, "lbEmissaoRG", "Data Emissão", 264, 18);
  data(gbRG, "dbdEmissaoRG", "DATA_EMISSAO_RG", 264, 34);
  rotulo(gbRG, "lbUFRG", "UF Emissão", 372, 18);
  DBEdit18 = edit(gbRG, "DBEdit18", "UF_EMISSAO_RG", 372, 34, 40);
  btnEstadoRG = new ui::SpeedButton(this, "btnEstadoRG", gbRG);
  btnEstadoRG->SetCaption("...");
  btnEstadoRG->SetBounds(414, 34, 23, 21);
  auto* gbCNH = new ui::GroupBox(this, "gbCNH", d);
  gbCNH->SetCaption("Carteira de Habilitação");
  gbCNH->SetBounds(8, 78, 540, 64);
  rotulo(gbCNH, "lbCNH", "CNH", 8, 18);
  edit(gbCNH, "dbeCNH", "CNH", 8, 34, 160);
  rotulo(gbCNH, "lbValidadeCNH", "Data Validade", 176, 18);
  data(gbCNH, "dbdValidadeCNH", "VALIDADE_CNH", 176, 34);
  auto* gbSeguro = new ui::GroupBox(this, "gbSeguro", d);
  gbSeguro->SetCaption("Seguro");
  gbSeguro->SetBounds(8, 148, 540, 64);
  rotulo(gbSeguro, "lbSeguradora", "Seguradora", 8, 18);
  edtSeguradora = edit(gbSeguro, "edtSeguradora", "ID_SEGURADORA", 8, 34, 70);
  btnSeguradora = new ui::SpeedButton(this, "btnSeguradora", gbSeguro);
  btnSeguradora->SetCaption("...");
  btnSeguradora->SetBounds(80, 34, 23, 21);
  auto* nome = edit(gbSeguro, "dbeNomeSeguradora", "NOME_SEGURADORA", 106, 34, 200);
  nome->SetReadOnly(true);
  nome->SetTabStop(false);
  rotulo(gbSeguro, "lbCodigoSeguro", "Código ", 314, 18);
  edit(gbSeguro, "dbeCodigoSeguro", "CODIGO_SEGURO", 314, 34, 110);
  rotulo(gbSeguro, "lbVigencia", "Vigência ", 432, 18);
  data(gbSeguro, "dbdVigenciaSeguro", "DATA_VIGENCIA_SEGURO", 432, 34);
  auto* gbPis = new ui::GroupBox(this, "gbPis", d);
  gbPis->SetCaption("Pis/Pasep");
  gbPis->SetBounds(8, 218, 540, 56);
  dbePisPasep = edit(gbPis, "dbePisPasep", "NUMERO_PIS", 8, 22, 160);
  dbePisPasep->SetCharCase(ui::CharCase::Upper);
  // The number is checked on leaving the edit. That check reads the edit's text, so it sees what
  // was typed whether or not it has reached the field.
  dbePisPasep->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::dbePisPasepExit);
  auto* gbFoto = new ui::GroupBox(this, "gbFoto", d);
  gbFoto->SetCaption(" Foto ");
  gbFoto->SetBounds(560, 8, 200, 266);
  // Filled only when this page is opened: PageControl1Change calls CarregaFoto, which spares
  // reading the picture for a user who never looks at it.
  Foto = new ui::Image(this, "Foto", gbFoto);
  Foto->SetBounds(8, 18, 184, 240);
  Foto->SetStretch(true);
  Foto->SetHint("Duplo click para selecionar a foto");
  Foto->OnDblClick = ui::Handler(this, &TF_Entidade2_Funcionario::FotoDblClick);
}

void TF_Entidade2_Funcionario::CriaListas() {
  // The column's name is the grid's name plus the field, for example cxGrid1PERMITIDO.
  // AtualizaComponente finds that column by this name, so changing the scheme would break the lock
  // on it.
  auto coluna = [this](ui::GridView* g, const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };
  // Builds a page with a grid and a bar of buttons at its right. The grid comes back through a
  // reference to the member pointer, and each button through the address in the last tuple entry,
  // so the members are valid as soon as this returns.
  auto pagina = [&](ui::TabSheet* t, const char* nomeGrade, ui::GridTableView*& grade, db::DataSource* ds,
                    std::vector<std::tuple<const char*, const char*, const char*, ui::SpeedButton**>> botoes) {
    auto* barra = new ui::Panel(this, std::string("pnl") + nomeGrade, t);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(110);
    int y = 8;
    for (auto& [nome, texto, dica, alvo] : botoes) {
      auto* b = new ui::SpeedButton(this, nome, barra);
      b->SetCaption(texto);
      b->SetHint(dica);
      b->SetBounds(6, y, 98, 24);
      *alvo = b;
      // Steps of 28 for buttons 24 high: three buttons stand at 8, 36 and 64.
      y += 28;
    }
    grade = new ui::GridTableView(this, nomeGrade, t);
    grade->SetAlign(ui::Align::Client);
    grade->SetReadOnly(true);
    grade->SetDataSource(ds);
  };
  pagina(tsEmpresaPermitida, "dbgFuncEmpresa", dbgFuncEmpresa, &dsFuncEmpresa,
         {{"sbAddEmpresa", "&Adiciona", "Adiciona empresa", &sbAddEmpresa},
          {"sbExcEmpresa", "&Exclui", "Exclui empresa", &sbExcEmpresa}});
  coluna(dbgFuncEmpresa, "CODIGO_EMPRESA", "Empresa", 70);
  coluna(dbgFuncEmpresa, "RAZAO_SOCIAL", "Razão Social", 360);
  coluna(dbgFuncEmpresa, "CGC", "CNPJ", 150);
  pagina(tsSubordinados, "dbgSubordinado", dbgSubordinado, &dsFuncSubordinado,
         {{"sbAddSubordinado", "&Adiciona", "Adiciona subordinado", &sbAddSubordinado},
          {"sbExcSubordinado", "&Exclui", "Exclui subordinado", &sbExcSubordinado}});
  coluna(dbgSubordinado, "CODIGO_SUBORDINADO", "Código", 80);
  coluna(dbgSubordinado, "NOME", "Nome", 340);
  coluna(dbgSubordinado, "USERNAME", "\"User name\"", 140);
  pagina(tsObjCusto, "cxGrid1", cxGrid1, &dsFuncObjCusto,
         {{"b_SelecionarTodos", "Todos", "Selecionar Todos", &b_SelecionarTodos},
          {"b_DesmarcarTodos", "Nenhum", "Desmarcar Todos", &b_DesmarcarTodos},
          {"b_InverterSelecao", "Inverter", "Inverter Seleção", &b_InverterSelecao}});
  // pagina makes each grid read only. This one is opened again for the tick column, and the other
  // three columns are locked one by one.
  cxGrid1->SetReadOnly(false);
  auto* permitido = coluna(cxGrid1, "PERMITIDO", "", 40);
  permitido->SetKind(ui::ColumnKind::CheckBox);
  for (auto* c : {coluna(cxGrid1, "CODIGO_OBJETO_CUSTO", "Código", 70), coluna(cxGrid1, "CLASSIFICACAO", "Classificação", 110),
                  coluna(cxGrid1, "DESCRICAO", "Descrição", 400)})
    c->SetReadOnly(true);
  // The event comes for any column, but only a change of PERMITIDO has to reach the link table.
  cxGrid1->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    if (c && c->FieldName() == "PERMITIDO") PermitidoAlterado();
  };
  sbAddEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::sbAddEmpresaClick);
  sbExcEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::sbExcEmpresaClick);
  sbAddSubordinado->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::sbAddSubordinadoClick);
  sbExcSubordinado->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::sbExcSubordinadoClick);
  b_SelecionarTodos->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::b_SelecionarTodosClick);
  b_DesmarcarTodos->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::b_DesmarcarTodosClick);
  b_InverterSelecao->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::b_InverterSelecaoClick);
}

// --- lookups ------------------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::CriaPesquisas() {
  // One pattern for every code: the button focuses the edit and opens the search; a chosen value
  // goes into the field and the edit's exit handler runs; F3 clicks the button.
  struct Def {
    // The controls this search belongs to. They must not be null, since the loop below sets their
    // events without a test.
    ui::DBEdit* edit;
    ui::SpeedButton* botao;
    // The field that receives the chosen value.
    const char* campo;
    std::string sql;
    // Counts from 1 the result column that is taken: for "Descrição, Código" the value 2 takes the
    // code.
    int coluna;
    // True where the SQL holds :wordsearch; the company and FPAS lists have no such condition and
    // pass false.
    bool busca;
    // Runs both after a choice and on leaving the edit. Null means that nothing follows.
    std::function<void()> saida;
  };
  const std::string p = std::string("SELECT ") + kPRG;
  // Makes the exit step for a numeric code: look up the text and write it to destino. With
  // guardado true, an empty code leaves the old description; with false the lookup runs with code
  // 0 and its result is written. Only the pointers of the names are captured, so they must be
  // string literals.
  auto descricao = [this](const char* tabela, const char* coluna, const char* chave, const char* codigo, const char* destino,
                          bool guardado) {
    return [this, tabela, coluna, chave, codigo, destino, guardado] {
      if (!Editando() || (guardado && Vazio(F(codigo)))) return;
      F(destino).SetValue(BuscaCampo(tabela, coluna, chave, Numero(F(codigo))));
    };
  };
  // The searches of the general and document pages. The cost object search leaves out objects
  // already permitted to the employee, and the account search offers only active accounts without
  // children, of the company or of one whose branch it is. Both name the record's keys in the SQL,
  // and the click handler replaces them.
  std::vector<Def> defs = {
      {dbeEmpresa, sbPesquisaEmpresa, "CODIGO_EMPRESA",
       p + " Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM TALVO_FIS.Empresa", 2, false,
       [this] { dbeEmpresaExit(dbeEmpresa); }},
      {dbeObjCusto, sbPesquisaObjCusto, "CODIGO_OBJETO_CUSTO",
       p + " O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM TALVO_GER.Objeto_Custo O WHERE O.ativo = 1"
           " AND NOT EXISTS (SELECT 1 FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO X WHERE X.CODIGO_OBJETO_CUSTO ="
           " O.CODIGO_OBJETO_CUSTO AND X.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO) AND O.Descricao LIKE :wordsearch",
       2, true, [this] { dbeObjCustoExit(dbeObjCusto); }},
      {dbeUserName, sbPesquisaUserName, "USERNAME", SqlUsuarios(true), 1, true, nullptr},
      {DBEdit2, b_conta_contabil, "NUMERO_CONTA",
       p + " CC.DESCRICAO_CONTA \"Descrição\", CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\","
           " CC.CODIGO_CONTA_CONTABIL \"Código\" FROM TALVO_FIS.CONTA_CONTABIL CC"
           " WHERE TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND CC.ATIVA = 1"
           " AND (CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM"
           " TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa)) AND CC.DESCRICAO_CONTA LIKE :wordsearch",
       2, true, [this] { DBEdit2Exit(DBEdit2); }},
      {DBECodigoFuncao, sbPesquisaCodigoFuncao, "CODIGO_FUNCAO",
       "SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM TALVO_RH.FUNCAO WHERE descricao LIKE :wordsearch", 2,
       true, descricao("TALVO_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO", "CODIGO_FUNCAO", "DESCRICAO_FUNCAO", true)},
      {DBEdit18, btnEstadoRG, "UF_EMISSAO_RG",
       p + " nome \"Nome\", uf \"U.F.\" FROM TALVO_MAT.ESTADO WHERE nome LIKE :wordsearch", 2, true, nullptr},
      {edtSeguradora, btnSeguradora, "ID_SEGURADORA",
       "SELECT ID_SEGURADORA \"Código\", NOME \"Nome\" FROM TALVO_FIS.SEGURADORA WHERE nome LIKE :wordsearch", 1, true,
       descricao("TALVO_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", "ID_SEGURADORA", "NOME_SEGURADORA", false)},
  };
  // "Folha Pagamento": the payroll codes.
  auto textoDe = [this](const char* tabela, const char* coluna, const char* chave, const char* codigo, const char* destino) {
    // Like descricao but passes the code as trimmed text: a code 05 is looked up as 05, where
    // Numero would make it 5.
    return [this, tabela, coluna, chave, codigo, destino] {
      if (!Editando() || Vazio(F(codigo))) return;
      F(destino).SetValue(BuscaCampo(tabela, coluna, chave, db::Value(Trim(F(codigo).AsString()))));
    };
  };
  // Builds the plain searches. Without busca there is no WHERE, and the entry must then carry
  // false for the word search. p is captured by reference, which holds because the lists are built
  // within this method.
  auto lista = [&p](const char* colunas, const char* tabela, const char* busca) {
    return p + " " + colunas + " FROM " + tabela + (busca ? std::string(" WHERE ") + busca + " LIKE :wordsearch" : "");
  };
  // The searches of the payroll page, in the same form. The trainee's eye should go to the worker
  // category: its list shows the code in column 2, but column 3, the id, is what the record takes.
  const std::vector<Def> folha = {
      {DBEdit1, btnTipoFolha, "ID_TIPO_FOLHA",
       lista("DESCRICAO \"Descrição\", ID_TIPO_FOLHA \"Código\"", "TALVO_RH.TIPO_FOLHA", "descricao"), 2, true,
       descricao("TALVO_RH.TIPO_FOLHA", "Descricao", "ID_TIPO_FOLHA", "ID_TIPO_FOLHA", "DESCRICAO_TIPO_FOLHA", true)},
      {DBEdit3, btnSindicato, "ID_SINDICATO",
       lista("nome \"Nome\", id_sindicato \"Código\"", "TALVO_RH.SINDICATO", "nome"), 2, true,
       descricao("TALVO_RH.SINDICATO", "NOME", "ID_SINDICATO", "ID_SINDICATO", "NOME_SINDICATO", true)},
      {DBEdit4, btnTipo, "ID_TIPO_FUNCIONARIO",
       lista("descricao \"Descrição\", id_tipo_funcionario \"Código\"", "TALVO_RH.TIPO_FUNCIONARIO", "descricao"), 2,
       true,
       descricao("TALVO_RH.TIPO_FUNCIONARIO", "DESCRICAO", "ID_TIPO_FUNCIONARIO", "ID_TIPO_FUNCIONARIO",
                 "DESCRICAO_TIPO_FUNCIONARIO", true)},
      {DBEdit5, btnCargo, "ID_CARGO", lista("descricao \"Descrição\", id_cargo \"Código\"", "TALVO_RH.CARGO", "descricao"),
       2, true,
       [this, d = descricao("TALVO_RH.CARGO", "DESCRICAO", "ID_CARGO", "ID_CARGO", "DESCRICAO_CARGO", true)] {
         // The post fills two fields: its description, and the CBO number that belongs to it.
         d();
         if (Editando() && !Vazio(F("ID_CARGO")))
           F("NUMERO_CBO").SetValue(BuscaCampo("TALVO_RH.CARGO", "NUMERO_CBO", "ID_CARGO", Numero(F("ID_CARGO"))));
       }},
      {DBEdit6, btnHorario, "ID_HORARIO_TRABALHO",
       lista("DESCRICAO \"Descrição\", id_HORARIO_TRABALHO \"Código\"", "TALVO_RH.HORARIO_TRABALHO", "DESCRICAO"), 2, true,
       descricao("TALVO_RH.HORARIO_TRABALHO", "DESCRICAO", "ID_HORARIO_TRABALHO", "ID_HORARIO_TRABALHO",
                 "DESCRICAO_HORARIO_TRABALHO", true)},
      {DBEdit7, btnGrauInstrucao, "CODIGO_GRAU_INSTRUCAO",
       lista("descricao \"Descrição\", codigo_grau_instrucao \"Código\"", "TALVO_RH.GRAU_INSTRUCAO", "descricao"), 2,
       true,
       descricao("TALVO_RH.GRAU_INSTRUCAO", "DESCRICAO", "CODIGO_GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO",
                 "DESCRICAO_GRAU_INSTRUCAO", true)},
      {DBEdit8, btnTipoPagamento, "ID_TIPO_PAGAMENTO",
       lista("descricao \"Descrição\", id_tipo_pagamento \"Código\"", "TALVO_RH.TIPO_PAGAMENTO", "descricao"), 2, true,
       descricao("TALVO_RH.TIPO_PAGAMENTO", "Descricao", "ID_TIPO_PAGAMENTO", "ID_TIPO_PAGAMENTO",
                 "DESCRICAO_TIPO_PAGAMENTO", true)},
      {DBEdit9, btnBanco, "CODIGO_BANCO", lista("NOME \"Nome\", CODIGO_BANCO \"Código\"", "TALVO_FIN.BANCO", "nome"), 2,
       true, descricao("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", "CODIGO_BANCO", "NOME_BANCO", true)},
      {DBEdit12, btnVinculo, "CODIGO_VINCULO_EMPREGATICIO",
       lista("descricao \"Nome\", codigo_vinculo_empregaticio \"Código\"", "TALVO_RH.VINCULO_EMPREGATICIO", "DESCRICAO"),
       2, true,
       descricao("TALVO_RH.VINCULO_EMPREGATICIO", "Descricao", "CODIGO_VINCULO_EMPREGATICIO",
                 "CODIGO_VINCULO_EMPREGATICIO", "DESCRICAO_VINCULO_EMPREGATICIO", true)},
      {DBEdit13, btnJornada, "ID_JORNADA_TRABALHO",
       lista("DESCRICAO \"Descrição\", id_jornada_trabalho \"Código\"", "TALVO_RH.JORNADA_TRABALHO", "descricao"), 2, true,
       descricao("TALVO_RH.JORNADA_TRABALHO", "Descricao", "ID_JORNADA_TRABALHO", "ID_JORNADA_TRABALHO",
                 "DESCRICAO_JORNADA_TRABALHO", true)},
      {DBEdit14, btnFPas, "CODIGO_FPAS", lista("codigo_fpas \"Código\", descricao \"Descrição\"", "TALVO_RH.FPAS", nullptr),
       1, false, descricao("TALVO_RH.FPAS", "DESCRICAO", "CODIGO_FPAS", "CODIGO_FPAS", "DESCRICAO_FPAS", false)},
      {DBEdit44, btnPlanoSaude, "ID_PLANO_SAUDE",
       lista("DESCRICAO \"Descrição\", id_PLANO_SAUDE \"Código\"", "TALVO_RH.PLANO_SAUDE", "DESCRICAO"), 2, true,
       descricao("TALVO_RH.PLANO_SAUDE", "Descricao", "ID_PLANO_SAUDE", "ID_PLANO_SAUDE", "DESCRICAO_PLANO_SAUDE", true)},
      {DBEdit46, btnSEFIP, "CODIGO_OCORRENCIA_SEFIP",
       lista("codigo_ocorrencia_sefip \"Código\", descricao \"Descrição\"", "TALVO_RH.OCORRENCIA_SEFIP", "descricao"), 1,
       true,
       textoDe("TALVO_RH.OCORRENCIA_SEFIP", "Descricao", "CODIGO_OCORRENCIA_SEFIP", "CODIGO_OCORRENCIA_SEFIP",
               "DESCRICAO_OCORRENCIA_SEFIP")},
      {DBEdit47, btnCategoria, "ID_CATEGORIA_TRABALHADOR",
       lista("descricao \"Descrição\", codigo_categoria_trabalhador \"Código\", id_categoria_trabalhador \"Chave\"",
             "TALVO_RH.CATEGORIA_TRABALHADOR", "descricao"),
       3, true,
       descricao("TALVO_RH.CATEGORIA_TRABALHADOR", "Descricao", "ID_CATEGORIA_TRABALHADOR", "ID_CATEGORIA_TRABALHADOR",
                 "DESCRICAO_CATEGORIA", true)},
      {DBEdit57, b_funcao, "CODIGO_FUNCAO",
       lista("descricao \"Descrição\", codigo_funcao \"Código\"", "TALVO_RH.FUNCAO", "descricao"), 2, true,
       descricao("TALVO_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO", "CODIGO_FUNCAO", "DESCRICAO_FUNCAO", true)},
  };
  defs.insert(defs.end(), folha.begin(), folha.end());
  // The admission CAGED is searched by its code and stored as its id.
  btnCagedA->OnClick = [this](ui::Component*) {
    // Kept out of the table above because the value chosen is not the value stored: the code
    // picked in the search is turned into the id, and only then is the description read by that
    // id.
    Foca(DBEdit15);
    const db::Value codigo = registro::PesquisaPalavra(
        *this,
        std::string("SELECT ") + kPRG +
            " codigo_caged \"Código\", descricao \"Descrição\" FROM TALVO_RH.CAGED WHERE descricao LIKE :wordsearch",
        1, true);
    if (codigo.IsNull()) return;
    Edita();
    F("ID_CAGED_ADMISSAO").SetValue(BuscaCampo("TALVO_RH.CAGED", "id_caged", "codigo_caged", codigo));
    if (!Vazio(F("ID_CAGED_ADMISSAO")))
      F("DESCRICAO_CAGEDA").SetValue(BuscaCampo("TALVO_RH.CAGED", "Descricao", "ID_CAGED", Numero(F("ID_CAGED_ADMISSAO"))));
  };
  // DBEdit15 needs its own exit and key handlers, as the loop below covers only the entries of
  // defs.
  DBEdit15->OnExit = [this](ui::Component*) {
    if (Editando() && !Vazio(F("ID_CAGED_ADMISSAO")))
      F("DESCRICAO_CAGEDA").SetValue(BuscaCampo("TALVO_RH.CAGED", "Descricao", "ID_CAGED", Numero(F("ID_CAGED_ADMISSAO"))));
  };
  DBEdit15->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && btnCagedA->Enabled()) btnCagedA->Click();
  };
  for (Def& d : defs) {
    // Each member is copied for the handlers: defs is local and gone when this method returns,
    // while the handlers live as long as the controls.
    auto* edit = d.edit;
    auto saida = d.saida;
    const std::string campo = d.campo;
    const std::string sql = d.sql;
    const int coluna = d.coluna;
    const bool busca = d.busca;
    d.botao->OnClick = [this, edit, saida, campo, sql, coluna, busca](ui::Component*) {
      Foca(edit);
      // The company can be chosen only while the record is new. FormShow disables the edit
      // otherwise, and this stops a search reached by another way.
      if (edit == dbeEmpresa && !dbeEmpresa->Enabled()) return;
      // A fresh copy on each click, so that the keys put in below are those of the record shown
      // now and the pattern stays whole for the next click.
      std::string texto = sql;
      // The lookups that name the record's company or key read them from the record.
      auto troca = [&texto](const std::string& de, const std::string& para) {
        // Replaces each occurrence and goes on behind the text put in, so it cannot run over its
        // own result. In the account search, with company 3, both places of :codigo_empresa become
        // 3.
        for (size_t i = texto.find(de); i != std::string::npos; i = texto.find(de, i + para.size())) texto.replace(i, de.size(), para);
      };
      // An empty query gives 0 for both keys. The cast matters: to_string of the double 12 would
      // give 12.000000, and the SQL needs 12.
      if (qryFuncionario.Active()) {
        troca(":CODIGO_FUNCIONARIO", std::to_string(static_cast<int64_t>(qryFuncionario.IsEmpty() ? 0 : F("CODIGO_FUNCIONARIO").AsFloat())));
        troca(":codigo_empresa", std::to_string(static_cast<int64_t>(qryFuncionario.IsEmpty() ? 0 : F("CODIGO_EMPRESA").AsFloat())));
      }
      const db::Value v = registro::PesquisaPalavra(*this, texto, coluna, busca);
      if (v.IsNull()) return;
      // The search may start on a record that is only shown, or where there is none. Edita brings
      // it into edit, or inserts a row with its defaults, before the field is written.
      Edita();
      F(campo.c_str()).SetValue(v);
      // Writing the field from code raises no exit, so the follow-up step is called here. If it
      // aborts, as for an inactive cost object, the chosen code is already in the field.
      if (saida) saida();
    };
    // Entries without a step leave the edit's OnExit alone, so a handler set elsewhere is not
    // lost.
    if (saida) edit->OnExit = [saida](ui::Component*) { saida(); };
    edit->OnKeyDown = [b = d.botao](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
    // Keeps the pairs of edit and button after this method ends, for code that has to treat them
    // together.
    pesquisas_.push_back({edit, d.botao, nullptr});
  }
  // The user name has no step in the table, so a name picked from the search is not checked again
  // on choice; the check runs on leaving the edit.
  dbeUserName->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::dbeUserNameExit);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::SpeedButton2Click);
}

void TF_Entidade2_Funcionario::dbeEmpresaExit(ui::Component*) {
  // Does nothing on a record that is only shown, so passing through the edit never changes it. An
  // empty company leaves the old name too.
  if (!Editando() || Vazio(F("CODIGO_EMPRESA"))) return;
  F("RAZAO_SOCIAL_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.Empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Numero(F("CODIGO_EMPRESA"))));
  // Where payroll is in use, the FPAS belongs to the company, so it replaces whatever code the
  // record had.
  if (LeConfiguracao("utiliza_folha_pagamento").AsInteger() == 1) {
    db::Value codigo, descricao;
    FpasDaEmpresa(Numero(F("CODIGO_EMPRESA")), codigo, descricao);
    F("CODIGO_FPAS").SetValue(codigo);
    F("DESCRICAO_FPAS").SetValue(descricao);
  }
  // True for a new record or when the company differs from the stored one: read with company 2 and
  // changed to 5, it is true.
  const bool outra = qryFuncionario.State() == db::DataSetState::Insert ||
                     empresaLida_.AsString() != F("CODIGO_EMPRESA").AsString();
  // In mode R numbers are counted per company, so another company means another number. This one
  // is only a preview for the clerk; GravaFuncionario draws it again under the lock.
  if (outra && Config("CODIGO_RE_FUNCIONARIO") == "R") F("CODIGO_RE").SetValue(ProximoRe(Numero(F("CODIGO_EMPRESA"))));
}

void TF_Entidade2_Funcionario::dbeObjCustoExit(ui::Component*) {
  if (!Editando() || Vazio(F("CODIGO_OBJETO_CUSTO"))) return;
  // The description is written before the activity check, so the clerk sees which object the
  // message is about.
  F("DESCRICAO_OBJETO_CUSTO")
      .SetValue(BuscaCampo("TALVO_GER.Objeto_Custo", "Descricao", "CODIGO_OBJETO_CUSTO", Numero(F("CODIGO_OBJETO_CUSTO"))));
  const db::Value ativo =
      BuscaCampo("TALVO_GER.OBJETO_CUSTO", "ativo", "CODIGO_OBJETO_CUSTO", Numero(F("CODIGO_OBJETO_CUSTO")));
  // Only an explicit 0 is refused. A code not found gives null and passes here, with an empty
  // description.
  if (!ativo.IsNull() && ativo.AsInteger() == 0) {
    ui::MessageDlg("Objeto de Custo não esta Ativo!!", ui::mtWarning, ui::mbOK);
    Foca(dbeObjCusto);
    // Ends the event after the message, so nothing that would follow the exit or the choice goes
    // on.
    ui::Abort();
  }
}

void TF_Entidade2_Funcionario::dbeUserNameExit(ui::Component*) {
  // Unlike the other exits, this one does not ask whether the record is being edited: a stored
  // name that is no longer a user is reported as well.
  if (!qryFuncionario.Active() || Vazio(F("USERNAME"))) return;
  // Compared trimmed and in capitals. No row means that the user does not exist or does not hold
  // the application role.
  if (Sessao().QueryValue(SqlUsuarios(false), {{"USERNAME", Upper(Trim(F("USERNAME").AsString()))}}).IsNull()) {
    ui::MessageDlg("Este usuário não está criado no banco de dados, verifique!", ui::mtWarning, ui::mbOK);
    Foca(dbeUserName);
    ui::Abort();
  }
}

void TF_Entidade2_Funcionario::DBEdit2Exit(ui::Component*) {
  if (!Editando()) return;
  // Looked up by the account number alone, to show a text. Whether the account fits the company,
  // is active and is of the last level is checked in step 8 of AntesDeGravar.
  F("DESCRICAO_CONTA").SetValue(BuscaCampo("TALVO_FIS.CONTA_CONTABIL", "DESCRICAO_CONTA", "conta", F("NUMERO_CONTA").Value()));
}

void TF_Entidade2_Funcionario::SpeedButton2Click(ui::Component*) {
  if (!Editando()) return;
  // The references are text and are compared as numbers here: with 9 and 10 stored the next is 11,
  // while a text maximum would have found 9. An empty table gives 1. The count runs over all
  // companies, and nothing is reserved until the record is saved.
  F("REFERENCIA_NUMERICA")
      .SetValue(Sessao().QueryValue(
          "SELECT NVL(max(TO_NUMBER(F.REFERENCIA_NUMERICA)),0) + 1 proximo FROM TALVO_RH.FUNCIONARIO F"));
  Foca(DBEdit56);
}

void TF_Entidade2_Funcionario::dbePisPasepExit(ui::Component*) {
  const std::string pis = Trim(dbePisPasep->Text());
  // An empty number is allowed; whether one is required depends on the driver check in
  // AntesDeGravar.
  if (pis.empty()) return;
  if (Sessao().QueryValue("SELECT TALVO.VALIDA_PIS(:PIS) FROM DUAL", {{"PIS", pis}}).AsInteger() == 0) {
    ui::MessageDlg("Número do PIS/PASEP Inválido!", ui::mtError, ui::mbOK);
    // The message brings the focus back but does not abort, unlike the checks of cost object and
    // user name.
    Foca(dbePisPasep);
  }
}

// --- helpers -----------------------------------------------------------------------------------------

bool TF_Entidade2_Funcionario::Editando() const { return EmEdicao(qryFuncionario); }

// Makes sure that fields can be written, and may be called at any time. With no record it inserts
// one, and AfterInsert then fills the defaults; otherwise the current row goes into edit.
void TF_Entidade2_Funcionario::Edita() {
  if (Editando()) return;
  if (qryFuncionario.IsEmpty())
    qryFuncionario.Insert();
  else
    qryFuncionario.Edit();
}

// Trimmed, so that callers can compare the setting directly with a letter such as E or R.
std::string TF_Entidade2_Funcionario::Config(const char* coluna) const {
  return Trim(LeConfiguracao(coluna).AsString());
}

void TF_Entidade2_Funcionario::Foca(ui::Control* c) {
  // The conditions guard calls made while the screen is hidden or the control is locked, when it
  // cannot take the focus. Null is allowed and does nothing.
  if (c && c->Visible() && c->Enabled() && isVisible()) FocaControle(c);
}

// The common way to refuse: message, page, focus, then Abort. It does not return, and
// AntesDeGravar counts on that, since the code after a call assumes that the check passed. A null
// aba keeps the current page, and the page is changed before the focus because a control on a
// hidden page cannot take it.
void TF_Entidade2_Funcionario::Para(ui::TabSheet* aba, ui::Control* foco, const std::string& texto, bool informacao) {
  ui::MessageDlg(texto, informacao ? ui::mtInformation : ui::mtError, ui::mbOK);
  if (aba) PageControl1->SetActivePage(aba);
  Foca(foco);
  ui::Abort();
}

ui::DBCheckBox* TF_Entidade2_Funcionario::Caixa(const char* nome) const {
  for (const auto& c : caixasPermissao)
    if (std::string(c.nome) == nome) return c.caixa;
  // An unknown name gives null, so the caller has to test the result.
  return nullptr;
}

void TF_Entidade2_Funcionario::MontaAtualizacao() {
  // The column list is read once per screen. AbreQuery calls this first, because NovoRegistro goes
  // through colunasTabela_ and the save needs the statements.
  if (atualizacaoMontada_) return;
  // Every column of the table is written back as read, but the pictures (their own statements).
  auto q = Sessao().Prepare("SELECT * FROM TALVO_RH.FUNCIONARIO WHERE 1 = 0");
  q.Step();
  // The condition 1 = 0 brings the table's column names without any row. Capitals make the
  // comparisons with the names below reliable.
  for (int i = 0; i < q.ColumnCount(); ++i) colunasTabela_.push_back(Upper(q.ColumnName(i)));
  std::string cols, vals, sets;
  // Columns written when the record is inserted and left alone by later updates, so that a save
  // here does not overwrite what the table holds in them.
  const std::vector<std::string> soInsercao = {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS",
                                               "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "SALARIO", "ALTERAR_FINANCEIRO_MATRICULA"};
  for (const std::string& c : colunasTabela_) {
    // The pictures have their own statements; in these they would be overwritten by each save of
    // the record.
    if (c == "FOTO" || c == "NOME_ARQUIVO_FOTO" || c == "ASSINATURA") continue;
    // The birth date is taken from the entity's date, which the query carries as
    // NASCIMENTO_ENTIDADE. ALTERAR_FINANCEIRO_MATRICULA is a fixed 0, which only the INSERT uses,
    // as the column is among soInsercao.
    const std::string v = c == "DATA_NASCIMENTO"                ? ":NASCIMENTO_ENTIDADE"
                          : c == "ALTERAR_FINANCEIRO_MATRICULA" ? "0"
                                                                : ":" + c;
    cols += (cols.empty() ? "" : ", ") + c;
    vals += (vals.empty() ? "" : ", ") + v;
    // For columns NOME, SALARIO and ID_FUNCIONARIO the INSERT gets all three, but the UPDATE only
    // "NOME = :NOME": the salary is for inserts alone and the id never changes.
    if (std::find(soInsercao.begin(), soInsercao.end(), c) != soInsercao.end() || c == "ID_FUNCIONARIO") continue;
    // An empty LIBERACAO_MODO is stored as N on update; NovoRegistro sets the same N for an
    // insert.
    sets += (sets.empty() ? "" : ", ") + c + " = " + (c == "LIBERACAO_MODO" ? "NVL(:LIBERACAO_MODO, 'N')" : v);
  }
  usqlFuncionario.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_RH.FUNCIONARIO (" + cols + ") VALUES (" +
                                    vals + ")");
  // The row is found by the key's value as read, marked by OLD_, so the condition does not depend
  // on the edited fields.
  usqlFuncionario.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_RH.FUNCIONARIO SET " + sets +
                                    " WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  usqlFuncionario.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                    " FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  // Set only at the end, so a failure on the way does not mark the statements as ready.
  atualizacaoMontada_ = true;
}

// --- opening, showing, closing ---------------------------------------------------------------------------

void TF_Entidade2_Funcionario::AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa) {
  // Must come before the open: an insert on the opened query needs the column list.
  MontaAtualizacao();
  // Each query is closed before its parameters change and opened again after. The record comes
  // first, because the lists below take their key from it.
  qryFuncionario.Close();
  qryFuncionario.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidade);
  qryFuncionario.ParamByName("CODIGO_RE").SetAsFloat(codigoRe);
  qryFuncionario.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
  qryFuncionario.Open();
  // Without a record the lists open with key 0. They are then active and without the rows of
  // another employee, so grids and buttons can still read them.
  const db::Value codigo = qryFuncionario.IsEmpty() ? db::Value(0) : F("CODIGO_FUNCIONARIO").Value();
  for (db::Query* q : {&qryFuncEmpresa, &qryFuncSubordinado, &qryFuncDependente}) {
    q->Close();
    q->ParamByName("CODIGO_FUNCIONARIO").SetValue(codigo);
    q->Open();
  }
  qryFuncObjCusto.Close();
  qryFuncObjCusto.ParamByName("CODIGO_FUNCIONARIO").SetValue(qryFuncionario.IsEmpty() ? db::Value(0) : F("CODIGO_FUNCIONARIO").Value());
  qryFuncObjCusto.Open();
  // Comes last, after the record and its lists are open.
  AbreRegistroDemissoes();
}

void TF_Entidade2_Funcionario::AtualizaParametros() {
  PageControl1->SetActivePage(tsGeral);
  // A new record has no code worth showing, so the caption takes the code and name of the entity;
  // a stored one shows its own.
  if (qryFuncionario.State() == db::DataSetState::Insert || qryFuncionario.IsEmpty())
    SetCaption("Funcionário: " + Entidade().FieldByName("CODIGO_ENTIDADE").AsString() + " - " +
               Entidade().FieldByName("NOME").AsString());
  else
    SetCaption("Funcionário: " + F("CODIGO_FUNCIONARIO").AsString() + " - " + F("NOME").AsString());
  // The two approval controls exclude each other: companies whose activity is AGRI see one, all
  // others the other.
  const bool agri = Upper(RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual()))) == "AGRI";
  RB_Aprova_Pedido_AGR->SetVisible(agri);
  RB_Aprova_Pedido->SetVisible(!agri);
  // The dismissal date decides between an open and a locked screen. With an empty query there is
  // no date to read, so it counts as open. Even when open, Grava stays off unless the record is in
  // edit.
  if (qryFuncionario.IsEmpty() || F("DATA_DEMISSAO").IsNull()) {
    AtualizaComponente(true);
    B_Grava->SetEnabled(Editando());
  } else {
    AtualizaComponente(false);
    // Switched on after the lock, so that a locked screen can still be left.
    B_Sair->SetEnabled(true);
  }
}

void TF_Entidade2_Funcionario::AtualizaComponente(bool editavel) {
  // Goes through the components by type, not by name, so a control added later is covered without
  // a change here. The chain takes the first type that matches, so a type derived from another in
  // the chain has to be tested before it.
  for (ui::Component* c : Components()) {
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) {
      e->SetEnabled(editavel);
      // Base is the colour of an input field and Window that of the form, so a locked edit looks
      // like part of the background.
      e->SetColor(editavel ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Window));
    } else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) {
      r->SetEnabled(editavel);
    } else if (auto* b = dynamic_cast<ui::SpeedButton*>(c)) {
      b->SetEnabled(editavel);
    } else if (auto* k = dynamic_cast<ui::DBCheckBox*>(c)) {
      k->SetEnabled(editavel);
    } else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) {
      d->SetEnabled(editavel);
    } else if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(c)) {
      l->SetEnabled(editavel);
    } else if (auto* x = dynamic_cast<ui::DBComboBox*>(c)) {
      x->SetEnabled(editavel);
    } else if (auto* n = dynamic_cast<ui::NumberEdit*>(c)) {
      n->SetEnabled(editavel);
      n->SetColor(editavel ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Window));
    }
  }
  // Only the tick column is locked; the grid itself stays enabled and can still be scrolled. The
  // column is found by the name that CriaListas composes.
  if (auto* c = dynamic_cast<ui::GridColumn*>(FindComponent("cxGrid1PERMITIDO"))) c->SetReadOnly(!editavel);
  // The loop has just set all speed buttons alike, so the dismissal controls get their own state
  // back afterwards.
  HabilitaDemissao();
}

// The order counts: later steps override earlier ones. First the pages, then the general state,
// then the entity's activity, then the dismissal lock, and last the company and the dismissal
// controls.
void TF_Entidade2_Funcionario::FormShow(ui::Component*) {
  TabSheet9->SetTabVisible(false);
  // The permissions page is for the administrator role or the user TALVO; the payroll page depends
  // on the configuration. AntesDeGravar asks whether that page is visible before it demands
  // payroll data.
  tbsPermissoes->SetTabVisible(UsuarioTemPapel("TALVO_ADMIN") || Upper(UsuarioAtual()) == "TALVO");
  tbsFolhaPagamento->SetTabVisible(LeConfiguracao("utiliza_folha_pagamento").AsInteger() == 1);
  PageControl1->SetActivePage(tsGeral);
  AtualizaParametros();
  const bool novo = qryFuncionario.State() == db::DataSetState::Insert || qryFuncionario.IsEmpty();
  // The company can be set only while the record is new; once stored it stays fixed on this
  // screen.
  dbeEmpresa->SetEnabled(novo);
  sbPesquisaEmpresa->SetEnabled(novo);
  dbeEmpresa->SetColor(novo ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Button));
  if (novo) {
    Foca(dbeEmpresa);
  } else {
    // A stored record goes into edit at once, so the first key typed counts. That change of state
    // switches Grava on, and it is switched off again below until something really changes.
    if (!Editando()) qryFuncionario.Edit();
    Foca(dbeObjCusto);
  }
  AplicaRegrasPermissoes(true);
  const bool ativa = Entidade().FieldByName("ATIVA").AsInteger() != 0;
  if (ativa) {
    cxGrid1->SetEnabled(true);
    // Enables all controls again, including those that AtualizaParametros had locked, which is why
    // the dismissal lock and the company's state are repeated further down.
    HabilitaControles(this, true);
    B_Grava->SetEnabled(false);
  } else {
    // With an inactive entity everything is locked; only the exit is switched on again.
    HabilitaControles(this, false);
    cxGrid1->SetEnabled(false);
    B_Sair->SetEnabled(true);
  }
  // Repeats the lock for a dismissed employee, undone by the general enabling above.
  if (!qryFuncionario.IsEmpty() && !F("DATA_DEMISSAO").IsNull()) {
    AtualizaComponente(false);
    B_Sair->SetEnabled(true);
  }
  // Both conditions are needed: a new record, and an entity that is active.
  dbeEmpresa->SetEnabled(novo && ativa);
  sbPesquisaEmpresa->SetEnabled(novo && ativa);
  HabilitaDemissao();
  AtualizaDescricaoRomaneioIntegrado();
}

void TF_Entidade2_Funcionario::PageControl1Change(ui::Component*) {
  ui::TabSheet* aba = PageControl1->ActivePage();
  if (aba == tbsPermissoes) {
    // The permissions always open on their first inner page, with the mode controls set to match
    // the boxes.
    PageControl2->SetActivePageIndex(0);
    ModosSeguemCaixas();
  } else if (aba == tsDocumentos) {
    CarregaFoto();
  }
  const bool ativa = Entidade().FieldByName("ATIVA").AsInteger() != 0;
  // Kept because HabilitaControles touches this button too. It is put back below, so that a mere
  // change of page neither offers a save nor takes one away.
  const bool grava = B_Grava->Enabled();
  // The page change goes through the same steps as FormShow: general enabling, then the dismissal
  // lock, the company and the dismissal controls, in that order.
  HabilitaControles(this, ativa);
  cxGrid1->SetEnabled(ativa);
  if (!ativa) B_Sair->SetEnabled(true);
  if (ativa && !qryFuncionario.IsEmpty() && !F("DATA_DEMISSAO").IsNull()) {
    AtualizaComponente(false);
    B_Sair->SetEnabled(true);
  }
  B_Grava->SetEnabled(grava);
  const bool novo = qryFuncionario.State() == db::DataSetState::Insert || qryFuncionario.IsEmpty();
  dbeEmpresa->SetEnabled(novo && ativa);
  sbPesquisaEmpresa->SetEnabled(novo && ativa);
  HabilitaDemissao();
  // While a dismissed record from the list is on view, the way back must stay open although the
  // rest is locked.
  if (MostrandoDemitido()) B_Retornar->SetEnabled(true);
  // After the general enabling: the payroll page locks its FPAS by the company's parameter.
  if (aba == tbsFolhaPagamento && ativa) EntraFolha();
}

void TF_Entidade2_Funcionario::FormCloseQuery(ui::Component*, bool& canClose) {
  // mrOk means that B_GravaClick has just saved, so there is nothing to ask. canClose is left as
  // it came in.
  if (!Editando() || GetModalResult() == ui::mrOk) return;
  // Nothing is asked for a dismissed record: FormShow puts it into edit like any other, but its
  // controls are locked, so there are no changes of the user to save.
  if (!F("DATA_DEMISSAO").IsNull() || MostrandoDemitido()) return;
  const int r = GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
  if (r == ui::IDYES) {
    try {
      // A refused save has already shown its message and arrives here as EAbort; the screen then
      // stays open. Other exceptions pass on to the caller.
      canClose = GravaFuncionario();
    } catch (const ui::EAbort&) {
      canClose = false;
    }
  } else if (r != ui::IDNO) {
    // Cancel, or closing the question, keeps the screen open. No lets it close, and FormClose then
    // drops the changes.
    canClose = false;
  }
}

void TF_Entidade2_Funcionario::FormClose(ui::Component*, ui::CloseAction&) {
  PageControl1->SetActivePage(tsGeral);
  // Two steps: Cancel drops the row being typed, and CancelUpdates drops rows already posted to
  // the cache but not sent. Only then are the queries closed, the lists before the record they
  // belong to.
  if (Editando()) qryFuncionario.Cancel();
  qryFuncionario.CancelUpdates();
  for (db::Query* q : {&qryFuncObjCusto, &Q_Arquivo, &qryFuncDependente, &qryFuncSubordinado, &qryFuncEmpresa, &qryFuncionario})
    q->Close();
}

// --- new record, checks, save ------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::NovoRegistro(db::DataSet& ds) {
  // Runs from AfterInsert, so ds is already in insert state and its fields can be written. It also
  // reads the entity, hence the detail screen must be open.
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Query& e = Entidade();
  SetCaption("Funcionário: " + e.FieldByName("CODIGO_ENTIDADE").AsString() + " - " + e.FieldByName("NOME").AsString());
  f("ID_ENTIDADE").SetValue(e.FieldByName("ID_ENTIDADE").Value());
  f("NOME").SetValue(e.FieldByName("NOME").Value());
  f("SITUACAO").SetAsString("A");
  f("TIPO").SetAsString("PR");
  // Every right and switch starts off but those named here.
  for (const std::string& c : colunasTabela_) {
    // rfind(x, 0) == 0 tests for a name that begins with x. The prefixes are broad on purpose:
    // LIBERA also meets LIBERACAO_MODO, which gets 0 here and its N further down. So this loop
    // must stay before the named assignments. Fields that already have a value are left alone.
    if (c.rfind("PERMITE_", 0) == 0 || c.rfind("PERMITIR_", 0) == 0 || c.rfind("VISUALIZA", 0) == 0 ||
        c.rfind("ALTERA", 0) == 0 || c.rfind("LIBERA", 0) == 0 || c.rfind("IMPRIM", 0) == 0 || c.rfind("PESAGEM_", 0) == 0 ||
        c.rfind("CONTRIBUI", 0) == 0 || c.rfind("RECEBE_", 0) == 0 || c.rfind("UTILIZA_", 0) == 0 ||
        c.rfind("POSSUI_", 0) == 0 || c.rfind("ESTORNAR_", 0) == 0 || c.rfind("CODBAR_", 0) == 0)
      if (ds.FieldByName(c).Value().IsNull() && c != "ALTERAR_TITULO") ds.FieldByName(c).SetAsInteger(0);
  }
  // Switches set to 0 by name, most of them because their names match none of the prefixes above.
  for (const char* c :
       {"AJUSTAR_LIMITE_CLIENTE", "PERMISSAO_ORDEM_COMPRA_GADO", "DESBLOQUEIO_TABELA_PRECO", "APROVACAO_PAGAMENTO",
        "EXCLUIR_REQUISICAO", "CANCELAR_LIQUIDACAO", "PESO_MANUAL", "CANCELAR_PEDIDO", "OBSERVACAO_SIGILOSA",
        "ENCERRAR_ORDEM_PRODUCAO", "ENCERRAR_ITEM_EXPEDICAO", "VERIFICA_ESTOQUE", "CASADO_BRASILEIRO", "DEFICIENTE_FISICO",
        "APRENDIZ", "CARTAO_PONTO_AUTOMATICO", "SOLICITA_SENHA_ALTERA_LOTE", "ESTAGIARIO", "PERCENTUAL_INSALUBRIDADE",
        "REQ_TODOS_PROD_ALMOXARIFADO", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "PERM_AJUSTAR_LIMITE_CONGELADO",
        "CTE_PERMITIR_LANCAR_DESCONTO", "LIBERAR_REQUISICAO_BLOQUEADA"})
    f(c).SetAsInteger(0);
  // These approval fields hold text, so they get "0" and "N" and not a number.
  f("APROVACAO_PEDIDO").SetAsString("0");
  f("APROVACAO_MODO").SetAsString("N");
  f("APROVACAO_ORCAMENTO").SetAsString("N");
  f("LIBERACAO_MODO").SetAsString("N");
  f("SEXO").SetAsString("F");
  f("MODO_ALTERACAO_COMISSAO").SetAsInteger(2);
  f("DIAS_PRIMEIRO_PERIODO").SetAsInteger(30);
  f("PERIODICIDADE_EXAME").SetAsInteger(6);
  f("TIPO_CONTA").SetAsString("S");
  f("TIPO_DEFICIENCIA").Clear();
  f("MODO_EMISSAO_DOCUMENTO_EDOC").SetAsString("I");
  // Rights that a new record has from the start. Several, such as RECEBE_HORA_EXTRA, were set to 0
  // by the prefix loop, so this must come after it.
  for (const char* c : {"VISUALIZA_PEDIDOS_USUARIO", "RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA", "CONTRIBUI_CONFEDERATIVA",
                        "PERMITE_ALTERAR_DATA_IMPRESSA", "CANCELAR_ORDEM_COMPRA_GADO", "CTE_PERMITIR_FATURAR",
                        "PERMITE_REABRIR_PEDIDO", "CONTRIBUI_SINDICAL", "PERMITE_INCLUIR_AGENTE", "PERMITE_ALTERAR_KM_NEGOCIADO",
                        "PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO",
                        "PERMITE_GERAR_ROM_TELA_PEDIDO"})
    f(c).SetAsInteger(1);
  // Fields that the query joins from the entity. On a new row the join has supplied nothing yet,
  // so they are copied for display.
  for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
    f(c).SetValue(e.FieldByName(c).Value());
  // More than display: the INSERT writes DATA_NASCIMENTO from this field.
  f("NASCIMENTO_ENTIDADE").SetValue(e.FieldByName("DATA_NASCIMENTO").Value());
  f("RG_INSCRICAO").SetValue(e.FieldByName("NUMERO_RG").Value());
  // The entity's first record takes the entity's id; later ones the entity sequence, so that no
  // key ever meets an entity's id.
  const bool temRegistro = !Sessao()
                                .QueryValue(std::string("SELECT ") + kPRG +
                                                " codigo_funcionario from TALVO_RH.FUNCIONARIO where id_entidade = :id_entidade",
                                            {{"id_entidade", e.FieldByName("ID_ENTIDADE").Value()}})
                                .IsNull();
  // For entity 500 without a staff record the key is 500; its next record gets a number from the
  // entity sequence. Any stored record counts here, whatever its type or company.
  const db::Value codigo =
      temRegistro ? db::Value(ProximaSequencia("TALVO_VEN.SQ_ENTIDADE")) : e.FieldByName("ID_ENTIDADE").Value();
  f("CODIGO_FUNCIONARIO").SetValue(codigo);
  f("ID_FUNCIONARIO").SetValue(codigo);
  // Mode E uses the record's key as registration number. Mode R takes the highest of all companies
  // plus one for now, as the company is not yet known; dbeEmpresaExit replaces it by the company's
  // own. Any other setting draws from a sequence.
  const std::string modo = Config("CODIGO_RE_FUNCIONARIO");
  if (modo == "E")
    f("CODIGO_RE").SetValue(codigo);
  else if (modo == "R")
    f("CODIGO_RE").SetValue(ProximoRe(db::Value()));
  else
    f("CODIGO_RE").SetAsFloat(ProximaSequencia("TALVO_RH.SQ_CODIGO_RE"));
  // The box is not bound to a field, so it would otherwise still show the record seen before.
  if (CheckBox1) CheckBox1->SetChecked(false);
}

// Called by Post, after GravaFuncionario has opened its transaction. A check that fails ends in
// Para or Abort, the Post does not happen, and the caller rolls back. The steps also write fields,
// and they run in this order because later ones use what earlier ones set.
void TF_Entidade2_Funcionario::AntesDeGravar(db::DataSet& ds) {
  // While a readmission is under way neither the checks nor the derived fields apply.
  if (readmitindo_) return;
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = Sessao();
  // 1. One record per entity and company (a dismissed one counts).
  if (ds.State() == db::DataSetState::Insert &&
      !s.QueryValue("select t.codigo_funcionario from talvo_rh.funcionario t WHERE id_entidade = :id_entidade AND"
                    " codigo_empresa = :codigo_empresa and t.tipo = :tipo ",
                    {{"id_entidade", Numero(f("ID_ENTIDADE"))}, {"codigo_empresa", Numero(f("CODIGO_EMPRESA"))},
                     {"tipo", f("TIPO").AsString()}})
           .IsNull())
    Para(tsGeral, dbeEmpresa,
         "O Funcionário: " + f("CODIGO_FUNCIONARIO").AsString() + " - " + f("NOME").AsString() + " já cadastrado para empresa " +
             f("CODIGO_EMPRESA").AsString() + " - " + f("RAZAO_SOCIAL_EMPRESA").AsString() + "!");
  // 2. The numeric reference belongs to one entity.
  {
    // Other records of the same entity may carry the same reference, since a person can be
    // employed by several companies; only another entity's use is refused. For an empty reference
    // the query is bound but not run, because the test for empty stands first in the condition.
    auto q = s.Prepare("select t.codigo_funcionario, t.nome from talvo_rh.funcionario t WHERE t.referencia_numerica ="
                       " :referencia_numerica and t.id_entidade <> :id_entidade");
    q.Bind("referencia_numerica", Vazio(f("REFERENCIA_NUMERICA")) ? db::Value("0") : db::Value(Trim(f("REFERENCIA_NUMERICA").AsString())));
    q.Bind("id_entidade", Numero(f("ID_ENTIDADE")));
    if (!Vazio(f("REFERENCIA_NUMERICA")) && q.Step())
      Para(tsGeral, dbeEmpresa,
           "A Referência Numérica " + f("REFERENCIA_NUMERICA").AsString() + " ,  já está cadastrada para o funcionário: " +
               q.Column(0).AsString() + " - " + q.Column(1).AsString() + "!");
  }
  // 3. A driver's data when the commercial parameter asks for it.
  const std::string motorista = Config("CODIGO_FUNCAO_MOTORISTA");
  // All conditions must hold: a driver function is configured, the record has that function, the
  // company's commercial parameter asks for it, and the payroll page is visible.
  if (!motorista.empty() && motorista == f("CODIGO_FUNCAO").AsString() &&
      s.QueryValue("select t.obrigatorio_motorista_cte from talvo_ven.parametros t where t.codigo_empresa = :codigo_empresa",
                   {{"codigo_empresa", db::Value(EmpresaAtual())}})
              .AsInteger() == 1 &&
      tbsFolhaPagamento->TabVisible()) {
    // %s is replaced by the name of the missing item. exige stops at the first one, so the clerk
    // is told of address, CNH and PIS one at a time, in that order.
    const char* mensagem = "É obrigatório informar %s quando parâmetro Comercial obriga validar os dados do motorista!";
    auto exige = [&](const db::Value& v, const char* o) {
      if (v.IsNull() || Trim(v.AsString()).empty()) {
        std::string m = mensagem;
        m.replace(m.find("%s"), 2, o);
        Para(nullptr, nullptr, m);
      }
    };
    exige(Entidade().FieldByName("ENDERECO").Value(), "Endereço");
    exige(f("CNH").Value(), "CNH");
    exige(f("NUMERO_PIS").Value(), "O número do PIS");
  }
  // 4. The registration number is the company's once (the save draws it again inside its transaction).
  if (Config("CODIGO_RE_FUNCIONARIO") == "R") {
    auto q = s.Prepare("select codigo_funcionario, nome from talvo_rh.funcionario where codigo_re = :codigo_re and"
                       " codigo_empresa = :codigo_empresa");
    q.Bind("codigo_re", Numero(f("CODIGO_RE")));
    q.Bind("codigo_empresa", Numero(f("CODIGO_EMPRESA")));
    // Finding the record's own row is no clash, so the keys are compared: when employee 40 is
    // saved again under its own number 7, the query returns 40 and nothing is asked.
    if (q.Step() && q.Column(0).AsString() != f("CODIGO_FUNCIONARIO").AsString()) {
      const db::Value proximo = ProximoRe(Numero(f("CODIGO_EMPRESA")));
      // The clerk decides: Yes takes the next free number, anything else leads to the number's
      // edit on the payroll page and ends the save.
      if (ui::MessageDlg("Número de Registro " + f("CODIGO_RE").AsString() + " já cadastrado para o funcionário \"" +
                             Upper(q.Column(1).AsString()) + "\", na empresa " + f("CODIGO_EMPRESA").AsString() + " - " +
                             f("RAZAO_SOCIAL_EMPRESA").AsString() + ", será gravado o número " + proximo.AsString() +
                             ", confirma o novo número?",
                         ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        PageControl1->SetActivePage(tbsFolhaPagamento);
        PageControl3->SetActivePage(TabSheet8);
        // The edit is looked up by its component name, and the focus is set only if it is found
        // and can take it.
        if (auto* numero = dynamic_cast<ui::DBEdit*>(FindComponent("DBEdit32")); numero && numero->CanFocus())
          numero->SetFocus();
        ui::Abort();
      }
      f("CODIGO_RE").SetValue(proximo);
    }
  }
  // 5. The SEFIP occurrence's id; an unknown code is named rather than converted.
  if (!Vazio(f("CODIGO_OCORRENCIA_SEFIP"))) {
    // The code is passed as text, so leading zeros count.
    const db::Value id = BuscaCampo("TALVO_RH.OCORRENCIA_SEFIP", "ID_OCORRENCIA_SEFIP", "CODIGO_OCORRENCIA_SEFIP",
                                    db::Value(Trim(f("CODIGO_OCORRENCIA_SEFIP").AsString())));
    if (id.IsNull())
      Para(tbsFolhaPagamento, nullptr,
           "Código de ocorrência SEFIP " + Trim(f("CODIGO_OCORRENCIA_SEFIP").AsString()) + " não cadastrado!", false);
    f("ID_OCORRENCIA_SEFIP").SetValue(id);
  } else {
    // Without a code the old id must go too, or the record would keep an occurrence that the
    // screen no longer shows.
    f("ID_OCORRENCIA_SEFIP").Clear();
  }
  // 6. Dependent rights follow their masters.
  if (f("PERMITE_ESTORNAR_PRODUCAO").AsInteger() == 0) {
    // A right that only makes sense with its master is withdrawn when the master is 0, so no
    // stored record has the one without the other.
    f("ESTORNAR_PRODUCAO_LEITOR").SetAsInteger(0);
    f("ESTORNAR_PRODUCAO_MANUAL").SetAsInteger(0);
  }
  if (f("PERMITE_EXCLUIR_DISTRIB_FIN").AsInteger() == 0) f("ALTERAR_DISTRIBUICAO").SetAsInteger(0);
  if (f("PESO_MANUAL").AsInteger() == 0) f("OBRIGA_NUMERO_CAIXA_RECEPCAO").SetAsInteger(0);
  if (f("APROVACAO_PAGAMENTO").AsInteger() != 1) f("APROVACAO_MODO").SetAsString("N");
  // The box and the field are two things: unticked always stores N, while a ticked box leaves the
  // value that the field has.
  if (!CheckBox1->Checked()) f("APROVACAO_ORCAMENTO").SetAsString("N");
  if (f("PERMITE_ALTERAR_LOTE_IMP_EQTA").AsInteger() == 0) f("SOLICITA_SENHA_ALTERA_LOTE").SetAsInteger(0);
  // 7. Ids from the codes typed.
  struct Codigo {
    // The record's column that receives the id, and also the id column of the code table unless
    // idTabela says otherwise.
    const char* id;
    const char* tabela;
    const char* chave;
    const char* codigo;
    // Needed for the parents: ID_NACIONALIDADE_PAI is a column of the record, while the table of
    // nationalities calls its key ID_NACIONALIDADE.
    const char* idTabela = nullptr;  // the code table's id column, when named otherwise
  };
  // Each id is found anew from the code on the screen, even if the code did not change, so the two
  // cannot drift apart. An empty code is looked up as 0.
  for (const Codigo& c : {Codigo{"ID_FPAS", "talvo_rh.fpas", "codigo_fpas", "CODIGO_FPAS"},
                          Codigo{"ID_ESTADO_CIVIL", "TALVO_RH.ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL"},
                          Codigo{"ID_NACIONALIDADE", "TALVO_RH.NACIONALIDADE", "codigo_nacionalidade", "CODIGO_NACIONALIDADE"},
                          Codigo{"ID_NACIONALIDADE_PAI", "TALVO_RH.NACIONALIDADE", "codigo_nacionalidade", "CODIGO_NACIONALIDADE_PAI",
                                 "ID_NACIONALIDADE"},
                          Codigo{"ID_NACIONALIDADE_MAE", "TALVO_RH.NACIONALIDADE", "codigo_nacionalidade", "CODIGO_NACIONALIDADE_MAE",
                                 "ID_NACIONALIDADE"},
                          Codigo{"ID_COR_RACA", "TALVO_RH.COR_RACA", "CODIGO_COR_RACA", "CODIGO_COR_RACA"},
                          Codigo{"ID_VINCULO_EMPREGATICIO", "TALVO_RH.VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO",
                                 "CODIGO_VINCULO_EMPREGATICIO"},
                          Codigo{"ID_GRAU_INSTRUCAO", "TALVO_RH.GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO"}})
    f(c.id).SetValue(BuscaCampo(c.tabela, c.idTabela ? c.idTabela : c.id, c.chave, Numero(f(c.codigo))));
  // 8. The account: of the company or of a company whose branch it is, active and of the last level.
  {
    // One query answers all three questions: which account the number means for this company,
    // whether it is active, and whether others hang below it.
    auto q = s.Prepare(std::string("SELECT ") + kPRG +
                       " cc.codigo_conta_contabil, talvo_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil)"
                       " possui_filhos, cc.ativa FROM TALVO_FIS.Conta_Contabil cc WHERE cc.conta = :numero_conta"
                       " AND ((cc.codigo_empresa = :codigo_empresa) OR cc.codigo_empresa IN (SELECT fi.codigo_empresa FROM"
                       " TALVO_FIS.FILIAL fi WHERE fi.codigo_empresa_filial = :codigo_empresa))");
    q.Bind("numero_conta", Trim(f("NUMERO_CONTA").AsString()));
    q.Bind("codigo_empresa", Numero(f("CODIGO_EMPRESA")));
    // A blank number is not searched. Blank or not found, the stored account is cleared and the
    // save goes on; only an account that is found can be refused.
    if (!Vazio(f("NUMERO_CONTA")) && q.Step()) {
      if (q.Column(2).AsInteger() == 0) Para(tsGeral, DBEdit2, "A conta contábil não está ativa !", false);
      if (q.Column(1).AsInteger() > 0) Para(tsGeral, DBEdit2, "A conta contábil não é do último nível !", false);
      // Reached only if both checks above passed, as Para does not return.
      f("CONTA_CONTABIL").SetValue(q.Column(0));
    } else {
      f("CONTA_CONTABIL").Clear();
    }
  }
  // 9. The admission exam is the admission day.
  if (f("DATA_ADMISSAO").AsString() != admissaoAntiga_.AsString() && f("DATA_ULTIMO_EXAME").IsNull())
    f("DATA_ULTIMO_EXAME").SetValue(f("DATA_ADMISSAO").Value());
  // 9b. The experience contract is 90 days in all: a longer first period is refused.
  if (tbsFolhaPagamento->TabVisible()) RecusaPrimeiroPeriodoLongo();
  // 10. The deficiency's type.
  if (f("DEFICIENTE_FISICO").AsInteger() == 0)
    f("TIPO_DEFICIENCIA").Clear();
  else if (Vazio(f("TIPO_DEFICIENCIA")))
    Para(nullptr, nullptr, "Informar o Tipo da Deficiência !");
  // 11.-12.
  if (f("CANCELAR_ORDEM_COMPRA_GADO").IsNull()) f("CANCELAR_ORDEM_COMPRA_GADO").SetValue(Numero(f("CANCELAR_OC_GADO")));
  // Spaces around the name are removed here; capitals come from the edit, which is set to upper
  // case.
  if (!f("USERNAME").IsNull()) f("USERNAME").SetAsString(Trim(f("USERNAME").AsString()));
  // 13. The insurer exists.
  if (!Vazio(f("ID_SEGURADORA")) &&
      s.QueryValue("SELECT 1 FROM TALVO_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID_SEGURADORA",
                   {{"ID_SEGURADORA", Numero(f("ID_SEGURADORA"))}})
          .IsNull())
    Para(tsDocumentos, edtSeguradora, "ATENÇÃO! Seguradora não localizada. Por favor verifique.", false);
  // 14. A dismissed employee's database user loses this record's rights.
  if (f("SITUACAO").AsString() == "D") f("USERNAME").Clear();
}

// Returns true or throws; no failure comes back as false. A refusal that the user has already been
// told about is an EAbort.
bool TF_Entidade2_Funcionario::GravaFuncionario() {
  registro::TEntidade entidade;
  F_Entidade2_Detalhe->PegaDadosEntidade(entidade);
  // The screen may be saved without a change of its own, or without a record; after this the
  // fields can be written.
  Edita();
  // Id and name are taken from the entity screen at each save, so a changed name of the entity
  // reaches the staff record as well.
  F("ID_ENTIDADE").SetValue(db::Value(static_cast<int64_t>(entidade.ID)));
  F("NOME").SetValue(entidade.Nome.empty() ? db::Value() : db::Value(entidade.Nome));
  // Remembered because the number may be drawn anew below, and a failed save has to give back the
  // one on the screen.
  const db::Value reDigitado = F("CODIGO_RE").Value();
  // Read before Post, which ends the insert state.
  const bool insere = qryFuncionario.State() == db::DataSetState::Insert;
  db::Database& base = DataModule_Library->Database1;
  try {
    // A transaction that is already open is joined, and the commit or rollback below then ends
    // that one too.
    if (!base.InTransaction()) base.StartTransaction();
    // The company's next registration number is read under the table's lock, so two workstations
    // saving at once never take one number.
    if (Config("CODIGO_RE_FUNCIONARIO") == "R" &&
        (insere || empresaLida_.AsString() != F("CODIGO_EMPRESA").AsString())) {
      // The lock lasts until the commit or rollback, so no other session can insert between this
      // read of the highest number and the write.
      Sessao().Execute("LOCK TABLE TALVO_RH.FUNCIONARIO IN EXCLUSIVE MODE");
      F("CODIGO_RE").SetValue(ProximoRe(Numero(F("CODIGO_EMPRESA"))));
    }
    // Runs AntesDeGravar through BeforePost; the row then lies in the cache only.
    qryFuncionario.Post();
    try {
      qryFuncionario.ApplyUpdates();
    } catch (const db::DbError& erro) {
      // The database's message is shown once, here, and the error goes on as EAbort, which callers
      // treat as a refusal already reported.
      ui::MessageDlg(std::string("Erro durante a gravação dos dados.\r") + erro.what(), ui::mtError, ui::mbOK);
      throw ui::EAbort();
    }
    // Gives the entity its staff role in the same transaction, so neither the record nor the role
    // is stored without the other.
    registro::VinculaPapelEntidade(Sessao(), db::Value(static_cast<int64_t>(entidade.ID)),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("FUNCIONARIO").Value());
    base.Commit();
  } catch (...) {
    // Covers any failure from the first statement to the commit. If Post had already succeeded,
    // the row has left the edit state, so it is taken back into edit before the number is
    // restored.
    if (base.InTransaction()) base.Rollback();
    if (!Editando()) qryFuncionario.Edit();
    // A refused save keeps the number the clerk saw.
    F("CODIGO_RE").SetValue(reDigitado);
    throw;
  }
  // Only after the commit: until then the cache must keep the row, so that a failed save can be
  // tried again.
  qryFuncionario.CommitUpdates();
  // What has just been stored becomes the new base for comparison, otherwise a second save would
  // count the company as changed and draw another number.
  empresaLida_ = F("CODIGO_EMPRESA").Value();
  admissaoAntiga_ = F("DATA_ADMISSAO").Value();
  return true;
}

// For actions that need a stored record behind them. True means that the caller may go on: either
// nothing was being edited or the save succeeded. With insereSeVazio a missing record is started
// first. Only EAbort turns into false; other errors pass through.
bool TF_Entidade2_Funcionario::GravaAntes(bool insereSeVazio) {
  if (insereSeVazio && qryFuncionario.IsEmpty() && !Editando()) qryFuncionario.Insert();
  if (!Editando()) return true;
  try {
    GravaFuncionario();
  } catch (const ui::EAbort&) {
    return false;
  }
  // The user is still at work on the screen, so the record goes back into edit as FormShow had it.
  qryFuncionario.Edit();
  return true;
}

void TF_Entidade2_Funcionario::B_GravaClick(ui::Component*) {
  if (!GravaFuncionario()) return;
  dbeEmpresa->SetEnabled(false);
  sbPesquisaEmpresa->SetEnabled(false);
  // Set before Close, because FormCloseQuery takes mrOk as the sign that nothing is left to save.
  SetModalResult(ui::mrOk);
  if (isVisible()) Close();
}

// --- photo and signature ---------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::FotoDblClick(ui::Component*) {
  // The photo is written by an UPDATE on the stored row, so pending edits are saved first, and a
  // refused save ends the action.
  if (Editando() && !GravaAntes(false)) return;
  const std::string arquivo =
      EscolheArquivo() ? EscolheArquivo()("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*") : std::string();
  // No file chooser set, or a choice cancelled, gives an empty name, and nothing happens.
  if (!arquivo.empty()) CarregaFotoArquivo(arquivo);
}

void TF_Entidade2_Funcionario::CarregaFotoArquivo(const std::string& arquivo) {
  GravaFotoFuncionario(qryFuncionario.IsEmpty() ? db::Value(0) : F("CODIGO_FUNCIONARIO").Value(), arquivo);
  // Read back from the database and not from the file, so the screen shows what was really stored.
  CarregaFoto();
}

void TF_Entidade2_Funcionario::CarregaFoto() {
  // Called on each visit to the documents page, also when there is no record yet.
  if (!qryFuncionario.Active() || qryFuncionario.IsEmpty()) return;
  QPixmap p;
  if (LeFotoFuncionario(F("CODIGO_FUNCIONARIO").Value(), p)) Foto->SetPicture(p);
}

void TF_Entidade2_Funcionario::DBImage1DblClick(ui::Component*) {
  // Inserts and saves a record if there is none, since the signature needs a key to be stored
  // under.
  if (!GravaAntes(true)) return;
  const std::string arquivo = EscolheArquivo() ? EscolheArquivo()("Bitmaps (*.bmp)|*.bmp") : std::string();
  if (!arquivo.empty()) CarregaAssinaturaArquivo(arquivo);
}

void TF_Entidade2_Funcionario::CarregaAssinaturaArquivo(const std::string& arquivo) {
  // The file type is checked before the record or the image on the screen is touched.
  if (!AssinaturaValida(arquivo)) return;
  // Usually GravaAntes has already put the record into edit; this covers a call that comes
  // directly with a file.
  Edita();
  DBImage1->LoadFromFile(arquivo);
  GravaAssinaturaFuncionario(F("CODIGO_FUNCIONARIO").Value(), arquivo);
}

// --- a staff record's photo and signature, stored by their own statements ---------------------------------

namespace {
QByteArray LeArquivo(const std::string& arquivo) {
  QFile f(QString::fromStdString(arquivo));
  // Throws for a file that cannot be opened, so callers never store an empty picture in its place.
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler o arquivo " + arquivo + ".");
  return f.readAll();
}
}  // namespace

void GravaFotoFuncionario(const db::Value& codigoFuncionario, const std::string& arquivo) {
  const QFileInfo info(QString::fromStdString(arquivo));
  // Counts the name with its extension but without the folder: "assinatura.jpg" counts 14. The
  // test comes before the file is read, and Abort leaves the stored photo as it was.
  if (info.fileName().size() > 30) {
    ui::MessageDlg("O nome do arquivo não pode ter mais que trinta caracteres!", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  const QByteArray bytes = LeArquivo(arquivo);
  // Picture and file name are written together, because LeFotoFuncionario tells the format by the
  // name.
  Sessao().ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET FOTO = :FOTO, NOME_ARQUIVO_FOTO = :NOME_ARQUIVO_FOTO"
                       " WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO",
                       {{"FOTO", db::Value(db::Blob(bytes.begin(), bytes.end()))},
                        {"NOME_ARQUIVO_FOTO", info.fileName().toStdString()},
                        {"CODIGO_FUNCIONARIO", codigoFuncionario}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
}

bool LeFotoFuncionario(const db::Value& codigoFuncionario, QPixmap& foto) {
  auto q = Sessao().Prepare("SELECT FOTO, NOME_ARQUIVO_FOTO FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO");
  q.Bind("CODIGO_FUNCIONARIO", codigoFuncionario);
  // False means no such record or no photo stored, which is no error; the caller then leaves its
  // image alone.
  if (!q.Step() || q.Column(0).IsNull()) return false;
  const db::Blob b = q.Column(0).AsBlob();
  const QByteArray bytes(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
  // A stored name with BMP in it, in any case, is read as a bitmap and everything else as JPG:
  // "a.bmp" as BMP, "a.jpeg" as JPG. Bytes that do not fit that format raise an error.
  const bool bitmap = Upper(q.Column(1).AsString()).find("BMP") != std::string::npos;
  if (!foto.loadFromData(bytes, bitmap ? "BMP" : "JPG")) throw std::runtime_error("Imagem inválida: " + q.Column(1).AsString());
  return true;
}

bool AssinaturaValida(const std::string& arquivo) {
  // Looks only at the part after the last dot, and only all small or all capital letters pass:
  // "a.b.bmp" is accepted, "a.Bmp" is not. The content is not read.
  const std::string sufixo = QFileInfo(QString::fromStdString(arquivo)).suffix().toStdString();
  if (sufixo == "bmp" || sufixo == "BMP") return true;
  ui::MessageDlg(" Arquivo Bitmap(bmp) inválido! ", ui::mtError, ui::mbOK);
  return false;
}

void GravaAssinaturaFuncionario(const db::Value& codigoFuncionario, const std::string& arquivo) {
  const QByteArray bytes = LeArquivo(arquivo);
  // Unlike the photo, no file name is stored, since AssinaturaValida lets only bitmaps come this
  // far.
  Sessao().ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET ASSINATURA = :ASSINATURA WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO",
                       {{"ASSINATURA", db::Value(db::Blob(bytes.begin(), bytes.end()))}, {"CODIGO_FUNCIONARIO", codigoFuncionario}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
}

// --- allowed companies and subordinates --------------------------------------------------------------------

void TF_Entidade2_Funcionario::sbAddEmpresaClick(ui::Component*) {
  if (!sbAddEmpresa->Enabled()) return;
  // Starting the record here already makes the company field available for the test that follows.
  if (qryFuncionario.IsEmpty() && !Editando()) qryFuncionario.Insert();
  // Checked before the save so that the message names the company and leads to its edit on the
  // general page.
  if (Vazio(F("CODIGO_EMPRESA"))) {
    GetApplication()->MessageBox("Preencha o campo código da empresa.", "Campo não preenchido!", ui::MB_OK | ui::MB_ICONWARNING);
    PageControl1->SetActivePage(tsGeral);
    Foca(dbeEmpresa);
    ui::Abort();
  }
  // False, because a missing record was already inserted above.
  if (!GravaAntes(false)) return;
  auto* d = ui::Form::Create<TF_Entidade2_Funcionario_Empresa>(this);
  // Frees the dialog when the method is left in any way, also when preparing or showing it throws.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  d->PreparaDetalhe(F("CODIGO_FUNCIONARIO").AsFloat(), -1, true);
  // Set before ShowModal, as the dialog is already working once that call has begun.
  d->Entidade = "Funcionario";
  d->ShowModal();
}

void TF_Entidade2_Funcionario::sbAddSubordinadoClick(ui::Component*) {
  if (!sbAddSubordinado->Enabled()) return;
  // The link row needs the employee's stored key, so a new record is saved first; if that is
  // refused, no dialog opens.
  if (!GravaAntes(true)) return;
  auto* d = ui::Form::Create<TF_Entidade2_Funcionario_Subordinado>(this);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  d->PreparaDetalhe(F("CODIGO_FUNCIONARIO").AsFloat(), true);
  d->ShowModal();
}

// The shared delete of the three lists. sql must use :f for the employee and :o for the other key,
// and chave names the list's column that supplies :o. An empty list does nothing.
void TF_Entidade2_Funcionario::ExcluiLinha(db::Query& q, const std::string& nome, const std::string& sql, const char* chave) {
  if (q.IsEmpty()) return;
  std::string pergunta = "Deseja excluir esta linha (" + Trim(nome) + ")?";
  if (GetApplication()->MessageBox(pergunta, "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
  // Both keys are read before the list is closed and opened again, while the cursor still stands
  // on the chosen row.
  const db::Value funcionario = q.FieldByName("CODIGO_FUNCIONARIO").Value();
  const db::Value outro = q.FieldByName(chave).Value();
  // Reopens the list when the method ends, after the commit, and also when the delete fails. It is
  // declared after the question, so a No leaves the list and its position untouched.
  struct Reabre {
    db::Query& q;
    ~Reabre() {
      q.Close();
      q.Open();
    }
  } reabre{q};
  Sessao().ExecuteWith(sql, {{"f", funcionario}, {"o", outro}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
}

void TF_Entidade2_Funcionario::sbExcEmpresaClick(ui::Component*) {
  if (!sbExcEmpresa->Enabled()) return;
  // The company's name goes into the question; the column at the end supplies :o.
  ExcluiLinha(qryFuncEmpresa, qryFuncEmpresa.FieldByName("RAZAO_SOCIAL").AsString(),
              std::string("DELETE FROM ") + kPRG +
                  " TALVO_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :f AND CODIGO_EMPRESA = :o",
              "CODIGO_EMPRESA");
}

void TF_Entidade2_Funcionario::sbExcSubordinadoClick(ui::Component*) {
  if (!sbExcSubordinado->Enabled()) return;
  ExcluiLinha(qryFuncSubordinado, qryFuncSubordinado.FieldByName("NOME").AsString(),
              std::string("DELETE FROM ") + kPRG +
                  " TALVO_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = :f AND CODIGO_SUBORDINADO = :o",
              "CODIGO_SUBORDINADO");
}

void TF_Entidade2_Funcionario::AtualizaGridEmpresa(double sequencial) {
  qryFuncEmpresa.Close();
  // The parameter is set anew, because the list may have been opened with key 0 before the record
  // was first saved.
  qryFuncEmpresa.ParamByName("CODIGO_FUNCIONARIO").SetValue(F("CODIGO_FUNCIONARIO").Value());
  qryFuncEmpresa.Open();
  // Stands on the row with the given key; if it is not found, on the last one.
  if (!qryFuncEmpresa.Locate("SEQUENCIAL_FUNCIONARIO_EMPRESA", db::Value(sequencial))) qryFuncEmpresa.Last();
}

void TF_Entidade2_Funcionario::AtualizaGridDependente(double idDependente) {
  qryFuncDependente.Close();
  qryFuncDependente.ParamByName("CODIGO_FUNCIONARIO").SetValue(F("CODIGO_FUNCIONARIO").Value());
  qryFuncDependente.Open();
  // The same fallback as for the companies, here by the dependent's id.
  if (!qryFuncDependente.Locate("ID_DEPENDENTE", db::Value(idDependente))) qryFuncDependente.Last();
}

// --- dependents ------------------------------------------------------------------------------------------

namespace {
// The dependent dialog for the record, prepared by the caller, shown and released.
template <class Prepara>
void AbreDependente(TF_Entidade2_Funcionario& f, Prepara prepara) {
  // The caller's function prepares the dialog, so adding and changing share the creation, the
  // release and the showing.
  auto* d = ui::Form::Create<TF_Entidade2_Funcionario_Dependente>(&f);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  prepara(*d);
  d->Entidade = "Funcionario";
  d->ShowModal();
}
}  // namespace

void TF_Entidade2_Funcionario::SpeedButton21Click(ui::Component*) {
  if (!SpeedButton21->Enabled()) return;
  if (!GravaAntes(true)) return;
  const double codigo = F("CODIGO_FUNCIONARIO").AsFloat();
  // -1 stands in the place of a dependent's id, as the row is new.
  AbreDependente(*this, [codigo](TF_Entidade2_Funcionario_Dependente& d) { d.PreparaDetalhe(codigo, -1, true); });
}

void TF_Entidade2_Funcionario::SpeedButton23Click(ui::Component*) {
  if (!SpeedButton23->Enabled() || qryFuncDependente.IsEmpty()) return;
  // The id is read before the save, so the dependent the user chose is kept whatever the save does
  // to the screen.
  const double dependente = qryFuncDependente.FieldByName("ID_DEPENDENTE").AsFloat();
  if (!GravaAntes(true)) return;
  const double codigo = F("CODIGO_FUNCIONARIO").AsFloat();
  AbreDependente(*this, [codigo, dependente](TF_Entidade2_Funcionario_Dependente& d) {
    d.PreparaDetalheAltera(codigo, dependente, true, -1);
  });
}

void TF_Entidade2_Funcionario::SpeedButton22Click(ui::Component*) {
  if (!SpeedButton22->Enabled()) return;
  // The employee's key is part of the condition as well, so the delete reaches only a dependent of
  // this employee.
  ExcluiLinha(qryFuncDependente, qryFuncDependente.FieldByName("NOME").AsString(),
              std::string("DELETE FROM ") + kPRG + " TALVO_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = :f AND ID_DEPENDENTE = :o",
              "ID_DEPENDENTE");
}

void TF_Entidade2_Funcionario::AtualizaGridSubordinados(double sequencial) {
  qryFuncSubordinado.Close();
  qryFuncSubordinado.ParamByName("CODIGO_FUNCIONARIO").SetValue(F("CODIGO_FUNCIONARIO").Value());
  qryFuncSubordinado.Open();
  // A sequence that is not in the reopened list leads to the last row.
  if (!qryFuncSubordinado.Locate("SEQUENCIAL_SUBORDINADO", db::Value(sequencial))) qryFuncSubordinado.Last();
}

// --- permitted cost objects ----------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::PermitidoAlterado() {
  // Posted first, so that the fields read below hold the new tick. The post stays in the cache.
  if (EmEdicao(qryFuncObjCusto)) qryFuncObjCusto.Post();
  const int64_t valor = qryFuncObjCusto.FieldByName("PERMITIDO").AsInteger();
  const double objeto = qryFuncObjCusto.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat();
  // The row must refer to a stored record: a new one is saved first.
  if (!GravaAntes(true)) {
    // The save was refused, so the tick is turned back: a 1 just set becomes 0 again, and the grid
    // agrees with the link table.
    qryFuncObjCusto.Edit();
    qryFuncObjCusto.FieldByName("PERMITIDO").SetAsInteger(valor == 1 ? 0 : 1);
    qryFuncObjCusto.Post();
    return;
  }
  // The tick already shows the new state, so anything but 1 means that the link has to go.
  if (valor != 1)
    ExcluiObjetoCustoFuncionario(F("CODIGO_FUNCIONARIO").AsFloat(), objeto);
  else
    IncluiObjetoCustoFuncionario(F("CODIGO_FUNCIONARIO").AsFloat(), objeto);
}

void TF_Entidade2_Funcionario::PercorreObjetos(int modo) {
  // Over the rows the grid shows (its filter limits them); modo 1 permits, 0 withdraws, 2 inverts.
  // A new record is saved first, so that no row refers to a key not stored.
  if (!GravaAntes(true)) return;
  const double funcionario = F("CODIGO_FUNCIONARIO").AsFloat();
  // The keys are gathered before anything changes, because Locate and the edits below move the
  // cursor on which the grid's view rests.
  std::vector<double> objetos;
  for (int i = 0; i < cxGrid1->ViewRecordCount(); ++i)
    objetos.push_back(cxGrid1->ViewRecord(i).Value("CODIGO_OBJETO_CUSTO").AsFloat());
  double ultimo = 0;
  for (double objeto : objetos) {
    // A key that is no longer in the dataset is passed over.
    if (!qryFuncObjCusto.Locate("CODIGO_OBJETO_CUSTO", db::Value(objeto))) continue;
    const int64_t atual = qryFuncObjCusto.FieldByName("PERMITIDO").AsInteger();
    // Keeps an object that comes twice in a row from being inverted twice, which would bring it
    // back to where it was.
    if (modo == 2 && objeto == ultimo) continue;
    // When inverting, 1 gives 0 and 0 gives 1; otherwise the new value is modo itself.
    const int64_t novo = modo == 2 ? (atual == 1 ? 0 : 1) : modo;
    // Rows already in the wanted state need no statement; for an insert this also avoids a second
    // link for the same pair.
    if (novo == atual) continue;
    // The link table is written before the row is posted, so a tick is posted only for a change
    // that was stored. Each object is committed by itself: if the fifth fails, the four before it
    // stay stored.
    qryFuncObjCusto.Edit();
    qryFuncObjCusto.FieldByName("PERMITIDO").SetAsInteger(novo);
    if (novo == 1)
      IncluiObjetoCustoFuncionario(funcionario, objeto);
    else
      ExcluiObjetoCustoFuncionario(funcionario, objeto);
    qryFuncObjCusto.Post();
    ultimo = objeto;
  }
}

void TF_Entidade2_Funcionario::b_SelecionarTodosClick(ui::Component*) { PercorreObjetos(1); }
void TF_Entidade2_Funcionario::b_DesmarcarTodosClick(ui::Component*) { PercorreObjetos(0); }
void TF_Entidade2_Funcionario::b_InverterSelecaoClick(ui::Component*) { PercorreObjetos(2); }
