// Building load lists from the order list: what each allocation screen lists,
// adding with the marchant, overdue-client and cost-object rules, numbering,
// removing, moving, sending to expedition, closing, the selection dialog, and
// two desks tying the same order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "foundation/U_ExpedicaoLogin.h"
#include "platform/db/FormatFloat.h"
#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/AlocacaoRomaneio.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

using namespace alocacao_romaneio;

// Runs the allocation screens against a new test database and checks the rows they leave, the
// messages they show and the state of their buttons. The fixture seeds one company with clients,
// agents and categories; its helpers insert orders, open the order list with an allocation screen
// over it, and mark grid rows. A test queues the message it expects before the action that raises
// it, then reads the outcome back by SQL. The screens keep some of what they have read, so several
// tests change rows by SQL and then call a refresh method.
const char* const kMarchant = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";

// The taxpayer lookup answering one result for every client.
class ConsultaFixa : public IConsultaCadastroContribuinte {
public:
  // The result is copied in when the lookup is created. A test that changes resultadoSefaz
  // therefore affects the lookups created after the change.
  explicit ConsultaFixa(int r) : r_(r) {}
  int ConsultaCNPJ(const std::string&, const std::string&, double) override { return r_; }
  std::string XMLRetorno() const override { return ""; }

private:
  int r_;
};

