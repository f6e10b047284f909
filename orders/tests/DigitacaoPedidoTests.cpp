// The order list over a small company: situations, visibility, the search,
// marks and items, footers, the load-list checks and the move refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "database/Schema.h"
#include "database/packages/Packages.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

// Fixture around one logged-in session and one company. SetUp seeds the reference rows and leaves
// orders to the test; Abre creates the form, which works on the same session through the global
// data module. A test can therefore write with Sql, act through the form and read the tables back,
// with no second connection in between.
class DigitacaoPedido : public ui::testing::ScreenTest {
protected:
  // The order of the steps counts: the users must exist before the login, and the login must come
  // before USER is read, because Bind passes usuario_ to the rows that grant companies and rights.
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    // The global pointer is swapped for the fixture's own module and the old value kept, so that
    // TearDown can put it back for whatever runs next.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    // The module gets a raw pointer while session_ keeps the ownership. That is why TearDown
    // detaches the handle while the session is still alive.
    module_.Database1.AttachHandle(session_.get());
    // "_" in the name: the permission query once matched VENDXA's row too.
    session_->CreateUser("VEND_A", "pw");
    session_->CreateUser("VENDXA", "pw");
    session_->Login("VEND_A", "pw");
    // The name is read back from the database instead of repeating the login text, so the bound
    // rows carry exactly what USER gives in the queries.
    usuario_ = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    // A whole day number without a time of day, taken from the database's clock. Tests get other
    // days by plain arithmetic, such as hoje_ - 40 for an order issued 40 days ago.
    hoje_ = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (120, 'AGRI TALVO')");
    // The user is permitted in companies 1 and 120. Moving an order depends on this: with company
    // 1 current, 120 is the one destination left to offer.
    Bind("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 1)");
    Bind("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 120)");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO, SENHA_SINTEGRA) "
        "VALUES (1, 'R', 0, 'segredo-sefaz')");
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (1058)");
    // The session user can view and cancel but is given no ALTERAR_PEDIDOS; that right sits on
    // VENDXA's row alone. Entity 90 is also representative 90's, which is how "own orders" are
    // recognised.
    Bind("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, CANCELAR_PEDIDO) "
         "VALUES (1, :u, 90, 1, 1)");
    // Another user whose name the session user's matches only with LIKE's "_".
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, ALTERAR_PEDIDOS) VALUES (0, 'VENDXA', 1)");
    // Two sellers with matching entity and representative codes, 90 and 91, so that an order can
    // belong to the user or to somebody else.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (90, 'Vendedor Um', 90)");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (91, 'Vendedor Dois', 91)");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (90, 90, 'UM')");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (91, 91, 'DOIS')");
    for (int c : {1, 2}) {
      Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (" + std::to_string(c) +
          ", 'Cliente', " + std::to_string(c) + ")");
    }
    // Clients are listed with their credit situation.
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
        "VALUES (1, 10, 'LIBERADO')");
    // The name holds an apostrophe and a percent sign on purpose: both must come through unchanged
    // in the messages that quote the client. The doubled quote is the SQL literal's way of writing
    // one.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, "
        "SEQUENCIAL_SITUACAO_CLIENTE, UF) VALUES (1, 1, 'MERCADO O''BRIEN 100% LTDA', 'OBRIEN', '11222333000181', 1, 'MS')");
    // This client has no UF, so an order of client 2 finds no state to join and its region code
    // stays empty in the list.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, "
        "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (2, 2, 'ACOUGUE SUL', 'SUL', '99888777000100', 1)");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 1, 'PADRAO')");
    // The table order 5010 uses to get a blank situation; InserePedido takes table 1 unless told
    // otherwise.
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
        "VARIACAO_UNIDADE_VENDIDA, TIPO_QTDE_NEGOCIADA) VALUES (2, 2, 'MIX', 2, 'Q')");
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (1, '30', '30 DIAS')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NECESSITA_APROVACAO) "
        "VALUES (1, 'VENDA', 'S')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
    Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'NORTE')");
    Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (2, 'SUL')");
    // A net weight of 1 kg makes an item's weight equal to its quantity, which keeps the expected
    // detail footers simple: quantity 3,000 and weight 3,000.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
        "VALUES (1, '100', 'PICANHA', 'KG', 1)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
        "VALUES (2, '200', 'CAIXA COSTELA', 'KG', 20)");
    // Load list 70 is already shipped (EXPEDIDO 1). The button and move refusals rely on that, and
    // the freight check puts its two orders on the same list.
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (70, 1, 1)");
  }
  // The form goes first, because it works on the module and the session. The handle is detached
  // before the global is restored, and session_ itself is destroyed later, with the fixture's
  // members.
  void TearDown() override {
    ui::Free(f);
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // Runs a statement whose single bind is :u, the session user. It works only once usuario_ has
  // been read in SetUp.
  void Bind(const std::string& s) { session_->ExecuteWith(s, {{"u", db::Value(usuario_)}}); }

  // An order to insert, filled by position, so the order of the members is part of its use: {5010,
  // "E", 1, 0, 1, 90, 2} is a closed order of today in region 1, of representative 90, with price
  // table 2.
  struct Pedido {
    int seq;
    const char* situacao;
    int fechado = 1;
    // Days before today: 0 is issued today, 40 lies outside a search for today's orders.
    int diasAtras = 0;
    int regiao = 1;
    int representante = 90;
    int tabela = 1;
    const char* sintegra = "H";
  };
  // The value p.seq is bound to both SEQUENCIAL_PEDIDO and NUMERO_PEDIDO, so a test can use 5001
  // as the key in SQL and as the number typed into the search. Company, category, charge kind and
  // payment condition are fixed at 1; tests that need others update the row afterwards.
  void InserePedido(const Pedido& p, int cliente = 1) {
    session_->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO, SITUACAO_SINTEGRA) "
        "VALUES (:s, 1, :s, :c, :d, :sit, :f, 1, 1, 1, :r, :reg, :t, :sin)",
        {{"s", db::Value(p.seq)}, {"c", db::Value(cliente)}, {"d", db::Value(hoje_ - p.diasAtras)},
         {"sit", db::Value(p.situacao)}, {"f", db::Value(p.fechado)}, {"r", db::Value(p.representante)},
         {"reg", db::Value(p.regiao)}, {"t", db::Value(p.tabela)}, {"sin", db::Value(p.sintegra)}});
  }
  // Each item is of product 1. The id is the table's key, so it must differ across all orders of a
  // test and not just within one. The shipped flag and the shipped quantity are separate: flag 0
  // with quantity 1 describes an item that is partly shipped.
  void Item(int id, int pedido, double quantidade, double preco, int expedido = 0, double qtdExpedida = 0) {
    session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_EXPEDIDO) VALUES (:i, :p, 1, :q, :v, :e, :qe)",
        {{"i", db::Value(id)}, {"p", db::Value(pedido)}, {"q", db::Value(quantidade)}, {"v", db::Value(preco)},
         {"e", db::Value(expedido)}, {"qe", db::Value(qtdExpedida)}});
  }
  // Overwrites f, and TearDown frees just the last one. A test that opens the list twice frees the
  // first form before it calls this again.
  TF_DigitacaoPedido* Abre() {
    f = app->CreateForm<TF_DigitacaoPedido>();
    f->Show();
    return f;
  }
  // Searches as a user would: column, operator, text, button. Of the column indexes used here, 0
  // is the order number, 3 the client code, 4 the CGC, 5 the sales team and 6 the sales region; 1
  // with an empty text lists what the other filters allow. Period and situation boxes are not
  // touched, so a value set earlier still counts.
  void Pesquisa(int campo, const std::string& op, const std::string& texto) {
    f->ComboCampo->SetItemIndex(campo);
    f->ComboOperador->SetText(op);
    f->Word_Search->SetText(texto);
    f->B_Localiza->Click();
  }
  // "number:situation" per listed row.
  std::vector<std::string> Linhas(const char* coluna = "SITUACAO_PED") {
    std::vector<std::string> out;
    auto& q = f->MainTable;
    // With an empty column name nothing follows the colon: Linhas("") gives "5002:" for order
    // 5002. The rows keep the list's own order, so the expected vectors check the sorting too.
    for (q.First(); !q.Eof(); q.Next())
      out.push_back(q.FieldByName("NUMERO_PEDIDO").AsString() + ":" +
                    (*coluna ? q.FieldByName(coluna).AsString() : std::string()));
    // Reading moves the dataset, so it goes back to the first row. A test that needs another
    // current order has to locate it after this call, not before.
    q.First();
    return out;
  }
  // The order numbers the list has left in TALVO.CLAUSULA_IN under key 2. A set, because neither
  // the order of the rows nor a repeated number matters to the tests.
  std::set<int> ChaveDois() {
    std::set<int> out;
    auto st = session_->Prepare("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2");
    while (st.Step()) out.insert(static_cast<int>(st.Column(0).AsInteger()));
    return out;
  }

  std::unique_ptr<db::Connection> session_;
  // Declared after session_, so it is destroyed before it and does not outlive the connection it
  // was attached to.
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_DigitacaoPedido* f = nullptr;
  std::string usuario_;
  double hoje_ = 0;
};

}  // namespace

// Checks the period index of the search against fixed days, so the result does not depend on the
// day the test runs. The days are serial numbers in which adding 1 is the next day; 46388 is
// 01/01/2027, hence 46388 - 31 is 01/12/2026.
TEST(PeriodoPesquisa, PeriodsOfTheSearch) {
  // 18/12/2026 is a Friday; 14/12 its Monday; 01/01/2027 a Friday, 03/01/2027 a Sunday.
  const double sexta = 46374, domingo = 46390, janeiro = 46388;
  // Both expected limits belong to the period, so a single day has inicio equal to fim.
  struct Caso {
    int periodo;
    double hoje, inicio, fim;
  } casos[] = {
      {0, sexta, sexta, sexta},
      {1, sexta, sexta - 1, sexta - 1},
      {2, sexta, sexta - 4, sexta},
      {2, sexta - 4, sexta - 4, sexta - 4},           // "Esta Semana" on a Monday: that Monday
      {3, domingo, domingo - 13, domingo - 7},        // "Semana Passada" on a Sunday
      {4, sexta, sexta - 17, sexta},
      {5, janeiro, janeiro - 31, janeiro - 1},        // "Mês Passado" in January: all December
      {6, sexta, 100, 200},
  };
  for (const Caso& c : casos) {
    // The added 0.4 is a time of day and must not reach the result. The last two arguments are the
    // typed dates: only period 6 uses them, cut to whole days, 100.7 to 100 and 200.2 to 200.
    const auto [inicio, fim] = PeriodoPesquisa(c.periodo, c.hoje + 0.4, 100.7, 200.2);
    EXPECT_EQ(inicio, c.inicio) << c.periodo << " on " << c.hoje;
    EXPECT_EQ(fim, c.fim) << c.periodo << " on " << c.hoje;
  }
}

