#include <QRadioButton>
#include <QTest>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

class DataControls : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = Form::Create<Form>(app.get(), "F_Registro");
    form->SetClientSize(400, 200);
    other = new Edit(form, "E_Outro");
    form->Show();
  }
  void TearDown() override {
    form->Close();
    UiTest::TearDown();
  }
  void Leave() { other->SetFocus(); }
  void Type(Control* c, const QString& keys) {
    c->SetFocus();
    for (QChar ch : keys) form->SendKey(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
  Form* form = nullptr;
  Edit* other = nullptr;
};

TEST_F(DataControls, EditShowsTheFieldFollowsTheRecordAndWritesOnlyWhenChanged) {
  auto field = std::make_shared<FakeField>("ACME");
  auto* e = new DBEdit(form, "DBEdit1");
  e->SetField(field);
  EXPECT_EQ(e->Text(), "ACME");
  field->Scroll("BETA");
  EXPECT_EQ(e->Text(), "BETA");
  e->SetFocus();
  Leave();
  EXPECT_EQ(field->writes, 0);  // leaving without typing writes nothing
  Type(e, "X");
  EXPECT_EQ(field->GetText(), "BETA");  // not before leaving
  Leave();
  EXPECT_EQ(field->GetText(), "BETAX");
  EXPECT_EQ(field->writes, 1);
}

// Amounts and codes as the clerk sees them: the field's display format while no
// one is in the control, the plain number while typing, letters refused as they
// are typed into a number (and taken in a text).
TEST_F(DataControls, ANumberShowsItsDisplayFormatAndRefusesLettersAsTheyAreTyped) {
  db::MemTable t;
  t.AddFieldDef("LIMITE", db::FieldType::Float);
  t.AddFieldDef("SETOR", db::FieldType::Integer);
  t.AddFieldDef("NOME", db::FieldType::String, 20);
  t.Open();
  t.Append();
  t.FieldByName("LIMITE").SetAsFloat(80000);
  t.FieldByName("SETOR").SetAsInteger(12);
  t.FieldByName("NOME").SetAsString("AB");
  t.Post();
  t.FieldByName("LIMITE").DisplayFormat = ",0.00";
  db::DataSource ds;
  ds.SetDataSet(&t);
  auto* limite = new DBEdit(form, "DBLimite");
  limite->SetField(BindField(&ds, "LIMITE"));
  auto* setor = new DBEdit(form, "DBSetor");
  setor->SetField(BindField(&ds, "SETOR"));
  auto* nome = new DBEdit(form, "DBNome");
  nome->SetField(BindField(&ds, "NOME"));
  EXPECT_EQ(limite->Text(), "80.000,00");
  form->SetActiveControl(limite);
  EXPECT_EQ(limite->Text(), "80000") << "typed over as a plain number";
  Leave();
  EXPECT_EQ(limite->Text(), "80.000,00");
  EXPECT_EQ(t.State(), db::DataSetState::Browse) << "looking is no change";

  Type(setor, "AB3");
  EXPECT_EQ(setor->Text(), "123");
  Leave();
  EXPECT_EQ(t.FieldByName("SETOR").AsInteger(), 123);
  Type(nome, "C3");
  Leave();
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "ABC3");
}

// A screen that puts every edit of a panel in upper case, bound before its query
// opens: the code of a number still refuses letters as they are typed, and the
// name beside it still takes them in upper case.
TEST_F(DataControls, ANumberInAnUpperCasePanelStillRefusesLetters) {
  db::MemTable t;
  t.AddFieldDef("CODIGO_SETOR_ENTREGA", db::FieldType::Float);
  t.AddFieldDef("NOME", db::FieldType::String, 20);
  db::DataSource ds;
  ds.SetDataSet(&t);
  auto* setor = new DBEdit(form, "DBSetor");
  setor->SetField(BindField(&ds, "CODIGO_SETOR_ENTREGA"));
  setor->SetCharCase(CharCase::Upper);
  auto* nome = new DBEdit(form, "DBNome");
  nome->SetField(BindField(&ds, "NOME"));
  nome->SetCharCase(CharCase::Upper);
  t.Open();
  t.Append();
  t.Post();
  Type(setor, "AB7");
  EXPECT_EQ(setor->Text(), "7");
  Leave();
  EXPECT_EQ(t.FieldByName("CODIGO_SETOR_ENTREGA").AsInteger(), 7);
  Type(nome, "ab");
  EXPECT_EQ(nome->Text(), "AB");
  t.Close();
  EXPECT_EQ(setor->Text(), "");
}

