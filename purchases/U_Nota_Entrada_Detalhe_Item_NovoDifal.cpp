/*
 * Chooses how the rate difference of a purchase item is calculated and fills the item row with the
 * resulting bases, taxes and shares. A form letter is picked first, by a query that ranks
 * candidate rules, or taken from the item itself. That form then goes to two database functions,
 * the base function before the value function, because the value is calculated over the base. One
 * path writes the plain rate-difference fields; the other splits the tax between destination,
 * origin and poverty fund and does part of the arithmetic here. Results go straight into the
 * caller's row and nothing here posts it.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDifal.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"

namespace {

using campos_nota::Num;
using campos_nota::Texto;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// Empty text is bound as null. In the form query a null state equals no rule's state, while a null
// CFOP or situation turns into '0' through NVL and so restricts nothing.
db::Value TextoOuNulo(const std::string& t) { return t.empty() ? db::Value() : db::Value(t); }
db::Value NumeroOuNulo(double v) { return v == 0 ? db::Value() : db::Value(v); }
// A field the row does not have is skipped silently, so the same routines can run on item queries
// with fewer columns.
void Poe(db::DataSet& d, const char* nome, double v) {
  if (db::Field* f = d.FindField(nome)) f->SetAsFloat(v);
}
bool Editando(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}
// Only the first letter of the situation counts: C, F, O or R closes the invoice. An empty
// situation counts as open.
bool Fechada(const db::DataSet& nota) {
  const std::string s = Texto(nota, "SITUACAO");
  return !s.empty() && (s[0] == 'C' || s[0] == 'F' || s[0] == 'O' || s[0] == 'R');
}
double Par(double v) { return RedondaValores(v, 2); }

// The candidates of the form, the first by order wins: the entry-tax ICMS rules (orders 0 to 7 by
// which of nature, framing and classification they set), the material's classification with its own
// rule (9), the supplier's form (10).
const char* const kSqlFormaCalculoDifal =
    "SELECT /*PRG #1757*/ FORMA FROM ("
    " SELECT P.DIFAL_FORMA_CALCULO FORMA,"
    "        CASE WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0"
    "                  AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 0"
    "             WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 1"
    "             WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 2"
    "             WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 3"
    "             WHEN NVL(P.NATUREZA_ESTABELECIMENTO, 0) <> 0 THEN 4"
    "             WHEN NVL(P.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 5"
    "             WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 6 ELSE 7 END ORDEM,"
    "        P.ID_PARAMETRO_IMP_ENT_ICMS CHAVE"
    "   FROM TALVO_FIS.PARAMETRO_IMP_ENT_ICMS P"
    "  WHERE P.UF_ORIGEM = :UF_ORIGEM AND P.UF_DESTINO = :UF_DESTINO"
    "    AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"
    "    AND (P.DATA_INICIAL IS NULL OR TRUNC(P.DATA_INICIAL) <= TRUNC(:DATA_ENTRADA))"
    "    AND (P.DATA_FINAL IS NULL OR TRUNC(P.DATA_FINAL) >= TRUNC(:DATA_ENTRADA))"
    "    AND :AUTOMATICO = 'S'"
    "    AND (NVL(P.NATUREZA_ESTABELECIMENTO, 0) = 0 OR NVL(:NATUREZA, 0) = 0"
    "         OR P.NATUREZA_ESTABELECIMENTO = :NATUREZA)"
    "    AND (NVL(P.ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0 OR NVL(:ENQUADRAMENTO, 0) = 0"
    "         OR P.ENQUADRAMENTO_ESTABELECIMENTO = :ENQUADRAMENTO)"
    "    AND (NVL(P.ID_CLASSIFICACAO_FISCAL, 0) = 0 OR NVL(:CLASSIFICACAO, 0) = 0"
    "         OR P.ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO)"
    "    AND (NVL(P.CODIGO_NATUREZA_OPERACAO, '0') = '0' OR NVL(:CFOP, '0') = '0'"
    "         OR P.CODIGO_NATUREZA_OPERACAO = :CFOP)"
    "    AND (NVL(P.CODIGO_SITUACAO_TRIBUTARIA, '0') = '0' OR NVL(:SITUACAO, '0') = '0'"
    "         OR P.CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO)"
    " UNION ALL"
    " SELECT CF.FORMA_CALCULO_DIFAL, 9, CF.ID_CLASSIFICACAO_FISCAL"
    "   FROM TALVO_FIS.CLASSIFICACAO_FISCAL CF"
    "   JOIN TALVO_MAT.MATERIAL M ON M.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL"
    "  WHERE M.CODIGO_MATERIAL = :MATERIAL AND NVL(CF.POSSUI_EXCECAO_REGRA_DIFAL, 0) = 1"
    " UNION ALL"
    " SELECT F.FORMA_CALCULO_DIFAL, 10, F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F"
    "  WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND F.FORMA_CALCULO_DIFAL IS NOT NULL"
    ") C ORDER BY ORDEM, CHAVE";

}  // namespace