// The value of an item by the quantity that counts for it. Traced: 3 x 10.005 = 30.015, rounded to
// 30.02; weighed 2.5 x 10 = 25; two units of 4.5 kg at 10 = 90; the same two by a net weight of 5
// = 100; three shipped units at 7 = 21, although five were ordered.
TEST(ValorItemPedido, ShippedOrNotByUnitOrKilo) {
  using database::packages::ItemValor;
  // The item is filled by position: shipped flag, sale by weight or unit, weighed quantity, price,
  // shipped count, ordered quantity, average weight. Then, after a text left blank here, come the
  // unit, the net weight, the country and two currencies.
  struct Caso {
    const char* nome;
    ItemValor item;
    double valor;
  } casos[] = {
      {"weight item", {0, "P", 0, 10.005, 0, 3}, 30.02},
      {"shipped weight item uses the weighed quantity", {1, "P", 2.5, 10, 0, 3}, 25},
      {"unit item of a kilo product: quantity x average weight", {0, "U", 0, 10, 0, 2, 4.5, "", "KG"}, 90},
      {"shipped unit item of a kilo product, not weighed: net weight", {1, "U", 0, 10, 0, 2, 0, "", "KG", 5}, 100},
      {"shipped unit item: shipped count", {1, "U", 0, 7, 3, 5, 0, "", "CX"}, 21},
      {"foreign-currency table of country 5860 keeps three decimals",
       {0, "P", 0, 1.0005, 0, 1, 0, "", "KG", 0, 5860, "USD", "USD"}, 1.001},
      {"another country rounds to two", {0, "P", 0, 1.0005, 0, 1, 0, "", "KG", 0, 1058, "USD", "USD"}, 1.0},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place and no more, so a result that was not
  // rounded fails: 1.0005 is neither 1.001 nor 1.0.
  for (const Caso& c : casos) EXPECT_DOUBLE_EQ(database::packages::ValorItemPedido(c.item), c.valor) << c.nome;
}

// Ten orders, one for each way a row gets its situation text, then the same ten under the
// situation boxes. Both stages share the rows, so the counts further down are counts out of ten.
TEST_F(DigitacaoPedido, SituationsConditionsAndTheRowNoRuleMatches) {
  InserePedido({5001, "E", 0});                 // open: incomplete
  InserePedido({5002, "E"});                     // closed without items: incomplete
  InserePedido({5003, "E"});
  Item(1, 5003, 2, 10);                          // closed with items: pending
  InserePedido({5004, "A"});
  Item(2, 5004, 2, 10, 1);                       // every item shipped
  InserePedido({5005, "A"});
  // The flag is 0 but one unit has gone out. That alone makes the order "Em Expedição", since item
  // 4 has nothing shipped.
  Item(3, 5005, 2, 10, 0, 1);
  Item(4, 5005, 2, 10);                          // some shipped
  InserePedido({5006, "A"});
  Item(5, 5006, 2, 10);
  InserePedido({5007, "C"});
  InserePedido({5008, "F"});
  InserePedido({5009, "R"});
  InserePedido({5010, "E", 1, 0, 1, 90, 2});     // a mix table gives no PEDIDO_MIX: no rule
  Item(6, 5010, 2, 10);
  Abre();
  Pesquisa(1, "=", "");
  // The highest number comes first, and later lines index into this order: position 3 is 5007, 7
  // is 5003, 8 is 5002. Order 5010 stays in the list with an empty situation as long as no box
  // filters it.
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"5010:", "5009:Reprovado", "5008:Faturado", "5007:Cancelado",
                                                 "5006:Aprovado", "5005:Em Expedição", "5004:Expedido", "5003:Pendente",
                                                 "5002:Incompleto", "5001:Incompleto"}));
  EXPECT_EQ(Linhas("CONDICAO_PEDIDO")[3], "5007:CANCELADO");
  // Both orders are stored as 'E' and closed. The computed column tells them apart by their items:
  // 5003 has one and reads C, 5002 has none and stays E.
  EXPECT_EQ(Linhas("SITUACAO_PEDIDO")[7], "5003:C");
  EXPECT_EQ(Linhas("SITUACAO_PEDIDO")[8], "5002:E");

  // One box unticked: the row no rule matches leaves the list.
  f->cbReprovados->SetChecked(false);
  // The "all" box follows the eight single ones: unticking one clears it, and ticking that one
  // again sets it.
  EXPECT_FALSE(f->cbSituacoes->Checked());
  f->B_Localiza->Click();
  // Ten less the refused order 5009 and less 5010, whose empty situation matches none of the seven
  // ticked boxes.
  EXPECT_EQ(f->MainTable.RecordCount(), 8);
  f->cbReprovados->SetChecked(true);
  EXPECT_TRUE(f->cbSituacoes->Checked()) << "all eight ticked again";
  // In the other direction, the "all" box drives the single ones: clearing it clears them.
  f->cbSituacoes->SetChecked(false);
  for (auto* c : {f->cbIncompletos, f->cbPendentes, f->cbExpedidos}) EXPECT_FALSE(c->Checked());
  f->B_Localiza->Click();
  EXPECT_EQ(f->MainTable.RecordCount(), 10) << "none ticked: every situation";
}

// Who sees which order, by the employee's rights, granted regions, own orders and team membership.
// The same three orders stay in place while the rights change step by step, so a step starts from
// what the previous one left.
TEST_F(DigitacaoPedido, VisibilityByRightsRegionsOwnOrdersAndTeams) {
  InserePedido({5001, "E", 1, 0, 1, 90});
  InserePedido({5002, "E", 1, 0, 2, 91});
  // The key 7 and the code 12 differ, so a search for 12 proves that the code is compared and not
  // the key.
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (7, 12, 'EQUIPE')");
  InserePedido({5003, "E", 1, 0, 2, 91});
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_EQUIPE_VENDA = 7 WHERE SEQUENCIAL_PEDIDO = 5003");
  // Region 1 is the one region granted to the user. It has no effect while VISUALIZAR_PEDIDOS is
  // 1, and it is what limits the list to 5001 once that is 0.
  Bind("INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, :u)");
  Abre();
  // The adjustments have no WHERE, so they change VENDXA's row as well. Order 5003 is missing from
  // all three lists because it has a team and the user is not in it.
  struct Caso {
    const char* nome;
    const char* ajuste;
    std::vector<std::string> pedidos;
  } casos[] = {
      {"every region, no team", "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1", {"5002:", "5001:"}},
      {"own regions only", "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0", {"5001:"}},
      {"own orders: the representative is the user's entity",
       "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 1", {"5001:"}},
  };
  for (const Caso& c : casos) {
    Sql(c.ajuste);
    Pesquisa(1, "=", "");
    EXPECT_EQ(Linhas(""), c.pedidos) << c.nome;
  }
  // Lifts the own-orders limit again. Left on, it would hide 5003, which is representative 91's,
  // and the team cases would prove nothing.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0");
  Bind("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (7, :u, 1)");
  // The text "12-A" still finds team 12, so the letters and the dash around the code do not spoil
  // the search.
  Pesquisa(5, "=", "12-A");
  EXPECT_EQ(Linhas("CODIGO_EQUIPE_VENDA"), std::vector<std::string>{"5003:12"}) << "team 12, only orders with a team";
  // The user remains a member, but without the right to see the team's orders. What is left to a
  // member is an order the user typed, and 5003 names nobody.
  Sql("UPDATE TALVO_VEN.EQUIPE_VENDA_USUARIO SET VISUALIZA_PEDIDO_EQUIPE = 0");
  Pesquisa(5, "=", "12");
  EXPECT_EQ(f->MainTable.RecordCount(), 0) << "not typed by the user";
  // VENDXA's row stays and has by now the right to view, so a name matched with LIKE would still
  // bring orders. An empty list shows that the user's own row is required.
  Sql("DELETE TALVO_RH.FUNCIONARIO WHERE ID_FUNCIONARIO = 1");
  Pesquisa(1, "=", "");
  EXPECT_EQ(f->MainTable.RecordCount(), 0) << "no employee row: no orders";
}

// A search by number sets period and boxes aside; the other searches keep them. The second half
// checks that typed text is compared letter for letter, with a percent sign and with an
// apostrophe.
TEST_F(DigitacaoPedido, NumberSearchIgnoresPeriodAndBoxesAndTextIsFoundLiterally) {
  InserePedido({5001, "E", 1, 40});
  InserePedido({5002, "C", 1, 40}, 2);
  InserePedido({5003, "E"});
  Abre();
  // Stays unticked until the last search, so 5002 can appear before that through its number alone.
  f->cbCancelados->SetChecked(false);
  Pesquisa(0, "=", "5002");
  EXPECT_EQ(Linhas(), std::vector<std::string>{"5002:Cancelado"}) << "a month ago, cancelled, found by number";
  // An empty number is no number search: the period of today drops 5001 and 5002, both 40 days
  // old, and the boxes apply again.
  Pesquisa(0, "=", "");
  EXPECT_EQ(Linhas(), std::vector<std::string>{"5003:Incompleto"}) << "empty text: today and the boxes";
  Pesquisa(3, "Contendo", "1");
  // Index 6 is the period with typed dates. Starting 60 days back takes in the orders from 40 days
  // ago, so from here on an empty result is due to the text and not to the date.
  f->ComboPeriodo->SetItemIndex(6);
  f->Data->SetDate(hoje_ - 60);
  Pesquisa(4, "Contendo", "%");
  EXPECT_EQ(f->MainTable.RecordCount(), 0) << "a typed % is no wildcard";
  // Stores 11%22'3 as the CGC, with the doubled quote standing for one. The next search for %22'
  // can match only if the percent sign and the quote reach the comparison as plain characters.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '11%22''3' WHERE CODIGO_CLIENTE = 1");
  Pesquisa(4, "Contendo", "%22'");
  // Both of client 1's orders, the old and the new. Order 5002 belongs to client 2, whose CGC has
  // no such text.
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"5003:Incompleto", "5001:Incompleto"}));
  f->cbCancelados->SetChecked(true);
  Pesquisa(3, "Contendo", "2");
  EXPECT_EQ(Linhas(), std::vector<std::string>{"5002:Cancelado"}) << "client code through its text form";
}

// The list row is the order record the later screens read: it carries the order's own columns, with
// the values stored, besides the computed ones.
TEST_F(DigitacaoPedido, TheListRowCarriesTheOrdersOwnColumns) {
  InserePedido({5001, "E"});
  Sql("UPDATE TALVO_VEN.PEDIDO SET VALOR_NEGOCIADO = 1234.5, TOLERANCIA = 2.5, NUMERO_PEDIDO_AFV = 'AFV-7', "
      "ACEITA_PEDIDO_PARCIAL = 1, MOTIVO_PENDENCIA = 'AGUARDA CLIENTE' WHERE SEQUENCIAL_PEDIDO = 5001");
  Abre();
  Pesquisa(0, "=", "5001");
  // An ASSERT, since the reads below need a current row and would say nothing useful without one.
  ASSERT_EQ(f->MainTable.RecordCount(), 1);
  // FindField gives null for a column that is not there, and EXPECT goes on after a failure, so
  // one run names all the missing columns.
  for (const char* c :
       {"SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_MOTIVO_CANCELAMENTO", "VALOR", "DATA_APROVACAO", "SEQUENCIAL_FATURA",
        "IMPRESSO", "HORA_CHEGADA", "DATA_AGENDAMENTO", "CODIGO_ERRO", "REIMPRIMIR_NOTA", "DATA_IMPRESSAO_NOTA",
        "SEQUENCIAL_PEDIDO_PRINCIPAL", "DATA_VENCIMENTO", "ID_PROPRIEDADE_RURAL", "QUANTIDADE_ITENS",
        "CODIGO_EMPRESA_TRANSFERENCIA", "PERCENTUAL_FRETE", "MARGEM_PEDIDO", "DESPESA_ADICIONAL",
        "SEQUENCIAL_ROMANEIO_ANTERIOR", "CAIXA_POSTAL", "VALOR_SEGURO", "SEQUENCIAL_ROMANEIO_ANTECIPADO",
        "SITUACAO_SEFAZ_EXPEDICAO", "SITUACAO_SEFAZ_FATURAMENTO", "CODIGO_EMPRESA_DESTINO", "UTILIZA_COTA_ESTOQUE",
        "BLOQUEIA_FORMA_EXPEDICAO"})
    EXPECT_NE(f->MainTable.FindField(c), nullptr) << c;
  EXPECT_EQ(f->MainTable.FieldByName("VALOR_NEGOCIADO").AsFloat(), 1234.5);
  EXPECT_EQ(f->MainTable.FieldByName("TOLERANCIA").AsFloat(), 2.5);
  EXPECT_EQ(f->MainTable.FieldByName("NUMERO_PEDIDO_AFV").AsString(), "AFV-7");
  EXPECT_EQ(f->MainTable.FieldByName("ACEITA_PEDIDO_PARCIAL").AsInteger(), 1);
  EXPECT_EQ(f->MainTable.FieldByName("MOTIVO_PENDENCIA").AsString(), "AGUARDA CLIENTE");
}

