// Fixed bands and the detail level of the grid views.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>
#include <stdexcept>

#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

// Runs the grid views against an in-memory list of five orders and checks two things: fixed bands
// that stay beside a scrolling middle, and orders that expand into item rows. The fixture fills
// the dataset and creates the form. A test then builds a view, mostly through MakeBanded, gives it
// items through UseItems, and compares what Rows returns. The shared reads log shows when items
// were fetched. Dataset changes reach the checks through Flush, and tests that measure cell
// rectangles first show the form and let the event loop run.
struct Order {
  int numero;
  const char* cliente;
  double valor;
};

// Numbers rise in record order, so record n is order 100 + n and, unsorted, view row 3 is 104.
// Clients and values are out of order, so a sort on either moves rows. The last digit also sets
// how many items UseItems gives the order.
const Order kOrders[] = {
    {101, "CASA", 300}, {102, "ACME", 100}, {103, "ECO", 500}, {104, "BETA", 200}, {105, "DELTA", 400},
};

class GridLevelTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    orders.Name = "Q_Pedido";
    orders.AddFieldDef("NUMERO_PEDIDO", db::FieldType::Integer);
    orders.AddFieldDef("CLIENTE", db::FieldType::String, 30);
    orders.AddFieldDef("VALOR", db::FieldType::Float);
    orders.AddFieldDef("SELECIONA", db::FieldType::Integer);
    for (int i = 1; i <= 8; ++i) orders.AddFieldDef("C" + std::to_string(i), db::FieldType::String, 10);
    orders.Open();
    for (const Order& o : kOrders) {
      orders.Append();
      orders.FieldByName("NUMERO_PEDIDO").SetAsInteger(o.numero);
      orders.FieldByName("CLIENTE").SetAsString(o.cliente);
      orders.FieldByName("VALOR").SetAsFloat(o.valor);
      orders.FieldByName("SELECIONA").SetAsInteger(0);
      for (int i = 1; i <= 8; ++i) orders.FieldByName("C" + std::to_string(i)).SetAsString("c" + std::to_string(i));
      orders.Post();
    }
    // The appends move the current record, so the cursor goes back to 101, where the tests start.
    orders.First();
    source.SetDataSet(&orders);
    form = Form::Create<Form>(app.get(), "F_Pedidos");
    form->SetClientSize(520, 360);
  }
  // The form goes before the base teardown. The dataset and the data source are fixture members,
  // so they are still alive while the form and its grid are freed.
  void TearDown() override {
    form->Close();
    Free(form);
    UiTest::TearDown();
  }

  // Number fixed left, eight 100-wide columns in the middle, the mark fixed right.
  template <class G>
  G* MakeBanded(int width = 500) {
    auto* g = new G(form, "view_Pedido");
    g->SetBounds(0, 0, width, 340);
    // The fixed bands take 80 and 60 of the default width of 500, which leaves at most 360 for a
    // middle of CLIENTE plus C1 to C8, 900 wide. The horizontal scroll tests need that overflow.
    g->SetBands({{"", true, BandFixed::Left}, {"Pedido"}, {"", true, BandFixed::Right}});
    // No SetBand call here: the column stays in band 0, the left one, while the others name band 1
    // or 2.
    auto* numero = new GridColumn(form, "view_PedidoNUMERO", g, "NUMERO_PEDIDO");
    numero->SetCaption("Nº Pedido");
    numero->SetWidth(80);
    auto* cliente = new GridColumn(form, "view_PedidoCLIENTE", g, "CLIENTE");
    cliente->SetBand(1);
    cliente->SetWidth(100);
    for (int i = 1; i <= 8; ++i) {
      auto* c = new GridColumn(form, "view_PedidoC" + std::to_string(i), g, "C" + std::to_string(i));
      c->SetBand(1);
      c->SetWidth(100);
    }
    auto* sel = new GridColumn(form, "view_PedidoSELECIONA", g, "SELECIONA");
    sel->SetKind(ColumnKind::CheckBox);
    sel->SetCaption("Imprime");
    sel->SetBand(2);
    sel->SetWidth(60);
    g->SetDataSource(&source);
    return g;
  }

  // Items of an order: "<numero>-1" .. "<numero>-n", n = the order's last digit.
  void UseItems(GridView* g) {
    // The field names are empty because the callback supplies the texts itself, matched to these
    // captions by position.
    g->DetailColumns = {{"Produto", "", 80}, {"Quantidade", "", 90, Qt::AlignRight}};
    g->OnGetDetailRows = [this](GridView*, const GridRecord& master, std::vector<GridDetailRow>& rows) {
      const int n = static_cast<int>(master.Value("NUMERO_PEDIDO").AsInteger());
      // Logged on entry, one number for each call, so a second read of the same order shows up as
      // a repeated entry.
      reads.push_back(n);
      // Order 103 gives 103 % 10 = 3 items: "103-1" with quantity "10", "103-2" with "20" and
      // "103-3" with "30".
      for (int k = 1; k <= n % 10; ++k) rows.push_back({std::to_string(n) + "-" + std::to_string(k), std::to_string(k * 10)});
    };
  }

  // Searches the records the view shows, not its rows, so expanded items don't disturb the index.
  // An order that the filter hides, or that was deleted, yields a default-constructed record.
  // Tests look the record up again for each call instead of holding one across changes.
  GridRecord RecordOf(GridView* g, int numero) {
    for (int i = 0; i < g->ViewRecordCount(); ++i)
      if (g->ViewRecord(i).Value("NUMERO_PEDIDO").AsInteger() == numero) return g->ViewRecord(i);
    return {};
  }

  // What each view row shows: "101" for an order, "[Produto]" for the
  // captions row, "101-1" for an item.
  std::vector<std::string> Rows(GridView* g) {
    // A footer row also answers true to IsDetailRow, so it would appear here as the text of its
    // first column. The tests that use this helper set no detail footer.
    std::vector<std::string> out;
    for (int r = 0; r < g->ViewRowCount(); ++r) {
      if (g->IsDetailCaptionRow(r)) out.push_back("[" + g->DetailText(r, 0) + "]");
      else if (g->IsDetailRow(r)) out.push_back(g->DetailText(r, 0));
      else out.push_back(g->RecordOfViewRow(r).Value("NUMERO_PEDIDO").AsString());
    }
    return out;
  }

  db::MemTable orders;
  db::DataSource source;
  Form* form = nullptr;
  // Order numbers in the sequence in which UseItems' callback was called. Tests compare the whole
  // list, so both the order of reads and any extra read matter.
  std::vector<int> reads;
};

