#include <algorithm>
#include <optional>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

struct Row {
  int id;
  const char* nome;
  double valor;
  const char* situacao;
  int sel;
};

const Row kRows[] = {
    {1, "ACME", 1234.5, "A", 0}, {2, "BETA", 10, "F", 0},  {3, "CASA", 250.25, "A", 0},
    {4, "DELTA", 5, "P", 1},      {5, "ECO", 1000, "F", 0}, {6, "FOCO", 0.75, "A", 0},
};

class GridTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    table.Name = "Q_Romaneio";
    table.AddFieldDef("ID", db::FieldType::Integer);
    table.AddFieldDef("NOME", db::FieldType::String, 30);
    table.AddFieldDef("VALOR", db::FieldType::Float);
    table.AddFieldDef("SITUACAO", db::FieldType::String, 1);
    table.AddFieldDef("SEL", db::FieldType::Integer);
    table.AddFieldDef("ROWID", db::FieldType::String, 18);
    table.Open();
    for (const Row& r : kRows) {
      table.Append();
      table.FieldByName("ID").SetAsInteger(r.id);
      table.FieldByName("NOME").SetAsString(r.nome);
      table.FieldByName("VALOR").SetAsFloat(r.valor);
      table.FieldByName("SITUACAO").SetAsString(r.situacao);
      table.FieldByName("SEL").SetAsInteger(r.sel);
      table.FieldByName("ROWID").SetAsString("AAAR" + std::to_string(r.id));
      table.Post();
    }
    table.FieldByName("VALOR").DisplayFormat = ",0.00";
    table.First();
    source.SetDataSet(&table);
    form = Form::Create<Form>(app.get(), "F_Lista");
    form->SetClientSize(700, 400);
  }
  void TearDown() override {
    form->Close();
    Free(form);
    UiTest::TearDown();
  }

  template <class G>
  G* MakeGrid(const char* name) {
    auto* g = new G(form, name);
    g->SetBounds(0, 0, 680, 380);
    new GridColumn(form, std::string(name) + "ID", g, "ID");
    auto* nome = new GridColumn(form, std::string(name) + "NOME", g, "NOME");
    nome->SetCaption("Razão Social");
    nome->SetWidth(120);
    new GridColumn(form, std::string(name) + "VALOR", g, "VALOR");
    new GridColumn(form, std::string(name) + "SITUACAO", g, "SITUACAO");
    new GridColumn(form, std::string(name) + "ROWID", g, "ROWID");
    g->SetDataSource(&source);
    g->HideColumnsOfField("rowid");
    return g;
  }

  std::string Cell(GridView* g, int viewRow, const char* field) {
    return g->ColumnByFieldName(field)->CellText(g->RecordOfViewRow(viewRow));
  }
  std::vector<int> ViewIds(GridView* g) {
    std::vector<int> ids;
    for (int i = 0; i < g->ViewRecordCount(); ++i) ids.push_back(static_cast<int>(g->ViewRecord(i).Value("ID").AsInteger()));
    return ids;
  }
  void ClickRow(GridView* g, int viewRow, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTableView* t = g->Table();
    QRect r = t->visualRect(t->model()->index(viewRow, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, mods, r.center());
  }

  db::MemTable table;
  db::DataSource source;
  Form* form = nullptr;
};

TEST_F(GridTest, ColumnsShowTheFieldsFormattedAndTheGridFollowsTheRecordBothWays) {
  auto* g = MakeGrid<DBGrid>("DBGrid1");
  form->Show();
  ASSERT_EQ(g->ColumnCount(), 5);
  EXPECT_EQ(g->Column(1)->Caption(), "Razão Social");
  EXPECT_EQ(g->Column(0)->Caption(), "ID");  // the field's label when none is given
  g->Column(0)->SetCaption("");
  EXPECT_EQ(g->Table()->model()->headerData(0, Qt::Horizontal).toString(), "");
  EXPECT_EQ(g->Column(1)->Width(), 120);
  EXPECT_TRUE(g->Table()->horizontalHeader()->isSectionHidden(4));
  EXPECT_EQ(g->Column(2)->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(g->Column(1)->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(g->ViewRowCount(), 6);
  EXPECT_EQ(Cell(g, 0, "VALOR"), "1.234,50");
  EXPECT_EQ(Cell(g, 5, "NOME"), "FOCO");

  // The user moves: the dataset follows.
  ClickRow(g, 3);
  EXPECT_EQ(table.RecNo(), 4);
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "DELTA");
  // The code moves: the grid follows.
  table.Last();
  EXPECT_EQ(g->FocusedViewRow(), 5);
  Application::ProcessMessages();  // Qt's current index catches up in the event loop
  EXPECT_EQ(g->Table()->currentIndex().row(), 5);

  // A change of the current record shows at once, also in the edit buffer.
  table.Edit();
  table.FieldByName("NOME").SetAsString("FOCO LTDA");
  EXPECT_EQ(Cell(g, 5, "NOME"), "FOCO LTDA");
  table.Cancel();
  EXPECT_EQ(Cell(g, 5, "NOME"), "FOCO");

  // A closed dataset shows no rows.
  table.Close();
  EXPECT_EQ(g->ViewRowCount(), 0);
  EXPECT_EQ(Cell(g, 0, "NOME"), "");
}

// A cell too narrow for its text shows the whole text as its tooltip; one that fits shows none.
TEST_F(GridTest, ACellTooNarrowForItsTextShowsItWholeWhenTheMouseRestsOnIt) {
  auto* g = MakeGrid<DBGrid>("DBGrid1");
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  table.First();
  table.Edit();
  table.FieldByName("NOME").SetAsString("Data de Emissão é anterior a data de ativação");
  table.Post();
  QTableView* t = g->Table();
  const auto dica = [&](int linha) -> std::string {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) return "<dica anterior ficou>";
    const QRect r = t->visualRect(t->model()->index(linha, 1));
    QHelpEvent e(QEvent::ToolTip, r.center(), t->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(t->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(dica(0), "Data de Emissão é anterior a data de ativação");
  EXPECT_EQ(dica(1), "") << "BETA fits its cell";
  QToolTip::hideText();
}

TEST_F(GridTest, ANewRecordShowsAtItsPlaceUntilCancelled) {
  auto* g = MakeGrid<DBGrid>("DBGrid1");
  table.SetRecNo(3);
  table.Insert();
  table.FieldByName("NOME").SetAsString("NOVO");
  EXPECT_EQ(g->ViewRowCount(), 7);
  EXPECT_EQ(Cell(g, 2, "NOME"), "NOVO");
  EXPECT_EQ(Cell(g, 3, "NOME"), "CASA");
  EXPECT_EQ(g->FocusedViewRow(), 2);
  table.Cancel();
  EXPECT_EQ(g->ViewRowCount(), 6);
  EXPECT_EQ(Cell(g, 2, "NOME"), "CASA");

  // Clicking a row below a new record lands on the clicked record, whether the
  // new one is dropped (unchanged) or posted.
  form->Show();
  table.SetRecNo(3);
  table.Insert();
  ClickRow(g, 5);
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "ECO");
  EXPECT_EQ(table.RecordCount(), 6);
  table.SetRecNo(3);
  table.Insert();
  table.FieldByName("NOME").SetAsString("NOVO");
  ClickRow(g, 5);
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "ECO");
  EXPECT_EQ(table.RecordCount(), 7);
}

TEST_F(GridTest, EnterMovesToTheNextVisibleColumnAndWrapsToTheFirstKeepingTheRow) {
  auto* g = MakeGrid<DBGrid>("DBGrid1");
  form->Show();
  table.SetRecNo(2);
  g->SetFocus();
  // The base forms' rule: with a data grid active, move its column and leave the key.
  form->SetKeyPreview(true);
  bool swallow = false;
  form->OnKeyPress = [&](Component*, char16_t& k) {
    if (k != 13) return;
    if (swallow) k = 0;
    else if (auto* grid = dynamic_cast<DBGrid*>(form->ActiveControl())) grid->SelectNextColumn();
  };
  std::vector<int> columns;
  for (int i = 0; i < 5; ++i) {
    form->SendKey(Qt::Key_Return);
    columns.push_back(g->FocusedColumnIndex());
  }
  // One column per key; ROWID (column 4) is hidden: after SITUACAO comes column 0 again.
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 3, 0, 1}));
  EXPECT_EQ(table.RecNo(), 2);

  // A form handler that swallows Enter keeps the column.
  swallow = true;
  form->SendKey(Qt::Key_Return);
  EXPECT_EQ(g->FocusedColumnIndex(), 1);

  // Without a form rule, the grid can move on Enter by itself.
  form->OnKeyPress = nullptr;
  form->SendKey(Qt::Key_Return);
  EXPECT_EQ(g->FocusedColumnIndex(), 1);
  g->EnterMovesToNextColumn = true;
  form->SendKey(Qt::Key_Return);
  form->SendKey(Qt::Key_Return);
  EXPECT_EQ(g->FocusedColumnIndex(), 3);
  EXPECT_EQ(table.RecNo(), 2);
}

