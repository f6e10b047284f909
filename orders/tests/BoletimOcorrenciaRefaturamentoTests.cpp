// Re-invoicing of returned goods over a bulletin context the test gives: the load list made from
// the returned order's transport, its reuse, the undo, a failing order step that leaves nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_BoletimOcorrenciaRefaturamento.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/FormatFloat.h"
#include "orders/tests/LinhasSql.h"

namespace {

// The bulletin the code under test talks to. The three maps hold the rows it reads by column name,
// and pendente, descricao, pedidoDetalhe and incluidos record what it hands back, so a test can
// check both directions without opening a bulletin form.
class ContextoFalso : public IContextoBoletimOcorrencia {
public:
  std::map<std::string, db::Value> boletim, pedido, romaneio;
  bool mantem = false;
  db::Value pendente;
  // Starts as a text the code does not send, so an AtualizaBoletim that was not called can be told
  // from one that passed "SIM" or an empty text.
  std::string descricao = "?";
  db::Value Boletim(const std::string& c) const override { return Le(boletim, c); }
  // A dataset given through UsaPedido wins over the pedido map from then on, and the value comes
  // from its current record. The tests that call the routines directly give no dataset and so read
  // the map.
  db::Value Pedido(const std::string& c) const override {
    return pedidoDetalhe ? pedidoDetalhe->FieldByName(c).Value() : Le(pedido, c);
  }
  db::Value Romaneio(const std::string& c) const override { return Le(romaneio, c); }
  bool MantemPendente() const override { return mantem; }
  void AtualizaBoletim(const db::Value& p, const std::string& d) override {
    pendente = p;
    descricao = d;
  }
  // Keeps the address alone: the dataset still belongs to the detail form, so Pedido may be called
  // only while that form lives.
  void UsaPedido(db::DataSet& p) override { pedidoDetalhe = &p; }
  void IncluiProdutos(double p) override { incluidos.push_back(p); }
  db::DataSet* pedidoDetalhe = nullptr;
  std::vector<double> incluidos;

private:
  // A column the test did not set comes back as an empty db::Value instead of throwing, so a test
  // fills in just the columns it cares about.
  static db::Value Le(const std::map<std::string, db::Value>& m, const std::string& c) {
    auto i = m.find(c);
    return i == m.end() ? db::Value() : i->second;
  }
};

class Refaturamento : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    // Bulletin 77 has to exist as a row and in the boletim map under the same key, which is also
    // the 77 the tests pass to the routines. It starts as a pending re-invoicing.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, REFATURAMENTO, "
        "PENDENTE_REFATURAMENTO) VALUES (77, 5011, 1, 1)");
    x.boletim["ID_BOLETIM_OCORRENCIA_DEV"] = db::Value(77.0);
    x.pedido["CODIGO_EMPRESA"] = db::Value(1.0);
    x.pedido["DATA_EMISSAO"] = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
    // The vehicle's plate comes with seven characters and the trailer's with its blank already in
    // place, so one load list shows both cases of the formatting: "ABC1234" becomes "ABC 1234",
    // "DEF 5678" stays.
    x.romaneio["PLACA_VEICULO"] = db::Value("ABC1234");
    x.romaneio["PLACA_CARRETA"] = db::Value("DEF 5678");
    x.romaneio["UF_PLACA"] = db::Value("MS");
    x.romaneio["NUMERO_LACRE"] = db::Value("L-55");
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // The result is one string with ':' between columns and a blank between rows, so two linked
  // orders read "5001:<list> 5002:<list>".
  std::string Linhas(const std::string& sql) {
    return pedido_teste::LinhasSql(*session_, sql);
  }
  db::Database& Banco() { return DataModule_Library->Database1; }
  ContextoFalso x;
};

}  // namespace

TEST(RefaturamentoPlaca, SevenCharactersGetABlankAfterTheThird) {
  // The outer blanks go before the length is looked at: nine characters are trimmed to seven, and
  // then the blank goes in after "ABC".
  EXPECT_EQ(refaturamento::FormataPlaca(db::Value(" ABC1234 ")), "ABC 1234");
  EXPECT_EQ(refaturamento::FormataPlaca(db::Value("ABC 1234")), "ABC 1234") << "eight: as read";
  EXPECT_EQ(refaturamento::FormataPlaca(db::Value("")), "");
}

TEST_F(Refaturamento, TheFirstOrderMakesTheLoadListTheSecondReusesItAndUndoRemovesTheOrder) {
  refaturamento::incluirPedidoRomaneioRefaturamento(Banco(), x, 5001, 77);
  const std::string romaneio = Linhas("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
  EXPECT_EQ(Linhas("SELECT PLACA_VEICULO, PLACA_CARRETA, UF_PLACA, NUMERO_LACRE, LIBERADO, EXPEDIDO, USUARIO_VISTO "
                   "FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + romaneio),
            "ABC 1234:DEF 5678:MS:L-55:1:1:DEMO");
  EXPECT_EQ(Linhas("SELECT FECHADO, ORDEM_CARREGAMENTO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), "1:0");
  refaturamento::incluirPedidoRomaneioRefaturamento(Banco(), x, 5002, 77);
  // The same key as the first order's shows that the second call found the list linked to bulletin
  // 77 and did not make another.
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002"), romaneio);
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO "
                   "WHERE ID_BOLETIM_OCORRENCIA_DEV = 77 ORDER BY 1"),
            "5001:" + romaneio + " 5002:" + romaneio);
  // Only 5002 is undone. Its row, its items and its link go, while 5001 and its link to the shared
  // load list must stay.
  refaturamento::desfazerPedidoRefaturamento(Banco(), x, 5002);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002"), "0");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002"), "0");
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 77"),
            "5001");
  // mantem was left false, so the context was told that nothing is pending: 0 with the text "SIM".
  EXPECT_EQ(x.descricao, "SIM") << "no longer pending";
  EXPECT_EQ(x.pendente.AsFloat(), 0);
}

