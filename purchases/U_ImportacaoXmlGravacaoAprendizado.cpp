// What the save learns for the next import (supplier product codes, unit conversions, DE-PARA
// pairs) and the rows it ties to the invoice's items: cost distribution, purchase orders delivered.
// Every step runs inside the save's transaction and fails by raising; the save words the error.
#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

// What the two screens learn differently.
struct RegraAprendizado {
  bool unidadeMaiuscula;         // the document's unit upper-cased before any use
  bool insereConversaoAusente;   // a unit the material lacks is added (else the save is refused)
};
const RegraAprendizado& Regra(ImportacaoXml::Geracao g) {
  static const RegraAprendizado v3{true, false};
  static const RegraAprendizado v2{false, true};
  return g == ImportacaoXml::Geracao::V3 ? v3 : v2;
}

// The supplier's one pair of the material (the table allows no second one).
const char* const kSqlBuscaMaterialFornecedor =
    "SELECT SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
    " WHERE CODIGO_MATERIAL = :material AND CODIGO_FORNECEDOR = :fornecedor";
const char* const kSqlInsereMaterialFornecedor =
    "INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
    " DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)"
    " VALUES (:sequencial, :fornecedor, :material, :descricao,"
    " (SELECT M.CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :material), :codigo)";
const char* const kSqlAlteraMaterialFornecedor =
    "UPDATE TALVO_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = :codigo"
    " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :sequencial";

const char* const kSqlExisteConversao =
    "SELECT 1 FROM TALVO_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :material AND UNIDADE_MEDIDA_CONVERSAO = :unidade";
const char* const kSqlInsereConversao =
    "INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
    " FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (:id, :material, :unidade, :fator, 0)";
// The material's default unit keeps the factor it was registered with.
const char* const kSqlAtualizaConversao =
    "UPDATE TALVO_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = :fator"
    " WHERE CODIGO_MATERIAL = :material AND UNIDADE_MEDIDA_CONVERSAO = :unidade"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.CONVERSAO_UNIDADE D WHERE D.CODIGO_MATERIAL = :material"
    "                      AND D.UNIDADE_MEDIDA_CONVERSAO = :unidade AND D.UNIDADE_DEFAULT = 1)";

// One DE-PARA table of the entry category.
struct TabelaPar {
  const char* tabela;
  const char* de;
  const char* para;
  const char* id;
  const char* sequencia;
};
const TabelaPar kParCfop{"TALVO_MAT.DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                         "CODIGO_NATUREZA_OPERACAO_PARA", "ID_DEPARA_NATUREZA_OPERACAO",
                         "TALVO_MAT.SQ_DEPARA_NATUREZA_OPERACAO"};
const TabelaPar kParIcms{"TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", "ID_DEPARA_ST",
                         "TALVO_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA"};
const TabelaPar kParIpi{"TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE",
                        "CODIGO_SITUACAO_IPI_PARA", "ID_DEPARA_ST_IPI", "TALVO_MAT.SQ_DEPARA_ST_IPI"};
const TabelaPar kParPisCofins{"TALVO_MAT.DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE",
                              "CODIGO_ST_PIS_COFINS_PARA", "ID_DEPARA_ST_PIS_COFINS",
                              "TALVO_MAT.SQ_DEPARA_ST_PIS_COFINS"};

const char* const kSqlInsereDistribuicao =
    "INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL,"
    " CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)"
    " VALUES (:id, :material, :almoxarifado, :nota, :objeto, :empenho, :valor)";

const char* const kSqlOrdemDoMemo =
    "SELECT ID_ORDEM_COMPRA FROM TALVO_MAT.ORDEM_COMPRA"
    " WHERE ANO_ORDEM_COMPRA = :ano AND NUMERO_ORDEM_COMPRA = :numero ORDER BY ID_ORDEM_COMPRA";
const char* const kSqlInsereOrdemEntregue =
    "INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
    " VALUES (:id, :ordem, :nota)";
// Orders are written off at the invoice's entry unless the write-off moved to the closing from a
// date on or before it.
const char* const kSqlBaixaNaEntrada =
    "SELECT COUNT(*) FROM TALVO.CONFIG_TALVO"
    " WHERE INICIO_BAIXA_OC_FECHAMENTO IS NOT NULL AND INICIO_BAIXA_OC_FECHAMENTO <= :entrada";
const char* const kSqlAtualizaOrdemCompra = "BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:nota); END;";

bool Vazio(const std::string& s) { return Apara(s).empty(); }

// A code field as the number the tables key on; null when empty, the text itself when no number
// (the database refuses it then, as it would the screen's value).
db::Value Numero(const db::Field& f) {
  if (f.IsNull()) return db::Value();
  if (f.IsNumeric()) return db::Value(f.AsFloat());
  const std::string t = Apara(f.AsString());
  if (t.empty()) return db::Value();
  double v = 0;
  return db::TryStrToFloat(t, v) ? db::Value(v) : db::Value(t);
}

// A text cut to n characters (a UTF-8 sequence is never split).
std::string Corta(const std::string& s, size_t n) {
  std::u32string u = ParaU32(s);
  if (u.size() <= n) return s;
  u.resize(n);
  return ParaUtf8(u);
}

