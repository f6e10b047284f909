// Enter as the field-advance key, base by base: which controls advance, which
// keep the key (a memo's new line) and how a data grid moves its column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid7.h"
#include "foundation/C_Filter.h"
#include "foundation/C_Filter5.h"
#include "foundation/C_Form.h"
#include "foundation/C_Form5.h"
#include "foundation/C_Global_Form7.h"
#include "foundation/tests/forms/FormTestSupport.h"

namespace formtest {
namespace {

// A screen on any base with an edit, a memo, a grid and a last edit, in tab order.
template <class Base>
class Probe : public Base {
public:
  explicit Probe(ui::Component* owner) : Base(owner, "F_Probe") {
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->SetBounds(10, 50, 100, 21);
    Memo1 = new ui::Memo(this, "Memo1");
    Memo1->SetBounds(10, 80, 200, 60);
    Grid1 = new GridStandIn(this, "Grid1", 3, 4);
    Grid1->SetBounds(10, 150, 300, 100);
    Edit2 = new ui::Edit(this, "Edit2");
    Edit2->SetBounds(10, 260, 100, 21);
    this->SetClientSize(400, 300);
  }
  ui::Edit* Edit1;
  ui::Memo* Memo1;
  GridStandIn* Grid1;
  ui::Edit* Edit2;
};

struct EnterCase {
  std::string base;
  std::function<ui::Form*(ui::Component*)> create;
  bool memoAdvances;
  bool gridMovesColumn;
};

template <class B>
std::function<ui::Form*(ui::Component*)> ProbeOf() {
  return [](ui::Component* owner) { return ui::Form::Create<Probe<B>>(owner); };
}

std::vector<EnterCase> Cases() {
  return {
      {"TF_Single_Form", ProbeOf<TF_Single_Form>(), true, true},
      {"TCF_Global_Form7", ProbeOf<TCF_Global_Form7>(), true, true},
      {"TCF_DetailGrid7", ProbeOf<TCF_DetailGrid7>(), true, true},
      {"TF_Single_Form5", ProbeOf<TF_Single_Form5>(), false, true},
      {"TFilter", ProbeOf<TFilter>(), false, true},
      {"TFilter5", ProbeOf<TFilter5>(), true, true},
  };
}

template <class T>
T* C(ui::Form* f, const char* name) {
  return f->Find<T>(name);
}

using EnterKeyTest = ScreenTest;

TEST_F(EnterKeyTest, EditsAdvanceMemosFollowTheBaseGridsWrapToColumnZero) {
  for (const EnterCase& c : Cases()) {
    SCOPED_TRACE(c.base);
    ui::Form* f = c.create(app.get());
    f->Show();
    auto* edit1 = C<ui::Edit>(f, "Edit1");
    auto* memo = C<ui::Memo>(f, "Memo1");
    auto* grid = C<GridStandIn>(f, "Grid1");

    edit1->SetFocus();
    edit1->SetText("abc");
    f->SendKey(Qt::Key_Return);
    EXPECT_EQ(f->ActiveControl(), memo);
    EXPECT_EQ(edit1->Text(), "abc");

    memo->SetText("linha");
    memo->moveCursor(QTextCursor::End);
    f->SendKey(Qt::Key_Return);
    if (c.memoAdvances) {
      EXPECT_EQ(f->ActiveControl(), grid);
      EXPECT_EQ(memo->Text(), "linha");
    } else {
      EXPECT_EQ(f->ActiveControl(), memo);
      EXPECT_EQ(memo->Text(), "linha\n");
      grid->SetFocus();
    }

    grid->setCurrentCell(1, 2);
    f->SendKey(Qt::Key_Return);
    EXPECT_EQ(f->ActiveControl(), grid);
    EXPECT_EQ(grid->currentColumn(), 3);
    EXPECT_EQ(grid->currentRow(), 1);
    f->SendKey(Qt::Key_Return);  // from the last column back to the first, same row
    EXPECT_EQ(f->ActiveControl(), grid);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(grid->currentRow(), 1);
    f->Close();
    ui::Free(f);
  }
}

TEST_F(EnterKeyTest, EveryRuleAsAFunctionOfTheActiveControl) {
  struct Row {
    EnterRule rule;
    const char* active;  // "" for none
    bool consumed;
    const char* focusAfter;
    int columnAfter;  // grid started on column 1 of 4
  };
  const std::vector<Row> rows{
      {EnterRule::MemoAdvances, "Edit1", true, "Memo1", 1},
      {EnterRule::MemoAdvances, "Memo1", true, "Grid1", 1},
      {EnterRule::MemoAdvances, "Grid1", false, "Grid1", 2},
      {EnterRule::MemoKeepsEnter, "Memo1", false, "Memo1", 1},
      {EnterRule::MemoKeepsEnter, "Grid1", false, "Grid1", 2},
      {EnterRule::MemoKeepsEnter, "Edit2", true, "Edit1", 1},
      {EnterRule::AdvanceWhenActive, "Memo1", true, "Grid1", 1},
      {EnterRule::AdvanceWhenActive, "Grid1", false, "Grid1", 2},
      {EnterRule::AdvanceWhenActive, "", false, "", 1},
      {EnterRule::AlwaysAdvance, "Memo1", true, "Grid1", 1},
      {EnterRule::AlwaysAdvance, "Grid1", true, "Edit2", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.active) + " rule " + std::to_string(static_cast<int>(r.rule)));
    auto* f = ui::Form::Create<Probe<TF_Single_Form>>(app.get());
    f->Show();
    f->Grid1->setCurrentCell(0, 1);
    if (*r.active) C<ui::Control>(f, r.active)->SetFocus();
    char16_t key = 13;
    HandleEnterKey(*f, key, r.rule);
    EXPECT_EQ(key == 0, r.consumed);
    if (*r.focusAfter) {
      EXPECT_EQ(f->ActiveControl(), C<ui::Control>(f, r.focusAfter));
    }
    EXPECT_EQ(f->Grid1->currentColumn(), r.columnAfter);
    EXPECT_EQ(f->Grid1->currentRow(), 0);
    char16_t other = u'a';
    HandleEnterKey(*f, other, r.rule);
    EXPECT_EQ(other, u'a');
    f->Close();
    ui::Free(f);
  }
}

TEST_F(EnterKeyTest, Filter5IgnoresAFailingAdvance) {
  auto* f = ui::Form::Create<Probe<TFilter5>>(app.get());
  f->Show();
  f->Edit1->SetFocus();
  f->Edit1->OnExit = [](ui::Component*) { throw std::runtime_error("Valor inválido"); };
  // The refused exit is reported as any handler failure; the key goes no further.
  messages->ExpectBox("Valor inválido", "", ui::IDOK);
  char16_t key = 13;
  EXPECT_NO_THROW(f->FormKeyPress(f, key));
  EXPECT_EQ(key, 0);
  f->Edit1->OnExit = nullptr;
  f->Close();
  ui::Free(f);
}

}  // namespace
}  // namespace formtest
