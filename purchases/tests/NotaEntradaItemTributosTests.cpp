// An item's taxes from its situations: the ICMS base and value (reduction,
// deferral, list price, the tax inside the price), IPI, PIS/COFINS and ISS in
// cents, the injunction supplier's PIS/COFINS bases, the special rate of
// CST 090, an asset-credit invoice leaving ICMS alone, the desoneration split,
// the credit boxes by situation and a closed invoice untouched.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoTributos.h"
#include "purchases/tests/NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

// Runs verifica_situacao on one invoice with a single item, whose figures are simple enough to
// check by hand. Data goes from the tables through Abre into two queries, then through Verifica
// into the tax routine, and the results are read back with F from the item row, still in edit.
// Order matters: table changes and extras come before Abre, field changes through Poe after it,
// and Verifica last. Tables, item row and contexto are shared state, so the table of cases
// rebuilds them before each case, while the other tests build on what their earlier steps left.
class NotaEntradaItemTributos : public NotaEntradaFixture {
public:  // the cases of the table set the item up through it
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // Each code differs from '000' in one column, so a case that switches the code tests one rule:
    // 020 the reduction, 051 the deferral, 010 the ST, and 040 and 090 the taxation type (2 and
    // 3).
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES"
        " ('000', 'Tributada integralmente', 1, 0, 0, 0), ('020', 'Com redução de base', 1, 0, 1, 0),"
        " ('051', 'Diferimento', 1, 0, 0, 1), ('010', 'Com ST', 1, 1, 0, 0), ('040', 'Isenta', 2, 0, 0, 0),"
        " ('090', 'Outras', 3, 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'Entrada com crédito', 'E', 1), ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('50', 'Com direito a crédito', 'E', 1, 1),"
        " ('70', 'Sem incidência', 'E', 2, 0)");
    Reinicia();
    item.SetDatabase(&DataModule_Library->Database1);
    nota.SetDatabase(&DataModule_Library->Database1);
    // Edits stay in the row buffer. The tests read the fields of the open row and never post it
    // themselves, so the UPDATE below only has to exist for the query to be given an update
    // object.
    item.SetCachedUpdates(true);
    atualiza.ModifySQL.SetText("UPDATE TALVO_MAT.ITEM_ENTRADA SET ICMS = :ICMS"
                               " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    item.SetUpdateObject(&atualiza);
  }
  // The invoice and its item as every case starts from.
  void Reinicia() {
    // The item goes before the invoice it refers to. Both are inserted again below, so the routine
    // may be called any number of times within one test.
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 1058");
    // These updates have no WHERE: they undo for all rows what the injunction case switches on, as
    // the country and category updates do for their own cases. Without them a case would pass or
    // fail by its place in the table.
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 0");
    Sql("UPDATE TALVO_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 0, DEDUZ_ICMS_COFINS = 0");
    Insere({1});
    // TOTAL_PRODUTOS equals the merchandise of the only item, so the item carries the whole
    // discount of 30 and the whole 20 of expenses. With several items or another total the
    // expected bases would change.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, VALOR_SERVICO = 0, DESCONTOS = 30,"
        " DESPESAS_ACESSORIAS = 20");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITO_CIAP = 0, IMPORTACAO = 0");
    // 1000 of merchandise with 50 of freight and 100 of IPI in the ICMS base, taxed at 18 %.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_MERCADORIA, VALOR_TOTAL, VALOR_FRETE, VALOR_IPI,"
        " DESTACA_IPI_BASE_CALCULO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, ICMS, REDUCAO_ICMS,"
        " ICMS_DIFERIDO, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE)"
        " VALUES (1, 1, 7, 2, 2, 1000, 1000, 50, 100, 1, '000', 1, 18, 0, 10, '00', '70', 0, 0)");
  }
  // The invoice without discount, expenses, freight or IPI in the base: the merchandise alone.
  void SoMercadoria(double valor) {
    // Total and merchandise move together so that the item remains the whole invoice. VALOR_IPI
    // keeps its 100; it is the cleared flag that takes it out of the ICMS base.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = :v, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0", {{"v", valor}});
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = :v, VALOR_FRETE = 0, DESTACA_IPI_BASE_CALCULO_ICMS = 0",
        {{"v", valor}});
  }
  // Opens the item for editing, with the columns the item query joins from elsewhere.
  void Abre() {
    // The extras are pasted into the SELECT as computed columns, so a case has to change them
    // before this call. Changing the string later has no effect on the open row.
    item.SQL().SetText("SELECT IE.*, " + extras + " FROM TALVO_MAT.ITEM_ENTRADA IE WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
    item.Open();
    // Poe assigns fields, so the row has to be in edit from here until Cancel.
    item.Edit();
    // The category's flags arrive through the join and NVL turns a missing flag into 0. The row is
    // read once, so a change to the invoice or its category must be made before this point to be
    // seen in nota.
    nota.SQL().SetText("SELECT NE.*, NVL(T.CREDITO_CIAP, 0) CREDITO_CIAP, NVL(T.NOTA_COMPLEMENTO, 0)"
                       " CATEGORIA_NOTA_COMPLEMENTO FROM TALVO_MAT.NOTA_ENTRADA NE, TALVO_MAT.CATEGORIA_NOTA_ENTRADA T"
                       " WHERE T.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
                       " AND NE.SEQUENCIAL_NOTA_ENTRADA = 1");
    nota.Open();
  }
  // The three situation codes are read from the row at the moment of the call, so a Poe on a code
  // just before it decides the rules applied. By default everything is recomputed;
  // OpcoesTributos{} asks for no recomputation and leaves what the situations themselves clear.
  EstadoTributos Verifica(const OpcoesTributos& opcoes = OpcoesTributos::Todas()) {
    return verifica_situacao(item, nota, item.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(),
                             item.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString(),
                             item.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), opcoes, contexto);
  }
  double F(const char* nome) { return item.FieldByName(nome).AsFloat(); }
  // An int such as 3 converts to double and picks this overload. A literal 0 would be ambiguous,
  // as it also converts to a null const char*, so a zero has to be written 0.0.
  void Poe(const char* nome, double v) { item.FieldByName(nome).SetAsFloat(v); }
  void Poe(const char* nome, const char* v) { item.FieldByName(nome).SetAsString(v); }

  // Without a list price the base comes from the merchandise. The list price case replaces the
  // string, and the loop puts this value back before each case.
  std::string extras = "0 VALOR_UNITARIO_PAUTA, 0 MODALIDADE_ICMS";
  // Outlives a call to Verifica: a flag set for one call still holds in the next one of the same
  // test.
  ContextoTributosItem contexto;
  // Declared before item because members are destroyed in reverse order: the query holds a pointer
  // to this object and must go first.
  db::UpdateSQL atualiza;
  db::Query item, nota;
};

