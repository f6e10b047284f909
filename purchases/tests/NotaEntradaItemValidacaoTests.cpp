// The checks of an item's tax classification, messages on (the header's save)
// and off (while typing): a taxed ICMS situation without rate or value is
// refused as IPI and PIS/COFINS are (deferral and ST refund excepted), an
// unaccepted PIS/COFINS type says why, the edits and release boxes follow
// the situation, the CFOP's nature, its credit types and bases, and the
// situations a natural person may use.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/FieldDataLink.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoValidacao.h"
#include "purchases/tests/NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

// Calls the validation routines on edits bound to a real item row and checks what each one
// returns, writes and locks. SetUp fills the situation tables, opens the row in edit and binds
// four edits to it; Valores then loads the figures and resets the controls before a call. The
// edits stand for whichever tax is tested, so the ICMS fields also carry IPI, PIS and ISS figures.
// An expected message is registered just before the call that shows it.
class NotaEntradaItemValidacao : public NotaEntradaFixture {
protected:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " DIFERIMENTO) VALUES ('000', 'Tributada', 1, 0), ('051', 'Diferimento', 1, 1), ('040', 'Isenta', 2, 0),"
        " ('090', 'Outras', 3, 0)");
    // '01' is taxed like '00' but flagged as zero rate, which excuses it from having a rate. '50'
    // is registered for outgoing operations only, so it is found and still refused.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('00', 'Com crédito', 'E', 1, 0),"
        " ('01', 'Alíquota zero', 'E', 1, 1), ('03', 'Não tributada', 'E', 2, 0), ('50', 'Saída', 'S', 1, 0)");
    // The codes cover the ways to be judged: '50' and '60' differ in whether a natural person may
    // use them, '73' is taxed at zero rate, and '98' has type 9, which is none of the accepted
    // types.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES"
        " ('50', 'Com crédito', 'E', 1, 0, 0), ('60', 'Presumido', 'E', 1, 0, 1), ('70', 'Sem incidência', 'E', 2, 0, 0),"
        " ('73', 'Alíquota zero', 'E', 1, 1, 0), ('98', 'Outras', 'E', 9, 0, 0), ('01', 'Saída', 'S', 1, 0, 0)");
    // Category 6 differs through its ST refund flag, which frees a taxed item from needing a rate.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA,"
        " RESSARCIMENTO_ST) VALUES (6, 'Ressarcimento de ST', 1, 1)");
    Insere({1});
    // Only the keys are given; the figures come from Valores in each test.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1)");
    item.SetDatabase(&DataModule_Library->Database1);
    item.SetCachedUpdates(true);
    atualiza.ModifySQL.SetText("UPDATE TALVO_MAT.ITEM_ENTRADA SET ICMS = :ICMS"
                               " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    item.SetUpdateObject(&atualiza);
    // DETALHES is selected a second time under the name the description text is bound to, which
    // gives the checks a text field to write into.
    item.SQL().SetText("SELECT IE.*, IE.DETALHES DESCRICAO_TIPO_CREDITO"
                       " FROM TALVO_MAT.ITEM_ENTRADA IE");
    item.Open();
    item.Edit();
    fonte.SetDataSet(&item);
    // Only the first element names std::pair: the list takes its type from there and the bare
    // braces follow it. e points to the unique_ptr, hence the double dereference.
    for (auto [e, campo] : {std::pair{&aliquota, "ICMS"}, {&valor, "VALOR_ICMS_NFE"}, {&aliquota2, "ALIQUOTA_PERCENTUAL_COFINS"},
                            {&valor2, "VALOR_COFINS_NFE"}})
      (*e)->SetField(ui::BindField(&fonte, campo));
    descricao->SetField(ui::BindField(&fonte, "DESCRICAO_TIPO_CREDITO"));
  }
  void TearDown() override {
    // The row is left in edit by every test, so the edit is dropped before the base fixture takes
    // its own state down.
    item.Cancel();
    NotaEntradaFixture::TearDown();
  }
  // Loads both rate and value pairs and brings back the state a cleared case destroys: the first
  // box on and the first rate edit open. Without this, a locked edit or an empty box could come
  // from the previous case. The second box isn't touched, so a test that uses it sets it itself.
  void Valores(double a, double v, double a2 = 0, double v2 = 0) {
    item.FieldByName("ICMS").SetAsFloat(a);
    item.FieldByName("VALOR_ICMS_NFE").SetAsFloat(v);
    item.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").SetAsFloat(a2);
    item.FieldByName("VALOR_COFINS_NFE").SetAsFloat(v2);
    caixa->SetEnabled(true);
    caixa->SetChecked(true);
    aliquota->SetEnabled(true);
  }

  // The order of these members counts, as they are destroyed from the last to the first: the
  // controls go before the data source they are bound to, the source before the query, and the
  // query before its update object.
  db::UpdateSQL atualiza;
  db::Query item;
  db::DataSource fonte;
  std::unique_ptr<ui::DBEdit> aliquota = std::make_unique<ui::DBEdit>(nullptr, "DBEdit4"),
                              valor = std::make_unique<ui::DBEdit>(nullptr, "DBEdit44"),
                              aliquota2 = std::make_unique<ui::DBEdit>(nullptr, "DBEdit54"),
                              valor2 = std::make_unique<ui::DBEdit>(nullptr, "DBEdit57");
  std::unique_ptr<ui::CheckBox> caixa = std::make_unique<ui::CheckBox>(nullptr, "chkLiberado"),
                                caixa2 = std::make_unique<ui::CheckBox>(nullptr, "chkLiberadoCOFINS");
  std::unique_ptr<ui::DBText> descricao = std::make_unique<ui::DBText>(nullptr, "DBText15");
};

