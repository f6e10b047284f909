// Fixed assets bought on company 1's purchase invoices: the asset category "Máquinas e
// equipamentos" of 12,5 % a year (8 years), one of tools without a fixed rate, the brands Toledo
// and Filizola with their models, the places of the cost objects, and draft 6220 of Agropecuária
// Boa Vista (category 1316 "Compra de ativo imobilizado", acquisitions under the asset control) with
// one road scale of 9.800,00 whose ICMS of 1.176,00 is credited over 48 CIAP instalments.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaBens(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  c.Execute("INSERT INTO TALVO_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, VIDA_UTIL)"
            " VALUES (131601, 'Máquinas e equipamentos', 1, 12.5, 8), (131602, 'Ferramentas', 1, 0, 0)");
  c.Execute("INSERT INTO TALVO_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (131601, 1, 'Toledo'),"
            " (131602, 2, 'Filizola')");
  c.Execute("INSERT INTO TALVO_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES"
            " (131601, 1, 131601, 'Rodoviária 80 t'), (131602, 2, 131601, 'Plataforma 3 t'),"
            " (131603, 1, 131602, 'Balança de gancho')");
  // The places: the weighbridge yard of the cutting room, the office, and the yard of no cost object.
  c.Execute("INSERT INTO TALVO_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES"
            " (131601, 'Pátio da balança', 54), (131602, 'Escritório', 60), (131603, 'Pátio geral', NULL)");

  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE, CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL) VALUES (1316, 'Compra de ativo imobilizado',"
            " 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 'S', 0, 1303, 1, 1, 'A')");
  c.Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
            " VALUES (1316, 'Almoxarifado do imobilizado', 'M', 1, 1)");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO, UTILIZA_LOTE_VALIDADE) VALUES (7160, 'Balança rodoviária 80 t',"
            " 'Balança rodoviária 80 t', 'M', 'UN', 1316, 'N')");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1316, 7160, 1)");
  // CFOP 1551, a purchase of a fixed asset within the state, with the credit base and type it allows.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
            " SELECT '1551', 'Compra de bem para o ativo imobilizado', 'DE', 'E' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1551')");
  c.Execute("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES ('1551', '01')");
  c.Execute("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES ('1551', '101')");

  // Draft 6220: the scale, ICMS 12 % credited, no asset data typed yet; its one unit placed on the
  // cutting room.
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
      " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
      " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
      " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " VALUES (131622, 1, 6220, '1', 'NF', 'A', 1316, 13001, '1', 'M', 'N', :emissao, :d, 1303, 9800, 9800, 0, 0, 0,"
      " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
      {data("emissao", hoje - 1), data("d", hoje), {"u", user}});
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
            " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, QUANTIDADE,"
            " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA,"
            " SITUACAO_TRIBUTARIA_ICMS, CODIGO_TIPO_TRIBUTACAO, ICMS, ALIQUOTA_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_ICMS_NFE,"
            " CREDITA_ICMS, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS,"
            " CODIGO_NATUREZA_OPERACAO, UTILIZACAO) VALUES (131622, 131622, 7160, 1316, 1, 'UN', 1, 1, 9800, 9800, 9800,"
            " 8624, '000', '000', 1, 12, 12, 9800, 1176, 1, '03', '70', '70', '1551', 'C')");
  c.Execute("INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO,"
            " QUANTIDADE) VALUES (131622, 131622, 54, 1)");
}

}  // namespace database::demo
