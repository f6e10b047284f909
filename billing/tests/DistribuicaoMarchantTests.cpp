// Merchant distribution of a load list's merchant order, by quantity and by
// weight: what is left to distribute (components of composed products, the
// weighed lots and their averages), the clients and conditions a distribution
// may take, the quantity limit while adding and modifying, the weight of the
// later items of a product, the collection species, the empty distributions,
// leaving, and the billing screen's "Dis&tribuir" per mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_DistribuicaoMarchantDetalhe.h"
#include "billing/U_DistribuicaoMarchantDetalhePeso.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "billing/tests/FaturamentoTeste.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

namespace fat {
namespace {

// Drives the merchant distribution screens against database rows, with the item dialog and message
// boxes played by scripted handlers. The fixture's SetUp stores one load list with one order; each
// test adds order items (and weighed lots) to it, opens a screen into the shared pointer tela,
// chooses a client and adds, changes or deletes items through the dialog. What is left is read
// from the screen's own query and what was placed from the stored rows, so both sides of a step
// are checked. The helpers work on tela, so a screen must be open before they are called, and an
// expected message has to be announced before the action that shows it.
constexpr int kRomaneio = 10;
// The tests append the quantity still allowed: an item of 10 with 5 free ends in "15".
const char* const kMaior = "Quantidade Informada maior que disponível ! Qtde a ser inserida: ";
// Only the screen by quantity is expected to show this text, as an error dialog; the screen by
// weight answers a refused client with "Cliente bloqueado!" as a plain message.
const char* const kNaoPertence = "Cliente bloqueado ou não pertence a este Agente!";

// The fixture for both modes. Since tela has the type of the screen by quantity, the same helpers
// also drive the screen by weight, and DistribuicaoMarchantPeso only adds its weighed items.
class DistribuicaoMarchant : public FaturamentoTeste {
protected:
  // Product 1 (code 1001) is only updated here, so it has to exist by the time the base SetUp and
  // Cria are done. The order stored last has key 1, which Item writes into each order item.
  void SetUp() override {
    FaturamentoTeste::SetUp();
    Parametros(1, db::Value(0));
    Cria({.seq = kRomaneio});
    // The merchant 300 buys through agents 7 and 8; the order was placed by agent 7.
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES "
        "(7, 'Agente Sul Ltda', 'Agente Sul'), (8, 'Agente Norte Ltda', 'Agente Norte')");
    // Client 300 is linked to both agents, 202 only to agent 8. This pair separates the modes: by
    // quantity 202 is refused because the order's agent is 7, by weight it is accepted because
    // agent 8 also serves the order's client.
    Cliente(300, "Marchant Serra", {7, 8});
    Cliente(200, "Mercado Central", {7});
    Cliente(201, "Açougue Norte", {7});
    Cliente(202, "Casa de Carnes Oeste", {8});
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (1, '30', '30 dias'), (2, '60', '60 dias')");
    // Condition 1 is tied to situation 1, the one Cliente gives to each client it stores.
    // Condition 2 gets no such row, which makes "60" an existing condition that is still refused.
    Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1, 1)");
    Sql("UPDATE TALVO_VEN.PRODUTO SET PESO_BRUTO = 90, UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
    Produto(2, "2001", "Kit dianteiro e traseiro");
    Produto(3, "3001", "Dianteiro bovino");
    Produto(4, "3002", "Traseiro bovino");
    // One kit holds 1 of product 3 and 2 of product 4, so an order of 3 kits turns into 3 of code
    // 3001 and 6 of code 3002.
    Sql("INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES "
        "(2, 3, 1), (2, 4, 2)");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "SITUACAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "VALUES (1, 1, 501, 300, :d, 'A', :r, 1, 7, 1)",
        {{"d", hoje}, {"r", kRomaneio}});
  }
  // The screen is freed before the base fixture is torn down, so that it does not outlive what the
  // base set up. It may be null when a test opens the billing screen instead.
  void TearDown() override {
    if (tela) ui::Free(tela);
    tela = nullptr;
    FaturamentoTeste::TearDown();
  }