// One row of a table of cases, for all three taxes. A refused case (aceita false) isn't checked
// for its cleared figures, and for ICMS and IPI its box isn't checked either.
struct Caso {
  const char* nome;
  const char* situacao;
  // True for the header's save, where a missing rate or value is told; false while typing, when
  // the clerk may not have got there yet.
  bool mensagens;
  double aliquota, valor;
  const char* mensagem;  // the error shown, "" for none
  bool aceita;
  bool limpa;            // rate edit locked and rate and value set to 0
  // Stands for both states of the box, enabled and checked.
  bool caixaOferecida;
};

// A taxed ICMS situation without rate or value is told on save and still accepted.
TEST_F(NotaEntradaItemValidacao, TheIcmsSituationWarnsOfATaxedItemWithoutRateOrValue) {
  struct CasoIcms : Caso {
    double transferencia = 0, regime = 0;
    const char* categoria = "1";
  };
  // Lets a row be written as a plain Caso, with the two extra arguments given only where they
  // matter. regime remains 0 in all rows.
  auto caso = [](Caso c, double transferencia = 0, const char* categoria = "1") {
    CasoIcms r;
    // Copies just the Caso part; the members added by CasoIcms keep their defaults until they are
    // set below.
    static_cast<Caso&>(r) = c;
    r.transferencia = transferencia;
    r.categoria = categoria;
    return r;
  };
  const char* semAliquota = "A alíquota de ICMS deve ser maior que zero. Por favor verifique!";
  const char* semValor = "O valor de ICMS deve ser maior que zero. Por favor verifique!";
  // For an exempt item two inputs decide: on save its 18 and 180 are kept, while typing or in an
  // ICMS-transfer category they go to 0. 090 works the other way round: it is cleared while typing
  // unless the category transfers ICMS, which keeps 12 and 60. In a deferral a rate of 18 with no
  // value passes without a message, and in category 6 so does 0 with 0.
  const CasoIcms casos[] = {
      caso({"not registered", "999", false, 18, 180,
            "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!", false, false, true}),
      caso({"taxed without rate, on save: told, accepted", "000", true, 0, 0, semAliquota, true, false, true}),
      caso({"taxed without value, on save: told, accepted", "000", true, 18, 0, semValor, true, false, true}),
      caso({"taxed with both", "000", true, 18, 180, "", true, false, true}),
      caso({"taxed without rate while typing", "000", false, 0, 0, "", true, false, true}),
      caso({"deferred: no value needed", "051", true, 18, 0, "", true, false, true}),
      caso({"ST refund category: no rate needed", "000", true, 0, 0, "", true, false, true}, 0, "6"),
      caso({"exempt while typing: cleared", "040", false, 18, 180, "", true, true, false}),
      caso({"exempt on save: kept", "040", true, 18, 180, "", true, false, false}),
      caso({"exempt on an ICMS-transfer category: cleared", "040", true, 18, 180, "", true, true, false}, 1),
      caso({"090 on an ICMS-transfer category: the rate stays open", "090", false, 12, 60, "", true, false, true}, 1),
      caso({"090 elsewhere while typing: cleared", "090", false, 12, 60, "", true, true, false}),
  };
  for (const CasoIcms& c : casos) {
    SCOPED_TRACE(c.nome);
    Valores(c.aliquota, c.valor);
    // The message is shown during the call, so it has to be expected beforehand.
    if (*c.mensagem) Espera(c.mensagem);
    EXPECT_EQ(ValidaSituacaoIcmsEntrada(c.situacao, c.mensagens, aliquota.get(), c.transferencia, valor.get(),
                                        caixa.get(), c.categoria, c.regime),
              c.aceita);
    // A refusal promises nothing about fields and controls, so the checks below apply to accepted
    // rows only.
    if (!c.aceita) continue;
    EXPECT_DOUBLE_EQ(item.FieldByName("ICMS").AsFloat(), c.limpa ? 0 : c.aliquota);
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_ICMS_NFE").AsFloat(), c.limpa ? 0 : c.valor);
    // The lock goes with the clearing and not with the box: an exempt item on save loses the box
    // but keeps its rate edit open.
    EXPECT_EQ(aliquota->Enabled(), !c.limpa);
    EXPECT_EQ(caixa->Enabled(), c.caixaOferecida);
    EXPECT_EQ(caixa->Checked(), c.caixaOferecida);
    EXPECT_EQ(valor->ReadOnly(), !c.caixaOferecida);  // the released value is the clerk's
  }
}