// A column's edit mask shapes what its cell takes: the literals kept or left out as the mask says,
// letters raised by ">", a cell whose positions are all cleared stored empty, and a required
// position left blank refused (the cell keeps its value until the editor is left with Esc).
TEST_F(GridTest, AColumnsEditMaskShapesWhatTheCellStores) {
  struct Caso {
    const char* mascara;
    const char* teclas;  // nullptr: every position cleared
    const char* guardado;  // nullptr: refused, the value stays
  } casos[] = {{"!99/99/0000;1;_", "31122026", "31/12/2026"},
               {"!99/99/0000;0;_", "31122026", "31122026"},
               {"!99/99/0000;1;_", "31ab122026", "31/12/2026"},
               {"!>LL-99;1;_", "ms12", "MS-12"},
               {"!99/99/9999;1;_", nullptr, ""},
               {"!99/99/0000;1;_", "3112", nullptr}};
  auto* g = MakeGrid<GridTableView>("tv");
  GridColumn* nome = g->ColumnByFieldName("NOME");
  form->Show();
  g->Table()->setFocus();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.mascara) + " " + (c.teclas ? c.teclas : "(cleared)"));
    table.SetRecNo(2);
    table.Edit();
    table.FieldByName("NOME").SetAsString("ANTES");
    table.Post();
    nome->EditMask = c.mascara;
    g->SetFocusedColumnIndex(1);
    ASSERT_TRUE(g->EditFocusedCell());
    auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    editor->home(false);
    if (c.teclas) QTest::keyClicks(editor, c.teclas);
    QTest::keyClick(editor, Qt::Key_Return);
    Application::ProcessMessages();
    EXPECT_EQ(table.FieldByName("NOME").AsString(), c.guardado ? c.guardado : "ANTES");
    if (!c.guardado) {
      EXPECT_EQ(g->Table()->focusWidget(), editor);  // still open on the refused text
      QTest::keyClick(editor, Qt::Key_Escape);
      Application::ProcessMessages();
    }
  }
  // Without a mask the cell takes its text as typed.
  nome->EditMask.clear();
  table.SetRecNo(2);
  g->SetFocusedColumnIndex(1);
  ASSERT_TRUE(g->EditFocusedCell());
  auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "31ab12");
  QTest::keyClick(editor, Qt::Key_Return);
  Application::ProcessMessages();
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "31ab12");
}

// A view where Enter goes on as Tab does: cell by cell, from a row's last cell to the next row's
// first, an open editor's text taken first and the next cell edited; the last cell stays.
TEST_F(GridTest, EnterAndTabGoFromCellToCellAndOnToTheNextRow) {
  auto* g = MakeGrid<GridBandedTableView>("bv");
  g->EnterMovesToNextCell = true;
  g->ColumnByFieldName("NOME")->MaxLength = 4;
  form->Show();
  g->Table()->setFocus();
  table.SetRecNo(1);
  g->SetFocusedColumnIndex(2);
  QTest::keyClick(g->Table(), Qt::Key_Return);
  EXPECT_EQ(g->FocusedColumnIndex(), 3);
  QTest::keyClick(g->Table(), Qt::Key_Return);  // ROWID is hidden: on to the next row
  EXPECT_EQ(g->FocusedColumnIndex(), 0);
  EXPECT_EQ(table.RecNo(), 2);

  g->SetFocusedColumnIndex(1);
  ASSERT_TRUE(g->EditFocusedCell());
  auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "BRAVO");  // the column takes 4 characters
  QTest::keyClick(editor, Qt::Key_Return);
  Application::ProcessMessages();
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "BRAV");
  EXPECT_EQ(g->FocusedColumnIndex(), 2);
  auto* next = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(next, nullptr);  // the next cell is being edited
  QTest::keyClick(next, Qt::Key_Tab);
  Application::ProcessMessages();
  EXPECT_EQ(g->FocusedColumnIndex(), 3);
  QTest::keyClick(g->Table()->focusWidget(), Qt::Key_Tab);
  Application::ProcessMessages();
  EXPECT_EQ(g->FocusedColumnIndex(), 0);
  EXPECT_EQ(table.RecNo(), 3);
  QTest::keyClick(g->Table()->focusWidget(), Qt::Key_Escape);
  Application::ProcessMessages();
  table.SetRecNo(2);
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "BRAV");  // posted when the row was left

  table.Last();
  g->Table()->setFocus();
  g->SetFocusedColumnIndex(3);
  QTest::keyClick(g->Table(), Qt::Key_Return);
  EXPECT_EQ(g->FocusedColumnIndex(), 3);
  EXPECT_EQ(table.RecNo(), 6);
}

// A list of values named by texts: the cell and the drop-down show the text, the field gets the value.
TEST_F(GridTest, AValueListShowsTextsAndWritesTheValue) {
  auto* g = MakeGrid<GridTableView>("tv");
  GridColumn* sit = g->ColumnByFieldName("SITUACAO");
  sit->PickItems = {{"", ""}, {"A", "Aberto"}, {"F", "Fechado"}};
  form->Show();
  EXPECT_EQ(Cell(g, 0, "SITUACAO"), "Aberto");
  EXPECT_EQ(Cell(g, 3, "SITUACAO"), "P");  // not listed: as it is
  table.SetRecNo(1);
  g->SetFocusedColumnIndex(sit->Index());
  ASSERT_TRUE(g->EditFocusedCell());
  auto* combo = qobject_cast<QComboBox*>(g->Table()->focusWidget());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentText(), "Aberto");
  combo->setCurrentIndex(2);
  ClickRow(g, 1);
  table.SetRecNo(1);
  EXPECT_EQ(table.FieldByName("SITUACAO").AsString(), "F");
  EXPECT_EQ(Cell(g, 0, "SITUACAO"), "Fechado");
  g->SetFocusedColumnIndex(sit->Index());
  ASSERT_TRUE(g->EditFocusedCell());
  combo = qobject_cast<QComboBox*>(g->Table()->focusWidget());
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(0);
  ClickRow(g, 1);
  table.SetRecNo(1);
  EXPECT_EQ(table.FieldByName("SITUACAO").AsString(), "");
}

