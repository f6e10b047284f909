// Closing and reopening an order in the order detail: the checks, the
// database's validation and store orders in one transaction, the reopening's
// refusals, the automatic close on a load list, the situation by the list's
// rule; the card payment link through a scripted payment-link client; the mix
// remainder and recalculation, minimum-price marks and the price release; the
// card side of a cancellation; the network routines.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/U_DigitacaoPedidoDialogos.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "orders/tests/PedidoDetalheTestSupport.h"

namespace {

using namespace pedido_teste;

class BasePedido : public PedidoDetalheTeste {};

// The payment-link client as the tests script it: each call logged, each
// status taken from the script ("OK" when not given).
class CieloFalso : public ICieloCheckout {
public:
  // The script and the call log live outside the client, because the factory builds a new
  // CieloFalso each time it is called. A test can therefore read the calls after the client that
  // made them is gone. Both maps are keyed by method name, for instance
  // status["CriarLinkPagamento"].
  struct Roteiro {
    std::vector<std::string> chamadas;
    std::map<std::string, std::string> status;
    std::map<std::string, std::string> respostas;
  };
  // Holds a reference, so the Roteiro must outlive the client. Here it is the fixture's roteiro_.
  explicit CieloFalso(Roteiro& r) : r_(r) {}
  std::string CriarLinkPagamento(const std::string& p, std::string& resposta) override {
    return Chama("CriarLinkPagamento", p, resposta);
  }
  std::string ExcluirLinkPagamento(const std::string& p, std::string& resposta) override {
    return Chama("ExcluirLinkPagamento", p, resposta);
  }
  std::string ConsultarPagamentoIDLink(const std::string& p, std::string& resposta) override {
    return Chama("ConsultarPagamentoIDLink", p, resposta);
  }
  std::string CancelarTransacao(const std::string& p, std::string& resposta) override {
    return Chama("CancelarTransacao", p, resposta);
  }

private:
  // Logs the call before answering, so a refused call is in the log too, as "CancelarTransacao
  // 5001". The count() tests keep operator[] from adding empty entries to the script. A reply
  // scripted as an empty string is handed over as such; "{}" stands in just when the method has no
  // entry.
  std::string Chama(const std::string& metodo, const std::string& pedido, std::string& resposta) {
    r_.chamadas.push_back(metodo + " " + pedido);
    resposta = r_.respostas.count(metodo) ? r_.respostas[metodo] : "{}";
    return r_.status.count(metodo) ? r_.status[metodo] : "OK";
  }
  Roteiro& r_;
};

// Stands in for the release screen: it opens nothing and records what the detail would have passed
// to it. The vector belongs to the test, because the object made by the factory need not live as
// long as the checks.
class LiberacaoFalsa : public ILiberacaoPreco {
public:
  struct Aberta {
    double empresa = 0;
    // Null when a new release is to be created, otherwise the number of the release to alter.
    db::Value liberacao;
    TLiberacaoTelaPedido dados;
  };
  explicit LiberacaoFalsa(std::vector<Aberta>& a) : a_(a) {}
  void AbreLiberacao(double empresa, const db::Value& liberacao, const TLiberacaoTelaPedido& dados) override {
    a_.push_back({empresa, liberacao, dados});
  }

private:
  std::vector<Aberta>& a_;
};

class FechamentoPedido : public BasePedido {
protected:
  // The factories are reached through functions that return something assignable, so a replacement
  // outlives the test unless it is put back. Both are saved here. The price release factory is
  // saved but not replaced, as the one test that needs a double installs its own.
  void SetUp() override {
    BasePedido::SetUp();
    cielo_ = FabricaCieloCheckout();
    liberacao_ = FabricaLiberacaoPreco();
    // The lambda captures this fixture, so it must not stay installed after the test; TearDown
    // puts the saved factory back.
    FabricaCieloCheckout() = [this] { return std::make_unique<CieloFalso>(roteiro_); };
  }
  void TearDown() override {
    // Both factories are restored whatever the test did to them, including the test that sets the
    // payment-link factory to nullptr.
    FabricaCieloCheckout() = cielo_;
    FabricaLiberacaoPreco() = liberacao_;
    BasePedido::TearDown();
  }
  // The detail over the stored order, its items read, the row in edit as the detail holds it.
  TF_DigitacaoPedidoDetalhe& Abre(int pedido) {
    // The list is made once per test and reused by later calls, so flags set on f carry over from
    // one case to the next until they are reset.
    if (!f) Lista();
    Localiza(pedido);
    // A second call frees the detail of the first, so a reference returned earlier must not be
    // used after it. Tests that open two orders therefore finish with d before they take e.
    if (d_) {
      ui::Free(d_);
      d_ = nullptr;
    }
    Detalhe();
    // The items, category tabs and situation are loaded by hand, in this order, before the row
    // goes into edit.
    d_->ReabreItens();
    d_->ConfiguraAbasCategoria();
    d_->AplicaSituacaoPedido();
    // The row stays in edit when the test takes over. A test that opens another order has to post
    // or cancel first, hence the State() checks at the end of the loops.
    f->MainTable.Edit();
    return *d_;
  }
  // Reads a numeric column from the table and not from the dataset, so a pending edit in MainTable
  // does not satisfy a check. A null comes back as -1, which keeps it apart from a stored 0 in the
  // checks of marks such as FECHADO.
  double Coluna(const std::string& coluna, int pedido) {
    return session_->QueryValue("SELECT NVL(" + coluna + ", -1) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                std::to_string(pedido))
        .AsFloat();
  }
  // The error text a closing or reopening step raised ("" when none).
  std::string Erro(const std::function<void()>& passo) {
    try {
      passo();
    } catch (const db::DbError& e) {
      return "ORA-" + std::to_string(e.Code()) + ": " + e.Text();
    } catch (const ui::EAbort&) {
      return "abort";
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // Script and log shared by the clients the factory builds during a test. Loops reset it per
  // case, or the calls of one case would count in the next.
  CieloFalso::Roteiro roteiro_;
  FabricaCielo cielo_;
  FabricaLiberacao liberacao_;
};

}  // namespace

// --- closing -------------------------------------------------------------------------------------

TEST_F(FechamentoPedido, ClosingChecksTheValidationCommitsAllOrNothingAndRoundsTheMixQuantity) {
  // A mix order compares its planned quantity with the rounded total, a half going to the even
  // number. 2.5 rounds to 2, so a plan of 3 is refused and a plan of 2 closes. 1.5 + 2 = 3.5
  // rounds to 4, which passes a plan of 3, and the stored plan becomes 4.
  struct Caso {
    const char* nome;
    std::vector<std::pair<double, double>> itens;  // quantity, price (minimum 12 when the price is 11)
    bool mix;
    double prevista;
    std::string mensagem;  // the refusal's message, "" when it closes or the database refuses
    std::string erro;      // the error that reaches the error dialog
    // -1 means the planned quantity is not checked for this case.
    double previstaFinal;
  } casos[] = {
      {"no items", {}, false, 0, "Atenção! É Necessário informar os itens do pedido.", "abort", -1},
      {"mix plan over the total", {{2.5, 10}}, true, 3,
       "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para "
       "realizar o Fechamento do Pedido!",
       "abort", -1},
      {"a price under its minimum: the database's text, nothing committed", {{1, 11}}, false, 0, "",
       "ORA-20001: O produto 100 do pedido 5003 está abaixo do preço mínimo sem liberação de preço.", -1},
      {"closes", {{1, 10}}, false, 0, "", "", -1},
      {"mix 2.5 closes at 2", {{2.5, 10}}, true, 2, "", "", 2},
      {"mix 3.5 closes at 4", {{1.5, 10}, {2, 10}}, true, 3, "", "", 4},
  };
  int n = 5000;
  for (const Caso& c : casos) {
    // Each case gets its own order, numbered from 5001 in table order. The text expected from the
    // database names order 5003, so the price case has to stay third in the table.
    ++n;
    Pedido(n);
    // The revalidation mark starts at 1, so that a 0 after closing proves the close cleared it and
    // a 1 after a refusal proves nothing was written.
    session_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1, QUANTIDADE_PREVISTA = :q "
                          "WHERE SEQUENCIAL_PEDIDO = :p",
                          {{"q", db::Value(c.prevista)}, {"p", db::Value(n)}});
    // Item numbers start at ten times the order number: order 5003 gets 50031 onwards. With up to
    // ten items an order does not run into the numbers of the next one.
    int i = n * 10;
    for (auto [q, v] : c.itens) {
      Item(++i, n, q, v);
      // A price of 11 marks the item that must break the rule: its minimum becomes 12, one above
      // the price. The other items keep what Item() stored.
      if (v == 11) Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO_MINIMO = 12 WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                       std::to_string(i));
    }
    // The detail reads the items when it opens, so the rows and their minimum must be in the table
    // before this call.
    TF_DigitacaoPedidoDetalhe& d = Abre(n);
    // Set after Abre because the list f exists from the first Abre on. It has to be in place
    // before the close, which reads the plan by it.
    f->vExibirQtdeNegociadaMixProduto = c.mix;
    // A refusal by the screen shows a message and aborts. A refusal by the database has no message
    // queued here, as its text reaches the caller as an error.
    if (!c.mensagem.empty())
      messages->Expect(Mensagem(ui::MessageKind::MessageDlg, c.mensagem));
    EXPECT_EQ(Erro([&] { d.FechaPedido(); }), c.erro) << c.nome;
    // Verified inside the loop, so a message that did not come is reported in the case that
    // expected it.
    messages->VerifyDone();
    const bool fechou = c.erro.empty();
    EXPECT_EQ(Coluna("FECHADO", n), fechou ? 1 : 0) << c.nome;
    EXPECT_EQ(Coluna("REVALIDAR_PEDIDO", n), fechou ? 0 : 1) << c.nome << ": in the same step as the closed mark";
    // The caption tells which way the next click goes, so it must stay at "&Fechar" when the close
    // failed.
    EXPECT_EQ(d.B_FecharPedido->Caption(), fechou ? "&Reabrir" : "&Fechar") << c.nome;
    if (fechou) { EXPECT_EQ(f->MainTable.FieldByName("FECHADO").AsInteger(), 1) << c.nome; }
    if (c.previstaFinal >= 0) { EXPECT_EQ(Coluna("QUANTIDADE_PREVISTA", n), c.previstaFinal) << c.nome; }
    // The flag belongs to the list, which all cases share.
    f->vExibirQtdeNegociadaMixProduto = false;
    // A refused close can leave the row in edit, while a successful one may already have ended it.
    // The pending edit is dropped before the next case moves to another order.
    if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
  }
}

TEST_F(FechamentoPedido, AnOrderOnALoadListClosesByItselfAndTheButtonClosesTheWindow) {
  Pedido(5001);
  Item(1, 5001, 1, 10);
  Pedido(5002);
  Item(2, 5002, 1, 10);
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  d.ValidaFecharAutomatico();
  EXPECT_EQ(Coluna("FECHADO", 5001), 0) << "off any load list nothing closes";
  // The load list is set straight in the table while the detail stays open. The next call must
  // notice it without the detail being opened again.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7 WHERE SEQUENCIAL_PEDIDO = 5001");
  d.ValidaFecharAutomatico();
  EXPECT_EQ(Coluna("FECHADO", 5001), 1);
  EXPECT_EQ(d.GetModalResult(), ui::mrOk) << "closed as by the button: the window closes";
  EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");

  // "&Grava" on an order off any load list asks; No leaves it open.
  TF_DigitacaoPedidoDetalhe& e = Abre(5002);
  // The answer No has to leave the order open without an error, since the call is not wrapped in
  // Erro().
  messages->ExpectDlg("Fechar o pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  e.PerguntaFecharPedido();
  EXPECT_EQ(Coluna("FECHADO", 5002), 0);
  messages->ExpectDlg("Fechar o pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  e.PerguntaFecharPedido();
  EXPECT_EQ(Coluna("FECHADO", 5002), 1);
  // No dialog is queued for this third call, so the closed mark has to be noticed before the
  // question is put.
  e.PerguntaFecharPedido();  // a closed order is not asked again
}

// --- reopening --------------------------------------------------------------------------------------

TEST_F(FechamentoPedido, ReopeningRefusesInOrderThenOpensAndMarksForRevalidationInOneStep) {
  const std::string cartao = "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
                             "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
                             "Pré-Autorização para a Operadora do Cartão!";
  // The statements in ajuste run after the order and its item are stored, and an empty message
  // means the order reopens. The first case lacks the right and also has the card sent, so the
  // message shown tells which test comes first. The two load list cases differ in the seal alone.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    std::string mensagem;
  } casos[] = {
      {"no right: refused before the card's test",
       {"UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0 WHERE ID_FUNCIONARIO = 1",
        "UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2, CARTAO_SITUACAO = 'P'"},
       "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
      {"a card pre-authorisation sent", {"UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2, CARTAO_SITUACAO = 'P'"},
       cartao},
      {"from a stock transfer",
       {"INSERT INTO TALVO_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 5001)"},
       "Operação não permitida! O Pedido 5001 é proveniente de uma transferência e não pode ser alterado nesta tela."},
      {"a sealed load list",
       {"INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO, NUMERO_LACRE) VALUES (7, 'AAA1234', 'L9')",
        "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7"},
       "Operação não permitida! O Pedido 5001 já teve seu romaneio encerrado ao receber o lacre."},
      {"a load list with a vehicle but no seal reopens",
       {"INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO) VALUES (7, 'AAA1234')",
        "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7"},
       ""},
      {"reopens", {}, ""},
  };
  for (const Caso& c : casos) {
    // All cases reuse order 5001, so its rows and those the adjustments inserted are removed
    // first; the load list and the transfer come back under the same numbers.
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO_VEN.ROMANEIO");
    Sql("DELETE FROM TALVO_PCP.ORDEM_TRANSFERENCIA");
    // Given back for each case, because the first one takes the right away.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE ID_FUNCIONARIO = 1");
    // Stored already closed, which the check of the "&Reabrir" caption below depends on.
    Pedido(5001, 1, "E", 1);
    Item(1, 5001, 1, 10);
    for (const std::string& a : c.ajuste) Sql(a);
    TF_DigitacaoPedidoDetalhe& d = Abre(5001);
    ASSERT_EQ(d.B_FecharPedido->Caption(), "&Reabrir") << c.nome;
    if (!c.mensagem.empty()) messages->Expect(Mensagem(ui::MessageKind::MessageDlg, c.mensagem));
    // Goes through the button's handler, so the test covers the choice between closing and
    // reopening as well as the reopening itself.
    const std::string erro = Erro([&] { d.B_FecharPedidoClick(d.B_FecharPedido); });
    messages->VerifyDone();
    EXPECT_EQ(erro, c.mensagem.empty() ? "" : "abort") << c.nome;
    // The two marks move in opposite directions. A refusal leaves closed 1 and revalidation 0, a
    // reopening gives 0 and 1, and any other pair would mean that half of the step was written.
    EXPECT_EQ(Coluna("FECHADO", 5001), c.mensagem.empty() ? 0 : 1) << c.nome;
    EXPECT_EQ(Coluna("REVALIDAR_PEDIDO", 5001), c.mensagem.empty() ? 1 : 0) << c.nome;
    if (c.mensagem.empty()) { EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar") << c.nome; }
    if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
  }
}

TEST_F(FechamentoPedido, ClosingAnApprovedNetworkOrderMakesItsStoreOrdersAndReopeningUndoesThem) {
  Cliente(3, "55444333000122");
  Cliente(4, "55444333000203");
  // Ties both stores to the head office through its CNPJ, which is what makes them one network.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = '11222333000181' WHERE CODIGO_CLIENTE IN (3, 4)");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE ID_FUNCIONARIO = 1");
  // Situation "A" is approved. With a pending order the same click closes without making store
  // orders, as the next test shows.
  Pedido(5001, 1, "A");
  Sql("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
  Item(101, 5001, 10, 10);
  Item(102, 5001, 4, 20);
  // The stores sit in columns 1 and 3 with column 2 empty, so the routine has to pass over a gap.
  // Item 101 is shared out in full: 6 + 4 = 10.
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_1, "
      "QUANTIDADE_1, CODIGO_CLIENTE_3, QUANTIDADE_3) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 101, 5001, 3, 6, 4, 4)");
  // Store 4 is named for item 102 but has no quantity; all 4 units go to store 3.
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_1, "
      "QUANTIDADE_1, CODIGO_CLIENTE_3) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 102, 5001, 3, 4, 4)");
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  EXPECT_FALSE(d.PossuiPedidosDistribuicao());
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg,
                            "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."));
  d.B_FecharPedidoClick(d.B_FecharPedido);
  messages->VerifyDone();
  // One order per store with a quantity: client 3 and client 4.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001"), 2);
  // Store 3 receives 6 of item 101 and 4 of item 102, 10 in all.
  EXPECT_EQ(Conta("SELECT SUM(I.QUANTIDADE) FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P "
                  "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE = 3 AND P.SEQUENCIAL_PEDIDO_ORIGEM = 5001"),
            10);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P "
                  "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE = 4"),
            1)
      << "a store without a quantity of an item gets no item row";
  // The store orders take the place of the original, which is therefore cancelled and not left
  // beside them, where the same goods would count twice.
  EXPECT_EQ(session_->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsString(), "C");
  EXPECT_EQ(d.GetModalResult(), ui::mrOk);

  // Reopened: back to approved, open, the store orders gone.
  TF_DigitacaoPedidoDetalhe& e = Abre(5001);
  // Without store orders there would be nothing to undo, and the checks below would pass for the
  // wrong reason.
  ASSERT_TRUE(e.PossuiPedidosDistribuicao());
  // The original order is cancelled at this point, so the test sets the caption itself to send the
  // click down the reopening path.
  e.B_FecharPedido->SetCaption("&Reabrir");
  e.B_FecharPedidoClick(e.B_FecharPedido);
  // The store orders are deleted and not just cancelled, so closing again can generate them
  // afresh.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001"), 0);
  EXPECT_EQ(session_->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsString(), "A");
  EXPECT_EQ(Coluna("FECHADO", 5001), 0);
}