// Holds the connection, the data module attached to it and the two forms under test. SetUp
// replaces two process-wide values, the global data module and the lookup factory, and TearDown
// puts both back so that the next test starts from the originals.
class Alocacao : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    // The global is pointed at this fixture's module and the module is given the connection before
    // any form exists, since the forms reach the database through them.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    session_->CreateUser("VEND_A", "pw");
    session_->Login("VEND_A", "pw");
    // Read back from the session instead of repeating the literal, so later comparisons use the
    // name exactly as the database stores it.
    usuario_ = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    hoje_ = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    consultaAnterior_ = TF_ConsultaClienteSefaz::CriaConsultaCadastro;
    // The lambda captures this and reads resultadoSefaz at each call, so a test can change the
    // answer between two sends. It also ties the factory to this fixture's lifetime, which is why
    // TearDown must restore it.
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = [this](ui::Component*) {
      return std::unique_ptr<IConsultaCadastroContribuinte>(new ConsultaFixa(resultadoSefaz));
    };
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')");
    Bind("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 1)");
    // The default freight 9 differs on purpose from the 0 that the test orders carry: a load list
    // created with freight 0 took it from its order, not from here. UTILIZA_ORDEM_ENTREGA 0 keeps
    // the loading order unreversed on sending until a test turns it on.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, UTILIZA_ORDEM_ENTREGA, FRETE_PADRAO) "
        "VALUES (1, 'R', 0, 9)");
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (1058)");
    // Only the rights for viewing orders and for creating load lists are granted. Tests that need
    // another right update this row and let the order list read it again.
    Bind("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, "
         "PERMITE_GERAR_ROM_TELA_PEDIDO) VALUES (1, :u, 90, 1, 1)");
    Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'PADRAO', 'S')");
    Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2, 'REPASSE', 'R')");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
        "VALUES (1, 10, 'LIBERADO')");
    // Client, entity and code share one number, so client 2 is entity 2, named CLIENTE 2 with the
    // company name CLIENTE 2 LTDA. The overdue message is checked against that text.
    for (int c : {1, 2, 3, 4}) {
      Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (" + std::to_string(c) +
          ", 'CLIENTE " + std::to_string(c) + "', " + std::to_string(c) + ")");
      Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, "
          "SEQUENCIAL_SITUACAO_CLIENTE, TIPO_PESSOA, UF) VALUES (" + std::to_string(c) + ", " + std::to_string(c) +
          ", 'CLIENTE " + std::to_string(c) + " LTDA', 'CLI" + std::to_string(c) + "', '1122233300018" +
          std::to_string(c) + "', 1, 'J', 'SP')");
    }
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (90, 'Vendedor', 90)");
    // Agent 90 has an entity that is no client's and a commission type of composition S, so its
    // orders follow the ordinary path. It is the default agent of the test orders.
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
        "VALUES (90, 90, 'VENDEDOR', 1)");
    // Client 3 sells to itself: a marchant.
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
        "VALUES (93, 3, 'MARCHANT', 2)");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 1, 'PADRAO')");
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (1, '30', '30 DIAS')");
    // Both categories start with the taxpayer lookup off, so sending does not consult it until a
    // test sets the flag. They differ in the cost object: none here, 7 in the next one.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) "
        "VALUES (1, 'VENDA', 0)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ, "
        "CODIGO_OBJETO_CUSTO) VALUES (2, 'VENDA FILIAL', 0, 7)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
    Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 10, 'NORTE')");
    Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 20, 'SUL')");
    Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'NORTE')");
    Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (2, 'SUL')");
    // The gross weight of 2 is there to show that it is not used for items sold by weight: three
    // orders of 10 kg must total 30,000 KG, not 60,000.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (1, '100', 'PICANHA', 2, 'CX')");
  }
  // The screen goes before the list it refers to, and both go while the module is still attached
  // to its connection. The global list pointer is cleared because its form is gone.
  void TearDown() override {
    ui::Free(tela);
    ui::Free(lista);
    F_DigitacaoPedido = nullptr;
    // The replaced factory holds a pointer to this fixture and would be called on a destroyed
    // object if it outlived the test.
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = consultaAnterior_;
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // For statements that name the logged-in user: the text must contain :u, which is the one
  // parameter bound.
  void Bind(const std::string& s) { session_->ExecuteWith(s, {{"u", db::Value(usuario_)}}); }
  db::Value Valor(const std::string& s) { return session_->QueryValue(s); }

  // The defaults describe an order that the plain screen lists: approved, closed, issued today,
  // taxpayer enabled. Tests fill the struct by position, so {5005, 1, 90, "A", 0} changes fechado
  // alone; inserting or moving a field would silently shift the meaning of every such list.
  struct Pedido {
    int seq;
    int cliente = 1;
    int representante = 90;
    const char* situacao = "A";
    int fechado = 1;
    int diasAtras = 0;
    int categoria = 1;
    const char* sintegra = "H";
    int equipe = 1;
    int regiao = 1;
  };
  // An order with one item of 10 kg at 5,00 (worth 50,00).
  void InserePedido(const Pedido& p, double quantidade = 10) {
    // Issue and delivery date take the same value, so diasAtras moves both. The freight modality
    // is 0 for every order, and a test that needs mixed freight updates it afterwards.
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO, "
        "SITUACAO_SINTEGRA, ID_EQUIPE_VENDA, USUARIO_DIGITACAO, CODIGO_MODALIDADE_FRETE) "
        "VALUES (:s, 1, :s, :c, :d, :d, :sit, :f, :cat, 1, 1, :r, :reg, 1, :sin, :eq, :u, 0)",
        {{"s", db::Value(p.seq)}, {"c", db::Value(p.cliente)}, {"d", db::Value(hoje_ - p.diasAtras)},
         {"sit", db::Value(p.situacao)}, {"f", db::Value(p.fechado)}, {"cat", db::Value(p.categoria)},
         {"r", db::Value(p.representante)}, {"reg", db::Value(p.regiao)}, {"sin", db::Value(p.sintegra)},
         {"eq", db::Value(p.equipe)}, {"u", db::Value(usuario_)}});
    // The item takes the order's own key, which lets a test name the item of order 5002 as 5002.
    // It also limits the helper to one item per order.
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:s, :s, 1, :q, 5, 'P')",
        {{"s", db::Value(p.seq)}, {"q", db::Value(quantidade)}});
  }
  // Inserts an unsent load list directly, without going through a screen. The date is set at noon
  // (+ 0.5), so age limits are exercised with a time of day present, and a null lacre is stored as
  // NULL, meaning no seal number.
  void Romaneio(int seq, const std::string& usuario, int diasAtras = 0, const char* lacre = nullptr, int regiao = 1) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, USUARIO_VISTO, EXPEDIDO, "
        "NUMERO_LACRE, SEQUENCIAL_REGIAO_VENDA) VALUES (:r, 1, :d, :u, 0, :l, :reg)",
        {{"r", db::Value(seq)}, {"d", db::Value(hoje_ - diasAtras + 0.5)}, {"u", db::Value(usuario)},
         {"l", lacre ? db::Value(lacre) : db::Value()}, {"reg", db::Value(regiao)}});
  }
  // Ties the order by a bare update that skips the screens' checks. The load list row may be
  // inserted later, as the first test does with load list 70.
  void Liga(int pedido, int romaneio, int ordem) {
    Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio) +
        ", ORDEM_CARREGAMENTO = " + std::to_string(ordem) + " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
  }
  // "order:load list:loading order" of the orders, "-" for none.
  std::string Estado(std::initializer_list<int> pedidos) {
    std::string out;
    for (int p : pedidos) {
      auto st = session_->Prepare(
          "SELECT SEQUENCIAL_ROMANEIO, NVL(ORDEM_CARREGAMENTO, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p");
      // The order must exist: the result of Step is not checked before the columns are read.
      st.Bind("p", db::Value(p));
      st.Step();
      // A free order reads 5001:-:0, because NVL turns its missing loading order into 0; the first
      // order of load list 1 reads 5001:1:1. One string comparison thus covers the tie and the
      // numbering of several orders.
      out += (out.empty() ? "" : " ") + std::to_string(p) + ":" +
             (st.Column(0).IsNull() ? std::string("-") : st.Column(0).AsString()) + ":" + st.Column(1).AsString();
    }
    return out;
  }
  int Romaneios() { return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO").AsInteger()); }

  // The search is run here because the allocation screens take their filter from this list. The
  // form stays open for the whole test, so closing and reopening the allocation screen does not
  // reread the rights or parameters it holds.
  TF_DigitacaoPedido* AbreLista() {
    lista = app->CreateForm<TF_DigitacaoPedido>();
    lista->Show();
    F_DigitacaoPedido = lista;
    lista->ComboCampo->SetItemIndex(1);
    lista->Word_Search->SetText("");
    lista->B_Localiza->Click();
    return lista;
  }
  // Opens the list on first use and then the requested screen. Lista and the mode have to be set
  // before Show, since the screen lists its orders when shown. A test that opens a second screen
  // frees the first one beforehand, because tela is simply overwritten.
  template <typename T = TF_AdicionaPedidoRomaneio>
  T* Abre(const std::string& modo = "E") {
    if (!lista) AbreLista();
    auto* t = app->CreateForm<T>();
    t->Lista = lista;
    t->vFiltro_digitacao_pedido = modo;
    t->Show();
    tela = t;
    return t;
  }
  // Returns the keys in the dataset's own order, so the comparisons check sorting too. The final
  // First puts the cursor back on the first row, and the field checks that follow a call rely on
  // that.
  std::vector<int> Listados(db::Query& q) {
    std::vector<int> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(static_cast<int>(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger()));
    q.First();
    return out;
  }
  // Replaces the selection: Locate makes a row current and the grid then marks the current row.
  // The order of the keys is the order of marking, which matters where numbering follows the
  // selection. A failed ASSERT leaves this helper but not the calling test, which goes on with
  // fewer rows marked.
  void Marca(std::initializer_list<int> pedidos) {
    tela->DBGrid1->ClearSelection();
    for (int p : pedidos) {
      ASSERT_TRUE(tela->Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(p))) << p;
      tela->DBGrid1->SetCurrentRowSelected(true);
    }
  }
  // The same for the load list's own grid, whose selection is independent of the one above.
  void MarcaRomaneio(std::initializer_list<int> pedidos) {
    tela->DBGrid2->ClearSelection();
    for (int p : pedidos) {
      ASSERT_TRUE(tela->Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", db::Value(p))) << p;
      tela->DBGrid2->SetCurrentRowSelected(true);
    }
  }
  // The title's key is the client's number, so a client can get one title per test. With
  // diasVencido 5 it fell due five days before the database's current day.
  void Titulo(int cliente, int diasVencido) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
        "VALUES (:c, 1, :c, 1, 1, 'T1', :d, 100)",
        {{"c", db::Value(cliente)}, {"d", db::Value(hoje_ - diasVencido)}});
  }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_DigitacaoPedido* lista = nullptr;
  // Typed as the plain screen but also used for the twin, so the tests and helpers work through
  // the same members on both.
  TF_AdicionaPedidoRomaneio* tela = nullptr;
  std::string usuario_;
  double hoje_ = 0;
  // The answer handed to lookups created from now on; see the factory in SetUp.
  int resultadoSefaz = 0;
  std::function<std::unique_ptr<IConsultaCadastroContribuinte>(ui::Component*)> consultaAnterior_;
};

}  // namespace

// --- 1: what each screen lists ---------------------------------------------------------------------