TEST_F(GridTest, TitleClickGivesTheColumnAndViewsCycleTheirOwnSortOrder) {
  auto* grid = MakeGrid<DBGrid>("DBGrid1");
  std::vector<std::string> clicked;
  grid->OnTitleClick = [&](GridView*, GridColumn* c) { clicked.push_back(c->FieldName()); };
  grid->ClickTitle(grid->Column(1));
  EXPECT_EQ(clicked, std::vector<std::string>{"NOME"});
  // The data grid leaves sorting to its handler.
  EXPECT_EQ(grid->Column(1)->GetSortOrder(), SortOrder::None);
  EXPECT_EQ(ViewIds(grid), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  auto* view = MakeGrid<GridTableView>("tv");
  std::vector<SortOrder> seen;
  view->OnTitleClick = [&](GridView*, GridColumn* c) { seen.push_back(c->GetSortOrder()); };
  GridColumn* valor = view->ColumnByFieldName("VALOR");
  view->ClickTitle(valor);
  EXPECT_EQ(ViewIds(view), (std::vector<int>{6, 4, 2, 3, 5, 1}));
  view->ClickTitle(valor);
  EXPECT_EQ(ViewIds(view), (std::vector<int>{1, 5, 3, 2, 4, 6}));
  view->ClickTitle(view->ColumnByFieldName("NOME"));
  EXPECT_EQ(seen, (std::vector<SortOrder>{SortOrder::Ascending, SortOrder::Descending, SortOrder::Ascending}));
  EXPECT_EQ(valor->GetSortOrder(), SortOrder::None);
  EXPECT_EQ(ViewIds(view), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // A click from the header runs the same way.
  form->Show();
  QHeaderView* h = view->Table()->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(valor->GetSortOrder(), SortOrder::Ascending);
}

TEST_F(GridTest, MultiSelectionKeepsBookmarksInTheOrderTheRowsWereMarked) {
  auto* g = MakeGrid<DBGrid>("DBGrid1");
  g->SetMultiSelect(true);
  form->Show();
  ClickRow(g, 3, Qt::ControlModifier);
  ClickRow(g, 0, Qt::ControlModifier);
  ClickRow(g, 4, Qt::ControlModifier);
  ASSERT_EQ(g->SelectedCount(), 3);
  std::vector<std::string> names;
  for (const db::Bookmark& b : g->SelectedRows()) {
    table.GotoBookmark(b);
    names.push_back(table.FieldByName("NOME").AsString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"DELTA", "ACME", "ECO"}));
  EXPECT_TRUE(g->RowSelected(0));
  EXPECT_FALSE(g->RowSelected(1));

  // Ctrl-click on a marked row unmarks it.
  ClickRow(g, 0, Qt::ControlModifier);
  EXPECT_EQ(g->SelectedCount(), 2);
  // A plain click marks only that row; shift extends from it.
  ClickRow(g, 1);
  EXPECT_EQ(g->SelectedCount(), 1);
  ClickRow(g, 3, Qt::ShiftModifier);
  EXPECT_EQ(g->SelectedCount(), 3);
  EXPECT_EQ(table.RecNo(), 4);

  g->SelectAll();
  EXPECT_EQ(g->SelectedCount(), 6);
  EXPECT_EQ(table.RecNo(), 4);  // the position stays
  // A new opening forgets the marks.
  table.Close();
  table.Open();
  EXPECT_EQ(g->SelectedCount(), 0);
}

TEST_F(GridTest, CustomDrawingColoursRowsBySituationAndSelectedRowsWhiteOnNavy) {
  auto* g = MakeGrid<GridTableView>("tv");
  g->SetAlternatingRows(true);
  g->OnCustomDrawCell = [](GridView*, CellDrawInfo& info) {
    const std::string s = info.Record.Value("SITUACAO").AsString();
    if (info.Selected) {
      info.FontColor = Qt::white;
      info.Background = QColor(10, 36, 106);
    } else if (s == "A") {
      info.FontColor = QColor(62, 158, 255);
    } else if (s == "F") {
      info.FontColor = QColor(0, 0, 128);
    }
  };
  table.SetRecNo(2);
  CellDrawInfo focused = g->DrawInfo(1, 1);
  EXPECT_TRUE(focused.Focused);
  EXPECT_EQ(focused.FontColor, QColor(Qt::white));
  EXPECT_EQ(focused.Background, QColor(10, 36, 106));
  CellDrawInfo a = g->DrawInfo(2, 1);
  EXPECT_FALSE(a.Selected);
  EXPECT_EQ(a.FontColor, QColor(62, 158, 255));
  EXPECT_EQ(a.Background, g->Table()->palette().color(QPalette::Base));
  CellDrawInfo f = g->DrawInfo(4, 0);
  EXPECT_EQ(f.FontColor, QColor(0, 0, 128));
  EXPECT_TRUE(g->DrawInfo(3, 0).AlternateRow);
  EXPECT_EQ(g->DrawInfo(3, 0).Background, QColor(244, 244, 244));
  EXPECT_EQ(g->DrawInfo(0, 2).Text, "1.234,50");

  // A failing handler does not escape into Qt, and is reported once, after
  // the painting, not once per cell.
  form->Show();
  int calls = 0;
  g->OnCustomDrawCell = [&](GridView*, CellDrawInfo&) {
    ++calls;
    throw std::runtime_error("cor");
  };
  ui::testing::ScriptedMessages::Expectation failure;
  failure.kind = MessageKind::MessageBox;
  failure.text = "cor";
  messages->Expect(failure);
  Application::ProcessMessages();
  g->repaint();
  g->DrawInfo(0, 0);
  Application::ProcessMessages();
  EXPECT_GT(calls, 10);
  EXPECT_EQ(messages->Pending(), 0u);
  g->OnCustomDrawCell = nullptr;
}

// A row the handler marks italic, bold or underlined is painted in that font, the others in the view's.
TEST_F(GridTest, CustomDrawingPaintsCellsInItalicBoldOrUnderlined) {
  auto* g = MakeGrid<GridTableView>("tv");
  auto* nome = g->ColumnByFieldName("NOME");
  form->Show();
  table.SetRecNo(4);  // the rows drawn below are not the selected one
  const auto cell = [&](int row, bool italic, bool bold, bool underline = false) {
    g->OnCustomDrawCell = [italic, bold, underline](GridView*, CellDrawInfo& info) {
      info.Italic = italic;
      info.Bold = bold;
      info.Underline = underline;
    };
    g->Flush();
    g->repaint();
    const QImage img = g->grab(g->CellRect(row, nome)).toImage();
    g->OnCustomDrawCell = nullptr;
    return img;
  };
  const QImage plain = cell(0, false, false);
  EXPECT_EQ(cell(0, false, false), plain) << "the same drawing twice";
  const QImage italic = cell(0, true, false);
  const QImage bold = cell(0, false, true);
  EXPECT_NE(italic, plain);
  EXPECT_NE(bold, plain);
  EXPECT_NE(italic, bold);
  const QImage underlined = cell(0, false, false, true);
  EXPECT_NE(underlined, plain);
  EXPECT_NE(underlined, bold);
  EXPECT_FALSE(g->DrawInfo(0, 1).Italic) << "without a handler nothing is italic";
}

TEST_F(GridTest, CheckBoxColumnsPostAtOnceAndARefusedPostLeavesTheStoredValue) {
  auto* g = MakeGrid<GridTableView>("tv");
  auto* sel = new GridColumn(form, "tvSEL", g, "SEL");
  sel->SetKind(ColumnKind::CheckBox);
  int changed = 0;
  g->OnEditValueChanged = [&](GridView*, GridColumn* c) {
    EXPECT_EQ(c, sel);
    EXPECT_EQ(table.State(), db::DataSetState::Edit);  // before the post
    ++changed;
  };
  QAbstractItemModel* m = g->Table()->model();
  EXPECT_EQ(m->index(3, sel->Index()).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m->index(2, sel->Index()).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

  g->ToggleCheckBox(2, sel);
  EXPECT_EQ(table.RecNo(), 3);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);
  EXPECT_EQ(table.FieldByName("SEL").AsInteger(), 1);
  EXPECT_EQ(changed, 1);
  g->ToggleCheckBox(3, sel);
  EXPECT_EQ(table.FieldByName("SEL").AsInteger(), 0);

  table.BeforePost = [](db::DataSet&) { ui::Abort(); };
  EXPECT_THROW(g->ToggleCheckBox(0, sel), EAbort);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);
  EXPECT_EQ(table.FieldByName("SEL").AsInteger(), 0);
  table.BeforePost = nullptr;

  // Per-row editability: rows in situation F refuse.
  g->OnEditing = [&](GridView*, GridColumn*, bool& allow) { allow = table.FieldByName("SITUACAO").AsString() != "F"; };
  g->ToggleCheckBox(1, sel);
  EXPECT_EQ(table.FieldByName("SEL").AsInteger(), 0);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);

  // A click on the box does the same.
  form->Show();
  QTableView* t = g->Table();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(m->index(5, sel->Index())).center());
  EXPECT_EQ(table.RecNo(), 6);
  EXPECT_EQ(table.FieldByName("SEL").AsInteger(), 1);
}

