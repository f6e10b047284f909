// The transfer of shipped boxes between orders, on a local database with a
// master database file attached as MASTER.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/LibraryApplication.h"
#include "platform/db/DbError.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace edoc::test {
namespace {

// Both "all boxes" buttons ask this text, whatever the direction, so Todas expects it for either
// one.
const char* const kPergunta =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?";
// Asked by the button that moves only the rows selected in the grid.
const char* const kPerguntaSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";

// The tests drive the real form through the exit handlers and clicks a user would cause, then read
// the outcome from the tables: Onde tells which order holds a box, Controle lists the label
// control rows. The local database and, on the embedded back-end, a master file are rebuilt for
// each test, so a test may move or alter any row.
class Transferencia : public BaseEdocTeste {
protected:
  // The order matters: the data and the MASTER link are in place before the form is created, and
  // the global Application is switched to the test's own before anything can look at it.
  void SetUp() override {
    BaseEdocTeste::SetUp();
    previousApp_ = Application;
    Application = app.get();
    Dados(*session_, false);
    // The master: a TALVO database file with one order of another client. A
    // server database has no database link (every site's rows are on it).
    masterPath_ = fs::temp_directory_path() / ("talvo-master-" + std::to_string(::getpid()) + ".db");
    // A file of the same name may remain from a run that stopped before its TearDown; it must not
    // be mixed with the new image.
    Remove();
    if (!session_->Server()) {
      auto m = database::NewTestDatabase();
      Dados(*m, true);
      // The master is built in memory, then its image is written out, because AttachLink takes a
      // path. After this block the file is the only copy.
      const auto image = m->Image();
      std::ofstream out(masterPath_, std::ios::binary);
      out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
      // Closing flushes the stream; attached before that, the file could still be incomplete.
      out.close();
      session_->AttachLink("MASTER", masterPath_.string());
    }
    f = app->CreateForm<TF_ExportacaoProdutosExpedidos>();
  }
  // The form goes first, while Application and the session it works with still exist. The session
  // is released before Remove, so the attached master file is no longer in use when it is deleted.
  void TearDown() override {
    ui::Free(f);
    Application = previousApp_;
    BaseEdocTeste::TearDown();
    session_.reset();
    Remove();
  }
  void Remove() {
    // The empty suffix is the database file itself, the others are files kept beside it. Removing
    // one that does not exist is no error, so this also works on a server, where no master file is
    // written.
    for (const char* s : {"", "-wal", "-shm", "-journal", "-seq", "-seq-wal", "-seq-shm"})
      fs::remove(masterPath_.string() + s);
  }

