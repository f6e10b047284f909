#include <QApplication>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

#include "platform/ui/Controls.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

class ControlsTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = Form::Create<Form>(app.get(), "F_Teste");
    form->SetClientSize(500, 300);
  }
  void TypeInto(Control* c, const QString& keys) {
    form->Show();
    c->SetFocus();
    for (QChar ch : keys) form->SendKey(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
  Form* form = nullptr;
};

TEST(EditMask, VclMasksBecomeQtMasks) {
  struct Case {
    const char* vcl;
    const char* qt;
    bool save;
  };
  const Case cases[] = {
      {"!99/99/9999;1;_", "00/00/0000;_", true},
      {"00.000.000/0000-00;0;_", "99.999.999/9999-99;_", false},
      {"!\\(99\\)0000-0000;0;_", "(00)9999-9999;_", false},
      {">LL;1;*", ">AA;*", true},
      {"<>aA;1;_", "!nN;_", true},
      {"99:99", "00:00;_", true},
      {"CCC-c;0", "XXX-x;_", false},
      {"\\D\\H9", "\\D\\H0;_", true},
      {"", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vcl);
    bool save = !c.save;
    EXPECT_EQ(Edit::QtInputMask(c.vcl, &save).toStdString(), c.qt);
    EXPECT_EQ(save, c.save);
  }
}

TEST_F(ControlsTest, MaskedTextKeepsOrDropsTheLiterals) {
  auto* cnpj = new Edit(form, "E_Cnpj");
  cnpj->SetEditMask("00.000.000/0000-00;0;_");
  cnpj->SetText("12345678000195");
  EXPECT_EQ(cnpj->displayText().toStdString(), "12.345.678/0001-95");
  EXPECT_EQ(cnpj->Text(), "12345678000195");
  auto* date = new Edit(form, "E_Data");
  date->SetEditMask("!99/99/9999;1;_");
  date->SetText("01/02/2026");
  EXPECT_EQ(date->Text(), "01/02/2026");
  date->SetText("");
  EXPECT_EQ(date->Text(), "  /  /");
}

TEST_F(ControlsTest, CaseMaxLengthAndPasswordApplyToTypedText) {
  auto* e = new Edit(form, "E_Nome");
  e->SetCharCase(CharCase::Upper);
  e->SetMaxLength(4);
  TypeInto(e, "abcdef");
  EXPECT_EQ(e->Text(), "ABCD");
  e->SetText("xy");
  EXPECT_EQ(e->Text(), "XY");
  auto* pw = new Edit(form, "E_Senha");
  pw->SetPasswordChar(u'*');
  pw->SetText("segredo");
  EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
  EXPECT_EQ(pw->Text(), "segredo");
  EXPECT_NE(pw->displayText().toStdString(), "segredo");
  form->Close();
}

TEST_F(ControlsTest, MemoKeepsAtMostItsMaximumTypedOrSet) {
  auto* m = new Memo(form, "M_Justificativa");
  m->SetMaxLength(5);
  TypeInto(m, "abcdefg");
  EXPECT_EQ(m->Text(), "abcde");
  m->SetText("çãõ\nxyz");
  EXPECT_EQ(m->Text(), "çãõ\nx") << "characters, not bytes; a line break counts as one";
  m->SetMaxLength(2);
  EXPECT_EQ(m->Text(), "çã");
  m->SetMaxLength(0);
  m->SetText("sem limite");
  EXPECT_EQ(m->Text(), "sem limite");
  form->Close();
}

// A filled edit entered by Tab or moved to by the screen has its text selected, and keeps the
// selection when the screen writes its text again, so the digits typed next replace it
// ("128" was the category 1 followed by the 28 meant for the next field).
TEST_F(ControlsTest, AFilledEditEnteredFromTheKeyboardOrByTheScreenIsSelected) {
  auto* antes = new Edit(form, "antes", form);
  auto* e = new Edit(form, "e", form);
  e->move(0, 40);
  form->Show();
  QApplication::setActiveWindow(form);
  for (Qt::FocusReason motivo : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::BacktabFocusReason}) {
    SCOPED_TRACE(motivo);
    antes->setFocus(Qt::OtherFocusReason);
    e->SetText("1");
    e->setFocus(motivo);
    QApplication::processEvents();
    EXPECT_EQ(e->selectedText(), "1");
    e->SetText("1");  // the screen's refresh after the previous field's check
    EXPECT_EQ(e->selectedText(), "1");
    QTest::keyClicks(e, "28");
    EXPECT_EQ(e->Text(), "28");
  }
  antes->setFocus(Qt::OtherFocusReason);
  e->SetText("1");
  e->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(e->selectedText().isEmpty()) << "a click places the cursor";
}