TEST_F(Alocacao, ThePlainScreenListsClosedFreeOrdersOfTheTeamAboveTheirMinimum) {
  InserePedido({5001});                                  // listed
  InserePedido({5002, 1, 90, "C"});                      // cancelled
  InserePedido({5003, 1, 90, "R"});                      // reproved
  InserePedido({5004, 1, 90, "E"});                      // incomplete
  InserePedido({5005, 1, 90, "A", 0});                   // not closed
  InserePedido({5006, 1, 90, "A", 1, 0, 1, "N"});        // taxpayer not enabled
  InserePedido({5007, 1, 90, "A", 1, 0, 1, "B"});        // taxpayer blocked
  InserePedido({5008, 2});                               // below its minimum
  InserePedido({5009, 4});                               // below its minimum, one species of its own
  InserePedido({5010, 1, 90, "A", 1, 0, 1, "H", 2});     // team 20
  InserePedido({5011});
  Liga(5011, 70, 1);                                     // in a load list
  // The row is added after the order was tied to it; the screen opens later, so it sees both.
  Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (70, 1)");
  // Agent 90 now has a minimum of 60 for the collection type that all the test orders use.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
      "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 90, 1, 60)");
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 90 WHERE SEQUENCIAL_PEDIDO IN (5008, 5009)");
  // Raises the other orders to 20 x 5 = 100, above the minimum of 60. Orders 5008 and 5009 stay at
  // 10 x 5 = 50, below it, so their listing depends on the client's collection types alone.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 20 WHERE SEQUENCIAL_PEDIDO NOT IN (5008, 5009)");
  // Client 4 gets a single collection type and client 2 gets two. With the same 50 below the
  // minimum, order 5009 of client 4 is listed and order 5008 of client 2 is not.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (4, 1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (2, 1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (2, 2)");
  Abre();
  // Team "0": every team.
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001, 5009, 5010}));
  // Read from the row Listados left current, order 5001: 20 kg at 5 gives 100.
  EXPECT_EQ(tela->Q_Pedidos.FieldByName("VALOR_TOTAL").AsFloat(), 100);
  EXPECT_EQ(tela->Q_Pedidos.FieldByName("PESO_TOTAL_PEDIDO").AsFloat(), 20);
  EXPECT_EQ(tela->Q_Pedidos.FieldByName("DESCRICAO_COMPOSICAO").AsString(), "Padrão");
  ui::Free(tela);
  // Team 10 typed in the list's search: that team's orders.
  lista->ComboCampo->SetItemIndex(5);
  // The text is the team's code, while the orders store its key: code 10 is team 1, and order 5010
  // belongs to team 2, code 20.
  lista->Word_Search->SetText("10");
  Abre();
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001, 5009}));
  ui::Free(tela);
  // By region, region 0: every region.
  lista->ComboCampo->SetItemIndex(1);
  lista->Word_Search->SetText("");
  Abre("R");
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001, 5009, 5010}));
}

TEST_F(Alocacao, TheListsSelectionShowsThoseOrdersWhateverTheirDateAndTheDeliveryFilterDropsIt) {
  InserePedido({5001});
  InserePedido({5002, 1, 90, "A", 1, 40});  // outside the period
  InserePedido({5003});
  AbreLista();
  // Done after the list has searched, so that key 2 holds order 5002 alone whatever the search
  // left there.
  Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 5002)");
  // Not opened through Abre, because the filter has to be replaced between creating the screen and
  // showing it.
  auto* t = app->CreateForm<TF_AdicionaPedidoRomaneio>();
  tela = t;
  t->Lista = lista;
  t->vFiltro_digitacao_pedido = "E";
  t->SubstituiFiltroPedidos(
      " AND EXISTS (SELECT 1 FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");
  t->Show();
  EXPECT_EQ(Listados(t->Q_Pedidos), (std::vector<int>{5002}));
  // Ticking the date filter sets the replaced condition aside: 5002, whose delivery was 40 days
  // ago, drops out and the two orders of today appear.
  t->CHK_FiltroData->SetChecked(true);
  t->EDT_DataInicial->SetDate(hoje_ - 1);
  t->EDT_DataFinal->SetDate(hoje_ + 1);
  t->B_Filtrar->Click();
  EXPECT_EQ(Listados(t->Q_Pedidos), (std::vector<int>{5001, 5003})) << "the period again, by delivery date";
  t->CHK_FiltroData->SetChecked(false);
  EXPECT_FALSE(t->B_Filtrar->Enabled());
  // The button is disabled by now, so its handler is called directly. With the box cleared, the
  // replaced filter applies again and 5002 returns.
  t->B_FiltrarClick(t->B_Filtrar);
  EXPECT_EQ(Listados(t->Q_Pedidos), (std::vector<int>{5002}));
}

TEST_F(Alocacao, AUserWhoSeesOnlyHisOrdersHasTheBoxCheckedAndLocked) {
  InserePedido({5001});
  InserePedido({5002});
  Sql("UPDATE TALVO_VEN.PEDIDO SET USUARIO_DIGITACAO = 'OUTRO' WHERE SEQUENCIAL_PEDIDO = 5002");
  Abre();
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001, 5002}));
  EXPECT_TRUE(tela->chkMeusPedidos->Enabled());
  // Ticking the box lists the orders again by itself; no other click is needed. Order 5002
  // disappears because its typing user was changed above.
  tela->chkMeusPedidos->SetChecked(true);
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001}));
  ui::Free(tela);
  Bind("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1 WHERE USERNAME = :u");
  // The order list keeps the rights it has read and stays open between the two screens, so without
  // this call the new right would not reach the second one.
  lista->BuscaPermissaoUsuario();
  Abre();
  EXPECT_TRUE(tela->chkMeusPedidos->Checked());
  EXPECT_FALSE(tela->chkMeusPedidos->Enabled());
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001}));
}

TEST_F(Alocacao, TheTwinListsOpenReprovedAndIncompleteOrdersButNotCancelledOnes) {
  InserePedido({5001});
  InserePedido({5002, 1, 90, "C"});
  InserePedido({5003, 1, 90, "R"});
  InserePedido({5004, 1, 90, "E", 0});
  InserePedido({5005, 1, 90, "A", 1, 0, 1, "N"});
  // The same orders that the plain screen would refuse: reproved, incomplete and still open, or
  // with a taxpayer not enabled. The twin drops 5002 alone, the cancelled one.
  Abre<TF_AdicionaPedidoRomaneioCarregamento>();
  EXPECT_EQ(tela->Caption(), "-");
  EXPECT_EQ(Listados(tela->Q_Pedidos), (std::vector<int>{5001, 5003, 5004, 5005}));
  EXPECT_FALSE(tela->chkMeusPedidos->Visible());
}

// --- 2: adding ---------------------------------------------------------------------------------------