TEST_F(NotaEntradaItemValidacao, TheIpiAndPisCofinsSituations) {
  // Unlike ICMS, a taxed IPI without rate or value is refused and not just told. '01' passes with
  // 0 and 0 because of its zero-rate flag.
  const Caso ipi[] = {
      {"not registered", "99", false, 10, 100, "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!",
       false, false, false},
      {"an outgoing situation, even while typing", "50", false, 10, 100,
       "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!", false, false,
       false},
      {"taxed without rate", "00", true, 0, 0, "A alíquota de IPI deve ser maior que zero. Por favor verifique!", false,
       false, false},
      {"taxed without value", "00", true, 10, 0, "O valor de IPI deve ser maior que zero. Por favor verifique!", false,
       false, false},
      {"taxed with both", "00", true, 10, 100, "", true, false, true},
      {"zero rate needs none", "01", true, 0, 0, "", true, false, true},
      {"untaxed while typing: cleared", "03", false, 10, 100, "", true, true, false},
  };
  for (const Caso& c : ipi) {
    SCOPED_TRACE(std::string("IPI: ") + c.nome);
    Valores(c.aliquota, c.valor);
    if (*c.mensagem) Espera(c.mensagem);
    EXPECT_EQ(ValidaSituacaoIpiEntrada(c.situacao, c.mensagens, aliquota.get(), valor.get(), caixa.get()), c.aceita);
    if (!c.aceita) continue;
    // The ICMS field holds the IPI rate here, since it is the field the first edit is bound to.
    EXPECT_DOUBLE_EQ(item.FieldByName("ICMS").AsFloat(), c.limpa ? 0 : c.aliquota);
    EXPECT_EQ(caixa->Enabled(), c.caixaOferecida);
  }

  // PIS on the first pair of edits, COFINS on the second.
  const Caso pis[] = {
      {"not registered", "99", false, 1.65, 16.5,
       "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!", false, false, true},
      {"an outgoing situation", "01", false, 1.65, 16.5,
       "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!", false,
       false, true},
      {"taxed without rates", "50", true, 0, 0, "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!",
       false, false, true},
      {"taxed without values", "50", true, 1.65, 0,
       "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!", false, false, true},
      {"taxed with both", "50", true, 1.65, 16.5, "", true, false, true},
      {"not levied: cleared whatever the flag", "70", true, 1.65, 16.5, "", true, true, false},
      {"zero rate: cleared", "73", false, 1.65, 16.5, "", true, true, true},
      {"a type not accepted says why", "98", false, 1.65, 16.5,
       "A Situação Tributária de PIS/Cofins 98 não é de tributação aceita nas entradas (tributada, não tributada ou "
       "com alíquota zero). Por Favor verifique!",
       false, false, false},
  };
  for (const Caso& c : pis) {
    SCOPED_TRACE(std::string("PIS/COFINS: ") + c.nome);
    // COFINS gets the PIS figures times 4.6, so 1.65 becomes 7.59 and 16.5 becomes 75.9. A zero
    // stays zero, so a case without rate or value lacks it for both taxes.
    Valores(c.aliquota, c.valor, c.aliquota * 4.6, c.valor * 4.6);
    // Valores resets only the first box.
    caixa2->SetEnabled(true);
    caixa2->SetChecked(true);
    if (*c.mensagem) Espera(c.mensagem);
    EXPECT_EQ(ValidaSituacaoPisCofinsEntrada(c.situacao, c.mensagens, aliquota.get(), valor.get(), aliquota2.get(),
                                             valor2.get(), caixa.get(), caixa2.get()),
              c.aceita);
    // Checked before refused rows are skipped, because here the boxes matter in a refusal too:
    // '98' is refused and loses them, while the other refused rows keep them. '70' and '73' are
    // both cleared, but only '70' loses the boxes.
    EXPECT_EQ(caixa->Enabled(), c.caixaOferecida);
    EXPECT_EQ(caixa2->Checked(), c.caixaOferecida);
    if (!c.aceita) continue;
    // The first pair of fields holds PIS and the second COFINS; both have to be cleared or kept
    // together.
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_ICMS_NFE").AsFloat(), c.limpa ? 0 : c.valor);
    EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_COFINS_NFE").AsFloat(), c.limpa ? 0 : c.valor * 4.6);
    EXPECT_EQ(aliquota2->Enabled(), !c.limpa);
  }
}