// The tick of a ticked box shows as plainly on the selected row as on any other: drawn
// dark in its box, not in the selected row's light text colour.
TEST_F(GridTest, TheTickIsDrawnDarkOnTheSelectedRowAsOnTheOthers) {
  auto* g = MakeGrid<GridTableView>("tv");
  auto* sel = new GridColumn(form, "tvSEL", g, "SEL");
  sel->SetKind(ColumnKind::CheckBox);
  sel->SetWidth(40);
  form->Show();
  const auto escuros = [&](int row) {
    g->Flush();
    QApplication::processEvents();
    const QImage img = g->grab(g->CellRect(row, sel)).toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) < 80) ++n;
      }
    return n;
  };
  table.SetRecNo(1);  // row 3, ticked, not selected
  const int fora = escuros(3);
  table.SetRecNo(4);  // row 3 selected
  const int selecionada = escuros(3);
  EXPECT_GT(fora, 0);
  EXPECT_GE(selecionada, fora / 2) << "the tick on the selected row: " << selecionada << " dark pixels, elsewhere " << fora;
}

// Cells are drawn with the view's palette of the moment: after a change of
// it, a tick box's box takes the new base colour, and the text keeps the
// colour its row's drawing handler gave.
TEST_F(GridTest, CellsFollowAPaletteChangedWhileTheGridShows) {
  auto* g = MakeGrid<GridTableView>("tv");
  auto* sel = new GridColumn(form, "tvSEL", g, "SEL");
  sel->SetKind(ColumnKind::CheckBox);
  sel->SetWidth(40);
  g->OnCustomDrawCell = [](GridView*, CellDrawInfo& info) {
    info.Background = QColor(200, 200, 200);
    if (info.Record.Value("SITUACAO").AsString() == "A") info.FontColor = QColor(255, 0, 0);
  };
  form->Show();
  table.SetRecNo(4);  // row 3 selected; rows 0 (A) and 1 (F) drawn plainly
  const auto pixels = [&](int row, GridColumn* c, const QColor& near) {
    g->Flush();
    g->repaint();
    const QImage img = g->grab(g->CellRect(row, c)).toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor p = img.pixelColor(x, y);
        if (std::abs(p.red() - near.red()) + std::abs(p.green() - near.green()) + std::abs(p.blue() - near.blue()) < 40) ++n;
      }
    return n;
  };
  const QColor red(255, 0, 0), yellow(255, 255, 0);
  auto* nome = g->ColumnByFieldName("NOME");
  EXPECT_GT(pixels(0, nome, red), 0);
  EXPECT_EQ(pixels(1, nome, red), 0);
  EXPECT_EQ(pixels(1, sel, yellow), 0);

  QPalette p = g->Table()->palette();
  p.setColor(QPalette::Base, yellow);
  g->Table()->setPalette(p);
  EXPECT_GT(pixels(1, sel, yellow), 0) << "the box in the new base colour";
  EXPECT_GT(pixels(0, sel, yellow), 0);
  EXPECT_GT(pixels(0, nome, red), 0);
  EXPECT_EQ(pixels(1, nome, red), 0);
}

TEST_F(GridTest, CellEditsGoIntoTheRecordAndArePostedWhenTheRowIsLeft) {
  auto* g = MakeGrid<GridTableView>("tv");
  g->ColumnByFieldName("ID")->SetReadOnly(true);
  form->Show();
  bool allowRow = true;
  g->OnEditing = [&](GridView*, GridColumn*, bool& allow) { allow = allowRow; };
  std::vector<std::string> changes;
  g->OnEditValueChanged = [&](GridView*, GridColumn* c) { changes.push_back(c->FieldName()); };

  table.SetRecNo(2);
  g->SetFocusedColumnIndex(0);
  EXPECT_FALSE(g->EditFocusedCell());  // read-only column
  g->SetFocusedColumnIndex(1);
  allowRow = false;
  EXPECT_FALSE(g->EditFocusedCell());
  allowRow = true;
  EXPECT_TRUE(g->EditFocusedCell());
  auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "BETA");
  editor->selectAll();
  QTest::keyClicks(editor, "BRAVO");
  QTest::keyClick(editor, Qt::Key_Return);
  Application::ProcessMessages();
  EXPECT_EQ(changes, std::vector<std::string>{"NOME"});
  EXPECT_EQ(table.State(), db::DataSetState::Edit);
  EXPECT_EQ(Cell(g, 1, "NOME"), "BRAVO");
  ClickRow(g, 4);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);
  EXPECT_EQ(table.RecNo(), 5);
  table.SetRecNo(2);
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "BRAVO");

  // An editor left open is committed into its own record when the user clicks another row.
  g->SetFocusedColumnIndex(1);
  ASSERT_TRUE(g->EditFocusedCell());
  editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "BRAVA");
  ClickRow(g, 0);
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);
  EXPECT_EQ(Cell(g, 1, "NOME"), "BRAVA");
  EXPECT_EQ(Cell(g, 0, "NOME"), "ACME");

  // A pick-list column edits with a drop-down of its texts.
  GridColumn* sit = g->ColumnByFieldName("SITUACAO");
  sit->PickList = {"A", "F", "I", "P"};
  table.SetRecNo(2);
  g->SetFocusedColumnIndex(sit->Index());
  ASSERT_TRUE(g->EditFocusedCell());
  auto* combo = qobject_cast<QComboBox*>(g->Table()->focusWidget());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentText(), "F");
  combo->setCurrentIndex(2);
  ClickRow(g, 0);
  table.SetRecNo(2);
  EXPECT_EQ(table.FieldByName("SITUACAO").AsString(), "I");

  // Column moves report the column left; keys in an editor reach OnEditKeyDown;
  // a button column runs its click.
  std::vector<std::string> left;
  int entered = 0;
  g->OnColExit = [&](GridView*, GridColumn* c) { left.push_back(c->FieldName()); };
  g->OnColEnter = [&](Component*) { ++entered; };
  g->SetFocusedColumnIndex(1);
  EXPECT_EQ(left, std::vector<std::string>{"ID"});  // the last click was in the first column
  EXPECT_EQ(entered, 1);
  GridColumn* nome = g->ColumnByFieldName("NOME");
  nome->HasButton = true;
  int buttonClicks = 0;
  nome->OnButtonClick = [&](GridColumn* c) {
    EXPECT_EQ(c, nome);
    ++buttonClicks;
  };
  std::vector<int> keys;
  g->OnEditKeyDown = [&](GridView*, GridColumn* c, int& key, int) {
    EXPECT_EQ(c, nome);
    keys.push_back(key);
    if (key == Qt::Key_F3) {
      g->SetFocusedCellText("DA LISTA");
      key = 0;
    }
  };
  ASSERT_TRUE(g->EditFocusedCell());
  editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_F3);
  QTest::keyClick(editor, Qt::Key_X);
  EXPECT_EQ(keys, (std::vector<int>{Qt::Key_F3, Qt::Key_X}));
  EXPECT_EQ(table.FieldByName("NOME").AsString(), "DA LISTA");
  QAction* button = editor->findChild<QAction*>("GridButton");
  ASSERT_NE(button, nullptr);
  button->trigger();
  EXPECT_EQ(buttonClicks, 1);
  g->OnEditKeyDown = nullptr;
  table.Cancel();

  // A read-only grid opens no editor.
  g->SetReadOnly(true);
  EXPECT_FALSE(g->EditFocusedCell());
}