TEST_F(ControlsTest, ALabelsAcceleratorFocusesItsControl) {
  auto* outro = new Edit(form, "outro", form);
  auto* rotulo = new Label(form, "rotulo", form);
  rotulo->SetCaption("T&ipo Baixa");
  rotulo->move(0, 40);
  auto* e = new Edit(form, "e", form);
  e->move(80, 40);
  rotulo->SetFocusControl(e);
  form->Show();
  QApplication::setActiveWindow(form);
  outro->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClick(form, Qt::Key_I, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_TRUE(e->hasFocus());
  EXPECT_EQ(rotulo->Caption(), "T&ipo Baixa");
}

TEST_F(ControlsTest, OnChangeFiresForUserAndCodeChanges) {
  auto* e = new Edit(form, "Edit1");
  int changes = 0;
  e->OnChange = [&](Component*) { ++changes; };
  e->SetText("a");
  e->SetText("a");  // same text: no change
  TypeInto(e, "b");
  EXPECT_EQ(changes, 2);
  form->Close();
}

TEST(NumberFormat, ValuesShowWithCommaAndThousands) {
  struct Case {
    double v;
    int dec;
    bool thousands;
    const char* text;
  };
  const Case cases[] = {
      {1234.5, 2, true, "1.234,50"},      {-1234567.891, 2, true, "-1.234.567,89"},
      {0, 2, true, "0,00"},               {-0.001, 2, true, "0,00"},
      {999, 0, true, "999"},              {1000, 0, true, "1.000"},
      {1234.5, 3, false, "1234,500"},     {0.125, 2, true, "0,13"},
      {1.005, 2, true, "1,01"},           {-2.5, 0, true, "-3"},
      {999.995, 2, true, "1.000,00"},     {1e-20, 2, true, "0,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberEdit::FormatValue(c.v, c.dec, c.thousands), c.text);
  }
  double v = 0;
  EXPECT_TRUE(NumberEdit::ParseValue("1.234,56", v));
  EXPECT_DOUBLE_EQ(v, 1234.56);
  EXPECT_TRUE(NumberEdit::ParseValue("-7", v));
  EXPECT_DOUBLE_EQ(v, -7);
  EXPECT_TRUE(NumberEdit::ParseValue("", v));
  EXPECT_DOUBLE_EQ(v, 0);
  EXPECT_FALSE(NumberEdit::ParseValue("12a", v));
  EXPECT_FALSE(NumberEdit::ParseValue("1,2,3", v));
}

TEST_F(ControlsTest, CurrencyEditTakesTypedDigitsAndShowsThemFormatted) {
  auto* c = new CurrencyEdit(form, "E_Valor");
  c->SetValue(1500);
  EXPECT_EQ(c->Text(), "1.500,00");
  auto* other = new Edit(form, "Edit1");
  TypeInto(c, "x12,345");  // typed over the selected value; the letter is refused
  other->SetFocus();
  EXPECT_DOUBLE_EQ(c->Value(), 12.345);
  EXPECT_EQ(c->Text(), "12,35");
  form->Close();
}

// A click into a number box drops the selection it took on entering: typing over a shown zero
// must replace it, not append to it ("59210" for 5921), while a value typed by the clerk grows.
TEST_F(ControlsTest, TypingIntoAShownZeroReplacesIt) {
  struct Case {
    int decimals;
    double value;
    const char* keys;
    double expected;
  };
  const Case cases[] = {
      {0, 0, "5921", 5921}, {0, 0, "-3", -3},   {2, 0, "12", 12},      {2, 0, ",5", 0.5},
      {0, 0, "05", 5},      {0, 7, "1", 71},   {2, 1.5, "2", 1.502},
  };
  auto* other = new Edit(form, "Edit1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto* n = new NumberEdit(form, "NumEdit" + std::to_string(&c - cases));
    n->SetDecimalPlaces(c.decimals);
    n->SetValue(c.value);
    form->Show();
    n->SetFocus();
    // The caret at the end, as a click leaves it.
    static_cast<QLineEdit*>(n)->end(false);
    for (QChar ch : QString(c.keys)) form->SendKey(ch.unicode(), Qt::NoModifier, QString(ch));
    other->SetFocus();
    EXPECT_DOUBLE_EQ(n->Value(), c.expected);
  }
  form->Close();
}

TEST_F(ControlsTest, DateEditIsEmptyValidOrRefusedOnExit) {
  auto* d = new DateEdit(form, "E_Data");
  auto* other = new Edit(form, "Edit1");
  EXPECT_TRUE(d->IsEmpty());
  EXPECT_EQ(d->Date(), 0);
  d->SetDate(db::EncodeDate(2026, 2, 28));
  EXPECT_EQ(d->Text(), "28/02/2026");
  EXPECT_EQ(d->Date(), db::EncodeDate(2026, 2, 28));
  d->SetText("31/02/2026");
  EXPECT_THROW(d->Date(), EConvertError);
  std::string failure;
  app->SetOnException([&](Component*, const std::exception& e) { failure = e.what(); });
  form->Show();
  QApplication::setActiveWindow(form);  // the focus moves, and is told, in the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  d->SetFocus();
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(failure, "'31/02/2026' não é uma data válida");
  // The impossible date does not stay behind its message: the last good one is
  // back, and the clerk is still in the edit to type another.
  EXPECT_EQ(d->Text(), "28/02/2026");
  EXPECT_EQ(form->ActiveControl(), d);
  d->selectAll();
  QTest::keyClicks(d, "30042026");
  failure.clear();
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(failure, "") << "a good date is left quietly";
  EXPECT_EQ(form->ActiveControl(), other);
  EXPECT_EQ(d->Date(), db::EncodeDate(2026, 4, 30));
  // Typed over and refused again, it goes back to that last date left with.
  d->SetFocus();
  d->selectAll();
  QTest::keyClicks(d, "31042026");
  QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(failure, "'31/04/2026' não é uma data válida");
  EXPECT_EQ(d->Text(), "30/04/2026");
  db::TDateTime t = 0;
  EXPECT_TRUE(DateEdit::ParseDate("5/1/26", t));
  EXPECT_EQ(t, db::EncodeDate(2026, 1, 5));
  EXPECT_FALSE(DateEdit::ParseDate("29/02/2025", t));
  form->Close();
}

// A click into the middle of an empty mask types from its first position; in a filled mask the
// caret stays where the click put it.
TEST_F(ControlsTest, AClickIntoAnEmptyMaskStartsAtItsFirstPosition) {
  auto* d = new DateEdit(form, "E_Data");
  auto* cep = new Edit(form, "E_Cep");
  cep->SetEditMask("99999-999;1;_");
  cep->setGeometry(10, 40, 120, 21);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  for (QLineEdit* e : {static_cast<QLineEdit*>(d), static_cast<QLineEdit*>(cep)}) {
    SCOPED_TRACE(e->objectName().toStdString());
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() / 2, e->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(e->cursorPosition(), 0);
  }
  QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(d->width() / 2, d->height() / 2));
  QApplication::processEvents();
  QTest::keyClicks(d, "02122026");
  EXPECT_EQ(d->Text(), "02/12/2026");
  d->setCursorPosition(8);
  QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(d->width() / 3, d->height() / 2));
  QApplication::processEvents();
  EXPECT_GT(d->cursorPosition(), 0) << "a filled date keeps the caret where it was clicked";
  form->Close();
}