// The order list after a new order: the fixed band and the middle show the same
// record on every row they show, whatever moved the rows — an append the grid
// scrolls to, with the focus in the fixed band or in the middle, a delete, a
// re-sort, a scroll.
TEST_F(GridLevelTest, FixedBandsAndTheMiddleStayOnTheSameRows) {
  // With these 40 there are 45 orders, more than the view can show at once, so appends and jumps
  // really scroll the rows.
  for (int i = 0; i < 40; ++i) {
    orders.Append();
    orders.FieldByName("NUMERO_PEDIDO").SetAsInteger(200 + i);
    orders.FieldByName("CLIENTE").SetAsString("C" + std::to_string(200 + i));
    orders.Post();
  }
  orders.First();
  auto* g = MakeBanded<GridBandedTableView>();
  form->Show();
  QTest::qWait(1);
  auto* numero = g->ColumnByFieldName("NUMERO_PEDIDO");
  auto* cliente = g->ColumnByFieldName("CLIENTE");
  auto* marca = g->ColumnByFieldName("SELECIONA");
  int added = 300;
  // Counts up from 300, clear of 101 to 105 and 200 to 239, so each appended order has its own
  // number.
  auto append = [&] {
    orders.Append();
    orders.FieldByName("NUMERO_PEDIDO").SetAsInteger(added);
    orders.FieldByName("CLIENTE").SetAsString("C" + std::to_string(added));
    ++added;
    orders.Post();
  };
  // The steps run in this order on one grid, each starting from the state the last one left. The
  // delete, for example, removes the order that "to the end again" made current.
  const struct {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"a new order, the focus in the fixed band", [&] { append(); }},
      {"another, the focus in the middle",
       [&] {
         // The focus stays in the middle for all later steps; only the first step runs with it in
         // the fixed band.
         g->SetFocusedColumnIndex(cliente->Index());
         append();
       }},
      {"back to the top", [&] { orders.First(); }},
      {"to the end again", [&] { orders.Last(); }},
      {"a delete at the end", [&] { orders.Delete(); }},
      {"a re-sort", [&] { numero->SetSortOrder(SortOrder::Descending); }},
      {"a page down", [&] { g->Table()->verticalScrollBar()->setValue(g->Table()->verticalScrollBar()->value() + 7); }},
  };
  g->SetFocusedColumnIndex(numero->Index());
  for (const auto& step : steps) {
    step.act();
    // Flush brings the view up to date with the dataset. The wait and the event pass let pending
    // layout and scrolling finish before the rectangles are read.
    g->Flush();
    QTest::qWait(1);
    QCoreApplication::processEvents();
    int compared = 0;
    for (int r = 0; r < g->ViewRowCount(); ++r) {
      const QRect left = g->CellRect(r, numero), mid = g->CellRect(r, cliente), right = g->CellRect(r, marca);
      // Only a row that neither side shows is skipped. If just one side shows it, the row is still
      // compared, which is how bands scrolled apart are caught.
      if (mid.isEmpty() && left.isEmpty()) continue;
      ++compared;
      EXPECT_EQ(left.top(), mid.top()) << step.what << ": row " << r;
      EXPECT_EQ(right.top(), mid.top()) << step.what << ": row " << r;
    }
    // Without this floor the loop could skip every row and the step would pass with nothing
    // compared.
    EXPECT_GT(compared, 5) << step.what;
    // The page down moves the scroll bar and not the record, so the current order may rightly be
    // out of view.
    if (std::string(step.what) != "a page down") {
      EXPECT_FALSE(g->CellRect(g->FocusedViewRow(), numero).isEmpty()) << step.what << ": the current record is shown";
    }
  }
}

