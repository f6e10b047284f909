// Company 1's purchase invoices with related documents ("Documentos Relacionados"), one per kind,
// on the category 13280 that relates documents: 6280 relates invoice 4512 (apportioned by hand)
// and carries a reference its XML import did not find ("Inconsistência"), 6281 an outgoing
// invoice of a load list, 6282 the producer invoice of a cattle purchase with its receipt, 6283 a
// producer invoice typed in, 6284 a CT-e of Agropecuária Boa Vista; 6285 is a draft with no
// document yet, for relating one by hand.
#include <string>

#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"

namespace database::demo {

void SeedNotasEntradaDocumentos(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " RELACIONAR_DOCUMENTOS, PERMITIR_DIGITACAO_MANUAL) VALUES (13280, 'Compra com documentos relacionados', 1,"
            " 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 1301, 1, '1')");
  // The invoices: key, number, kind, manual apportionment, total.
  const struct {
    int seq;
    int numero;
    const char* tipo;
    int rateio;
    const char* total;
  } notas[] = {{6280, 62800, "NE", 1, "18450.00"}, {6281, 62801, "NS", 0, "1200.00"}, {6282, 62802, "RG", 0, "3500.00"},
               {6283, 62803, "NP", 0, "8700.00"},  {6284, 62804, "CT", 0, "1650.00"}, {6285, 62805, "NE", 0, "940.00"}};
  for (const auto& n : notas)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA, DATA_EMISSAO,"
        " DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS, DESPESAS_ACESSORIAS,"
        " VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA, TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL,"
        " VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO, ID_PROPRIEDADE_RURAL, CHAVE_ACESSO_NFE)"
        " VALUES (:s, 1, :n, '1', 'NFE', 'A', 13280, :f, '1', 'M', 'N', :d, :d, 1301, :v, :v, 0, 0, 0, 0, 0, 0, 'C', 0,"
        " :tipo, :rateio, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u), :prop, :k)",
        {{"s", n.seq}, {"n", n.numero}, {"f", std::string(n.tipo) == "NP" ? 13005 : 13001}, data("d", hoje - 1),
         {"v", db::Value(std::string(n.total))}, {"tipo", n.tipo}, {"rateio", n.rateio}, {"u", user},
         {"prop", std::string(n.tipo) == "NP" ? db::Value(13005) : db::Value()},
         {"k", std::string(n.tipo) == "NP"
                   ? db::Value()
                   : db::Value(packages::ChaveAcessoNfe(
                         "50", c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL", {data("d", hoje - 1)}).AsString(),
                         "04252011000110", 55, 1, n.numero, 1, n.numero))}});
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 13005, ID_MODELO_DOCUMENTO_EFD = 1304, ESPECIE = 'NFP',"
            " SERIE = '890' WHERE SEQUENCIAL_NOTA_ENTRADA = 6283");

  // 6280: invoice 4512 with 18000.00 of its value, and the import's reference not found.
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
            " NOTA_ENTRADA_RELACIONADA, VALOR_RATEIO) VALUES (132801, 6280, 'E', 130001, 18000.00)");
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
                " MODELO, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, CHAVE_ACESSO) VALUES (132802, 6280, 'I', '55', '1', 99871,"
                " :d, :k)",
                {data("d", hoje - 3),
                 {"k", packages::ChaveAcessoNfe(
                           "50", c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL", {data("d", hoje - 3)}).AsString(),
                           "31884527000150", 55, 1, 99871, 1, 99871)}});

  // 6281: the first authorised outgoing invoice of company 1 that has a load list.
  const db::Value saida = c.QueryValue(
      "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1"
      " AND SEQUENCIAL_ROMANEIO IS NOT NULL AND NVL(SITUACAO, ' ') NOT IN ('C', 'R')");
  if (!saida.IsNull())
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,"
                  " TIPO, NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO) SELECT 132803, 6281, 'S', S.SEQUENCIAL_NOTA_SAIDA,"
                  " S.SEQUENCIAL_ROMANEIO FROM TALVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = :s",
                  {{"s", saida}});

  // 6282: cattle bought from João Batista Ferreira with the freight paid: producer invoice 4410
  // and the receipt of 18 head with 640.00 of freight.
  c.ExecuteWith("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, ID_PROPRIEDADE_RURAL,"
                " DATA_EMISSAO, VALOR_TOTAL, TIPO_FRETE) VALUES (13280, 13005, 13005, :d, 3500.00, 'C')",
                {data("d", hoje - 4)});
  c.ExecuteWith("INSERT INTO TALVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, DATA_EMISSAO,"
                " VALOR_FRETE) VALUES (13280, 13280, :d, 640.00)",
                {data("d", hoje - 2)});
  c.ExecuteWith("INSERT INTO TALVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE,"
                " NUMERO_NOTA, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (13280, 13280, 13005, 4410, '1', 'NFP',"
                " :d, 3500.00)",
                {data("d", hoje - 3)});
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
            " ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO) VALUES (132804, 6282, 'R', 13280, 13280)");

  // 6283: the rancher's own producer invoice 4411, typed in (model 04), on his farm.
  c.Execute("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
            " SELECT 13280, 13005, T.ID_TIPO_ENTIDADE FROM TALVO_VEN.TIPO_ENTIDADE T WHERE T.CODIGO_TIPO_ENTIDADE = 5"
            " AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = 13005"
            "                  AND R.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE)");
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
                " NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, NP_ID_PROPRIEDADE_RURAL,"
                " NP_ID_ENTIDADE, NP_DATA_EMISSAO) VALUES (132805, 6283, 'P', '4', 'NFP', 4411, '1', 13005, 13005, :d)",
                {data("d", hoje - 2)});

  // 6284: CT-e 1-30260 that Agropecuária Boa Vista issued for company 1.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, ID_EMITENTE,"
                " DATA_EMISSAO, VALOR_PRESTACAO_SERVICO_TOTAL, CHAVE_ACESSO, FECHADO) VALUES (13280, 1, '1', 30260, 'A',"
                " 13001, :d, 1650.00, :k, 1)",
                {data("d", hoje - 2),
                 {"k", packages::ChaveAcessoNfe(
                           "50", c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL", {data("d", hoje - 2)}).AsString(),
                           "04252011000110", 57, 1, 30260, 1, 30260)}});
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
            " ID_CTE) VALUES (132806, 6284, 'C', 13280)");
  // Past the demo's own rows, the screens' rows take numbers of their own.
  while (c.NextVal("TALVO_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS") < 132900) {
  }
}

}  // namespace database::demo
