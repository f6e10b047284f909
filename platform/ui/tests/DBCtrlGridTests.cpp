#include <QImage>
#include <QToolButton>
#include <QtTest/QTest>

#include "platform/db/DataSet.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

// The criteria rows of a filter dialog: connector, field, operator, value.
class CtrlGridTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    criteria.AddFieldDef("CONECTOR", db::FieldType::String, 2);
    criteria.AddFieldDef("CAMPO", db::FieldType::String, 40);
    criteria.AddFieldDef("OPERADOR", db::FieldType::String, 20);
    criteria.AddFieldDef("VALOR1", db::FieldType::String, 60);
    criteria.Open();
    for (int i = 1; i <= 10; ++i) {
      criteria.Append();
      criteria.FieldByName("CONECTOR").SetAsString(i == 1 ? "" : "E");
      criteria.FieldByName("CAMPO").SetAsString("CAMPO" + std::to_string(i));
      criteria.FieldByName("OPERADOR").SetAsString("IGUAL");
      criteria.FieldByName("VALOR1").SetAsString(std::to_string(i * 10));
      criteria.Post();
    }
    criteria.First();
    source.SetDataSet(&criteria);

    form = Form::Create<Form>(app.get(), "F_FiltroGlobal2");
    form->SetClientSize(500, 400);
    grid = new DBCtrlGrid(form, "DBCtrlGrid1");
    grid->SetBounds(0, 0, 480, 8 * 30 + 4);
    grid->SetRowCount(8);
    grid->SetPanelHeight(30);
    grid->SetDataSource(&source);
    conector = new DBComboBox(form, "DBComboBox3", grid->Panel());
    conector->SetItems({"E", "OU"});
    conector->SetBounds(2, 3, 50, 24);
    conector->SetField(BindField(&source, "CONECTOR"));
    operador = new DBComboBox(form, "DBComboBox2", grid->Panel());
    operador->SetItems({"CONTENDO", "DENTRO", "IGUAL", "NULO"});
    operador->SetBounds(60, 3, 120, 24);
    operador->SetField(BindField(&source, "OPERADOR"));
    valor = new DBEdit(form, "DBEdit1", grid->Panel());
    valor->SetBounds(190, 3, 200, 24);
    valor->SetField(BindField(&source, "VALOR1"));
    nav = new DBNavigator(form, "DBNavigator1");
    nav->SetBounds(0, 260, 100, 24);
    nav->SetDataSource(&source);
    nav->SetVisibleButtons({NavigateBtn::Insert, NavigateBtn::Delete});
    nav->ConfirmDelete = false;
    form->Show();
  }
  void TearDown() override {
    form->Close();
    Free(form);
    UiTest::TearDown();
  }
  void ClickSlot(int row) {
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(440, grid->contentsRect().top() + row * 30 + 15));
  }

  db::MemTable criteria;
  db::DataSource source;
  Form* form = nullptr;
  DBCtrlGrid* grid = nullptr;
  DBComboBox* conector = nullptr;
  DBComboBox* operador = nullptr;
  DBEdit* valor = nullptr;
  DBNavigator* nav = nullptr;
};

TEST_F(CtrlGridTest, RowsShowTheirRecordsAndTheEditorsSitInTheCurrentRecordsRow) {
  EXPECT_EQ(grid->ActiveRow(), 0);
  EXPECT_EQ(valor->Text(), "10");
  EXPECT_EQ(grid->RowText(1, valor), "20");
  EXPECT_EQ(grid->RowText(7, operador), "IGUAL");
  EXPECT_EQ(grid->RowText(1, conector), "E");
  EXPECT_EQ(grid->Panel()->y(), grid->contentsRect().top());

  criteria.SetRecNo(4);
  EXPECT_EQ(grid->ActiveRow(), 3);
  EXPECT_EQ(valor->Text(), "40");
  EXPECT_EQ(grid->Panel()->y(), grid->contentsRect().top() + 3 * 30);

  // The current record stays in sight: the last one is in the last row.
  criteria.Last();
  EXPECT_EQ(grid->TopRecord(), 2);
  EXPECT_EQ(grid->ActiveRow(), 7);
  EXPECT_EQ(grid->RowText(0, valor), "30");
  criteria.First();
  EXPECT_EQ(grid->TopRecord(), 0);

  // With the focus on the grid itself, the arrow and page keys move the record.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(criteria.RecNo(), 2);
  QTest::keyClick(grid, Qt::Key_PageDown);
  EXPECT_EQ(criteria.RecNo(), 10);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(criteria.RecNo(), 9);
  grid->repaint();
}

TEST_F(CtrlGridTest, ClickingAnotherRowWritesTheTypedTextIntoItsOwnRecordFirst) {
  valor->SetFocus();
  valor->selectAll();
  QTest::keyClicks(valor, "99");
  ClickSlot(2);
  EXPECT_EQ(criteria.RecNo(), 3);
  EXPECT_EQ(valor->Text(), "30");
  EXPECT_EQ(criteria.State(), db::DataSetState::Browse);
  EXPECT_EQ(grid->RowText(0, valor), "99");
  criteria.First();
  EXPECT_EQ(criteria.FieldByName("VALOR1").AsString(), "99");

  // Picking an operator in the combo writes it when the user leaves.
  operador->SetFocus();
  operador->SetText("NULO");
  ClickSlot(1);
  criteria.First();
  EXPECT_EQ(criteria.FieldByName("OPERADOR").AsString(), "NULO");
}

