// Freight letters of subcontracted CT-e: the number, the notices by CIOT, which CT-e get a
// letter, the first print and the reprint rule per user with what each records, and the
// inbound invoices made of them (one per letter, none for a preview).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Schema.h"
#include "edoc/U_eDoc_CartaFrete.h"
#include "edoc/tests/BaseEdocTeste.h"

namespace edoc::test {
namespace {

// What one call of the print function received. Only the numbers of the letters are kept, in the
// order they came.
struct Impressao {
  std::vector<std::string> numeros;
  bool semValor = false, imprimir = false;
};

// Tests the rules without report or dialogs: Carta() replaces warning, question and printing by
// functions that record. The four CT-e of SetUp differ in situation, form of emission and carrier,
// the three things that decide whether a letter is printed.
class CartaFreteTests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    session_->CreateUser("expedidor", "pw");
    session_->Login("expedidor", "pw");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'FRIGORIFICO', '11222333000181')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (70, 'TRANSPORTES TERCEIRO', '99.888.777/0001-66')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (71, 'FROTA PROPRIA', '11.222.333/0001-81')");
    // Entity 71 is registered as a carrier and, punctuation aside, has the CNPJ of company 1.
    // Entity 70 has neither, so CT-e 4 is the only one treated as own fleet.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (71, 71)");
    // Links supplier 700 to the subcontracted carrier; the inbound invoice is later expected under
    // this code.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (700, 70)");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM) VALUES (1)");
    // Only CT-e 1 is given this trip order, so only its letter has a CIOT.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, REGISTRO_CIOT) VALUES (11, 1, '123456789012')");
    Cte(1, "1", 2345, "A", 1, 70, 11);
    Cte(2, "1", 2346, "P", 5, 70);  // paper contingency, not yet authorised
    Cte(3, "1", 2347, "P", 1, 70);  // normal emission, not authorised
    Cte(4, "1", 2348, "A", 1, 71);  // the group's own fleet
  }
  // Writes the CT-e together with its letter, also for those that must not be printed. A skipped
  // CT-e is therefore skipped for its own data and not for want of a letter. A viagemPedido of 0
  // is stored as NULL, meaning no trip order.
  void Cte(int id, const char* serie, int numero, const char* situacao, int forma, int subcontratado, int viagemPedido = 0) {
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
        "SUBCONTRATADO_ID_ENTIDADE, ID_CTE_VIAGEM_PEDIDO) VALUES (:id, 1, :s, :n, :sit, :f, :sub, :vp)",
        {{"id", id}, {"s", std::string(serie)}, {"n", numero}, {"sit", std::string(situacao)}, {"f", forma},
         {"sub", subcontratado}, {"vp", viagemPedido ? db::Value(viagemPedido) : db::Value()}});
    Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) VALUES (:c, :id, 1500.5)",
        {{"c", 100 + id}, {"id", id}});
  }
  // The functions hold a pointer to the fixture, so the object must not outlive the test. They
  // read the prepared answers when called, so a test may change responde_ and deixaRascunho_ at
  // any time before the run.
  TCartaFrete Carta() {
    TCartaFrete::Interface ui;
    ui.aviso = [this](const std::string& t) { avisos_.push_back(t); };
    // The flag goes both ways: it arrives with the state of the draft box and leaves with the
    // user's choice. The arriving state is therefore noted as " [rascunho]" before it is
    // overwritten.
    ui.confirmaReimpressao = [this](const std::string& t, bool& rascunho) {
      perguntas_.push_back(t + (rascunho ? " [rascunho]" : ""));
      rascunho = deixaRascunho_;
      return responde_;
    };
    ui.imprime = [this](const std::vector<TCartaFreteLinha>& cartas, bool semValor, bool imprimir) {
      Impressao i{{}, semValor, imprimir};
      for (const auto& c : cartas) i.numeros.push_back(c.numero);
      impressoes_.push_back(i);
    };
    return TCartaFrete(ui, &module_.Database1);
  }
  int Emissoes() { return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO").AsInteger()); }
  // Counts only the inbound invoices that come from a letter.
  int Notas() {
    return static_cast<int>(
        Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IS NOT NULL").AsInteger());
  }

  std::vector<std::string> avisos_, perguntas_;
  std::vector<Impressao> impressoes_;
  // Unless a test says otherwise, the user answers Yes and leaves the draft box ticked.
  bool responde_ = true, deixaRascunho_ = true;
};

// Repeats number, situation and form of emission of the rows in SetUp; the two must be kept in
// step.
const std::vector<TCTeCartaFrete> kSelecao{{1, "2345", "A", 1}, {2, "2346", "P", 5}, {3, "2347", "P", 1}, {4, "2348", "A", 1}};

// The digits of the series are put before the number and the whole is filled with zeros on the
// left. Series "001" with 7 gives 17, so the zeros of the series fall away; "A2" with 99 gives
// 299, so its letters do too. An empty series with 0 is still 13 zeros.
TEST(CartaFreteNumero, SeriesAndNumberInThirteenDigits) {
  EXPECT_EQ(NumeroCartaFrete("1", 2345), "0000000012345");
  EXPECT_EQ(NumeroCartaFrete("001", 7), "0000000000017");
  EXPECT_EQ(NumeroCartaFrete("", 0), "0000000000000");
  EXPECT_EQ(NumeroCartaFrete("A2", 99), "0000000000299");
}

TEST(CartaFreteAvisos, CiotAndFreightLetterTexts) {
  const TAvisosCartaFrete c = AvisosCartaFrete("123456789012");
  EXPECT_EQ(c.contrato, "CONTRATO DE TRANSPORTES");
  EXPECT_EQ(c.rodoviario, "RODOVIÁRIO DE BENS");
  // With a CIOT the three copies have the same notice, its last line holding the number.
  for (const auto* m : {&c.memo1, &c.memo2, &c.memo3})
    EXPECT_EQ(*m, (std::vector<std::string>{"A T E N Ç Ã O", "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS",
                                            "REGISTRO NO CIOT: 123456789012"}));
  // An empty CIOT selects the texts of the plain freight letter, where each copy has its own
  // notice and the line about goods by road stays empty.
  const TAvisosCartaFrete s = AvisosCartaFrete("");
  EXPECT_EQ(s.contrato, "CARTA FRETE");
  EXPECT_EQ(s.rodoviario, "");
  EXPECT_EQ(s.memo3.back(), "EM ATÉ 10 DIAS DA EMISSÃO");
  EXPECT_EQ(s.memo1[1], "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,");
  EXPECT_EQ(s.memo2, (std::vector<std::string>{"A T E N Ç Ã O", "NÃO VALE PARA RECEBIMENTO DE FRETE"}));
}

TEST_F(CartaFreteTests, FirstPrintRecordsOneEmissionPerLetterAndAPreviewNone) {
  TCartaFrete carta = Carta();
  carta.imprimeCartaFrete(kSelecao, false);  // preview
  // The contingency CT-e gets its letter, the normal unauthorised one is skipped with its
  // warning, the own fleet's gives none.
  EXPECT_EQ(avisos_, (std::vector<std::string>{"O CT-e 2347 Não esta com situação Autorizada! Por favor Verifique."}));
  // The selected CT-e are printed in one call, not one call per letter.
  ASSERT_EQ(impressoes_.size(), 1u);
  EXPECT_EQ(impressoes_[0].numeros, (std::vector<std::string>{"0000000012345", "0000000012346"}));
  EXPECT_FALSE(impressoes_[0].semValor);
  // Letter 101 got its CIOT through trip order 11 of its CT-e.
  EXPECT_EQ(carta.CartasNovas()[0].registroCiot, "123456789012");
  EXPECT_EQ(Emissoes(), 0);
  // Invoices are made for what the last run of this same object sent to the printer; after a
  // preview that is nothing.
  carta.geraNotaEntradaCartaFrete();
  EXPECT_EQ(Notas(), 0);  // nothing went to the printer

  // The preview left no emission behind, so this still counts as the first print and nothing is
  // asked.
  carta.imprimeCartaFrete(kSelecao, true);
  EXPECT_EQ(impressoes_.back().numeros.size(), 2u);
  EXPECT_TRUE(impressoes_.back().imprimir);
  EXPECT_EQ(Emissoes(), 2);
  // Both emissions bear the user of the session.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE USUARIO = USER").AsInteger(), 2);
  carta.geraNotaEntradaCartaFrete();
  EXPECT_EQ(Notas(), 2);
  // Joins three columns into one text: supplier 700 found through entity 70, the CT-e's number as
  // invoice number, and the total of the letter.
  EXPECT_EQ(Valor("SELECT CODIGO_FORNECEDOR || ' ' || NOTA_ENTRADA || ' ' || VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA "
                  "WHERE SEQUENCIAL_CARTA_FRETE = 101")
                .AsString(),
            "700 2345 1500.5");
  // Printing again goes through the reprint rule; the reprinted letters have their invoice.
  carta.imprimeCartaFrete({{1, "2345", "A", 1}}, true);
  // The user is not listed for reprints, so the copy comes without value. Calling the invoice step
  // again must not create a second invoice for letter 101.
  EXPECT_TRUE(impressoes_.back().semValor);
  carta.geraNotaEntradaCartaFrete();
  EXPECT_EQ(Notas(), 2);
}

// Both letters were already printed by another user, which shows that the rule looks at whether a
// letter was printed and not at who did it.
TEST_F(CartaFreteTests, TheReprintRulePerUser) {
  Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA) "
      "VALUES (901, 101, 'OUTRO', SYSDATE)");
  Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA) "
      "VALUES (902, 102, 'OUTRO', SYSDATE)");
  const std::vector<TCTeCartaFrete> impressas{{1, "2345", "A", 1}, {2, "2346", "P", 5}};
  const struct {
    const char* caso;
    // listado means that the user has a row in PARAMETROS_USUARIO_2VIA; the next two are the
    // answers given to the question, and imprimir chooses printer or preview.
    bool listado, responde, deixaRascunho, imprimir;
    int impressoes;
    bool semValor;
    int emissoes;  // added
  } casos[] = {
      {"user not listed", false, true, true, true, 1, true, 0},
      {"listed, draft left ticked", true, true, true, true, 1, true, 0},
      {"listed, draft cleared, to the printer", true, true, false, true, 1, false, 2},
      {"listed, draft cleared, preview", true, true, false, false, 1, false, 0},
      {"listed, No", true, false, false, true, 0, false, 0},
  };
  for (const auto& c : casos) {
    // Each case runs in a transaction that is rolled back at its end. This takes away its user row
    // and its emissions, while the two inserted above remain for the next case.
    session_->StartTransaction();
    if (c.listado) Sql("INSERT INTO TALVO_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) SELECT USER FROM DUAL");
    // The recorders belong to the fixture and would otherwise still hold the calls of the case
    // before.
    impressoes_.clear();
    perguntas_.clear();
    responde_ = c.responde;
    deixaRascunho_ = c.deixaRascunho;
    Carta().imprimeCartaFrete(impressas, c.imprimir);
    ASSERT_EQ(static_cast<int>(impressoes_.size()), c.impressoes) << c.caso;
    // After a No there is no call to look at, so index 0 is read only when one is expected.
    if (c.impressoes) { EXPECT_EQ(impressoes_[0].semValor, c.semValor) << c.caso; }
    // One question covers both letters; a user who is not listed gets none.
    ASSERT_EQ(perguntas_.size(), c.listado ? 1u : 0u) << c.caso;
    if (c.listado) {
      // The ending " [rascunho]" shows that the draft box was offered ticked, whatever the answer
      // was.
      EXPECT_EQ(perguntas_[0], "Carta Frete  Nº [12345, 12346] já impressa.\rDeseja reimprimir? [rascunho]") << c.caso;
    }
    // 2 emissions were there before; only a valid copy sent to the printer adds one per letter,
    // giving 4.
    EXPECT_EQ(Emissoes(), 2 + c.emissoes) << c.caso;
    session_->Rollback();
  }
}

TEST_F(CartaFreteTests, EmptySelectionAndALetterlessCTe) {
  TCartaFrete carta = Carta();
  // Without a selection there is a warning and the print function is not called.
  carta.imprimeCartaFrete({}, true);
  EXPECT_EQ(avisos_, (std::vector<std::string>{"Nenhum Documento Selecionado para ser Impresso!"}));
  EXPECT_TRUE(impressoes_.empty());
  // No letter has the id 999; the database procedure must raise an error that reaches the caller
  // instead of doing nothing.
  EXPECT_THROW(Sql("BEGIN TALVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(999); END;"), std::exception);
}

}  // namespace
}  // namespace edoc::test