TEST_F(FechamentoPedido, APendingNetworkOrderWaitsForItsApproval) {
  // Stored with the helper's default situation, which is not yet approved.
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
  Item(1, 5001, 10, 10);
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_1, "
      "QUANTIDADE_1) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 1, 5001, 2, 6)");
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg,
                            "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                            "momento da aprovação a distribuição será gerada automativamente!"));
  // Called without Erro(): the message informs and does not refuse, so the click has to return
  // normally and leave the order closed.
  d.B_FecharPedidoClick(d.B_FecharPedido);
  messages->VerifyDone();
  EXPECT_EQ(Coluna("FECHADO", 5001), 1);
  // The distribution rows stay for later, but no store order exists before the approval.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001"), 0);
}

TEST_F(FechamentoPedido, TheDetailReadsTheSituationByTheListsRule) {
  // The stored situation is "A" in all three cases; what differs is how far the items have
  // shipped. The text shown therefore comes from the items and not from SITUACAO alone.
  struct Caso {
    const char* nome;
    const char* expedidos;  // EXPEDIDO of the two items
    double quantidadeExpedida;
    const char* situacao;
  } casos[] = {
      {"all shipped", "1", 1, "Expedido"},
      {"one shipped", "0", 1, "Em Expedição"},
      {"none shipped", "0", 0, "Aprovado"},
  };
  for (const Caso& c : casos) {
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Pedido(5001, 1, "A", 1);
    Item(1, 5001, 1, 10);
    Item(2, 5001, 1, 10);
    // Writes both items alike, which is enough for the all and none cases.
    Sql(std::string("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = ") + c.expedidos + ", QUANTIDADE_EXPEDIDO = " +
        std::to_string(c.quantidadeExpedida));
    // Makes the mixed case: both items were written with EXPEDIDO 0, and now the first one alone
    // gets 1.
    if (std::string(c.expedidos) == "0" && c.quantidadeExpedida > 0)
      Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    TF_DigitacaoPedidoDetalhe& d = Abre(5001);
    // The list's column and the detail's own reading are compared with the same literal, so a
    // change of the rule in one place but not the other fails here.
    EXPECT_EQ(f->MainTable.FieldByName("SITUACAO_PED").AsString(), c.situacao) << c.nome << ": the list";
    EXPECT_EQ(d.SituacaoDoBanco().first, c.situacao) << c.nome << ": the detail";
    // Nothing in this test ends the edit begun by Abre, so the cancel needs no State() check.
    f->MainTable.Cancel();
  }
}