TEST_F(GridTest, GroupsWithSummariesExpandAndTheViewsFilterLimitsRowsAndTotals) {
  auto* g = MakeGrid<GridBandedTableView>("bv");
  g->ColumnByFieldName("SITUACAO")->SetCaption("Situação");
  g->ColumnByFieldName("SITUACAO")->SetGroupIndex(0);
  g->FooterSummaries = {{"VALOR", SummaryKind::Sum, "Total:,0"}, {"ID", SummaryKind::Count, "0 Pedidos"}};
  g->GroupSummaries = {{"VALOR", SummaryKind::Sum, ",0.00"}};
  g->SetShowFooter(true);
  g->SummariesChanged();

  // Collapsed: one row per group, in value order.
  ASSERT_EQ(g->ViewRowCount(), 3);
  EXPECT_EQ(g->GroupRowText(0), "+ Situação: A  1.485,50");
  EXPECT_EQ(g->GroupRowText(1), "+ Situação: F  1.010,00");
  EXPECT_EQ(g->GroupRowText(2), "+ Situação: P  5,00");
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("VALOR")), "Total:2.501");
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("ID")), "6 Pedidos");
  // The records the view holds, in its order, whether expanded or not.
  EXPECT_EQ(ViewIds(g), (std::vector<int>{1, 3, 6, 2, 5, 4}));

  g->FullExpand();
  ASSERT_EQ(g->ViewRowCount(), 9);
  EXPECT_TRUE(g->IsGroupRow(0));
  EXPECT_EQ(Cell(g, 1, "NOME"), "ACME");
  EXPECT_TRUE(g->IsGroupRow(4));
  EXPECT_EQ(g->GroupRowText(4), "- Situação: F  1.010,00");
  // The record focused by code shows under its group.
  table.SetRecNo(5);
  EXPECT_EQ(g->FocusedViewRow(), 6);
  g->SetGroupExpanded(4, false);
  EXPECT_EQ(g->ViewRowCount(), 7);
  EXPECT_EQ(g->FocusedViewRow(), -1);

  // From the keyboard: Right opens the group the cursor is on, Left closes it.
  form->Show();
  g->SetFocus();
  g->Table()->setCurrentIndex(g->Table()->model()->index(4, 0));
  form->SendKey(Qt::Key_Right);
  EXPECT_TRUE(g->GroupExpanded(4));
  EXPECT_EQ(g->ViewRowCount(), 9);
  form->SendKey(Qt::Key_Left);
  EXPECT_FALSE(g->GroupExpanded(4));

  // The view's own filter: rows, groups and totals follow it; the dataset does not.
  g->SetFilter([](const GridRecord& r) { return r.Value("VALOR").AsFloat() >= 10; });
  EXPECT_EQ(ViewIds(g), (std::vector<int>{1, 3, 2, 5}));
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("VALOR")), "Total:2.495");
  EXPECT_EQ(table.RecordCount(), 6);

  // Totals follow edits.
  table.SetRecNo(1);
  table.Edit();
  table.FieldByName("VALOR").SetAsFloat(100);
  table.Post();
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("VALOR")), "Total:1.360");

  // The screen may reword a total.
  g->OnGetSummaryText = [](GridView*, const SummaryItem& s, double v, std::string& text) {
    if (s.FieldName == "ID") text = v == 0 ? "" : text;
    else text += " KG";
  };
  g->SummariesChanged();
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("VALOR")), "Total:1.360 KG");
  g->SetFilter([](const GridRecord&) { return false; });
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("ID")), "");
  EXPECT_EQ(g->ViewRowCount(), 0);
  g->SetFilter(nullptr);
  form->Show();
  Application::ProcessMessages();
  // Closing the dataset under a grouped view: painting before the rows are
  // rebuilt finds nothing to show, then the view is empty.
  table.Close();
  g->repaint();
  Application::ProcessMessages();
  EXPECT_EQ(g->ViewRowCount(), 0);
}

// Every footer item comes from one walk over the rows the view holds, the
// record being edited or inserted read from its fields, not from the stored row.
TEST_F(GridTest, FooterTotalsReadTheRecordBeingEditedOrInsertedAndFollowTheFilter) {
  auto* g = MakeGrid<GridTableView>("tv");
  g->FooterSummaries = {{"VALOR", SummaryKind::Sum, "0.00"},   {"VALOR", SummaryKind::Count, "0"},
                        {"VALOR", SummaryKind::Min, "0.00"},   {"VALOR", SummaryKind::Max, "0.00"},
                        {"VALOR", SummaryKind::Average, "0.00"}, {"", SummaryKind::Count, "0"},
                        {"NAO_HA", SummaryKind::Sum, "0.00"}};
  g->SummariesChanged();
  auto totals = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(g->FooterSummaries.size()); ++i) out.push_back(g->FooterText(i));
    return out;
  };
  using T = std::vector<std::string>;
  EXPECT_EQ(totals(), (T{"2500,50", "6", "0,75", "1234,50", "416,75", "6", "0,00"}));

  table.SetRecNo(3);  // CASA, 250,25
  table.Edit();
  table.FieldByName("VALOR").SetAsFloat(5249.75);
  EXPECT_EQ(totals(), (T{"7500,00", "6", "0,75", "5249,75", "1250,00", "6", "0,00"})) << "edited, not posted";
  table.Cancel();
  EXPECT_EQ(totals(), (T{"2500,50", "6", "0,75", "1234,50", "416,75", "6", "0,00"})) << "cancelled";

  table.SetRecNo(2);
  table.Insert();
  table.FieldByName("VALOR").SetAsFloat(299.5);
  EXPECT_EQ(totals(), (T{"2800,00", "7", "0,75", "1234,50", "400,00", "7", "0,00"})) << "inserted, not posted";
  table.Cancel();

  g->SetFilter([](const GridRecord& r) { return r.Value("SITUACAO").AsString() == "F"; });
  EXPECT_EQ(totals(), (T{"1010,00", "2", "10,00", "1000,00", "505,00", "2", "0,00"})) << "the filter's records";
}