// Sums, marks and item details over orders where one order fills two rows. The list has 4 rows for
// 3 orders, and each total has to say which of the two it counts.
TEST_F(DigitacaoPedido, MarksUnderAGridFilterKeyTwoItemsAndFooters) {
  for (int p : {5001, 5002, 5003}) InserePedido({p, "E"});
  Item(1, 5001, 2, 10);
  Item(2, 5001, 1, 5);
  Item(3, 5002, 1, 7);
  // Order 5001 has two invoices: two rows, counted once.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (1, 1, 11, 5001)");
  // The second invoice of 5001 doubles its row through the join. Without care in the footer its 25
  // would be added twice, giving 57 instead of 32.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (2, 1, 12, 5001)");
  Abre();
  Pesquisa(1, "=", "");
  ASSERT_EQ(f->MainTable.RecordCount(), 4);
  // The numbers under key 2 are the listed orders; the double row of 5001 adds nothing.
  EXPECT_EQ(ChaveDois(), (std::set<int>{5001, 5002, 5003}));
  EXPECT_EQ(f->TextoRodapeQuantidade(), "Quantidade->");
  EXPECT_EQ(f->TextoRodapePedidos(), "3 Pedidos");
  EXPECT_EQ(f->MainTable.FieldByName("VALOR_TOTAL_GERAL").AsFloat(), 32) << "25 + 7, the invoice rows once";
  // Items are read per order: the first listed (5003, none) on opening, then each order expanded.
  EXPECT_EQ(f->Q_ItemPedido.RecordCount(), 0);
  // What expanding an order must show. For 5001 the footer adds 2 + 1 = 3 in quantity and 2 x 10 +
  // 1 x 5 = 25,00 in value; an order without items still gets a footer, of zeros.
  struct Itens {
    int pedido;
    size_t linhas;
    ui::GridDetailRow rodape;  // Produto, Descrição, Quantidade, Peso, Und., Unitário, Total, Qtde Original
  } itens[] = {
      {5001, 2, {"", "", "3,000", "3,000", "", "", "25,00", "0,000"}},
      {5002, 1, {"", "", "1,000", "1,000", "", "", "7,00", "0,000"}},
      {5003, 0, {"", "", "0,000", "0,000", "", "", "0,00", "0,000"}},
  };
  for (const Itens& i : itens) {
    ui::GridRecord pedido;
    // Stops at the first row with the number, so for 5001, which is listed twice, the first of its
    // rows is expanded.
    for (int r = 0; r < f->view_Pedido->ViewRecordCount() && !pedido.IsValid(); ++r)
      if (f->view_Pedido->ViewRecord(r).Value("NUMERO_PEDIDO").AsInteger() == i.pedido)
        pedido = f->view_Pedido->ViewRecord(r);
    f->view_Pedido->SetMasterExpanded(pedido, true);
    EXPECT_EQ(f->view_Pedido->DetailRowsOf(pedido).size(), i.linhas) << i.pedido;
    EXPECT_EQ(f->view_Pedido->DetailFooterOf(pedido), i.rodape) << i.pedido;
  }
  f->view_Pedido->CollapseAllMasters();

  // With 5002 hidden, the two rows of 5001 and the one of 5003 remain in the view when the marks
  // are set.
  f->view_Pedido->SetFilter([](const ui::GridRecord& r) { return r.Value("NUMERO_PEDIDO").AsInteger() != 5002; });
  f->MarcaTodos(1);
  EXPECT_EQ(f->QuantidadeMarcados(), 3);
  f->view_Pedido->SetFilter(nullptr);
  EXPECT_EQ(f->QuantidadeMarcados(), 3) << "5002 filtered out keeps its mark";
  // Two inversions must bring back the same marks, so the count is compared after the pair.
  f->InverteMarcas();
  f->InverteMarcas();
  EXPECT_EQ(f->QuantidadeMarcados(), 3);
  EXPECT_FALSE(f->vSelecao);
  // Marks belong to the screen. An empty DATA_ALTERACAO in the whole table shows that marking did
  // not write to the orders.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE DATA_ALTERACAO IS NOT NULL").AsInteger(), 0);

  // No order has this number. With an empty list the order count is blank and not "0 Pedidos", and
  // the item query is closed instead of staying on the last order.
  Pesquisa(0, "=", "9999");
  EXPECT_EQ(f->TextoRodapePedidos(), "") << "an empty list shows no count";
  EXPECT_FALSE(f->Q_ItemPedido.Active());
}

// The buttons follow the current row, while rights and refusals are checked on the click. The move
// checks are met one by one: on a load list, cancelled, still open.
TEST_F(DigitacaoPedido, RowButtonsRightsRefusalsAndMoveChecksInOrder) {
  InserePedido({5001, "A"});
  Item(1, 5001, 1, 10);
  // The contract number alone is enough to block the edit button; the order stays approved and on
  // no load list.
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_CONTRATO = 3 WHERE SEQUENCIAL_PEDIDO = 5001");
  InserePedido({5002, "A"});
  Item(2, 5002, 1, 10);
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70 WHERE SEQUENCIAL_PEDIDO = 5002");
  InserePedido({5003, "C"});
  InserePedido({5004, "E", 0});
  Abre();
  Pesquisa(1, "=", "");
  // Moves to an order and calls the focus handler by hand, since that handler works out which
  // buttons are enabled for the row. Moving the dataset alone would leave the last row's state to
  // be checked.
  auto vai = [&](int numero) {
    f->MainTable.Locate("NUMERO_PEDIDO", db::Value(numero));
    f->view_PedidoFocusedRecordChanged(f->view_Pedido);
  };
  vai(5001);
  EXPECT_FALSE(f->B_Altera->Enabled()) << "a contract order";
  EXPECT_TRUE(f->B_Carregamento->Enabled()) << "an order on no load list";
  f->view_PedidoCellDblClick(f->view_Pedido);  // nothing opens
  vai(5003);
  EXPECT_FALSE(f->B_Cancela->Enabled());
  EXPECT_FALSE(f->B_Carregamento->Enabled());

  vai(5002);
  EXPECT_FALSE(f->B_Carregamento->Enabled()) << "an order on a shipped load list";
  // Messages are announced before the click that raises them: the call returns only after the
  // dialog has been answered.
  messages->ExpectDlg("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
                      "funcionário!",
                      ui::mtWarning, ui::mbOK);
  f->B_Altera->Click();
  EXPECT_FALSE(f->B_Altera->Enabled()) << "the LIKE match of user X's right is gone";
  messages->ExpectDlg("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 70! Por "
                      "favor verifique.",
                      ui::mtWarning, ui::mbOK);
  f->B_MoverPedido->Click();
  vai(5003);
  messages->ExpectDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor "
                      "verifique.",
                      ui::mtWarning, ui::mbOK);
  f->B_MoverPedido->Click();
  // 5004 was inserted with FECHADO 0, which is what "aberto" means here. It is on no load list and
  // not cancelled, so neither earlier check stops it first.
  vai(5004);
  messages->ExpectDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.",
                      ui::mtWarning, ui::mbOK);
  f->B_MoverPedido->Click();
}

// The checks made before an order goes onto a load list: one freight kind per list, and a client
// with overdue debts. They are called directly on the form and read the tables, so the orders may
// be inserted after the form is open and need no search.
TEST_F(DigitacaoPedido, LoadListChecksAndSearchValues) {
  Abre();
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1, VALIDA_CLIENTE_DEV_ROMANEIO = 1");
  InserePedido({5001, "A"});
  InserePedido({5002, "A"});
  // Subtracting 5001 from the key gives the two orders the freight kinds 0 and 1, so load list 70
  // holds a mix from a single statement.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70, CODIGO_MODALIDADE_FRETE = SEQUENCIAL_PEDIDO - 5001");
  // The parameters are read into a query that stays open. Closing it makes the next freight check
  // read the row just updated instead of the old values.
  f->Q_Parametros.Close();
  messages->ExpectBox("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                      "diferentes. Verifique!",
                      "Atenção");
  EXPECT_FALSE(f->ValidaTipoFretePedidoRomaneio(70));
  EXPECT_TRUE(f->ValidaTipoFretePedidoRomaneio(71)) << "no orders: one group at most";
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 0");
  f->Q_Parametros.Close();
  EXPECT_TRUE(f->ValidaTipoFretePedidoRomaneio(70)) << "the check is off: any mix passes";

  // Due today is not overdue.
  session_->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, "
                    "ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA) VALUES (1, 'T1', 1, 1, :d, 10, 1, 1)",
                    {{"d", db::Value(hoje_)}});
  EXPECT_TRUE(f->validaClienteInadimplenteRomaneio(1, 1));
  // When there is nothing to confirm, the inclusion is recorded under the connected user.
  EXPECT_EQ(f->usuarioInclusaoRomaneio, usuario_);
  // A returned cheque due next month and an old title: the oldest date is asked about.
  Sql("INSERT INTO TALVO_FIN.MOTIVO_DEVOLUCAO (ID_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES (11, 'SEM FUNDOS')");
  session_->ExecuteWith("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL, "
                    "NUMERO_CHEQUE, VENCIMENTO, VALOR) VALUES (1, 1, 1, 123, :d, 50)",
                    {{"d", db::Value(hoje_ + 30)}});
  // This movement, with its return reason, is what makes the cheque a returned one. From here on
  // it counts against the client although it is due in 30 days.
  Sql("INSERT INTO TALVO_FIN.MOVIMENTO_CHEQUE_PRE (ID_MOVIMENTO_CHEQUE_PRE, SEQUENCIAL_CHEQUE_PRE, TIPO, ID_MOTIVO_DEVOLUCAO) "
      "VALUES (1, 1, 2, 11)");
  // The title is due today and so not overdue, which leaves the cheque's date as the one the
  // question has to show.
  const std::string vence = db::DateToStr(hoje_ + 30);
  messages->ExpectBox("O cliente \"1 - MERCADO O'BRIEN 100% LTDA\" possui título vencido desde " + vence +
                          ". Confirma a inclusão deste pedido no Romaneio?",
                      ".:Aviso:.", ui::IDNO);
  // Answering No refuses the order without asking for a supervisor.
  EXPECT_FALSE(f->validaClienteInadimplenteRomaneio(1, 1));
  // The title is now five days late and older than the cheque, so the question must change to the
  // earlier of the two dates.
  session_->ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :d", {{"d", db::Value(hoje_ - 5)}});
  messages->ExpectBox("O cliente \"1 - MERCADO O'BRIEN 100% LTDA\" possui título vencido desde " +
                          db::DateToStr(hoje_ - 5) + ". Confirma a inclusão deste pedido no Romaneio?",
                      ".:Aviso:.", ui::IDYES);
  // Answering Yes is not enough: the supervisor's dialog follows, and cancelling it refuses the
  // order as well.
  dialogs->On("TF_Login_Confirmacao", [](ui::Form&) { return ui::mrCancel; });
  EXPECT_FALSE(f->validaClienteInadimplenteRomaneio(1, 1)) << "the supervisor did not confirm";
  EXPECT_EQ(F_Login_Confirmacao, nullptr);
  // Q_Parametros is not closed here, unlike above: the overdue check has to see the new setting on
  // its own.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 0");
  EXPECT_TRUE(f->validaClienteInadimplenteRomaneio(1, 1)) << "the check is off";

  // EqpVenda and RegVenda turn the search text into a code for their own column, 5 and 6. The text
  // " 12 " is trimmed to 12, an empty one stays empty, and RegVenda answers "0" while another
  // column is chosen.
  f->ComboCampo->SetItemIndex(5);
  f->Word_Search->SetText("");
  EXPECT_EQ(f->EqpVenda(), "");
  f->Word_Search->SetText(" 12 ");
  EXPECT_EQ(f->EqpVenda(), "12");
  EXPECT_EQ(f->RegVenda(), "0");
  f->ComboCampo->SetItemIndex(6);
  EXPECT_EQ(f->RegVenda(), "12");
}

// Codes of one and of three digits must both appear whole in the company box. The SINTEGRA
// password is left out of the query behind that box and has a call of its own.
TEST_F(DigitacaoPedido, CompanyCodesFromOneHundredAndNoPasswordInTheCompanyQuery) {
  Abre();
  EXPECT_EQ(f->ComboEmpresa->Items(), (std::vector<std::string>{"(1) FRIGORIFICO TALVO", "(120) AGRI TALVO"}));
  // Looks at the names of all the fields the query returned, so a password column is caught under
  // whatever full name it carries.
  for (int i = 0; i < f->Q_Empresa.FieldCount(); ++i)
    EXPECT_EQ(f->Q_Empresa.Fields(i).FieldName().find("SENHA"), std::string::npos);
  EXPECT_EQ(f->SenhaSintegra(), "segredo-sefaz");
}