// Every case starts from the same invoice and names only its differences. The figures are chosen
// so that rounding shows: 1140 less 33.33 % is 760.038, stored as 760.04, and 18 % of that is
// 136.8072, stored as 136.81. The first case also shows two different bases: ICMS takes 1000 + 100
// + 20 + 50 - 30 = 1140, while IPI leaves its own 100 out and gets 1040.
TEST_F(NotaEntradaItemTributos, EachSituationGivesItsBasesAndValuesInCents) {
  using Esperado = std::vector<std::pair<const char*, double>>;
  struct Caso {
    const char* nome;
    std::function<void(NotaEntradaItemTributos&)> antes;  // on the database, before the item opens
    std::function<void(NotaEntradaItemTributos&)> ajusta;  // on the open item
    // Only the fields listed are compared, so a field that a case changes but doesn't list goes
    // unchecked.
    Esperado esperado;
  } casos[] = {
      {"1000 + IPI 100 + expenses 20 + freight 50 - discount 30 at 18 %", nullptr, nullptr,
       {{"BASE_CALCULO_ICMS", 1140}, {"VALOR_ICMS_NFE", 205.2}, {"DESPESAS_ACESSORIAS", 20}, {"DESCONTO_NOTA", 30},
        {"ICMS_DIFERIDO", 0}, {"BASE_CALCULO_IPI", 1040}, {"VALOR_IPI_NFE", 0}}},
      {"33.33 % reduction", nullptr,
       [](NotaEntradaItemTributos& t) {
         // The code has to change along with the rate: under '000' the same 33.33 would be cleared
         // to 0, which the next case checks.
         t.Poe("CODIGO_SITUACAO_TRIBUTARIA", "020");
         t.Poe("REDUCAO_ICMS", 33.33);
       },
       {{"BASE_CALCULO_ICMS", 760.04}, {"VALOR_ICMS_NFE", 136.81}, {"REDUCAO_ICMS", 33.33}}},
      {"a situation without reduction clears it", nullptr, [](NotaEntradaItemTributos& t) { t.Poe("REDUCAO_ICMS", 33.33); },
       {{"BASE_CALCULO_ICMS", 1140}, {"REDUCAO_ICMS", 0}}},
      {"deferral of 33.33 %: 120.01 due", [](NotaEntradaItemTributos& t) { t.SoMercadoria(1000); },
       [](NotaEntradaItemTributos& t) {
         // 18 % of 1000 is 180, of which 33.33 % or 59.994 is deferred. The 120.006 left is due
         // and rounds to 120.01.
         t.Poe("CODIGO_SITUACAO_TRIBUTARIA", "051");
         t.Poe("ICMS_DIFERIDO", 33.33);
       },
       {{"BASE_CALCULO_ICMS", 1000}, {"VALOR_ICMS_NFE", 120.01}, {"ICMS_DIFERIDO", 33.33}}},
      {"list price 2 x 5.0625 rounded by the database", [](NotaEntradaItemTributos& t) {
         // 2 x 5.0625 is 10.125, exactly half a cent, and must go up to 10.13; rounding half to
         // even would give 10.12. The tax is 18 % of 10.13, so 1.8234 becomes 1.82. The
         // merchandise of 1000 plays no part in this base.
         t.SoMercadoria(1000);
         t.extras = "5.0625 VALOR_UNITARIO_PAUTA, 1 MODALIDADE_ICMS";
       },
       nullptr, {{"BASE_CALCULO_ICMS", 10.13}, {"VALOR_ICMS_NFE", 1.82}}},
      {"country 5860: the tax inside the price, whole units", [](NotaEntradaItemTributos& t) {
         // With 10 % inside the price, 1,100,000 is divided by 1.1: the base is 1,000,000 and the
         // tax 100,000. Adding the rate on top would give 110,000 instead.
         t.SoMercadoria(1100000);
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_NACIONAL = '1'");
       },
       [](NotaEntradaItemTributos& t) { t.Poe("ICMS", 10); },
       {{"BASE_CALCULO_ICMS", 1000000}, {"VALOR_ICMS_NFE", 100000}}},
      {"IPI 10 % on 1050.55: 105.06", [](NotaEntradaItemTributos& t) { t.SoMercadoria(1050.55); },
       [](NotaEntradaItemTributos& t) { t.Poe("IPI", 10); },
       {{"BASE_CALCULO_IPI", 1050.55}, {"VALOR_IPI_NFE", 105.06}, {"IPI", 10}}},
      {"untaxed IPI: its amount in the base, rate and value 0", nullptr,
       [](NotaEntradaItemTributos& t) {
         // An untaxed IPI can't be credited, so its 100 joins the 1040 of the IPI base and gives
         // 1140. Rate and value start above zero to show that they are cleared.
         t.Poe("SITUACAO_TRIBUTARIA_IPI", "03");
         t.Poe("IPI", 10);
         t.Poe("VALOR_IPI_NFE", 100);
       },
       {{"BASE_CALCULO_IPI", 1140}, {"VALOR_IPI_NFE", 0}, {"IPI", 0}}},
      {"PIS 1.65 % and COFINS 7.6 % on 333.33", [](NotaEntradaItemTributos& t) { t.SoMercadoria(333.33); },
       [](NotaEntradaItemTributos& t) {
         // On 333.33 the PIS is 5.499945, rounded to 5.50, and the COFINS 25.33308, rounded to
         // 25.33. Each tax is rounded by itself.
         t.Poe("SITUACAO_TRIBUTARIA_PIS", "50");
         t.Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
         t.Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
       },
       {{"BASE_CALCULO_PIS", 333.33}, {"VALOR_PIS_NFE", 5.5}, {"BASE_CALCULO_COFINS", 333.33},
        {"VALOR_COFINS_NFE", 25.33}}},
      {"PIS/COFINS not taxed: rates and values 0", nullptr,
       [](NotaEntradaItemTributos& t) {
         // The item comes with PIS situation '70', so the code needs no change here. The figures
         // are filled in only to be seen going to 0.
         t.Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
         t.Poe("VALOR_PIS_NFE", 16.5);
         t.Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
         t.Poe("VALOR_COFINS_NFE", 76);
       },
       {{"ALIQUOTA_PERCENTUAL_PIS", 0}, {"VALOR_PIS_NFE", 0}, {"ALIQUOTA_PERCENTUAL_COFINS", 0},
        {"VALOR_COFINS_NFE", 0}}},
      {"injunction supplier: the ICMS shown leaves both bases", [](NotaEntradaItemTributos& t) {
         t.SoMercadoria(1000);
         // The supplier's injunction and the company's two deduction flags are switched on
         // together. The 180 shown on the document then leaves 1000 - 180 = 820, and 1.65 % and
         // 7.6 % of it are 13.53 and 62.32.
         t.Sql("UPDATE TALVO_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10");
         t.Sql("UPDATE TALVO_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
       },
       [](NotaEntradaItemTributos& t) {
         t.Poe("SITUACAO_TRIBUTARIA_PIS", "50");
         t.Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
         t.Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
         t.Poe("VALOR_ICMS_DESTACADO_NFE", 180);
       },
       {{"BASE_CALCULO_PIS", 820}, {"VALOR_PIS_NFE", 13.53}, {"BASE_CALCULO_COFINS", 820}, {"VALOR_COFINS_NFE", 62.32}}},
      {"ISS 5 % on 500", [](NotaEntradaItemTributos& t) { t.SoMercadoria(500); },
       [](NotaEntradaItemTributos& t) { t.Poe("ALIQUOTA_ISS", 5); }, {{"BASE_CALCULO_ISS", 500}, {"VALOR_ISS", 25}}},
      {"CST 090 of an ICMS-transfer category keeps the rate typed", nullptr,
       [](NotaEntradaItemTributos& t) {
         // The row holds a rate of 18 and a base that would compute to 1140. Getting 12, 500 and
         // 60 shows that the typed rate replaces the stored one and the typed base isn't
         // recomputed.
         t.Poe("CODIGO_SITUACAO_TRIBUTARIA", "090");
         t.Poe("CODIGO_TIPO_TRIBUTACAO", 3);
         t.Poe("BASE_CALCULO_ICMS", 500);
         t.contexto.notaTransferenciaIcms = true;
         t.contexto.aliquotaDigitada = 12;
       },
       {{"ICMS", 12}, {"BASE_CALCULO_ICMS", 500}, {"VALOR_ICMS_NFE", 60}, {"CODIGO_TIPO_TRIBUTACAO", 3}}},
      {"an exempt situation: rate, reduction and value 0", nullptr,
       [](NotaEntradaItemTributos& t) {
         // The base is still computed to 1140; only the rate and the tax fall to 0.
         t.Poe("CODIGO_SITUACAO_TRIBUTARIA", "040");
         t.Poe("CODIGO_TIPO_TRIBUTACAO", 2);
       },
       {{"ICMS", 0}, {"VALOR_ICMS_NFE", 0}, {"BASE_CALCULO_ICMS", 1140}, {"CODIGO_TIPO_TRIBUTACAO", 2}}},
      {"an asset-credit invoice leaves ICMS alone and shares nothing",
       [](NotaEntradaItemTributos& t) { t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITO_CIAP = 1"); },
       [](NotaEntradaItemTributos& t) {
         // 777 and 99 match no calculation from the item, so any recomputation of ICMS would show.
         // The other bases are 1000 + 50 of freight = 1050: the invoice's discount of 30 and
         // expenses of 20 aren't shared out.
         t.Poe("BASE_CALCULO_ICMS", 777);
         t.Poe("VALOR_ICMS_NFE", 99);
       },
       {{"ICMS", 18}, {"BASE_CALCULO_ICMS", 777}, {"VALOR_ICMS_NFE", 99}, {"BASE_CALCULO_IPI", 1050},
        {"BASE_CALCULO_PIS", 1050}}},
      {"desoneration 10 % of a special-regime category: 108.00 and 12.00",
       [](NotaEntradaItemTributos& t) { t.SoMercadoria(1000); },
       [](NotaEntradaItemTributos& t) {
         // The tax of 120 is split into 12 desonerated and 108 due, so the value field holds the
         // reduced amount and not the whole tax.
         t.Poe("ICMS", 12);
         t.Poe("ALIQUOTA_DESONERACAO", 10);
         t.contexto.regimeEspecial = true;
       },
       {{"VALOR_ICMS_NFE", 108}, {"VALOR_DESONERACAO", 12}}},
      {"a changed situation sets the credit boxes", nullptr,
       [](NotaEntradaItemTributos& t) {
         // 010 is taxed and has ST, while the IPI code '00' and the PIS code '50' are both taxed,
         // so one row can expect all five boxes set. The boxes follow from situacaoAlterada, which
         // marks the situation as changed by the user.
         t.Poe("CODIGO_SITUACAO_TRIBUTARIA", "010");
         t.Poe("SITUACAO_TRIBUTARIA_PIS", "50");
         t.contexto.situacaoAlterada = true;
       },
       {{"CREDITA_ICMS", 1}, {"CREDITA_ICMS_ST", 1}, {"CREDITA_IPI", 1}, {"CREDITA_PIS", 1}, {"CREDITA_COFINS", 1}}},
      {"a closed invoice is left as it is",
       [](NotaEntradaItemTributos& t) { t.Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'F'"); }, nullptr,
       {{"BASE_CALCULO_ICMS", 0}, {"VALOR_ICMS_NFE", 0}, {"ICMS_DIFERIDO", 10}, {"BASE_CALCULO_IPI", 0}}},
  };
  // The closed invoice is the last case. Its ICMS_DIFERIDO stays at the 10 from Reinicia, although
  // '000' clears it on an open invoice, which shows that even the clearing is skipped.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Reinicia();
    extras = "0 VALOR_UNITARIO_PAUTA, 0 MODALIDADE_ICMS";
    // A context flag such as regimeEspecial would otherwise carry over into the following cases.
    contexto = {};
    if (c.antes) c.antes(*this);
    Abre();
    if (c.ajusta) c.ajusta(*this);
    Verifica();
    // EXPECT_DOUBLE_EQ allows only a few units in the last binary place, so an unrounded 120.006
    // would fail against 120.01.
    for (const auto& [campo, valor] : c.esperado) EXPECT_DOUBLE_EQ(F(campo), valor) << campo;
    // Drops the edit and closes both queries, so that the next Abre reads the rows Reinicia has
    // rebuilt.
    item.Cancel();
    item.Close();
    nota.Close();
  }
}

TEST_F(NotaEntradaItemTributos, TheSituationsUnlockTheirEditsAndTheFlagsChooseWhatIsRecomputed) {
  Abre();
  Poe("CODIGO_SITUACAO_TRIBUTARIA", "020");
  Poe("FORMATO_ICMS_ST_RETIDO", 1);
  Poe("VALOR_ICMS_ST", 30);
  Poe("BASE_CALCULO_ICMS", 500);
  // 18 % of 500 is 90 and the IPI of 7 doesn't fit its 10 % either. The mismatched values make any
  // unasked recomputation visible.
  Poe("VALOR_ICMS_NFE", 91);
  Poe("IPI", 10);
  Poe("VALOR_IPI_NFE", 7);
  EstadoTributos e = Verifica(OpcoesTributos{});
  EXPECT_TRUE(e.calculado);
  EXPECT_TRUE(e.reducao);
  EXPECT_FALSE(e.stComCredito);
  EXPECT_TRUE(e.stRetidoDetalhe);
  EXPECT_FALSE(e.diferimento);
  EXPECT_FALSE(e.difal);
  // The header's save: nothing recomputed but what the situations clear.
  EXPECT_DOUBLE_EQ(F("BASE_CALCULO_ICMS"), 500);
  EXPECT_DOUBLE_EQ(F("VALOR_ICMS_NFE"), 91);
  EXPECT_DOUBLE_EQ(F("VALOR_IPI_NFE"), 7);
  EXPECT_DOUBLE_EQ(F("VALOR_ICMS_ST"), 0);  // withheld format without a withheld value
  EXPECT_DOUBLE_EQ(F("ICMS_DIFERIDO"), 0);

  // ST with credit drops the withheld figures; a CFOP of another state opens the differential rate.
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA)"
      " VALUES ('2102', 'Compra para comercialização', 'FE')");
  // The same row is still in edit, so FORMATO_ICMS_ST_RETIDO holds the 1 from above and has
  // something to lose.
  Poe("CODIGO_SITUACAO_TRIBUTARIA", "010");
  Poe("CODIGO_NATUREZA_OPERACAO", "2102");
  Poe("BASE_CALCULO_ICMS_ST_RETIDO", 40);
  e = Verifica(OpcoesTributos{});
  EXPECT_TRUE(e.stComCredito);
  // The state is built anew by each call: the reduction that 020 had opened is closed again.
  EXPECT_FALSE(e.reducao);
  EXPECT_TRUE(e.difal);
  EXPECT_TRUE(item.FieldByName("FORMATO_ICMS_ST_RETIDO").IsNull());
  EXPECT_DOUBLE_EQ(F("BASE_CALCULO_ICMS_ST_RETIDO"), 0);

  // Nothing before the screen has shown the item.
  contexto.executa = false;
  // This call asks for everything to be recomputed, so the 1 that survives shows that
  // contexto.executa stops the routine whatever the options are.
  Poe("VALOR_ICMS_NFE", 1);
  EXPECT_FALSE(Verifica().calculado);
  EXPECT_DOUBLE_EQ(F("VALOR_ICMS_NFE"), 1);
}