// Totals of many rows are the sums of the amounts as written: a large amount and
// 79 999 cents summed as doubles come to 900000000800,77 where the decimal sum is
// 799,99. Walked in parts at once, they keep the edited record and the filter.
TEST_F(GridTest, FooterTotalsOfManyRowsAreTheDecimalSumsOfTheirAmounts) {
  constexpr int kMany = 80000;
  db::MemTable many;
  many.AddFieldDef("ID", db::FieldType::Integer);
  many.AddFieldDef("VALOR", db::FieldType::Float);
  many.Open();
  double naive = 0;
  for (int i = 1; i <= kMany; ++i) {
    many.Append();
    many.Fields(0).SetAsInteger(i);
    const double valor = i == 1 ? 900000000000.0 : 0.01;
    many.Fields(1).SetAsFloat(valor);
    many.Post();
    naive += valor;
  }
  many.First();
  db::DataSource manySource(&many);
  auto* g = new GridTableView(form, "tvMany");
  g->SetBounds(0, 0, 680, 380);
  new GridColumn(form, "tvManyID", g, "ID");
  new GridColumn(form, "tvManyVALOR", g, "VALOR");
  g->SetDataSource(&manySource);
  g->FooterSummaries = {{"VALOR", SummaryKind::Sum, "0.00"}, {"VALOR", SummaryKind::Count, "0"},
                        {"VALOR", SummaryKind::Min, "0.00"}, {"VALOR", SummaryKind::Max, "0.00"},
                        {"VALOR", SummaryKind::Average, "0.00"}};
  double sumValue = 0;
  g->OnGetSummaryText = [&](GridView*, const SummaryItem& s, double v, std::string&) {
    if (s.Kind == SummaryKind::Sum) sumValue = v;
  };
  const auto totals = [&] {
    g->SummariesChanged();
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(g->FooterSummaries.size()); ++i) out.push_back(g->FooterText(i));
    return out;
  };
  // The expected figures in whole cents, worked out from the rows as written.
  const auto money = [](long long cents) {
    const std::string c = std::to_string(cents % 100);
    return std::to_string(cents / 100) + "," + (c.size() < 2 ? "0" : "") + c;
  };
  using T = std::vector<std::string>;
  const long long all = 90000000000000LL + (kMany - 1);
  ASSERT_NE(naive, all / 100.0) << "the case must be one where doubles drift";
  EXPECT_EQ(totals(), (T{money(all), "80000", "0,01", "900000000000,00", "11250000,01"}));
  EXPECT_EQ(sumValue, 900000000799.99);

  // The record being edited, in one of the walk's later parts, counts with what was typed.
  many.SetRecNo(50001);
  many.Edit();
  many.Fields(1).SetAsFloat(5);
  EXPECT_EQ(totals()[0], money(all + 499));
  many.Cancel();

  // The odd records only: 40 000 of them, the large amount among them.
  g->SetFilter([](const GridRecord& r) { return r.Value("ID").AsInteger() % 2 == 1; });
  EXPECT_EQ(totals(), (T{money(90000000000000LL + kMany / 2 - 1), "40000", "0,01", "900000000000,00",
                         "22500000,01"}));
  g->SetDataSource(nullptr);
}

// Many rows are totalled in eight parts of 10 000 at once and the parts joined: a part of
// cents joined to parts of whole amounts, a part holding an amount no decimal sum keeps
// (the total falls back to the plain sum), and a first part without any amount (its
// minimum and maximum are none, not 0).
TEST_F(GridTest, FooterTotalsJoinPartsOfOtherDecimalsInexactAmountsAndEmptyParts) {
  constexpr int kMany = 80000;
  const struct {
    const char* caso;
    std::function<std::optional<double>(int)> valor;  // of row 1..kMany; empty: no amount
    std::vector<std::string> totais;                   // sum, count, min, max
  } casos[] = {
      {"cents, then whole amounts", [](int i) { return i <= 10000 ? 0.01 : 1.0; },
       {"70100,00", "80000", "0,01", "1,00"}},
      // Each part meets a whole amount first and then cents: its sum goes to the cents with it.
      {"whole amounts, then cents", [](int i) { return i % 10000 == 1 ? 1.0 : 0.01; },
       {"807,92", "80000", "0,01", "1,00"}},
      {"whole parts, then a part of cents", [](int i) { return i <= 70000 ? 1.0 : 0.25; },
       {"72500,00", "80000", "0,25", "1,00"}},
      {"an amount of seven decimals in the second part",
       [](int i) { return i == 10001 ? 1000.1234567 : 1.0; }, {"80999,12", "80000", "1,00", "1000,12"}},
      {"no amount in the first part", [](int i) -> std::optional<double> {
         if (i <= 10000) return std::nullopt;
         return 5.0 + i % 7;
       },
       {"560000,00", "70000", "5,00", "11,00"}},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string nome = "tvPartes" + std::to_string(++n);
    db::MemTable many;
    many.AddFieldDef("ID", db::FieldType::Integer);
    many.AddFieldDef("VALOR", db::FieldType::Float);
    many.Open();
    for (int i = 1; i <= kMany; ++i) {
      many.Append();
      many.Fields(0).SetAsInteger(i);
      if (const auto v = c.valor(i)) many.Fields(1).SetAsFloat(*v);
      many.Post();
    }
    many.First();
    db::DataSource fonte(&many);
    auto* g = new GridTableView(form, nome);
    new GridColumn(form, nome + "VALOR", g, "VALOR");
    g->SetDataSource(&fonte);
    g->FooterSummaries = {{"VALOR", SummaryKind::Sum, "0.00"}, {"VALOR", SummaryKind::Count, "0"},
                          {"VALOR", SummaryKind::Min, "0.00"}, {"VALOR", SummaryKind::Max, "0.00"}};
    g->SummariesChanged();
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(g->FooterSummaries.size()); ++i) out.push_back(g->FooterText(i));
    EXPECT_EQ(out, c.totais);
    g->SetDataSource(nullptr);
  }
}

// The strips above and below the rows paint their text in a picture taken of a
// form not shown yet (review pictures, printouts of a screen) as on screen.
TEST_F(GridTest, FooterTotalsAndBandCaptionsPaintUnderTheirColumnsShownOrNot) {
  auto* g = MakeGrid<GridBandedTableView>("bv");
  g->SetBands({{"Romaneio"}, {"Totais"}});
  g->ColumnByFieldName("VALOR")->SetBand(1);
  g->FooterSummaries = {{"VALOR", SummaryKind::Sum, "Total:,0.00"}};
  g->SetShowFooter(true);
  g->SummariesChanged();
  // Dark pixels (text, not the strip's face or its grey lines) in a column's
  // stretch of the rows [top, bottom) of the grid's picture.
  const auto ink = [&](const QImage& img, const char* field, int top, int bottom) {
    QTableView* t = g->Table();
    const int i = g->ColumnByFieldName(field)->Index();
    const int x0 = t->viewport()->mapTo(g, QPoint(0, 0)).x() + t->horizontalHeader()->sectionViewportPosition(i);
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = x0; x < x0 + t->horizontalHeader()->sectionSize(i); ++x) n += qGray(img.pixel(x, y)) < 100;
    return n;
  };
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "not shown yet");
    if (shown) form->Show();
    const QImage img = GrabImage(g).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    const QRect rows = g->Table()->geometry();
    ASSERT_GT(rows.top(), 0) << "the band strip above the rows";
    ASSERT_LT(rows.bottom() + 1, g->height()) << "the footer below the rows";
    EXPECT_GT(ink(img, "VALOR", rows.bottom() + 1, g->height() - 1), 0) << "the total under its column";
    EXPECT_EQ(ink(img, "NOME", rows.bottom() + 1, g->height() - 1), 0) << "no total under another";
    EXPECT_GT(ink(img, "VALOR", 0, rows.top() - 1), 0) << "the band's caption";
  }
}

// Sorting compares the values in place: numbers, texts and an empty value,
// with the record being edited sorting by what was typed.
TEST_F(GridTest, AViewSortsByTheEditedRecordsNewValue) {
  auto* g = MakeGrid<GridTableView>("tv");
  table.SetRecNo(3);
  table.Edit();
  table.FieldByName("VALOR").SetAsFloat(5249.75);
  g->ColumnByFieldName("VALOR")->SetSortOrder(SortOrder::Ascending);
  EXPECT_EQ(ViewIds(g), (std::vector<int>{6, 4, 2, 5, 1, 3}));
  table.Cancel();
  g->ColumnByFieldName("VALOR")->SetSortOrder(SortOrder::None);

  table.SetRecNo(1);
  table.Edit();
  table.FieldByName("NOME").SetAsString("ZULU");
  table.Post();
  table.SetRecNo(4);
  table.Edit();
  table.FieldByName("NOME").Clear();
  table.Post();
  g->ColumnByFieldName("NOME")->SetSortOrder(SortOrder::Descending);
  EXPECT_EQ(ViewIds(g), (std::vector<int>{1, 6, 5, 3, 2, 4}));
  g->ColumnByFieldName("NOME")->SetSortOrder(SortOrder::Ascending);
  EXPECT_EQ(ViewIds(g), (std::vector<int>{4, 2, 3, 5, 6, 1}));
}