// --- card payment link -------------------------------------------------------------------------------

TEST_F(FechamentoPedido, TheCardLinkIsCreatedOnlyForAnIntegratedCardKindAndAnOrderTheDatabaseAccepts) {
  // The cases change one condition at a time. Kind 1 stays without a call even with the
  // integration on, and kind 2 without a call when it is off. With a minimum of 12 over a price of
  // 10 the count must be 0: the database validates before the service is called, so no link is
  // left behind for an order that did not close.
  struct Caso {
    const char* nome;
    int especie;
    int integracao;
    double minimo;  // the item's minimum price (10 is its price)
    std::string status;
    std::string erro;
    int chamadas;
  } casos[] = {
      {"a boleto never calls", 1, 1, 0, "OK", "", 0},
      {"a card kind without the integration", 2, 0, 0, "OK", "", 0},
      {"an integrated card kind", 2, 1, 0, "OK", "", 1},
      {"a refused creation stops the close", 2, 1, 0, "Loja inválida", "Erro ao comunicar com a Cielo \rLoja inválida",
       1},
      {"the database refuses: no link", 2, 1, 12, "OK",
       "ORA-20001: O produto 100 do pedido 5001 está abaixo do preço mínimo sem liberação de preço.", 0},
  };
  for (const Caso& c : casos) {
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    roteiro_ = {};
    // Any status other than "OK" is a refusal, and its text becomes the last part of the error
    // shown.
    roteiro_.status["CriarLinkPagamento"] = c.status;
    // Written to all collection kinds, so in the boleto case it is the kind itself, not the
    // missing integration, that keeps the service out.
    session_->ExecuteWith("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = :i", {{"i", db::Value(c.integracao)}});
    Pedido(5001);
    Item(1, 5001, 1, 10);
    session_->ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO_MINIMO = :m", {{"m", db::Value(c.minimo)}});
    session_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = :e", {{"e", db::Value(c.especie)}});
    TF_DigitacaoPedidoDetalhe& d = Abre(5001);
    EXPECT_EQ(Erro([&] { d.FechaPedido(); }), c.erro) << c.nome;
    // Counted for failed closes too: a refused creation has made its one call although the order
    // stays open.
    EXPECT_EQ(roteiro_.chamadas.size(), static_cast<size_t>(c.chamadas)) << c.nome;
    if (c.chamadas) { EXPECT_EQ(roteiro_.chamadas[0], "CriarLinkPagamento 5001") << c.nome; }
    // A refusal by the service leaves the order open just as one by the database does.
    EXPECT_EQ(Coluna("FECHADO", 5001), c.erro.empty() ? 1 : 0) << c.nome;
    if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
  }
  // Without the payment-link client an integrated card order does not close.
  Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
  Sql("DELETE FROM TALVO_VEN.PEDIDO");
  Pedido(5001);
  Item(1, 5001, 1, 10);
  // The integration is still on from the last case of the table, and this part depends on it. A
  // case with the integration off added at the end would let the order close here.
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2");
  // An empty factory means there is no client to call. TearDown puts the saved one back.
  FabricaCieloCheckout() = nullptr;
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg, TextoFuncaoNaoDisponivel("Link de Pagamento do Cartão")));
  EXPECT_EQ(Erro([&] { d.FechaPedido(); }), "abort");
  EXPECT_EQ(Coluna("FECHADO", 5001), 0);
}