TEST_F(Alocacao, MarchantOrdersGoAloneOnANewLoadList) {
  // Client 3 and agent 93 share entity 3, which is what makes these two orders marchant orders.
  // Order 5003 is an ordinary one.
  InserePedido({5001, 3, 93});
  InserePedido({5002, 3, 93});
  InserePedido({5003});
  Abre();
  // Two marchant orders alone: refused before anything is written.
  Marca({5001, 5002});
  messages->ExpectDlg(kMarchant, ui::mtError, ui::mbOK);
  // The handler is called directly, not through Click, so that the abort reaches EXPECT_THROW. The
  // same is done wherever a refusal is checked this way.
  EXPECT_THROW(tela->b_AdicionaClick(nullptr), ui::EAbort);
  EXPECT_EQ(Romaneios(), 0);
  // Mixed: the marchant keys each followed by ", ", the others tied.
  Marca({5001, 5003, 5002});
  messages->ExpectDlg(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: "
                      "5001, 5002, não serão incluidos no romaneio!",
                      ui::mtInformation, ui::mbOK);
  tela->b_Adiciona->Click();
  // The mixed batch is accepted in part: 5003 opens load list 1 with loading order 1, and the two
  // marchant orders stay free, so they can be used below.
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:-:0 5002:-:0 5003:1:1");
  EXPECT_EQ(tela->GB_Romaneio->Caption(), " Romaneio Número - 1");
  // While an unsent load list is open the exit button is off and sending is on; after sending, or
  // once the pane is emptied, it is the reverse.
  EXPECT_FALSE(tela->B_Sair->Enabled());
  EXPECT_TRUE(tela->b_enviar->Enabled());
  // The load list as created: company, user, freight of the order, departure on its emission.
  EXPECT_EQ(Valor("SELECT CODIGO_EMPRESA || '/' || USUARIO_VISTO || '/' || CODIGO_MODALIDADE_FRETE || '/' || EXPEDIDO "
                  "FROM TALVO_VEN.ROMANEIO").AsString(),
            "1/" + usuario_ + "/0/0");
  // One marchant alone on an empty screen: accepted.
  tela->b_enviar->Click();
  Marca({5001});
  tela->b_Adiciona->Click();
  // Sending emptied the pane, so this addition creates load list 2 instead of extending 1.
  EXPECT_EQ(Estado({5001}), "5001:2:1");
  // The load list with a marchant takes no further order.
  Marca({5002});
  messages->ExpectDlg("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ", ui::mtInformation,
                      ui::mbOK);
  EXPECT_THROW(tela->b_AdicionaClick(nullptr), ui::EAbort);
  EXPECT_EQ(Estado({5002}), "5002:-:0");
}

TEST_F(Alocacao, ANewLoadListIsNumberedByPositionAndATakenOneContinuesAfterItsHighest) {
  for (int p : {5001, 5002, 5003, 5004, 5005}) InserePedido({p});
  Abre();
  // Marked in reverse on purpose: 5001 still gets 1 and 5003 gets 2, so a new load list is
  // numbered by position in the grid and not by the order of marking.
  Marca({5003, 5001});
  tela->b_Adiciona->Click();
  EXPECT_EQ(Estado({5001, 5003}), "5001:1:1 5003:1:2");
  Marca({5002});
  tela->b_Adiciona->Click();
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:1:1 5002:1:3 5003:1:2") << "renumbered in list order, new ones last";
  // Three orders of 10 kg each.
  EXPECT_EQ(tela->Label4->Caption(), "3");
  EXPECT_EQ(tela->Label5->Caption(), "30,000 KG");
  tela->b_enviar->Click();

  // A load list taken through the selection dialog: after its highest, in selection order.
  Bind("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = :u");
  lista->BuscaPermissaoUsuario();
  // Makes the user a member of team 1, which the selection dialog needs in order to find this
  // user's load list in the mode used here.
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, '" + usuario_ + "')");
  ui::Free(tela);
  Abre();
  messages->ExpectDlg("Deseja gerar um novo romaneio? ", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  dialogs->On("TF_DigitacaoPedidoSelecionaRomaneio", [](ui::Form& f) {
    auto& d = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(f);
    d.NumEdit1->SetValue(1);
    d.B_Sair->Click();
    return ui::mrOk;
  });
  Marca({5005, 5004});
  tela->b_Adiciona->Click();
  EXPECT_TRUE(tela->existe_romaneio);
  // Load list 1 already goes up to 3, so numbering continues at 4. Here the order of marking
  // decides: 5005 was marked first and gets 4, 5004 gets 5.
  EXPECT_EQ(Estado({5004, 5005}), "5004:1:5 5005:1:4");
}

TEST_F(Alocacao, AddAllIntoAnOpenLoadListChecksEachClientAndNumbersConsecutively) {
  for (int p : {5001, 5002, 5003}) InserePedido({p});
  InserePedido({5004, 2});
  Abre();
  Marca({5001});
  tela->b_Adiciona->Click();
  // Turned on after the first addition, so that order 5001 goes in unchecked and the question
  // comes up for the second step alone.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
  Titulo(2, 5);
  // Client 2 is overdue: its order stays out; the others are tied with user and date.
  messages->ExpectBox("O cliente \"2 - CLIENTE 2 LTDA\" possui título vencido desde " + db::DateToStr(hoje_ - 5) +
                          ". Confirma a inclusão deste pedido no Romaneio?",
                      ".:Aviso:.", ui::IDNO);
  // Takes every listed order, marked or not. The refused order leaves no gap: 5002 and 5003 get 2
  // and 3 after 5001.
  tela->b_Adiciona_Todos->Click();
  EXPECT_EQ(Estado({5001, 5002, 5003, 5004}), "5001:1:1 5002:1:2 5003:1:3 5004:-:0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1 AND USUARIO_INCLUSAO_ROMANEIO = '" +
                  usuario_ + "' AND DATA_INCLUSAO_ROMANEIO IS NOT NULL").AsInteger(),
            3);
}

TEST_F(Alocacao, AnAdditionWhoseOrdersAllFailTheOverdueCheckWritesNothing) {
  InserePedido({5001, 2});
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
  Titulo(2, 5);
  Abre();
  Marca({5001});
  messages->ExpectBox("O cliente \"2 - CLIENTE 2 LTDA\" possui título vencido desde " + db::DateToStr(hoje_ - 5) +
                          ". Confirma a inclusão deste pedido no Romaneio?",
                      ".:Aviso:.", ui::IDNO);
  tela->b_Adiciona->Click();
  // The load list must not be created before the checks have left at least one order to put in it.
  EXPECT_EQ(Romaneios(), 0) << "no empty load list left behind";
  EXPECT_EQ(Estado({5001}), "5001:-:0");
  EXPECT_EQ(tela->Label5->Caption(), "0.000");
  EXPECT_TRUE(tela->B_Sair->Enabled());
}