// Draws the list with one order in each of five situations, then opens and closes the details. The
// view counts its rows differently from the dataset, because captions, items and footers take rows
// too.
TEST_F(DigitacaoPedido, ReviewPicture) {
  InserePedido({5001, "E", 0});
  InserePedido({5002, "E"});
  Item(1, 5002, 12, 39.9);
  InserePedido({5003, "A"});
  Item(2, 5003, 3, 25, 1);
  InserePedido({5004, "C"});
  InserePedido({5005, "F"});
  Abre();
  Pesquisa(1, "=", "");
  // Makes 5002 the current order, which keeps the cancelled order unselected: a selected row might
  // be drawn in other colours.
  f->MainTable.Locate("NUMERO_PEDIDO", db::Value(5002));
  f->view_PedidoFocusedRecordChanged(f->view_Pedido);
  ui::Application::ProcessMessages();
  ASSERT_EQ(f->view_Pedido->ViewRowCount(), 5);
  // Row 1 counts from zero: 5005 is on top and 5004, the cancelled one, comes next. Column 2 shows
  // the situation.
  const ui::CellDrawInfo cancelado = f->view_Pedido->DrawInfo(1, 2);
  EXPECT_EQ(cancelado.Text, "Cancelado");
  EXPECT_EQ(cancelado.FontColor, QColor("#8C008C")) << "unselected";

  // "Expandir Ítens" opens every order with its items under it (a captions
  // row each), "Retrair Ítens" closes them; the current order stays.
  f->b_Expandir->Click();
  EXPECT_EQ(f->view_Pedido->ViewRowCount(), 5 + 5 + 2 + 5) << "orders, captions, items, footers";
  // Opening the details shifts the row numbers, so the current order is found again through its
  // view row and not by a fixed position.
  const ui::GridRecord atual = f->view_Pedido->RecordOfViewRow(f->view_Pedido->FocusedViewRow());
  EXPECT_EQ(atual.Value("NUMERO_PEDIDO").AsInteger(), 5002);
  ASSERT_EQ(f->view_Pedido->DetailRowsOf(atual).size(), 1u);
  EXPECT_EQ(f->view_Pedido->DetailColumns[2].Caption, "Quantidade");
  EXPECT_EQ(f->view_Pedido->DetailRowsOf(atual)[0][2], "12,000");
  // Position 6 is the total: 12 x 39.9 = 478.80, written with a decimal comma.
  EXPECT_EQ(f->view_Pedido->DetailFooterOf(atual)[6], "478,80");
  f->b_Retrair->Click();
  EXPECT_EQ(f->view_Pedido->ViewRowCount(), 5);
  // Opens the current order alone, so the saved picture shows one set of items among closed
  // orders.
  f->view_Pedido->SetMasterExpanded(atual, true);
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(f, "TF_DigitacaoPedido");
}

// The reminder counts the user's own pending orders from earlier days and tells how many days
// remain before they are cancelled. The orders are added in steps, so the first call has nothing
// to report.
TEST_F(DigitacaoPedido, PendingReminderCountsOwnOlderOrdersAndNeverNegativeDays) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1, CANCELAR_AUT_PEDIDOS = 1, "
      "DIAS_CANCELAMENTO_PEDIDO = 0");
  InserePedido({5001, "E", 1, 0});              // today: does not count
  InserePedido({5002, "E", 1, 3, 1, 91});       // another representative's
  Abre();
  // No message was announced before this call: 5001 is of today, and 5002 is three days old but
  // belongs to representative 91.
  f->verificaPedidoPedentes();                  // nothing to say
  // With 0 days allowed, yesterday's order would have -1 day left. The text says 0, because a
  // negative result is raised to zero.
  InserePedido({5003, "E", 1, 1});              // own, yesterday, cancellation date past
  messages->ExpectDlg("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
                      "infromações. Não havendo atualizações o pedido será cancelado em 0 dias!",
                      ui::mtWarning, ui::mbOK);
  f->verificaPedidoPedentes();
  // An exception for representative 90 replaces the company's 0 days by 5. Counted from yesterday
  // this leaves -1 + 5 = 4 days.
  Sql("INSERT INTO TALVO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (CODIGO_EMPRESA, CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO) "
      "VALUES (1, 90, 5)");
  messages->ExpectDlg("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
                      "infromações. Não havendo atualizações o pedido será cancelado em 4 dias!",
                      ui::mtWarning, ui::mbOK);
  f->verificaPedidoPedentes();
  Sql("INSERT INTO TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, "
      "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (8, 44, 5003, 1)");
  const TRetornoPedido r = f->verificaPedidoTemRoteirizador(1, 5003);
  EXPECT_EQ(r.idRoteirizador, 44);
  EXPECT_EQ(r.idRoteirizadorPedido, 8);
  // An order that no routing return mentions gives 0, which callers can test as "not routed".
  EXPECT_EQ(f->verificaPedidoTemRoteirizador(1, 5001).idRoteirizador, 0);
}

// Each joined column is checked on two orders, one with everything to join and one with almost
// nothing. The second shows that a missing partner row leaves a blank and does not drop the order
// from the list.
TEST_F(DigitacaoPedido, JoinedColumnsOfTheListQuery) {
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (5, 'ATACADO')");
  Sql("INSERT INTO TALVO_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (3, 'SANTOS', 'SP')");
  // The key 44 and the note number 9876 differ, so the list has to follow NOTA_DEVOLUCAO to the
  // note and show its number, not the key.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE) "
      "VALUES (44, 1, 9876, '2')");
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'DOLAR', 'US$')");
  // The price table holds the index code as text, while the index was given the number 7. The join
  // must still bring them together.
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_INDICE = '7' WHERE SEQUENCIAL_TABELA_PRECO = 1");
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860");
  Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 51)");
  Sql("INSERT INTO TALVO_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (4, 'CENTRO-OESTE')");
  // Region 1 gets the sector and region 2 does not; 5002 is placed in region 2 so that its sector
  // stays blank.
  Sql("UPDATE TALVO_FIN.REGIAO_VENDA SET SEQUENCIAL_SETOR_VENDA = 4 WHERE SEQUENCIAL_REGIAO_VENDA = 1");
  InserePedido({5001, "E"});
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_SECAO_COMERCIAL = 5, SEQUENCIAL_PORTO = 3, CODIGO_CLIENTE_REMESSA = 2, "
      "NOTA_DEVOLUCAO = 44 WHERE SEQUENCIAL_PEDIDO = 5001");
  // Two bulletins of one order still list it once.
  for (int b : {1, 2})
    Sql("INSERT INTO TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO) VALUES (" +
        std::to_string(b) + ", 5001)");
  // Region 2 and client 2, which has no UF: this order misses the sector and the state as well as
  // the section, the port and the notes.
  InserePedido({5002, "E", 1, 0, 2}, 2);
  // A client without a credit situation is not listed.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (3, 'Cliente', 3)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (3, 3, 'SEM SITUACAO')");
  InserePedido({5003, "E"}, 3);
  Abre();
  Pesquisa(1, "=", "");
  ASSERT_EQ(Linhas(""), (std::vector<std::string>{"5002:", "5001:"}));
  // The four columns filled on both orders come from what the two share: price table 1 with its
  // currency, and credit situation 1 of their clients.
  struct Coluna {
    const char* campo;
    const char* com;  // order 5001, everything joined
    const char* sem;  // order 5002, nothing to join
  } colunas[] = {
      {"DESCRICAO_SECAO_COMERCIAL", "ATACADO", ""},
      {"DESCRICAO_PORTO", "SANTOS", ""},
      {"RAZAO_CLIENTE_REMESSA", "ACOUGUE SUL", ""},
      {"DESC_ENTRADA_DEV", "Nota: 9876 Série: 2", ""},
      {"NRO_NOTA_DEV", "9876", ""},
      {"PEDIDO_REFATURADO", "1", "0"},
      {"DESCRICAO_TABELA_PRECO", "PADRAO - DOLAR", "PADRAO - DOLAR"},
      {"CIFRA", "US$", "US$"},
      {"CODIGO_REGIAO_UF", "51", ""},
      {"SEQUENCIAL_SETOR_VENDA", "4", ""},
      {"CODIGO_SITUACAO_CLIENTE", "10", "10"},
      {"DESCRICAO_SITUACAO_CLIENTE", "LIBERADO", "LIBERADO"},
  };
  for (const Coluna& c : colunas) {
    // The loop moves between the two orders for each column, so a failure names the column and the
    // value that differs.
    f->MainTable.Locate("NUMERO_PEDIDO", db::Value(5001));
    EXPECT_EQ(f->MainTable.FieldByName(c.campo).AsString(), c.com) << c.campo;
    f->MainTable.Locate("NUMERO_PEDIDO", db::Value(5002));
    EXPECT_EQ(f->MainTable.FieldByName(c.campo).AsString(), c.sem) << c.campo;
  }
}

// The observations are edited in a dataset of their own, beside the order's. The test follows one
// from the post to the table, and another that is thrown away when the order's edit is cancelled.
TEST_F(DigitacaoPedido, ObservationsAreStoredOnPostAndDiscardedWithTheOrderEdit) {
  InserePedido({5001, "E"});
  Abre();
  Pesquisa(1, "=", "");
  auto& obs = f->Q_Observacoes;
  // An order not stored yet: one row of blanks that carries its number.
  obs.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(9999);
  obs.Open();
  // The query must give a row even for a number that no order has; otherwise there would be
  // nothing to edit for a new order. The texts in it are one space each, not empty strings.
  ASSERT_EQ(obs.RecordCount(), 1);
  for (const char* c : {"OBSERVACAO", "OBSERVACAO_NOTA", "OBSERVACAO_CORPO_NOTA", "OBSERVACAO_CERTIFICADO",
                        "OBSERVACAO_FRETE", "OBSERVACAO_PEDIDO", "OBSERVACAO_NOTA_REMESSA"})
    EXPECT_EQ(obs.FieldByName(c).AsString(), " ") << c;
  EXPECT_EQ(obs.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 9999);
  // Closed before the parameter changes, so that the next Open reads the other order.
  obs.Close();

  obs.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5001);
  obs.Open();
  ASSERT_EQ(obs.RecordCount(), 1);
  obs.Edit();
  obs.FieldByName("OBSERVACAO_FRETE").SetAsString("Entregar pela manhã");
  obs.FieldByName("OBSERVACAO_NOTA_REMESSA").SetAsString("Remessa por conta e ordem de O'Brien");
  obs.Post();
  // Reads the column straight from the table. The dataset would show the typed text whether or not
  // it had been stored.
  auto gravado = [&](const char* coluna) {
    return session_->QueryValue(std::string("SELECT ") + coluna + " FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001")
        .AsString();
  };
  EXPECT_EQ(gravado("OBSERVACAO_FRETE"), "Entregar pela manhã") << "stored at the post";
  EXPECT_EQ(gravado("OBSERVACAO_NOTA_REMESSA"), "Remessa por conta e ordem de O'Brien");
  // Post has already written the texts, so nothing is left for a later save.
  EXPECT_FALSE(obs.UpdatesPending());

  // Cancelling the order's edit discards an observation being edited.
  f->MainTable.Edit();
  // At this point both datasets are in edit. Cancelling the order has to end the observation's
  // edit too, or "Outra coisa" could still be posted later.
  obs.Edit();
  obs.FieldByName("OBSERVACAO_FRETE").SetAsString("Outra coisa");
  f->MainTable.Cancel();
  EXPECT_EQ(obs.State(), db::DataSetState::Browse);
  EXPECT_EQ(obs.FieldByName("OBSERVACAO_FRETE").AsString(), "Entregar pela manhã");
  EXPECT_EQ(gravado("OBSERVACAO_FRETE"), "Entregar pela manhã");
}