  // Writes the client, an entity and one link per agent; an empty list leaves a client without an
  // agent. The " Ltda" goes only into the company name, which lets a test tell which name a screen
  // shows: the trade name by quantity, the company name by weight.
  void Cliente(int codigo, const std::string& nome, std::vector<int> agentes) {
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, SEQUENCIAL_SITUACAO_CLIENTE) "
        "VALUES (:c, :r, :n, 1)",
        {{"c", codigo}, {"r", nome + " Ltda"}, {"n", nome}});
    // The entity takes the client's code as its key. The billing screen test relies on this when
    // it sets ID_ENTIDADE to the client code and makes entity 300 the agent's own.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (:c, :c, :r, :n)",
        {{"c", codigo}, {"r", nome + " Ltda"}, {"n", nome}});
    for (int a : agentes)
      Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:c, :a)",
          {{"c", codigo}, {"a", a}});
  }
  // pesoBruto is the registered weight of one unit, as opposed to the weight of the lots. With 0
  // the product's own average is 0 as well.
  void Produto(int seq, const std::string& codigo, const std::string& descricao, double pesoBruto = 0,
               int romaneioComposicao = 0) {
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
        "UNIDADE_MEDIDA, PESO_BRUTO, ROMANEIO_COMPOSICAO) VALUES (:s, :c, :d, 'P', 'KG', :p, :k)",
        {{"s", seq}, {"c", codigo}, {"d", descricao}, {"p", pesoBruto}, {"k", romaneioComposicao}});
  }
  // Quantity and quantity to bill get the same value. A product may be given in several items,
  // with different prices, to check how the screen sums and prices them.
  void Item(int seq, int produto, double quantidade, double preco) {
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (:s, 1, :p, :q, :q, :v)",
        {{"s", seq}, {"p", produto}, {"q", quantidade}, {"v", preco}});
  }
  // Each lot is one unit of the item. Without a product the lot counts for the item's own product;
  // with one it can stand for a component of a kit or for a product that does not belong to the
  // item.
  void Lote(int id, int item, double peso, db::Value produto = db::Value()) {
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (:i, :it, :p, 1, :w)",
        {{"i", id}, {"it", item}, {"p", produto}, {"w", peso}});
  }

  // T must derive from TF_DistribuicaoMarchant to fit into tela. An earlier screen is not freed
  // here, so a test that opens a second one frees the first itself.
  template <class T>
  T* AbreTela() {
    // The load list is set between creation and Show, so that the screen already knows its order
    // when it opens.
    auto* t = ui::Form::Create<T>(nullptr);
    t->romaneio = kRomaneio;
    t->Show();
    tela = t;
    return t;
  }
  // Types the client and leaves the field; false when refused.
  bool EscolheCliente(const std::string& cliente) {
    // The exit handler is called directly, so a refusal arrives here as EAbort and becomes false.
    // A true result does not prove that a client was found: "0" also leaves the field without an
    // abort.
    tela->Edit_Cliente->SetText(cliente);
    try {
      tela->Edit_ClienteExit(tela->Edit_Cliente);
      return true;
    } catch (const ui::EAbort&) {
      return false;
    }
  }

  // quantidade is written even when it is 0, which is how the refusal of a zero quantity is
  // reached. A negative preco, like a negative peso, leaves the field as the dialog filled it.
  struct Digitado {
    std::string codigo;
    double quantidade = 0;
    double peso = -1;  // typed weight; negative: none typed
    double preco = -1;
  };
  // Fills the open item dialog and saves; false when the save was refused.
  static bool Preenche(ui::Form& form, const Digitado& i) {
    // The cast is unchecked: the form has to be the dialog by quantity or the one by weight, which
    // is handled through the same type.
    auto& d = static_cast<TF_DistribuicaoMarchantDetalhe&>(form);
    db::Query& q = *d.MainTable;
    try {
      // The code is written only when it differs. When an item is modified with its own product
      // the product's exit does not run, as for a user who leaves the code alone; with another
      // product it runs and the old item's allowance is dropped.
      if (q.FieldByName("CODIGO_PRODUTO").AsString() != i.codigo) {
        q.FieldByName("CODIGO_PRODUTO").SetAsString(i.codigo);
        // The code went into the record and not into the box, so the box is refreshed before its
        // exit handler runs.
        d.Edit_Produto->Refresh();
        d.Edit_ProdutoExit(d.Edit_Produto);
      }
      // Weight and price go in before the quantity is left and the record saved, so whatever those
      // steps compute wins over the typed value: a typed 999 ends as 200 for two carcasses at the
      // shipped average of 100.
      if (i.peso >= 0) q.FieldByName("PESO_MARCHANT").SetAsFloat(i.peso);
      if (i.preco >= 0) q.FieldByName("VALOR_UNITARIO").SetAsFloat(i.preco);
      q.FieldByName("QUANTIDADE").SetAsFloat(i.quantidade);
      d.Edit_Quantidade->Refresh();
      d.Edit_QuantidadeExit(d.Edit_Quantidade);
      d.Grava();
      return true;
    } catch (const ui::EAbort&) {
      return false;  // the dialog stays on the refused record, as the user sees it
    }
  }
  // Runs a screen action with the item dialog played by `play`.
  void ComDialogo(const std::function<void(ui::Form&)>& play, const std::function<void()>& acao) {
    // The handler is registered by class name, so the open screen's mode decides which dialog will
    // be played.
    const char* classe = tela->PorPeso() ? "TF_DistribuicaoMarchantDetalhePeso" : "TF_DistribuicaoMarchantDetalhe";
    dialogs->On(classe, [&](ui::Form& f) {
      play(f);
      // The user leaves a refused record unsaved.
      db::Query* q = static_cast<TF_DistribuicaoMarchantDetalhe&>(f).MainTable;
      // After a successful save the record is back in Browse and nothing is cancelled.
      if (q && q->State() != db::DataSetState::Browse) q->Cancel();
      return static_cast<int>(ui::mrCancel);
    });
    // An action may end in EAbort after a refusal. It is swallowed because the tests judge by the
    // messages and the stored rows, and so that the handler below is still removed.
    try {
      acao();
    } catch (const ui::EAbort&) {
    }
    // The handler refers to play and other locals of this call, so it must not stay registered
    // after the return.
    dialogs->Remove(classe);
  }
  // The result of Preenche is dropped: a refused item shows up only as an unchanged Distribuido or
  // Distribuicoes, or through an announced message.
  void Adiciona(const Digitado& i) {
    ComDialogo([&](ui::Form& f) { Preenche(f, i); }, [&] { tela->b_adiciona->Click(); });
  }

  // "code:remaining" of "A Distribuir", in its order.
  std::string Adistribuir(const std::string& coluna = "QUANTIDADE") {
    // This walks the screen's live query and leaves it on the first row, so a test that needs
    // another current row has to move there afterwards. Products with nothing left do not appear,
    // and fractions print with a comma, as in "3002:0,5".
    db::Query& q = tela->Q_Produto;
    std::string s;
    for (q.First(); !q.Eof(); q.Next())
      s += (s.empty() ? "" : " ") + q.FieldByName("CODIGO_PRODUTO").AsString() + ":" +
           db::FormatFloat("0.###", q.FieldByName(coluna).AsFloat());
    q.First();
    return s;
  }
  // "client:product:quantity[:weight]" of every stored item, in key order.
  std::string Distribuido(bool peso = false) {
    // A query of its own reads the database, so the result shows what was really stored and the
    // cursor of the screen's item list stays where it is.
    db::Query q(&module_.Database1);
    q.SQL().SetText(
        "SELECT D.CODIGO_CLIENTE, P.CODIGO_PRODUTO, I.QUANTIDADE, I.PESO_MARCHANT FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM I"
        " JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = I.ID_DISTRIBUICAO_MARCHANT"
        " JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM");
    q.Open();
    std::string s;
    for (; !q.Eof(); q.Next())
      s += (s.empty() ? "" : " ") + q.Fields(0).AsString() + ":" + q.Fields(1).AsString() + ":" +
           db::FormatFloat("0.###", q.Fields(2).AsFloat()) +
           (peso ? ":" + db::FormatFloat("0.###", q.Fields(3).AsFloat()) : "");
    return s;
  }
  // Counts distributions of every client and order, those without items included.
  int Distribuicoes() {
    return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_VEN.DISTRIBUICAO_MARCHANT").AsInteger());
  }

  TF_DistribuicaoMarchant* tela = nullptr;
};