// A grid on screen repaints a record changed by code, each time: the repaint
// asked for while one is pending is not lost once that one is done.
TEST_F(GridTest, ARecordChangedByCodeRepaintsTheGridEveryTime) {
  auto* g = MakeGrid<GridTableView>("tv");
  form->Show();
  QTest::qWait(1);
  Application::ProcessMessages();
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  g->Table()->viewport()->installEventFilter(&counter);
  QSignalSpy changed(g->Table()->model(), &QAbstractItemModel::dataChanged);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    table.SetRecNo(round);
    QTest::qWait(1);
    Application::ProcessMessages();
    // Going into edit asks for a repaint, and nothing else does.
    int before = counter.paints;
    table.Edit();
    QTest::qWait(1);
    Application::ProcessMessages();
    EXPECT_GT(counter.paints, before) << "going into edit";
    before = counter.paints;
    table.FieldByName("NOME").SetAsString("NOVO " + std::to_string(round));
    EXPECT_GE(changed.count(), round) << "the row on screen is told of the change";
    table.Post();
    QTest::qWait(1);
    Application::ProcessMessages();
    EXPECT_GT(counter.paints, before) << "posted";
    EXPECT_EQ(Cell(g, round - 1, "NOME"), "NOVO " + std::to_string(round));
  }
  g->Table()->viewport()->removeEventFilter(&counter);
}

TEST_F(GridTest, WalkingTheViewsRecordsReachesEachRecordByItsKey) {
  // The select-all routine of the screens: each row the view holds is located and flagged.
  auto* g = MakeGrid<GridTableView>("tv");
  g->SetFilter([](const GridRecord& r) { return r.Value("SITUACAO").AsString() == "A"; });
  std::vector<db::Value> keys;
  for (int i = 0; i < g->ViewRecordCount(); ++i) keys.push_back(g->ViewRecord(i).Value("ID"));
  for (const db::Value& k : keys) {
    ASSERT_TRUE(table.Locate("ID", k));
    table.Edit();
    table.FieldByName("SEL").SetAsInteger(1);
    table.Post();
  }
  int flagged = 0;
  for (table.First(); !table.Eof(); table.Next()) flagged += static_cast<int>(table.FieldByName("SEL").AsInteger());
  EXPECT_EQ(flagged, 4);  // three in situation A, one flagged before
  g->GotoViewRecord(2);
  EXPECT_EQ(table.FieldByName("ID").AsInteger(), 6);
}

TEST_F(GridTest, BandsBestFitAndTheListingSource) {
  auto* g = MakeGrid<GridBandedTableView>("bv");
  g->SetBands({{"Romaneio"}, {"Valores"}});
  g->ColumnByFieldName("VALOR")->SetBand(1);
  g->ColumnByFieldName("SITUACAO")->SetBand(0);
  // Band order keeps the columns of a band together.
  std::vector<std::string> order;
  for (GridColumn* c : g->Columns()) order.push_back(c->FieldName());
  EXPECT_EQ(order, (std::vector<std::string>{"ID", "NOME", "ROWID", "SITUACAO", "VALOR"}));
  EXPECT_FALSE(g->ColumnByFieldName("ROWID")->Visible());

  g->ColumnByFieldName("NOME")->SetWidth(10);
  g->ApplyBestFit();
  const QFontMetrics fm = g->Table()->fontMetrics();
  EXPECT_GE(g->ColumnByFieldName("NOME")->Width(), fm.horizontalAdvance("DELTA"));
  EXPECT_GE(g->ColumnByFieldName("VALOR")->Width(), fm.horizontalAdvance("1.234,50"));

  std::vector<ListingColumn> cols = g->ListingColumns();
  ASSERT_EQ(cols.size(), 5u);
  EXPECT_EQ(cols[1].Caption, "Razão Social");
  EXPECT_EQ(cols[1].Width, g->ColumnByFieldName("NOME")->Width());
  EXPECT_EQ(cols[1].Field, &table.FieldByName("NOME"));
  EXPECT_FALSE(cols[2].Visible);
  EXPECT_EQ(cols[4].Alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(g->ListingDataSet(), &table);
  form->Show();
  g->repaint();
}

TEST_F(GridTest, AValidatedColumnRefusesATextWithItsWarningAndTheCellKeepsTheTypedText) {
  auto* g = MakeGrid<GridTableView>("tv");
  GridColumn* valor = g->ColumnByFieldName("VALOR");
  valor->OnValidate = [](GridColumn*, const std::string& text, std::string& refusal) {
    if (text.find('-') != std::string::npos) refusal = "Valor não pode ser negativo!";
  };
  form->Show();
  table.SetRecNo(2);
  g->SetFocusedColumnIndex(valor->Index());

  // Typed into the editor: the warning, the field unchanged, the editor open again on the refused text.
  messages->ExpectDlg("Valor não pode ser negativo!", mtWarning, mbOK);
  ASSERT_TRUE(g->EditFocusedCell());
  auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "-3");
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor opens again once the warning is gone.
  Application::ProcessMessages();
  QCoreApplication::sendPostedEvents();
  Application::ProcessMessages();
  EXPECT_EQ(g->RefusedCellText(), "-3");
  EXPECT_DOUBLE_EQ(table.FieldByName("VALOR").AsFloat(), 10);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);
  editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "-3");

  // Corrected in the same editor: accepted, the refusal forgotten.
  editor->selectAll();
  QTest::keyClicks(editor, "3");
  QTest::keyClick(editor, Qt::Key_Return);
  Application::ProcessMessages();
  EXPECT_EQ(g->RefusedCellText(), "");
  EXPECT_DOUBLE_EQ(table.FieldByName("VALOR").AsFloat(), 3);

  // Written as code does, the same rule holds.
  table.Post();
  messages->ExpectDlg("Valor não pode ser negativo!", mtWarning, mbOK);
  g->SetFocusedCellText("-1");
  EXPECT_DOUBLE_EQ(table.FieldByName("VALOR").AsFloat(), 3);
  EXPECT_EQ(table.State(), db::DataSetState::Browse);
}

// The field's own check refuses with a real modal window while the editor commits: the window takes the
// focus, and the editor must neither be committed again nor closed (and destroyed) from inside the
// box's loop (which destroyed it under the commit still running, and the host with it). After the
// box the field holds the stored value and the editor lives. Both Enter paths: the view's own and the
// grid's "Enter moves to the next cell".
TEST_F(GridTest, ARealBoxShownByTheFieldsCheckWhileTheEditorCommitsLeavesTheEditorAlive) {
  auto* g = MakeGrid<GridTableView>("tv");
  form->Show();
  QApplication::setActiveWindow(form);
  int boxes = 0;
  bool boxHadTheFocus = false;
  // A form of the platform's own (a lookup, a notice), not a QDialog: Qt's item views guard only
  // against dialogs taking the focus from an open editor.
  Form* aviso = Form::Create<Form>(app.get(), "F_Aviso");
  aviso->SetClientSize(200, 80);
  table.FieldByName("NOME").OnValidate = [&](db::Field& f) {
    if (f.AsString() != "XX") return;
    ++boxes;
    const ScopedModalRunner real(nullptr);  // the production runner: a real modal window
    QTimer answer;
    int turns = 0;
    QObject::connect(&answer, &QTimer::timeout, aviso, [&] {
      if (aviso->isActiveWindow()) boxHadTheFocus = true;
      if (aviso->isActiveWindow() || ++turns > 200) aviso->SetModalResult(mrOk);
    });
    answer.start(0);
    aviso->ShowModal();
    ui::Abort();
  };
  for (const bool enterMoves : {false, true}) {
    SCOPED_TRACE(enterMoves ? "Enter moves to the next cell" : "Enter commits");
    g->EnterMovesToNextCell = enterMoves;
    boxes = 0;
    boxHadTheFocus = false;
    QApplication::setActiveWindow(form);
    Application::ProcessMessages();
    table.SetRecNo(2);
    g->SetFocusedColumnIndex(1);
    ASSERT_TRUE(g->EditFocusedCell());
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
    ASSERT_FALSE(editor.isNull());
    editor->selectAll();
    QTest::keyClicks(editor, "XX");
    QTest::keyClick(editor, Qt::Key_Return);
    Application::ProcessMessages();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(boxHadTheFocus);
    EXPECT_EQ(table.FieldByName("NOME").AsString(), "BETA");
    ASSERT_FALSE(editor.isNull()) << "the editor was destroyed under its own commit";
    if (table.State() != db::DataSetState::Browse) table.Cancel();
    g->Table()->closePersistentEditor(g->Table()->currentIndex());
    editor->clearFocus();
    Application::ProcessMessages();
  }
  Free(aviso);
}