TEST_F(GridLevelTest, FixedBandsKeepTheirColumnsWhileTheMiddleScrolls) {
  auto* g = MakeBanded<GridBandedTableView>();
  form->Show();
  QTest::qWait(1);
  // Without overflow the middle could not scroll and the comparisons below would mean nothing, so
  // the test stops here.
  ASSERT_GT(g->HorizontalScrollMax(), 0);
  EXPECT_EQ(g->ColumnFixed(g->ColumnByFieldName("NUMERO_PEDIDO")), BandFixed::Left);
  EXPECT_EQ(g->ColumnFixed(g->ColumnByFieldName("SELECIONA")), BandFixed::Right);
  EXPECT_EQ(g->ColumnFixed(g->ColumnByFieldName("C4")), BandFixed::None);

  struct Case {
    const char* field;
    bool stays;          // same place at both ends of the scroll
    bool shownAtStart;
    bool shownAtEnd;
  };
  // CLIENTE is the first column of the middle and C8 the last, so each is visible at just one end
  // of the scroll. The two fixed columns must be visible at both.
  const Case cases[] = {
      {"NUMERO_PEDIDO", true, true, true},
      {"SELECIONA", true, true, true},
      {"CLIENTE", false, true, false},
      {"C8", false, false, true},
  };
  std::vector<QRect> before;
  // Taken before the scroll, in the order of cases, so that before[i] belongs to cases[i].
  for (const Case& c : cases) before.push_back(g->CellRect(2, g->ColumnByFieldName(c.field)));
  g->ScrollColumnsTo(g->HorizontalScrollMax());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.field);
    const QRect after = g->CellRect(2, g->ColumnByFieldName(c.field));
    // An empty rectangle is how CellRect reports a cell that is not in view.
    EXPECT_EQ(!before[i].isEmpty(), c.shownAtStart);
    EXPECT_EQ(!after.isEmpty(), c.shownAtEnd);
    if (c.stays) { EXPECT_EQ(after, before[i]); }
  }
  // Left band, middle, right band, side by side and not overlapping.
  const QRect left = g->CellRect(2, g->ColumnByFieldName("NUMERO_PEDIDO"));
  const QRect mid = g->CellRect(2, g->ColumnByFieldName("C8"));
  const QRect right = g->CellRect(2, g->ColumnByFieldName("SELECIONA"));
  // QRect::right() is left + width - 1, so a band 80 wide starting at 0 has its right at 79 and a
  // neighbour may start at 80 without overlap.
  EXPECT_LE(left.right(), mid.left());
  EXPECT_LE(mid.right(), right.left());
  // At a width of 500 the right band must end at 430 or beyond, so it sits at the view's right
  // edge and not just after the last middle column.
  EXPECT_GE(right.right(), g->Width() - 70);
  // The bands keep the columns' own widths.
  EXPECT_EQ(left.width(), 80);
  EXPECT_EQ(right.width(), 60);
  EXPECT_EQ(g->ColumnByFieldName("NUMERO_PEDIDO")->Width(), 80);
}

TEST_F(GridLevelTest, AClickOnAFixedBandMovesTheRecordAndItsCheckBoxPosts) {
  auto* g = MakeBanded<GridBandedTableView>();
  form->Show();
  QTest::qWait(1);
  const QRect cell = g->CellRect(3, g->ColumnByFieldName("NUMERO_PEDIDO"));
  ASSERT_FALSE(cell.isEmpty());
  // A fixed band is drawn by a widget of its own, so the test takes whatever lies under the point
  // and maps the click into that widget's coordinates. Sending it to the middle table would bypass
  // the band.
  QWidget* target = g->childAt(cell.center());
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(g, cell.center()));
  EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 104);
  EXPECT_EQ(g->FocusedViewRow(), 3);
  // The middle table's current row has to follow a click made in the band beside it.
  EXPECT_EQ(g->Table()->currentIndex().row(), 3);

  const QRect box = g->CellRect(1, g->ColumnByFieldName("SELECIONA"));
  QWidget* right = g->childAt(box.center());
  ASSERT_NE(right, nullptr);
  // One click does three things: it moves to order 102, turns SELECIONA from 0 to 1 and posts,
  // which the Browse state below confirms.
  QTest::mouseClick(right, Qt::LeftButton, Qt::NoModifier, right->mapFrom(g, box.center()));
  EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 102);
  EXPECT_EQ(orders.FieldByName("SELECIONA").AsInteger(), 1);
  EXPECT_EQ(orders.State(), db::DataSetState::Browse);
}