// --- by quantity -------------------------------------------------------------------------------

TEST_F(DistribuicaoMarchant, ToDistributeListsComponentsPerOrderItemAndSubtractsWhatWasPlaced) {
  // With the items below, 3001 has 3 + 1 from the kits and 2 loose, which makes 6; 3002 has 3 x 2
  // + 1 x 2, which makes 8. The kit itself is not listed.
  Item(1, 1, 20, 10);
  Item(2, 2, 3, 50);  // the kit: 3 front quarters and 6 hind quarters
  Item(3, 2, 1, 55);  // one more kit, dearer
  Item(4, 3, 2, 30);  // front quarters sold loose as well
  AbreTela<TF_DistribuicaoMarchant>();
  EXPECT_EQ(tela->Label_Agente->Caption(), "7 - Agente Sul");
  EXPECT_EQ(Adistribuir(), "1001:20 3001:6 3002:8");
  // A component takes the price of its kit: 3001 is offered at 50, 55 and 30 and gets 55.
  EXPECT_EQ(Adistribuir("VALOR_UNITARIO"), "1001:10 3001:55 3002:55") << "the greatest price per product";
  EXPECT_EQ(Adistribuir("PESO"), "1001:90 3001:0 3002:0");
  EXPECT_TRUE(tela->b_adiciona->Enabled());

  ASSERT_TRUE(EscolheCliente("200"));
  EXPECT_EQ(tela->Label_Cliente->Caption(), "Mercado Central");
  // This takes all 8 of 3002, so the product leaves the list, while 3001 from the same kits keeps
  // its 6.
  Adiciona({"3002", 8});
  Adiciona({"1001", 5});
  EXPECT_EQ(Distribuido(), "200:3002:8 200:1001:5");
  EXPECT_EQ(Adistribuir(), "1001:15 3001:6") << "a product with nothing left is left out";
  EXPECT_EQ(Valor("SELECT VALOR_UNITARIO FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 4")
                .AsFloat(),
            55);
  EXPECT_EQ(Distribuicoes(), 1) << "the client's distribution takes every item";
}

