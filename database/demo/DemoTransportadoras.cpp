// The demo's carriers as the carrier role form shows them: Transportes Rota
// Pantanal (carrier 1) with its MDF-e, series for companies 1 and 2, a
// cargo-insurance policy and a debt-clearance certificate; Transportes
// Rodoviários Pioneiro (carrier 14) issuing CT-e and MDF-e with series for
// both companies; José Carlos Pereira, a person, is paid as a
// subcontractor by automatic CIOT with his freight card. The card provider's
// integration rows are there, without address or credentials (the service's
// endpoint is a deployment setting).
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedTransportadoras(db::Connection& c, const std::string& user) {
  // The demo user may change the carriers' insurance data.
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_ALTERAR_DADOS_SEGURO = 1 WHERE USERNAME = UPPER(:u)", {{"u", user}});
  // The registry entities of the carriers the billing demo made.
  c.Execute("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE, TIPO_ENTIDADE = 'J',"
            " RG_INSCRICAO = '283419571', CEP = '79002-000', ENDERECO = 'Av. Afonso Pena', NUMERO = '3400',"
            " BAIRRO = 'Centro', CIDADE = 'Campo Grande', UF = 'MS', FONE = '(67)3321-8800', ID_PAIS = 1,"
            " DATA_CADASTRO = SYSDATE - 200 WHERE ID_ENTIDADE = 9801");
  c.Execute("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE, TIPO_ENTIDADE = 'F', NUMERO_RG = '1234567',"
            " RG_INSCRICAO = '1234567', CEP = '79800-000', ENDERECO = 'Rua Hayel Bon Faker', NUMERO = '1250',"
            " COMPLEMENTO_ENDERECO = 'Casa', BAIRRO = 'Centro', CIDADE = 'Dourados', UF = 'MS', FONE = '(67)3421-5566',"
            " CELULAR = '(67)99871-2233', DATA_NASCIMENTO = TO_DATE('14/03/1979', 'DD/MM/YYYY'), ID_PAIS = 1,"
            " DATA_CADASTRO = SYSDATE - 180 WHERE ID_ENTIDADE = 9802");
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET UF_EMISSAO_RG = 'MS', DATA_EMISSAO_RG = TO_DATE('02/08/1997', 'DD/MM/YYYY'),"
            " SEXO = 'M' WHERE ID_FUNCIONARIO = 9802");
  for (int e : {9801, 9802})
    c.ExecuteWith("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
                  " SELECT TALVO_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, :e, ID_TIPO_ENTIDADE FROM TALVO_VEN.TIPO_ENTIDADE"
                  " WHERE CODIGO_TIPO_ENTIDADE = 4",
                  {{"e", e}});

  // What the carrier form looks up.
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO)"
            " SELECT '01', 'Operação Tributável com Alíquota Básica', 'S' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '01')");
  c.Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET MANIFESTO_ELETRONICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  c.Execute("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, CNPJ) VALUES (98, 'Pantanal Seguros de Cargas S.A.',"
            " '61198164000160')");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
            " VALUES (98, 'CIOT', 'Contrato de frete CIOT')");
  c.Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
            " VALUES (98001, '98001', 'Fretes a pagar a autônomos', 1, 1)");
  c.Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
            " VALUES (98001, 'Fretes a pagar a autônomos', 1, 1, 1)");

  // Carrier 1 keeps what the invoices and the billing list read of it (address, plate, CT-e flag); it
  // issues MDF-e (not as a transport provider), has series for companies 1 and 2, a policy and a certificate.
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET CAPACIDADE_CARGA = 27000, CAPACIDADE_M3 = 90, SERIE_TRANSPORTE = '1',"
            " SITUACAO_TRIBUTARIA_PIS_COFINS = '01', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, TIPO_EMITENTE = 2,"
            " SEQUENCIAL_CATEGORIA_PEDIDO = 1, ACEITA_OBS_SUBCONTRATO = 1, FORMA_DESCONTO = 'R', SUBCONTRATADO = 0"
            " WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  // Carrier 14 issues CT-e and MDF-e as a transport provider, with series for companies 1 and 2.
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1, SERIE_TRANSPORTE = '3',"
            " SITUACAO_TRIBUTARIA_PIS_COFINS = '01', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, RNTRC = '45127833',"
            " MDFE_GERAR = 1, TIPO_EMITENTE = 1, TIPO_TRANSPORTADOR = 'ETC', SEQUENCIAL_CATEGORIA_PEDIDO = 1,"
            " ACEITA_OBS_SUBCONTRATO = 1, FORMA_DESCONTO = 'R' WHERE SEQUENCIAL_TRANSPORTADORA = 14");
  for (const char* serie : {"14, 1, '3', '4', '3'", "14, 2, '5', NULL, '5'"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA,"
                          " CODIGO_EMPRESA, SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE) VALUES"
                          " (TALVO_VEN.SQ_TRANSPORTADORA_CTE.NEXTVAL, ") + serie + ")");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA,"
            " CODIGO_EMPRESA, SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE) VALUES"
            " (TALVO_VEN.SQ_TRANSPORTADORA_CTE.NEXTVAL, 1, 1, '1', NULL, '1')");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA,"
            " CODIGO_EMPRESA, SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE) VALUES"
            " (TALVO_VEN.SQ_TRANSPORTADORA_CTE.NEXTVAL, 1, 2, '2', NULL, '2')");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA_SEGURO (ID_TRANSPORTADORA_SEGURO, SEQUENCIAL_TRANSPORTADORA,"
            " ID_SEGURADORA, NOME_SEGURADORA, NUMERO_APOLICE, DATA_CONTRATO, DATA_VALIDADE, VALOR_LIMITE_APOLICE,"
            " VALOR_LIMITE_FRACIONADO, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (TALVO_VEN.SQ_TRANSPORTADORA_SEGURO.NEXTVAL,"
            " 1, 98, 'Pantanal Seguros de Cargas S.A.', 'RCTR-C 2026/0415', TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) + 305,"
            " 1500000, 250000, SYSDATE - 60, 'DEMO')");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA_CND (ID_TRANSPORTADORA_CND, SEQUENCIAL_TRANSPORTADORA, NUMERO, PROTOCOLO,"
            " DATA_VALIDADE) VALUES (TALVO_VEN.SQ_TRANSPORTADORA_CND.NEXTVAL, 1, 'CND 0458.2219.8812.3340',"
            " '2026.0091.7731', TRUNC(SYSDATE) + 120)");

  // José Carlos Pereira: a person subcontracted by automatic CIOT, with his freight card.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO,"
            " BAIRRO, CIDADE, CEP, UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, TELEFONE, TIPO_TRANSPORTADOR, FORMA_DESCONTO,"
            " ACEITA_OBS_SUBCONTRATO, RNTRC, SUBCONTRATADO, TIPO_SUBCONTRATACAO, EMPRESA_LOCAL_PAGAR, ESPECIE_TITULO_PAGAR,"
            " CODIGO_EMPENHO_PAGAR, CODIGO_BANCO, NUMERO_CARTAO, TIPO_CARTAO, NUMERO_CONTROLE, PORTADOR_NOME, PORTADOR_CPF,"
            " PORTADOR_RG, PORTADOR_DATA_NASCIMENTO, OPERADORA_CELULAR, TIPO_PROPRIEDADE, RESIDE_DESDE)"
            " VALUES (9802, 9802, 'José Carlos Pereira', 'Rua Hayel Bon Faker', '1250', 'Centro', 'Dourados', '79800-000',"
            " 'MS', '52998224725', 'F', '1234567', '(67)3421-5566', 'TAC', 'R', 1, '51873206', 1, 'CA', 1, 98, 98001,"
            " NULL, '5041 7700 1234 5678', 1, '0098', 'José Carlos Pereira', '52998224725', '1234567',"
            " TO_DATE('14/03/1979', 'DD/MM/YYYY'), 1, 1, TO_DATE('01/06/2012', 'DD/MM/YYYY'))");
  // The card provider's integration: its rows switch the card buttons on; the address is the installation's.
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (98, 'PamCard')");
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO)"
            " VALUES (98, 'FindCard', 98)");
}

}  // namespace database::demo