TEST_F(GridTest, BandWidthsCaptionsShownColumnsAndCellHintsFollowRunTimeChanges) {
  auto* g = MakeGrid<GridBandedTableView>("bv");
  g->SetBands({{"Romaneio"}, {"Lojas"}});
  GridColumn* valor = g->ColumnByFieldName("VALOR");
  GridColumn* sit = g->ColumnByFieldName("SITUACAO");
  valor->SetBand(1);
  sit->SetBand(1);
  form->Show();
  QHeaderView* h = g->Table()->horizontalHeader();

  // Shown and captioned while the grid shows: the header follows.
  sit->SetVisible(false);
  valor->SetCaption("Loja 1");
  EXPECT_TRUE(h->isSectionHidden(sit->Index()));
  EXPECT_EQ(g->Table()->model()->headerData(valor->Index(), Qt::Horizontal).toString(), "Loja 1");
  sit->SetVisible(true);
  sit->SetCaption("Loja 3");
  EXPECT_FALSE(h->isSectionHidden(sit->Index()));
  EXPECT_EQ(g->Table()->model()->headerData(sit->Index(), Qt::Horizontal).toString(), "Loja 3");
  g->SetBandCaption(1, "Destinos");
  EXPECT_EQ(g->Bands()[1].Caption, "Destinos");

  // A band's width is shared among its visible columns; hidden ones keep theirs.
  struct Caso {
    bool situacaoVisivel;
    int largura;
    int valor, situacao;
  };
  for (const Caso& k : {Caso{true, 160, 80, 80}, Caso{true, 161, 80, 81}, Caso{false, 80, 80, -1}}) {
    sit->SetWidth(50);
    sit->SetVisible(k.situacaoVisivel);
    g->SetBandWidth(1, k.largura);
    EXPECT_EQ(valor->Width(), k.valor) << k.largura;
    if (k.situacao >= 0) EXPECT_EQ(sit->Width(), k.situacao) << k.largura;
    else EXPECT_EQ(sit->Width(), 50);
    EXPECT_EQ(g->BandWidth(1), k.largura);
    EXPECT_EQ(h->sectionSize(valor->Index()), k.valor);
  }
  sit->SetVisible(false);
  valor->SetVisible(false);
  g->SetBandWidth(1, 300);  // no visible column: nothing to share
  EXPECT_EQ(g->BandWidth(1), 0);
  valor->SetVisible(true);

  // Cell hints: per record and column, none for columns the handler leaves alone.
  g->OnGetCellHint = [](GridView*, GridColumn* c, const GridRecord& r, std::string& hint) {
    if (c->FieldName() == "VALOR" && r.Value("VALOR").AsFloat() < 1) hint = "Abaixo do mínimo: " + r.DisplayText("NOME");
  };
  EXPECT_EQ(g->CellHint(5, valor->Index()), "Abaixo do mínimo: FOCO");
  EXPECT_EQ(g->CellHint(0, valor->Index()), "");
  EXPECT_EQ(g->CellHint(5, g->ColumnByFieldName("NOME")->Index()), "");
  EXPECT_EQ(g->Table()->model()->data(g->Table()->model()->index(5, valor->Index()), Qt::ToolTipRole).toString(),
            "Abaixo do mínimo: FOCO");
  EXPECT_FALSE(g->Table()->model()->data(g->Table()->model()->index(0, valor->Index()), Qt::ToolTipRole).isValid());
}

TEST_F(GridTest, ColumnsForEveryFieldAndPerRowTextOfAColumn) {
  auto* g = new DBGrid(form, "DBGrid2");
  g->SetDataSource(&source);
  g->CreateAllColumns();
  ASSERT_EQ(g->ColumnCount(), table.FieldCount());
  EXPECT_EQ(form->FindComponent("DBGrid2SITUACAO"), g->Column(3));
  g->HideColumnsOfField("ROWID");
  g->Column(3)->OnGetDisplayText = [](GridColumn*, const GridRecord& r, std::string& text) {
    text = text == "A" ? "Apto" : text == "F" ? "Faturado" : "Pendente";
    if (r.IsCurrent()) text += " *";
  };
  table.SetRecNo(2);
  EXPECT_EQ(Cell(g, 0, "SITUACAO"), "Apto");
  EXPECT_EQ(Cell(g, 1, "SITUACAO"), "Faturado *");
  EXPECT_EQ(Cell(g, 3, "SITUACAO"), "Pendente");
  EXPECT_EQ(g->DrawInfo(4, 3).Text, "Faturado");
  // The listing prints what the grid shows: visible columns only.
  int visible = 0;
  for (const ListingColumn& c : g->ListingColumns()) visible += c.Visible;
  EXPECT_EQ(visible, table.FieldCount() - 1);
}

TEST_F(GridTest, DoubleClickAndCellClickReachTheirHandlers) {
  auto* g = MakeGrid<DBGrid>("DBGrid1");
  g->SetReadOnly(true);
  form->Show();
  int dbl = 0;
  g->OnDblClick = [&](Component* s) {
    EXPECT_EQ(s, g);
    EXPECT_EQ(table.RecNo(), 3);
    ++dbl;
  };
  QTableView* t = g->Table();
  const QPoint p = t->visualRect(t->model()->index(2, 1)).center();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_EQ(dbl, 1);
  GridColumn* clicked = nullptr;
  g->OnCellClick = [&](GridView*, GridColumn* c) { clicked = c; };
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(t->model()->index(4, 2)).center());
  EXPECT_EQ(clicked, g->Column(2));
  EXPECT_EQ(table.RecNo(), 5);
}

TEST_F(GridTest, BandedGroupedViewRendersForReview) {
  auto* g = MakeGrid<GridBandedTableView>("bv");
  auto* sel = new GridColumn(form, "bvSEL", g, "SEL");
  sel->SetKind(ColumnKind::CheckBox);
  sel->SetCaption("");
  sel->SetWidth(28);
  g->SetBands({{"Romaneio"}, {"Totais"}});
  g->ColumnByFieldName("VALOR")->SetBand(1);
  g->ColumnByFieldName("SITUACAO")->SetCaption("Situação");
  g->ColumnByFieldName("SITUACAO")->SetGroupIndex(0);
  g->SetAlternatingRows(true);
  g->FooterSummaries = {{"VALOR", SummaryKind::Sum, "Total:,0.00"}};
  g->GroupSummaries = {{"VALOR", SummaryKind::Sum, ",0.00"}};
  g->SetShowFooter(true);
  g->SummariesChanged();
  g->FullExpand();
  g->SetGroupExpanded(g->ViewRowOfDataRow(3) - 1, false);
  g->OnCustomDrawCell = [](GridView*, CellDrawInfo& info) {
    if (info.Selected) {
      info.FontColor = Qt::white;
      info.Background = QColor(10, 36, 106);
    } else if (info.Record.Value("SITUACAO").AsString() == "F") {
      info.FontColor = QColor(0, 0, 128);
    }
  };
  table.SetRecNo(3);
  form->Show();
  const std::string path = SaveReviewShot(form, "GridBandedTableView");
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
}

}  // namespace
}  // namespace uitest
