#pragma once
// What the base forms share: the white tool-bar frame at the top of every
// base, the way their command buttons and menu items are made, and the Enter
// key as a field-advance key with the exemptions each base makes.
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

// The tool-bar frame: Panel_ToolBar (white, 37 pixels, aligned to the top)
// holding Panel_TopToolBar (a 5-pixel white strip), Bevel_Panel (the bottom
// line) and ToolBar1 (white, buttons 26 pixels high).
struct ToolBarFrame {
  ui::Panel* Panel_ToolBar = nullptr;
  ui::Bevel* Bevel_Panel = nullptr;
  ui::Panel* Panel_TopToolBar = nullptr;
  ui::ToolBar* ToolBar1 = nullptr;
};
ToolBarFrame BuildToolBarFrame(ui::Form& form);

// Panel_Separator_1 of the 5 and 7 families: a thin line under the frame.
ui::Panel* BuildPanelSeparator(ui::Form& form);

// A flat speed button on the tool bar: bold navy caption with its
// accelerator, hint; glyphAbove lays a glyph above the caption (5 and 7
// families).
ui::SpeedButton* AddToolButton(ui::Form& form, ui::ToolBar* bar, const std::string& name,
                               const std::string& caption, const std::string& hint = {},
                               bool glyphAbove = false);
// A divider on the tool bar.
ui::ToolSeparator* AddToolDivider(ui::Form& form, ui::ToolBar* bar, const std::string& name);
// Moves a tool-bar control just in front of another (descendants put their
// buttons before the exit button).
void PlaceBefore(ui::Control* control, ui::Control* before);

// A menu item at the root of a menu; shortCut in the "Ctrl+Del" notation.
ui::MenuItem* AddMenuItem(ui::Form& form, ui::Menu* menu, const std::string& name,
                          const std::string& caption, const std::string& shortCut = {});

// The lookup dialogs' frame: the tool-bar frame with OK, Cancela and a
// hidden Tabela; Panel1, the 62-pixel search panel at the top; the form's menu
// (Pesquisar F3, OK Enter, Cancela Esc) and the search panel's menu with one
// "&Localizar" item on Enter, named `localizarName`. Handlers are the
// dialog's own.
struct LookupFrame {
  ToolBarFrame barra;
  ui::SpeedButton* B_OK = nullptr;
  ui::SpeedButton* B_Cancela = nullptr;
  ui::SpeedButton* B_Tabela = nullptr;
  ui::Panel* Panel1 = nullptr;
  ui::PopupMenu* PopupMenu1 = nullptr;
  ui::MenuItem* Pesquisar1 = nullptr;
  ui::MenuItem* OK1 = nullptr;
  ui::MenuItem* Cancela1 = nullptr;
  ui::PopupMenu* PopupMenu2 = nullptr;
  ui::MenuItem* Localizar = nullptr;
};
LookupFrame BuildLookupFrame(ui::Form& form, const std::string& localizarName);

// Builds the frame into a lookup dialog's members of the same names;
// `localizar` receives the search panel's menu item.
template <class Dialog>
void BuildLookupFrame(Dialog& d, const std::string& localizarName, ui::MenuItem*& localizar) {
  const LookupFrame f = BuildLookupFrame(static_cast<ui::Form&>(d), localizarName);
  d.Panel_ToolBar = f.barra.Panel_ToolBar;
  d.Bevel_Panel = f.barra.Bevel_Panel;
  d.Panel_TopToolBar = f.barra.Panel_TopToolBar;
  d.ToolBar1 = f.barra.ToolBar1;
  d.B_OK = f.B_OK;
  d.B_Cancela = f.B_Cancela;
  d.B_Tabela = f.B_Tabela;
  d.Panel1 = f.Panel1;
  d.PopupMenu1 = f.PopupMenu1;
  d.Pesquisar1 = f.Pesquisar1;
  d.OK1 = f.OK1;
  d.Cancela1 = f.Cancela1;
  d.PopupMenu2 = f.PopupMenu2;
  localizar = f.Localizar;
}

// What the Enter key needs of a data grid: its selected column. The data
// grid control implements it; the grid-pack views do not (for Enter they are
// ordinary controls).
class DataGridColumns {
public:
  virtual ~DataGridColumns() = default;
  virtual int ColumnCount() const = 0;
  virtual int SelectedIndex() const = 0;
  // Selects a column of the current row; the row does not change.
  virtual void SetSelectedIndex(int column) = 0;
};

// The data grid behind a control, or null when the control is none. For the
// grid kit's DBGrid the answer is a shared adapter, valid until the next call.
DataGridColumns* DataGridOf(ui::Control* control);

// How a base treats Enter (character 13) in its key-preview handler.
enum class EnterRule {
  // grid: next column; memo: advance; other: advance
  MemoAdvances,
  // grid: next column; memo: Enter left to the memo (new line); other: advance
  MemoKeepsEnter,
  // grid: next column; memo: advance; other: advance when a control is
  // active, a failure of the advance ignored
  AdvanceWhenActive,
  // every control: advance
  AlwaysAdvance,
};

// Enter handling of the bases. Advance: the key is consumed and the focus
// moves to the next control in tab order. Next column: the key is left as it
// is and the grid's selected column moves one to the right, from the last
// back to column 0, on the same row. Other keys pass untouched.
void HandleEnterKey(ui::Form& form, char16_t& key, EnterRule rule);

// The caption of a base form before a screen gives it its own.
inline constexpr const char* kCaptionPadrao = "<Inserir um Título>";
// Font of the classic bases (MS Sans Serif 8; Qt substitutes when missing).
void ApplyClassicFont(ui::Form& form);