TEST_F(Alocacao, TheTwinGivesABatchOneLoadingOrderAndRefusesAnotherCostObjectBeforeWriting) {
  for (int p : {5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008}) InserePedido({p});
  InserePedido({5009, 1, 90, "A", 1, 0, 2});  // category with cost object 7
  Abre<TF_AdicionaPedidoRomaneioCarregamento>();
  Marca({5001, 5002, 5003, 5004, 5005});
  tela->b_Adiciona->Click();
  // The whole batch shares one number, the highest so far plus the size of the batch: 0 + 5 = 5
  // here, and 5 + 3 = 8 for the next three.
  EXPECT_EQ(Estado({5001, 5005}), "5001:1:5 5005:1:5");
  Marca({5006, 5007, 5008});
  tela->b_Adiciona->Click();
  EXPECT_EQ(Estado({5006, 5007, 5008}), "5006:1:8 5007:1:8 5008:1:8");
  Marca({5009});
  // The orders in the load list are of category 1, which has no cost object, while 5009 brings
  // cost object 7. The count below confirms that the eight orders are still tied.
  messages->ExpectDlg("A categoria do pedido (5009) não possui o mesmo objeto de custo do romaneio!", ui::mtError,
                      ui::mbOK);
  EXPECT_THROW(tela->b_AdicionaClick(nullptr), ui::EAbort);
  EXPECT_EQ(Estado({5009}), "5009:-:0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1").AsInteger(), 8);
  // Closing while the load list holds orders is refused.
  tela->Close();
  // Unlike the plain screen, which asks, the twin stays open as long as its load list holds
  // orders.
  EXPECT_TRUE(tela->Visible());
}

// --- 3: removing, moving -----------------------------------------------------------------------------

TEST_F(Alocacao, RemovalRefusesABilledOrderAndTheLastOrderDeletesOnlyTheUsersOwnLoadList) {
  for (int p : {5001, 5002, 5003}) InserePedido({p});
  Abre();
  Marca({5001, 5002, 5003});
  tela->b_Adiciona->Click();
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 5003");
  // The order was billed by SQL under the open screen, so the pane has to read it again before the
  // removal check can see it.
  tela->ReabreRomaneio();
  // One removable order and one billed order are marked together. The refusal covers the whole
  // selection: 5002 stays as well.
  MarcaRomaneio({5002, 5003});
  messages->ExpectDlg("Operação não Permitida! O Pedido (5003), está Faturado!", ui::mtError, ui::mbOK);
  EXPECT_THROW(tela->b_RemoveClick(nullptr), ui::EAbort);
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:1:1 5002:1:2 5003:1:3");
  // A billed order elsewhere in the load list does not prevent this removal, since the check looks
  // at the marked orders. The remaining two close up to 1 and 2.
  MarcaRomaneio({5001});
  tela->b_Remove->Click();
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:-:0 5002:1:1 5003:1:2") << "the rest renumbered";
  EXPECT_EQ(tela->Label5->Caption(), "20,000 KG");
  // Undone so that removing all the orders is not refused for the billed one.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 5003");
  // Another user's load list stays when emptied; the pane is empty either way.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET USUARIO_VISTO = 'OUTRO'");
  tela->b_Remove_Todos->Click();
  EXPECT_EQ(Romaneios(), 1);
  EXPECT_EQ(tela->GB_Romaneio->Caption(), "Romaneio");
  EXPECT_FALSE(tela->Q_Pedido_Romaneio.Active());
  EXPECT_TRUE(tela->B_Sair->Enabled());
  Marca({5001});
  tela->b_Adiciona->Click();
  // Emptying the pane puts the pending load lists' button away, though the user has one.
  Romaneio(90, usuario_);
  // The load list was inserted by SQL, so the button has to be refreshed before it can show.
  tela->AtualizaBotaoRomaneio();
  ASSERT_TRUE(tela->b_Romaneio->Visible());
  MarcaRomaneio({5001});
  tela->b_Remove->Click();
  // Three load lists existed before the removal: 1 of the other user, 2 just created and 90
  // inserted above. Number 2 goes and two remain.
  EXPECT_EQ(Romaneios(), 2) << "the user's own emptied load list is deleted";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE USUARIO_VISTO = 'OUTRO'").AsInteger(), 1);
  EXPECT_FALSE(tela->b_Romaneio->Visible());
  EXPECT_FALSE(tela->b_Romaneio->Enabled());
}

TEST_F(Alocacao, TheTwinsRemoveAllKeepsPickedOrdersAndTheButtonsFollowTheRow) {
  for (int p : {5001, 5002, 5003}) InserePedido({p});
  Abre<TF_AdicionaPedidoRomaneioCarregamento>();
  // The orders are added one at a time because the twin gives a whole batch the same number.
  // Separate batches of one yield 1, 2 and 3, which moving up and down needs.
  Marca({5001});
  tela->b_Adiciona->Click();
  Marca({5002});
  tela->b_Adiciona->Click();
  Marca({5003});
  tela->b_Adiciona->Click();
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:1:1 5002:1:2 5003:1:3");
  // A lot row on its item marks 5002 as already picked. The pane is read again so that the screen
  // notices.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) "
      "VALUES (1, 5002, 5002)");
  tela->ReabreRomaneio();
  // Expected buttons per row: the first cannot go up, the last cannot go down, and the picked
  // order in the middle cannot be removed.
  struct Caso {
    int pedido;
    bool sobe, desce, remove;
  } casos[] = {{5001, false, true, true}, {5002, true, true, false}, {5003, true, false, true}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(tela->Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido)));
    EXPECT_EQ(tela->b_Sobe->Enabled(), c.sobe) << c.pedido;
    EXPECT_EQ(tela->b_Desce->Enabled(), c.desce) << c.pedido;
    EXPECT_EQ(tela->b_Remove->Enabled(), c.remove) << c.pedido;
  }
  // Up and down swap with the neighbour.
  tela->Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", db::Value(5003));
  tela->b_Sobe->Click();
  // 5003 goes from 3 to 2 and its neighbour 5002 takes 3. The next move swaps 5001 with 5003, now
  // its lower neighbour, so 5003 ends at 1 and 5001 at 2.
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:1:1 5002:1:3 5003:1:2");
  EXPECT_EQ(tela->Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 5003) << "still on the order moved";
  tela->Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", db::Value(5001));
  tela->b_Desce->Click();
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:1:2 5002:1:3 5003:1:1");
  tela->b_Remove_Todos->Click();
  // The order that stays is renumbered from 3 to 1. The load list keeps its row because it still
  // has an order, although the pane is cleared as if it were empty.
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:-:0 5002:1:1 5003:-:0") << "the picked order stays";
  EXPECT_EQ(tela->GB_Romaneio->Caption(), "Romaneio");
  EXPECT_EQ(Romaneios(), 1);
}