TEST_F(DistribuicaoMarchant, ClientMustBeOfTheOrdersAgentAndNotBlockedByItsLatestHistoryRow) {
  Item(1, 1, 20, 10);
  AbreTela<TF_DistribuicaoMarchant>();
  const double d = hoje;
  struct Caso {
    const char* nome;
    std::string cliente;
    // Each tuple is key, date, type and client; 'B' blocks and 'D' lifts. The row with the latest
    // date decides, and on equal dates the greater key: with 8 'B' and 9 'D' on the same day, row
    // 9 wins and the client is accepted.
    const char* historico;  // block-history rows of client 201
    bool aceito;
  } casos[] = {
      {"client of the agent", "200", nullptr, true},
      {"client of another agent", "202", nullptr, false},
      {"not a client of anyone", "999", nullptr, false},
      {"latest row of the latest date blocks", "201", "(1, :d - 3, 'D', 201), (2, :d, 'D', 201), (3, :d, 'B', 201)",
       false},
      {"an older block was lifted", "201", "(1, :d - 3, 'B', 201), (2, :d - 1, 'D', 201)", true},
      {"same date: the greater key lifts it", "201", "(8, :d, 'B', 201), (9, :d, 'D', 201)", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases reuse keys and the same client, so each one starts from an empty history.
    Sql("DELETE FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
    if (c.historico)
      Sql(std::string("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
                      "CODIGO_CLIENTE) VALUES ") + c.historico,
          {{"d", d}});
    if (!c.aceito) messages->ExpectDlg(kNaoPertence, ui::mtError, ui::mbOK);
    EXPECT_EQ(EscolheCliente(c.cliente), c.aceito);
    messages->VerifyDone();
  }
  // A code of 0 ends the exit quietly.
  EXPECT_TRUE(EscolheCliente("0"));
  // A code typed wrong is refused naming its box, never taken as 0; the
  // typed distribution number likewise.
  for (const char* errado : {"2OO", "200,5,"}) {
    // Both texts look like numbers at first sight: the first has two letters O in place of zeros,
    // the second has one comma too many.
    SCOPED_TRACE(errado);
    messages->ExpectDlg(std::string("\"") + errado + "\" não é um número válido para o campo \"Cliente\".",
                        ui::mtWarning, ui::mbOK);
    EXPECT_FALSE(EscolheCliente(errado));
    messages->VerifyDone();
  }
  ASSERT_TRUE(EscolheCliente("200"));
  // The first character is a lower-case letter L, not the digit 1.
  tela->Edit_Distribuicao->SetText("l2");
  messages->ExpectDlg("\"l2\" não é um número válido para o campo \"Distribuição\".", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(tela->Edit_DistribuicaoExit(tela->Edit_Distribuicao), ui::EAbort);
  messages->VerifyDone();
}

TEST_F(DistribuicaoMarchant, ConditionMustBelongToTheClientsSituation) {
  Item(1, 1, 20, 10);
  AbreTela<TF_DistribuicaoMarchant>();
  struct Caso {
    const char* nome;
    std::string cliente, condicao;
    std::string mensagem, descricao;
  } casos[] = {
      {"no client", "", "30", "Por favor Informe um cliente!", ""},
      {"condition of the client's situation", "200", "30", "", "30 dias"},
      {"condition of another situation", "200", "60",
       "Condição de Pagamento inexistente ou não permitida para este cliente ! ", ""},
      {"unknown condition", "200", "99", "Condição de Pagamento inexistente ou não permitida para este cliente ! ", ""},
  };
  // The client is only written into its box and its exit is not run, so the condition is checked
  // against the text standing there, which is empty in the first case.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    tela->Edit_Cliente->SetText(c.cliente);
    tela->Edit_Condicao->SetText(c.condicao);
    // The label is cleared so that "30 dias" from an earlier case cannot pass for the result of
    // this one.
    tela->Label_Condicao->SetCaption("");
    if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    try {
      tela->Edit_CondicaoExit(tela->Edit_Condicao);
    } catch (const ui::EAbort&) {
    }
    messages->VerifyDone();
    EXPECT_EQ(tela->Label_Condicao->Caption(), c.descricao);
  }
  // The condition is saved with the distribution.
  ASSERT_TRUE(EscolheCliente("200"));
  tela->Edit_Condicao->SetText("30");
  tela->Edit_CondicaoExit(tela->Edit_Condicao);
  Adiciona({"1001", 4});
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TALVO_VEN.DISTRIBUICAO_MARCHANT").AsInteger(), 1);
  // Choosing the client again shows its distribution with the condition.
  tela->Edit_Condicao->SetText("0");
  // The box was just set to "0", so the "30" expected next can only come from the stored
  // distribution.
  ASSERT_TRUE(EscolheCliente("200"));
  EXPECT_EQ(tela->Edit_Condicao->Text(), "30");
  EXPECT_EQ(tela->Label_Condicao->Caption(), "30 dias");
  EXPECT_EQ(tela->Q_ItemDistribuicao.RecordCount(), 1);
}

// Two limits are followed. A new item may take what is free; a modified item may take what is free
// plus its own old quantity, as long as it keeps its product. A quantity above the limit is cut to
// it and saved, not refused.
TEST_F(DistribuicaoMarchant, QuantityLimitWhileAddingAndModifying) {
  Item(1, 1, 20, 10);
  Item(2, 3, 3, 30);
  AbreTela<TF_DistribuicaoMarchant>();
  ASSERT_TRUE(EscolheCliente("200"));
  // Adding more than is free sets what is free.
  messages->ExpectDlg(std::string(kMaior) + "20", ui::mtWarning, ui::mbOK);
  Adiciona({"1001", 25});
  messages->VerifyDone();
  EXPECT_EQ(Distribuido(), "200:1001:20");
  // One opening of the dialog plays three refused saves in a row: the record stays unsaved after
  // each, so the next call types over it. ComDialogo cancels what is left at the end.
  ComDialogo([&](ui::Form& f) {
    auto& d = static_cast<TF_DistribuicaoMarchantDetalhe&>(f);
    EXPECT_EQ(d.Edit_ValorUnitario->Enabled(), false) << "by quantity the price comes from the order";
    messages->ExpectDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ", ui::mtWarning, ui::mbOK);
    EXPECT_FALSE(Preenche(f, {"1001", 1})) << "nothing of it is free";
    messages->ExpectDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ", ui::mtWarning, ui::mbOK);
    EXPECT_FALSE(Preenche(f, {"9999", 1})) << "not in the order";
    messages->ExpectDlg("Quantidade Informada deve ser maior que zero!", ui::mtWarning, ui::mbOK);
    EXPECT_FALSE(Preenche(f, {"3001", 0}));
  },
             [&] { tela->b_adiciona->Click(); });
  messages->VerifyDone();
  // Modifying: 10 of the 20 go back to the order, then the item of 10 may grow to 15 with 5 free.
  Sql("UPDATE TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM SET QUANTIDADE = 10");
  // With 10 stored and 5 added, 5 of the 20 stay free; the first item can therefore grow to 10 + 5
  // = 15.
  Adiciona({"1001", 5});
  EXPECT_EQ(Distribuido(), "200:1001:10 200:1001:5");
  // The modify button works on the current row, so the list is put on the item of 10 first.
  tela->Q_ItemDistribuicao.First();
  messages->ExpectDlg(std::string(kMaior) + "15", ui::mtWarning, ui::mbOK);
  ComDialogo([&](ui::Form& f) { EXPECT_TRUE(Preenche(f, {"1001", 20})); }, [&] { tela->b_modifica->Click(); });
  messages->VerifyDone();
  EXPECT_EQ(Distribuido(), "200:1001:15 200:1001:5");
  // Changing the product drops the old allowance: 3 free of the front quarter, not 3 + 15 (told when
  // the code is left with the item's 15, and again when 10 is typed).
  tela->Q_ItemDistribuicao.First();
  messages->ExpectDlg(std::string(kMaior) + "3", ui::mtWarning, ui::mbOK);
  messages->ExpectDlg(std::string(kMaior) + "3", ui::mtWarning, ui::mbOK);
  ComDialogo([&](ui::Form& f) { EXPECT_TRUE(Preenche(f, {"3001", 10})); }, [&] { tela->b_modifica->Click(); });
  messages->VerifyDone();
  EXPECT_EQ(Distribuido(), "200:3001:3 200:1001:5");
  // Only the 5 of the second item are still placed, which leaves 20 - 5 = 15 of 1001. All 3 of
  // 3001 are placed, so it is missing from the list.
  EXPECT_EQ(Adistribuir(), "1001:15");
}

TEST_F(DistribuicaoMarchant, EmptyDistributionIsKeptUntilLeavingAndLeavingWithProductsLeftAsks) {
  Item(1, 1, 20, 10);
  AbreTela<TF_DistribuicaoMarchant>();
  ASSERT_TRUE(EscolheCliente("200"));
  Adiciona({"1001", 4});
  // The key is read back from the table because the message after the deletion quotes it.
  const std::string chave = Valor("SELECT ID_DISTRIBUICAO_MARCHANT FROM TALVO_VEN.DISTRIBUICAO_MARCHANT").AsString();
  // Deleting the last item tells the distribution has none and keeps it.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("A distribuição de código " + chave + " não possue itens. Verifique.", ui::mtInformation,
                      ui::mbOK);
  try {
    tela->b_exclui->Click();
  } catch (const ui::EAbort&) {
  }
  messages->VerifyDone();
  EXPECT_EQ(Distribuido(), "");
  EXPECT_EQ(Distribuicoes(), 1);
  // Leaving with products left asks; No stays.
  const std::string pergunta = "Não foram distribuídos todos os itens deste Pedido. Deseja sair? ";
  messages->ExpectDlg(pergunta, ui::mtInformation, ui::mbYes | ui::mbNo, ui::mrNo);
  tela->B_Sair->Click();
  messages->VerifyDone();
  EXPECT_TRUE(tela->isVisible());
  EXPECT_EQ(Distribuicoes(), 1);
  // Yes: the distribution without items goes, the one with items stays.
  Cliente(203, "Frios Leste", {7});
  // A second client gets 2 of the 20, so products are still left and the question comes again.
  // There is now one distribution with items and one without, and leaving must delete only the
  // latter.
  ASSERT_TRUE(EscolheCliente("203"));
  Adiciona({"1001", 2});
  EXPECT_EQ(Distribuicoes(), 2);
  // Both messages come from the same click: first the question, then, after Yes, the notice that
  // distributions without items are deleted.
  messages->ExpectDlg(pergunta, ui::mtInformation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
                      ui::mtInformation, ui::mbOK);
  tela->B_Sair->Click();
  messages->VerifyDone();
  EXPECT_FALSE(tela->isVisible());
  EXPECT_EQ(Distribuicoes(), 1);
  EXPECT_EQ(Distribuido(), "203:1001:2");
}

// The other client's item is the control: undoing must remove both items of client 200 and their
// distribution and leave "203:1001:2" alone.
TEST_F(DistribuicaoMarchant, UndoDeletesTheDistributionWithItsItemsAndNothingElse) {
  Item(1, 1, 20, 10);
  AbreTela<TF_DistribuicaoMarchant>();
  Cliente(203, "Frios Leste", {7});
  ASSERT_TRUE(EscolheCliente("203"));
  Adiciona({"1001", 2});
  ASSERT_TRUE(EscolheCliente("200"));
  Adiciona({"1001", 4});
  Adiciona({"1001", 1});
  ASSERT_TRUE(EscolheCliente("200"));
  EXPECT_TRUE(tela->b_desfaz->Enabled()) << "the client's distribution has items";
  // The number is kept before the click, because the question quotes it and the box falls back to
  // "0" once the distribution is gone.
  const std::string numero = tela->Edit_Distribuicao->Text();
  messages->ExpectDlg("Deseja desfazer a Distribuição " + numero + " ?", ui::mtConfirmation, ui::mbYes | ui::mbNo,
                      ui::mrNo);
  tela->b_desfaz->Click();
  EXPECT_EQ(Distribuido(), "203:1001:2 200:1001:4 200:1001:1");
  messages->ExpectDlg("Deseja desfazer a Distribuição " + numero + " ?", ui::mtConfirmation, ui::mbYes | ui::mbNo,
                      ui::mrYes);
  tela->b_desfaz->Click();
  messages->VerifyDone();
  EXPECT_EQ(Distribuido(), "203:1001:2");
  EXPECT_EQ(Distribuicoes(), 1);
  EXPECT_EQ(tela->Edit_Distribuicao->Text(), "0");
  // Both items of the undone distribution are free again: 20 - 2 = 18.
  EXPECT_EQ(Adistribuir(), "1001:18");
  // A distribution of another order cannot be loaded by its number.
  Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) "
      "VALUES (900, 77, 200)");
  // Distribution 900 is of client 200 but of order 77, so knowing its number is not enough to load
  // it. The refusal is only a message here; an EAbort would fail the test.
  tela->Edit_Distribuicao->SetText("900");
  messages->ExpectDlg("Distribuição não Cadastrada. Por Favor Verifique!", ui::mtWarning, ui::mbOK);
  tela->Edit_DistribuicaoExit(tela->Edit_Distribuicao);
  messages->VerifyDone();
}