  static void Exec(db::Connection& c, const std::string& sql) { c.Execute(sql); }
  // Products on both sides; the local database holds orders 100 (shipped),
  // 200 (free), 300 (a two-level composite of picanha), 400 (billed), 500
  // (composite first item); the master holds order 900.
  static void Dados(db::Connection& c, bool master) {
    // Each row is key, code, description. Items and boxes refer to the key (11), while the screen
    // takes and shows the code (102), padded to eight digits in texts: "00000102 - Costela".
    const char* produtos[][3] = {{"10", "101", "Picanha"}, {"11", "102", "Costela"}, {"12", "103", "Kit Churrasco"},
                                 {"13", "104", "Caixa Mista"}, {"14", "105", "Cupim"}};
    for (auto& p : produtos)
      Exec(c, std::string("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (") +
                  p[0] + ", '" + p[1] + "', '" + p[2] + "')");
    // Together these two rows make the chain 13 > 12 > 10: a mixed box contains the kit and the
    // kit contains picanha, two levels down.
    Exec(c, "INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO) VALUES (12, 10)");
    Exec(c, "INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO) VALUES (13, 12)");
    Exec(c, "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Frigorifico Serrano')");
    Exec(c, "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (2, 'Mercado Central')");
    Exec(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA)"
            " VALUES (1, 'Venda', 1)");
    // The status letters used here are E for shipped, A for free and F for billed; the form's
    // check on the origin order depends on them.
    auto pedido = [&](int seq, int cliente, const char* situacao) {
      Exec(c, "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO,"
              " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (" +
                  std::to_string(seq) + ", 1, " + std::to_string(cliente) + ", '" + situacao + "', 1)");
    };
    auto item = [&](int seq, int ped, int produto) {
      Exec(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
              " VALUES (" + std::to_string(seq) + ", " + std::to_string(ped) + ", " + std::to_string(produto) + ")");
    };
    // The weight comes as text and is pasted into the statement as it stands, so "13.25" keeps its
    // point and its digits. The box also carries its own order and product beside the item it
    // belongs to.
    auto lote = [&](int id, int it, int ped, int produto, const char* caixa, const char* peso) {
      Exec(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
              " SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, DATA_PRODUCAO) VALUES (" +
                  std::to_string(id) + ", " + std::to_string(it) + ", " + std::to_string(ped) + ", " +
                  std::to_string(produto) + ", '" + caixa + "', " + peso + ", 1, TO_DATE('10/12/2026', 'DD/MM/YYYY'))");
    };
    // No order number exists on both sides, so finding 900 proves the link was used. Order 950 has
    // an item but no box, which makes it a clean destination for the failure test.
    if (master) {
      pedido(900, 2, "E");
      item(9001, 900, 10);
      lote(9501, 9001, 900, 10, "M1", "20.5");
      pedido(950, 2, "A");
      item(9051, 950, 10);
      return;
    }
    // The inspection number of a box: its production-table row's, else its own; the largest.
    Exec(c, "INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF) VALUES (1, '1234')");
    // C1 has two entry rows. The first counts as 1234 from its production-table row, not as its
    // own 0999; the second counts as 0555. The largest, 1234, is what the grid must show.
    Exec(c, "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_TABELA_PCP, CODIGO_SIF)"
            " VALUES (1, 'C1', 1, '0999')");
    Exec(c, "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (2, 'C1', '0555')");
    Exec(c, "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (3, 'C3', '2001')");
    // M1 is a box of the master, but its entry row is stored locally: the inspection number of a
    // remote box is looked up here.
    Exec(c, "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (4, 'M1', '4321')");
    pedido(100, 1, "E");
    item(1001, 100, 10);
    item(1002, 100, 11);
    item(1003, 100, 14);
    // C1 and C2 share item 1001 and weigh 12.5 + 13.25 = 25.75, the total expected later on the
    // item that receives them.
    lote(5001, 1001, 100, 10, "C1", "12.5");
    lote(5002, 1001, 100, 10, "C2", "13.25");
    lote(5003, 1002, 100, 11, "C3", "9");
    // Cupim has two boxes and order 200 has no item for it, so the message must name the product
    // once, not once per box.
    lote(5004, 1003, 100, 14, "C4", "5");
    lote(5005, 1003, 100, 14, "C5", "5.5");
    pedido(200, 2, "A");
    item(2001, 200, 10);
    item(2002, 200, 11);
    pedido(300, 2, "A");
    item(3001, 300, 13);
    pedido(400, 1, "F");
    item(4001, 400, 10);
    lote(5401, 4001, 400, 10, "F1", "10");
    // Set on the local kit only. Order 500 sells the kit as item 5001, while the box K1 under that
    // item holds product 10.
    Exec(c, "UPDATE TALVO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 12");
    pedido(500, 1, "E");
    item(5001, 500, 12);
    item(5002, 500, 11);
    lote(5501, 5001, 500, 10, "K1", "7");
    lote(5502, 5002, 500, 11, "K2", "8");
  }