// Observations typed for an order that has no row yet. They wait in the dataset until
// GravaObservacoes is called after the order is stored, or go away when the order is given up.
TEST_F(DigitacaoPedido, ObservationsTypedBeforeTheOrderIsStoredGoWithItWhenItIs) {
  InserePedido({5001, "E"});
  Abre();
  Pesquisa(1, "=", "");
  auto& obs = f->Q_Observacoes;
  obs.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5009);  // a new order's number, not stored yet
  obs.Open();
  obs.Edit();
  obs.FieldByName("OBSERVACAO").SetAsString("Cliente recebe só à tarde");
  obs.Post();
  EXPECT_TRUE(obs.UpdatesPending()) << "kept, not dropped by an update that finds no order";
  InserePedido({5009, "E"});  // the order is stored
  // Called after the order's row exists. Any earlier, the update would find no row to change.
  f->GravaObservacoes();
  EXPECT_FALSE(obs.UpdatesPending());
  EXPECT_EQ(session_->QueryValue("SELECT OBSERVACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5009").AsString(),
            "Cliente recebe só à tarde");

  // A new order given up takes its kept observations with it.
  obs.Close();
  obs.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5010);
  obs.Open();
  obs.Edit();
  obs.FieldByName("OBSERVACAO").SetAsString("Descartar");
  // Unlike the edit discarded in the test above, this one has been posted and is waiting to be
  // stored. Cancelling the order must drop such kept changes too.
  obs.Post();
  f->MainTable.Edit();
  f->MainTable.Cancel();
  EXPECT_FALSE(obs.UpdatesPending());
}

// The boxes are saved when the form closes and read when it is created, so the test closes, frees
// and opens the form again. Two such rounds show that both an unticked and a ticked state are
// kept.
TEST_F(DigitacaoPedido, SituationBoxesAreKeptPerUserWhenTheListCloses) {
  // Counts this user's rows for the form. The count must stay at 1 after the second close, which
  // an insert on each close would make 2.
  auto preferencias = [&] {
    return session_
        ->QueryValue("SELECT COUNT(*) FROM TALVO.PREFERENCIA_USUARIO WHERE FORM = 'F_DigitacaoPedido' AND USERNAME = USER")
        .AsInteger();
  };
  Abre();
  f->cbCancelados->SetChecked(false);
  f->cbFaturados->SetChecked(false);
  f->Close();
  EXPECT_EQ(preferencias(), 1);
  // Close saves the boxes but the object still exists. It is freed so that Abre builds a new form,
  // which can know the state only from the table.
  ui::Free(f);
  Abre();
  // The "all" box comes back unticked because two of its eight boxes are.
  for (auto [caixa, marcada] : {std::pair{f->cbCancelados, false}, std::pair{f->cbFaturados, false},
                                std::pair{f->cbPendentes, true}, std::pair{f->cbExpedidos, true},
                                std::pair{f->cbSituacoes, false}})
    EXPECT_EQ(caixa->Checked(), marcada) << caixa->Name();
  f->cbSituacoes->SetChecked(true);
  f->Close();
  ui::Free(f);
  Abre();
  for (ui::CheckBox* c : {f->cbCancelados, f->cbFaturados, f->cbSituacoes}) EXPECT_TRUE(c->Checked()) << c->Name();
  EXPECT_EQ(preferencias(), 1) << "the user's row is updated, not added again";
}

namespace {

// The overdue-client check with a supervisor's confirmation needs a second
// connection to the same database file.
class InclusaoRomaneio : public ui::testing::ScreenTest {
protected:
  // Builds the file with its users and rows first, then opens it again as CLERK. The title is
  // three days overdue and the check is on, so the question about the client is certain to be
  // asked.
  void SetUp() override {
    ScreenTest::SetUp();
    // The process number in the name keeps test processes that run at the same time from sharing a
    // file.
    path_ = std::filesystem::temp_directory_path() / ("talvo-romaneio-" + std::to_string(::getpid()) + ".db");
    // Removes what an interrupted run may have left, with the log and shared-memory files beside
    // the database, so the new one does not start on old content.
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + s);
    {
      // Lives in its own block: this connection is closed before the file is opened below for the
      // session under test.
      auto c = database::NewTestDatabaseFile(path_.string());
      c->CreateUser("clerk", "pw");
      c->CreateUser("gerente", "SeGredo");
      c->CreateUser("outro", "pw2");
      for (const char* s :
           {"INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 'CLERK', 0)",
            "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (2, 'GERENTE', 1)",
            "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (3, 'OUTRO', 0)",
            "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')",
            "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, VALIDA_CLIENTE_DEV_ROMANEIO) VALUES (1, 1)",
            "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')",
            "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'MERCADO CENTRAL')",
            "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, "
            "ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA) "
            "VALUES (1, 'T1', 1, 1, TRUNC(SYSDATE) - 3, 10, 1, 1)"})
        c->Execute(s);
    }
    session_ = db::Connection::OpenFile(path_.string());
    session_->Login("clerk", "pw");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    hoje_ = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    // The dialog checks the supervisor by logging in on a connection of its own. The module
    // therefore needs the path of the file and the clerk's login, not just the attached handle.
    module_.Database1.SetParams({"SERVER NAME=" + path_.string(), "USER NAME=CLERK", "PASSWORD=pw"});
    module_.Database1.AttachHandle(session_.get());
  }
  // The form and the handle go before the session, and the session is closed before the files are
  // removed, since it still has them open.
  void TearDown() override {
    ui::Free(f);
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    session_.reset();
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + s);
  }

  std::filesystem::path path_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_DigitacaoPedido* f = nullptr;
  double hoje_ = 0;
};

}  // namespace

// Two supervisors confirm the same overdue client: one has the right to include him, the other has
// a valid login but not the right. The first is recorded as the user of the inclusion, the second
// is refused and leaves nothing recorded.
TEST_F(InclusaoRomaneio, TheSupervisorIsRecordedAndAUserWithoutTheRightIsRefused) {
  f = app->CreateForm<TF_DigitacaoPedido>();
  const std::string pergunta = "O cliente \"1 - MERCADO CENTRAL\" possui título vencido desde " +
                               db::DateToStr(hoje_ - 3) + ". Confirma a inclusão deste pedido no Romaneio?";
  // "registrado" is the name as the database holds it, in capitals, while "usuario" is the text
  // typed in the dialog.
  struct Caso {
    const char* usuario;
    const char* senha;
    bool aceito;
    const char* registrado;  // the user of the inclusion
  } casos[] = {
      {"gerente", "SeGredo", true, "GERENTE"},  // not the connected CLERK
      {"outro", "pw2", false, ""},              // confirmed, but without the right
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario);
    // The form is shared by both cases, so the name and date from the first are cleared. Otherwise
    // the refused case could pass or fail on old values.
    f->usuarioInclusaoRomaneio.clear();
    f->dataInclusaoRomaneio = 0;
    messages->ExpectBox(pergunta, ".:Aviso:.", ui::IDYES);
    // The message about the missing right comes after a login that succeeded, so it is announced
    // for the second supervisor only.
    if (!c.aceito)
      messages->ExpectBox("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem "
                          "de Romaneio!",
                          ".:Aviso:.");
    // Stands in for the user at the login dialog: it types the name and password, presses OK and
    // hands back the result the dialog itself set.
    dialogs->On("TF_Login_Confirmacao", [&](ui::Form& form) {
      auto& d = static_cast<TF_Login_Confirmacao&>(form);
      EXPECT_EQ(F_Login_Confirmacao, &d) << "the dialog is its global instance while shown";
      d.Usuario->SetText(c.usuario);
      d.Senha->SetText(c.senha);
      d.B_OK->Click();
      return d.GetModalResult();
    });
    EXPECT_EQ(f->validaClienteInadimplenteRomaneio(1, 1), c.aceito);
    EXPECT_EQ(f->usuarioInclusaoRomaneio, c.registrado);
    // The recorded moment includes the time of day, so it is cut to the day before the comparison.
    // Refused, it stays at the 0 set above.
    EXPECT_EQ(std::floor(f->dataInclusaoRomaneio), c.aceito ? hoje_ : 0);
    EXPECT_EQ(F_Login_Confirmacao, nullptr) << "freed and cleared";
    // Checked inside the loop, so a message that did not appear is reported under the supervisor
    // it belongs to.
    messages->VerifyDone();
  }
}

// --- cancelling, moving and the stock dialog ----------------------------------------------------

#include "orders/U_DigitacaoPedidoDialogos.h"
#include "platform/report/FonteDataSet.h"

namespace {

// Adds the cancellation reasons and the answers to the cancel dialog to the order-list fixture.
// Printing builds on it in turn.
class AcoesPedido : public DigitacaoPedido {
protected:
  void SetUp() override {
    DigitacaoPedido::SetUp();
    Sql("INSERT INTO TALVO_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (1, 'PEDIDO MOVIDO')");
    Sql("INSERT INTO TALVO_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (3, 'PRECO')");
    // Inserted after reason 3 so that key order, insertion order and alphabetical order do not all
    // agree; the dialog must list DESISTENCIA before PRECO.
    Sql("INSERT INTO TALVO_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (2, 'DESISTENCIA')");
  }
  // Moves to an order and refreshes the buttons for it. In a helper, ASSERT_TRUE ends the helper
  // and not the test: if the order is not listed, the test records the failure and goes on with
  // the old row.
  void Vai(int numero) {
    ASSERT_TRUE(f->MainTable.Locate("NUMERO_PEDIDO", db::Value(numero)));
    f->view_PedidoFocusedRecordChanged(f->view_Pedido);
  }
  // Reads the stored letter from the table, because the list shows a computed text and may be
  // older than the last change.
  std::string SituacaoGravada(int pedido) {
    return session_->QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", db::Value(pedido)}})
        .AsString();
  }
  // The cancellation dialog's script: the reasons it offered, then the choice.
  void CancelaCom(int indiceMotivo, std::vector<std::string>* oferecidos = nullptr, bool foto = false) {
    // Captures by value, since the dialog opens after this helper has returned. The vector behind
    // "oferecidos" is the caller's and has to live until then.
    dialogs->On("TF_DigitacaoPedidoCancelamento", [=](ui::Form& form) {
      auto& d = static_cast<TF_DigitacaoPedidoCancelamento&>(form);
      if (oferecidos) *oferecidos = d.cmbMotivo->Items();
      if (foto) ui::SaveReviewShot(&d, "TF_DigitacaoPedidoCancelamento");
      d.cmbMotivo->SetItemIndex(indiceMotivo);
      d.btnConfirmar->Click();
      // A refused confirmation leaves the dialog without a result, as it would stay open for a
      // user. The script turns that into a cancel so the call can end.
      return d.GetModalResult() == ui::mrNone ? static_cast<int>(ui::mrCancel) : d.GetModalResult();
    });
  }
};

}  // namespace