// --- by weight ---------------------------------------------------------------------------------

class DistribuicaoMarchantPeso : public DistribuicaoMarchant {
protected:
  // The lots weigh 100 kg each and the register says 90 on purpose, so a result shows which of the
  // two averages was used.
  void SetUp() override {
    DistribuicaoMarchant::SetUp();
    // Four carcasses weighing 400 kg in all (90 kg in the register).
    Item(1, 1, 4, 10);
    for (int k = 1; k <= 4; ++k) Lote(k, 1, 100);
  }
  // Hides the inherited Abre, so tests of this fixture get the screen by weight with client 200
  // already chosen. A screen opened before has to be freed first.
  TF_DistribuicaoMarchant* Abre() {
    AbreTela<TF_DistribuicaoMarchantPeso>();
    EXPECT_TRUE(EscolheCliente("200"));
    return tela;
  }
};

TEST_F(DistribuicaoMarchantPeso, ToDistributeTakesTheWeighedLotsAndTheirAverages) {
  // The kit's weight is in its components' lots (it is packed by composition);
  // the hind quarter's own lots count, a lot of another product in its item does not.
  Sql("UPDATE TALVO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 2");
  Item(2, 2, 2, 50);
  // Of this item's lots the two components count, 60 + 70 = 130 kg, or 65 kg for each of the 2
  // kits; the 5 kg of product 1 belong to neither component.
  Lote(11, 2, 60, db::Value(3));
  Lote(12, 2, 70, db::Value(4));
  Lote(13, 2, 5, db::Value(1));
  Item(3, 4, 0.5, 40);
  // Only these 33 kg count for 3002. The item has 0,5 units, and below one unit the average is not
  // divided up to 66 but stays 33.
  Lote(14, 3, 33, db::Value(4));
  Lote(15, 3, 7, db::Value(3));
  Abre();
  EXPECT_EQ(Adistribuir(), "1001:4 2001:2 3002:0,5") << "the kit is not replaced by its components";
  EXPECT_EQ(Adistribuir("PESO_A_DISTRIBUIR"), "1001:400 2001:130 3002:33");
  EXPECT_EQ(Adistribuir("PESO_MEDIO_EMBARCADO"), "1001:100 2001:65 3002:33") << "below 1 the whole weight";
  EXPECT_EQ(Adistribuir("PESO_MEDIO_DISTRIBUIR"), "1001:100 2001:65 3002:33");
  EXPECT_EQ(Adistribuir("PESO_MEDIO_PRODUTO"), "1001:90 2001:0 3002:0");
  EXPECT_TRUE(tela->Label_Distribuicao->isHidden()) << "the client has no distribution yet";
  // 3,5 of 4 carcasses distributed with 330 kg: 70 kg left on 0,5 carcass is the whole average.
  Adiciona({"1001", 3.5, 330});
  // The first eight characters are the first entry with its closing space, so "1001:700" would not
  // match.
  EXPECT_EQ(Adistribuir("PESO_A_DISTRIBUIR").substr(0, 8), "1001:70 ");
  EXPECT_EQ(Adistribuir("PESO_MEDIO_DISTRIBUIR").substr(0, 8), "1001:70 ");
}

