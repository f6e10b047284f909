// The desonerated ICMS of a purchase item by the installation's calculation method: the free zone
// and the public body over the base, the benefit registry with and without a state resolution
// (over the base, grossed up, grossed up with the reduction), the values in cents, and what clears
// or leaves an earlier value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDesoneracao.h"
#include "purchases/tests/NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

// Runs CalculaDesoneracaoIcms on one stored item with a base of 1000 and checks the value, reason
// and code it leaves in the open query. SetUp stores the rows, Executa turns a Caso into
// configuration, invoice columns and item fields and then calculates, and the tests read the
// result back from the same item query. Item edits stay in the query's cache, so each case starts
// from the same stored row, while Executa rewrites the configuration tables every time. The last
// test asks the lookup functions behind the calculation directly.
class NotaEntradaItemDesoneracao : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // The four rows differ in the columns that classify them: 040 has taxation type 2, 020 a
    // reduction type, 051 the deferral flag, and 000 none of these. Under method E with a
    // resolution, 051 is grossed up while 000 is cleared.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES"
        " ('000', 'Tributada integralmente', 1, 0, 0, 0), ('020', 'Com redução de base', 1, 0, 1, 0),"
        " ('051', 'Diferimento', 1, 0, 0, 1), ('040', 'Isenta', 2, 0, 0, 0)");
    // The category's benefit code for MS.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_AJUSTES_EFD (ID_CATEGORIA_AJUSTES_EFD, SEQUENCIAL_CATEGORIA_ENTRADA, UF,"
        " FINALIDADE, CODIGO_AJUSTE) VALUES (1, 1, 'MS', 'ID', 'MS810001'), (2, 1, 'MS', 'OC', 'MS000099'),"
        " (3, 1, 'SP', 'ID', 'SP810002')");
    Insere({1});
    // The item's own ICMS rate is 18, but the cases set ALIQUOTA_DESONERACAO. A case at 7 expects
    // 70 over the base of 1000, which would be 180 if the calculation took the ICMS rate.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " VALOR_MERCADORIA, BASE_CALCULO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, ICMS) VALUES (1, 1, 7, 1000, 1000, '000', 18)");
    item.SetDatabase(&DataModule_Library->Database1);
    nota.SetDatabase(&DataModule_Library->Database1);
    // With cached updates the edits of a case are not written to ITEM_ENTRADA, so closing and
    // reopening the query brings the inserted row back.
    item.SetCachedUpdates(true);
    atualiza.ModifySQL.SetText("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_DESONERACAO = :VALOR_DESONERACAO"
                               " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    item.SetUpdateObject(&atualiza);
  }

  // The cases use designated initializers, which C++ requires in declaration order, so a new field
  // must be placed where the existing initializers still follow that order. Fields a case leaves
  // out take the defaults below.
  struct Caso {
    const char* nome;
    const char* metodo;
    const char* situacao;
    double aliquota;
    // A percentage: 33.33 means that the grossed-up value is multiplied by 0.3333.
    double reducao = 0;
    // The invoice's party: a SUFRAMA registration valid this many days past the entry (none: no
    // registration), a public body.
    std::optional<int> suframa = std::nullopt;
    bool orgaoPublico = false;
    bool exige = true;               // the company requires a registered benefit
    // Three states: empty stores no benefit row, 0 stores a benefit without a state resolution,
    // and 1 stores one with it. Empty and 0 differ: method M clears the item on the first and
    // gives 180 on the second.
    std::optional<int> resolucao = std::nullopt;  // the company's benefit of the situation
    // What the item held before, and after.
    double valorAntes = 0;
    const char* motivoAntes = nullptr;
    const char* codigoAntes = nullptr;
    double valor = 0;
    // A null reason or code, here and in the earlier values, stands for a null field and is
    // compared as "(nulo)".
    const char* motivo = nullptr;
    const char* codigo = nullptr;
  };

  // Writes the case's configuration first, then reopens invoice and item, fills the item and
  // calculates. The order matters because the calculation finds the method and the benefit in the
  // database, not in its arguments.
  void Executa(const Caso& c) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    Sql("UPDATE TALVO_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = :e", {{"e", c.exige ? 1 : 0}});
    // Rows of the previous case must go: the insert below reuses key 1, and a leftover benefit
    // would turn a "missing" case into a registered one.
    Sql("DELETE FROM TALVO_FIS.EMPRESA_BENEFICIO_ICMS");
    if (c.resolucao)
      Sql("INSERT INTO TALVO_FIS.EMPRESA_BENEFICIO_ICMS (ID_EMPRESA_BENEFICIO_ICMS, CODIGO_EMPRESA,"
          " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO, POSSUI_RESOLUCAO_ICMS_SEFAZ) VALUES (1, 1, :s, 'MS01', :r)",
          {{"s", c.situacao}, {"r", *c.resolucao}});
    // The registration and its expiry are computed columns of the invoice query, so no party row
    // has to be changed between cases. A number added to an Oracle date counts days: -1 gives the
    // day before the entry, an expired registration, and 0 the entry day itself, still valid.
    std::string suframa = "NULL SUFRAMA, NULL DATA_VALIDADE_SUFRAMA";
    if (c.suframa)
      suframa = "'200123456' SUFRAMA, NE.DATA_ENTRADA + " + std::to_string(*c.suframa) + " DATA_VALIDADE_SUFRAMA";
    nota.Close();
    nota.SQL().SetText("SELECT NE.*, 'MS' UF_EMPRESA, " + suframa + ", '" + (c.orgaoPublico ? "1" : "0") +
                       "' ORGAO_PUBLICO FROM TALVO_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = 1");
    nota.Open();
    item.Close();
    item.SQL().SetText("SELECT IE.* FROM TALVO_MAT.ITEM_ENTRADA IE WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
    item.Open();
    // The record has to be in edit state before the fields below are set, and it stays so for the
    // calculation, which writes its results into it.
    item.Edit();
    item.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString(c.situacao);
    item.FieldByName("ALIQUOTA_DESONERACAO").SetAsFloat(c.aliquota);
    item.FieldByName("REDUCAO_ICMS").SetAsFloat(c.reducao);
    item.FieldByName("VALOR_DESONERACAO").SetAsFloat(c.valorAntes);
    // Clears the field on a null pointer instead of writing an empty text, so that a case can
    // start from a true null.
    auto texto = [this](const char* campo, const char* v) {
      if (v)
        item.FieldByName(campo).SetAsString(v);
      else
        item.FieldByName(campo).Clear();
    };
    texto("MOTIVO_DESONERACAO_ICMS", c.motivoAntes);
    texto("COD_AJUSTE_ICMS_DESONERADO", c.codigoAntes);
    CalculaDesoneracaoIcms(item, nota, LeSituacaoDesoneracao(c.situacao));
  }
  // Makes a null visible as "(nulo)", so a cleared field cannot pass for one holding text.
  std::string T(const char* campo) {
    const db::Field& f = item.FieldByName(campo);
    return f.IsNull() ? "(nulo)" : f.AsString();
  }

  db::UpdateSQL atualiza;
  db::Query item, nota;
};