TEST_F(ControlsTest, CheckBoxAndRadioGroupClickOnceWhetherUserOrCode) {
  auto* cb = new CheckBox(form, "CheckBox1");
  int clicks = 0;
  cb->OnClick = [&](Component*) { ++clicks; };
  cb->SetChecked(true);
  cb->SetChecked(true);
  QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, cb->height() / 2));
  EXPECT_FALSE(cb->Checked());
  EXPECT_EQ(clicks, 2);
  cb->ReadOnly = true;
  QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, cb->height() / 2));
  EXPECT_FALSE(cb->Checked());

  auto* rg = new RadioGroup(form, "RadioGroup1");
  rg->SetItems({"Todos", "Abertos", "Fechados"});
  int rgClicks = 0;
  rg->OnClick = [&](Component*) { ++rgClicks; };
  EXPECT_EQ(rg->ItemIndex(), -1);
  rg->SetItemIndex(1);
  rg->RadioButton(2)->click();
  EXPECT_EQ(rg->ItemIndex(), 2);
  EXPECT_FALSE(rg->RadioButton(1)->isChecked());
  EXPECT_EQ(rgClicks, 2);
  rg->SetItemIndex(-1);
  EXPECT_FALSE(rg->RadioButton(2)->isChecked());
}

TEST_F(ControlsTest, RadioButtonsOnOneParentExcludeEachOtherAndClickWhenChecked) {
  auto* a = new ui::RadioButton(form, "R_endereco1");
  auto* b = new ui::RadioButton(form, "R_endereco2");
  auto* outro = new ui::RadioButton(form, "R_outro", new Panel(form, "Panel1"));
  a->SetCaption("Rua A");
  EXPECT_EQ(a->Caption(), "Rua A");
  std::vector<std::string> clicks;
  for (auto* r : {a, b, outro}) r->OnClick = [&clicks](Component* s) { clicks.push_back(s->Name()); };
  a->SetChecked(true);
  a->SetChecked(true);
  outro->SetChecked(true);
  b->click();
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(outro->Checked());  // another parent, another choice
  b->SetChecked(false);
  EXPECT_FALSE(b->Checked()) << "unchecked by code, none of the group is on";
  EXPECT_FALSE(a->Checked());
  a->click();
  EXPECT_TRUE(a->Checked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"R_endereco1", "R_outro", "R_endereco2", "R_endereco1"}));
  EXPECT_EQ(form->FindComponent("R_endereco2"), b);
}

