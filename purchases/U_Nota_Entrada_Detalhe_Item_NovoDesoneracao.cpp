/*
 * Works out the exempted ICMS of a purchase item and writes it to the row with its reason and, in
 * some cases, an adjustment code. CalculaDesoneracaoIcms drives the work: the configured method
 * and the company's benefit settings select one of three formulas, and PoeValor or Limpa puts the
 * outcome on the row. Some paths leave the row untouched instead of clearing it. The
 * SituacaoDesoneracao argument has the shape LeSituacaoDesoneracao loads, and its code is the key
 * for the benefit lookups.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDesoneracao.h"

#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"

namespace {

using campos_nota::Num;
using campos_nota::Texto;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }


// Writes the value in cents; the reason (and, with a code, the adjustment code) only for a value above 0.
void PoeValor(db::DataSet& item, double valor, const char* motivo, const std::string* codigo) {
  // Rounding comes before the test, so 0.004 becomes 0 and sets no reason. A value of 0 or less is
  // still written, but the reason and code already on the row stay.
  const double centavos = Redonda(valor, 2);
  item.FieldByName("VALOR_DESONERACAO").SetAsFloat(centavos);
  if (centavos <= 0) return;
  item.FieldByName("MOTIVO_DESONERACAO_ICMS").SetAsString(motivo);
  // A null pointer leaves the adjustment code alone, while an empty string clears it; the callers
  // rely on this difference.
  if (codigo) {
    db::Field& f = item.FieldByName("COD_AJUSTE_ICMS_DESONERADO");
    if (codigo->empty())
      f.Clear();
    else
      f.SetAsString(*codigo);
  }
}
void Limpa(db::DataSet& item) {
  // Without a positive value nothing is touched, so a reason or code standing next to a value of 0
  // survives.
  if (Num(item, "VALOR_DESONERACAO") <= 0) return;
  item.FieldByName("VALOR_DESONERACAO").SetAsFloat(0);
  item.FieldByName("MOTIVO_DESONERACAO_ICMS").Clear();
  item.FieldByName("COD_AJUSTE_ICMS_DESONERADO").Clear();
}

}  // namespace

int ExigeBeneficioFiscalIcms(double empresa) {
  return static_cast<int>(Num(Base().QueryValue(
      "SELECT /*PRG #1757*/ NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
      {{"E", empresa}})));
}

int PossuiBeneficioIcms(const std::string& situacaoIcms, double empresa) {
  // MAX gives one row even when nothing matches, and it is then null. Rows whose CODIGO_BENEFICIO
  // is null therefore count as no benefit.
  return Base()
                 .QueryValue("SELECT /*PRG #1757*/ MAX(CODIGO_BENEFICIO) FROM TALVO_FIS.EMPRESA_BENEFICIO_ICMS"
                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"
                             "   AND CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA",
                             {{"CODIGO_EMPRESA", empresa}, {"CODIGO_SITUACAO_TRIBUTARIA", situacaoIcms}})
                 .IsNull()
             ? 0
             : 1;
}

int PossuiResolucaoIcmsSefaz(const std::string& situacaoIcms, double empresa) {
  // MAX lets a single row with a positive flag decide for the whole situation and company, and NVL
  // turns no match into 0.
  return Num(Base().QueryValue("SELECT /*PRG #1757*/ NVL(MAX(POSSUI_RESOLUCAO_ICMS_SEFAZ), 0)"
                               "  FROM TALVO_FIS.EMPRESA_BENEFICIO_ICMS"
                               " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"
                               "   AND CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA",
                               {{"CODIGO_EMPRESA", empresa}, {"CODIGO_SITUACAO_TRIBUTARIA", situacaoIcms}})) != 0
             ? 1
             : 0;
}

std::string BuscaCodigoAjusteDesoneracao(const std::string& uf, double categoria) {
  db::Statement q = Base().Prepare(
      "SELECT /*PRG #1757*/ CODIGO_AJUSTE cod_ajuste_icms_desonerado, ID_HISTORICO_ICMS"
      "  FROM TALVO_MAT.CATEGORIA_AJUSTES_EFD"
      " WHERE UF = :UF AND FINALIDADE = 'ID' AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"
      " ORDER BY ID_CATEGORIA_AJUSTES_EFD");
  q.BindAll({{"UF", uf}, {"SEQUENCIAL_CATEGORIA_ENTRADA", categoria}});
  // Only the first row by ID_CATEGORIA_AJUSTES_EFD is looked at; if its code is null the result is
  // empty, even when a later row has one.
  if (!q.Step() || q.Column(0).IsNull()) return {};
  return q.Column(0).AsString();
}

SituacaoDesoneracao LeSituacaoDesoneracao(const std::string& codigo) {
  SituacaoDesoneracao s;
  s.codigo = codigo;
  // An empty or unknown code returns the defaults with just the code set, so the caller gets no
  // error.
  if (codigo.empty()) return s;
  db::Statement q = Base().Prepare(
      "SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(DIFERIMENTO, 0), NVL(CODIGO_TIPO_REDUCAO, 0)"
      "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C");
  q.BindAll({{"C", codigo}});
  if (!q.Step()) return s;
  s.tipoTributacao = static_cast<int>(Num(q.Column(0)));
  s.diferimento = static_cast<int>(Num(q.Column(1)));
  s.tipoReducao = static_cast<int>(Num(q.Column(2)));
  return s;
}