// The earlier value, reason and code matter as much as the inputs: they show whether a path
// writes, clears or leaves each field. A value of 50 that survives proves that the method did
// nothing.
TEST_F(NotaEntradaItemDesoneracao, EachMethodGivesItsValueReasonAndCode) {
  // Over the base, 18 % of 1000 is 180. Grossed up, 1000 / 0.82 = 1219.512 and 18 % of it is
  // 219.51. With the reduction, 219.512 × 0.3333 = 73.16. A public body gets reason 8 only without
  // a registration; an expired one still leads to reason 7.
  const Caso casos[] = {
      {.nome = "free zone valid on the entry day, rate 7 over 1000: 70 with reason 7, code untouched",
       .metodo = "METODO_M", .situacao = "040", .aliquota = 7, .suframa = 0, .exige = false, .codigoAntes = "ANTIGO",
       .valor = 70, .motivo = "7", .codigo = "ANTIGO"},
      {.nome = "the same under method H", .metodo = "METODO_H", .situacao = "000", .aliquota = 7, .suframa = 30,
       .valor = 70, .motivo = "7"},
      {.nome = "public body without SUFRAMA: reason 8", .metodo = "METODO_M", .situacao = "000", .aliquota = 7,
       .orgaoPublico = true, .valor = 70, .motivo = "8"},
      {.nome = "public body with an expired SUFRAMA registration: reason 7", .metodo = "METODO_M", .situacao = "000",
       .aliquota = 7, .suframa = -1, .orgaoPublico = true, .valor = 70, .motivo = "7"},
      {.nome = "free zone at rate 0: value 0, the reason left", .metodo = "METODO_M", .situacao = "000",
       .aliquota = 0, .suframa = 0, .valorAntes = 0, .motivoAntes = "9", .valor = 0, .motivo = "9"},
      {.nome = "method E ignores the free zone: no benefit required clears an earlier value", .metodo = "METODO_E",
       .situacao = "000", .aliquota = 7, .suframa = 0, .exige = false, .valorAntes = 50, .motivoAntes = "7",
       .codigoAntes = "X1", .valor = 0},
      {.nome = "no benefit required and a value of 0: reason and code stay", .metodo = "METODO_M",
       .situacao = "000", .aliquota = 7, .exige = false, .motivoAntes = "9", .codigoAntes = "X1", .valor = 0,
       .motivo = "9", .codigo = "X1"},
      {.nome = "benefit required and missing: cleared", .metodo = "METODO_M", .situacao = "040", .aliquota = 18,
       .valorAntes = 50, .motivoAntes = "9", .codigoAntes = "X1", .valor = 0},
      {.nome = "method M, exempt, benefit without resolution: over the base 180.00, code untouched",
       .metodo = "METODO_M", .situacao = "040", .aliquota = 18, .resolucao = 0, .valor = 180, .motivo = "9"},
      {.nome = "method M, exempt, benefit with resolution: grossed up 219.51 with the category's code",
       .metodo = "METODO_M", .situacao = "040", .aliquota = 18, .resolucao = 1, .valor = 219.51, .motivo = "9",
       .codigo = "MS810001"},
      {.nome = "method M, taxed, without resolution: over the base", .metodo = "METODO_M", .situacao = "000",
       .aliquota = 18, .resolucao = 0, .valor = 180, .motivo = "9"},
      {.nome = "method M, taxed with reduction under resolution: grossed up with the reduction, 73.16",
       .metodo = "METODO_M", .situacao = "020", .aliquota = 18, .reducao = 33.33, .resolucao = 1, .valor = 73.16,
       .motivo = "9", .codigo = "MS810001"},
      {.nome = "method E, taxed with reduction under resolution: 73.16 in cents", .metodo = "METODO_E",
       .situacao = "020", .aliquota = 18, .reducao = 33.33, .resolucao = 1, .valor = 73.16, .motivo = "9",
       .codigo = "MS810001"},
      {.nome = "method E, the item's own code kept", .metodo = "METODO_E", .situacao = "020", .aliquota = 18,
       .reducao = 33.33, .resolucao = 1, .codigoAntes = "PROPRIO", .valor = 73.16, .motivo = "9",
       .codigo = "PROPRIO"},
      {.nome = "method E, reduction type without a reduction: cleared", .metodo = "METODO_E", .situacao = "020",
       .aliquota = 18, .resolucao = 1, .valorAntes = 50, .motivoAntes = "9", .valor = 0},
      {.nome = "method E, deferral under resolution: grossed up", .metodo = "METODO_E", .situacao = "051",
       .aliquota = 18, .resolucao = 1, .valor = 219.51, .motivo = "9", .codigo = "MS810001"},
      {.nome = "method E, taxed without deferral or reduction type: cleared", .metodo = "METODO_E",
       .situacao = "000", .aliquota = 18, .resolucao = 1, .valorAntes = 50, .motivoAntes = "9", .valor = 0},
      {.nome = "method E, benefit without resolution: nothing changes, not even an earlier value",
       .metodo = "METODO_E", .situacao = "040", .aliquota = 18, .resolucao = 0, .valorAntes = 50,
       .motivoAntes = "7", .codigoAntes = "X1", .valor = 50, .motivo = "7", .codigo = "X1"},
      {.nome = "method P, exempt under resolution: grossed up", .metodo = "METODO_P", .situacao = "040",
       .aliquota = 18, .resolucao = 1, .valor = 219.51, .motivo = "9", .codigo = "MS810001"},
      {.nome = "method O with a SUFRAMA registration: nothing changes", .metodo = "METODO_O", .situacao = "040",
       .aliquota = 18, .suframa = 0, .resolucao = 1, .valorAntes = 50, .motivoAntes = "7", .valor = 50,
       .motivo = "7"},
      {.nome = "another method: nothing changes", .metodo = "METODO_A", .situacao = "040", .aliquota = 18,
       .suframa = 0, .resolucao = 1, .valorAntes = 50, .motivoAntes = "7", .valor = 50, .motivo = "7"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa(c);
    // The comparison allows only a few units in the last place, so an unrounded 219.512 would fail
    // against 219.51: the calculation itself must round to cents.
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_DESONERACAO").AsFloat(), c.valor);
    EXPECT_EQ(T("MOTIVO_DESONERACAO_ICMS"), c.motivo ? c.motivo : "(nulo)");
    EXPECT_EQ(T("COD_AJUSTE_ICMS_DESONERADO"), c.codigo ? c.codigo : "(nulo)");
  }
}

// Each lookup is asked once with keys that match and again with one key changed, so a filter
// dropped from its query would show up.
TEST_F(NotaEntradaItemDesoneracao, TheRegistriesAnswerByCompanySituationStateAndCategory) {
  Sql("INSERT INTO TALVO_FIS.EMPRESA_BENEFICIO_ICMS (ID_EMPRESA_BENEFICIO_ICMS, CODIGO_EMPRESA,"
      " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO, POSSUI_RESOLUCAO_ICMS_SEFAZ) VALUES (1, 1, '040', 'MS01', 1)");
  // Only company 1 is switched on, unlike in Executa, which updates every company; company 2 can
  // therefore answer 0.
  Sql("UPDATE TALVO_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1");
  EXPECT_EQ(ExigeBeneficioFiscalIcms(1), 1);
  EXPECT_EQ(ExigeBeneficioFiscalIcms(2), 0);
  // A company that is not registered answers 0 like one that requires nothing, and does not raise
  // an error.
  EXPECT_EQ(ExigeBeneficioFiscalIcms(99), 0);
  EXPECT_EQ(PossuiBeneficioIcms("040", 1), 1);
  EXPECT_EQ(PossuiBeneficioIcms("000", 1), 0);
  EXPECT_EQ(PossuiBeneficioIcms("040", 2), 0);
  EXPECT_EQ(PossuiResolucaoIcmsSefaz("040", 1), 1);
  // Without a benefit row there is no resolution either: the answer is 0, not a null.
  EXPECT_EQ(PossuiResolucaoIcmsSefaz("000", 1), 0);
  // Category 1 has two codes for MS; the one of purpose 'ID' is returned and the 'OC' one,
  // MS000099, is passed over.
  EXPECT_EQ(BuscaCodigoAjusteDesoneracao("MS", 1), "MS810001");
  EXPECT_EQ(BuscaCodigoAjusteDesoneracao("SP", 1), "SP810002");
  // The code belongs to the category as well as the state: category 2 has none, and the result is
  // an empty string.
  EXPECT_EQ(BuscaCodigoAjusteDesoneracao("MS", 2), "");
}

}  // namespace
}  // namespace nota_entrada_teste