std::string Pad3(std::string s) {
  while (s.size() < 3) s = "0" + s;
  return s;
}

// The PARA code of the category's pair of this DE code written: updated when the pair exists,
// else a new pair.
void GravaPar(db::Connection& c, const TabelaPar& t, double categoria, const std::string& de, const std::string& para) {
  const std::string onde = std::string(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :categoria AND ") + t.de + " = :de";
  const db::Params chave{{"categoria", db::Value(categoria)}, {"de", db::Value(de)}};
  if (!c.QueryValue(std::string("SELECT 1 FROM ") + t.tabela + onde, chave).IsNull()) {
    c.ExecuteWith(std::string("UPDATE ") + t.tabela + " SET " + t.para + " = :para" + onde,
                  {{"para", db::Value(para)}, chave[0], chave[1]});
    return;
  }
  c.ExecuteWith(std::string("INSERT INTO ") + t.tabela + " (" + t.id + ", SEQUENCIAL_CATEGORIA_ENTRADA, " + t.de +
                    ", " + t.para + ") VALUES (:id, :categoria, :de, :para)",
                {{"id", db::Value(ProximaSequencia(t.sequencia))}, chave[0], chave[1], {"para", db::Value(para)}});
}

// "yyyy/number" split into its year and number; false for a line of another form.
bool AnoNumero(const std::string& linha, long long& ano, long long& numero) {
  const std::string t = Apara(linha);
  const size_t barra = t.find('/');
  if (barra == std::string::npos) return false;
  const std::string a = t.substr(0, barra), n = t.substr(barra + 1);
  if (!db::TryStrToInt(a, ano) || !db::TryStrToInt(n, numero)) return false;
  // The whole line must be the order's year, "/" and number as the order writes them.
  return t == std::to_string(ano) + "/" + std::to_string(numero);
}

}  // namespace

std::string ImportacaoXml::CodigoIpiDePara(const std::string& cst) {
  std::string s = cst;
  std::erase(s, '.');
  return s.empty() ? "049" : Pad3(s);
}

// Step 13. The supplier's code is kept as written: the mapping finds it so, and also the
// digits-only codes that earlier imports stored.
void ImportacaoXml::AprendeMaterialFornecedor() {
  db::Connection& c = *base_->Handle();
  db::MemTable& t = RxMemoryData;
  const db::Bookmark posicao = t.GetBookmark();
  t.DisableControls();
  try {
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string codigo = t.FieldByName("ProdutoDe").AsString();
      if (SomenteNumeros(codigo).empty()) continue;
      // The pair of the line's material (its digits, as the material is keyed).
      double digitos = 0;
      const bool temMaterial = db::TryStrToFloat(SomenteNumeros(t.FieldByName("ProdutoPara").AsString()), digitos);
      const db::Value material = Numero(t.FieldByName("ProdutoPara"));
      auto st = c.Prepare(kSqlBuscaMaterialFornecedor);
      st.BindAll({{"material", temMaterial ? db::Value(digitos) : db::Value()}, {"fornecedor", db::Value(codFornec)}});
      if (st.Step()) {
        const db::Value sequencial = st.Column(0);
        if (st.Column(1).AsString() != codigo)
          c.ExecuteWith(kSqlAlteraMaterialFornecedor, {{"codigo", db::Value(codigo)}, {"sequencial", sequencial}});
        continue;
      }
      c.ExecuteWith(kSqlInsereMaterialFornecedor,
                    {{"sequencial", db::Value(ProximaSequencia("TALVO_MAT.SQ_MATERIAL_FORNECEDOR"))},
                     {"fornecedor", db::Value(codFornec)},
                     {"material", material},
                     {"descricao", db::Value(Corta(t.FieldByName("DescricaoProdutoPara").AsString(), 40))},
                     {"codigo", db::Value(codigo)}});
    }
  } catch (...) {
    t.EnableControls();
    throw;
  }
  t.GotoBookmark(posicao);
  t.EnableControls();
}