// The dataset's messages name a field by the label the clerk sees beside its
// control (to its left, else just above it); a caption of the field's own stays.
TEST_F(DataControls, AFieldIsNamedByTheLabelBesideItsControl) {
  db::MemTable t;
  t.AddFieldDef("NOME", db::FieldType::String, 40);
  t.AddFieldDef("FANTASIA", db::FieldType::String, 40);
  t.AddFieldDef("CODIGO", db::FieldType::Integer);
  t.Open();
  db::DataSource ds;
  ds.SetDataSet(&t);
  auto* rotuloNome = new Label(form, "lbNome");
  rotuloNome->SetCaption("&Razão Social:");
  rotuloNome->SetBounds(10, 40, 80, 16);
  auto* nome = new DBEdit(form, "dbNome");
  nome->SetBounds(100, 37, 150, 22);
  nome->SetField(BindField(&ds, "NOME"));
  auto* rotuloFantasia = new Label(form, "lbFantasia");
  rotuloFantasia->SetCaption("Nome Fantasia");
  rotuloFantasia->SetBounds(100, 70, 150, 16);
  auto* fantasia = new DBEdit(form, "dbFantasia");
  fantasia->SetBounds(100, 88, 150, 22);
  fantasia->SetField(BindField(&ds, "FANTASIA"));
  auto* longe = new Label(form, "lbLonge");
  longe->SetCaption("Outra coisa");
  longe->SetBounds(300, 140, 80, 16);
  auto* codigo = new DBEdit(form, "dbCodigo");
  codigo->SetBounds(100, 140, 60, 22);
  codigo->SetField(BindField(&ds, "CODIGO"));
  t.FieldByName("CODIGO").SetDisplayLabel("Código");
  form->PrepareShow();
  EXPECT_EQ(t.FieldByName("NOME").DisplayLabel(), "Razão Social");
  EXPECT_EQ(t.FieldByName("FANTASIA").DisplayLabel(), "Nome Fantasia");
  EXPECT_EQ(t.FieldByName("CODIGO").DisplayLabel(), "Código") << "its own caption, and no label beside it";
  t.FieldByName("NOME").Required = true;
  t.Append();
  try {
    t.Post();
    ADD_FAILURE() << "posted without a name";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "O campo \"Razão Social\" precisa ser preenchido.");
  }
}

TEST_F(DataControls, ClearingTheActiveControlPostsTheText) {
  auto field = std::make_shared<FakeField>("");
  auto* e = new DBEdit(form, "DBEdit1");
  e->SetField(field);
  Type(e, "12");
  form->SetActiveControl(nullptr);
  EXPECT_EQ(field->GetText(), "12");
}

// A save pressed on a tool button takes no focus: the post itself collects what is still being
// typed, in the edit and in the memo alike, and an untouched control writes nothing.
TEST_F(DataControls, APostTakesTheTextStillBeingTyped) {
  db::MemTable t;
  t.AddFieldDef("NOME", db::FieldType::String, 20);
  t.AddFieldDef("OBSERVACAO", db::FieldType::String, 80);
  t.AddFieldDef("CODIGO", db::FieldType::Integer);
  t.Open();
  t.Append();
  t.FieldByName("NOME").SetAsString("AB");
  t.FieldByName("CODIGO").SetAsInteger(7);
  t.Post();
  db::DataSource ds;
  ds.SetDataSet(&t);
  auto* nome = new DBEdit(form, "DBNome");
  nome->SetField(BindField(&ds, "NOME"));
  auto* obs = new DBMemo(form, "DBObservacao");
  obs->SetField(BindField(&ds, "OBSERVACAO"));
  auto* codigo = new DBEdit(form, "DBCodigo");
  codigo->SetField(BindField(&ds, "CODIGO"));
  Type(nome, "C");
  obs->SetFocus();
  obs->SetText("CONTRATO");
  EXPECT_EQ(t.FieldByName("OBSERVACAO").AsString(), "") << "not before the post";
  t.Post();
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "ABC");
  EXPECT_EQ(t.FieldByName("OBSERVACAO").AsString(), "CONTRATO");
  EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 7);
  EXPECT_EQ(t.State(), db::DataSetState::Browse);
  // Written once: the next post finds nothing pending.
  t.Edit();
  t.FieldByName("NOME").SetAsString("OUTRO");
  t.Post();
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "OUTRO");
  EXPECT_EQ(nome->Text(), "OUTRO");
}

