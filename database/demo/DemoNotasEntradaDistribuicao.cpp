// The financial distribution of company 1's purchase items: the fleet's cost objects, the account
// "Combustíveis da frota" reached through the demo user's cost objects, diesel as the company's fuel
// family and group, the livestock truck QAF1H34 in the asset register, the filling station Posto
// Rodovia with three trip expenses not yet charged (two of trip 13161, one of trip 13162) and the
// draft 6210 (key 131621) of 500 litres of diesel on a category that distributes its items and
// asks for the vehicle: 3,000.00 to charge, 2,100.00 of it from the trip expenses.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaDistribuicao(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  // The fleet's cost objects, the demo user's, and the account they reach in company 1.
  c.Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES"
            " (13161, 'Frota de boiadeiros', 1), (13162, 'Frota de distribuição', 1)");
  c.ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO,"
                " CODIGO_FUNCIONARIO) SELECT O.CODIGO_OBJETO_CUSTO, O.CODIGO_OBJETO_CUSTO, F.CODIGO_FUNCIONARIO"
                " FROM TALVO_GER.OBJETO_CUSTO O, TALVO_RH.FUNCIONARIO F"
                " WHERE O.CODIGO_OBJETO_CUSTO IN (13161, 13162) AND F.USERNAME = UPPER(:u)",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA,"
            " POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO, CLASSIFICACAO, TIPO_CLASSIFICACAO) VALUES"
            " (13161, '3.1.16.01', 'Combustíveis da frota', 1, 1, 1, 3, '3.1.16.01', 'D')");
  c.Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,"
            " TIPO_EMPENHO_FINANCEIRO, CODIGO_CONTA_CONTABIL) VALUES (13161, 'Combustíveis da frota', 3, 1, 1, 13161)");
  c.Execute("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO,"
            " CODIGO_CONTA_CONTABIL) VALUES (13161, 1, 13161, 13161), (13161, 1, 13162, 13161)");

  // Diesel: the company's fuel family and group, a fuel warehouse.
  c.Execute("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'LT', 'LITRO' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'LT')");
  c.Execute("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (1316, 'Combustíveis e lubrificantes')");
  c.Execute("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (1316, 1, 'Óleo diesel', 1)");
  c.Execute("INSERT INTO TALVO_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_FAMILIA_COMBUSTIVEL, CODIGO_GRUPO_COMBUSTIVEL)"
            " VALUES (1, 1316, 1)");
  c.Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
            " (1319, 'Tanque de combustível da frota', 'P', 1, 1)");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (7161, 'Óleo diesel S10', 'Óleo diesel S10', 'M',"
            " 'LT', 1319, 1316, 1)");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1319, 7161, 1)");

  // The livestock truck in the asset register and in the fleet.
  c.Execute("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES"
            " (13161, 13161, 1, 'Caminhão boiadeiro Volvo FH 540', 13161)");
  c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, MARCA, MODELO, NUMERO_PLACA, UF_PLACA,"
            " ATIVO_INATIVO, ID_BEM) VALUES (13161, 'Volvo FH 540 boiadeiro', 'Volvo', 'FH 540', 'QAF1H34', 'MS', 'A',"
            " 13161)");

  // The filling station and the trip expenses it billed, none charged yet.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
            " VALUES (13161, 'Posto Rodovia Campo Grande Ltda', '07526557000100', 'Campo Grande', 'MS', 1, 13161)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE, UF,"
            " SITUACAO) VALUES (13161, 13161, 'J', '07526557000100', 'Posto Rodovia Campo Grande Ltda', 'Campo Grande',"
            " 'MS', 'A')");
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_VIAGEM, SITUACAO) VALUES"
                " (13161, 1, :d1, 'F'), (13162, 1, :d2, 'F')",
                {data("d1", hoje - 6), data("d2", hoje - 3)});
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, ID_BEM,"
            " CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, QUANTIDADE, DESPESA_VALOR) VALUES"
            " (13161, 13161, 13161, 13161, 13161, 13161, 200, 1200.00),"
            " (13162, 13161, 13161, 13161, 13161, 13161, 100, 600.00),"
            " (13163, 13162, 13161, 13161, 13161, 13162, 50, 300.00)");

  // The category that distributes its items and asks for the vehicle; the draft of 500 litres.
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE, OBJETO_CUSTO_ITEM_NOTA_ENTRADA, INFORMAR_EQUIPAMENTO_ITEM) VALUES (1319,"
            " 'Compra de combustível da frota', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 1303, 1, 1, 1)");
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
      " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
      " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
      " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " VALUES (131621, 1, 6210, '1', 'NF', 'A', 1319, 13161, '1', 'M', 'N', :emissao, :d, 1303, 3000, 3000, 0, 0, 0,"
      " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
      {data("emissao", hoje - 1), data("d", hoje), {"u", user}});
  c.Execute(
      "INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE_UND,"
      " QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO,"
      " CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, CODIGO_TIPO_TRIBUTACAO, ICMS, ALIQUOTA_ICMS_NFE,"
      " BASE_CALCULO_ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, UTILIZACAO,"
      " APLICACAO_DIRETA)"
      " VALUES (TALVO_MAT.SQ_ITEM_ENTRADA.NEXTVAL, 131621, 7161, 1319, 500, 'LT', 'LT', 500, 500, 6, 3000, 3000,"
      " '1653', '000', '000', 1, 17, 17, 3000, 510, '03', '70', 'C', 0)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA)"
            " SELECT '1653', 'Compra de combustível ou lubrificante por consumidor ou usuário final', 'E', 'E' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1653')");
}

}  // namespace database::demo