// Step 15. The pairs are keyed as the mapping looks them up on the next import.
void ImportacaoXml::AprendeConversoesEPares() {
  const RegraAprendizado& regra = Regra(geracao_);
  db::Connection& c = *base_->Handle();
  db::MemTable& t = RxMemoryData;
  const double categoria = edt_CategoriaEntrada;
  const db::Bookmark posicao = t.GetBookmark();
  t.DisableControls();
  try {
    size_t linha = 0;
    for (t.First(); !t.Eof(); t.Next(), ++linha) {
      const db::Value material = Numero(t.FieldByName("ProdutoPara"));
      std::string unidade = t.FieldByName("UnidadeMedida").AsString();
      if (regra.unidadeMaiuscula) unidade = Maiusculas(unidade);
      if (!unidade.empty()) {
        const db::Params chave{{"material", material}, {"unidade", db::Value(unidade)}};
        const db::Value fator = t.FieldByName("FatorConversao").Value();
        if (!c.QueryValue(kSqlExisteConversao, chave).IsNull()) {
          c.ExecuteWith(kSqlAtualizaConversao, {{"fator", fator}, chave[0], chave[1]});
        } else if (UnidadeDoMaterial(material, unidade)) {
          // The material's own unit: nothing to convert, nothing to learn.
        } else if (regra.insereConversaoAusente) {
          c.ExecuteWith(kSqlInsereConversao,
                        {{"id", db::Value(ProximaSequencia("TALVO_MAT.SQ_CONVERSAO_UNIDADE"))}, chave[0], chave[1],
                         {"fator", fator}});
        } else {
          throw std::runtime_error("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de "
                                   "unidade " + unidade +
                                   " ou informar manualmente um tipo de unidade já cadastrado.");
        }
      }
      // A line whose quantity is the item's teaches no pairs (the legacy grid has no such mark).
      if (const db::Field* agrupar = t.FindField("AgruparMaterial"); agrupar && Marcado(*agrupar)) continue;
      const std::string icmsDe = t.FieldByName("IcmsDe").AsString();
      const std::string cofinsDe = t.FieldByName("CofinsDe").AsString();
      GravaPar(c, kParCfop, categoria, t.FieldByName("CfopDe").AsString(), t.FieldByName("CfopPara").AsString());
      GravaPar(c, kParIcms, categoria, icmsDe.empty() ? "000" : icmsDe, t.FieldByName("IcmsPara").AsString());
      GravaPar(c, kParIpi, categoria, CodigoIpiDePara(t.FieldByName("IpiDe").AsString()),
               Pad3(t.FieldByName("IpiPara").AsString()));
      if (!cofinsDe.empty()) {
        const bool chaveMapeada = linha < ChavesPisCofinsV1.size() && !ChavesPisCofinsV1[linha].empty();
        GravaPar(c, kParPisCofins, categoria, chaveMapeada ? ChavesPisCofinsV1[linha] : cofinsDe,
                 t.FieldByName("CofinsPara").AsString());
      }
    }
  } catch (...) {
    t.EnableControls();
    throw;
  }
  t.GotoBookmark(posicao);
  t.EnableControls();
}

// Step 17: every distribution row, the clerk's and the save's defaults, whatever the screen filters.
void ImportacaoXml::InsereDistribuicaoCusto(double notaEntrada) {
  if (FiltroDistribuicaoAtivo) {
    FiltroDistribuicaoAtivo = false;
    if (DistribuicaoAlterada) DistribuicaoAlterada();
  }
  db::Connection& c = *base_->Handle();
  db::MemTable& d = RxMDistribuicaoCusto;
  d.DisableControls();
  try {
    for (d.First(); !d.Eof(); d.Next()) {
      const double almoxarifado = d.FieldByName("CodigoAlmoxarifado").AsFloat();
      c.ExecuteWith(kSqlInsereDistribuicao,
                    {{"id", db::Value(ProximaSequencia("TALVO_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                     {"material", Numero(d.FieldByName("ProdutoPara"))},
                     {"almoxarifado", db::Value(almoxarifado != 0 ? almoxarifado : UltimoAlmoxarifado)},
                     {"nota", db::Value(notaEntrada)},
                     {"objeto", Numero(d.FieldByName("CodigoObjetoCusto"))},
                     {"empenho", Numero(d.FieldByName("CodigoContaContabil"))},
                     {"valor", db::Value(ArredondaDecimais(2, db::RoundSignificant(d.FieldByName("Valor").AsFloat())))}});
    }
  } catch (...) {
    d.EnableControls();
    throw;
  }
  d.EnableControls();
}

// Step 18: the memo's orders delivered by the invoice; a line naming no order links nothing.
void ImportacaoXml::InsereOrdensEntregues(double notaEntrada) {
  bool algum = false;
  for (const std::string& l : Memo_OrdemCompra) algum = algum || !Vazio(l);
  if (!algum) return;
  db::Connection& c = *base_->Handle();
  const db::TDateTime entrada = std::floor(db::StrToDateTime(edt_Data));
  const bool baixaNaEntrada =
      c.QueryValue(kSqlBaixaNaEntrada, {db::Param{"entrada", db::Value(entrada), true}}).AsFloat() == 0;
  for (const std::string& linha : Memo_OrdemCompra) {
    long long ano = 0, numero = 0;
    if (!AnoNumero(linha, ano, numero)) continue;
    std::vector<db::Value> ordens;
    {
      auto st = c.Prepare(kSqlOrdemDoMemo);
      st.BindAll({{"ano", db::Value(static_cast<int64_t>(ano))}, {"numero", db::Value(static_cast<int64_t>(numero))}});
      while (st.Step()) ordens.push_back(st.Column(0));
    }
    for (const db::Value& ordem : ordens) {
      c.ExecuteWith(kSqlInsereOrdemEntregue, {{"id", db::Value(ProximaSequencia("TALVO_MAT.SQ_ORDEM_COMPRA_ENTREGUE"))},
                                              {"ordem", ordem},
                                              {"nota", db::Value(notaEntrada)}});
      if (baixaNaEntrada) c.ExecuteWith(kSqlAtualizaOrdemCompra, {{"nota", db::Value(notaEntrada)}});
    }
  }
}

}  // namespace compras