TEST_F(NotaEntradaItemValidacao, TheReleaseBoxesOfferTheValueOnlyWithBaseAndRate) {
  // ISS: base on the first edit, rate on the second, value on the third.
  for (auto [base, taxa, oferecida] : {std::tuple{500.0, 5.0, true}, {0.0, 5.0, false}, {500.0, 0.0, false}}) {
    // The sum is only a label, but it tells the three rows apart: 505, 5 and 500.
    SCOPED_TRACE(base + taxa);
    // The value starts at 0 and the box checked, so an unchecked box afterwards comes from the
    // call.
    Valores(base, 0, taxa);
    // Returns true even when the box is withdrawn: a missing base or rate is no error, it just
    // leaves nothing to release.
    EXPECT_TRUE(LiberaCampoImpostoBaseAliquota(aliquota.get(), aliquota2.get(), valor.get(), caixa.get()));
    EXPECT_EQ(caixa->Enabled(), oferecida);
    EXPECT_EQ(caixa->Checked(), oferecida);
    EXPECT_EQ(valor->ReadOnly(), !oferecida);
  }
  // The last row above left the box disabled. The edit still opens once the box is checked, so
  // only the check mark counts here.
  caixa->SetChecked(false);
  LiberaCampoImposto(valor.get(), caixa.get());
  EXPECT_TRUE(valor->ReadOnly());
  caixa->SetChecked(true);
  LiberaCampoImposto(valor.get(), caixa.get());
  EXPECT_FALSE(valor->ReadOnly());
  // A missing box is accepted and the call still succeeds.
  EXPECT_TRUE(LiberaCampoImposto(valor.get(), nullptr));
}