TEST_F(DataControls, ARefusedValueReachesTheHandlerAndKeepsTheText) {
  auto field = std::make_shared<FakeField>("1");
  field->refuse = true;
  auto* e = new DBEdit(form, "DBEdit1");
  e->SetField(field);
  std::string failure;
  app->SetOnException([&](Component*, const std::exception& ex) { failure = ex.what(); });
  Type(e, "9");
  Leave();
  EXPECT_EQ(failure, "Valor inválido para o campo");
  EXPECT_EQ(e->Text(), "19");
  EXPECT_EQ(field->GetText(), "1");
}

TEST_F(DataControls, ReadOnlyFieldsShowTheMenuColourAndRefuseTyping) {
  auto field = std::make_shared<FakeField>("fixo");
  field->readOnly = true;
  auto* e = new DBEdit(form, "DBEdit1");
  e->SetField(field);
  EXPECT_TRUE(e->ReadOnly());
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), ReadOnlyColor());
  Type(e, "z");
  Leave();
  EXPECT_EQ(e->Text(), "fixo");
  EXPECT_EQ(field->writes, 0);
  field->readOnly = false;
  field->Scroll("livre");
  EXPECT_FALSE(e->ReadOnly());
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
  // Made read-only through the plain edit (as the screens' helpers do), it
  // stays so when the record moves.
  Edit* plain = e;
  plain->SetReadOnly(true);
  field->Scroll("outro");
  EXPECT_TRUE(e->ReadOnly());
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), ReadOnlyColor());
  plain->SetReadOnly(false);
  // A disabled control keeps Qt's disabled look, whatever the field says.
  e->SetEnabled(false);
  EXPECT_NE(e->palette().color(QPalette::Disabled, QPalette::Base), ReadOnlyColor());
}

TEST_F(DataControls, ClosedDataSetShowsNothing) {
  auto field = std::make_shared<FakeField>("x");
  field->active = false;
  auto* e = new DBEdit(form, "DBEdit1");
  e->SetField(field);
  auto* t = new DBText(form, "DBText1");
  t->SetField(field);
  EXPECT_EQ(e->Text(), "");
  EXPECT_TRUE(e->ReadOnly());
  EXPECT_EQ(t->Caption(), "");
  field->active = true;
  field->Scroll("aberto");
  EXPECT_EQ(e->Text(), "aberto");
  EXPECT_EQ(t->Caption(), "aberto");
}

TEST_F(DataControls, CheckBoxRadioAndComboWriteTheirValues) {
  auto flag = std::make_shared<FakeField>("S");
  auto* cb = new DBCheckBox(form, "DBCheckBox1");
  cb->ValueChecked = "S";
  cb->ValueUnchecked = "N";
  cb->SetField(flag);
  EXPECT_TRUE(cb->Checked());
  cb->click();
  EXPECT_EQ(flag->GetText(), "N");
  flag->Scroll("S");
  EXPECT_TRUE(cb->Checked());

  auto kind = std::make_shared<FakeField>("F");
  auto* rg = new DBRadioGroup(form, "DBRadioGroup1");
  rg->SetItems({"Física", "Jurídica"});
  rg->Values = {"F", "J"};
  rg->SetField(kind);
  EXPECT_EQ(rg->ItemIndex(), 0);
  int clicks = 0;
  rg->OnClick = [&](Component*) { ++clicks; };
  kind->Scroll("J");
  EXPECT_EQ(rg->ItemIndex(), 1);
  EXPECT_EQ(clicks, 0);  // following the record is no click
  rg->RadioButton(0)->click();
  EXPECT_EQ(kind->GetText(), "F");
  EXPECT_EQ(clicks, 1);
  // A group the screen switched off stays off when the record moves.
  rg->SetEnabled(false);
  kind->Scroll("J");
  EXPECT_FALSE(rg->Enabled());
  rg->SetEnabled(true);

  auto uf = std::make_shared<FakeField>("SP");
  auto* combo = new DBComboBox(form, "DBComboBox1");
  combo->SetStyle(ComboStyle::DropDownList);
  combo->SetItems({"MG", "SP"});
  combo->SetField(uf);
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetFocus();
  combo->SetItemIndex(0);
  Leave();
  EXPECT_EQ(uf->GetText(), "MG");
}

