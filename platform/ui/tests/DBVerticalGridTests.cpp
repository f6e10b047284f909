// The vertical data grid: its rows follow the current record, the dataset's opening and closing
// and the fields' display formats, and take no typing.
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/DBVerticalGrid.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

class VerticalGrid : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = Form::Create<Form>(app.get(), "F_Vertical");
    t.AddFieldDef("ALIQUOTA", db::FieldType::Float);
    t.AddFieldDef("DATA_INICIAL", db::FieldType::DateTime);
    t.AddFieldDef("UF", db::FieldType::String, 2);
    t.Open();
    Linha(12.5, db::EncodeDate(2026, 12, 1) + 0.5, "MS");
    Linha(7, 0, "SP");
    t.FieldByName("DATA_INICIAL").Clear();
    t.Post();
    t.FieldByName("ALIQUOTA").DisplayFormat = ",0.00;-,0.00";
    t.FieldByName("DATA_INICIAL").DisplayFormat = "dd/mm/yyyy hh:mm";
    t.First();
    ds.SetDataSet(&t);
    grade = new DBVerticalGrid(form, "vgRegra", form);
    grade->AddRow("Alíquota", "ALIQUOTA");
    grade->AddRow("Data Inicial", "DATA_INICIAL");
    grade->AddRow("UF Origem", "UF");
    grade->AddRow("Ausente", "NAO_EXISTE");
    grade->SetDataSource(&ds);
  }
  void Linha(double aliquota, double data, const char* uf) {
    t.Append();
    t.FieldByName("ALIQUOTA").SetAsFloat(aliquota);
    t.FieldByName("DATA_INICIAL").SetAsDateTime(data);
    t.FieldByName("UF").SetAsString(uf);
    if (data > 0) t.Post();
  }
  std::vector<std::string> Textos() {
    std::vector<std::string> r;
    for (int i = 0; i < grade->RowCount(); ++i) r.push_back(grade->RowText(i));
    return r;
  }
  std::string Celula(int linha, int coluna) { return grade->item(linha, coluna)->text().toStdString(); }

  Form* form = nullptr;
  db::MemTable t;
  db::DataSource ds;
  DBVerticalGrid* grade = nullptr;
};

TEST_F(VerticalGrid, RowsShowTheCurrentRecordWithItsFormatsAndFollowIt) {
  EXPECT_EQ(grade->RowOf("UF Origem"), 2);
  EXPECT_EQ(grade->RowOf("CNPJ"), -1);
  EXPECT_EQ(Textos(), (std::vector<std::string>{"12,50", "01/12/2026 12:00", "MS", ""}));
  EXPECT_EQ(Celula(0, 0), "Alíquota");
  EXPECT_EQ(Celula(1, 1), "01/12/2026 12:00");  // what the clerk sees
  t.Next();
  EXPECT_EQ(Textos(), (std::vector<std::string>{"7,00", "", "SP", ""}));
  EXPECT_EQ(Celula(2, 1), "SP");
  t.Close();
  EXPECT_EQ(Textos(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(Celula(0, 1), "");
  t.Open();
  t.EmptyTable();  // open without rows
  EXPECT_EQ(Textos(), (std::vector<std::string>{"", "", "", ""}));
}

// A dataset that has its row when it opens, as a query does.
class TabelaAberta : public db::MemTable {
protected:
  void InternalOpen(std::vector<Column>& colunas, std::vector<std::vector<db::Value>>& linhas) override {
    db::MemTable::InternalOpen(colunas, linhas);
    linhas.push_back({db::Value(12.0)});
  }
};

// A query sets its fields' formats in AfterOpen, after it told the grid it is open: the painted rows
// carry the formats all the same.
TEST_F(VerticalGrid, FormatsSetAfterTheOpeningShowWhenPainted) {
  TabelaAberta q;
  q.AddFieldDef("ALIQUOTA", db::FieldType::Float);
  q.AfterOpen = [](db::DataSet& d) { d.FieldByName("ALIQUOTA").DisplayFormat = "#,0.00"; };
  db::DataSource fonte;
  fonte.SetDataSet(&q);
  grade->SetDataSource(&fonte);
  q.Open();
  grade->resize(300, 120);
  grade->grab();
  EXPECT_EQ(Celula(0, 1), "12,00");
  grade->SetDataSource(nullptr);
}

TEST_F(VerticalGrid, TakesNoTyping) {
  EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
  grade->setCurrentCell(0, 1);
  grade->editItem(grade->item(0, 1));
  EXPECT_EQ(t.State(), db::DataSetState::Browse);
  EXPECT_EQ(t.FieldByName("ALIQUOTA").AsFloat(), 12.5);
}

}  // namespace
}  // namespace uitest