// Walks one list through the refusals and questions in the order the code raises them: first
// question, re-invoicing bulletin, live invoice, routing, reason. Each stop is followed by the
// next order or a changed row, so a message out of turn is noticed.
TEST_F(AcoesPedido, CancellingRefusesInOrderAsksTheRoutingQuestionAndReturnsToTheOrder) {
  InserePedido({5001, "A"});
  Item(1, 5001, 1, 10);
  InserePedido({5002, "A"});
  Item(2, 5002, 1, 10);
  InserePedido({5003, "F"});
  Item(3, 5003, 1, 10);
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (1, 1, 5003, 'N')");
  Sql("INSERT INTO TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, "
      "SEQUENCIAL_PEDIDO) VALUES (1, 44, 5002)");
  // Order 5001 is on routing return 812, so cancelling it asks one question more than the others.
  Sql("INSERT INTO TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO, "
      "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (812, 1, 5001, 1)");
  Abre();
  Pesquisa(1, "=", "");
  const char* pergunta = "Deseja cancelar o pedido selecionado ?";

  // No to the first question: nothing.
  Vai(5001);
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  f->B_Cancela->Click();
  // The re-invoicing bulletin comes before everything else.
  Vai(5002);
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Não é possivel Cancelar o Pedido 5002, ele esta vinculado ao Boletim de Ocorrencia 44",
                      ui::mtWarning, ui::mbOK);
  f->B_Cancela->Click();
  // Invoiced with a live invoice: the warning only.
  Vai(5003);
  ASSERT_EQ(f->MainTable.FieldByName("CONDICAO_PEDIDO").AsString(), "FATURADO");
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ", ui::mtWarning, ui::mbOK);
  f->B_Cancela->Click();
  // Its invoices cancelled: a second confirmation; No stops there.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Confirma o cancelamento do pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  f->B_Cancela->Click();
  // On the routing list: No leaves the order and opens no dialog.
  Vai(5001);
  const char* roteiro = "O pedido que está tentando cancelar está vinculado ao roteirizador 812, deseja realmente "
                        "cancelar o pedido?";
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg(roteiro, ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  f->B_Cancela->Click();
  // The reason dialog comes last: none of the stops so far, including the No to the routing
  // question, has opened it.
  EXPECT_EQ(dialogs->Count("TF_DigitacaoPedidoCancelamento"), 0);
  for (int p : {5001, 5002, 5003}) EXPECT_NE(SituacaoGravada(p), "C") << p;

  // Yes: the dialog offers the reasons but reason 1, refuses the blank one and cancels with the chosen one.
  std::vector<std::string> oferecidos;
  // Index 0 is the blank entry. Confirming with it gives the warning, and the order must still be
  // approved afterwards.
  CancelaCom(0, &oferecidos);
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg(roteiro, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("É Necessário Informar o Motivo de Cancelamento!", ui::mtWarning, ui::mbOK);
  f->B_Cancela->Click();
  // Reason 1, "PEDIDO MOVIDO", is not offered. The others follow the blank by description, not by
  // key.
  EXPECT_EQ(oferecidos, (std::vector<std::string>{" ", "DESISTENCIA", "PRECO"}));
  EXPECT_EQ(SituacaoGravada(5001), "A");
  // Index 2 is PRECO, whose key is 3. The stored reason is thus the key behind the text and not
  // the position in the box.
  CancelaCom(2);
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg(roteiro, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f->B_Cancela->Click();
  EXPECT_EQ(SituacaoGravada(5001), "C");
  EXPECT_EQ(session_->QueryValue("SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001")
                .AsInteger(),
            3);
  // The list kept its search and stands on the cancelled order.
  EXPECT_EQ(f->MainTable.FieldByName("NUMERO_PEDIDO").AsInteger(), 5001);
  EXPECT_EQ(f->MainTable.FieldByName("SITUACAO_PED").AsString(), "Cancelado");
  EXPECT_FALSE(f->B_Cancela->Enabled());

  // An invoiced order whose invoices are cancelled, with "Cancelados" unticked: after the
  // second confirmation it is cancelled and has left the list, so the first row is current.
  f->cbCancelados->SetChecked(false);
  Pesquisa(1, "=", "");
  Vai(5003);
  CancelaCom(1);
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Confirma o cancelamento do pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f->B_Cancela->Click();
  EXPECT_EQ(SituacaoGravada(5003), "C");
  // 5001 was cancelled above and 5003 just now. With "Cancelados" unticked both are gone, and 5002
  // remains.
  EXPECT_EQ(Linhas(""), (std::vector<std::string>{"5002:"}));
  EXPECT_EQ(f->MainTable.RecNo(), 1);
}

// Two card orders that differ in TIPO_INTEGRACAO_API alone. With 1 the cancellation stops at a
// "not available" message and the order stays; with 0 it goes on to the reason dialog like any
// other.
TEST_F(AcoesPedido, AnIntegratedCardOrderIsNotCancelledUntilThePaymentLinkClientExists) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
      "VALUES (2, 'CARTAO LINK', 'CT', 1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
      "VALUES (3, 'CARTAO MAQUINA', 'CT', 0)");
  InserePedido({5001, "A"});
  InserePedido({5002, "A"});
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_PEDIDO = 5001");
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_PEDIDO = 5002");
  Abre();
  Pesquisa(1, "=", "");
  for (int p : {5001, 5002}) {
    Vai(p);
    // The answers are prepared for both orders, so if 5001 did reach the reason dialog it would be
    // cancelled and the check below would fail.
    CancelaCom(1, nullptr, p == 5002);
    messages->ExpectDlg("Deseja cancelar o pedido selecionado ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    if (p == 5001)
      messages->ExpectDlg(TextoFuncaoNaoDisponivel("Cancelar Transação do Cartão"), ui::mtInformation, ui::mbOK);
    f->B_Cancela->Click();
  }
  EXPECT_EQ(SituacaoGravada(5001), "A") << "the integrated card order stays";
  EXPECT_EQ(SituacaoGravada(5002), "C") << "a card kind without the integration cancels";
}

// Moving an order cancels it in company 1 and creates it in the company chosen. The same script
// runs twice, first answered No and then Yes, and the stored rows are compared after each.
TEST_F(AcoesPedido, MovingOffersThePermittedOtherCompaniesAsksWithCodesAndReopensTheList) {
  // The company exists, but the user has no row for it in EMPRESA_USUARIO, so it must be missing
  // from the destinations.
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'SEM PERMISSAO')");
  InserePedido({5001, "A"});
  Item(901, 5001, 2, 10);  // a key the item sequence has not given
  InserePedido({5002, "A"});
  Abre();
  Pesquisa(1, "=", "");
  Vai(5001);
  std::vector<std::string> destinos;
  std::vector<std::string> origem;
  // Captured by reference in the script below: changing it between the clicks changes the answer
  // without a new script.
  int resposta = ui::mrNo;
  dialogs->On("TF_DigitacaoPedidoMover", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoMover&>(form);
    destinos = d.ComboEmpresa->Items();
    origem = {d.txtEmpresa->Caption(), d.txtPedido->Caption(), d.txtCliente->Caption(), d.txtTotalPedido->Caption()};
    if (resposta == ui::mrNo) ui::SaveReviewShot(&d, "TF_DigitacaoPedidoMover");
    // Announced inside the script, just before the button that raises it. The company codes are
    // part of the text, so a wrong destination fails here already.
    messages->ExpectDlg("O Pedido 5001 será cancelado na Empresa 1 e será movido para a Empresa 120. Confirma a operação?",
                        ui::mtConfirmation, ui::mbYesNo, resposta);
    d.B_Confirmar->Click();
    return d.GetModalResult() == ui::mrNone ? static_cast<int>(ui::mrCancel) : d.GetModalResult();
  });
  f->B_MoverPedido->Click();
  EXPECT_EQ(destinos, (std::vector<std::string>{"(120) AGRI TALVO"})) << "neither its own nor a company not permitted";
  EXPECT_EQ(origem[0], "1 - FRIGORIFICO TALVO");
  EXPECT_EQ(origem[1], "5001");
  EXPECT_EQ(SituacaoGravada(5001), "A") << "answered No";

  resposta = ui::mrYes;
  f->B_MoverPedido->Click();
  EXPECT_EQ(SituacaoGravada(5001), "C");
  // The join counts items whose order is in company 120. The result 1 shows that the order was
  // copied there together with its single item.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P JOIN TALVO_VEN.ITEM_PEDIDO I"
                                 " ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.CODIGO_EMPRESA = 120")
                .AsInteger(),
            1);
  EXPECT_EQ(f->MainTable.FieldByName("NUMERO_PEDIDO").AsInteger(), 5001) << "the list reopened on the moved order";
  EXPECT_EQ(f->MainTable.FieldByName("SITUACAO_PED").AsString(), "Cancelado");
}

// The stock dialog shows the region's or the team's quantities, depending on a company parameter,
// and nothing for another value. Grid and printed report are checked from the same rows.
TEST_F(AcoesPedido, StockForSaleByRegionByTeamOrNothing) {
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (5, 15, 'EQUIPE NORTE')");
  session_->ExecuteWith("INSERT INTO TALVO_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) "
                        "VALUES (1, 1, :d)",
                        {{"d", db::Value(hoje_), true}});
  Sql("INSERT INTO TALVO_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)");
  Sql("INSERT INTO TALVO_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (2, 1, 2)");
  // Region 1: both products, one without initial stock (not shown); team 15: the ribs.
  Sql("INSERT INTO TALVO_VEN.DISPONIBILIDADE_REGIAO VALUES (1, 1, 1, 100, 20, 35.5)");
  // The quantities are 0 and 50: a product without initial stock is left out even though a later
  // quantity was added.
  Sql("INSERT INTO TALVO_VEN.DISPONIBILIDADE_REGIAO VALUES (2, 2, 1, 0, 50, 0)");
  // The added quantity is NULL and must count as zero: 40 + 0 = 40, less 12 sold leaves 28. A NULL
  // carried through the sum would leave the cell blank.
  Sql("INSERT INTO TALVO_VEN.DISPONIBILIDADE_EQUIPE_VENDA VALUES (1, 2, 5, 40, NULL, 12)");
  // The expected cells of a line, joined by a bar: product, quantity for sale, sold, balance. For
  // the picanha 100 + 20 = 120 and 120 - 35.5 = 84.5.
  struct Caso {
    const char* filtro;
    int campo;  // search column of the list
    const char* texto;
    std::vector<std::string> linhas;
  } casos[] = {
      {"R", 6, "1", {"000100-PICANHA|120,000|35,500|84,500"}},
      {"R", 1, "", {}},  // searching by something else: region 0
      {"E", 5, "15", {"000200-CAIXA COSTELA|40,000|12,000|28,000"}},
      {"X", 6, "1", {}},
  };
  Abre();
  for (const Caso& k : casos) {
    // The form is already open, so the parameter has to be read again when the button is pressed.
    Sql(std::string("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '") + k.filtro + "'");
    f->ComboCampo->SetItemIndex(k.campo);
    f->Word_Search->SetText(k.texto);
    std::vector<std::string> linhas;
    bool relatorio = false;
    dialogs->On("TF_DigitacaoPedidoConsultaSaldo", [&](ui::Form& form) {
      auto& d = static_cast<TF_DigitacaoPedidoConsultaSaldo&>(form);
      // With a filter that is neither R nor E there may be no dataset behind the grid, so the rows
      // are read only when there is one.
      db::DataSet* ds = d.DBGrid1->DataSet();
      if (ds)
        for (ds->First(); !ds->Eof(); ds->Next()) {
          std::string l;
          for (int c = 0; c < d.DBGrid1->ColumnCount(); ++c)
            l += (c ? "|" : "") + d.DBGrid1->Column(c)->CellText(d.DBGrid1->RecordOfViewRow(ds->RecNo() - 1));
          linhas.push_back(l);
        }
      // A report is offered for regions and teams even when no line was found; with filter X there
      // is none. The final check of the case depends on this difference.
      relatorio = d.MontaRelatorio() != nullptr;
      if (relatorio && !linhas.empty()) {
        // The printed stock: title, the region or team, the lines and the user.
        auto r = d.MontaRelatorio();
        report::FonteDataSet fonte(*ds);
        r->dados.Tabela("saldo", fonte);
        const report::Documento& doc = r->Prepara();
        const bool regiao = std::string(k.filtro) == "R";
        for (const std::string& t : {std::string("Saldo Estoque"), std::string(regiao ? "Região de Venda:" : "Equipe de Venda:"),
                                     std::string(regiao ? "001 - NORTE" : "15 - EQUIPE NORTE"), std::string("Saldo para Venda"),
                                     k.linhas[0].substr(0, k.linhas[0].find('|')), "Usuário: " + usuario_})
          EXPECT_TRUE(doc.PaginaContem(0, t)) << t;
        // Its lines alternate their background, the first grey.
        std::vector<std::string> fundos;
        for (const report::Item& i : doc.paginas.at(0).itens)
          if (i.tipo == report::Item::Tipo::Retangulo && !i.preenchimento.empty()) fundos.push_back(i.preenchimento);
        // Each list has a single line, so one filled rectangle is expected, and it is the grey of
        // the first line.
        EXPECT_EQ(fundos, std::vector<std::string>{"#DBDBDB"});
      }
      if (!linhas.empty() && std::string(k.filtro) == "R") ui::SaveReviewShot(&d, "TF_DigitacaoPedidoConsultaSaldo");
      d.B_Sair->Click();
      return static_cast<int>(ui::mrCancel);
    });
    f->B_Pesquisa_Principal->Click();
    EXPECT_EQ(linhas, k.linhas) << k.filtro << " " << k.texto;
    EXPECT_EQ(relatorio, std::string(k.filtro) != "X") << k.filtro;
  }
}

// --- printing the marked orders --------------------------------------------------------------

#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/print/GoldenTest.h"
#include "platform/report/Pintura.h"