  // Fills the two orders and "all items" as a user does, field by field.
  void Ordens(double origem, double destino) {
    f->nedtPedOrigem->SetValue(origem);
    // No focus moves in a test, so the exit handlers are called by hand, in the order in which a
    // user would leave the fields.
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    // Zero stands for all items; a product code narrows the transfer to one item.
    f->Edt_ItemOrigem->SetValue(0);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->nedtPedDestino->SetValue(destino);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    f->Edt_ItemDestino->SetValue(0);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
  }
  // Where each box is: "C1:200" (local order) or "M1:@900" (master order).
  std::string Onde(const std::string& caixa) {
    // The order is taken from the item the box hangs on, not from the box's own order column, so
    // the answer follows the item link. A local match is returned without asking the master.
    db::Value p = Valor("SELECT I.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_PEDIDO I"
                        " ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE L.NUMERO_CAIXA = :c",
                        {{"c", caixa}});
    if (!p.IsNull()) return std::to_string(p.AsInteger());
    // A server session has no MASTER to query; "-" means the box was not found.
    if (SemMaster()) return "-";
    p = Valor("SELECT I.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE@MASTER L JOIN TALVO_VEN.ITEM_PEDIDO@MASTER I"
              " ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE L.NUMERO_CAIXA = :c",
              {{"c", caixa}});
    return p.IsNull() ? "-" : "@" + std::to_string(p.AsInteger());
  }
  // On a server there is no link, so the tests of remote orders skip themselves.
  bool SemMaster() { return session_->Server() != nullptr; }
  std::vector<std::string> Controle() {
    std::vector<std::string> out;
    // Sorted by box and then by row id, so that several moves of one box are listed in a fixed
    // order the tests can compare.
    auto st = session_->Prepare("SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO"
                                " FROM TALVO_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA, ID_CONTROLE_ETIQUETA");
    while (st.Step())
      out.push_back(st.Column(0).AsString() + ":" + std::to_string(st.Column(1).AsInteger()) + ">" +
                    std::to_string(st.Column(2).AsInteger()));
    return out;
  }
  // The dialogs appear while Click is running, so their answers must be registered before it.
  void Todas(ui::SpeedButton* b, bool cupimFica = false) {
    messages->ExpectBox(kPergunta, ".:: Confirmação ::.", ui::IDYES);
    if (cupimFica) ExpectCupim();
    b->Click();
  }
  // One line for the product, with code 105 padded to eight digits, however many of its boxes stay
  // behind.
  void ExpectCupim() {
    messages->ExpectDlg("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos."
                        "\n00000105 - Cupim",
                        ui::mtInformation, ui::mbOK);
  }

  // Freed by TearDown. A test that frees it to start with a fresh form must assign the new one
  // here.
  TF_ExportacaoProdutosExpedidos* f = nullptr;
  ui::Application* previousApp_ = nullptr;
  fs::path masterPath_;
};

TEST_F(Transferencia, AllBoxesMoveAndBackWithTheirLabelControl) {
  // One consistency row for a box that will move (C1) and one for a box that will stay (C4).
  Sql("INSERT INTO TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, NUMERO_CAIXA, SEQUENCIAL_PEDIDO)"
      " VALUES (1, 'C1', 100)");
  Sql("INSERT INTO TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, NUMERO_CAIXA, SEQUENCIAL_PEDIDO)"
      " VALUES (2, 'C4', 100)");
  Ordens(100, 200);
  EXPECT_EQ(f->link_PedidoOrigem, "LOCAL");
  EXPECT_EQ(f->lblClienteOrigem->Caption(), "Frigorifico Serrano");
  EXPECT_EQ(f->Q_Origem.RecordCount(), 5);
  EXPECT_EQ(f->Q_Origem.FieldByName("CODIGO_SIF").AsString(), "1234");  // C1
  EXPECT_EQ(f->Q_Origem.FieldByName("PRODUTO").AsString(), "00000101 - Picanha");
  EXPECT_TRUE(f->btnOrigemDestinoTodos->Enabled());
  EXPECT_FALSE(f->btnDestinoOrigemTodos->Enabled());  // nothing on the destination yet
  // The two Cupim boxes are not on order 200: they stay, and Cupim is named once.
  Todas(f->btnOrigemDestinoTodos, true);
  // Read in threes: C1, C2 and C3 are on 200, C4 and C5 still on 100.
  EXPECT_EQ(Onde("C1") + Onde("C2") + Onde("C3") + Onde("C4") + Onde("C5"), "200200200100100");
  // Boxes are matched by product: the costela box leaves item 1002 for item 2002, the costela item
  // of order 200.
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'C3'").AsInteger(),
            2002);
  EXPECT_EQ(Controle(), (std::vector<std::string>{"C1:100>200", "C2:100>200", "C3:100>200"}));
  // Consistency rows go only with the boxes that moved.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA = 'C1'").AsInteger(), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA = 'C4'").AsInteger(), 1);
  // The target items are shipped and weighed from their boxes.
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 2001").AsInteger(), 1);
  EXPECT_EQ(Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 2001").AsString(),
            "25.75");
  EXPECT_TRUE(f->vCaixasTransferidas);
  // Both grids were read again after the move: of five boxes, three are on the destination and two
  // remain.
  EXPECT_EQ(f->Q_Destino.RecordCount(), 3);
  EXPECT_EQ(f->Q_Origem.RecordCount(), 2);

  // Back: every box returns to its product's item and its control row is erased.
  Todas(f->btnDestinoOrigemTodos);
  // Going back to the order a box came from removes its "100>200" row; no "200>100" row is
  // written.
  EXPECT_EQ(Onde("C1") + Onde("C3"), "100100");
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'C3'").AsInteger(),
            1002);
  EXPECT_TRUE(Controle().empty());
}