TEST_F(CtrlGridTest, TheNavigatorInsertsAndDeletesAndItsButtonsFollowTheDataSet) {
  EXPECT_TRUE(nav->ButtonVisible(NavigateBtn::Insert));
  EXPECT_FALSE(nav->ButtonVisible(NavigateBtn::First));
  EXPECT_TRUE(nav->ButtonEnabled(NavigateBtn::Delete));
  EXPECT_FALSE(nav->ButtonEnabled(NavigateBtn::Post));
  EXPECT_FALSE(nav->ButtonEnabled(NavigateBtn::Prior));  // on the first record
  EXPECT_TRUE(nav->ButtonEnabled(NavigateBtn::Next));

  criteria.SetRecNo(3);
  QTest::mouseClick(nav->Button(NavigateBtn::Insert), Qt::LeftButton);
  EXPECT_EQ(criteria.State(), db::DataSetState::Insert);
  EXPECT_TRUE(nav->ButtonEnabled(NavigateBtn::Post));
  EXPECT_FALSE(nav->Button(NavigateBtn::Edit)->isEnabled());
  EXPECT_EQ(grid->ActiveRow(), 2);
  EXPECT_EQ(valor->Text(), "");
  EXPECT_EQ(grid->RowText(3, valor), "30");  // the old third record moved one down
  valor->SetFocus();
  QTest::keyClicks(valor, "ABC");
  nav->SetVisibleButtons({NavigateBtn::Insert, NavigateBtn::Delete, NavigateBtn::Post});
  nav->BtnClick(NavigateBtn::Post);  // the typed text is written before the post
  EXPECT_EQ(criteria.State(), db::DataSetState::Browse);
  EXPECT_EQ(criteria.RecordCount(), 11);
  EXPECT_EQ(criteria.FieldByName("VALOR1").AsString(), "ABC");

  // Delete without confirmation.
  QTest::mouseClick(nav->Button(NavigateBtn::Delete), Qt::LeftButton);
  EXPECT_EQ(criteria.RecordCount(), 10);
  // With confirmation: Cancel keeps the record, OK deletes it.
  nav->ConfirmDelete = true;
  messages->ExpectDlg("Excluir registro?", mtConfirmation, mbOKCancel, mrCancel);
  nav->BtnClick(NavigateBtn::Delete);
  EXPECT_EQ(criteria.RecordCount(), 10);
  messages->ExpectDlg("Excluir registro?", mtConfirmation, mbOKCancel, mrOk);
  nav->BtnClick(NavigateBtn::Delete);
  EXPECT_EQ(criteria.RecordCount(), 9);

  // A closed dataset disables every button.
  criteria.Close();
  for (int b = 0; b < 10; ++b) EXPECT_FALSE(nav->ButtonEnabled(static_cast<NavigateBtn>(b))) << b;
}

TEST_F(CtrlGridTest, FieldLinksFollowTheDataSetsStateAndRights) {
  auto link = BindField(&source, "CAMPO");
  int notices = 0;
  link->Subscribe([&] { ++notices; });
  EXPECT_TRUE(link->IsActive());
  EXPECT_EQ(link->GetText(), "CAMPO1");
  criteria.Next();
  EXPECT_EQ(link->GetText(), "CAMPO2");
  EXPECT_GE(notices, 1);

  // Writing puts the record in edit.
  link->SetText("NOVO");
  EXPECT_EQ(criteria.State(), db::DataSetState::Edit);
  EXPECT_EQ(criteria.FieldByName("CAMPO").AsString(), "NOVO");
  criteria.Post();

  // Without AutoEdit only a record already in edit takes text.
  source.AutoEdit = false;
  EXPECT_TRUE(link->IsReadOnly());
  EXPECT_THROW(link->SetText("X"), db::DataSetError);
  criteria.Edit();
  EXPECT_FALSE(link->IsReadOnly());
  criteria.Cancel();
  source.AutoEdit = true;

  criteria.FieldByName("CAMPO").ReadOnly = true;
  EXPECT_TRUE(link->IsReadOnly());
  criteria.FieldByName("CAMPO").ReadOnly = false;

  auto missing = BindField(&source, "NAO_EXISTE");
  EXPECT_FALSE(missing->IsActive());
  EXPECT_TRUE(missing->IsReadOnly());
  criteria.Close();
  EXPECT_FALSE(link->IsActive());
  EXPECT_EQ(link->GetText(), "");
}

TEST_F(CtrlGridTest, ControlGridRendersForReview) {
  criteria.SetRecNo(3);
  const std::string path = SaveReviewShot(form, "DBCtrlGrid");
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
}

}  // namespace
}  // namespace uitest