// A view shown with no fixed band, whose first band is fixed afterwards (and
// let go again): the number moves into a band of its own, on the same rows as
// the middle, stays while the middle scrolls, and follows the record both ways.
TEST_F(GridLevelTest, ABandFixedWhileTheViewShowsTakesItsColumnsOnTheMiddlesRows) {
  // Built by hand because MakeBanded fixes its outer bands from the start, and here the view must
  // be shown with none fixed.
  auto* g = new GridBandedTableView(form, "view_Pedido");
  g->SetBounds(0, 0, 500, 340);
  g->SetBands({{"Pedido"}, {"Dados"}});
  auto* numero = new GridColumn(form, "view_PedidoNUMERO", g, "NUMERO_PEDIDO");
  numero->SetWidth(80);
  auto* cliente = new GridColumn(form, "view_PedidoCLIENTE", g, "CLIENTE");
  cliente->SetBand(1);
  cliente->SetWidth(100);
  for (int i = 1; i <= 8; ++i) {
    auto* c = new GridColumn(form, "view_PedidoC" + std::to_string(i), g, "C" + std::to_string(i));
    c->SetBand(1);
    c->SetWidth(100);
  }
  g->SetDataSource(&source);
  form->Show();
  QTest::qWait(1);
  ASSERT_EQ(g->ColumnFixed(numero), BandFixed::None);
  g->ScrollColumnsTo(g->HorizontalScrollMax());
  EXPECT_TRUE(g->CellRect(2, numero).isEmpty()) << "scrolled out with the middle";

  std::vector<GridBand> bands = g->Bands();
  // The bands are changed in a local copy and take effect only through SetBands. The same copy is
  // used again further down to release the band.
  bands[0].Fixed = BandFixed::Left;
  g->SetBands(bands);
  QTest::qWait(1);
  ASSERT_EQ(g->ColumnFixed(numero), BandFixed::Left);
  // Scrolls to the end again after the bands change, so that C8 is in view to compare with the
  // fixed number on each row.
  g->ScrollColumnsTo(g->HorizontalScrollMax());
  QCoreApplication::processEvents();
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    const QRect left = g->CellRect(r, numero), mid = g->CellRect(r, g->ColumnByFieldName("C8"));
    ASSERT_FALSE(left.isEmpty());
    EXPECT_EQ(left.top(), mid.top());
    EXPECT_LE(left.right(), mid.left());
    EXPECT_EQ(left.width(), 80);
  }

  // A click on the fixed band moves the record; a move in code shows there.
  const QRect cell = g->CellRect(3, numero);
  QWidget* target = g->childAt(cell.center());
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(g, cell.center()));
  EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 104);
  orders.First();
  g->Flush();
  // childAt returned the viewport of the band's table, so its parent is the table itself. It must
  // be a different one from Table(), or the row checks below would test the middle twice.
  auto* side = qobject_cast<QTableView*>(target->parentWidget());
  ASSERT_NE(side, nullptr);
  ASSERT_NE(side, g->Table());
  EXPECT_EQ(side->currentIndex().row(), 0);
  EXPECT_EQ(g->Table()->currentIndex().row(), 0);

  bands[0].Fixed = BandFixed::None;
  g->SetBands(bands);
  QTest::qWait(1);
  // Reads side after the band is released, so it relies on SetBands hiding that table and not
  // deleting it.
  EXPECT_FALSE(side->isVisible());
  g->ScrollColumnsTo(0);
  EXPECT_FALSE(g->CellRect(2, numero).isEmpty()) << "back in the middle";
}