TEST_F(FechamentoPedido, CancellingSettlesTheCardSideAndARefusalOfTheServiceStopsIt) {
  // The calls are compared as a list, so their order counts: the payment is voided before its link
  // is deleted, and a refused void leaves the link alone. The query runs just when no order number
  // is stored, and a reply without payment.orderNumber skips the void.
  struct Caso {
    const char* nome;
    // A null pointer is stored as a database null, not as empty text.
    const char* link;
    const char* numero;  // ORDER_NUMBER_LINK stored
    std::map<std::string, std::string> status;
    std::string pagamento;  // the payment query's reply
    std::vector<std::string> chamadas;
    std::string erro;
  } casos[] = {
      {"no link: nothing to settle", nullptr, nullptr, {}, "", {}, ""},
      {"a link and a payment: query, void, delete", "L1", nullptr, {}, "{\"payment\":{\"orderNumber\":\"ABC9\"}}",
       {"ConsultarPagamentoIDLink 5001", "CancelarTransacao 5001", "ExcluirLinkPagamento 5001"}, ""},
      {"a link without a payment: no void", "L1", nullptr, {}, "{\"payments\":[]}",
       {"ConsultarPagamentoIDLink 5001", "ExcluirLinkPagamento 5001"}, ""},
      {"a stored order number goes straight to the void", "L1", "ABC9", {}, "",
       {"CancelarTransacao 5001", "ExcluirLinkPagamento 5001"}, ""},
      {"a refused void stops it", "L1", "ABC9", {{"CancelarTransacao", "Transação já cancelada"}}, "",
       {"CancelarTransacao 5001"}, "Erro cancelamento Cielo (CancelarTransacao) \rTransação já cancelada"},
      {"a refused deletion stops it", "L1", "ABC9", {{"ExcluirLinkPagamento", "Link não encontrado"}}, "",
       {"CancelarTransacao 5001", "ExcluirLinkPagamento 5001"},
       "Erro cancelamento Cielo(ExcluirLinkPagamento) \rLink não encontrado"},
  };
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 1");
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2");
  // One dialog serves all cases. It is given just the order's number, so it has to look up the
  // link and order number columns afresh on each call.
  auto* dlg = ui::Form::Create<TF_DigitacaoPedidoCancelamento>(nullptr);
  for (const Caso& c : casos) {
    roteiro_ = {};
    roteiro_.status = c.status;
    // Overrides the "{}" default, so cases that expect no query carry an empty reply.
    roteiro_.respostas["ConsultarPagamentoIDLink"] = c.pagamento;
    session_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_LINK = :l, ORDER_NUMBER_LINK = :n",
                          {{"l", c.link ? db::Value(c.link) : db::Value()},
                           {"n", c.numero ? db::Value(c.numero) : db::Value()}});
    // Stays false when the call throws, so the check below covers both outcomes: true on success,
    // and no go-ahead after a refusal.
    bool segue = false;
    EXPECT_EQ(Erro([&] { segue = dlg->CancelaTransacaoCartao("5001"); }), c.erro) << c.nome;
    EXPECT_EQ(segue, c.erro.empty()) << c.nome;
    EXPECT_EQ(roteiro_.chamadas, c.chamadas) << c.nome;
  }
  ui::Free(dlg);
}

