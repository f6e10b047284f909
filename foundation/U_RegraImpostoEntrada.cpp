#include "foundation/U_RegraImpostoEntrada.h"

#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

// The columns each search returns, in the order callers read them by position.
const char* const kColunasIcms =
    "R.ID_PARAMETRO_IMP_ENT_ICMS, R.SEQUENCIAL_CATEGORIA_ENTRADA, R.UF_ORIGEM, R.UF_DESTINO,"
    " R.NATUREZA_ESTABELECIMENTO, R.ENQUADRAMENTO_ESTABELECIMENTO, R.DATA_INICIAL, R.DATA_FINAL,"
    " R.CODIGO_NATUREZA_OPERACAO, R.CODIGO_SITUACAO_TRIBUTARIA, R.ALIQUOTA, R.ALIQUOTA_REDUCAO, R.PERC_ST_INTERNO,"
    " R.PERC_ST_MVA, R.PERC_ST_REDUCAO, R.ALIQUOTA_DIFERIMENTO, R.USUARIO_CRIACAO, R.DATA_CRIACAO,"
    " R.USUARIO_ALTERACAO, R.DATA_ALTERACAO, R.ID_CLASSIFICACAO_FISCAL, R.ALIQUOTA_DIFERENCIAL, R.CREDITA_ICMS,"
    " R.CREDITA_ICMS_ST, R.CREDITA_DIFERENCIAL_ALIQUOTA, R.FORMATO_ICMS_ST_RETIDO, R.ALIQUOTA_ORIGEM,"
    " R.ALIQUOTA_ICMS_INTERNO";
const char* const kColunasIpi =
    "R.ID_PARAMETRO_IMP_ENT_IPI, R.SEQUENCIAL_CATEGORIA_ENTRADA, R.ID_ENTIDADE, R.DATA_INICIAL, R.DATA_FINAL,"
    " R.CODIGO_SITUACAO_TRIBUTARIA, R.ALIQUOTA, R.USUARIO_CRIACAO, R.DATA_CRIACAO, R.USUARIO_ALTERACAO,"
    " R.DATA_ALTERACAO, R.ID_CLASSIFICACAO_FISCAL, R.CREDITA_IPI, R.DEBITA_IPI";
const char* const kColunasPisCofins =
    "R.ID_PARAMETRO_IMP_ENT_PISCOFINS, R.SEQUENCIAL_CATEGORIA_ENTRADA, R.ENQUADRAMENTO_ESTABELECIMENTO,"
    " R.ID_ENTIDADE, R.DATA_INICIAL, R.DATA_FINAL, R.CODIGO_BASE_CREDITO, R.CODIGO_TIPO_CREDITO,"
    " R.CODIGO_SITUACAO_TRIBUTARIA, R.ALIQUOTA_PIS, R.ALIQUOTA_COFINS, R.CREDITO_PRESUMIDO, R.USUARIO_CRIACAO,"
    " R.DATA_CRIACAO, R.USUARIO_ALTERACAO, R.DATA_ALTERACAO, R.ID_CLASSIFICACAO_FISCAL, R.CREDITA_PIS,"
    " R.CREDITA_COFINS";

// Every level: the category, and in force on the entry day (both ends of the window count).
const char* const kVigente =
    "R.SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada"
    " AND (R.DATA_INICIAL IS NULL OR TRUNC(:Data_entrada) >= TRUNC(R.DATA_INICIAL))"
    " AND (R.DATA_FINAL IS NULL OR TRUNC(:Data_entrada) <= TRUNC(R.DATA_FINAL))";

// One statement over the rule table: each level's rows with the level's number (1 the most
// specific), the best level first. `niveis` are the conditions of each level beyond kVigente.
std::string SqlRegra(const char* colunas, const char* tabela, const std::vector<std::string>& niveis) {
  std::string sql = "SELECT /*PRG #1757*/ * FROM (";
  int nivel = 0;
  for (const std::string& condicao : niveis) {
    if (nivel > 0) sql += " UNION ALL";
    sql += " SELECT " + std::string(colunas) + ", " + std::to_string(++nivel) + " NIVEL_REGRA FROM " + tabela +
           " R WHERE " + kVigente + " AND " + condicao;
  }
  return sql + ") REGRAS ORDER BY NIVEL_REGRA";
}

// The first row's columns without the level; the single 0 when there is no row. A database
// error reaches the caller: a search that failed is not a missing rule.
TRetornaRegra PrimeiraRegra(db::Query& q) {
  q.Open();
  if (q.Eof()) return {db::Value(0)};
  TRetornaRegra r;
  r.reserve(q.FieldCount() - 1);
  for (int i = 0; i + 1 < q.FieldCount(); ++i) r.push_back(q.Fields(i).Value());
  return r;
}

}  // namespace

bool ImpostoEntradaAutomatico(db::Database& base) {
  db::Query q(&base);
  q.SQL().SetText(
      "SELECT /*PRG #1757*/ CASE WHEN INICIO_IMPOSTO_ENTRADA_AUTO IS NULL THEN 0 ELSE 1 END"
      " IMPOSTO_ENTRADA_AUTOMATICO FROM TALVO.CONFIG_TALVO");
  q.Open();
  return !q.Eof() && q.FieldByName("IMPOSTO_ENTRADA_AUTOMATICO").AsInteger() == 1;
}

