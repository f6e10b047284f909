// The automatic entry-tax rules of the XML intake's documents (supplier 13320, MS, to company 1, MS)
// and the day they start. Category 13340 "Compra de embalagens": the boxes' classification 13341
// (NCM 48191000) enters under CFOP 1101 by its own rule, anything else under 1102 (the rule without
// classification), ICMS 000 at 12 % with credit; IPI 03 untaxed; PIS/COFINS 50 at 1,65 % / 7,60 %
// with credit. Category 13343 "Frete sobre compras" (the CT-e): CFOP 1353, ICMS 000 at 12 % with
// credit, IPI 03, PIS/COFINS 50 with credit.
//
// The rules start a week after the day the demo is built: every invoice entered up to then (the
// demo's own and whatever the clerk's walks enter today) keeps its typed and learned taxes, and an
// XML import whose entry date is typed from that day on takes its taxes from these rules.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlRegras(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  c.ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {data("d", hoje + 7)});

  // Entry natures within the state, as the learned pairs of the same categories have them.
  const struct {
    const char* codigo;
    const char* descricao;
  } naturezas[] = {{"1101", "Compra para industrialização"},
                   {"1102", "Compra para comercialização"},
                   {"1353", "Aquisição de serviço de transporte"}};
  for (const auto& n : naturezas)
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO,"
                  " TIPO_NATUREZA) SELECT :c, :d, 'E', 'DE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM"
                  " TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :c)",
                  {{"c", n.codigo}, {"d", n.descricao}});

  const struct {
    int id, categoria;
    db::Value classificacao;
    const char* cfop;
  } icms[] = {{13340, 13340, db::Value(13341), "1101"}, {13341, 13340, db::Value(), "1102"},
              {13343, 13343, db::Value(), "1353"}};
  for (const auto& r : icms)
    c.ExecuteWith("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
                  " UF_ORIGEM, UF_DESTINO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO,"
                  " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_ICMS, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:id, :cat, 'MS', 'MS', :cf, :inicio, :cfop, '000', 12, 1, UPPER(:u), :criacao)",
                  {{"id", r.id}, {"cat", r.categoria}, {"cf", r.classificacao}, data("inicio", hoje + 7),
                   {"cfop", r.cfop}, {"u", user}, data("criacao", hoje)});
  for (const int categoria : {13340, 13343}) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
                  " DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:c, :c, :inicio, '03', 0, 0, UPPER(:u), :criacao)",
                  {{"c", categoria}, data("inicio", hoje + 7), {"u", user}, data("criacao", hoje)});
    c.ExecuteWith("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS,"
                  " SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO,"
                  " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:c, :c, :inicio, '01', '101', '50', 1.65, 7.6, 1, 1, UPPER(:u), :criacao)",
                  {{"c", categoria}, data("inicio", hoje + 7), {"u", user}, data("criacao", hoje)});
  }
}

}  // namespace database::demo
