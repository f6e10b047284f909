// What the XML import of supplier 13320 (Serra Verde, DemoDadosXml) has learned on earlier imports:
// the entry categories 13340 "Compra de embalagens" (NF-e) and 13343 "Frete sobre compras" (CT-e);
// the materials 13341 (box, learned for the supplier's code CX-30, NCM 48191000) and 13342 (tape
// in metres, learned for FT-48 and bought in rolls of 100, NCM 39191010) in warehouse 13340, and
// 13343, the freight service; the pairs of category 13340 for the NF-e 6320's CFOP 5101 and 5102,
// ICMS "000", IPI "053" and PIS/COFINS "01"; and the CT-e parameter of category 13343 that maps the
// whole service ("FRETE") of the CT-e 6322 to material 13343.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlMapeamento(db::Connection& c, const std::string&) {
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " FRETE) VALUES (13340, 'Compra de embalagens', 1, 0, 0), (13343, 'Frete sobre compras', 1, 0, 1)");
  // Entry natures within the state (the grid takes only those for a CT-e of a carrier of MS).
  for (auto [codigo, descricao] : {std::pair{"1101", "Compra para industrialização"},
                                   std::pair{"1102", "Compra para comercialização"},
                                   std::pair{"1353", "Aquisição de serviço de transporte"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO,"
                  " TIPO_NATUREZA) SELECT :c, :d, 'E', 'DE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM"
                  " TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :c)",
                  {{"c", std::string(codigo)}, {"d", std::string(descricao)}});
  for (auto [unidade, descricao] : {std::pair{"UN", "UNIDADE"}, std::pair{"RL", "ROLO"}, std::pair{"MT", "METRO"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
                  {{"u", std::string(unidade)}, {"d", std::string(descricao)}});
  c.Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
            " VALUES (13340, 'Almoxarifado de embalagens', 'M', 1, 1)");
  c.Execute("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES"
            " (13341, '48191000', 'Caixas de papel ou cartão ondulados'),"
            " (13342, '39191010', 'Fitas autoadesivas de plástico')");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO, ID_CLASSIFICACAO_FISCAL, SITUACAO) VALUES"
            " (13341, 'Caixa de papelão 30 kg', 'CAIXA DE PAPELAO ONDULADO 30 KG', 'M', 'UN', 13340, 13341, 'D'),"
            " (13342, 'Fita adesiva 48 mm', 'FITA ADESIVA 48 MM', 'M', 'MT', 13340, 13342, 'D'),"
            " (13343, 'Frete sobre compras', 'FRETE SOBRE COMPRAS', 'S', 'UN', NULL, NULL, 'D')");
  c.Execute("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
            " FATOR_CONVERSAO) VALUES (13341, 13341, 'UN', 1), (13342, 13342, 'RL', 100), (13343, 13343, 'UN', 1)");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR,"
            " CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR, DESCRICAO) VALUES"
            " (13341, 13320, 13341, 'UN', 'CX-30', 'CAIXA DE PAPELAO ONDULADO 30 KG'),"
            " (13342, 13320, 13342, 'MT', 'FT-48', 'FITA ADESIVA 48 MM')");
  c.Execute("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (13341, 13340, '5101', '1101'),"
            " (13342, 13340, '5102', '1102'), (13343, 13343, '5353', '1353')");
  c.Execute("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (13341, 13340, '000', '000')");
  c.Execute("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (13341, 13340, '053', '03')");
  c.Execute("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (13341, 13340, '01', '50')");
  c.Execute("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,"
            " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES"
            " (13343, 13343, 'FRETE', 13343, 'UN', '000', 12, '03', 0, '50', 1.65, 7.6)");
}

}  // namespace database::demo