TEST_F(Transferencia, ASelectedBoxGoesToAComponentTwoLevelsDownAndWritesANewControlRow) {
  Ordens(100, 200);
  // Locate makes C1 the current row and the next line selects the current row, so the two must
  // stay in this order.
  f->Q_Origem.Locate("NUMERO_CAIXA", db::Value("C1"));
  f->cxGridOrigemDBTableView1->SetCurrentRowSelected(true);
  messages->ExpectBox(kPerguntaSelecionadas, ".:: Confirmação ::.", ui::IDYES);
  f->btnOrigemDestino->Click();
  EXPECT_EQ(Onde("C1") + Onde("C2"), "200100");
  // From 200 to a third order: 300 sells a box of a kit made of picanha.
  f->nedtPedOrigem->SetValue(200);
  // The item fields still hold the zero that Ordens gave them; running their exit handlers is
  // enough to load the new orders' items.
  f->nedtPedOrigemExit(f->nedtPedOrigem);
  f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
  f->nedtPedDestino->SetValue(300);
  f->nedtPedDestinoExit(f->nedtPedDestino);
  f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
  Todas(f->btnOrigemDestinoTodos);
  EXPECT_EQ(Onde("C1"), "300");
  // Order 300 has no picanha item. The box goes to 3001, the mixed box, found through the chain 13
  // > 12 > 10.
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'C1'").AsInteger(),
            3001);
  // Order 300 is not where the box came from, so this is a further move, not a return: the first
  // row stays and a second is added.
  EXPECT_EQ(Controle(), (std::vector<std::string>{"C1:100>200", "C1:200>300"}));
}

TEST_F(Transferencia, AnOrderOfTheMasterIsReadAndMovedThroughTheLink) {
  if (SemMaster()) GTEST_SKIP() << "the database link is the embedded back-end's";
  Ordens(900, 200);
  // Order 900 does not exist locally, so the lookup went on to the master.
  EXPECT_EQ(f->link_PedidoOrigem, "REMOTO");
  EXPECT_EQ(f->lblClienteOrigem->Caption(), "Mercado Central");
  ASSERT_EQ(f->Q_Origem.RecordCount(), 1);
  EXPECT_EQ(f->Q_Origem.FieldByName("TIPO").AsString(), "REMOTO");
  EXPECT_EQ(f->Q_Origem.FieldByName("CODIGO_SIF").AsString(), "4321");  // read from the local production tables
  Todas(f->btnOrigemDestinoTodos);
  EXPECT_EQ(Onde("M1"), "200");
  EXPECT_EQ(Valor("SELECT PESO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'M1'").AsString(), "20.5");
  // The box was written here under the session's own user.
  EXPECT_EQ(Valor("SELECT USUARIO_CRIACAO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'M1'"),
            Valor("SELECT USER FROM DUAL"));
  // the replication mode is off again on both sides
  EXPECT_EQ(session_->PackageState("REPLICATION_MODE").AsInteger(), 0);
  EXPECT_EQ(session_->PackageState("REPLICATION_MODE@MASTER").AsInteger(), 0);
  EXPECT_EQ(Controle(), (std::vector<std::string>{"M1:900>200"}));
  // and back to the master, to a master order's item
  Todas(f->btnDestinoOrigemTodos);
  // The "@" also shows that the local row is gone, since Onde looks there first.
  EXPECT_EQ(Onde("M1"), "@900");
  EXPECT_TRUE(Controle().empty());
}