TEST_F(DistribuicaoMarchantPeso, LaterItemsOfAProductTakeTheChosenAverage) {
  struct Caso {
    const char* nome;
    int media;
    double quantidade;
    // The weight is the chosen average times the quantity: 2 x 90 = 180 from the register, 2 x 100
    // = 200 shipped, 3 x 93,333 = 280 from what is left. Half a unit gets the whole 93,333, not
    // half of it.
    double peso;  // expected weight of the second item
  } casos[] = {
      {"product's own average", 0, 2, 180},
      {"shipped average", 1, 2, 200},
      // after 120 kg on the first carcass, 280 kg are left on 3: 93,333 kg each
      {"distributed average, 3 units", 2, 3, 280},
      {"distributed average, half a unit", 2, 0.5, 93.333},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Items are deleted before the distributions they point to, and the screen is opened anew so
    // that it starts without the previous case's items.
    Sql("DELETE FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM");
    Sql("DELETE FROM TALVO_VEN.DISTRIBUICAO_MARCHANT");
    if (tela) ui::Free(tela);
    Abre();
    // Index 0 is the registered average, 1 the shipped one and 2 the average of what is still to
    // be distributed.
    tela->RadioGroupPeso->SetItemIndex(c.media);
    Adiciona({"1001", 1, 120});
    EXPECT_EQ(Distribuido(true), "200:1001:1:120") << "the first item keeps the typed weight";
    // The typed 999 must not survive: from the second item of a product on, the weight is
    // computed.
    Adiciona({"1001", c.quantidade, 999});
    EXPECT_EQ(Distribuido(true), "200:1001:1:120 200:1001:" + db::FormatFloat("0.###", c.quantidade) + ":" +
                                     db::FormatFloat("0.###", c.peso));
  }
}

