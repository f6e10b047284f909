// The staff records of the demo's employees as the employee form keeps them: Paulo Roberto Nogueira
// (entity 21) works in both companies and his company-1 record names the demo user, who administers
// the ERP's rights (role TALVO_ADMIN); Ana Cláudia Pereira in company 1, Rogério Alves da Costa
// dismissed from company 2; the cost objects in a tree of three levels; a few payroll codes.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedFuncionarios(db::Connection& c, const std::string& user) {
  // The payroll is in use (the entity detail lists an employee's companies first); registration
  // numbers are the records' keys.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FOLHA_PAGAMENTO = 1, CODIGO_RE_FUNCIONARIO = 'E'");
  c.Execute("INSERT INTO TALVO_RH.FUNCAO (CODIGO_FUNCAO, DESCRICAO) VALUES (10, 'Analista de Faturamento'),"
            " (11, 'Auxiliar de Expedição'), (12, 'Motorista')");
  c.Execute("INSERT INTO TALVO_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO, PERCENTUAL) VALUES (1, 507, 'Indústria', 20),"
            " (2, 604, 'Produtor rural pessoa jurídica', 2.7)");
  c.Execute("INSERT INTO TALVO_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS) VALUES (1, 1), (2, 2)");
  c.Execute("INSERT INTO TALVO_RH.OCORRENCIA_SEFIP (ID_OCORRENCIA_SEFIP, CODIGO_OCORRENCIA_SEFIP, DESCRICAO) VALUES"
            " (1, '01', 'Não exposição a agente nocivo'), (2, '04', 'Exposição a agente nocivo (25 anos)')");
  // The registry's employees: the entity's id is the first record's key and its registration number.
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = ID_ENTIDADE, CODIGO_RE = ID_ENTIDADE, CODIGO_EMPRESA = 1,"
            " CODIGO_FUNCAO = 11, SITUACAO = 'A' WHERE ID_ENTIDADE IN (22) AND TIPO = 'PR'");
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = ID_ENTIDADE, CODIGO_RE = ID_ENTIDADE, CODIGO_EMPRESA = 2,"
            " CODIGO_FUNCAO = 12 WHERE ID_ENTIDADE = 23 AND TIPO = 'PR'");
  // Paulo's registry record moves to company 2 under a key of the entity sequence; the demo user's
  // row becomes his company-1 record.
  const db::Value segunda = c.QueryValue("SELECT TALVO_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL");
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = :k, CODIGO_RE = :k, CODIGO_EMPRESA = 2,"
                " CODIGO_FUNCAO = 10 WHERE ID_ENTIDADE = 21 AND TIPO = 'PR' AND USERNAME IS NULL",
                {{"k", segunda}});
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = 21, CODIGO_RE = 21, CODIGO_EMPRESA = 1, TIPO = 'PR',"
                " NOME = 'Paulo Roberto Nogueira', SITUACAO = 'A', CODIGO_FUNCAO = 10, CODIGO_OBJETO_CUSTO = 53,"
                " NUMERO_PIS = '120.34567.89-9', MODO_ALTERACAO_COMISSAO = 2, APROVACAO_MODO = 'N',"
                " APROVACAO_ORCAMENTO = 'N', LIBERACAO_MODO = 'N', APROVACAO_PEDIDO = '0', DIAS_PRIMEIRO_PERIODO = 30,"
                " PERIODICIDADE_EXAME = 6 WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO_EMPRESA (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_FUNCIONARIO, CODIGO_EMPRESA)"
            " VALUES (TALVO_RH.SQ_FUNCIONARIO_EMPRESA.NEXTVAL, 21, 2)");
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO,"
            " APROVACAO_TITULO) VALUES (TALVO_RH.SQ_SUBORDINADO.NEXTVAL, 21, 22, '0')");
  // The cost objects as a tree: the payables' three under two groups, one with a room of its own.
  c.Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CLASSIFICACAO) VALUES"
            " (50, 'Industrial', '1'), (60, 'Administrativo', '2'), (54, 'Sala de cortes', '1.02.001')");
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO SET CLASSIFICACAO = '1.01' WHERE CODIGO_OBJETO_CUSTO = 51");
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO SET CLASSIFICACAO = '1.02' WHERE CODIGO_OBJETO_CUSTO = 52");
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO SET CLASSIFICACAO = '2.01' WHERE CODIGO_OBJETO_CUSTO = 53");
}

}  // namespace database::demo