// Calls the database routines directly, on a database of its own without the fixture, so the rows
// below are all there is in these tables.
TEST(OrdemCarregamentoRotinas, UpAndDownSwapWithTheNeighbourAndStopAtTheEnds) {
  auto c = database::NewTestDatabase();
  // Type P counts the quantity itself as weight, type U multiplies it by the product's gross
  // weight. Product 3 gets no row in PRODUTO, so its two units add nothing: 12.5 + 3 x 1.5 + 0 =
  // 17.
  c->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, TIPO_UNIDADE_MEDIDA) VALUES (1, 1, 1, 12.5, 'P'), (2, 1, 2, 3, 'U'), (3, 1, 3, 2, 'U')");
  c->Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO) "
             "VALUES (1, '1', 'A', 9), (2, '2', 'B', 1.5)");
  EXPECT_DOUBLE_EQ(c->QueryValue("SELECT TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO(1) FROM DUAL").AsFloat(), 17)
      << "12,5 by weight + 3 x 1,5; an item of a product without weight weighs nothing";
  // An order without items weighs 0.
  EXPECT_DOUBLE_EQ(c->QueryValue("SELECT TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO(9) FROM DUAL").AsFloat(), 0);
  for (int p : {1, 2, 3})
    c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
               "ORDEM_CARREGAMENTO) VALUES (" + std::to_string(p) + ", 1, 7, " + std::to_string(p) + ")");
  // Gives the orders as a list sorted by loading order, so one string shows the outcome of each
  // move.
  auto ordens = [&] {
    auto st = c->Prepare("SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO ORDER BY ORDEM_CARREGAMENTO");
    std::string out;
    while (st.Step()) out += (out.empty() ? "" : ",") + st.Column(0).AsString();
    return out;
  };
  // The cases build on one another, each starting from the order the previous one left. ADIANTA on
  // the first and RETARDA on the last change nothing; 3 moving up turns 1,2,3 into 1,3,2, and 1
  // moving down then gives 3,1,2.
  struct Caso {
    const char* rotina;
    int pedido;
    const char* depois;
  } casos[] = {{"ADIANTA", 1, "1,2,3"}, {"ADIANTA", 3, "1,3,2"}, {"RETARDA", 1, "3,1,2"},
               {"RETARDA", 2, "3,1,2"}, {"ADIANTA", 2, "3,2,1"}};
  for (const Caso& k : casos) {
    // The routine's name is put together from the case, for example ADIANTA_ORDEM_CARREGAMENTO. It
    // belongs to the SQL text and cannot be bound, unlike the order's key.
    c->ExecuteWith(std::string("BEGIN TALVO_VEN.PKG_PEDIDO.") + k.rotina + "_ORDEM_CARREGAMENTO(7, :p); END;",
                   {{"p", db::Value(k.pedido)}});
    EXPECT_EQ(ordens(), k.depois) << k.rotina << " " << k.pedido;
  }
}

// --- 4: sending, closing ---------------------------------------------------------------------------

TEST_F(Alocacao, SendingChecksFreightAndClientsThenMarksTheLoadListSentInOneStep) {
  for (int p : {5001, 5002}) InserePedido({p});
  Abre();
  Marca({5001, 5002});
  tela->b_Adiciona->Click();
  // This text is stored as the load list's remarks by the send that succeeds at the end, and must
  // survive the refused attempts before it.
  tela->Edit1->SetText("Doca 3");
  // Mixed freight modalities when the company checks them.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1");
  // The list keeps the parameters it has read; without this call the freight check would still be
  // off.
  lista->ReabreParametros();
  // Leaves 5001 at modality 0 and 5002 at 1, which is enough to refuse the send.
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 5002");
  messages->ExpectBox("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                      "diferentes. Verifique!",
                      "Atenção");
  EXPECT_THROW(tela->b_EnviarClick(nullptr), ui::EAbort);
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 0");
  // A blocked client, with the check's text.
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
  // A block entry for client 1, who owns both orders. It is deleted after the refusal so that the
  // next send gets past this check.
  Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
      "VALUES (1, SYSDATE, 'B', 1)");
  // Closes the lookup form at once with OK; the answers themselves come from the fixture's fixed
  // lookup.
  dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
  messages->ExpectDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (1) possui Cliente(s) Bloqueado(s). \r1\r1", ui::mtError,
                      ui::mbOK);
  EXPECT_THROW(tela->b_EnviarClick(nullptr), ui::EAbort);
  Sql("DELETE FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
  // Clients that could not be checked: No stops; Yes asks for the release and its login.
  resultadoSefaz = 9;
  messages->ExpectDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                      "Expedição?",
                      ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  EXPECT_THROW(tela->b_EnviarClick(nullptr), ui::EAbort);
  // Answering No must leave the load list unsent.
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO").AsInteger(), 0);
  Bind("UPDATE TALVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = :u");
  // Stands in for the login form by reporting a successful login. Together with the right granted
  // above, this is what answering Yes requires.
  dialogs->On("TF_ExpedicaoLogin", [](ui::Form& f) {
    static_cast<TF_ExpedicaoLogin&>(f).Conectou = true;
    return ui::mrOk;
  });
  // A company without its sales parameters: nothing changes.
  Sql("DELETE FROM TALVO_VEN.PARAMETROS");
  lista->ReabreParametros();
  messages->ExpectDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                      "Expedição?",
                      ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // Queued behind the confirmation: the missing parameters are reported after the release has been
  // confirmed, and still before anything is written.
  messages->ExpectDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                      ui::mtWarning, ui::mbOK);
  EXPECT_THROW(tela->b_EnviarClick(nullptr), ui::EAbort);
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO").AsInteger(), 0);
  // The new row leaves the freight check unset and sets delivery order to 0, so the send below
  // neither checks freight nor reverses the loading order.
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_ORDEM_ENTREGA) VALUES (1, 0)");
  lista->ReabreParametros();
  messages->ExpectDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                      "Expedição?",
                      ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // A send looks again for the user's pending load lists.
  Romaneio(90, usuario_);
  tela->b_enviar->Click();
  // Load list 90 was inserted while the screen was open, so the button shows that the send itself
  // looked for pending ones.
  EXPECT_TRUE(tela->b_Romaneio->Visible());
  // Removed so that the next query, which has no condition, reads the load list that was sent.
  Sql("DELETE FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 90");
  EXPECT_EQ(Valor("SELECT EXPEDIDO || '/' || OBSERVACOES FROM TALVO_VEN.ROMANEIO").AsString(), "1/Doca 3");
  EXPECT_EQ(Estado({5001, 5002}), "5001:1:1 5002:1:2");
  EXPECT_EQ(tela->GB_Romaneio->Caption(), "Romaneio");
  EXPECT_EQ(tela->Edit1->Text(), "");
  EXPECT_FALSE(tela->b_enviar->Enabled());
  EXPECT_TRUE(tela->B_Sair->Enabled());
}