// --- mix, recalculation, minimum prices, release ---------------------------------------------------------

TEST_F(FechamentoPedido, MixRemainderRoundsTheItemsTotalAndNeverGoesBelowZero) {
  Pedido(5001);
  Item(1, 5001, 4, 10);
  Item(2, 5001, 6.5, 10);
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  f->vExibirQtdeNegociadaMixProduto = true;
  ASSERT_EQ(d.Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat(), 10.5);
  // The items add up to 10.5, which rounds to the even 10. A plan of 12 leaves 2, a plan of 9
  // would leave -1 and shows 0, and a plan of 10 leaves exactly 0.
  for (auto [prevista, restante] : {std::pair{12.0, 2.0}, {9.0, 0.0}, {10.0, 0.0}}) {
    f->MainTable.FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(prevista);
    // No focus moves in the test, so the handler that recalculates on leaving the field is called
    // by hand after the value is set.
    d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista);
    EXPECT_EQ(f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), restante) << prevista;
  }
  f->MainTable.Cancel();
}

// "Restante" follows the items each time they reload (an item added, an item deleted), so
// "&Calcular" decides on the remainder the clerk sees; a reload that fails is said, not dropped.
TEST_F(FechamentoPedido, MixRemainderFollowsTheItemsWhenTheyReload) {
  Pedido(5001);
  Item(1, 5001, 4, 10);
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  f->vExibirQtdeNegociadaMixProduto = true;
  f->MainTable.FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(12);
  d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista);
  // 12 planned less 4 ordered.
  ASSERT_EQ(f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 8);
  const struct {
    const char* passo;
    // Changes the stored rows behind the screen's back, so the remainder can move by the reload
    // alone.
    std::function<void()> muda;
    double restante;
  } casos[] = {
      {"an item of 6.5 added", [&] { Item(2, 5001, 6.5, 10); }, 2},  // 12 - round(10.5) = 2
      {"another of 3 added", [&] { Item(3, 5001, 3, 10); }, 0},      // 13.5 over 12: never below 0
      {"the first deleted",
       [&] { Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"); }, 2},  // 12 - round(9.5)
      {"all deleted", [&] { Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"); }, 12},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    c.muda();
    d.ReabreItensAvisando();
    EXPECT_EQ(f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), c.restante);
  }
  // Makes the reload fail before the query runs, as a lost connection would. The exception must
  // end in the dialog queued below and not reach the caller.
  d.Q_Item_Pedido.BeforeOpen = [](db::DataSet&) { throw std::runtime_error("Conexão perdida com o servidor."); };
  messages->ExpectDlg("Não foi possível atualizar os itens do pedido: Conexão perdida com o servidor.\n"
                      "Feche e abra o pedido novamente para ver o que está gravado.",
                      ui::mtError, ui::mbOK);
  d.ReabreItensAvisando();
  // Removed again, or a later opening of the same dataset would fail too.
  d.Q_Item_Pedido.BeforeOpen = nullptr;
  messages->VerifyDone();
  f->vExibirQtdeNegociadaMixProduto = false;
  f->MainTable.Cancel();
}

// Through the grid's delete button: "Restante" moves with the deleted item; a delete whose reload
// fails is stored, says so, and leaves no stale rows on screen.
TEST_F(FechamentoPedido, DeletingAMixOrdersItemMovesItsRemainderAndAFailedReloadIsSaid) {
  Pedido(5001);
  Item(1, 5001, 4, 10);
  Item(2, 5001, 3, 10);
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  f->vExibirQtdeNegociadaMixProduto = true;
  f->MainTable.FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(12);
  d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista);
  // 12 planned less 4 + 3 ordered.
  ASSERT_EQ(f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 5);
  d.B_Exclui->SetEnabled(true);

  // The delete works on the current row, so the cursor is put on item 2 first. Item 1 is then the
  // one left for the second delete.
  ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(2)));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  d.B_ExcluiClick(d.B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 1);
  EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 1);
  EXPECT_EQ(f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 8) << "12 - 4";

  // The delete itself does not open this dataset, so the fault hits just the reload that follows
  // it.
  d.Q_Item_Pedido.BeforeOpen = [](db::DataSet&) { throw std::runtime_error("Conexão perdida com o servidor."); };
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // Queued after the confirmation because it comes second: the row is deleted and stored, and then
  // the reload fails.
  messages->ExpectDlg("Não foi possível atualizar os itens do pedido: Conexão perdida com o servidor.\n"
                      "Feche e abra o pedido novamente para ver o que está gravado.",
                      ui::mtError, ui::mbOK);
  d.B_ExcluiClick(d.B_Exclui);
  d.Q_Item_Pedido.BeforeOpen = nullptr;
  messages->VerifyDone();
  // The failed reload does not undo the delete. The row is gone from the table although the screen
  // could not be refreshed.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 0) << "stored";
  EXPECT_FALSE(d.Q_Item_Pedido.Active()) << "no stale rows on screen";
  // An open transaction here would keep the delete uncommitted and leave the following work of the
  // screen inside it.
  EXPECT_FALSE(module_.Database1.InTransaction());
  f->vExibirQtdeNegociadaMixProduto = false;
  if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
}