// A failing order step leaves neither the new load list nor the link.
TEST_F(Refaturamento, AFailingOrderStepLeavesNothingBehind) {
  const std::string antes = Linhas("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO");
  // The trigger refuses updates of PEDIDO but not inserts into ROMANEIO, so the failure comes at
  // the order step. The counts below then show whether the earlier work was taken back.
  Sql("CREATE TRIGGER TALVO_VEN.TG_PEDIDO_FALHA BEFORE UPDATE ON TALVO_VEN.PEDIDO FOR EACH ROW "
      "BEGIN RAISE_APPLICATION_ERROR(-20001, 'pedido travado'); END;");
  try {
    refaturamento::incluirPedidoRomaneioRefaturamento(Banco(), x, 5001, 77);
    ADD_FAILURE() << "the order step fails";
  } catch (const std::exception& e) {
    // Looked for as a part of the text, because the database's own message follows the "\r".
    EXPECT_NE(std::string(e.what()).find("Problemas ao Relacionar o Pedido com o Romaneio! \r"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO"), antes);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 77"), "0");
}

// The order detail's "Inclui Produto do Boletim de Ocorrência": without an open bulletin it refuses
// plainly and changes nothing; with one the order goes on the bulletin's load list and takes its
// products; a failing step undoes the order and says why.
TEST_F(Refaturamento, TheDetailsBulletinActionNeedsAnOpenBulletin) {
  // BoletimOcorrenciaAberto gives a pointer that outlives the test, while x dies with the fixture.
  // The destructor empties it on any way out of the test, so later tests do not find a dangling
  // context.
  struct Fecha {
    ~Fecha() { BoletimOcorrenciaAberto() = nullptr; }
  } fecha;
  auto* f = app->CreateForm<TF_DigitacaoPedido>();
  f->Show();
  f->ComboCampo->SetItemIndex(0);
  f->ComboOperador->SetText("=");
  f->Word_Search->SetText("5001");
  f->B_Localiza->Click();
  const std::string antes = Linhas("SELECT NVL(SEQUENCIAL_ROMANEIO, 0), NVL(FECHADO, 0) FROM TALVO_VEN.PEDIDO "
                                   "WHERE SEQUENCIAL_PEDIDO = 5001");
  // Registered before B_Altera is clicked, because that click opens the detail and runs this body
  // in its place. All checks of the action therefore happen inside it.
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
    BoletimOcorrenciaAberto() = nullptr;
    messages->ExpectDlg("Nenhum Boletim de Ocorrência está aberto. Os produtos de um boletim são incluídos no pedido "
                        "a partir do Boletim de Ocorrência.",
                        ui::mtWarning, ui::mbOK);
    d.B_AdicionaItensClick(d.B_AdicionaItens);
    messages->VerifyDone();
    EXPECT_EQ(Linhas("SELECT NVL(SEQUENCIAL_ROMANEIO, 0), NVL(FECHADO, 0) FROM TALVO_VEN.PEDIDO "
                     "WHERE SEQUENCIAL_PEDIDO = 5001"),
              antes);

    x.pedido.clear();  // the bulletin reads the detail's own order row
    BoletimOcorrenciaAberto() = &x;
    d.B_AdicionaItensClick(d.B_AdicionaItens);
    EXPECT_EQ(x.pedidoDetalhe, d.MainTable);
    // The products are asked for once, with the key of the order that was put on the load list.
    EXPECT_EQ(x.incluidos, std::vector<double>{5001});
    EXPECT_EQ(Linhas("SELECT P.FECHADO, R.PLACA_VEICULO FROM TALVO_VEN.PEDIDO P JOIN TALVO_VEN.ROMANEIO R "
                     "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.SEQUENCIAL_PEDIDO = 5001"),
              "1:ABC 1234");

    // The order step fails: the order is undone and the user told why.
    Sql("CREATE TRIGGER TALVO_VEN.TG_PEDIDO_FALHA BEFORE UPDATE ON TALVO_VEN.PEDIDO FOR EACH ROW "
        "BEGIN RAISE_APPLICATION_ERROR(-20001, 'pedido travado'); END;");
    // Only the kind and the text are set. The text joins three parts: the action's own sentence,
    // the failed step's message ending in "\r", and the database's reason.
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageDlg;
    e.text = "Não foi possível incluir o pedido. \nProblemas ao Relacionar o Pedido com o Romaneio! \r"
             "ORA-20001: pedido travado";
    messages->Expect(e);
    d.B_AdicionaItensClick(d.B_AdicionaItens);
    messages->VerifyDone();
    EXPECT_EQ(x.incluidos.size(), 1u) << "no products for an order that was undone";
    // Undoing removes the order row itself, although 5001 existed before the action, and its link
    // to the bulletin goes with it.
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), "0");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 5001"), "0");
    if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
    return ui::mrCancel;
  });
  f->B_Altera->Click();
  ui::Free(f);
  // The global pointer to the detail is emptied, so that nothing later in the run reaches this
  // test's form through it.
  F_DigitacaoPedidoDetalhe = nullptr;
}