// A rebuild of the rows (a sort, a filter, a posted row of a sorted list) keeps the current column
// and the columns in view: a code typed after scrolling right lands where the clerk was.
TEST_F(GridLevelTest, ARebuildOfTheRowsKeepsTheCurrentColumnAndTheHorizontalPosition) {
  auto* g = MakeBanded<GridBandedTableView>();
  form->Show();
  QTest::qWait(1);
  ASSERT_GT(g->HorizontalScrollMax(), 0);
  GridColumn* c8 = g->ColumnByFieldName("C8");
  g->SetFocusedColumnIndex(c8->Index());
  g->ScrollColumnsTo(g->HorizontalScrollMax());
  QTest::qWait(1);
  const QRect antes = g->CellRect(2, c8);
  ASSERT_FALSE(antes.isEmpty());
  // The filter accepts every record: the rows are rebuilt but row 2 is still the same order, so
  // its rectangle can be compared exactly.
  g->SetFilter([](const GridRecord&) { return true; });
  QTest::qWait(1);
  EXPECT_EQ(g->FocusedColumnIndex(), c8->Index());
  EXPECT_EQ(g->CellRect(2, c8), antes);
}

TEST_F(GridLevelTest, EachExpansionReadsTheItemsOfItsOrderOnceAndCollapseHidesThem) {
  auto* g = MakeBanded<GridBandedTableView>();
  UseItems(g);
  EXPECT_TRUE(reads.empty()) << "nothing is read before an order expands";

  g->SetMasterExpanded(RecordOf(g, 102), true);
  EXPECT_EQ(reads, (std::vector<int>{102}));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"101", "102", "[Produto]", "102-1", "102-2", "103", "104", "105"}));
  // Row 1 is order 102, row 2 the captions and row 3 its first item, whose second column holds 1 *
  // 10.
  EXPECT_EQ(g->DetailText(3, 1), "10");
  EXPECT_EQ(g->MasterOfViewRow(4).Value("NUMERO_PEDIDO").AsInteger(), 102);
  // Row 1 is an order and not an item, so it has no master.
  EXPECT_FALSE(g->MasterOfViewRow(1).IsValid());
  // Records count orders only: five here, although the view has eight rows.
  EXPECT_EQ(g->ViewRecordCount(), 5);

  g->SetMasterExpanded(RecordOf(g, 102), true);  // already open: no second read
  EXPECT_EQ(reads.size(), 1u);

  g->SetMasterExpanded(RecordOf(g, 102), false);
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"101", "102", "103", "104", "105"}));
  EXPECT_FALSE(g->MasterExpanded(RecordOf(g, 102)));

  // Collapsing dropped the items of 102, so the second expansion below must fetch them again and
  // adds a third entry to the log.
  g->SetMasterExpanded(RecordOf(g, 103), true);
  g->SetMasterExpanded(RecordOf(g, 102), true);  // read again on the new expansion
  EXPECT_EQ(reads, (std::vector<int>{102, 103, 102}));

  // A mark posted keeps the items open; a row added or deleted would shift
  // them under other orders: the list collapses.
  orders.SetRecNo(2);
  orders.Edit();
  orders.FieldByName("SELECIONA").SetAsInteger(1);
  orders.Post();
  g->Flush();
  EXPECT_TRUE(g->MasterExpanded(RecordOf(g, 102)));
  orders.SetRecNo(1);
  orders.Delete();
  g->Flush();
  EXPECT_FALSE(g->MasterExpanded(RecordOf(g, 102)));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"102", "103", "104", "105"}));
  // Expanded again so that the reopened list has something to forget.
  g->SetMasterExpanded(RecordOf(g, 102), true);

  // A reopened list starts collapsed.
  orders.Close();
  orders.Open();
  orders.Append();
  // The new row reuses number 102, so a view that remembered open orders by number or by position
  // would wrongly show it expanded.
  orders.FieldByName("NUMERO_PEDIDO").SetAsInteger(102);
  orders.Post();
  g->Flush();
  EXPECT_FALSE(g->MasterExpanded(RecordOf(g, 102)));
  EXPECT_EQ(g->ViewRowCount(), 1);
}