// A price table in the company's foreign currency (country 5860) shows the totals with three decimals.
TEST_F(FechamentoPedido, ForeignCurrencyTablesShowTotalsWithThreeDecimals) {
  Pedido(5001);
  Item(1, 5001, 4, 10.1234);
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  // Three decimals need both conditions, country 5860 and a table index equal to
  // MOEDA_ESTRANGEIRA1. The second case breaks the currency and the third the country, and both
  // fall back to two decimals.
  const struct {
    int pais;
    const char* indice;
    const char *total, *geral;
  } casos[] = {{5860, "USD", "###,###0.000", "###,##0.000"},
               {5860, "EUR", "#,###,###,##0.00", "###,##0.00"},
               {55, "USD", "#,###,###,##0.00", "###,##0.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.pais) + " " + c.indice);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = " + std::to_string(c.pais) + ", MOEDA_ESTRANGEIRA1 = 'USD'");
    d.vIndiceDolar = c.indice;
    // The index is changed after the detail was opened, so the items are reloaded for the formats
    // to be chosen anew.
    d.ReabreItens();
    EXPECT_EQ(d.Q_Item_Pedido.FieldByName("VALOR_TOTAL").DisplayFormat, c.total);
    EXPECT_EQ(d.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").DisplayFormat, c.geral);
  }
  // The billing columns keep their own formats whatever the currency.
  for (const auto& [coluna, formato] : {std::pair{"VALOR_UNITARIO_FATURAMENTO", "###,##0.0000"},
                                        std::pair{"VALOR_TOTAL_FATURAMENTO", "###,##0.00"},
                                        std::pair{"QUANTIDADE_FATURAMENTO", "###,###0.000"},
                                        std::pair{"QUANTIDADE_AUXILIAR", "###,###0.000"}})
    EXPECT_EQ(d.Q_Item_Pedido.FieldByName(coluna).DisplayFormat, formato) << coluna;
  f->MainTable.Cancel();
}

// The species' minimum instalment shows beside the species as "Mínimo Parcela".
TEST_F(FechamentoPedido, TheSpeciesMinimumInstalmentShowsBesideTheSpecies) {
  Pedido(5001);
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET VALIDA_MINIMO_PARCELAS = '1', VALOR_MINIMO_PARCELA = 1234567.5");
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  ASSERT_NE(d.txtMinimoParcela, nullptr);
  EXPECT_EQ(f->MainTable.FieldByName("DESCR_VALOR_MIN_PARCELA").AsString(), "1.234.567,50") << "as the list reads it";
  EXPECT_EQ(d.txtMinimoParcela->Caption(), f->MainTable.FieldByName("DESCR_VALOR_MIN_PARCELA").AsString());
  // No handler is called between this assignment and the check, so the label has to follow the
  // field by itself.
  f->MainTable.FieldByName("DESCR_VALOR_MIN_PARCELA").SetAsString("1.500,00");
  EXPECT_EQ(d.txtMinimoParcela->Caption(), "1.500,00");
  EXPECT_EQ(d.Find<ui::Label>("lbMinimoParcela")->Caption(), "Mínimo Parcela");
  // On the species' row, with the section's row above it or without.
  for (bool secao : {false, true}) {
    // The section's panel shifts the rows under it, so positions are compared with the species
    // field and not with fixed numbers, after the header has been laid out again.
    d.Panel_Secao->SetVisible(secao);
    d.AjustaPaineisCabecalho();
    EXPECT_EQ(d.txtMinimoParcela->Top(), d.txtEspeciePagamento->Top()) << secao;
    EXPECT_EQ(d.Find<ui::Label>("lbMinimoParcela")->Top(), d.txtEspeciePagamento->Top()) << secao;
  }
  f->MainTable.Cancel();
}

TEST_F(FechamentoPedido, RecalculationAsksFirstAndWritesEveryItemOrNone) {
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
      "VALUES (2, '200', 'ALCATRA', 'KG', 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
      "PRECO_MINIMO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1, 1, 15, 12, 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
      "PRECO_MINIMO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (2, 1, 2, 15, 13, 1)");
  Pedido(5001);
  Item(1, 5001, 4, 10);
  Item(2, 5001, 6, 10);
  // Gives the second item its own product and so its own price row, which lets the test spoil one
  // item's minimum and leave the other's good.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  f->vExibirQtdeNegociadaMixProduto = true;
  d.btnCalcular->SetEnabled(true);
  // A remainder above zero is what brings up the question.
  f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(3);
  const std::string pergunta =
      "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
      "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista).";
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  // Declining ends in "abort", and both unit prices stay at 10, which is the sum of 20 checked
  // next.
  EXPECT_EQ(Erro([&] { d.btnCalcularClick(d.btnCalcular); }), "abort");
  EXPECT_EQ(Conta("SELECT SUM(VALOR_UNITARIO) FROM TALVO_VEN.ITEM_PEDIDO"), 20) << "No changes nothing";

  // The second item's minimum does not fit the unit price: neither item changes.
  Sql("UPDATE TALVO_VEN.ITEM_PRECO SET PRECO_MINIMO = 10000000000 WHERE ID_ITEM_PRECO = 2");
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // Any error will do, because the text is the database's own. The rule under test is in the next
  // check.
  EXPECT_NE(Erro([&] { d.btnCalcularClick(d.btnCalcular); }), "");
  // The first item's minimum of 12 is valid, so a calculation that kept it would give 12 + 10 =
  // 22. A sum of 20 shows both items were put back.
  EXPECT_EQ(Conta("SELECT SUM(VALOR_UNITARIO) FROM TALVO_VEN.ITEM_PEDIDO"), 20) << "rolled back";

  Sql("UPDATE TALVO_VEN.ITEM_PRECO SET PRECO_MINIMO = 13 WHERE ID_ITEM_PRECO = 2");
  // With no remainder left the calculation runs without asking, so no dialog is queued.
  f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(0);
  d.btnCalcularClick(d.btnCalcular);
  // The unit price becomes the table's minimum, 12, and not its price of 15.
  EXPECT_EQ(Conta("SELECT VALOR_UNITARIO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), 12);
  EXPECT_EQ(Conta("SELECT VALOR_UNITARIO_MINIMO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 2"), 13);
  f->MainTable.Cancel();
}

// The minimum is shown with thousands dots ("1.234,5600") and read back from that text on
// every workstation locale.
TEST_F(FechamentoPedido, APriceOneCentUnderItsMinimumIsDrawnRed) {
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
      "VALUES (2, '200', 'ALCATRA', 'KG', 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
      "PRECO_MINIMO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1, 1, 1500, 1234.56, 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
      "PRECO_MINIMO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (2, 1, 2, 1500, 1234.56, 1)");
  Pedido(5001);
  Item(1, 5001, 1, 1234.56);
  // One cent below 1234.56, while item 1 sits exactly at it. Equality must not count as below the
  // minimum.
  Item(2, 5001, 1, 1234.55);
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  d.vPERMITE_LIBERAR_PRECO_VENDA = true;
  f->MainTable.Cancel();
  // The minimum is read back from "1.234,5600". If a locale's dot were taken as the decimal point
  // it would be about 1.23, 1234.55 would lie above it, and the red would vanish.
  testlocale::UnderEachLocale([&] {
    // Hidden again for each locale, so that finding it visible at the end is the result of this
    // pass and not of the one before.
    d.pnlMensagemGrid->SetVisible(false);
    // Has to run before the drawing is read, as it refreshes the minimum prices the cells are
    // compared with.
    d.AtualizaPrecoMinimoItens();
    EXPECT_EQ(d.PrecoMinimoItem(2), "1.234,5600");
    ui::GridView& g = *d.cxGridItensDBTV;
    const int coluna = d.Find<ui::GridColumn>("cxGridItensDBTVVALOR_UNITARIO")->Index();
    std::map<double, QColor> cores;
    for (int r = 0; r < g.ViewRowCount(); ++r) {
      // A selected row is left out, so its colour is not judged by the price rule. That is why
      // item 1 is checked just if it was collected, while item 2 must be there.
      if (g.RowSelected(r)) continue;
      cores[g.RecordOfViewRow(r).Value("SEQUENCIAL_ITEM_PEDIDO").AsFloat()] = g.DrawInfo(r, coluna).FontColor;
    }
    if (cores.count(1)) { EXPECT_EQ(cores[1], QColor(Qt::black)) << "at its minimum"; }
    ASSERT_TRUE(cores.count(2));
    EXPECT_EQ(cores[2], QColor(0xFF, 0x00, 0x00)) << "one cent under";
    EXPECT_TRUE(d.pnlMensagemGrid->Visible());
  });
}

TEST_F(FechamentoPedido, APriceReleaseOpensPrefilledOrAltersTheItemsOwnRelease) {
  std::vector<LiberacaoFalsa::Aberta> abertas;
  // Replaces the real release screen for this test; TearDown restores the saved factory.
  FabricaLiberacaoPreco() = [&] { return std::make_unique<LiberacaoFalsa>(abertas); };
  Pedido(5001);
  Item(1, 5001, 3, 11.5);
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  d.btnLiberarPrecoVendaClick(d.btnLiberarPrecoVenda);
  ASSERT_EQ(abertas.size(), 1u);
  EXPECT_TRUE(abertas[0].liberacao.IsNull()) << "no release yet: a new one";
  EXPECT_EQ(abertas[0].empresa, 1);
  // Prefilled with the item's current price, the one that needs the release.
  EXPECT_EQ(abertas[0].dados.PRECO_LIBERADO, 11.5);
  EXPECT_EQ(abertas[0].dados.CODIGO_PRODUTO, 100);
  EXPECT_EQ(abertas[0].dados.CODIGO_CLIENTE, 1);
  EXPECT_EQ(abertas[0].dados.SEQUENCIAL_ITEM_PEDIDO, 1);
  EXPECT_EQ(abertas[0].dados.CODIGO_CONDICAO_PAGAMENTO, "30");

  // Releases of the order's client, agent, table, product and company on its day: a general one
  // and one of this item, of which the item's is altered; one of another day or agent is not the order's.
  const std::string dia = "(SELECT DATA_EMISSAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)";
  // Four releases that differ in item, agent and day. 8 is general, 7 belongs to item 1, 9 expired
  // one day before the order's date, and 10 is another agent's. The wanted 7 is neither the first
  // inserted nor the highest number, so picking by either would fail.
  for (const auto& [id, item, agente, dias] :
       {std::tuple{8, "NULL", 90, 0}, std::tuple{7, "1", 90, 0}, std::tuple{9, "1", 90, 1}, std::tuple{10, "1", 91, 0}})
    Sql("INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, PRECO_LIBERADO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, "
        "DATA_VENCIMENTO) SELECT " + std::to_string(id) + ", 1, 1, " + item + ", 10, 1, " + std::to_string(agente) +
        ", 1, " + dia + " - " + std::to_string(dias) + " FROM DUAL");
  d.btnLiberarPrecoVendaClick(d.btnLiberarPrecoVenda);
  ASSERT_EQ(abertas.size(), 2u);
  EXPECT_EQ(abertas[1].liberacao.AsFloat(), 7);
  // The price passed is still the item's 11.5 and not the 10 stored in the release.
  EXPECT_EQ(abertas[1].dados.PRECO_LIBERADO, 11.5);
  Sql("DELETE FROM TALVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7");
  d.btnLiberarPrecoVendaClick(d.btnLiberarPrecoVenda);
  ASSERT_EQ(abertas.size(), 3u);
  EXPECT_EQ(abertas[2].liberacao.AsFloat(), 8) << "then the general release";
  // Drops the third entry, so the count of 2 expected after the refused click means that nothing
  // was added.
  abertas.pop_back();

  // While a mix order still has a remainder its minimum can change, so the click shows the message
  // and opens nothing.
  f->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(1);
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg,
                            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"));
  d.btnLiberarPrecoVendaClick(d.btnLiberarPrecoVenda);
  EXPECT_EQ(abertas.size(), 2u);
  f->MainTable.Cancel();
}

// --- store-network distribution ------------------------------------------------------------------------

TEST_F(FechamentoPedido, DistributionGridShowsTheUsedStoreColumnsAndChecksEachCell) {
  Cliente(3, "55444333000122");
  Cliente(4, "55444333000203");
  Sql("UPDATE TALVO_FIN.CLIENTE SET NOME_FANTAZIA = 'SUPERMERCADO CENTRAL' WHERE CODIGO_CLIENTE = 3");
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
  Item(101, 5001, 10, 10);
  Item(102, 5001, 4, 20);
  // Only item 101 gets a row, with stores in columns 1 and 3. Building the grid has to add the row
  // for item 102 with the same stores in the same columns.
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_1, "
      "QUANTIDADE_1, CODIGO_CLIENTE_3) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 101, 5001, 3, 4, 4)");
  TF_DigitacaoPedidoDetalhe& d = Abre(5001);
  d.MontaGradeDistribuicao();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 3 "
                  "AND CODIGO_CLIENTE_3 = 4"),
            2)
      << "the item without a row gets one with the same stores";
  std::vector<std::string> mostradas;
  // The caption is the store's code, a line break and the first 11 characters of its trade name,
  // so "SUPERMERCADO CENTRAL" becomes "SUPERMERCAD". Column 2 has no store and stays hidden.
  for (int n = 1; n <= 50; ++n) {
    auto* c = d.Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + std::to_string(n));
    if (c->Visible()) mostradas.push_back(std::to_string(n) + ":" + c->Caption());
  }
  EXPECT_EQ(mostradas, (std::vector<std::string>{"1:3\rSUPERMERCAD", "3:4\rC4"}));
  EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->BandWidth(1), 160);
  EXPECT_TRUE(d.cxGridDistribuicaoRedeDBBTV->Bands()[1].Visible);
  d.tabDistribuicaoRede->SetTabVisible(true);
  d.PageControl1->SetActivePage(d.tabDistribuicaoRede);
  d.resize(1120, 700);
  // Lets the pending layout and paint events run, so the picture shows the tab at its new size.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_DigitacaoPedidoDetalhe-distribuicao").empty());

  // Item 101 (10) has 4 in store column 1: column 3 takes up to 6.
  ASSERT_TRUE(d.Q_ItemDistribuicaoRede.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(101)));
  auto* c3 = d.Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_3");
  const std::string excesso = "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade "
                              "do pedido. Por favor verifique.";
  // The cell is checked on the number its field then stores, under any workstation locale.
  testlocale::UnderEachLocale([&] {
    // The accepted limit is 6, since 4 + 6 = 10. "5.5" passes as a decimal, while "1.500" is
    // refused because there the dot groups thousands and gives 1500; as 1.5 it would fit. An empty
    // text and blanks around the number are accepted.
    for (auto [texto, recusada] : {std::pair{"6,000", false}, {"6,001", true}, {"", false}, {"5.5", false},
                                   {"1.500", true}, {"0,125", false}, {"1,234.5", true}, {" 6 ", false}}) {
      // Starts empty for each text, because an accepted value leaves it untouched.
      std::string recusa;
      c3->OnValidate(c3, texto, recusa);
      EXPECT_EQ(recusa, recusada ? excesso : "") << texto;
    }
  });
  d.Q_ItemDistribuicaoRede.Edit();
  d.Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_3").SetAsFloat(6);
  d.Q_ItemDistribuicaoRede.Post();
  // One sum checks both columns: 6 in column 3 and a total of 4 + 6 = 10.
  EXPECT_EQ(Conta("SELECT QUANTIDADE_3 + TOTAL_DISTRIBUIDO FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE "
                  "WHERE SEQUENCIAL_ITEM_PEDIDO = 101"),
            16)
      << "written when posted, its total with it";
  d.Q_ItemDistribuicaoRede.Edit();
  // Setting the field directly goes round the cell's check, so the post has to apply the limit
  // again: 4 + 6.01 is over 10.
  d.Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_3").SetAsFloat(6.01);
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg, excesso));
  EXPECT_THROW(d.Q_ItemDistribuicaoRede.Post(), ui::EAbort);
  // A refused post leaves the row in edit with the bad value, which must be dropped before the
  // next edit.
  d.Q_ItemDistribuicaoRede.Cancel();
  EXPECT_EQ(Conta("SELECT QUANTIDADE_3 FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 101"), 6);
  // Read while every quantity was whole, the total still takes a fraction as typed.
  d.Q_ItemDistribuicaoRede.Edit();
  d.Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_3").SetAsFloat(5.5);
  d.Q_ItemDistribuicaoRede.Post();
  // 4 + 5.5 = 9.5. A total rounded to whole units would fail here.
  EXPECT_EQ(session_->QueryValue("SELECT TOTAL_DISTRIBUIDO FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                 "WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(),
            9.5);
  EXPECT_EQ(d.Q_ItemDistribuicaoRede.FieldByName("TOTAL_DISTRIBUIDO").DisplayText(), "9,500");
  f->MainTable.Cancel();
}

