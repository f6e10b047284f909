#pragma once
// The standard controls the screens are built from. Each is a Qt widget and
// a named component of its form; the constructor takes the owner (usually
// the form), the name and the visual parent (null: the owner's widget).
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"
#include "platform/ui/Control.h"
#include "platform/ui/Events.h"

class QButtonGroup;
class QRadioButton;
class QGridLayout;

namespace ui {

enum class BevelKind { None, Raised, Lowered };

// A container with an optional centred caption and bevel.
class Panel : public WidgetControl<QFrame> {
public:
  Panel(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  void SetBevelOuter(BevelKind b);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  std::string caption_;
};

// A line or box (the tool-bar frame's bottom line).
class Bevel : public WidgetControl<QFrame> {
public:
  enum class Shape { Box, TopLine, BottomLine };
  Bevel(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetShape(Shape s);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  Shape shape_ = Shape::Box;
};

class Label : public WidgetControl<QLabel> {
public:
  Label(Component* owner, std::string_view name, QWidget* parent = nullptr);
  // A caption placed at `bounds`, as the dialogs lay out their field titles.
  Label(Component* owner, std::string_view name, QWidget* parent, const std::string& caption, const QRect& bounds);
  std::string Caption() const;
  void SetCaption(const std::string& c);
  void SetWordWrap(bool on) { setWordWrap(on); }
  void SetAlignment(Qt::Alignment a) { setAlignment(a); }
  void SetAutoSize(bool on);
  // The control its accelerator ("T&ipo") focuses; the "&" then marks the key instead of showing.
  void SetFocusControl(Control* c);

private:
  bool autoSize_ = true;
};

class Image : public WidgetControl<QLabel> {
public:
  Image(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetPicture(const QPixmap& p);
  bool LoadFromFile(const std::string& path);
  void SetStretch(bool on);
  // A double click on the picture (choosing a new one, in the screens that keep pictures).
  NotifyEvent OnDblClick;

protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Clickable controls: the click action is an event that can be re-wired at
// run time; Click() runs whatever is wired now, as a user's click would.
class ButtonBase {
public:
  virtual ~ButtonBase() = default;
  NotifyEvent OnClick;
  virtual void Click() = 0;
  virtual std::string Caption() const = 0;
  // The accelerator letter of the caption ("&Sair" -> 's'), 0 when none.
  char16_t Accelerator() const;
};

class Button : public WidgetControl<QPushButton>, public ButtonBase {
public:
  Button(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const override;
  void SetCaption(const std::string& c);
  // A non-zero result is set on the form when the button is clicked.
  int ModalResult = 0;
  void Click() override;
};

enum class GlyphLayout { Left, Top };

// Flat tool-bar button: bold navy caption, hint, optional glyph. Takes no
// focus, as speed buttons do not.
class SpeedButton : public WidgetControl<QToolButton>, public ButtonBase {
public:
  SpeedButton(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const override;
  void SetCaption(const std::string& c);
  void SetGlyph(const QPixmap& p);
  void SetLayout(GlyphLayout l);
  void SetFlat(bool on) { setAutoRaise(on); }
  void Click() override;
};

// Tool bar: lays its visible controls out from left to right; moving a
// control (SetLeft) reorders it.
class ToolBar : public WidgetControl<QFrame> {
public:
  ToolBar(Component* owner, std::string_view name, QWidget* parent = nullptr);
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int h);
  void ArrangeButtons();
  // The bar's controls in order.
  std::vector<QWidget*> Buttons() const;
  void MoveControl(QWidget* w, int x);

protected:
  void childEvent(QChildEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  int buttonHeight_ = 26;
  std::vector<QWidget*> order_;
  bool arranging_ = false;
};

// A separator or divider on a tool bar.
class ToolSeparator : public WidgetControl<QFrame> {
public:
  ToolSeparator(Component* owner, std::string_view name, QWidget* parent = nullptr);
};

enum class CharCase { Normal, Upper, Lower };

// Single-line edit with case conversion, password character, maximum
// length and an edit mask in the VCL notation ("!99/99/9999;1;_").
class Edit : public WidgetControl<QLineEdit> {
public:
  Edit(Component* owner, std::string_view name, QWidget* parent = nullptr);
  // The text; with a mask whose second field is 0 the literals are left out.
  std::string Text() const;
  void SetText(const std::string& t);
  CharCase GetCharCase() const { return charCase_; }
  void SetCharCase(CharCase c);
  char16_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char16_t c);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);  // 0: no limit
  const std::string& EditMask() const { return mask_; }
  void SetEditMask(const std::string& vclMask);
  bool ReadOnly() const { return isReadOnly(); }
  virtual void SetReadOnly(bool on) { setReadOnly(on); }
  bool Modified() const { return isModified(); }
  void SetModified(bool on) { setModified(on); }
  void SelectAll() { selectAll(); }
  void Clear() { SetText({}); }
  // A single border (the default) or none, for a value shown as text.
  bool Border() const { return hasFrame(); }
  void SetBorder(bool on) { setFrame(on); }

  NotifyEvent OnChange;

  // The Qt input mask for a VCL edit mask, and whether literals are kept.
  static QString QtInputMask(const std::string& vclMask, bool* saveLiterals = nullptr);
  // The text a masked input holds, from what it shows (blanks included): literals kept or left
  // out as the mask says, unfilled positions as spaces, trailing ones dropped; filled tells whether
  // any position was typed.
  static std::string MaskedText(const QString& shown, const std::string& vclMask, bool* filled = nullptr);

protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Programmatic text changes: signals off, OnChange fired by code.
  void SetTextSilently(const QString& t);

private:
  CharCase charCase_ = CharCase::Normal;
  char16_t passwordChar_ = 0;
  int maxLength_ = 0;
  std::string mask_;
  bool saveLiterals_ = true;
  bool settingText_ = false;
};

class Memo : public WidgetControl<QPlainTextEdit> {
public:
  Memo(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Text() const;
  void SetText(const std::string& t);
  std::vector<std::string> Lines() const;
  void AddLine(const std::string& line);
  void Clear();
  bool ReadOnly() const { return isReadOnly(); }
  virtual void SetReadOnly(bool on) { setReadOnly(on); }
  void SetWordWrap(bool on);
  // At most n characters, typed, pasted or set (0: no limit).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  // WantReturns off: Enter is not a new line (left to the form).
  bool WantReturns = true;
  void SetBorder(bool on);
  NotifyEvent OnChange;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void CutToMaxLength();
  bool settingText_ = false;
  int maxLength_ = 0;
};

// Read-only rich text log: coloured lines appended one by one.
class RichLog : public WidgetControl<QTextEdit> {
public:
  RichLog(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void AddLine(const std::string& text, const QColor& color = Qt::black, bool bold = false);
  void Clear() { clear(); }
  std::vector<std::string> Lines() const;
  // Colour of the first text of line i (0-based); black when there is no such line.
  QColor LineColor(int i) const;
};

// A progress bar counting from 0 to Max by steps (the original's TProgressBar).
class ProgressBar : public WidgetControl<QProgressBar> {
public:
  ProgressBar(Component* owner, std::string_view name, QWidget* parent = nullptr);
  int Max() const { return maximum(); }
  // A new maximum; the position goes back to 0.
  void SetMax(int max);
  int Position() const { return value(); }
  // Kept within 0..Max.
  void SetPosition(int position);
  void StepIt(int step = 1) { SetPosition(Position() + step); }
};

enum class CheckState { Unchecked, Checked, Grayed };

class CheckBox : public WidgetControl<QCheckBox> {
public:
  CheckBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& c);
  bool Checked() const { return checkState() == Qt::Checked; }
  // Fires OnClick when the state changes, as a user's click would.
  void SetChecked(bool on);
  CheckState State() const;
  void SetState(CheckState s);
  void SetAllowGrayed(bool on) { setTristate(on); }
  bool ReadOnly = false;
  NotifyEvent OnClick;

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  bool settingState_ = false;
};

// A single radio button; those placed on the same parent exclude each other.
class RadioButton : public WidgetControl<QRadioButton> {
public:
  RadioButton(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& c);
  bool Checked() const { return isChecked(); }
  // Fires OnClick when the button becomes checked, as a user's click would;
  // unchecking leaves no button of its group checked.
  void SetChecked(bool on);
  NotifyEvent OnClick;

private:
  bool settingState_ = false;
};

class RadioGroup : public WidgetControl<QGroupBox> {
public:
  RadioGroup(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& c);
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return index_; }
  // Fires OnClick when the index changes.
  void SetItemIndex(int i);
  void SetColumns(int n);
  NotifyEvent OnClick;
  QRadioButton* RadioButton(int i) const;
  void SetEnabled(bool on) override;

protected:
  // The index changed (before OnClick).
  virtual void Changed() {}

private:
  void Rebuild();
  void Select(int i, bool byUser);
  std::vector<std::string> items_;
  std::vector<QRadioButton*> buttons_;
  QButtonGroup* group_ = nullptr;
  QGridLayout* grid_ = nullptr;
  int index_ = -1;
  int columns_ = 1;
};

// A list as comma text (TStrings.CommaText): an entry that is empty or holds
// a blank, a comma or a double quote goes in double quotes, a quote inside
// doubled. Reading splits at commas and at blanks outside quotes.
std::string CommaText(const std::vector<std::string>& items);
std::vector<std::string> SplitCommaText(const std::string& text);

// List box of texts; Sorted keeps the items in alphabetical order.
class ListBox : public WidgetControl<QListWidget> {
public:
  ListBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  void AddItem(const std::string& item);
  void DeleteItem(int i);
  int Count() const { return count(); }
  std::string Item(int i) const;
  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int i) { setCurrentRow(i); }
  bool Sorted() const { return isSortingEnabled(); }
  void SetSorted(bool on);
  std::string CommaText() const;
  void SetCommaText(const std::string& text);
  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
};

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public WidgetControl<QComboBox> {
public:
  ComboBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetStyle(ComboStyle s);
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  void AddItem(const std::string& item);
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int i);
  std::string Text() const;
  void SetText(const std::string& t);
  // An item's own value (the list's object), 0 unless set; its text; drawn greyed.
  int ItemObject(int i) const;
  void SetItemObject(int i, int value);
  void SetItemText(int i, const std::string& text);
  void SetItemGreyed(int i, bool greyed);
  bool ItemGreyed(int i) const;
  // The user picks item i, as from the list: OnChange, then OnSelect (the close-up).
  void PickItem(int i);
  NotifyEvent OnChange;  // the user picked or typed
  NotifyEvent OnSelect;  // the user picked an item

private:
  bool settingText_ = false;
  QLineEdit* watchedEdit_ = nullptr;
};

// Date edit over dd/mm/yyyy text with a calendar pop-up; may be empty.
// A click into the masked edit while nothing is typed puts the caret at the mask's first position.
void StartsAtTheMasksFirstPosition(QLineEdit* edit);

class DateEdit : public WidgetControl<QLineEdit> {
public:
  DateEdit(Component* owner, std::string_view name, QWidget* parent = nullptr);
  bool IsEmpty() const;
  // 0 when empty; EConvertError when the text is no valid date.
  db::TDateTime Date() const;
  void SetDate(db::TDateTime d);  // 0 clears
  void Clear();
  std::string Text() const;
  void SetText(const std::string& t);
  bool ReadOnly() const { return isReadOnly(); }
  virtual void SetReadOnly(bool on) { setReadOnly(on); }
  NotifyEvent OnChange;
  void DoEnter() override;
  // Leaving the edit with an invalid date raises EConvertError and shows the
  // date it had before (the one set, entered with or last left with) again.
  void DoExit() override;
  void ShowCalendar();