TEST_F(Alocacao, DeliveryOrderReversesOnSendingAndAFailureAfterTheUpdateLeavesItUnsent) {
  for (int p : {5001, 5002, 5003}) InserePedido({p});
  // Set before Abre, which also opens the order list, so the parameter is already on when it is
  // first read.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
  Abre();
  Marca({5001, 5002, 5003});
  tela->b_Adiciona->Click();
  // Makes every update of an order fail. Sending has to update the orders to reverse them, so it
  // breaks off partway through.
  Sql("CREATE TRIGGER TALVO_VEN.TG_ORDEM_TRAVADA BEFORE UPDATE ON TALVO_VEN.PEDIDO FOR EACH ROW\n"
      "BEGIN\n  RAISE_APPLICATION_ERROR(-20001, 'Carga conferida');\nEND;");
  EXPECT_THROW(tela->b_EnviarClick(nullptr), db::DbError);
  // The sent mark and the renumbering belong to one transaction: when the second fails, the first
  // is undone too, and no transaction is left open on the session.
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO").AsInteger(), 0);
  EXPECT_FALSE(session_->InTransaction());
  Sql("DROP TRIGGER TALVO_VEN.TG_ORDEM_TRAVADA");
  tela->b_enviar->Click();
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO").AsInteger(), 1);
  // With three orders, number n becomes 4 - n: 1 and 3 change places and 2 stays. The failed
  // attempt did not reverse anything, or this result would be back at 1, 2, 3.
  EXPECT_EQ(Estado({5001, 5002, 5003}), "5001:1:3 5002:1:2 5003:1:1") << "the last loaded is delivered first";
}

TEST_F(Alocacao, TheTwinNeverReversesAndClosingThePlainScreenAsks) {
  for (int p : {5001, 5002, 5003, 5004}) InserePedido({p});
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
  Abre<TF_AdicionaPedidoRomaneioCarregamento>();
  Marca({5001});
  tela->b_Adiciona->Click();
  Marca({5002});
  tela->b_Adiciona->Click();
  tela->b_enviar->Click();
  // The same parameter is on, yet the twin leaves the loading order as it was built.
  EXPECT_EQ(Estado({5001, 5002}), "5001:1:1 5002:1:2");
  ui::Free(tela);
  // The plain screen: closing with orders asks; No puts them all back.
  Abre();
  Marca({5003, 5004});
  tela->b_Adiciona->Click();
  // Answering No undoes the load list: its orders are freed and its row is deleted. The one load
  // list counted below is the one the twin sent earlier.
  messages->ExpectDlg("Deseja enviar o romaneio gerado para expedição ?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  tela->Close();
  EXPECT_EQ(Estado({5003, 5004}), "5003:-:0 5004:-:0");
  EXPECT_EQ(Romaneios(), 1) << "the emptied load list of the user is gone";
  // Yes sends it.
  tela->Show();
  // Closing merely hid the screen, so the same object is shown again and can build another load
  // list.
  Marca({5003});
  tela->b_Adiciona->Click();
  messages->ExpectDlg("Deseja enviar o romaneio gerado para expedição ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  tela->Close();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE EXPEDIDO = 1").AsInteger(), 2);
}

// --- 5: the selection dialog ---------------------------------------------------------------------------

TEST_F(Alocacao, TheSelectionDialogTakesOpenLoadListsOfTheModesRule) {
  InserePedido({5001});
  // The owner of load lists 10 to 13 gets team 1 and region 1, one for each mode of the dialog.
  // The owner of 14 gets neither, and 14 lies in region 2, so both modes reject it.
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'OUTRO')");
  Sql("INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, 'OUTRO')");
  // 90 days old is the last age accepted and 91 the first one refused, even with the noon time
  // Romaneio stores.
  Romaneio(10, "OUTRO", 90);
  Romaneio(11, "OUTRO", 91);
  Romaneio(12, "OUTRO", 0, "L-77");
  Romaneio(13, "OUTRO");
  // A load list already sent can still be chosen, in both modes.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = 13");
  Romaneio(14, "ESTRANHO", 0, nullptr, 2);
  for (int r : {10, 11, 12, 13, 14}) {
    // Each load list gets an order of its own, 6010 to 6014, billed and tied to it.
    InserePedido({6000 + r, 1, 90, "F"});
    Liga(6000 + r, r, 1);
  }
  Abre();
  // Mode, number typed and whether it is accepted. 0 stands for nothing typed and 99 for a number
  // that does not exist; 12 is refused for its seal number.
  struct Caso {
    const char* modo;
    double numero;
    bool aceito;
  } casos[] = {{"E", 0, false},  {"E", 10, true},  {"E", 11, false}, {"E", 12, false}, {"E", 13, true},
               {"E", 14, false}, {"E", 99, false}, {"R", 10, true},  {"R", 14, false}, {"R", 13, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.numero));
    // The dialog writes its result into the screen that owns it, so both fields are reset; a
    // leftover from the previous case could pass for an acceptance.
    tela->sequencial_romaneio.clear();
    tela->existe_romaneio = false;
    auto* d = ui::Form::Create<TF_DigitacaoPedidoSelecionaRomaneio>(tela);
    d->vFiltroDigitacaoPedido = c.modo;
    d->NumEdit1->SetValue(c.numero);
    if (!c.aceito) messages->ExpectDlg("Atenção! Romaneio não encontrado.", ui::mtInformation, ui::mbOK);
    d->B_Sair->Click();
    // A refused number counts as a cancellation and leaves the screen's fields as they were reset
    // above.
    EXPECT_EQ(d->cancela, !c.aceito);
    EXPECT_EQ(tela->existe_romaneio, c.aceito);
    EXPECT_EQ(tela->sequencial_romaneio, c.aceito ? std::to_string(static_cast<int>(c.numero)) : "");
    ui::Free(d);
  }
  auto* d = ui::Form::Create<TF_DigitacaoPedidoSelecionaRomaneio>(tela);
  // Leaving by this button cancels without any message.
  d->SpeedButton3->Click();
  EXPECT_TRUE(d->cancela);
  ui::Free(d);
}