db::Value InicioImpostoEntradaAutomatico(db::Database& base) {
  db::Query q(&base);
  q.SQL().SetText("SELECT /*PRG #1757*/ INICIO_IMPOSTO_ENTRADA_AUTO FROM TALVO.CONFIG_TALVO");
  q.Open();
  if (q.Eof()) return db::Value();
  return q.FieldByName("INICIO_IMPOSTO_ENTRADA_AUTO").Value();
}

TRetornaRegra RetornaRegraICMS(db::Database& base, int sequencial_categoria_entrada, const std::string& uf_origem,
                               const std::string& uf_destino, int natureza_estabelecimento,
                               int enquadramento_estabelecimento, int id_classificacao_fiscal, double Data_entrada) {
  // Per level, whether the rule must name the party's nature, its framing and the product's
  // classification (true) or leave it out (false: null or 0).
  static const std::string sql = [] {
    const auto condicao = [](bool informado, const char* coluna, const char* argumento) {
      return informado ? std::string("R.") + coluna + " = :" + argumento
                       : std::string("NVL(R.") + coluna + ", 0) = 0";
    };
    const bool niveis[8][3] = {{true, true, true},  {true, true, false},  {true, false, true},
                               {false, true, true}, {true, false, false}, {false, false, true},
                               {false, true, false}, {false, false, false}};
    std::vector<std::string> condicoes;
    for (const auto& n : niveis)
      condicoes.push_back("R.UF_ORIGEM = :uf_origem AND R.UF_DESTINO = :uf_destino AND " +
                          condicao(n[0], "NATUREZA_ESTABELECIMENTO", "natureza_estabelecimento") + " AND " +
                          condicao(n[1], "ENQUADRAMENTO_ESTABELECIMENTO", "enquadramento_estabelecimento") +
                          " AND " + condicao(n[2], "ID_CLASSIFICACAO_FISCAL", "id_classificacao_fiscal"));
    return SqlRegra(kColunasIcms, "TALVO_FIS.PARAMETRO_IMP_ENT_ICMS", condicoes);
  }();
  db::Query q(&base);
  q.SQL().SetText(sql);
  q.ParamByName("sequencial_categoria_entrada").SetAsInteger(sequencial_categoria_entrada);
  q.ParamByName("uf_origem").SetAsString(uf_origem);
  q.ParamByName("uf_destino").SetAsString(uf_destino);
  q.ParamByName("natureza_estabelecimento").SetAsInteger(natureza_estabelecimento);
  q.ParamByName("enquadramento_estabelecimento").SetAsInteger(enquadramento_estabelecimento);
  q.ParamByName("id_classificacao_fiscal").SetAsInteger(id_classificacao_fiscal);
  q.ParamByName("Data_entrada").SetAsDate(Data_entrada);
  return PrimeiraRegra(q);
}

TRetornaRegra RetornaRegraIPI(db::Database& base, int sequencial_categoria_entrada, int id_classificacao_fiscal,
                              int id_entidade, double Data_entrada) {
  // A rule of the classification written for another supplier still applies at level 2.
  static const std::string sql =
      SqlRegra(kColunasIpi, "TALVO_FIS.PARAMETRO_IMP_ENT_IPI",
               {"R.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal AND R.ID_ENTIDADE = :id_entidade",
                "R.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal", "NVL(R.ID_CLASSIFICACAO_FISCAL, 0) = 0"});
  db::Query q(&base);
  q.SQL().SetText(sql);
  q.ParamByName("sequencial_categoria_entrada").SetAsInteger(sequencial_categoria_entrada);
  q.ParamByName("id_classificacao_fiscal").SetAsInteger(id_classificacao_fiscal);
  q.ParamByName("id_entidade").SetAsInteger(id_entidade);
  q.ParamByName("Data_entrada").SetAsDate(Data_entrada);
  return PrimeiraRegra(q);
}

TRetornaRegra RetornaRegraPisCofins(db::Database& base, int sequencial_categoria_entrada, int id_classificacao_fiscal,
                                    int enquadramento_estabelecimento, int id_entidade, double Data_entrada) {
  // Framing and entity read null as 0, so an entity of 0 finds the rules written without one.
  static const std::string sql = SqlRegra(
      kColunasPisCofins, "TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
      {"R.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal"
       " AND NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) = NVL(:enquadramento_estabelecimento, 0)"
       " AND NVL(R.ID_ENTIDADE, 0) = :id_entidade",
       "R.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal"
       " AND NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) = NVL(:enquadramento_estabelecimento, 0)"
       " AND NVL(R.ID_ENTIDADE, 0) = 0",
       "R.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal AND NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0"
       " AND R.ID_ENTIDADE = :id_entidade",
       "R.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal", "NVL(R.ID_CLASSIFICACAO_FISCAL, 0) = 0"});
  db::Query q(&base);
  q.SQL().SetText(sql);
  q.ParamByName("sequencial_categoria_entrada").SetAsInteger(sequencial_categoria_entrada);
  q.ParamByName("id_classificacao_fiscal").SetAsInteger(id_classificacao_fiscal);
  q.ParamByName("enquadramento_estabelecimento").SetAsInteger(enquadramento_estabelecimento);
  q.ParamByName("id_entidade").SetAsInteger(id_entidade);
  q.ParamByName("Data_entrada").SetAsDate(Data_entrada);
  return PrimeiraRegra(q);
}