TEST_F(ControlsTest, ComboBoxListStyleSelectsByText) {
  auto* cb = new ComboBox(form, "ComboBox1");
  cb->SetStyle(ComboStyle::DropDownList);
  cb->SetItems({"Pendente", "Faturado"});
  int changes = 0;
  cb->OnChange = [&](Component*) { ++changes; };
  cb->SetText("Faturado");
  EXPECT_EQ(cb->ItemIndex(), 1);
  cb->SetText("Outro");
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(changes, 0);  // code changes are no user choice
}

TEST_F(ControlsTest, PagesAlignmentAndToolBarOrder) {
  auto* top = new Panel(form, "Panel_ToolBar");
  top->SetHeight(37);
  top->SetAlign(Align::Top);
  auto* status = new StatusBar(form, "StatusBar1");
  status->SetPanels({100, 50});
  auto* pc = new PageControl(form, "PageControl1");
  pc->SetAlign(Align::Client);
  auto* t1 = new TabSheet(form, "TabSheet1", pc);
  t1->SetCaption("Geral");
  auto* t2 = new TabSheet(form, "TabSheet2", pc);
  t2->SetCaption("Itens");
  form->Realign();
  EXPECT_EQ(top->Widget()->geometry(), QRect(0, 0, 500, 37));
  EXPECT_EQ(status->Top(), 300 - 19);
  EXPECT_EQ(pc->Widget()->geometry(), QRect(0, 37, 500, 300 - 37 - 19));
  status->SetPanelText(1, "Usuário");
  EXPECT_EQ(status->PanelText(1), "Usuário");

  pc->SetActivePage(t2);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(t2->PageIndex(), 1);
  int mudancas = 0;
  pc->OnChange = [&](Component*) { ++mudancas; };
  t2->SetTabVisible(false);  // the selection moves off the hidden tab: no OnChange
  t2->SetTabVisible(true);
  t1->SetTabVisible(false);
  EXPECT_FALSE(pc->isTabVisible(0));
  EXPECT_EQ(mudancas, 0);
  pc->OnChange = nullptr;
  // A sheet's OnShow runs whenever it becomes the page, by code too; not for the page that stays.
  int mostrada1 = 0, mostrada2 = 0;
  t1->OnShow = [&](Component* c) { EXPECT_EQ(c, t1); ++mostrada1; };
  t2->OnShow = [&](Component* c) { EXPECT_EQ(c, t2); ++mostrada2; };
  t1->SetTabVisible(true);
  pc->SetActivePage(t1);
  pc->SetActivePage(t1);
  pc->SetActivePageIndex(1);
  EXPECT_EQ(mostrada1, 1);
  EXPECT_EQ(mostrada2, 1);
  t1->OnShow = nullptr;
  t2->OnShow = nullptr;
  delete t1;
  EXPECT_EQ(pc->PageCount(), 1);

  auto* bar = new ToolBar(form, "ToolBar1", top);
  auto* a = new SpeedButton(form, "B_A", bar);
  a->SetCaption("&Novo");
  auto* b = new SpeedButton(form, "B_B", bar);
  b->SetCaption("&Sair");
  auto* c = new SpeedButton(form, "B_C", bar);
  c->SetCaption("&Grava");
  EXPECT_EQ(a->Left(), 0);
  EXPECT_EQ(b->Left(), a->Width());
  c->SetLeft(b->Left());  // moved before B_B
  EXPECT_EQ(c->Left(), a->Width());
  EXPECT_EQ(b->Left(), a->Width() + c->Width());
  a->SetVisible(false);
  EXPECT_EQ(c->Left(), 0);
  EXPECT_EQ(b->Height(), bar->ButtonHeight());
  EXPECT_EQ(c->Accelerator(), u'g');
}