// --- 6: two desks ----------------------------------------------------------------------------------

TEST_F(Alocacao, TwoDesksTyingTheSameOrderOneWinsAndTheOtherNamesItAndWritesNothing) {
  for (int p : {5001, 5002}) InserePedido({p});
  // The process number in the name keeps test runs going on at the same time from sharing the
  // file.
  const auto caminho =
      std::filesystem::temp_directory_path() / ("talvo-alocacao-" + std::to_string(::getpid()) + ".db");
  const auto apaga = [&] {
    // The database file and the companion files that may lie beside it under the same name.
    for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
  };
  std::unique_ptr<db::Connection> outra;
  // The race needs two connections to one database. On a server, a second session is opened on the
  // same data; otherwise the fixture's database is copied to a file that both can open.
  if (database::TestsOnServer()) {
    outra = database::NewServerSessionOn(*session_);
  } else {
    apaga();
    {
      const std::vector<unsigned char> imagem = session_->Image();
      // The stream is a temporary, so the file is written out and closed at the end of this
      // statement, before the next one opens it.
      std::ofstream(caminho, std::ios::binary)
          .write(reinterpret_cast<const char*>(imagem.data()), static_cast<std::streamsize>(imagem.size()));
      // WAL lets one connection read while another writes. The mode is stored in the file, so this
      // short-lived connection sets it for the two opened below.
      db::Connection::OpenFile(caminho.string())->Execute("PRAGMA journal_mode = WAL");
    }
    // Detached first, because assigning session_ destroys the connection the module is attached
    // to.
    module_.Database1.DetachHandle();
    session_ = db::Connection::OpenFile(caminho.string());
    module_.Database1.AttachHandle(session_.get());
    outra = db::Connection::OpenFile(caminho.string());
  }
  // Both desks listed 5001 free; the other desk ties it first.
  NovoRomaneio novo;
  novo.empresa = 1;
  novo.usuario = "OUTRO";
  // Load list 0 together with &novo asks for a new one. The other desk commits its tie, so the
  // next call meets an order that is no longer free although it was listed as such.
  const Inclusao primeira = IncluiPedidos(*outra, 0, &novo, {{5001, "OUTRO", hoje_}}, Numeracao::Posicao, false);
  EXPECT_EQ(primeira.incluidos, 1);
  EXPECT_TRUE(primeira.tomados.empty());
  novo.usuario = usuario_;
  // The tie is decided by the order's state in the database, not by what the desk had listed. The
  // taken order is returned in tomados, and romaneio 0 says that no load list was created.
  const Inclusao segunda = IncluiPedidos(*session_, 0, &novo, {{5001, usuario_, hoje_}}, Numeracao::Posicao, false);
  EXPECT_EQ(segunda.tomados, std::vector<double>{5001});
  EXPECT_EQ(segunda.romaneio, 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO").AsInteger(), 1) << "the loser created no load list";
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsFloat(),
            primeira.romaneio);
  // A batch with one order taken: the free one is tied, the taken one named.
  const Inclusao terceira = IncluiPedidos(*session_, 0, &novo, {{5001, usuario_, hoje_}, {5002, usuario_, hoje_}},
                                          Numeracao::Posicao, false);
  EXPECT_EQ(terceira.tomados, std::vector<double>{5001});
  EXPECT_EQ(terceira.incluidos, 1);
  // Numbering skips the taken order: 5002 was second in the batch but gets 1.
  EXPECT_EQ(Valor("SELECT ORDEM_CARREGAMENTO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002").AsInteger(), 1);
  // The second connection is closed before the files are deleted. session_ still has them open
  // until the fixture ends, which POSIX allows for a removed file.
  outra.reset();
  if (!database::TestsOnServer()) apaga();
}

// --- 7: review pictures ------------------------------------------------------------------------------

TEST_F(Alocacao, ReviewShotsOfBothScreensBuildingALoadListAndOfTheSelectionDialog) {
  // Spreads the orders over two clients: odd numbers go to client 2, even ones to client 1.
  for (int p : {5001, 5002, 5003, 5004}) InserePedido({p, p % 2 + 1});
  Abre();
  // The window state is reset first so that the fixed size takes effect, and the layout is then
  // adjusted to that size, giving pictures of equal dimensions on each run.
  tela->setWindowState(Qt::WindowNoState);
  tela->resize(1280, 520);
  tela->AjustaLayout();
  Marca({5001, 5002});
  tela->b_Adiciona->Click();
  // Lets pending paint and layout events run, so the picture shows the state after the addition.
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(tela, "TF_AdicionaPedidoRomaneio");
  // Empties the load list before the screen is freed and frees the two orders.
  tela->b_Remove_Todos->Click();
  ui::Free(tela);
  Abre<TF_AdicionaPedidoRomaneioCarregamento>();
  tela->setWindowState(Qt::WindowNoState);
  tela->resize(1280, 520);
  tela->AjustaLayout();
  Marca({5003, 5004});
  tela->b_Adiciona->Click();
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(tela, "TF_AdicionaPedidoRomaneioCarregamento");
  auto* d = ui::Form::Create<TF_DigitacaoPedidoSelecionaRomaneio>(tela);
  d->NumEdit1->SetValue(1);
  d->Show();
  d->resize(300, 110);
  ui::Application::ProcessMessages();
  ui::SaveReviewShot(d, "TF_DigitacaoPedidoSelecionaRomaneio");
  ui::Free(d);
  // The twin refuses to close while its load list holds orders, so it is emptied before TearDown.
  tela->b_Remove_Todos->Click();
}

// The check with the installation's own lookup (its lookup form among the check's components):
// the check is freed after the send without freeing that form twice (which crashed the demo).
TEST_F(Alocacao, SendingWithTheInstallationsLookupFreesItsCheckCleanly) {
  // Undoes the replacement made in SetUp for this test; TearDown later assigns the same value
  // again, which changes nothing.
  TF_ConsultaClienteSefaz::CriaConsultaCadastro = consultaAnterior_;
  InserePedido({5001});
  Abre();
  Marca({5001});
  tela->b_Adiciona->Click();
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
  dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
  // The installation's lookup gives no answer for the client here, so the send asks. Answering No
  // ends it through the abort path, on which the check object has to be freed as well.
  messages->ExpectDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                      "Expedição?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  tela->b_enviar->Click();
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ROMANEIO").AsInteger(), 0);
}