namespace {

// Three orders ready to print, with the list already searched. The tests mark orders and go
// through the print dialog, then look at the job or document and at the IMPRESSO flags.
class ImpressaoPedidos : public AcoesPedido {
protected:
  void SetUp() override {
    AcoesPedido::SetUp();
    Sql("UPDATE TALVO_FIN.CLIENTE SET ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '120', BAIRRO = 'CENTRO', "
        "CIDADE = 'CAMPO GRANDE', UF = 'MS', CEP = '79002-000', FONE = '6733210000' WHERE CODIGO_CLIENTE = 1");
    InserePedido({5001, "A"});
    for (int i = 0; i < 21; ++i) Item(100 + i, 5001, 2 + i, 10.5 + i);  // more than a half sheet holds
    InserePedido({5002, "A"});
    Item(200, 5002, 3, 25);
    // 1.5 x 19.125 is 28.6875, so this item also tests the rounding of totals in the reports that
    // add them.
    Item(201, 5002, 1.5, 19.125);  // three decimals: every price of the order with four
    InserePedido({5003, "A"});
    Item(300, 5003, 1, 7);
    Abre();
    Pesquisa(1, "=", "");
  }
  // Ticks the given orders as a click on the check box would. It is a toggle, so naming an order
  // that is already ticked takes the tick away.
  void Marca(std::initializer_list<int> numeros) {
    for (int n : numeros) {
      ASSERT_TRUE(f->MainTable.Locate("NUMERO_PEDIDO", db::Value(n)));
      f->view_Pedido->ToggleCheckBox(f->view_Pedido->FocusedViewRow(), f->view_PedidoSELECIONA);
    }
  }
  // The orders flagged as printed, lowest first, from the table. A vector, so the expected lists
  // are written in the same order.
  std::vector<int> Impressos() {
    std::vector<int> out;
    auto st = session_->Prepare("SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE IMPRESSO = 1 ORDER BY 1");
    while (st.Step()) out.push_back(static_cast<int>(st.Column(0).AsInteger()));
    return out;
  }
  // Prints through the dialog as the user would: layout, format, the button.
  void Imprime(int layout, int formato, bool impressora, bool naoImpressos = false,
               std::function<void(TF_DigitacaoPedidoParametroRelatorio&)> antes = {}) {
    // The copies made by [=] matter: the script runs only when the button below opens the dialog.
    // A negative "formato" leaves the dialog's own choice, and "antes" runs after the choices and
    // before the print button.
    dialogs->On("TF_DigitacaoPedidoParametroRelatorio", [=](ui::Form& form) {
      auto& d = static_cast<TF_DigitacaoPedidoParametroRelatorio&>(form);
      d.RadioGroup1->SetItemIndex(layout);
      if (formato >= 0) d.RadioGroup2->SetItemIndex(formato);
      d.CheckBox2->SetChecked(naoImpressos);
      if (antes) antes(d);
      (impressora ? d.B_Imprime : d.B_Visualiza)->Click();
      return static_cast<int>(ui::mrCancel);
    });
    f->B_Print->Click();
  }
};

}  // namespace

// The dot-matrix layout as plain text against a stored page. The preview comes first, while no
// order is flagged, so its effect on the flags can be told from the printer's.
TEST_F(ImpressaoPedidos, DotMatrixOrdersTwoPerSheetContinueAndOnlyThePrinterMarksThemPrinted) {
  print::Captura cap;
  Marca({5001, 5002});
  // A fixed day for the golden page (the list searched today's orders).
  Sql("UPDATE TALVO_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('15/12/2026', 'DD/MM/YYYY')");
  // "Venda (Matricial)" never prints continuous: the choice goes back to two per page.
  Imprime(1, -1, false, false, [this](TF_DigitacaoPedidoParametroRelatorio& d) {
    EXPECT_EQ(d.RadioGroup2->ItemIndex(), 2);
    messages->ExpectDlg("Opção não permitida para \"Venda (Matricial)\"", ui::mtInformation, ui::mbOK);
    // The refused choice must both show the message and put the group back to 2; the second check
    // reads the index after the message has been closed.
    d.RadioGroup2->SetItemIndex(0);
    EXPECT_EQ(d.RadioGroup2->ItemIndex(), 2);
    ui::SaveReviewShot(&d, "TF_DigitacaoPedidoParametroRelatorio");
  });
  ASSERT_EQ(cap.Trabalhos().size(), 1u);
  EXPECT_TRUE(cap.Trabalhos()[0].preview);
  // The whole job is compared with the stored text, so a shifted column or a changed page break
  // fails as well.
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(cap.Trabalhos()[0], "orders/tests/fixtures/pedidos-matricial.txt"));
  EXPECT_EQ(Impressos(), std::vector<int>{}) << "a preview marks nothing";

  Imprime(1, 2, true);
  ASSERT_EQ(cap.Trabalhos().size(), 2u);
  EXPECT_FALSE(cap.Trabalhos()[1].preview);
  EXPECT_EQ(Impressos(), (std::vector<int>{5001, 5002})) << "the printed orders only";
}

// The laser reports: which orders go in, how many share a page, how many decimals a price has, and
// the filter on unprinted orders. The printer is replaced by a function that keeps a copy of each
// document.
TEST_F(ImpressaoPedidos, SaleAndDistributionReportsGroupOrdersPerPageAndFilterTheUnprinted) {
  std::vector<report::Documento> vistos;
  auto anteriorPreview = report::DefineExibicaoPreview([&](report::JanelaPreview&) {});
  std::vector<const report::Documento*> impressos;
  auto anteriorImpressao =
      report::DefineImpressao([&](const report::Documento& d, const std::string&, int) { vistos.push_back(d); });
  // Puts the preview and print functions back when the test ends, also when an ASSERT leaves it
  // early. The replacements refer to local variables of this test and must not stay installed
  // after it.
  struct Restaura {
    report::ExibePreviewFn p;
    report::ImprimeFn i;
    ~Restaura() {
      report::DefineExibicaoPreview(p);
      report::DefineImpressao(i);
    }
  } restaura{anteriorPreview, anteriorImpressao};

  // No mark: the current order alone. Then all three, one and two per page.
  f->MainTable.Locate("NUMERO_PEDIDO", db::Value(5003));
  struct Caso {
    int formato;
    int paginas;
  };
  int pagina = 0;
  Imprime(0, 1, true);
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].QtePaginas(), 1);
  EXPECT_TRUE(vistos[0].PaginaContem(0, "Pedidos de Venda"));
  EXPECT_TRUE(vistos[0].PaginaContem(0, "5003"));
  EXPECT_FALSE(vistos[0].PaginaContem(0, "5002"));
  EXPECT_EQ(Impressos(), std::vector<int>{5003});
  Marca({5002, 5003});
  f->MainTable.Locate("NUMERO_PEDIDO", db::Value(5001));
  // The row found last is ticked directly; with 5002 and 5003 from Marca, all three orders are now
  // marked.
  f->view_Pedido->ToggleCheckBox(f->view_Pedido->FocusedViewRow(), f->view_PedidoSELECIONA);
  for (const Caso& k : {Caso{1, 3}, Caso{2, 2}}) {
    Imprime(0, k.formato, true);
    const report::Documento& d = vistos.back();
    // A lower limit and not an exact number: the 21 items of 5001 may run over more pages than its
    // share.
    EXPECT_GE(d.QtePaginas(), k.paginas) << k.formato;
    for (const char* t : {"Número Pedido:", "Cliente:", "Condição Pgto:", "Val.Unitário", "Observações", "MERCADO O'BRIEN 100% LTDA"})
      EXPECT_TRUE(d.PaginaContem(0, t)) << t;
    (void)pagina;
  }
  // Refers to an element of the vector, so it holds only until the next print adds a document. The
  // checks on it are therefore finished before the distribution report is printed.
  const report::Documento& doisPorPagina = vistos.back();
  report::ImagemDaPagina(doisPorPagina, 0, 60).save(QString::fromStdString(ui::ReviewShotPath("TF_DigitacaoPedidoParametroRelatorio-venda")));
  EXPECT_TRUE(doisPorPagina.PaginaContem(doisPorPagina.QtePaginas() - 1, "5003"));
  // Order 5002 has a price with three decimals: all its prices with four; 5001 keeps two.
  // (Its two items may fall on two pages: the second order of a page starts under the first.)
  bool quatro1 = false, quatro2 = false, duas = false;
  // Gathers over all the pages, since where an item lands depends on how much room the order
  // before it left.
  for (int p = 0; p < doisPorPagina.QtePaginas(); ++p) {
    quatro1 = quatro1 || doisPorPagina.PaginaContem(p, "19,1250");
    quatro2 = quatro2 || doisPorPagina.PaginaContem(p, "25,0000");
    duas = duas || doisPorPagina.PaginaContem(p, "10,50");
  }
  EXPECT_TRUE(quatro1 && quatro2);
  EXPECT_TRUE(duas);
  EXPECT_EQ(Impressos(), (std::vector<int>{5001, 5002, 5003}));

  // Distribution, only the unprinted: none is left after the sale prints but 5002, set back.
  Sql("UPDATE TALVO_VEN.PEDIDO SET IMPRESSO = 0 WHERE SEQUENCIAL_PEDIDO = 5002");
  // The three marks are still set, so the "unprinted only" box is what keeps 5001 and 5003 out.
  Imprime(2, 0, true, true);
  const report::Documento& dist = vistos.back();
  EXPECT_TRUE(dist.PaginaContem(0, "Qtde. Solicitada"));
  EXPECT_TRUE(dist.PaginaContem(0, "Data Embarque:"));
  bool tem5001 = false, tem5002 = false;
  for (int p = 0; p < dist.QtePaginas(); ++p) {
    tem5001 = tem5001 || dist.PaginaContem(p, "5001");
    tem5002 = tem5002 || dist.PaginaContem(p, "5002");
  }
  EXPECT_TRUE(tem5002);
  EXPECT_FALSE(tem5001) << "already printed";
}

// --- the card payment history of an order -----------------------------------------------------

#include "orders/U_HistoricoTransacaoPagamento.h"

// The card history as the user reads it: letters and numbers turned into words, rows sorted,
// reasons looked up. It also covers codes that have no word and an order that has no history.
TEST_F(DigitacaoPedido, PaymentHistoryDecodesOperationsAndStatusesInTheirOrderWithOrWithoutAReason) {
  InserePedido({5001, "A"});
  InserePedido({5002, "A"});
  Sql("INSERT INTO TALVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES ('00', 'Transação autorizada')");
  Sql("INSERT INTO TALVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES ('57', 'Cartão cancelado')");
  // "dia" and "evento" are days from today, with fractions for the time: 0.25 is six in the
  // morning.
  struct Linha {
    int id;
    const char* operacao;
    double dia;     // days after today the row was written
    double evento;  // and the event
    double valor;
    int status;
    const char* motivo;
  } linhas[] = {
      // Written out of order: the dialog lists them by date, then event date.
      {1, "C", 2, 2, 150.5, 5, "00"},  {2, "A", 0, 0.5, 1500, 7, "00"},  {3, "P", 0, 0.25, 1500, 1, nullptr},
      {4, "X", 1, 1, 1500, 9, "91"},   {5, "V", 1, 1.5, 1234.5, 2, "57"}, {6, "F", 1, 1.2, 1234.5, 0, nullptr},
  };
  for (const Linha& l : linhas)
    session_->ExecuteWith("INSERT INTO TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                          "SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, MOTIVO) "
                          "VALUES (:i, 5001, :o, :d, :e, :v, :val, :s, :m)",
                          {{"i", db::Value(l.id)}, {"o", db::Value(l.operacao)}, {"d", db::Value(hoje_ + l.dia), true},
                           {"e", db::Value(hoje_ + l.evento), true}, {"v", db::Value(hoje_ + 30), true},
                           {"val", db::Value(l.valor)}, {"s", db::Value(l.status)},
                           {"m", l.motivo ? db::Value(l.motivo) : db::Value()}});
  // Creates the dialog without the order list, sets the order before showing it, reads the grid
  // and frees the dialog again. An order with no rows gives an empty list, not an error.
  auto mostra = [&](double pedido, bool foto) {
    auto* d = ui::Form::Create<TF_HistoricoTransacaoPagamento>(nullptr);
    d->SetSequencialPedido(pedido);
    d->Show();
    std::vector<std::string> out;
    db::DataSet* ds = d->grdHistorico->DataSet();
    EXPECT_NE(ds, nullptr);
    if (ds)
      for (ds->First(); !ds->Eof(); ds->Next()) {
        std::string l;
        // Operation, value, status and reason. The three date columns between them change with the
        // day of the run, so they are checked by caption only.
        for (int c : {0, 4, 5, 6})
          l += (c ? "|" : "") + d->grdHistorico->Column(c)->CellText(d->grdHistorico->RecordOfViewRow(ds->RecNo() - 1));
        out.push_back(l);
      }
    std::vector<std::string> titulos;
    for (int c = 0; c < d->grdHistorico->ColumnCount(); ++c) titulos.push_back(d->grdHistorico->Column(c)->Caption());
    EXPECT_EQ(titulos, (std::vector<std::string>{"Operação", "Data", "Data Evento", "Vigência", "Valor", "Status", "Motivo"}));
    EXPECT_EQ(d->Caption(), "Histórico Transação Pagamento");
    if (foto) ui::SaveReviewShot(d, "TF_HistoricoTransacaoPagamento");
    ui::Free(d);
    return out;
  };
  // Sorted by date and then by event the ids come as 3, 2, 4, 6, 5, 1. A missing reason and a code
  // without a row both leave the last cell blank and keep the line in the list.
  EXPECT_EQ(mostra(5001, true), (std::vector<std::string>{
                                    "Consulta Pré-Autorização|1.500,00|Pendente|",
                                    "Pré-Autorização Crédito|1.500,00|Autorizado|Transação autorizada",
                                    "|1.500,00|Chargeback|",  // an unknown letter and status, a code without a row
                                    "Consulta Faturamento|1.234,50|Chargeback|",
                                    "Captura de Valor|1.234,50|Pago|Cartão cancelado",
                                    "Cancelamento|150,50|Cancelado|Transação autorizada",
                                }));
  EXPECT_EQ(mostra(5002, false), std::vector<std::string>{}) << "an order without card operations";
}

