// Company 1's taxes withheld at source on services taken:
// - the tax types 13251 IRRF (1,5 %, declared: retention code 1708), 13252 CSRF (the fixed 4,65 %,
//   code 5952) and 13253 ISS withheld (no code), all Brazil's, for purchases of any category and
//   giving payable titles; 13251 and 13252 have their title settings for company 1 (creditor the
//   federal revenue 13251, species DM, due on the 20th and 25th of the month after the payment),
//   13253 has none, so an invoice carrying it is refused payables until it is configured;
// - the category 13250 "Serviços tomados com retenção", which books the debit account (its taxes
//   tab shows " Outros Impostos ");
// - draft 6250 of Agropecuária Boa Vista for 2.000,00 of services, its IRRF of 30,00 typed (code 1708).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaRetencoes(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  c.Execute("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE,"
            " BASE_CALCULO_CUMULATIVA, TIPO_ALIQUOTA_IMP_RETENCAO, ALIQUOTA_FIXA_IMP_RETENCAO, INCLUIR_DIRF,"
            " PERMITIR_TODAS_CATEGORIAS, GERA_TITULO_PAGAR, CONSIDERA_VALOR_FINANCEIRO) VALUES"
            " (13251, 'IRRF retido sobre serviços', 1, 1, 0, 'V', NULL, 1, 1, 1, 1),"
            " (13252, 'CSRF retida (PIS/COFINS/CSLL)', 1, 1, 0, 'F', 4.65, 1, 1, 1, 1),"
            " (13253, 'ISS retido', 1, 1, 0, 'V', NULL, 0, 1, 1, 1)");
  c.Execute("INSERT INTO TALVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO)"
            " SELECT P.ID_PAIS, T.CODIGO_TIPO_IMPOSTO FROM TALVO_FIS.PAIS P, TALVO_FIS.TIPO_IMPOSTO T"
            " WHERE P.CODIGO_PAIS = 55 AND T.CODIGO_TIPO_IMPOSTO IN (13251, 13252, 13253)");
  c.Execute("INSERT INTO TALVO_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES"
            " (13251, 1708, 'Remuneração de serviços profissionais prestados por pessoa jurídica'),"
            " (13252, 5952, 'Retenção de contribuições sobre pagamentos a pessoa jurídica'),"
            " (13253, 3280, 'Serviços pessoais prestados por cooperativas')");
  c.Execute("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_RET_PERMITIDO (CODIGO_TIPO_IMPOSTO, ID_TIPO_RETENCAO_IRRF) VALUES"
            " (13251, 13251), (13251, 13253), (13252, 13252)");

  // The federal revenue, creditor of the withheld taxes' titles.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
            " VALUES (13251, 'Secretaria da Receita Federal do Brasil', '00394460005887', 'Brasília', 'DF', 1, 13251)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE,"
            " UF, SITUACAO) VALUES (13251, 13251, 'J', '00394460005887', 'Secretaria da Receita Federal do Brasil',"
            " 'Brasília', 'DF', 'A')");
  c.Execute("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA,"
            " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, DIA_VENCIMENTO) VALUES"
            " (13251, 13251, 1, 13251, 1, 20), (13252, 13252, 1, 13251, 1, 25)");

  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " LIVRO_FISCAL, CONTA_DEBITO) VALUES (13250, 'Serviços tomados com retenção', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
            " 'N', 0, 1303, 1, 1)");
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA, DATA_EMISSAO,"
      " DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS, DESPESAS_ACESSORIAS,"
      " VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA, TIPO_DOCUMENTOS_RELACIONADOS,"
      " RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " VALUES (132501, 1, 6250, '1', 'NF', 'A', 13250, 13001, '1', 'M', 'N', :emissao, :d, 1303, 0, 2000, 0, 0, 0,"
      " 0, 0, 2000, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
      {data("emissao", hoje - 1), data("d", hoje), {"u", user}});
  c.Execute("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, DESTACADO,"
            " ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO, ORIGEM)"
            " VALUES (132501, 132501, 13251, 1, 2000, 1.5, 30, 0, 13251, 0, 'M')");
}

}  // namespace database::demo