TEST_F(GridLevelTest, AFailedReadExpandsNothingAndDetailRowsAreNotEditable) {
  auto* g = MakeBanded<GridTableView>();
  UseItems(g);
  auto items = g->OnGetDetailRows;
  g->OnGetDetailRows = [](GridView*, const GridRecord&, std::vector<GridDetailRow>& rows) {
    // A row is delivered before the failure, so the test also shows that a half-read list is
    // dropped: the exception reaches the caller and the view keeps its five rows.
    rows.push_back({"half"});
    throw std::runtime_error("ORA-00942");
  };
  EXPECT_THROW(g->SetMasterExpanded(RecordOf(g, 101), true), std::runtime_error);
  EXPECT_FALSE(g->MasterExpanded(RecordOf(g, 101)));
  EXPECT_EQ(g->ViewRowCount(), 5);

  g->OnGetDetailRows = items;
  g->SetMasterExpanded(RecordOf(g, 101), true);
  // Row 0 is order 101, row 1 the captions and row 2 its only item.
  EXPECT_TRUE(g->IsDetailRow(2));
  EXPECT_FALSE(g->IsGroupRow(2));
  EXPECT_FALSE(g->CanEditCell(2, g->ColumnByFieldName("CLIENTE")));
  // The model's flags are checked too, since Qt's own editing goes by them and not by CanEditCell.
  EXPECT_FALSE(g->Table()->model()->flags(g->Table()->model()->index(2, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridLevelTest, ExpandAllReadsEachOrderTheFilterShowsAndCollapseAllHidesEveryItem) {
  auto* g = MakeBanded<GridTableView>();
  UseItems(g);
  g->SetFilter([](const GridRecord& r) { return r.Value("VALOR").AsFloat() >= 300; });  // 101, 103, 105
  g->SetMasterExpanded(RecordOf(g, 103), true);
  // Drops the entry for 103, so the log below holds only what ExpandAllMasters reads.
  reads.clear();
  g->ExpandAllMasters();
  EXPECT_EQ(reads, (std::vector<int>{101, 105})) << "an order already open is not read again";
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"101", "[Produto]", "101-1", "103", "[Produto]", "103-1", "103-2", "103-3",
                                               "105", "[Produto]", "105-1", "105-2", "105-3", "105-4", "105-5"}));
  g->CollapseAllMasters();
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"101", "103", "105"}));
  g->SetFilter(nullptr);
  // Five rows also prove that lifting the filter brings no items back, since an open order would
  // add rows.
  EXPECT_EQ(g->ViewRowCount(), 5);
}

TEST_F(GridLevelTest, CurrentRecordAndMarksSurviveExpandingAndCollapsing) {
  auto* g = MakeBanded<DBGrid>();
  UseItems(g);
  g->SetMultiSelect(true);
  form->Show();
  // Marks 102 and 105, one on each side of the current order 104, so rows inserted above and below
  // are both covered.
  for (int recNo : {2, 5}) {
    orders.SetRecNo(recNo);
    g->SetCurrentRowSelected(true);
  }
  orders.SetRecNo(4);  // 104
  g->Flush();
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    g->Flush();
    EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 104);
    // The view row of 104 moves with the expansions above it. It is 3 when collapsed, 9 with 101
    // and 103 open (2 and 4 rows more) and 12 with all open, as 102 adds 3.
    const int focused = g->FocusedViewRow();
    EXPECT_EQ(g->RecordOfViewRow(focused).Value("NUMERO_PEDIDO").AsInteger(), 104);
    EXPECT_EQ(g->Table()->currentIndex().row(), focused);
    std::vector<std::string> marked;
    for (int r = 0; r < g->ViewRowCount(); ++r)
      if (g->RowSelected(r)) marked.push_back(Rows(g)[static_cast<size_t>(r)]);
    EXPECT_EQ(marked, (std::vector<std::string>{"102", "105"}));
  };
  check("collapsed");
  g->SetMasterExpanded(RecordOf(g, 101), true);
  g->SetMasterExpanded(RecordOf(g, 103), true);
  check("two expanded above");
  g->ExpandAllMasters();
  check("all expanded");
  g->CollapseAllMasters();
  check("collapsed again");
}

TEST_F(GridLevelTest, SortingKeepsEachOrdersItemsUnderIt) {
  auto* g = MakeBanded<GridTableView>();
  UseItems(g);
  g->SetMasterExpanded(RecordOf(g, 102), true);
  g->SetMasterExpanded(RecordOf(g, 104), true);
  struct Case {
    SortOrder order;
    std::vector<std::string> rows;
  };
  // Descending reverses the orders but not their items: the captions stay first and the items keep
  // their reading order.
  const Case cases[] = {
      {SortOrder::Ascending,  // ACME 102, BETA 104, CASA 101, DELTA 105, ECO 103
       {"102", "[Produto]", "102-1", "102-2", "104", "[Produto]", "104-1", "104-2", "104-3", "104-4", "101", "105", "103"}},
      {SortOrder::Descending,
       {"103", "105", "101", "104", "[Produto]", "104-1", "104-2", "104-3", "104-4", "102", "[Produto]", "102-1", "102-2"}},
  };
  for (const Case& c : cases) {
    g->ColumnByFieldName("CLIENTE")->SetSortOrder(c.order);
    EXPECT_EQ(Rows(g), c.rows);
    for (int r = 0; r < g->ViewRowCount(); ++r)
      if (g->IsDetailRow(r) && !g->IsDetailCaptionRow(r)) {
        // The first three characters of an item are its order number: "104-3" gives "104", which
        // must be the master the view reports for that row.
        EXPECT_EQ(g->DetailText(r, 0).substr(0, 3), g->MasterOfViewRow(r).Value("NUMERO_PEDIDO").AsString());
      }
  }
  EXPECT_EQ(reads.size(), 2u) << "sorting reads nothing again";
}