TEST_F(DistribuicaoMarchantPeso, AveragesComeFromTheRowOfTheProductBeingDistributed) {
  // The code "0500" sorts before "1001", which puts the ribs on the first row of the list.
  Produto(5, "0500", "Costela bovina", 20);
  Item(2, 5, 10, 18);
  for (int k = 11; k <= 20; ++k) Lote(k, 2, 30);
  Abre();
  Adiciona({"1001", 1, 120});
  ASSERT_EQ(Adistribuir(), "0500:10 1001:3");
  tela->RadioGroupPeso->SetItemIndex(1);
  // The grid stands on the ribs (30 kg each) while a carcass (100 kg each) is distributed.
  ComDialogo(
      [&](ui::Form& f) {
        // The list is moved inside the handler, when the dialog is already open, so the wrong row
        // is current while the item is filled and saved.
        tela->Q_Produto.First();
        ASSERT_EQ(tela->Q_Produto.FieldByName("CODIGO_PRODUTO").AsString(), "0500");
        Preenche(f, {"1001", 2, 999});
      },
      [&] { tela->b_adiciona->Click(); });
  // Two carcasses at 100 kg make 200; the average of the current row would have given 2 x 30 = 60.
  EXPECT_EQ(Distribuido(true), "200:1001:1:120 200:1001:2:200");
}

TEST_F(DistribuicaoMarchantPeso, SpeciesClientsAndANewDistributionPerItemWhileTheNumberIsHidden) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
      "(2, 'Carteira', 'CA'), (3, 'Boleto Banco Sul', 'CO')");
  // Type "CO" needs such a row for its species. Species 3 gets one and species 1 does not; species
  // 2 has another type and passes without it.
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (1, 3)");
  Abre();
  const std::string semConta =
      "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! ";
  struct Caso {
    const char* nome;
    std::string especie;
    bool aceita;
  } casos[] = {
      {"\"CO\" without an account row", "1", false},
      {"unknown species", "77", false},
      {"another type", "2", true},
      {"\"CO\" with an account row", "3", true},
      {"none", "0", true},
  };
  int distribuicoes = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    tela->Edit_Especie->SetText(c.especie);
    if (!c.aceita) messages->ExpectShowMessage(semConta);
    // Half a carcass per case keeps the order from running out: the three accepted cases use 1,5
    // of the 4.
    Adiciona({"1001", 0.5, 10});
    messages->VerifyDone();
    // While the distribution number is hidden, each accepted item opens a distribution of its own,
    // so the count rises by one per accepted case and ends at 3.
    if (c.aceita) ++distribuicoes;
    EXPECT_EQ(Distribuicoes(), distribuicoes) << "a refused species writes nothing";
  }
  // Of the three distributions, those with species 2 and 3 have a value; "0" means none and is
  // stored as null.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.DISTRIBUICAO_MARCHANT WHERE CODIGO_CLIENTE = 200 AND "
                  "ID_ESPECIE_COBRANCA IS NOT NULL")
                .AsInteger(),
            2);
  // A client of the order's client's other agent is accepted; a client of no agent of it is not.
  EXPECT_TRUE(EscolheCliente("202"));
  EXPECT_EQ(tela->Label_Cliente->Caption(), "Casa de Carnes Oeste Ltda");
  // The client has no history row at all, so it is the missing agent that refuses it, with the
  // same text as a block.
  Cliente(204, "Sem Agente", {});
  messages->ExpectShowMessage("Cliente bloqueado!");
  EXPECT_FALSE(EscolheCliente("204"));
  messages->VerifyDone();
  // Choosing the client with distributions shows the number, so the next item joins it.
  ASSERT_TRUE(EscolheCliente("200"));
  EXPECT_FALSE(tela->Edit_Distribuicao->isHidden());
  tela->Edit_Especie->SetText("0");
  // The number is visible now, so the item goes into an existing distribution and the count stays
  // at 3.
  Adiciona({"1001", 0.5, 10});
  EXPECT_EQ(Distribuicoes(), distribuicoes);
}