  static bool ParseDate(const std::string& text, db::TDateTime& out);
  static std::string FormatDate(db::TDateTime d);

protected:
  void RestoreAccepted();

private:
  bool settingText_ = false;
  QString accepted_;
};

// Conversion failures of edits ("'31/02/2020' não é uma data válida").
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Number edit: right-aligned, shows the value formatted ("1.234,56") and
// accepts digits, one decimal comma and a leading minus while editing; what is
// typed over a shown zero replaces it, wherever the caret stands.
class NumberEdit : public WidgetControl<QLineEdit> {
public:
  NumberEdit(Component* owner, std::string_view name, QWidget* parent = nullptr);
  double Value() const;
  void SetValue(double v);
  int DecimalPlaces() const { return decimals_; }
  void SetDecimalPlaces(int n);
  // Thousands separators in the shown text.
  void SetThousands(bool on);
  std::string Text() const;  // the shown text
  bool ReadOnly() const { return isReadOnly(); }
  virtual void SetReadOnly(bool on) { setReadOnly(on); }
  NotifyEvent OnChange;

  static std::string FormatValue(double v, int decimals, bool thousands);
  static bool ParseValue(const std::string& text, double& out);
  // Shows the plain value, selected, for typing over.
  void DoEnter() override;
  // Takes the typed text as the value and shows it formatted.
  void DoExit() override;

protected:
  void Commit();
  void ShowForEditing();
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void ShowFormatted();
  double value_ = 0;
  int decimals_ = 0;
  bool thousands_ = true;
  bool settingText_ = false;
};

// Currency edit: a number edit with two decimal places.
class CurrencyEdit : public NumberEdit {
public:
  CurrencyEdit(Component* owner, std::string_view name, QWidget* parent = nullptr);
};

class GroupBox : public WidgetControl<QGroupBox> {
public:
  GroupBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& c);
};

class TabSheet;

class PageControl : public WidgetControl<QTabWidget> {
public:
  PageControl(Component* owner, std::string_view name, QWidget* parent = nullptr);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet* Page(int i) const { return pages_.at(i); }
  TabSheet* ActivePage() const;
  void SetActivePage(TabSheet* p);
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);
  NotifyEvent OnChange;

