#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace ui {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

ShortCut TextToShortCut(const std::string& text) {
  if (text.empty()) return {};
  QString t = Q(text);
  // The names the screens use that Qt spells differently.
  t.replace("Esc", "Escape", Qt::CaseInsensitive);
  t.replace("Escapeape", "Escape", Qt::CaseInsensitive);
  t.replace("Enter", "Return", Qt::CaseInsensitive);
  QKeySequence seq = QKeySequence::fromString(t, QKeySequence::PortableText);
  if (seq.isEmpty()) return {};
  return seq[0];
}

MenuItem::MenuItem(Component* owner, std::string_view name, MenuItem* parent)
    : Component(owner, name) {
  if (parent) parent->Add(this);
}

MenuItem::~MenuItem() {
  for (MenuItem* c : items_) c->parent_ = nullptr;
  items_.clear();
  if (parent_) parent_->Remove(this);
}

void MenuItem::Add(MenuItem* child) {
  if (child->parent_) child->parent_->Remove(child);
  child->parent_ = this;
  items_.push_back(child);
}

void MenuItem::Remove(MenuItem* child) {
  items_.erase(std::remove(items_.begin(), items_.end(), child), items_.end());
  child->parent_ = nullptr;
}

void MenuItem::Click() {
  Fire(this, [this] {
    if (OnClick) OnClick(this);
  });
}

MenuItem* MenuItem::FindShortCut(ShortCut s) {
  if (s == ShortCut{}) return nullptr;
  for (MenuItem* c : items_) {
    if (!c->Visible || !c->Enabled) continue;
    if (c->shortcut_ == s && !c->IsSeparator()) return c;
    if (MenuItem* m = c->FindShortCut(s)) return m;
  }
  return nullptr;
}

void MenuItem::FillMenu(QMenu* m) {
  m->clear();
  for (MenuItem* c : items_) {
    if (!c->Visible) continue;
    if (c->IsSeparator()) {
      m->addSeparator();
      continue;
    }
    if (!c->items_.empty()) {
      QMenu* sub = m->addMenu(Q(c->caption_));
      sub->setEnabled(c->Enabled);
      c->FillMenu(sub);
      continue;
    }
    QAction* a = m->addAction(Q(c->caption_));
    a->setEnabled(c->Enabled);
    a->setCheckable(c->Checked);
    a->setChecked(c->Checked);
    if (c->shortcut_ != ShortCut{}) {
      // Shown in the menu; the form runs short-cuts itself.
      a->setShortcut(QKeySequence(c->shortcut_));
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    MenuItem* item = c;
    QObject::connect(a, &QAction::triggered, m, [item] { Dispatch(item, [item] { item->Click(); }); });
  }
}

Menu::Menu(Component* owner, std::string_view name) : Component(owner, name), root_(nullptr, {}) {}
Menu::~Menu() = default;

bool Menu::IsShortCut(ShortCut s) {
  MenuItem* item = FindShortCut(s);
  if (!item) return false;
  Dispatch(item, [item] { item->Click(); });
  return true;
}

void PopupMenu::Popup(QPoint globalPos) {
  if (OnPopup) Dispatch(this, [this] { OnPopup(this); });
  QMenu m;
  Items().FillMenu(&m);
  m.exec(globalPos);
}

void MainMenu::FillMenuBar(QMenuBar* bar) {
  bar->clear();
  for (MenuItem* c : Items().Items()) {
    if (!c->Visible) continue;
    QMenu* m = bar->addMenu(Q(c->Caption()));
    m->setEnabled(c->Enabled);
    c->FillMenu(m);
  }
}

}  // namespace ui