TEST_F(GridLevelTest, TheUserExpandsByTheBoxOrThePlusKeyAndAClickOnAnItemKeepsTheOrder) {
  auto* g = MakeBanded<GridBandedTableView>();
  UseItems(g);
  form->Show();
  QTest::qWait(1);
  const QRect cell = g->CellRect(0, g->ColumnByFieldName("NUMERO_PEDIDO"));
  QWidget* left = g->childAt(cell.center());
  ASSERT_NE(left, nullptr);
  // Clicks 6 pixels inside the left edge of the cell, on the expand box; the other click tests hit
  // the centre of a cell.
  QTest::mouseClick(left, Qt::LeftButton, Qt::NoModifier, left->mapFrom(g, QPoint(cell.left() + 6, cell.center().y())));
  EXPECT_TRUE(g->MasterExpanded(RecordOf(g, 101)));
  EXPECT_EQ(reads, (std::vector<int>{101}));

  // The item row under it: the order stays current.
  const QRect item = g->CellRect(2, g->ColumnByFieldName("CLIENTE"));
  QTest::mouseClick(g->Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    g->Table()->viewport()->mapFrom(g, item.center()));
  QTest::qWait(1);
  EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 101);
  // The click landed on row 2, but the table's current row must stay on the order at row 0.
  EXPECT_EQ(g->Table()->currentIndex().row(), 0);

  orders.SetRecNo(2);
  g->Flush();
  // The keys go to the middle table, so it takes the focus first.
  g->Table()->setFocus();
  QTest::keyClick(g->Table(), Qt::Key_Plus);
  EXPECT_TRUE(g->MasterExpanded(RecordOf(g, 102)));
  QTest::keyClick(g->Table(), Qt::Key_Minus);
  EXPECT_FALSE(g->MasterExpanded(RecordOf(g, 102)));
  EXPECT_EQ(orders.State(), db::DataSetState::Browse) << "the keys start no edit";
}

TEST_F(GridLevelTest, DetailRowsFromADataSetUseTheFieldsDisplayTexts) {
  auto* g = MakeBanded<GridTableView>();
  // The last column names no field, so its text is empty in each row.
  g->DetailColumns = {{"Produto", "CODIGO_PRODUTO", 80}, {"Quantidade", "QUANTIDADE", 90}, {"Sem campo", "", 40}};
  db::MemTable items;
  items.AddFieldDef("CODIGO_PRODUTO", db::FieldType::Integer);
  items.AddFieldDef("QUANTIDADE", db::FieldType::Float);
  items.Open();
  for (auto [code, qty] : {std::pair{7, 1234.5}, std::pair{8, 0.25}}) {
    items.Append();
    items.FieldByName("CODIGO_PRODUTO").SetAsInteger(code);
    items.FieldByName("QUANTIDADE").SetAsFloat(qty);
    items.Post();
  }
  items.FieldByName("QUANTIDADE").DisplayFormat = ",0.000";
  items.First();
  std::vector<GridDetailRow> rows;
  g->AppendDetailRows(items, rows);
  // Texts follow the field's display format, with a point for thousands and a comma for decimals:
  // 1234.5 becomes "1.234,500".
  EXPECT_EQ(rows, (std::vector<GridDetailRow>{{"7", "1.234,500", ""}, {"8", "0,250", ""}}));
  // AppendDetailRows walks the whole dataset yet leaves its current record where it was.
  EXPECT_EQ(items.RecNo(), 1);
  // Rows are added to what the vector already holds, so it is emptied before the filtered call.
  rows.clear();
  g->AppendDetailRows(items, rows, [](const GridRecord& r) { return r.Value("CODIGO_PRODUTO").AsInteger() == 8; });
  EXPECT_EQ(rows, (std::vector<GridDetailRow>{{"8", "0,250", ""}}));
}

