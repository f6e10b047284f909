// Company 1's purchase of a material received in batches and of a service with the social-security
// withholding: the brachiaria seed 7623, stocked by the kilo and sold in boxes of 10 kg (product
// BRA10) and loose (BRA01), controlled by batch and validity; the industrial cleaning service 7624;
// the tax type 1316 of the withholding with its REINF rates; the judicial process 131623 of the
// company that suspends part of it; the import category 1317; and the draft 6230 from Embalaplast
// with 50 kg of seed received in two batches (2 and 3 boxes) and the cleaning of 1000,00 whose
// principal withholding is 110,00 (11 %) less 10,00 of subcontractors and 30,00 under the process,
// and whose additional one is 40,00 on its 15, 20 and 25 years' bases.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaLotes(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  for (auto [unidade, descricao] : {std::pair{"KG", "QUILOGRAMA"}, std::pair{"CX", "CAIXA"}, std::pair{"UN", "UNIDADE"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
                  {{"u", std::string(unidade)}, {"d", std::string(descricao)}});
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO, UTILIZA_LOTE_VALIDADE) VALUES"
            " (7623, 'Semente de braquiária', 'Semente de braquiária', 'M', 'KG', 1312, 'S'),"
            " (7624, 'Limpeza industrial', 'Limpeza industrial', 'S', 'UN', 1312, 'N')");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 7623, 1),"
            " (1312, 7624, 1)");
  c.Execute("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
            " FATOR_CONVERSAO) VALUES (131623, 7623, 'CX', 10), (131625, 7623, 'KG', 1)");
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
            " QUANTIDADE_EMBALAGEM, CODIGO_MATERIAL) VALUES (131623, 'BRA10', 'Semente de braquiária caixa 10 kg', 'CX',"
            " 10, 7623), (131624, 'BRA01', 'Semente de braquiária a granel', 'KG', 1, 7623)");

  // The withholding's tax type, for every category, and the company's judicial process.
  c.Execute("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE,"
            " PERMITIR_TODAS_CATEGORIAS, REINF_RETENCAO_PREVIDENCIARIA, REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_PRINCIPAL,"
            " REINF_ALIQUOTA_15_ANOS, REINF_ALIQUOTA_20_ANOS, REINF_ALIQUOTA_25_ANOS, PERMITIR_ALIQUOTAS_DIVERSAS)"
            " VALUES (1316, 'INSS retido sobre serviços', 1, 1, 1, 1, 3.5, 11, 4, 3, 2, 0)");
  c.ExecuteWith("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO,"
                " NUMERO_PROCESSO, INICIO_VALIDADE) VALUES (131623, 1, 2, '50012345620264036000', :d)",
                {data("d", hoje - 200)});
  c.ExecuteWith("INSERT INTO TALVO_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO,"
                " CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO, DATA_DECISAO) VALUES (131623, 131623, 1, '01', :d)",
                {data("d", hoje - 180)});

  // Imports of supplies: the item screen shows its import tab.
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE) VALUES (1317, 'Importação de insumos', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 'S', 0, 1303, 1)");

  // Draft 6230 on the stock category 1312.
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA, DATA_EMISSAO,"
      " DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS, DESPESAS_ACESSORIAS,"
      " VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA, TIPO_DOCUMENTOS_RELACIONADOS,"
      " RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " SELECT 131623, 1, 6230, '1', 'NF', 'A', 1312, MIN(CODIGO_FORNECEDOR), '1', 'M', 'N', :emissao, :d, 1303, 2000,"
      " 2000, 0, 0, 0, 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u)"
      "   FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 11",
      {data("emissao", hoje - 1), data("d", hoje), {"u", user}});
  const struct {
    int seq, material;
    const char* unidade;
    double quantidade, unitario;
  } itens[] = {{131623, 7623, "KG", 50, 20}, {131624, 7624, "UN", 1, 1000}};
  for (const auto& i : itens)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE_UND, QUANTIDADE,"
        " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
        " SITUACAO_TRIBUTARIA_ICMS, CODIGO_TIPO_TRIBUTACAO, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, UTILIZACAO)"
        " VALUES (:s, 131623, :m, 1312, :q, :u, :u2, :q2, :q3, :v, :t, :t2, '1102', '041', '041', 2, '03', '70', 'C')",
        {{"s", i.seq}, {"m", i.material}, {"q", i.quantidade}, {"u", i.unidade}, {"u2", i.unidade},
         {"q2", i.quantidade}, {"q3", i.quantidade}, {"v", i.unitario}, {"t", i.quantidade * i.unitario},
         {"t2", i.quantidade * i.unitario}});
  // The seed's two batches: 2 and 3 boxes of 10 kg, the 50 kg of the item.
  c.ExecuteWith("INSERT INTO TALVO_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO,"
                " QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2) VALUES"
                " (131623, 131623, 131623, 2, :v1, 'L-0412', 'AT-2291', '98,5', '82'),"
                " (131624, 131623, 131623, 3, :v2, 'L-0413', 'AT-2291', '98,1', '80')",
                {data("v1", hoje + 180), data("v2", hoje + 240)});
  // The cleaning's withholding and the 30,00 not withheld under the process.
  c.Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 1, CODIGO_TIPO_IMPOSTO = 1316,"
            " CODIGO_TIPO_SERVICO = '100000001', PREV_BASE_CALCULO = 1000, PREV_ALIQUOTA = 11,"
            " PREV_RETENCAO_PRINCIPAL = 110, PREV_RETENCAO_SUBCONTRATADO = 10, PREV_BASE_15_ANOS = 500,"
            " PREV_ALIQUOTA_15_ANOS = 4, PREV_BASE_20_ANOS = 500, PREV_ALIQUOTA_20_ANOS = 3, PREV_BASE_25_ANOS = 250,"
            " PREV_ALIQUOTA_25_ANOS = 2, PREV_RETENCAO_ADICIONAL = 40, LIBERA_RETENCAO_PRINCIPAL = 0,"
            " LIBERA_RETENCAO_ADICIONAL = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 131624");
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO,"
            " ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (131623, 131624, 'P', 131623, 30)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA)"
            " SELECT '1102', 'Compra para comercialização', 'E', 'E' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1102')");
}

}  // namespace database::demo
