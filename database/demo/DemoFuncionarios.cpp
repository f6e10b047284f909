// The staff records of the demo's employees as the employee form keeps them: Paulo Roberto Nogueira
// (entity 21) works in both companies and his company-1 record names the demo user, who administers
// the ERP's rights (role TALVO_ADMIN); Ana Cláudia Pereira in company 1, Rogério Alves da Costa
// dismissed twice from company 2 (readmitted once in between); Paulo's two
// dependents and two digital files; the contractor Valdir Souza Lima, who owns a truck, with his
// references, three pictures and his transport blocks; the cost objects in a tree of three levels; a
// few payroll codes.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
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
  // The cost objects the demo user was given before go with the record's new key.
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO_FUNCIONARIO SET CODIGO_FUNCIONARIO = 21 WHERE CODIGO_FUNCIONARIO = 1");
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
  // Rogério's history in company 2: his registry record ran from 2019 to its dismissal in 2022; he
  // was readmitted in 2023 under a new key and dismissed again 90 days ago.
  c.Execute("INSERT INTO TALVO_RH.CAUSA_DEMISSAO (ID_CAUSA_DEMISSAO, CODIGO_CAUSA_DEMISSAO, DESCRICAO) VALUES"
            " (1, 11, 'Dispensa sem justa causa'), (2, 21, 'Pedido de demissão')");
  c.Execute("INSERT INTO TALVO_RH.TIPO_AVISO (ID_TIPO_AVISO, DESCRICAO) VALUES (1, 'Trabalhado'), (2, 'Indenizado')");
  c.Execute("INSERT INTO TALVO_RH.CAGED (ID_CAGED, CODIGO_CAGED, DESCRICAO) VALUES (31, 31, 'Dispensa sem justa causa'),"
            " (40, 40, 'Desligamento a pedido')");
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET NOME = 'Rogério Alves da Costa', SEXO = 'M', DATA_ADMISSAO = TO_DATE('01/03/2019',"
            " 'DD/MM/YYYY'), DATA_DEMISSAO = TO_DATE('30/06/2022', 'DD/MM/YYYY'), DATA_AVISO_PREVIO = TO_DATE('31/05/2022',"
            " 'DD/MM/YYYY'), ID_CAUSA_DEMISSAO = 2, ID_TIPO_AVISO = 1, ID_CAGED_DEMISSAO = 40, MODO_ALTERACAO_COMISSAO = 2,"
            " APROVACAO_MODO = 'N', APROVACAO_ORCAMENTO = 'N', LIBERACAO_MODO = 'N', DIAS_PRIMEIRO_PERIODO = 30,"
            " PERIODICIDADE_EXAME = 6, TIPO_CONTA = 'S' WHERE ID_ENTIDADE = 23 AND TIPO = 'PR'");
  {
    const db::Value readmitido = c.QueryValue("SELECT TALVO_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL");
    c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, CODIGO_RE, NOME, ID_ENTIDADE, TIPO,"
                  " CODIGO_EMPRESA, CODIGO_FUNCAO, SEXO, SITUACAO, DATA_NASCIMENTO, DATA_ADMISSAO, DATA_DEMISSAO,"
                  " DATA_AVISO_PREVIO, ID_CAUSA_DEMISSAO, ID_TIPO_AVISO, ID_CAGED_DEMISSAO, MODO_ALTERACAO_COMISSAO,"
                  " APROVACAO_MODO, APROVACAO_ORCAMENTO, LIBERACAO_MODO, DIAS_PRIMEIRO_PERIODO, PERIODICIDADE_EXAME,"
                  " TIPO_CONTA) SELECT :k, :k, :k, NOME, ID_ENTIDADE, 'PR', 2, 12, 'M', 'D', DATA_NASCIMENTO,"
                  " TO_DATE('01/02/2023', 'DD/MM/YYYY'), TRUNC(SYSDATE) - 90, TRUNC(SYSDATE) - 120, 1, 2, 31, 2, 'N', 'N',"
                  " 'N', 30, 6, 'S' FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 23 AND TIPO = 'PR'",
                  {{"k", readmitido}});
  }
  // Valdir Souza Lima (20), a contractor of company 1 who drives his own truck: his staff row, the
  // vehicle owner's row, two references, three pictures and his transport blocks.
  c.Execute("UPDATE TALVO_VEN.ENTIDADE SET DATA_NASCIMENTO = TO_DATE('14/09/1978', 'DD/MM/YYYY') WHERE ID_ENTIDADE = 20");
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = 20, ID_FUNCIONARIO = 20, CODIGO_EMPRESA = 1,"
            " CODIGO_FUNCAO = 12, SEXO = 'M', NOME_MAE = 'TEREZA SOUZA LIMA', CNH = '04512345678', DATA_VALIDADE_CNH ="
            " TO_DATE('30/11/2028', 'DD/MM/YYYY'), REFERENCIA_NUMERICA = '1', SITUACAO_BLOQUEIO = 'D',"
            " MODO_ALTERACAO_COMISSAO = 2, APROVACAO_MODO = 'N', APROVACAO_ORCAMENTO = 'N', LIBERACAO_MODO = 'N',"
            " TIPO_CONTA = 'S' WHERE ID_ENTIDADE = 20 AND TIPO = 'TR'");
  c.Execute("INSERT INTO TALVO_FRO.PROPRIETARIO (ID_PROPRIETARIO, CNPJ_CPF, NOME) VALUES (20, '124.691.340-21',"
            " 'Valdir Souza Lima')");
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME,"
            " FONE1, FONE2, OBSERVACAO) VALUES (TALVO_RH.SQ_FUNCIONARIO_REFERENCIA.NEXTVAL, 20, 'P', 'JOSE CARLOS BARBOSA',"
            " '(67) 99812-4410', NULL, 'Vizinho há quinze anos em Três Lagoas')");
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME,"
            " FONE1, FONE2, OBSERVACAO) VALUES (TALVO_RH.SQ_FUNCIONARIO_REFERENCIA.NEXTVAL, 20, 'C', 'TRANSPORTES ROTA"
            " PANTANAL', '(67) 3521-7700', '(67) 3521-7701', 'Fretes de gado de 2018 a 2023, sem ocorrências')");
  for (auto [nome, cor] : {std::pair{"cavalo-mecanico.bmp", Qt::darkRed}, std::pair{"carreta-boiadeira.bmp", Qt::darkBlue},
                           std::pair{"cnh-valdir.bmp", Qt::darkGreen}}) {
    QImage imagem(64, 48, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO,"
                  " DATA_CRIACAO) SELECT TALVO_RH.SQ_FUNCIONARIO_ARQUIVO.NEXTVAL, E.CODIGO_ENTIDADE, :n, :a, SYSDATE"
                  " FROM TALVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 20",
                  {{"n", nome}, {"a", db::Value(db::Blob(bytes.begin(), bytes.end()))}});
  }
  c.Execute("INSERT INTO TALVO_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE,"
            " DATA_HISTORICO_BLOQUEIO, DATA_CRIACAO, USUARIO_CRIACAO, SITUACAO, MOTIVO) VALUES"
            " (TALVO_FIS.SQ_HISTORICO_BLOQUEIO_TRANSP.NEXTVAL, 20, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) - 60, 'DEMO', 'B',"
            " 'Licenciamento do veículo vencido')");
  c.Execute("INSERT INTO TALVO_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE,"
            " DATA_HISTORICO_BLOQUEIO, DATA_CRIACAO, USUARIO_CRIACAO, SITUACAO, MOTIVO) VALUES"
            " (TALVO_FIS.SQ_HISTORICO_BLOQUEIO_TRANSP.NEXTVAL, 20, TRUNC(SYSDATE) - 52, TRUNC(SYSDATE) - 52, 'DEMO', 'D',"
            " 'Licenciamento renovado')");
  // The cost objects as a tree: the payables' three under two groups, one with a room of its own.
  c.Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CLASSIFICACAO) VALUES"
            " (50, 'Industrial', '1'), (60, 'Administrativo', '2'), (54, 'Sala de cortes', '1.02.001')");
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO SET CLASSIFICACAO = '1.01' WHERE CODIGO_OBJETO_CUSTO = 51");
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO SET CLASSIFICACAO = '1.02' WHERE CODIGO_OBJETO_CUSTO = 52");
  c.Execute("UPDATE TALVO_GER.OBJETO_CUSTO SET CLASSIFICACAO = '2.01' WHERE CODIGO_OBJETO_CUSTO = 53");
}

}  // namespace database::demo