TEST_F(FechamentoPedido, StoreDialogRefusesBlockedStoresAndA51stAndPutsEachNewStoreInItsOwnColumn) {
  // Head office 1 (CNPJ 11222333000181) with stores 3, 4 and 5; store 5 blocked.
  for (int c : {3, 4, 5}) {
    Cliente(c, "5544433300012" + std::to_string(c));
    Sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = '11222333000181' WHERE CODIGO_CLIENTE = " + std::to_string(c));
  }
  // A history row of type 'B' is what makes store 5 count as blocked.
  Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
      "VALUES (1, SYSDATE, 'B', 5)");
  Pedido(5001);
  Item(101, 5001, 10, 10);
  Item(102, 5001, 4, 20);
  auto* lojas = ui::Form::Create<TF_DigitacaoPedidoDetalhesRedeLojas>(nullptr);
  // Set before FormShow, which loads the stores and the earlier selection for this order.
  lojas->pedido = 5001;
  lojas->FormShow(lojas);
  // The blocked store is listed as well; it is refused when ticked, not hidden.
  ASSERT_EQ(lojas->Q_RedesLojas.RecordCount(), 3);
  // MarcaLoja works on the current row, so the store is located first. A failed ASSERT leaves just
  // this lambda, and the test goes on after it.
  auto marca = [&](int loja, bool marcado) {
    ASSERT_TRUE(lojas->Q_RedesLojas.Locate("CODIGO_CLIENTE", db::Value(loja))) << loja;
    lojas->MarcaLoja(marcado);
  };
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg, "ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
  EXPECT_THROW(marca(5, true), ui::EAbort);
  EXPECT_EQ(lojas->Q_RedesLojas.FieldByName("SELECIONADO").AsInteger(), 0) << "the tick is undone";
  marca(3, true);
  marca(4, true);
  // The refused tick of store 5 must not count towards the limit.
  EXPECT_EQ(lojas->qtdeAdicionada, 2);
  lojas->resize(760, 420);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lojas, "TF_DigitacaoPedidoDetalhesRedeLojas").empty());
  lojas->gravarLojasSelecionadas();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 3 "
                  "AND CODIGO_CLIENTE_2 = 4 AND CODIGO_CLIENTE_50 IS NULL"),
            2)
      << "two new stores in two columns of every row";

  // Store 3 leaves, store 4 stays in column 2, a later store takes the freed column 1.
  lojas->FormShow(lojas);
  // The count is built again from the stored columns and does not add to the earlier 2.
  EXPECT_EQ(lojas->qtdeAdicionada, 2);
  marca(3, false);
  lojas->gravarLojasSelecionadas();
  // Store 4 must not slide into the freed column 1, because quantities are kept by column number
  // and would end up under another store.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 IS NULL "
                  "AND CODIGO_CLIENTE_2 = 4"),
            2);
  lojas->FormShow(lojas);
  marca(3, true);
  lojas->gravarLojasSelecionadas();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 3"), 2);

  // 50 stores held already: the 51st tick is refused.
  lojas->FormShow(lojas);
  lojas->qtdeAdicionada = 50;
  messages->Expect(Mensagem(ui::MessageKind::MessageDlg,
                            "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
  ASSERT_TRUE(lojas->Q_RedesLojas.Locate("CODIGO_CLIENTE", db::Value(5)));
  // The block is lifted so that the limit alone can refuse store 5; otherwise the blocked-client
  // message could come first.
  Sql("DELETE FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
  lojas->FormShow(lojas);
  // FormShow recounts the stored stores, so the simulated 50 has to be set after it.
  lojas->qtdeAdicionada = 50;
  EXPECT_THROW(marca(5, true), ui::EAbort);

  // No store ticked: the rows go.
  lojas->FormShow(lojas);
  marca(3, false);
  marca(4, false);
  lojas->gravarLojasSelecionadas();
  // With no store left the rows themselves are deleted, not kept with empty store columns.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
  ui::Free(lojas);
}

// --- network routines ------------------------------------------------------------------------------------

TEST_F(FechamentoPedido, UndoingTheStoreOrdersIsRefusedOnceOneIsInvoiced) {
  Pedido(5001, 1, "A");
  Sql("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
  Item(101, 5001, 10, 10);
  // The one store sits in column 2, so the routine must not stop at the empty column 1.
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_2, "
      "QUANTIDADE_2) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 101, 5001, 2, 10)");
  Sql("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(5001); END;");
  // The second call has to find the store orders already made and add nothing, so repeating the
  // generation does not double the order.
  Sql("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(5001); END;");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001"), 1) << "once only";
  // A store order is born closed and approved, so it needs no closing of its own.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001 AND CODIGO_CLIENTE = 2 "
                  "AND FECHADO = 1 AND SITUACAO = 'A'"),
            1);
  // Marks the store order as invoiced, which must block the undoing.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001");
  std::string erro;
  try {
    Sql("BEGIN TALVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(5001); END;");
  } catch (const db::DbError& e) {
    erro = e.Text();
  }
  // If the routine raised nothing, erro would still be empty and this check would fail. Part of
  // the text is searched for because the rest may vary.
  EXPECT_NE(erro.find("já está faturado ou em romaneio"), std::string::npos) << erro;
  // The refusal leaves the store order in place.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 5001"), 1);
}