  // used by TabSheet
  void AddSheet(TabSheet* s);
  void RemoveSheet(TabSheet* s);
  void SheetVisibility(TabSheet* s);
  // Places the tab bar as showing the control would: one never shown keeps the bar of its
  // first tabs, so a picture of a hidden form would cut a caption shown or renamed since.
  void PlaceTabBar();

private:
  std::vector<TabSheet*> pages_;
  bool switching_ = false;
};

class TabSheet : public WidgetControl<QWidget> {
public:
  TabSheet(Component* owner, std::string_view name, PageControl* pageControl);
  ~TabSheet() override;
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool on);
  PageControl* GetPageControl() const { return pc_; }
  int PageIndex() const;
  // The sheet became its control's page: chosen by the clerk, set by code, or moved to when the
  // page before it was hidden or removed.
  NotifyEvent OnShow;

private:
  PageControl* pc_;
  std::string caption_;
  bool tabVisible_ = true;
};

class StatusBar : public WidgetControl<QFrame> {
public:
  StatusBar(Component* owner, std::string_view name, QWidget* parent = nullptr);
  // Panels by width; the last takes the rest.
  void SetPanels(const std::vector<int>& widths);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  std::string PanelText(int i) const;
  void SetPanelText(int i, const std::string& t);
  // With SimplePanel on, one text over the whole bar.
  void SetSimplePanel(bool on);
  void SetSimpleText(const std::string& t);
  std::string SimpleText() const;

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void Arrange();
  std::vector<QLabel*> panels_;
  std::vector<int> widths_;
  QLabel* simple_ = nullptr;
};

}  // namespace ui