// All candidates come from one query and only its first row is read. A rule naming nature and
// classification has order 2 and beats one naming the nature alone (4); both beat the material's
// classification (9) and the supplier (10). Within one order the lowest key wins, which keeps the
// choice stable between calls.
std::string FormaCalculoDifal(const std::string& situacaoIcms, const std::string& ufOrigem, const std::string& ufDestino,
                              double fornecedor, double material, double categoria, double naturezaEstabelecimento,
                              double enquadramento, double classificacaoFiscal, const std::string& cfop,
                              double dataEntrada) {
  // The automatic entry taxes are on with their start date and the unified entry switched on.
  std::string automatico = "N";
  {
    db::Statement c = Base().Prepare(
        "SELECT /*PRG #1757*/ INICIO_IMPOSTO_ENTRADA_AUTO, NVL(ATIVA_NOTA_ENTRADA_UNIFICADA, 0)"
        "  FROM TALVO.CONFIG_TALVO");
    // With 'N' the first branch of the union returns no rows, so only the classification and the
    // supplier can still give a form.
    if (c.Step() && !c.Column(0).IsNull() && Num(c.Column(1)) > 0) automatico = "S";
  }
  db::Statement q = Base().Prepare(kSqlFormaCalculoDifal);
  q.BindAll({{"UF_ORIGEM", TextoOuNulo(ufOrigem)},
             {"UF_DESTINO", TextoOuNulo(ufDestino)},
             {"CATEGORIA", categoria},
             db::Param{"DATA_ENTRADA", db::Value(dataEntrada), true},
             {"AUTOMATICO", automatico},
             {"NATUREZA", NumeroOuNulo(naturezaEstabelecimento)},
             {"ENQUADRAMENTO", NumeroOuNulo(enquadramento)},
             {"CLASSIFICACAO", NumeroOuNulo(classificacaoFiscal)},
             {"CFOP", TextoOuNulo(cfop)},
             {"SITUACAO", TextoOuNulo(situacaoIcms)},
             {"MATERIAL", material},
             {"FORNECEDOR", fornecedor}});
  if (!q.Step()) return "U";
  const db::Value forma = q.Column(0);
  // A winning row with a null form ends the search with an empty form. It does not fall through to
  // the next candidate, and it differs from finding no row, which gives "U".
  return forma.IsNull() ? std::string() : forma.AsString();
}

// Takes database values instead of numbers so that a null rate can be passed as it is. Rates of 18
// and 7 give 11, in either order; null and 12 give 12.
double DiferencialAliquota(const db::Value& aliquotaInterna, const db::Value& aliquotaOrigem) {
  return Num(Base().QueryValue(
      "SELECT ABS(NVL(:ALIQUOTA_ICMS, 0) - NVL(:ALIQUOTA_ICMS_ORIGEM, 0)) DIFERENCIAL_ALIQUOTA FROM TALVO.DUAL",
      {{"ALIQUOTA_ICMS", aliquotaInterna}, {"ALIQUOTA_ICMS_ORIGEM", aliquotaOrigem}}));
}

