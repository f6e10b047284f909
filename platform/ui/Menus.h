#pragma once
// Pop-up and main menus. Items are named components of the form (Sair1 …)
// with a caption ("-" is a separator), a short-cut and a click event. The
// form runs the short-cuts of the menus that apply to the focused control
// (its pop-up menu and its parents'), then of its own pop-up and main menu.
#include <QKeySequence>
#include <QPoint>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

class QMenu;
class QMenuBar;

namespace ui {

// A short-cut: Qt key plus modifiers ("Ctrl+S" is ShortCut(Qt::Key_S, Qt::ControlModifier)).
using ShortCut = QKeyCombination;
inline ShortCut MakeShortCut(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return QKeyCombination(mods, key);
}
// Parses "Ctrl+Del", "Esc", "Alt+Enter", "Ins", "F9" (empty: none).
ShortCut TextToShortCut(const std::string& text);

class Menu;

class MenuItem : public Component {
public:
  // parent: the item this one goes under (null for a root item of a menu;
  // use Menu::Add for those).
  MenuItem(Component* owner, std::string_view name, MenuItem* parent = nullptr);
  ~MenuItem() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c) { caption_ = c; }
  bool IsSeparator() const { return caption_ == "-"; }
  ShortCut GetShortCut() const { return shortcut_; }
  void SetShortCut(ShortCut s) { shortcut_ = s; }
  void SetShortCut(const std::string& text) { shortcut_ = TextToShortCut(text); }
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  std::string Hint;

  NotifyEvent OnClick;
  // Runs the click action as a user's choice would.
  void Click();

  void Add(MenuItem* child);
  void Remove(MenuItem* child);
  const std::vector<MenuItem*>& Items() const { return items_; }
  MenuItem* Parent() const { return parent_; }
  // The enabled, visible item with this short-cut, here or below.
  MenuItem* FindShortCut(ShortCut s);

  // Builds the Qt menu of this item's children.
  void FillMenu(QMenu* m);

private:
  friend class Menu;
  std::string caption_;
  ShortCut shortcut_{};
  MenuItem* parent_ = nullptr;
  std::vector<MenuItem*> items_;
};

class Menu : public Component {
public:
  Menu(Component* owner, std::string_view name);
  ~Menu() override;
  // The invisible root whose children are the menu's items.
  MenuItem& Items() { return root_; }
  void Add(MenuItem* item) { root_.Add(item); }
  MenuItem* FindShortCut(ShortCut s) { return root_.FindShortCut(s); }
  // Runs the item with the short-cut; false when none applies.
  bool IsShortCut(ShortCut s);

private:
  MenuItem root_;
};

class PopupMenu : public Menu {
public:
  PopupMenu(Component* owner, std::string_view name) : Menu(owner, name) {}
  NotifyEvent OnPopup;
  // Shows the menu at a global position (blocks until an item is chosen).
  void Popup(QPoint globalPos);
};

class MainMenu : public Menu {
public:
  MainMenu(Component* owner, std::string_view name) : Menu(owner, name) {}
  // Rebuilds a menu bar from the items.
  void FillMenuBar(QMenuBar* bar);
};

}  // namespace ui