TEST_F(DataControls, LookupComboShowsTheDisplayAndWritesTheKey) {
  auto banco = std::make_shared<FakeField>("237");
  auto* lk = new DBLookupComboBox(form, "DBLookupComboBox1");
  lk->SetField(banco);
  lk->SetList({{"001", "Banco do Brasil"}, {"237", "Bradesco"}});
  EXPECT_EQ(lk->Text(), "Bradesco");
  EXPECT_EQ(lk->KeyValue(), "237");
  lk->SetFocus();
  lk->SetItemIndex(0);
  Leave();
  EXPECT_EQ(banco->GetText(), "001");
  banco->Scroll("999");  // a key missing from the list shows nothing
  EXPECT_EQ(lk->ItemIndex(), -1);
  EXPECT_EQ(lk->KeyValue(), "");
  lk->SetFocus();
  Leave();
  EXPECT_EQ(banco->GetText(), "999");  // and is not overwritten
}

TEST_F(DataControls, DateAndNumberEditsWriteTheFieldText) {
  auto date = std::make_shared<FakeField>("05/01/2026");
  auto* d = new DBDateEdit(form, "DBDateEdit1");
  d->SetField(date);
  EXPECT_EQ(d->Date(), db::EncodeDate(2026, 1, 5));
  QApplication::setActiveWindow(form);  // the focus moves, and is told, in the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  d->SetFocus();
  d->selectAll();
  for (QChar ch : QString("30022026")) form->SendKey(ch.unicode(), Qt::NoModifier, QString(ch));
  std::string failure;
  app->SetOnException([&](Component*, const std::exception& ex) { failure = ex.what(); });
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(failure, "'30/02/2026' não é uma data válida");
  EXPECT_EQ(date->GetText(), "05/01/2026");  // the field keeps its value
  EXPECT_EQ(d->Text(), "05/01/2026") << "and the edit shows it again";
  EXPECT_EQ(form->ActiveControl(), d) << "the clerk stays in the edit";

  auto amount = std::make_shared<FakeField>("1234.5");
  auto* n = new DBNumberEdit(form, "DBNumberEdit1");
  n->SetDecimalPlaces(2);
  n->SetField(amount);
  EXPECT_EQ(n->Text(), "1.234,50");
  Type(n, "99,9");
  Leave();
  EXPECT_EQ(amount->GetText(), "99,9") << "written as a typed number reads back";
  EXPECT_EQ(n->Text(), "99,90");
  // Three decimals are never written as "1.125", which a typed reading takes for thousands.
  n->SetDecimalPlaces(3);
  Type(n, "1,125");
  Leave();
  EXPECT_EQ(amount->GetText(), "1,125");
  double lido = 0;
  EXPECT_TRUE(db::TryStrToFloat(amount->GetText(), lido, db::NumberGrouping::Either));
  EXPECT_DOUBLE_EQ(lido, 1.125);
}

TEST_F(DataControls, ControlsForgetTheirFieldWhenFreed) {
  auto field = std::make_shared<FakeField>("a");
  auto* memo = new DBMemo(form, "DBMemo1");
  memo->SetField(field);
  EXPECT_EQ(memo->Text(), "a");
  delete memo;
  field->Scroll("b");  // must not reach the freed control
  SUCCEED();
}

}  // namespace
}  // namespace uitest