// The rate is a percentage applied to a base that already contains the tax: 18 on 1000 gives 180.
double DesoneracaoSobreBase(double aliquota, double baseIcms) { return aliquota / 100 * baseIcms; }
double DesoneracaoPorDentro(double aliquota, double mercadoria) {
  // Here the merchandise value is net of tax and is grossed up first: 820 at 18 percent becomes
  // 820 / 0.82 = 1000, and the tax is 180. A rate of 100 or more would divide by zero or turn the
  // sign, so it gives 0.
  return aliquota >= 100 ? 0 : mercadoria / (1 - aliquota / 100) * aliquota / 100;
}
double DesoneracaoPorDentroComReducao(double aliquota, double mercadoria, double reducao) {
  if (aliquota >= 100) return 0;
  // Gives only the part of the tax that the reduction takes away. For 820 at 18 percent with a
  // reduction of 50: 820 * 0.91 / 0.82 = 910, less 820 leaves 90. A reduction of 0 gives 0, and
  // one of 100 gives the full 180.
  return mercadoria * (1 - aliquota / 100 * (1 - reducao / 100)) / (1 - aliquota / 100) - mercadoria;
}

void CalculaDesoneracaoIcms(db::DataSet& item, const db::DataSet& nota, const SituacaoDesoneracao& situacao) {
  const db::Value config = LeConfiguracao("calculo_faturamento");
  const std::string metodo = config.IsNull() ? std::string() : config.AsString();
  std::string codigo = Texto(item, "COD_AJUSTE_ICMS_DESONERADO");
  // A code already on the row wins; the category's code is looked up only to fill a blank.
  if (codigo.empty())
    codigo = BuscaCodigoAjusteDesoneracao(Texto(nota, "UF_EMPRESA"), Num(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"));
  const double empresa = Num(nota, "CODIGO_EMPRESA");
  const double a = Num(item, "ALIQUOTA_DESONERACAO");
  const int exige = ExigeBeneficioFiscalIcms(empresa);
  // The benefit table is queried only if the company demands the benefit and the row has a rate,
  // as the conditions are tested from left to right.
  const bool beneficio = exige == 1 && a > 0 && PossuiBeneficioIcms(situacao.codigo, empresa) == 1;
  const double base = Num(item, "BASE_CALCULO_ICMS"), mercadoria = Num(item, "VALOR_MERCADORIA");
  const double reducao = Num(item, "REDUCAO_ICMS");
  const bool suframa = !Texto(nota, "SUFRAMA").empty();
  const bool orgaoPublico = Num(nota, "ORGAO_PUBLICO") == 1;

  // The free zone (a registration valid on the entry day) and the public body, over the base.
  if (metodo == "METODO_M" || metodo == "METODO_H") {
    const db::Field* validade = nota.FindField("DATA_VALIDADE_SUFRAMA");
    // Dropping the time of day keeps the last valid day inside: an entry at 45000.7 still passes a
    // validity of 45000.
    const bool suframaValida = suframa && validade && !validade->IsNull() &&
                               std::floor(Num(nota, "DATA_ENTRADA")) <= std::floor(validade->AsFloat());
    if (suframaValida || orgaoPublico) {
      // This path comes before the benefit check and does not depend on it. Reason 8 needs a
      // public body without any SUFRAMA registration; an expired registration still leads to 7.
      PoeValor(item, DesoneracaoSobreBase(a, base), orgaoPublico && !suframa ? "8" : "7", nullptr);
      return;
    }
  }
  const bool emE = metodo == "METODO_E" || metodo == "METODO_H" || metodo == "METODO_O" || metodo == "METODO_P";
  // Any other method, or none configured, leaves the row as it is. METODO_H reaches this point
  // only when the free zone and public body case above did not apply.
  if (metodo != "METODO_M" && !emE) return;
  if ((metodo == "METODO_O" || metodo == "METODO_P") && suframa) return;
  // From here on a missing benefit removes an earlier value, so a changed rate or situation leaves
  // no stale exemption behind.
  if (!beneficio) {
    Limpa(item);
    return;
  }
  const int resolucao = PossuiResolucaoIcmsSefaz(situacao.codigo, empresa);
  // Tax type 1: deferral grosses the value up; a reduction type with a reduction grosses it up
  // with the reduction; anything else clears.
  auto tipo1 = [&] {
    // Deferral is looked at before the reduction. A deferral of 1 uses the full gross-up, and any
    // other nonzero deferral clears the row even if a reduction is present.
    if (situacao.diferimento != 0 || situacao.tipoReducao < 1) {
      if (situacao.diferimento == 1)
        PoeValor(item, DesoneracaoPorDentro(a, mercadoria), "9", &codigo);
      else
        Limpa(item);
    } else if (reducao > 0) {
      PoeValor(item, DesoneracaoPorDentroComReducao(a, mercadoria, reducao), "9", &codigo);
    } else {
      Limpa(item);
    }
  };
  if (metodo == "METODO_M") {
    if (situacao.tipoTributacao == 1) {
      // Without a resolution METODO_M works over the base for every tax type and leaves the
      // adjustment code alone; the tax type matters only once there is a resolution.
      if (resolucao == 0)
        PoeValor(item, DesoneracaoSobreBase(a, base), "9", nullptr);
      else
        tipo1();
    } else if (resolucao != 0) {
      PoeValor(item, DesoneracaoPorDentro(a, mercadoria), "9", &codigo);
    } else {
      PoeValor(item, DesoneracaoSobreBase(a, base), "9", nullptr);
    }
    return;
  }
  // For the remaining methods no resolution means the row keeps what it has, with no clearing.
  if (resolucao != 1) return;
  if (situacao.tipoTributacao == 1)
    tipo1();
  else
    PoeValor(item, DesoneracaoPorDentro(a, mercadoria), "9", &codigo);
}