TEST_F(NotaEntradaItemTributos, TheSplitAndTheTypedBaseOfImportsAndComplements) {
  double devido = 0, desonerado = 0;
  SeparaIcmsDesonerado(devido, desonerado, 1000, 12, 10);
  EXPECT_DOUBLE_EQ(devido, 108);
  EXPECT_DOUBLE_EQ(desonerado, 12);
  // The two rounded parts still add up to the tax: 333.33 at 17 % is 56.6661, and 37.78 + 18.89 =
  // 56.67.
  SeparaIcmsDesonerado(devido, desonerado, 333.33, 17, 33.33);  // due 37.7792.., desonerated 18.8868..
  EXPECT_DOUBLE_EQ(devido, 37.78);
  EXPECT_DOUBLE_EQ(desonerado, 18.89);

  // True means that the base is to be computed, false that the typed one stands. The answer turns
  // with the category's IMPORTACAO flag in the database.
  EXPECT_TRUE(BuscaBaseICMS(1));
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
  EXPECT_FALSE(BuscaBaseICMS(1));
  Abre();
  Poe("BASE_CALCULO_ICMS", 900);
  Verifica();
  EXPECT_DOUBLE_EQ(F("BASE_CALCULO_ICMS"), 900);  // typed on the import's document
  EXPECT_DOUBLE_EQ(F("VALOR_ICMS_NFE"), 162);  // 18 % of the base shown, not of the one computed
  // A base of zero counts as not typed, so even an import gets the computed 1140.
  Poe("BASE_CALCULO_ICMS", 0.0);
  Verifica();
  EXPECT_DOUBLE_EQ(F("BASE_CALCULO_ICMS"), 1140);
}

}  // namespace
}  // namespace nota_entrada_teste