TEST_F(GridLevelTest, DetailFooterTotalsEachOrdersOwnItemsUnderThem) {
  auto* g = MakeBanded<GridBandedTableView>();
  // Items of 101 and 102 in one dataset; each master totals only its own.
  db::MemTable items;
  items.AddFieldDef("PEDIDO", db::FieldType::Integer);
  items.AddFieldDef("PRODUTO", db::FieldType::String, 10);
  items.AddFieldDef("QUANTIDADE", db::FieldType::Float);
  items.AddFieldDef("TOTAL", db::FieldType::Float);
  items.Open();
  struct Item {
    int pedido;
    const char* produto;
    double quantidade;
    double total;  // < 0: empty
  };
  // The item of 102 sits between those of 101, so a total has to pick its rows by order number and
  // not by a run of neighbours.
  for (const Item& i : {Item{101, "A", 1.5, 10.10}, Item{101, "B", 2.25, -1}, Item{102, "C", 1000, 0.05},
                        Item{101, "D", 0.25, 20.20}}) {
    items.Append();
    items.FieldByName("PEDIDO").SetAsInteger(i.pedido);
    items.FieldByName("PRODUTO").SetAsString(i.produto);
    items.FieldByName("QUANTIDADE").SetAsFloat(i.quantidade);
    // A negative total leaves the field unset, which lets the test tell an empty value from a
    // zero.
    if (i.total >= 0) items.FieldByName("TOTAL").SetAsFloat(i.total);
    items.Post();
  }
  g->DetailColumns = {{"Produto", "PRODUTO", 80}, {"Quantidade", "QUANTIDADE", 90}, {"Total", "TOTAL", 90}};
  g->OnGetDetailRows = [&items](GridView* v, const GridRecord& master, std::vector<GridDetailRow>& rows) {
    const int64_t n = master.Value("NUMERO_PEDIDO").AsInteger();
    v->AppendDetailRows(items, rows, [n](const GridRecord& r) { return r.Value("PEDIDO").AsInteger() == n; });
  };
  // Listed in another order than the columns: each summary goes under the column with its field
  // name, not under the one at its position.
  g->DetailFooterSummaries = {{"TOTAL", SummaryKind::Sum, ",0.00"},
                              {"QUANTIDADE", SummaryKind::Sum, ",0.000"},
                              {"PRODUTO", SummaryKind::Count, "0 itens"}};
  g->SetMasterExpanded(RecordOf(g, 101), true);
  g->SetMasterExpanded(RecordOf(g, 102), true);
  g->SetMasterExpanded(RecordOf(g, 104), true);  // no items: a footer of zeros

  struct Case {
    int pedido;
    int footerRow;  // view row of its footer
    GridDetailRow texts;
  } cases[] = {
      {101, 5, {"3 itens", "4,000", "30,30"}},  // the empty total is left out
      {102, 9, {"1 itens", "1.000,000", "0,05"}},
      {104, 13, {"0 itens", "0,000", "0,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pedido);
    EXPECT_EQ(g->DetailFooterOf(RecordOf(g, c.pedido)), c.texts);
    EXPECT_TRUE(g->IsDetailFooterRow(c.footerRow));
    EXPECT_TRUE(g->IsDetailRow(c.footerRow));
    EXPECT_FALSE(g->IsDetailCaptionRow(c.footerRow));
    EXPECT_EQ(g->MasterOfViewRow(c.footerRow).Value("NUMERO_PEDIDO").AsInteger(), c.pedido);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g->DetailText(c.footerRow, k), c.texts[static_cast<size_t>(k)]);
  }
  EXPECT_EQ(g->DetailRowsOf(RecordOf(g, 101)).size(), 3u) << "the footer is no item row";
  EXPECT_FALSE(g->CanEditCell(5, g->ColumnByFieldName("CLIENTE")));

  // Collapsed: no footer; without footer items: no footer row.
  g->SetMasterExpanded(RecordOf(g, 102), false);
  EXPECT_TRUE(g->DetailFooterOf(RecordOf(g, 102)).empty());
  g->CollapseAllMasters();
  g->DetailFooterSummaries.clear();
  g->SetMasterExpanded(RecordOf(g, 101), true);
  // Five orders, one captions row and three items, with no footer row added.
  EXPECT_EQ(g->ViewRowCount(), 5 + 1 + 3);
  for (int r = 0; r < g->ViewRowCount(); ++r) EXPECT_FALSE(g->IsDetailFooterRow(r));
}

TEST_F(GridLevelTest, FixedBandsWithAnExpandedOrderRenderForReview) {
  auto* g = MakeBanded<GridBandedTableView>();
  UseItems(g);
  // Counts over VALOR but shows the text under NUMERO_PEDIDO, so the footer cell falls in the
  // fixed band.
  g->FooterSummaries = {{"VALOR", SummaryKind::Count, "0 Pedidos", g->ColumnByFieldName("NUMERO_PEDIDO")}};
  g->SetShowFooter(true);
  g->SummariesChanged();
  g->SetMasterExpanded(RecordOf(g, 102), true);
  orders.SetRecNo(2);
  form->Show();
  // Middle columns are 100 wide, so an offset of 150 cuts C1 in half at the edge of the fixed
  // band, and the picture shows how a partly covered column looks.
  g->ScrollColumnsTo(150);
  const std::string path = SaveReviewShot(form, "GridBandedTableView-FixedBandsDetail");
  ASSERT_FALSE(path.empty());
  // Checks only that the file was written and loads as an image; how it looks is left to whoever
  // views it.
  EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
}

}  // namespace
}  // namespace uitest
