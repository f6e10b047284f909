// The staff records of the demo's employees as the employee form keeps them: Paulo Roberto Nogueira
// (entity 21) works in both companies and his company-1 record names the demo user, who administers
// the ERP's rights (role TALVO_ADMIN); Ana Cláudia Pereira in company 1, Rogério Alves da Costa
// dismissed from company 2; Paulo's two dependents and two digital files; the cost objects in a tree of three levels; a
// few payroll codes.
#include <utility>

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
  // Paulo's dependents: his wife and his son (the son's school attendance and vaccination dated).
  c.Execute("INSERT INTO TALVO_RH.NACIONALIDADE (ID_NACIONALIDADE, CODIGO_NACIONALIDADE, DESCRICAO) VALUES"
            " (1, 10, 'Brasileira'), (2, 20, 'Naturalizada brasileira')");
  c.Execute("INSERT INTO TALVO_RH.ESTADO_CIVIL (ID_ESTADO_CIVIL, CODIGO_ESTADO_CIVIL, DESCRICAO) VALUES"
            " (1, 1, 'Solteiro'), (2, 2, 'Casado')");
  c.Execute("INSERT INTO TALVO_RH.DEPENDENTE (ID_DEPENDENTE, CODIGO_FUNCIONARIO, ID_NACIONALIDADE, ID_ESTADO_CIVIL, NOME, CPF,"
            " DATA_NASCIMENTO, LOCAL_NASCIMENTO, GRAU_PARENTESCO, DEPENDE_SALARIO_FAMILIA, DEPENDE_IMPOSTO_RENDA,"
            " DEPENDE_PLANO_SAUDE, SEXO, UF) VALUES (TALVO_RH.SQ_DEPENDENTE.NEXTVAL, 21, 1, 2, 'MARCIA NOGUEIRA',"
            " '390.533.447-05', TO_DATE('22/07/1986', 'DD/MM/YYYY'), 'CAMPO GRANDE', 4, '0', '1', '1', 'F', 'MS')");
  c.Execute("INSERT INTO TALVO_RH.DEPENDENTE (ID_DEPENDENTE, CODIGO_FUNCIONARIO, ID_NACIONALIDADE, ID_ESTADO_CIVIL, NOME,"
            " DATA_NASCIMENTO, LOCAL_NASCIMENTO, DATA_ENTREGA_CERTIDAO, GRAU_PARENTESCO, DEPENDE_SALARIO_FAMILIA,"
            " DEPENDE_IMPOSTO_RENDA, DEPENDE_PLANO_SAUDE, CARTORIO, NUMERO_REGISTRO, NUMERO_LIVRO, NUMERO_FOLHA, SEXO, UF,"
            " DATA_FREQUENCIA_ESCOLAR, DATA_ULTIMA_VACINACAO) VALUES (TALVO_RH.SQ_DEPENDENTE.NEXTVAL, 21, 1, 1,"
            " 'LUCAS NOGUEIRA', TO_DATE('03/02/2015', 'DD/MM/YYYY'), 'CAMPO GRANDE', TO_DATE('10/03/2015', 'DD/MM/YYYY'), 1,"
            " '1', '1', '1', '2º OFÍCIO DE CAMPO GRANDE', '10452', 'A-112', '87', 'M', 'MS',"
            " TO_DATE('05/02/2026', 'DD/MM/YYYY'), TO_DATE('14/08/2025', 'DD/MM/YYYY'))");
  // Two documents of Paulo's on "Arquivos Digitais" (filed under his entity's code).
  for (auto [nome, texto] : {std::pair{"ctps-paulo-nogueira.txt", "Carteira de Trabalho: 1234567 série 0012-MS"},
                             std::pair{"aso-admissional.txt", "Atestado de saúde ocupacional: apto"}}) {
    const std::string t = texto;
    c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO,"
                  " DATA_CRIACAO) SELECT TALVO_RH.SQ_FUNCIONARIO_ARQUIVO.NEXTVAL, E.CODIGO_ENTIDADE, :n, :a, SYSDATE"
                  " FROM TALVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 21",
                  {{"n", nome}, {"a", db::Value(db::Blob(t.begin(), t.end()))}});
  }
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
