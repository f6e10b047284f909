/*
 * Answers whether an analytic account may be created for a role, and under which synthetic
 * account, from the switches and types held per company in PARAMETROS. The functions take the
 * role's column names as SQL text and look at the whole company group. A typed account number goes
 * through DescricaoContaSintetica, which ends in ValidaTipoContaSintetica; a searched one comes
 * from the query SqlContasSinteticas builds. No state is kept between calls.
 */
#include "registry/ContaAnaliticaAutomatica.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Messages.h"

namespace registro {

const PapelContaAnalitica kContaAnaliticaCliente{"CRIAR_CONTA_ANALIT_CLIENTE", "TIPO_CLASSIFICACAO_CLIENTE", "Cliente"};
const PapelContaAnalitica kContaAnaliticaFornecedor{"CRIAR_CONTA_ANALIT_FORNECEDOR", "TIPO_CLASSIFICACAO_FORNEC",
                                                    "Fornecedor"};

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// The companies of a company's group (head office and branches), as a subquery on :EMPRESA.
const char* const kGrupo =
    "(SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA OR F.CODIGO_EMPRESA = :EMPRESA"
    " UNION SELECT :EMPRESA FROM DUAL)";

// Column names cannot be bound as parameters, so they are joined in as text and have to stay
// program constants. The client role gives "CRIAR_CONTA_ANALIT_CLIENTE = 1 AND
// UTILIZA_CONTAS_ANALITICAS = 1".
std::string Ligados(const PapelContaAnalitica& p) {
  return std::string(p.criar) + " = 1 AND UTILIZA_CONTAS_ANALITICAS = 1";
}

std::string NomeTipoConta(const std::string& letra) {
  if (letra == "D") return "Despesas";
  if (letra == "R") return "Receitas";
  if (letra == "C") return "Custo";
  if (letra == "A") return "Ativo";
  if (letra == "P") return "Passivo";
  // An unknown letter, or the empty text of a null type, goes into the warning as it is.
  return letra;
}

}  // namespace

bool UtilizaContaAnaliticaAutomatica(const PapelContaAnalitica& papel, int64_t empresa) {
  return Sessao()
             .QueryValue("SELECT COUNT(*) FROM TALVO_FIS.PARAMETROS WHERE " + Ligados(papel) + " AND CODIGO_EMPRESA IN " +
                             kGrupo,
                         {{"EMPRESA", db::Value(empresa)}})
             .AsInteger() > 0;
}

bool ValidaTipoContaSintetica(const PapelContaAnalitica& papel, const std::string& tipo, int64_t empresa) {
  auto q = Sessao().Prepare(std::string("SELECT ") + papel.tipo + " FROM TALVO_FIS.PARAMETROS WHERE " + Ligados(papel) +
                            " AND CODIGO_EMPRESA IN " + kGrupo + " GROUP BY " + papel.tipo);
  q.Bind("EMPRESA", db::Value(empresa));
  // No row means no company of the group has both switches on, so there is no type to compare
  // with.
  if (!q.Step()) return true;
  // A null parameter compares as empty text; DescricaoContaSintetica turns a null account type
  // into the same, so two nulls match.
  const std::string parametro = q.Column(0).IsNull() ? "" : q.Column(0).AsString();
  if (parametro == tipo) return true;
  ui::MessageDlg("Atenção! O Tipo da Conta Sintética Informada \"" + NomeTipoConta(tipo) +
                     "\" não é o mesmo tipo de conta parametrizado em Parâmetros Contábil, Aba Contas Contábeis/Conta "
                     "Analítica Automática/" +
                     papel.aba + " \"" + NomeTipoConta(parametro) + "\".",
                 ui::mtWarning, ui::mbOK);
  return false;
}

std::string SqlContasSinteticas(const PapelContaAnalitica& papel, int64_t empresa) {
  const std::string e = std::to_string(empresa);
  // The company is written in as digits, which leaves :wordsearch as the statement's one
  // parameter. The UNION keeps the company in its own group even when FILIAL has no row for it.
  const std::string grupo = "(SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = " + e +
                            " OR F.CODIGO_EMPRESA = " + e + " UNION SELECT " + e + " FROM DUAL)";
  return std::string("SELECT /*PRG#4358*/ CC.DESCRICAO_CONTA \"Descrição\", CC.CONTA \"Conta\", CC.CLASSIFICACAO"
                     " \"Classificação\" FROM TALVO_FIS.CONTA_CONTABIL CC"
                     " WHERE TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) > 0"
                     " AND CC.ATIVA = 1 AND CC.TIPO_CLASSIFICACAO IN (SELECT P.") +
         papel.tipo + " FROM TALVO_FIS.PARAMETROS P WHERE P." + papel.criar +
         " = 1 AND P.UTILIZA_CONTAS_ANALITICAS = 1 AND P.CODIGO_EMPRESA IN " + grupo +
         ") AND (CC.DESCRICAO_CONTA LIKE :wordsearch) ORDER BY CC.CLASSIFICACAO";
}

db::Value DescricaoContaSintetica(const PapelContaAnalitica& papel, const std::string& numero, int64_t empresa) {
  auto q = Sessao().Prepare(
      "SELECT DESCRICAO_CONTA, NVL(ATIVA, 0), TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL),"
      " TIPO_CLASSIFICACAO FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA ORDER BY CODIGO_CONTA_CONTABIL");
  q.Bind("CONTA", db::Value(numero));
  // The order of the tests matters: the columns are read only after Step found a row, and the
  // first failure picks the single warning shown.
  const char* falha = nullptr;
  if (!q.Step())
    falha = "Atenção! Conta não cadastrada.";
  else if (q.Column(1).AsInteger() == 0)
    falha = "Atenção! Conta cadastrada e não ativa.";
  else if (q.Column(2).AsInteger() == 0)
    falha = "Atenção! A conta não é Sintética.";
  if (falha) {
    ui::MessageDlg(falha, ui::mtWarning, ui::mbOK);
    return db::Value();
  }
  const db::Value descricao = q.Column(0);
  if (!ValidaTipoContaSintetica(papel, q.Column(3).IsNull() ? "" : q.Column(3).AsString(), empresa)) return db::Value();
  // Null tells the caller the account was refused, so an accepted account without a description
  // returns empty text instead.
  return descricao.IsNull() ? db::Value(std::string()) : descricao;
}

}  // namespace registro