TEST_F(NotaEntradaItemValidacao, TheCfopItsCreditsAndTheNaturalPersonsSituations) {
  // Two natures that differ in OPERACAO, so the refusal of 5102 rests on its direction and not on
  // a missing record.
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
      " ('1102', 'Compra para comercialização', 'DE', 'E'), ('5102', 'Venda', 'DE', 'S')");
  EXPECT_TRUE(ValidaCfopEntrada("1102"));
  Espera("O CFOP informado não é de Entrada! Por favor, verifique! ");
  EXPECT_FALSE(ValidaCfopEntrada("5102"));
  Espera("É necessário informar um CFOP válido! Por favor verifique!");
  // The quote must end in the ordinary refusal of an unknown CFOP and not in a broken SQL
  // statement.
  EXPECT_FALSE(ValidaCfopEntrada("1'02"));

  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES"
      " ('101', 'Aquisição no mercado interno'), ('102', 'Importação')");
  // Only 101 is linked to 1102. 102 is registered as well, so its refusal below comes from the
  // missing link.
  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES ('1102', '101')");
  EXPECT_TRUE(ValidaTipoCreditoCfop(descricao.get(), "101", "1102"));
  // The check also fills in the description, through the field the text control is bound to.
  EXPECT_EQ(item.FieldByName("DESCRICAO_TIPO_CREDITO").AsString(), "Aquisição no mercado interno");
  Espera("Tipo de Crédito não permitido para o CFOP 1102! ");
  EXPECT_FALSE(ValidaTipoCreditoCfop(descricao.get(), "102", "1102"));
  // The refusal clears the description that the accepted 101 had just written, so the text never
  // belongs to another code.
  EXPECT_EQ(item.FieldByName("DESCRICAO_TIPO_CREDITO").AsString(), "");
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES"
      " ('01', 'Aquisição de bens para revenda')");
  Espera("Base de Crédito não permitido para o CFOP 1102! ");
  // The base '01' exists but has no link to the CFOP yet. The same call passes after the insert
  // below, so the link alone decides.
  EXPECT_FALSE(ValidaBaseCreditoCfop(descricao.get(), "01", "1102"));
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES ('1102', '01')");
  EXPECT_TRUE(ValidaBaseCreditoCfop(descricao.get(), "01", "1102"));

  // Supplier 10 is entity 100: a legal person passes whatever the situation's parameter.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 100");
  // '50' doesn't permit natural persons, so passing here shows that the parameter isn't applied to
  // a legal person.
  EXPECT_TRUE(ValidaPisCofinsPessoaFisica("50", 10));
  Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = 100");
  // The entity's type has changed since the last call and '60' passes through its own permission.
  // With '50', which lacks it, the same supplier is refused below.
  EXPECT_TRUE(ValidaPisCofinsPessoaFisica("60", 10));
  // This refusal comes in a message box with its own title, so both text and title are expected.
  EsperaCaixa("Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
              "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins.",
              "..:: Atenção ::..");
  EXPECT_FALSE(ValidaPisCofinsPessoaFisica("50", 10));
}

}  // namespace
}  // namespace nota_entrada_teste