// A coloured caption keeps its colour while enabled; disabled, it takes the style's grey text, so a
// tool-bar button that cannot be clicked looks so.
TEST_F(ControlsTest, AColouredCaptionLooksDisabledWhenDisabled) {
  auto* bar = new ToolBar(form, "ToolBar1");
  auto* botao = new SpeedButton(form, "B_Fechar", bar);
  botao->SetCaption("Fechar Frete");
  auto* rotulo = new Label(form, "Label1");
  rotulo->SetFontColor(Qt::red);
  form->Show();
  for (QWidget* w : std::initializer_list<QWidget*>{botao, rotulo}) {
    const QColor cor = w->palette().color(QPalette::Active, w->foregroundRole());
    EXPECT_NE(cor, QApplication::palette().color(QPalette::Active, w->foregroundRole())) << "the caption is coloured";
    EXPECT_EQ(w->palette().color(QPalette::Inactive, w->foregroundRole()), cor);
    EXPECT_EQ(w->palette().color(QPalette::Disabled, w->foregroundRole()),
              QApplication::palette(w).color(QPalette::Disabled, w->foregroundRole()))
        << w->objectName().toStdString() << " keeps the style's disabled text";
  }
  // Set again: the same colour stays, another replaces it.
  auto texto = [](QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); };
  rotulo->SetFontColor(Qt::red);
  EXPECT_EQ(texto(rotulo), QColor(Qt::red));
  rotulo->SetFontColor(Qt::darkBlue);
  EXPECT_EQ(texto(rotulo), QColor(Qt::darkBlue));
  // A colour the label already shows by default is still its own: the form's changes leave it.
  auto* padrao = new Label(form, "Label2");
  padrao->SetFontColor(texto(padrao));
  const QColor dele = texto(padrao);
  QPalette verde = form->palette();
  verde.setColor(QPalette::WindowText, Qt::darkGreen);
  form->setPalette(verde);
  EXPECT_EQ(texto(padrao), dele);
}