TEST_F(Transferencia, AFailureInTheMiddleLeavesBothDatabasesAsTheyWere) {
  if (SemMaster()) GTEST_SKIP() << "the database link is the embedded back-end's";
  // The master's next lot number is taken already: the second box's copy fails.
  const int64_t proximo = session_->NextVal("TALVO_VEN.SQ_ITEM_PEDIDO_LOTE@MASTER") + 1;
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA)"
      " VALUES (:id, 9051, 'X9')",
      {{"id", db::Value(proximo + 1)}});
  Ordens(100, 950);
  messages->ExpectBox(kPergunta, ".:: Confirmação ::.", ui::IDYES);
  // The handler is called directly and must let the database error out to its caller.
  EXPECT_THROW(f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos), db::DbError);
  EXPECT_FALSE(session_->InTransaction());
  EXPECT_EQ(Onde("C1") + Onde("C2") + Onde("C3"), "100100100");
  // The two rows are M1 and X9: the copy of the first box was undone with the rest.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE@MASTER").AsInteger(), 2);
  EXPECT_TRUE(Controle().empty());
  // This is session state, not table rows, so it is checked apart from the boxes, on both sides.
  EXPECT_EQ(session_->PackageState("REPLICATION_MODE").AsInteger(), 0);
  EXPECT_EQ(session_->PackageState("REPLICATION_MODE@MASTER").AsInteger(), 0);
  EXPECT_EQ(f->Q_Origem.RecordCount(), 5);
}

TEST_F(Transferencia, ACompositeOriginMovesItemByItemOnly) {
  f->nedtPedOrigem->SetValue(500);
  f->nedtPedOrigemExit(f->nedtPedOrigem);
  messages->ExpectDlg("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!",
                      ui::mtError, ui::mbOK);
  // The item field was never filled, which counts as all items. The refusal shows its message and
  // then leaves by EAbort, before the origin query is opened.
  EXPECT_THROW(f->Edt_ItemOrigemExit(f->Edt_ItemOrigem), ui::EAbort);
  EXPECT_FALSE(f->Q_Origem.Active());
  // item by item: the costela item
  f->Edt_ItemOrigem->SetValue(102);
  f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
  EXPECT_EQ(f->lblProdutoOrigem->Caption(), "Costela");
  f->nedtPedDestino->SetValue(200);
  f->nedtPedDestinoExit(f->nedtPedDestino);
  f->Edt_ItemDestino->SetValue(102);
  f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
  // The question still speaks of all boxes, but with item 102 on both sides only K2 moves; K1,
  // under the kit, stays on 500.
  Todas(f->btnOrigemDestinoTodos);
  EXPECT_EQ(Onde("K2") + Onde("K1"), "200500");
}

TEST_F(Transferencia, ABilledOriginIsRefusedByHandButNotForACancellation) {
  f->nedtPedOrigem->SetValue(400);
  messages->ExpectDlg("Pedido Inexistente ou já Faturado!", ui::mtError, ui::mbOK);
  EXPECT_THROW(f->nedtPedOrigemExit(f->nedtPedOrigem), ui::EAbort);
  // With this flag the same billed order 400 is accepted as origin.
  f->executandoCancelamentoNFe = true;
  Ordens(400, 200);
  f->btnOrigemDestinoTodos->Click();  // no question while cancelling
  EXPECT_EQ(Onde("F1"), "200");
  // The return wizard takes the boxes of a billed order too, without showing the window.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 200");
  // The old form still has the cancellation flag set. With a new one, only the return flag can
  // explain why the billed order 200 is accepted.
  ui::Free(f);
  f = app->CreateForm<TF_ExportacaoProdutosExpedidos>();
  f->executandoDevolucao = true;
  Ordens(200, 300);
  f->MoveTodasCaixas();
  EXPECT_EQ(Onde("F1"), "300");
}

