// The base forms as screens see them: components with their captions, hints
// and short-cuts, the form settings, and what the base handlers do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Consult_Form.h"
#include "foundation/C_Consult_Form5.h"
#include "foundation/C_DETAIL_FORM.h"
#include "foundation/C_DetailGrid7.h"
#include "foundation/C_Filter.h"
#include "foundation/C_Filter5.h"
#include "foundation/C_Form.h"
#include "foundation/C_Form5.h"
#include "foundation/C_Global_Form.h"
#include "foundation/C_Global_Form5.h"
#include "foundation/C_Global_Form7.h"
#include "foundation/tests/forms/FormTestSupport.h"
#include "platform/ui/DataControls.h"

namespace formtest {
namespace {

struct ButtonSpec {
  std::string name, caption, hint;
  bool visible = true;
};
struct MenuSpec {
  std::string name, caption, shortCut;
};
struct BaseSpec {
  std::string base;
  std::function<ui::Form*(ui::Component*)> create;
  std::string caption;  // empty: not checked
  ui::BorderStyle border;
  bool keyPreview;
  std::vector<ButtonSpec> buttons;
  std::vector<MenuSpec> menu;
  std::vector<std::string> others;  // further components that must exist
};

template <class F>
std::function<ui::Form*(ui::Component*)> Maker() {
  return [](ui::Component* owner) { return ui::Form::Create<F>(owner); };
}

const std::vector<std::string> kFrame{"Panel_ToolBar", "Bevel_Panel", "Panel_TopToolBar", "ToolBar1"};

std::vector<BaseSpec> Specs() {
  const std::string t = "<Inserir um Título>";
  return {
      {"TF_Global_Form", Maker<TF_Global_Form>(), t, ui::BorderStyle::Single, false, {}, {}, {}},
      {"TF_Single_Form", Maker<TF_Single_Form>(), t, ui::BorderStyle::Sizeable, true,
       {{"B_Sair", "&Sair", "Cerra la pantalla"}},
       {{"Sair1", "&Salir", "Esc"}},
       {"PopupMenu3"}},
      {"TF_Consult_Form", Maker<TF_Consult_Form>(), t, ui::BorderStyle::Sizeable, true,
       {{"b_legenda", "&Legenda", "", false},
        {"b_grafico", "&Gráfico", "Exibe gráfico", false},
        {"b_detalhe", "&Detalhes", "Exibe detalhes"},
        {"b_imprime", "&Imprime", "Imprime os dados"},
        {"B_Sair", "&Sair", "Cerra la pantalla"}},
       {{"Sair1", "&Salir", "Esc"}},
       {"PrintDialog1", "PopupMenu3"}},
      {"TF_Global_Form5", Maker<TF_Global_Form5>(), t, ui::BorderStyle::Single, false, {}, {},
       {"Panel_Separator_1"}},
      {"TF_Single_Form5", Maker<TF_Single_Form5>(), t, ui::BorderStyle::Sizeable, true,
       {{"B_Sair", "&Sair", "Fechar a tela"}},
       {{"Sair1", "&Sair", "Esc"}},
       {"Panel_Separator_1", "PopupMenu3"}},
      {"TF_Consult_Form5", Maker<TF_Consult_Form5>(), t, ui::BorderStyle::Sizeable, true,
       {{"B_Localiza", "&Localizar", "Localiza um registro"},
        {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado"},
        {"b_imprime", "&Imprime", "Imprimir os dados da consulta"},
        {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", false},
        {"B_Sair", "&Sair", "Fechar a janela"}},
       {{"Sair1", "&Sair", "Esc"}},
       {"PrintDialog1"}},
      {"TFilter", Maker<TFilter>(), "", ui::BorderStyle::Single, true,
       {{"B_OK", "&OK", ""}, {"B_Cancela", "&Cancela", ""}}, {}, {}},
      {"TFilter5", Maker<TFilter5>(), "", ui::BorderStyle::Sizeable, true,
       {{"SpeedButton2", "&OK", ""}, {"SpeedButton1", "&Cancela", ""}}, {}, {}},
      {"TDetail_Form", Maker<TDetail_Form>(), "", ui::BorderStyle::Sizeable, false,
       {{"B_OK", "&OK", "Grava e insere um novo registro"}, {"B_Sair", "&Cancela", "Fechar a tela"}}, {}, {}},
      {"TCF_Global_Form7", Maker<TCF_Global_Form7>(), t, ui::BorderStyle::Single, true, {}, {},
       {"Template_Separator1", "Panel_Separator_1"}},
      {"TCF_DetailGrid7", Maker<TCF_DetailGrid7>(), t, ui::BorderStyle::Single, true,
       {{"B_Novo", "&Novo", "Gravar e inserir um registro"},
        {"B_Grava", "&Grava", "Gravar e fechar a tela"},
        {"B_Sair", "&Sair", "Fechar a janela"}},
       {{"Novo1", "&Novo", "Ins"},
        {"Grava1", "&Grava", "Ctrl+S"},
        {"N1", "-", ""},
        {"Sair1", "&Sair", "Ctrl+F4"},
        {"Adiciona1", "&Adiciona", "Ctrl+Ins"},
        {"Modifica1", "&Modifica", "Ctrl+Enter"},
        {"Exclui1", "&Exclui", "Ctrl+Del"}},
       {"Template_Separator1", "Template_Separator2", "Panel_Separator_1", "Detail_PopupMenu",
        "Child_PopupMenu"}},
  };
}

using BaseFormsTest = ScreenTest;

TEST_F(BaseFormsTest, EveryBaseCarriesItsComponentsCaptionsHintsAndShortCuts) {
  for (const BaseSpec& spec : Specs()) {
    SCOPED_TRACE(spec.base);
    ui::Form* f = spec.create(app.get());
    EXPECT_EQ(f->ClassName(), spec.base);
    if (!spec.caption.empty()) {
      EXPECT_EQ(f->Caption(), spec.caption);
    }
    EXPECT_EQ(f->GetBorderStyle(), spec.border);
    EXPECT_EQ(f->KeyPreview(), spec.keyPreview);
    for (const std::string& name : kFrame) EXPECT_NE(f->FindComponent(name), nullptr) << name;
    auto* panel = f->Find<ui::Panel>("Panel_ToolBar");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Height(), 37);
    EXPECT_EQ(panel->GetAlign(), ui::Align::Top);
    EXPECT_EQ(panel->Color(), QColor(Qt::white));
    EXPECT_EQ(f->Find<ui::Panel>("Panel_TopToolBar")->Height(), 5);
    EXPECT_EQ(f->Find<ui::ToolBar>("ToolBar1")->ButtonHeight(), 26);
    for (const ButtonSpec& b : spec.buttons) {
      auto* button = f->Find<ui::SpeedButton>(b.name);
      ASSERT_NE(button, nullptr) << b.name;
      EXPECT_EQ(button->Caption(), b.caption) << b.name;
      EXPECT_EQ(button->Hint(), b.hint) << b.name;
      EXPECT_EQ(button->Visible(), b.visible) << b.name;
    }
    for (const MenuSpec& m : spec.menu) {
      auto* item = f->Find<ui::MenuItem>(m.name);
      ASSERT_NE(item, nullptr) << m.name;
      EXPECT_EQ(item->Caption(), m.caption) << m.name;
      EXPECT_EQ(item->GetShortCut(), ui::TextToShortCut(m.shortCut)) << m.name;
    }
    for (const std::string& name : spec.others) EXPECT_NE(f->FindComponent(name), nullptr) << name;
    ui::Free(f);
  }
}

std::vector<std::string> BarOrder(ui::Form* f) {
  std::vector<std::string> names;
  for (QWidget* w : f->Find<ui::ToolBar>("ToolBar1")->Buttons())
    if (auto* c = ui::ControlOf(w); c && c->Visible()) names.push_back(c->Name());
  return names;
}

TEST_F(BaseFormsTest, QueryScreensKeepTheExitButtonLastOnTheToolBar) {
  auto* c = ui::Form::Create<TF_Consult_Form>(app.get());
  EXPECT_EQ(BarOrder(c), (std::vector<std::string>{"b_detalhe", "b_imprime", "ToolButton1", "B_Sair"}));
  auto* c5 = ui::Form::Create<TF_Consult_Form5>(app.get());
  c5->Show();
  EXPECT_EQ(BarOrder(c5), (std::vector<std::string>{"B_Localiza", "b_detalhe", "b_imprime", "B_Sair"}));
  EXPECT_LT(c5->B_Localiza->Left(), c5->B_Sair->Left());
  c5->b_grafico->SetVisible(true);
  EXPECT_EQ(BarOrder(c5),
            (std::vector<std::string>{"B_Localiza", "b_detalhe", "b_imprime", "b_grafico", "B_Sair"}));
  c5->Close();
  ui::Free(c);
  ui::Free(c5);
}

// A screen on TF_Single_Form that re-wires its exit button, as many do.
class TF_SaidaPropria : public TF_Single_Form {
public:
  explicit TF_SaidaPropria(ui::Component* owner) : TF_Single_Form(owner, "F_SaidaPropria") {
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->SetBounds(10, 50, 100, 21);
  }
  ui::Edit* Edit1;
};

TEST_F(BaseFormsTest, EscClicksWhateverBSairDoesNow) {
  auto* f = ui::Form::Create<TF_SaidaPropria>(app.get());
  f->Show();
  f->Edit1->SetFocus();
  int own = 0;
  f->B_Sair->OnClick = [&](ui::Component*) { ++own; };
  f->SendKey(Qt::Key_Escape);
  EXPECT_EQ(own, 1);
  EXPECT_TRUE(f->isVisible());
  f->B_Sair->OnClick = ui::Handler(static_cast<TF_Single_Form*>(f), &TF_Single_Form::B_SairClick);
  f->SendKey(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  ui::Free(f);
}

TEST_F(BaseFormsTest, EscOnAModalFiveFamilyScreenEndsItAsCancel) {
  auto* f = ui::Form::Create<TF_Single_Form5>(app.get());
  dialogs->On("TF_Single_Form5", [](ui::Form& form) {
    form.SendKey(Qt::Key_Escape);
    return form.GetModalResult();
  });
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
  ui::Free(f);
}

// A parameter dialog of the 5 family with one data-aware edit.
class TF_Parametros5 : public TFilter5 {
public:
  explicit TF_Parametros5(ui::Component* owner) : TFilter5(owner, "F_Parametros5") {
    DBEdit1 = new ui::DBEdit(this, "DBEdit1");
    DBEdit1->SetBounds(10, 50, 120, 21);
    DBEdit1->SetField(field);
  }
  std::shared_ptr<FakeField> field = std::make_shared<FakeField>("");
  ui::DBEdit* DBEdit1;
};

TEST_F(BaseFormsTest, Filter5ButtonsPostTheActiveEditThenSetTheResult) {
  for (auto [button, result] : {std::pair{"SpeedButton2", int(ui::mrOk)}, std::pair{"SpeedButton1", int(ui::mrCancel)}}) {
    SCOPED_TRACE(button);
    auto* f = ui::Form::Create<TF_Parametros5>(app.get());
    dialogs->On("TF_Parametros5", [b = std::string(button)](ui::Form& form) {
      auto& d = static_cast<TF_Parametros5&>(form);
      d.DBEdit1->SetFocus();
      d.SendKey(Qt::Key_4);
      d.SendKey(Qt::Key_2);
      d.Find<ui::SpeedButton>(b)->Click();
      EXPECT_EQ(d.ActiveControl(), nullptr);
      return d.GetModalResult();
    });
    EXPECT_EQ(f->ShowModal(), result);
    EXPECT_EQ(f->field->GetText(), "42");
    ui::Free(f);
  }
}

TEST_F(BaseFormsTest, FilterButtonsOnlyCloseTheDialog) {
  // The caller reads the dialog's fields, or a result the screen set itself.
  for (const char* button : {"B_OK", "B_Cancela"}) {
    SCOPED_TRACE(button);
    auto* f = ui::Form::Create<TFilter>(app.get());
    dialogs->On("TFilter", [b = std::string(button)](ui::Form& form) {
      form.Find<ui::SpeedButton>(b)->Click();
      return form.GetModalResult();
    });
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    ui::Free(f);
  }
}

class TF_Busca5 : public TF_Consult_Form5 {
public:
  explicit TF_Busca5(ui::Component* owner) : TF_Consult_Form5(owner, "F_Busca5") {
    DBEdit1 = new ui::DBEdit(this, "DBEdit1");
    DBEdit1->SetBounds(10, 50, 120, 21);
    DBEdit1->SetField(field);
  }
  std::shared_ptr<FakeField> field = std::make_shared<FakeField>("");
  ui::DBEdit* DBEdit1;
};

TEST_F(BaseFormsTest, LocalizarLeavesTheActiveEditSoItsTextReachesTheField) {
  auto* f = ui::Form::Create<TF_Busca5>(app.get());
  f->Show();
  f->DBEdit1->SetFocus();
  f->SendKey(Qt::Key_A);
  EXPECT_EQ(f->field->writes, 0);
  f->SendKey(Qt::Key_L, Qt::AltModifier);  // &Localizar
  EXPECT_EQ(f->ActiveControl(), nullptr);
  EXPECT_EQ(f->field->GetText(), "a");
  f->Close();
  ui::Free(f);
}

// An edit screen of the 7 family: its show handler prepares a new record.
class TF_Edicao7 : public TCF_DetailGrid7 {
public:
  explicit TF_Edicao7(ui::Component* owner) : TCF_DetailGrid7(owner, "F_Edicao7") {
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->SetBounds(10, 50, 120, 21);
    OnShow = ui::Handler(this, &TF_Edicao7::FormShow);
    B_Grava->OnClick = ui::Handler(this, &TF_Edicao7::B_GravaClick);
  }
  void FormShow(ui::Component*) { ++shows; }
  void B_GravaClick(ui::Component*) { ++saves; }
  int shows = 0, saves = 0;
  ui::Edit* Edit1;
};

TEST_F(BaseFormsTest, DetailGrid7NewRunsTheShowHandlerAgainAndMenuKeysClickTheButtons) {
  auto* f = ui::Form::Create<TF_Edicao7>(app.get());
  f->Show();
  EXPECT_EQ(f->shows, 1);
  f->Edit1->SetFocus();
  f->B_Novo->Click();
  EXPECT_EQ(f->shows, 2);
  f->SendKey(Qt::Key_Insert);  // Novo1
  EXPECT_EQ(f->shows, 3);
  f->SendKey(Qt::Key_S, Qt::ControlModifier);  // Grava1
  EXPECT_EQ(f->saves, 1);
  f->SendKey(Qt::Key_F4, Qt::ControlModifier);  // Sair1
  EXPECT_FALSE(f->isVisible());
  ui::Free(f);
}

TEST_F(BaseFormsTest, DetailGrid7NewWithoutShowHandlerDoesNothing) {
  auto* f = ui::Form::Create<TCF_DetailGrid7>(app.get());
  f->B_Novo->Click();
  EXPECT_FALSE(f->isVisible());
  ui::Free(f);
}

TEST_F(BaseFormsTest, DetailFormCancelaClosesAndOkIsLeftToTheScreen) {
  auto* f = ui::Form::Create<TDetail_Form>(app.get());
  dialogs->On("TDetail_Form", [](ui::Form& form) {
    auto& d = static_cast<TDetail_Form&>(form);
    d.B_OK->Click();  // not wired: nothing happens
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    d.B_Sair->Click();
    return d.GetModalResult();
  });
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
  ui::Free(f);
}

}  // namespace
}  // namespace formtest