TEST_F(ControlsTest, ContainersListTheirOwnControlsOnly) {
  auto* gb = new GroupBox(form, "GroupBox1");
  gb->SetCaption("Transporte");
  gb->SetBounds(0, 0, 200, 120);
  auto* inner = new Panel(form, "Panel1", gb);
  inner->SetAlign(Align::Client);
  auto* combo = new ComboBox(form, "ComboBox1", inner);
  auto* date = new DateEdit(form, "DateEdit1", inner);
  auto* pc = new PageControl(form, "PageControl1");
  auto* t1 = new TabSheet(form, "TabSheet1", pc);
  auto* e = new Edit(form, "Edit1", t1);
  EXPECT_EQ(ChildControls(gb), (std::vector<Control*>{inner}));
  EXPECT_EQ(ChildControls(inner), (std::vector<Control*>{combo, date}));  // no inner widgets
  EXPECT_EQ(ChildControls(combo), std::vector<Control*>{});
  EXPECT_EQ(ChildControls(pc), (std::vector<Control*>{t1}));
  EXPECT_EQ(ChildControls(t1), (std::vector<Control*>{e}));
  EXPECT_EQ(ChildControls(form), (std::vector<Control*>{gb, pc}));
  // The group box's caption stays above an aligned child.
  gb->Realign();
  EXPECT_GT(inner->Top(), 0);
  EXPECT_LT(inner->Height(), 120);
}

TEST_F(ControlsTest, ComboStyleSetTwiceReportsATypedChangeOnce) {
  auto* cb = new ComboBox(form, "ComboBox1");
  cb->SetStyle(ComboStyle::DropDown);
  int changes = 0;
  cb->OnChange = [&](Component*) { ++changes; };
  form->Show();
  cb->SetFocus();
  form->SendKey(Qt::Key_A);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(cb->Text(), "a");
  form->Close();
}

TEST_F(ControlsTest, ComboItemsKeepTheirObjectTextAndGreyAndAPickReportsChangeThenSelect) {
  auto* cb = new ComboBox(form, "ComboBox1");
  cb->SetStyle(ComboStyle::DropDownList);
  cb->SetItems({"Normal", "FS-DA", "EPEC"});
  EXPECT_EQ(cb->ItemObject(1), 0);
  cb->SetItemObject(1, 1);
  cb->SetItemText(1, "FS-DA (Desabilitado)");
  cb->SetItemGreyed(1, true);
  EXPECT_EQ(cb->ItemObject(1), 1);
  EXPECT_TRUE(cb->ItemGreyed(1));
  EXPECT_FALSE(cb->ItemGreyed(2));
  EXPECT_EQ(cb->Items()[1], "FS-DA (Desabilitado)");
  std::string ordem;
  cb->OnChange = [&](Component*) { ordem += "change " + cb->Text() + ";"; };
  cb->OnSelect = [&](Component*) { ordem += "select " + cb->Text(); };
  cb->PickItem(2);
  EXPECT_EQ(ordem, "change EPEC;select EPEC");
  cb->SetItems({"A"});
  EXPECT_EQ(cb->ItemObject(0), 0) << "new items start unmarked";
}