TEST_F(Transferencia, TheTransferDateIsTheServers) {
  session_->SetClockOffset(-30);
  Ordens(100, 200);
  Todas(f->btnOrigemDestinoTodos, true);
  // Date arithmetic counts in days: the three moved boxes must be dated within a day of the
  // database's SYSDATE.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_ETIQUETA"
                  " WHERE DATA_TRANSFERENCIA BETWEEN SYSDATE - 1 AND SYSDATE + 1").AsInteger(),
            3);
}

TEST_F(Transferencia, CancellationMovesEverythingAndItsUndoBringsItBack) {
  // The cancellation dialog's calls, the window played by the user closing it.
  dialogs->On(f->ClassName(), [](ui::Form&) { return ui::mrOk; });
  ExpectCupim();
  // The first argument is the order that receives and the second the one that is emptied: the
  // boxes go from 100 to 200. The undo below takes the same two numbers in the same order.
  f->SetarPedidoOrigemDestino(200, 100);
  EXPECT_TRUE(f->executandoCancelamentoNFe);
  EXPECT_EQ(Onde("C1") + Onde("C3"), "200200");
  EXPECT_TRUE(f->vCaixasTransferidas);
  EXPECT_FALSE(f->vFinalizadaTransferencia);  // the Cupim boxes are left on 100
  // The undo runs on a new form, so it cannot lean on anything the first one remembered; it works
  // from what the tables hold.
  ui::Free(f);
  f = app->CreateForm<TF_ExportacaoProdutosExpedidos>();
  EXPECT_TRUE(f->DesfazerTransferenciaPedidoOrigemDestino(200, 100));
  EXPECT_EQ(Onde("C1") + Onde("C3"), "100100");
  EXPECT_TRUE(Controle().empty());
  // The window was shown once, for the cancellation; the undo opened none.
  EXPECT_EQ(dialogs->Count(f->ClassName()), 1);
}

TEST_F(Transferencia, WithoutTheMasterAnUnknownOrderIsJustNotFound) {
  // a second session without the link (a server session never has one): the remote lookup is not tried
  auto semLink = database::NewTestDatabase();
  Dados(*semLink, false);
  module_.Database1.DetachHandle();
  module_.Database1.AttachHandle(semLink.get());
  f->nedtPedOrigem->SetValue(900);
  messages->ExpectDlg("Pedido Inexistente ou já Faturado!", ui::mtError, ui::mbOK);
  EXPECT_THROW(f->nedtPedOrigemExit(f->nedtPedOrigem), ui::EAbort);
  // The second session dies with this test, so the form's database must be handed back to the
  // fixture's before TearDown. The checks above are EXPECTs, which let these lines run even when
  // one fails.
  module_.Database1.DetachHandle();
  module_.Database1.AttachHandle(session_.get());
}

TEST_F(Transferencia, ReviewPicture) {
  Ordens(100, 200);
  f->Q_Origem.Locate("NUMERO_CAIXA", db::Value("C2"));
  f->cxGridOrigemDBTableView1->SetCurrentRowSelected(true);
  messages->ExpectBox(kPerguntaSelecionadas, ".:: Confirmação ::.", ui::IDYES);
  f->btnOrigemDestino->Click();
  f->SetMaximized(false);
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    f->Q_Origem.First();
    f->AtualizaBotoes();
    // C2 has left, so four of the five boxes remain; the next check makes sure that the transfer
    // turned the grid's updates on again.
    EXPECT_EQ(f->Q_Origem.RecordCount(), 4);
    EXPECT_FALSE(f->Q_Origem.ControlsDisabled());
    // Handles pending events, repainting among them, before the picture is taken.
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(f, "F_ExportacaoProdutosExpedidos").empty());
    return ui::mrOk;
  });
  f->ShowModal();
}

}  // namespace
}  // namespace edoc::test