// The last two arguments let a typed base take part: the release flag and the base now on the
// item. CalculaDifal passes 0 for both, so no typed base enters there.
double BaseDiferencialAliquota(const std::string& forma, double valorMercadoria, double diferencial,
                               double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseDigitada) {
  return Num(Base().QueryValue(
      "SELECT TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:p_forma_calculo_difal, :p_valor_mercadoria,"
      " :p_diferencial_aliquota, :p_aliquota_estado_origem, :p_aliquota_icms_interno, :p_libera_base_dif_aliquota,"
      " :p_base_diferencial_aliquota) base_diferencial_aliquota FROM TALVO.DUAL",
      {{"p_forma_calculo_difal", TextoOuNulo(forma)},
       {"p_valor_mercadoria", valorMercadoria},
       {"p_diferencial_aliquota", diferencial},
       {"p_aliquota_estado_origem", aliquotaOrigem},
       {"p_aliquota_icms_interno", aliquotaInterna},
       {"p_libera_base_dif_aliquota", liberaBase},
       {"p_base_diferencial_aliquota", baseDigitada}}));
}

double ValorDiferencialAliquota(const std::string& forma, double valorMercadoria, double base, double diferencial,
                                double aliquotaInterna, double aliquotaOrigem) {
  return Num(Base().QueryValue(
      "SELECT TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:p_forma_calculo_difal, :p_valor_mercadoria,"
      " :p_base_diferencial_aliquota, :p_diferencial_aliquota, :p_aliquota_icms_interno,"
      " :p_aliquota_estado_origem) Valor_Diferencial_Aliquota FROM TALVO.DUAL",
      {{"p_forma_calculo_difal", TextoOuNulo(forma)},
       {"p_valor_mercadoria", valorMercadoria},
       {"p_base_diferencial_aliquota", base},
       {"p_diferencial_aliquota", diferencial},
       {"p_aliquota_icms_interno", aliquotaInterna},
       {"p_aliquota_estado_origem", aliquotaOrigem}}));
}

// The base has to be calculated first, since r.base is an argument of the value. Both calls must
// get the same form and rates, or value and base would not belong together.
BaseValorDifal CalculaBaseValorDiferencialAliquota(const std::string& forma, double valorMercadoria,
                                                   double diferencial, double aliquotaOrigem, double aliquotaInterna,
                                                   int liberaBase, double baseDigitada) {
  BaseValorDifal r;
  r.base = BaseDiferencialAliquota(forma, valorMercadoria, diferencial, aliquotaOrigem, aliquotaInterna, liberaBase,
                                   baseDigitada);
  r.valor = ValorDiferencialAliquota(forma, valorMercadoria, r.base, diferencial, aliquotaInterna, aliquotaOrigem);
  return r;
}

