#include "foundation/BaseFormParts.h"

#include <QFont>
#include <algorithm>
#include <vector>

#include "platform/ui/Grid.h"

namespace {

const QColor kSeparatorColor(0xC0, 0xC0, 0xC0);

}  // namespace

ToolBarFrame BuildToolBarFrame(ui::Form& form) {
  ToolBarFrame f;
  f.Panel_ToolBar = new ui::Panel(&form, "Panel_ToolBar");
  f.Panel_ToolBar->SetBevelOuter(ui::BevelKind::None);
  f.Panel_ToolBar->SetColor(Qt::white);
  f.Panel_ToolBar->SetHeight(37);
  f.Panel_ToolBar->SetAlign(ui::Align::Top);

  f.Bevel_Panel = new ui::Bevel(&form, "Bevel_Panel", f.Panel_ToolBar);
  f.Bevel_Panel->SetShape(ui::Bevel::Shape::BottomLine);
  f.Bevel_Panel->SetHeight(2);
  f.Bevel_Panel->SetAlign(ui::Align::Bottom);

  f.Panel_TopToolBar = new ui::Panel(&form, "Panel_TopToolBar", f.Panel_ToolBar);
  f.Panel_TopToolBar->SetBevelOuter(ui::BevelKind::None);
  f.Panel_TopToolBar->SetColor(Qt::white);
  f.Panel_TopToolBar->SetHeight(5);
  f.Panel_TopToolBar->SetAlign(ui::Align::Top);

  f.ToolBar1 = new ui::ToolBar(&form, "ToolBar1", f.Panel_ToolBar);
  f.ToolBar1->SetColor(Qt::white);
  f.ToolBar1->SetButtonHeight(26);
  f.ToolBar1->SetAlign(ui::Align::Client);
  return f;
}

LookupFrame BuildLookupFrame(ui::Form& form, const std::string& localizarName) {
  LookupFrame f;
  f.barra = BuildToolBarFrame(form);
  f.B_OK = AddToolButton(form, f.barra.ToolBar1, "B_OK", "&OK");
  f.B_Cancela = AddToolButton(form, f.barra.ToolBar1, "B_Cancela", "&Cancela");
  f.B_Tabela = AddToolButton(form, f.barra.ToolBar1, "B_Tabela", "&Tabela");
  f.B_Tabela->SetVisible(false);

  f.Panel1 = new ui::Panel(&form, "Panel1", &form);
  f.Panel1->SetAlign(ui::Align::Top);
  f.Panel1->SetHeight(62);

  f.PopupMenu1 = new ui::PopupMenu(&form, "PopupMenu1");
  f.Pesquisar1 = AddMenuItem(form, f.PopupMenu1, "Pesquisar1", "Pesquisar", "F3");
  f.OK1 = AddMenuItem(form, f.PopupMenu1, "OK1", "OK", "Enter");
  f.Cancela1 = AddMenuItem(form, f.PopupMenu1, "Cancela1", "Cancela", "Esc");
  form.SetPopupMenu(f.PopupMenu1);
  f.PopupMenu2 = new ui::PopupMenu(&form, "PopupMenu2");
  f.Localizar = AddMenuItem(form, f.PopupMenu2, localizarName, "&Localizar", "Enter");
  f.Panel1->SetPopupMenu(f.PopupMenu2);
  return f;
}

ui::Panel* BuildPanelSeparator(ui::Form& form) {
  auto* p = new ui::Panel(&form, "Panel_Separator_1");
  p->SetBevelOuter(ui::BevelKind::None);
  p->SetColor(kSeparatorColor);
  p->SetHeight(1);
  p->SetAlign(ui::Align::Top);
  return p;
}

ui::SpeedButton* AddToolButton(ui::Form& form, ui::ToolBar* bar, const std::string& name,
                               const std::string& caption, const std::string& hint, bool glyphAbove) {
  auto* b = new ui::SpeedButton(&form, name, bar);
  b->SetFlat(true);
  if (glyphAbove) b->SetLayout(ui::GlyphLayout::Top);
  b->SetCaption(caption);
  if (!hint.empty()) b->SetHint(hint);
  return b;
}

ui::ToolSeparator* AddToolDivider(ui::Form& form, ui::ToolBar* bar, const std::string& name) {
  return new ui::ToolSeparator(&form, name, bar);
}

void PlaceBefore(ui::Control* control, ui::Control* before) {
  auto* bar = dynamic_cast<ui::ToolBar*>(before->Widget()->parentWidget());
  if (!bar || control->Widget()->parentWidget() != bar || control == before) return;
  std::vector<QWidget*> order = bar->Buttons();
  order.erase(std::remove(order.begin(), order.end(), control->Widget()), order.end());
  order.insert(std::find(order.begin(), order.end(), before->Widget()), control->Widget());
  // Moving a control past every other one puts it last; doing so in the
  // wanted order works also before the bar was ever shown.
  for (QWidget* w : order) bar->MoveControl(w, QWIDGETSIZE_MAX);
}

ui::MenuItem* AddMenuItem(ui::Form& form, ui::Menu* menu, const std::string& name,
                          const std::string& caption, const std::string& shortCut) {
  auto* item = new ui::MenuItem(&form, name);
  item->SetCaption(caption);
  if (!shortCut.empty()) item->SetShortCut(shortCut);
  menu->Add(item);
  return item;
}

namespace {

// The data grid of the grid kit seen through DataGridColumns.
class DBGridColumns : public DataGridColumns {
public:
  ui::DBGrid* grid = nullptr;
  int ColumnCount() const override { return grid->ColumnCount(); }
  int SelectedIndex() const override { return grid->FocusedColumnIndex(); }
  void SetSelectedIndex(int column) override { grid->SetFocusedColumnIndex(column); }
};

}  // namespace

DataGridColumns* DataGridOf(ui::Control* control) {
  if (auto* own = dynamic_cast<DataGridColumns*>(control)) return own;
  auto* grid = dynamic_cast<ui::DBGrid*>(control);
  if (!grid) return nullptr;
  // The form's Enter handling moves the column; the grid must not move it
  // a second time when the key reaches it.
  grid->EnterMovesToNextColumn = false;
  static thread_local DBGridColumns adapter;
  adapter.grid = grid;
  return &adapter;
}

void HandleEnterKey(ui::Form& form, char16_t& key, EnterRule rule) {
  if (key != 13) return;
  ui::Control* active = form.ActiveControl();
  if (rule != EnterRule::AlwaysAdvance) {
    if (DataGridColumns* grid = DataGridOf(active)) {
      const int count = grid->ColumnCount();
      if (count <= 0) return;
      const int next = grid->SelectedIndex() + 1;
      grid->SetSelectedIndex(next < count ? next : 0);
      return;
    }
  }
  if (rule == EnterRule::MemoKeepsEnter && dynamic_cast<ui::Memo*>(active)) return;
  if (rule == EnterRule::AdvanceWhenActive) {
    if (!active) return;
    key = 0;
    try {
      form.SelectNext();
    } catch (...) {
      // the dialog stays where it is; the key has done its part
    }
    return;
  }
  key = 0;
  form.SelectNext();
}

void ApplyClassicFont(ui::Form& form) {
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  form.setFont(font);
}