// --- the billing screen ------------------------------------------------------------------------

TEST_F(DistribuicaoMarchant, BillingScreenOpensTheScreenOfItsModeOnTheCurrentLoadList) {
  Item(1, 1, 20, 10);
  // A merchant order: its agent is its client itself, with a commission of the merchant kind.
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Marchant', 'R')");
  // Client 300 and agent 7 now share entity 300, which is what makes the order a merchant order,
  // together with the commission of kind 'R'.
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = CODIGO_CLIENTE");
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET ID_ENTIDADE = 300, ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 7");
  // The parameter decides the screen: "A" opens the one by quantity, "M" the one by weight.
  for (const char* modo : {"A", "M"}) {
    SCOPED_TRACE(modo);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = :m", {{"m", std::string(modo)}});
    if (f) ui::Free(f);
    Abre();
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(kRomaneio)));
    // The row was reached by Locate, so the buttons are updated explicitly before the visibility
    // of "Dis&tribuir" is checked.
    f->AtualizaBotoesRomaneio();
    EXPECT_TRUE(f->b_distribuir->Visible()) << "a pending load list with a merchant order";
    std::string lista;
    const char* classe = std::string(modo) == "A" ? "TF_DistribuicaoMarchant" : "TF_DistribuicaoMarchantPeso";
    dialogs->On(classe, [&](ui::Form& d) {
      auto& t = static_cast<TF_DistribuicaoMarchant&>(d);
      lista = t.Label_Pedido->Caption() + " " + std::to_string(t.Q_Produto.RecordCount());
      return static_cast<int>(ui::mrCancel);
    });
    f->b_distribuirClick(f);
    dialogs->Remove(classe);
    // This is order number 501 with a single product row, read from the opened screen, so it
    // proves that the current load list was handed over.
    EXPECT_EQ(lista, "501 1");
  }
}

// --- review pictures ---------------------------------------------------------------------------

TEST_F(DistribuicaoMarchant, ReviewPictures) {
  Item(1, 1, 20, 10);
  Item(2, 2, 3, 50);
  AbreTela<TF_DistribuicaoMarchant>();
  ASSERT_TRUE(EscolheCliente("200"));
  tela->Edit_Condicao->SetText("30");
  tela->Edit_CondicaoExit(tela->Edit_Condicao);
  Adiciona({"1001", 8});
  // The picture is taken while the record is filled but not saved, so the dialog shows its values.
  // It is saved afterwards, so that the picture of the screen has both items.
  ComDialogo(
      [&](ui::Form& f) {
        auto& d = static_cast<TF_DistribuicaoMarchantDetalhe&>(f);
        d.MainTable->FieldByName("CODIGO_PRODUTO").SetAsString("3002");
        d.Edit_Produto->Refresh();
        d.Edit_ProdutoExit(d.Edit_Produto);
        d.MainTable->FieldByName("QUANTIDADE").SetAsFloat(4);
        d.Edit_Quantidade->Refresh();
        // Pending events are processed first, so that the refreshed boxes are drawn when the
        // picture is taken.
        ui::Application::ProcessMessages();
        EXPECT_FALSE(Foto(&f, "TF_DistribuicaoMarchantDetalhe").empty());
        d.Grava();
      },
      [&] { tela->b_adiciona->Click(); });
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(tela, "TF_DistribuicaoMarchant").empty());
}

TEST_F(DistribuicaoMarchantPeso, ReviewPictures) {
  Produto(5, "0500", "Costela bovina", 20);
  Item(2, 5, 10, 18);
  for (int k = 11; k <= 20; ++k) Lote(k, 2, 30);
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'Carteira', 'CA')");
  Abre();
  tela->Edit_Especie->SetText("2");
  tela->Edit_EspecieExit(tela->Edit_Especie);
  Adiciona({"1001", 1, 120});
  ASSERT_TRUE(EscolheCliente("200"));  // the client's distribution, so the next item joins it
  ComDialogo(
      [&](ui::Form& f) {
        auto& d = static_cast<TF_DistribuicaoMarchantDetalhe&>(f);
        d.MainTable->FieldByName("CODIGO_PRODUTO").SetAsString("0500");
        d.Edit_Produto->Refresh();
        d.Edit_ProdutoExit(d.Edit_Produto);
        d.MainTable->FieldByName("QUANTIDADE").SetAsFloat(4);
        // This is the first item of the ribs, so the typed weight stays and is not replaced by an
        // average.
        d.MainTable->FieldByName("PESO_MARCHANT").SetAsFloat(118.5);
        d.Edit_Quantidade->Refresh();
        d.Edit_Peso->Refresh();
        ui::Application::ProcessMessages();
        EXPECT_FALSE(Foto(&f, "TF_DistribuicaoMarchantDetalhePeso").empty());
        d.Grava();
      },
      [&] { tela->b_adiciona->Click(); });
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(tela, "TF_DistribuicaoMarchantPeso").empty());
}

}  // namespace
}  // namespace fat