std::string FormaCalculoDifalItem(const db::DataSet& item, const db::DataSet& nota) {
  return FormaCalculoDifal(Texto(item, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(nota, "UF_CLIENTE_FORNECEDOR"),
                           Texto(nota, "UF_EMPRESA"), Num(nota, "CODIGO_FORNECEDOR"), Num(item, "CODIGO_MATERIAL"),
                           Num(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"), Num(nota, "NATUREZA_ESTABELECIMENTO"),
                           Num(nota, "ENQUADRAMENTO"), Num(item, "ID_CLASSIFICACAO_FISCAL"),
                           Texto(item, "CODIGO_NATUREZA_OPERACAO"), Num(nota, "DATA_ENTRADA"));
}

namespace {

// With 1 the form already on the item is used and no rule is looked up, so later changes to the
// rules do not alter it. Any other number chooses the form again.
std::string FormaDoItem(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia) {
  if (solicitaBoletimOcorrencia == 1) return Texto(item, "FORMA_CALCULO_DIFAL");
  return FormaCalculoDifalItem(item, nota);
}

void GuardaForma(db::DataSet& item, const std::string& forma) {
  if (db::Field* f = item.FindField("FORMA_CALCULO_DIFAL")) f->SetValue(TextoOuNulo(forma));
}

}  // namespace

// The form is stored before the merchandise value is tested, so an item without value still gets
// its form while its base and value stay as they were.
void CalculaDiferencialAliquota(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia) {
  const std::string forma = FormaDoItem(item, nota, solicitaBoletimOcorrencia);
  if (solicitaBoletimOcorrencia != 1) GuardaForma(item, forma);
  if (Num(item, "VALOR_MERCADORIA") <= 0) return;
  // Over the item's ICMS base, not its merchandise value.
  const BaseValorDifal r = CalculaBaseValorDiferencialAliquota(
      forma, Num(item, "BASE_CALCULO_ICMS"), Num(item, "DIFERENCIAL_ALIQUOTA"), Num(item, "ALIQUOTA_ESTADO_ORIGEM"),
      Num(item, "ALIQUOTA_ICMS_INTERNO"), Num(item, "LIBERA_BASE_DIF_ALIQUOTA") == 1 ? 1 : 0,
      Num(item, "BASE_DIFERENCIAL_ALIQUOTA"));
  // Both results are written after both are known. BASE_DIFERENCIAL_ALIQUOTA is input as well as
  // output: its old content went into the calculation as the typed base, so writing it earlier
  // would change what the functions receive.
  Poe(item, "VALOR_DIFERENCIAL_ALIQUOTA", r.valor);
  Poe(item, "BASE_DIFERENCIAL_ALIQUOTA", r.base);
}

bool AtualizaDiferencialAliquota(db::DataSet& item, const db::DataSet& nota) {
  if (Fechada(nota) || !Editando(item)) return false;
  // The values are handed over unconverted; a missing field is treated like a null rate and counts
  // as 0.
  const db::Field* interna = item.FindField("ALIQUOTA_ICMS_INTERNO");
  const db::Field* origem = item.FindField("ALIQUOTA_ESTADO_ORIGEM");
  Poe(item, "DIFERENCIAL_ALIQUOTA",
      DiferencialAliquota(interna ? interna->Value() : db::Value(), origem ? origem->Value() : db::Value()));
  return true;
}

void RecalculaDifalItemCompleto(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia) {
  if (Fechada(nota) || !Editando(item)) return;
  for (const char* c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO",
                        "CODIGO_SITUACAO_TRIBUTARIA"})
    if (Texto(item, c).empty()) return;
  CalculaDiferencialAliquota(item, nota, solicitaBoletimOcorrencia);
}

// Works in stages: defaults, the check of the rates, the database's base and tax, then one of two
// ways to split. The returned result tells the caller why values are 0; the row itself does not
// show the reason.
ResultadoDifal CalculaDifal(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia) {
  const std::string forma = FormaDoItem(item, nota, solicitaBoletimOcorrencia);
  // The form is stored whatever happens below.
  struct Guarda {
    // The destructor runs on each return and also while an exception unwinds. Errors are swallowed
    // because an exception leaving a destructor would end the program. It holds references, so
    // forma must be declared before it and outlive it.
    db::DataSet& item;
    const std::string& forma;
    ~Guarda() {
      try {
        GuardaForma(item, forma);
      } catch (...) {
      }
    }
  } guarda{item, forma};
  // The defaults are written to the row before the percentages are read from it below, so the
  // calculation and the screen use the same numbers. A negative fund percentage also becomes 0.
  if (Num(item, "DIFAL_PERCENTUAL_PARTILHA") == 0) Poe(item, "DIFAL_PERCENTUAL_PARTILHA", 100);
  if (Num(item, "DIFAL_PERCENTUAL_POBREZA") <= 0) Poe(item, "DIFAL_PERCENTUAL_POBREZA", 0);
  const double destino = Num(item, "DIFAL_ALIQUOTA_ICMS_DESTINO");
  const double interestadual = Num(item, "DIFAL_ALIQUOTA_INTERESTADUAL");
  const double partilha = Num(item, "DIFAL_PERCENTUAL_PARTILHA");
  const double pobreza = Num(item, "DIFAL_PERCENTUAL_POBREZA");
  const double reducao = Num(item, "DIFAL_ALIQUOTA_REDUCAO_DESTINO");
  // All four values are cleared together so that no share of an earlier calculation remains. With
  // a destination rate of 18 and no interstate rate the result is Zerado; without a destination
  // rate it is SemAliquotaDestino.
  if (!(destino > 0 && interestadual > 0 && partilha > 0)) {
    for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                          "DIFAL_VALOR_COMBATE_POBREZA"})
      Poe(item, c, 0);
    return destino > 0 ? ResultadoDifal::Zerado : ResultadoDifal::SemAliquotaDestino;
  }
  if (Num(item, "VALOR_MERCADORIA") <= 0) return ResultadoDifal::Calculado;
  const double baseIcms = Num(item, "BASE_CALCULO_ICMS");
  const double d = DiferencialAliquota(db::Value(destino), db::Value(interestadual));
  const double h = BaseDiferencialAliquota(forma, baseIcms, d, interestadual, destino, 0, 0);
  double a = ValorDiferencialAliquota(forma, baseIcms, h, d, destino, interestadual);
  const double w = Par(interestadual * baseIcms / 100);  // the origin state's ICMS
  double base = h, fundo = 0;
  // Single base. With h = 1000, an ICMS base of 1000, rates 18 and 12 and a reduction of 10, base
  // becomes 900 and a = 162 - 120 = 42. A share of 60 gives 25.20 to the destination and 16.80 to
  // the origin; a fund of 2 gives 18.00, in addition to these shares.
  if (forma == "U") {
    Poe(item, "DIFAL_BASE_ICMS_DESTINO", h);
    if (reducao > 0) {
      base = Redonda(h - reducao * h / 100, 2);
      a = Par(destino / 100 * base) - w;
    }
    fundo = pobreza <= 0 ? 0 : Par(pobreza / 100 * base);
    Poe(item, "DIFAL_VALOR_ICMS_DESTINO", Par(partilha / 100 * a));
    Poe(item, "DIFAL_VALOR_ICMS_INICIO", Par(a * (100 - partilha) / 100));
    Poe(item, "DIFAL_VALOR_COMBATE_POBREZA", fundo);
    return ResultadoDifal::Calculado;
  }
  // Without reduction and fund the database's base and tax stand. Otherwise both are replaced by
  // the calculation below, which needs the fund rate inside the base.
  if (reducao <= 0 && pobreza <= 0) {
    Poe(item, "DIFAL_BASE_ICMS_DESTINO", h);
  } else {
    // The origin's tax is taken out and the destination's is put in. For a base of 1000, rates 18
    // and 12 and a fund of 2: w = 120, c = 880, f = 0.20, base = 880 / 0.80 = 1100 and a = 220 -
    // 120 = 100.
    double c = Par(baseIcms - w);
    if (reducao > 0) c = Par(c - reducao * c / 100);
    double f = (destino + pobreza) / 100;
    // Rates adding up to 100 or more would make the divisor zero or negative. The fund is then
    // left out of f: 99 plus 2 is calculated with 0.99. If f is still not below 1, the base is 0
    // and no division takes place.
    if (f >= 1 && destino < 100) f = destino / 100;
    base = f < 1 ? Par(c / (1 - f)) : 0;
    Poe(item, "DIFAL_BASE_ICMS_DESTINO", base);
    a = Par(f * base) - w;
  }
  // The fund is a share of the DIFAL base, as in the single base (not of the ICMS base).
  fundo = pobreza <= 0 ? 0 : Par(pobreza / 100 * base);
  Poe(item, "DIFAL_VALOR_COMBATE_POBREZA", fundo);
  // Here a was calculated with the fund's rate included, so the fund comes off before the split:
  // 100 - 22 = 78 in the example above. The origin gets the remainder instead of its own
  // percentage, so that the two shares add up to the amount split, cent for cent.
  const double parteDestino = Par((a - fundo) * partilha / 100);
  Poe(item, "DIFAL_VALOR_ICMS_DESTINO", parteDestino);
  Poe(item, "DIFAL_VALOR_ICMS_INICIO", Par(a - fundo - parteDestino));
  return ResultadoDifal::Calculado;
}