// With print model B the dialog has no choice left: sale layout, one order per page. The documents
// are checked for taxes computed from the product's ICMS group and for the note printed when a
// product has none.
TEST_F(ImpressaoPedidos, PrintModelBLocksTheChoicesPrintsEachOrderOnItsPageWithTaxesAndTheUser) {
  std::vector<report::Documento> vistos;
  int previews = 0;
  auto anteriorPreview = report::DefineExibicaoPreview([&](report::JanelaPreview&) { ++previews; });
  auto anteriorImpressao =
      report::DefineImpressao([&](const report::Documento& d, const std::string&, int) { vistos.push_back(d); });
  // Restores both report functions on every way out of the test; the replacements write to its
  // local variables.
  struct Restaura {
    report::ExibePreviewFn p;
    report::ImprimeFn i;
    ~Restaura() {
      report::DefineExibicaoPreview(p);
      report::DefineImpressao(i);
    }
  } restaura{anteriorPreview, anteriorImpressao};
  // Picanha has its ICMS rate for the category; the ribs of order 5003 have none.
  Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 7 WHERE SEQUENCIAL_PRODUTO = 1");
  // The rates belong to a pair of group 7 and category 1, which is the category InserePedido gives
  // to all orders: 12 % ICMS and 5 % IPI.
  Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
      "ALIQUOTA_ICMS, ALIQUOTA_IPI) VALUES (1, 7, 1, 12, 5)");
  // The company bears IPI and the configuration recovers it: the group's 5 % shows.
  Sql("UPDATE TALVO.CONFIG_TALVO SET RECUPERA_IPI = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET CONTRIBUINTE_IPI = 1 WHERE CODIGO_EMPRESA = 1");
  // Turns the single item of 5003 into product 2, which was given no ICMS group. Page 2 thereby
  // becomes the case without a rate.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 300");
  // Item inserts only quantity and price, while this layout also prints stored totals and gross
  // weights, so they are filled in here for all items.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_TOTAL_PRODUTO = QUANTIDADE * VALOR_UNITARIO, PESO_BRUTO = QUANTIDADE + 0.5");
  Sql("UPDATE TALVO_VEN.PEDIDO SET USUARIO_DIGITACAO = 'DIGITADOR'");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 1");
  Pesquisa(1, "=", "");
  Marca({5002, 5003});
  // Whatever was chosen before, the sale layout, one per page, both locked.
  auto verifica = [this](TF_DigitacaoPedidoParametroRelatorio& d) {
    EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(d.RadioGroup2->ItemIndex(), 1);
    EXPECT_FALSE(d.RadioGroup1->Enabled());
    EXPECT_FALSE(d.RadioGroup2->Enabled());
  };
  // Leaves the dialog untouched, which shows the state model B sets on its own, before a test
  // script writes to the groups.
  dialogs->On("TF_DigitacaoPedidoParametroRelatorio", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoParametroRelatorio&>(form);
    verifica(d);
    d.B_Visualiza->Click();
    return static_cast<int>(ui::mrCancel);
  });
  f->B_Print->Click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(Impressos(), std::vector<int>{}) << "a preview marks nothing";
  Imprime(1, 2, true, false, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
    // What the test set before the click is the user's choice on locked groups: model B still rules.
    d.RadioGroup1->SetItemIndex(0);
    d.RadioGroup2->SetItemIndex(1);
    verifica(d);
  });
  ASSERT_EQ(vistos.size(), 1u);
  const report::Documento& doc = vistos[0];
  ASSERT_EQ(doc.QtePaginas(), 2) << "one order per page";
  for (const char* t : {"Pedidos de Venda", "Emissão:", "Tabela de Preço:", "Ordem Entrega:", "Situação:", "Aprovado",
                        "Item", "IPI (%)", "Valor Un.", "Total Produto", "ICMS (%)", "Valor IPI", "Total Item",
                        "Peso Bruto", "Peso Líquido", "Usuário: ", "DIGITADOR", "Observações"})
    for (int p = 0; p < 2; ++p) EXPECT_TRUE(doc.PaginaContem(p, t)) << t << " on page " << p + 1;
  const std::string nota = "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)";
  // 5002: its picanha at 12 % ICMS and 5 % IPI, the products 3 x 25 + 1.5 x 19.125 = 103.69 (28.69 rounded),
  // their IPI 3.75 + 1.43 and the items with it 108.87; 5003: the ribs without a rate, no IPI.
  EXPECT_TRUE(doc.PaginaContem(0, "5002"));
  // The order totals are sums of rounded item values: IPI 3.75 + 1.43 = 5.18, items 75 + 3.75 =
  // 78.75 and 28.69 + 1.43 = 30.12, together 108.87.
  for (const char* t : {"12,00", "5,00", "103,69", "3,75", "1,43", "5,18", "78,75", "30,12", "108,87"})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t;
  EXPECT_TRUE(doc.PaginaContem(1, "7,00"));
  EXPECT_FALSE(doc.PaginaContem(1, "5,00")) << "no IPI for a product without its group's rate";
  // The note belongs to the page of the order with the problem; 5002, whose items all have their
  // rates, is printed without it.
  EXPECT_FALSE(doc.PaginaContem(0, nota));
  EXPECT_TRUE(doc.PaginaContem(1, "5003"));
  EXPECT_TRUE(doc.PaginaContem(1, "*"));
  EXPECT_TRUE(doc.PaginaContem(1, nota));
  report::ImagemDaPagina(doc, 0, 60).save(QString::fromStdString(ui::ReviewShotPath("TF_DigitacaoPedidoParametroRelatorio-modeloB")));
  EXPECT_EQ(Impressos(), (std::vector<int>{5002, 5003}));
}

// --- handing the listed orders to a load-list allocation form ----------------------------------

#include "orders/ServicosPedido.h"

namespace {

// Stands in for the load-list allocation form. Instead of opening, it writes down what it was
// called with, so the test can examine the call afterwards.
struct AlocacaoFalsa : IAlocacaoRomaneio {
  // One call as it was received. The numbers under key 2 are copied at that moment, because the
  // next search of the list writes new ones.
  struct Chamada {
    bool comOrdem;
    std::string filtroLista, filtroPedidos;
    std::set<int> chaveDois;
  };
  // Belongs to the test. The form object is gone after the click, so the calls have to be kept
  // outside it.
  std::vector<Chamada>* chamadas;
  std::function<std::set<int>()> chaveDois;
  void Mostra(bool comOrdem, const std::string& filtro, const std::string& pedidos) override {
    chamadas->push_back({comOrdem, filtro, pedidos, chaveDois()});
  }
};

}  // namespace

// The shown orders are handed over through the numbers under key 2, with a filter text that refers
// to them. The test covers the right, the grid's filter, the ticks, an empty list, the second kind
// of form and the case where no form is installed.
TEST_F(DigitacaoPedido, GerarRomaneioHandsTheShownOrdersToTheFormOfTheCompanyAfterThePermission) {
  InserePedido({5001, "A"});
  InserePedido({5002, "A"});
  InserePedido({5003, "A"}, 2);
  Sql("UPDATE TALVO.CONFIG_TALVO SET GERAR_ROMANEIO_PEDIDO = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'");
  Abre();
  Pesquisa(1, "=", "");
  ASSERT_TRUE(f->B_Carregamento->Visible());
  ASSERT_TRUE(f->B_Carregamento->Enabled());
  // Without the right: the warning, nothing handed over.
  const FabricaRomaneio anterior = FabricaAlocacaoRomaneio();
  // FabricaAlocacaoRomaneio returns the global factory by reference, so assigning to it replaces
  // it for the whole program. The old one is put back at the end because the replacement uses
  // local variables of this test.
  struct Restaura {
    FabricaRomaneio f;
    ~Restaura() { FabricaAlocacaoRomaneio() = f; }
  } restaura{anterior};
  std::vector<AlocacaoFalsa::Chamada> chamadas;
  FabricaAlocacaoRomaneio() = [&] {
    auto a = std::make_unique<AlocacaoFalsa>();
    a->chamadas = &chamadas;
    a->chaveDois = [this] { return ChaveDois(); };
    return a;
  };
  messages->ExpectDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!", ui::mtWarning, ui::mbOK);
  // The handler is called directly, so that its abort reaches EXPECT_THROW. The abort also proves
  // that the refusal stops the step before any form is made.
  EXPECT_THROW(f->B_CarregamentoClick(f->B_Carregamento), ui::EAbort);
  EXPECT_TRUE(chamadas.empty());
  Bind("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = :u");

  // The grid's own filter leaves out client 2's order: exactly the orders it shows go, ticked or not.
  f->MarcaTodos(0);
  f->view_Pedido->SetFilter([](const ui::GridRecord& r) { return r.Value("CODIGO_CLIENTE").AsInteger() != 2; });
  f->B_Carregamento->Click();
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_FALSE(chamadas[0].comOrdem);
  EXPECT_EQ(chamadas[0].filtroLista, "R");
  // The filter names the key and no order numbers, so the form's queries depend on the rows in
  // CLAUSULA_IN, which the next check looks at.
  EXPECT_EQ(chamadas[0].filtroPedidos,
            " AND EXISTS (SELECT 1 FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");
  EXPECT_EQ(chamadas[0].chaveDois, (std::set<int>{5001, 5002}));
  EXPECT_FALSE(f->ChamadaTelaDetalhe) << "set back after the search";
  // The search after the form closes brings back client 2's order in the dataset, so the narrowing
  // lasted only for the call.
  EXPECT_EQ(f->MainTable.RecordCount(), 3) << "searched again";

  // Ticks do not narrow it.
  f->MarcaTodos(1);
  f->B_Carregamento->Click();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[1].chaveDois, (std::set<int>{5001, 5002}));
  // Drops the second call, so that the next one is again at index 1.
  chamadas.pop_back();

  // A company with loading orders gets the other form; an empty list hands nothing over.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1");
  // The form has its parameters open already; they are read again so that the switch to loading
  // orders takes effect.
  f->ReabreParametros();
  f->view_Pedido->SetFilter(nullptr);
  Pesquisa(0, "=", "999");
  ASSERT_TRUE(f->MainTable.IsEmpty());
  // An empty list leaves no order to enable the button for. It is enabled by hand so that the
  // click reaches the handler and the empty case is really run.
  f->B_Carregamento->SetEnabled(true);
  f->B_Carregamento->Click();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_TRUE(chamadas[1].comOrdem);
  // The form still opens but gets no filter, and key 2 has no numbers. A filter on the empty key
  // would have shown no orders at all in the form.
  EXPECT_EQ(chamadas[1].filtroPedidos, "") << "the form's own queries unchanged";
  EXPECT_EQ(chamadas[1].chaveDois, std::set<int>{});

  // Until the allocation forms are installed: the not-available message.
  FabricaAlocacaoRomaneio() = nullptr;
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("&Gerar Romaneio"), ui::mtInformation, ui::mbOK);
  f->B_Carregamento->Click();
  messages->VerifyDone();
}