TEST(CommaTextTest, QuotesEntriesWithBlanksAndReadsThemBack) {
  const std::vector<std::string> items = {"NOME", "DATA desc", "A,B", "diz \"oi\"", ""};
  const std::string text = "NOME,\"DATA desc\",\"A,B\",\"diz \"\"oi\"\"\",\"\"";
  EXPECT_EQ(CommaText(items), text);
  EXPECT_EQ(SplitCommaText(text), items);
  EXPECT_EQ(SplitCommaText("a b, c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitCommaText(""), std::vector<std::string>{});
}

TEST_F(ControlsTest, SortedListBoxAndDoubleClick) {
  auto* lb = new ListBox(form, "ListFieldWhere");
  lb->SetSorted(true);
  lb->SetItems({"VALOR", "CODIGO", "NOME"});
  EXPECT_EQ(lb->Items(), (std::vector<std::string>{"CODIGO", "NOME", "VALOR"}));
  lb->SetSorted(false);
  lb->AddItem("AAA");
  EXPECT_EQ(lb->Item(3), "AAA");
  lb->DeleteItem(0);
  EXPECT_EQ(lb->Count(), 3);
  int dbl = 0;
  lb->OnDblClick = [&](Component*) { ++dbl; };
  emit lb->itemDoubleClicked(lb->item(0));
  EXPECT_EQ(dbl, 1);
  lb->SetCommaText("NOME,\"DATA desc\"");
  EXPECT_EQ(lb->Item(1), "DATA desc");
}

TEST_F(ControlsTest, AnImageTellsItsDoubleClickOnly) {
  auto* img = new Image(form, "Foto");
  int dbl = 0;
  img->OnDblClick = [&](Component*) { ++dbl; };
  QTest::mouseClick(img, Qt::LeftButton);
  EXPECT_EQ(dbl, 0);
  QTest::mouseDClick(img, Qt::LeftButton);
  EXPECT_EQ(dbl, 1);
}

TEST_F(ControlsTest, RichLogKeepsColouredLines) {
  auto* log = new RichLog(form, "Log");
  log->AddLine("Nota 1 autorizada", Qt::darkGreen);
  log->AddLine("Nota 2 rejeitada", Qt::red, true);
  EXPECT_EQ(log->Lines(), (std::vector<std::string>{"Nota 1 autorizada", "Nota 2 rejeitada"}));
  QTextBlock second = log->document()->begin().next();
  EXPECT_EQ(second.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
}

TEST_F(ControlsTest, RichLogTellsEachLineColour) {
  auto* log = new RichLog(form, "Log");
  log->AddLine("verde", Qt::darkGreen);
  log->AddLine("vermelho", Qt::red);
  log->AddLine("preto");
  EXPECT_EQ(log->LineColor(0), QColor(Qt::darkGreen));
  EXPECT_EQ(log->LineColor(1), QColor(Qt::red));
  EXPECT_EQ(log->LineColor(2), QColor(Qt::black));
  EXPECT_EQ(log->LineColor(7), QColor(Qt::black));
}

TEST_F(ControlsTest, ProgressBarStepsWithinItsMaximum) {
  auto* bar = new ProgressBar(form, "ProgressBar1");
  EXPECT_EQ(form->FindComponent("ProgressBar1"), bar);
  bar->SetPosition(40);
  bar->SetMax(3);
  EXPECT_EQ(bar->Position(), 0);  // a new maximum starts over
  bar->StepIt();
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 2);
  bar->StepIt(5);
  EXPECT_EQ(bar->Position(), 3);
  bar->SetPosition(-1);
  EXPECT_EQ(bar->Position(), 0);
  bar->SetMax(-4);
  EXPECT_EQ(bar->Max(), 0);
}

TEST_F(ControlsTest, WaitCursorIsRestoredWhenWorkFails) {
  try {
    WaitCursor wait;
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw std::runtime_error("falhou");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ControlsTest, ClipboardTextRoundTrips) {
  SetClipboardText("****** Mensagem Exibida ******\nTexto");
  EXPECT_EQ(ClipboardText(), "****** Mensagem Exibida ******\nTexto");
}

}  // namespace
}  // namespace uitest
