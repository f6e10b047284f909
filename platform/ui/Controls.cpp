#include "platform/ui/Controls.h"

#include <QBrush>
#include <QColor>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QMetaObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/db/FormatFloat.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const QColor kNavy(0, 0, 128);
}  // namespace

// ---------------------------------------------------------------- Panel

Panel::Panel(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent) {
  SetBevelOuter(BevelKind::Raised);
  resize(185, 41);
}

void Panel::SetCaption(const std::string& c) {
  caption_ = c;
  update();
}

void Panel::SetBevelOuter(BevelKind b) {
  switch (b) {
    case BevelKind::None: setFrameStyle(QFrame::NoFrame); break;
    case BevelKind::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case BevelKind::Lowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  }
}

void Panel::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (caption_.empty()) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), Qt::AlignCenter, Q(caption_));
}

// ---------------------------------------------------------------- Bevel

Bevel::Bevel(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent) {
  resize(50, 50);
}

void Bevel::SetShape(Shape s) {
  shape_ = s;
  update();
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor dark(160, 160, 160), light(Qt::white);
  int w = width(), h = height();
  switch (shape_) {
    case Shape::Box:
      p.setPen(dark);
      p.drawRect(0, 0, w - 1, h - 1);
      break;
    case Shape::TopLine:
      p.setPen(dark);
      p.drawLine(0, 0, w, 0);
      p.setPen(light);
      p.drawLine(0, 1, w, 1);
      break;
    case Shape::BottomLine:
      p.setPen(dark);
      p.drawLine(0, h - 2, w, h - 2);
      p.setPen(light);
      p.drawLine(0, h - 1, w, h - 1);
      break;
  }
}

// ---------------------------------------------------------------- Label, Image

Label::Label(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QLabel>(owner, name, parent) {
  setTextFormat(Qt::PlainText);
}

Label::Label(Component* owner, std::string_view name, QWidget* parent, const std::string& caption,
             const QRect& bounds)
    : Label(owner, name, parent) {
  SetCaption(caption);
  SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

std::string Label::Caption() const { return text().toStdString(); }

void Label::SetCaption(const std::string& c) {
  setText(Q(c));
  if (autoSize_) adjustSize();
}

void Label::SetFocusControl(Control* c) {
  setBuddy(c ? c->Widget() : nullptr);
  if (autoSize_) adjustSize();
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  if (on) adjustSize();
}

Image::Image(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QLabel>(owner, name, parent) {
  resize(105, 105);
}

void Image::SetPicture(const QPixmap& p) { setPixmap(p); }

bool Image::LoadFromFile(const std::string& path) {
  QPixmap p;
  if (!p.load(Q(path))) return false;
  setPixmap(p);
  return true;
}

void Image::SetStretch(bool on) { setScaledContents(on); }

void Image::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (OnDblClick) Dispatch(this, [this] { OnDblClick(this); });
}

// ---------------------------------------------------------------- buttons

char16_t ButtonBase::Accelerator() const {
  std::string c = Caption();
  QString s = Q(c);
  for (int i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '&') continue;
    if (s[i + 1] == '&') {
      ++i;
      continue;
    }
    return s[i + 1].toLower().unicode();
  }
  return 0;
}

Button::Button(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QPushButton>(owner, name, parent) {
  setAutoDefault(false);
  setDefault(false);
  resize(75, 25);
  QObject::connect(this, &QPushButton::clicked, this, [this] { Dispatch(this, [this] { Click(); }); });
}

std::string Button::Caption() const { return text().toStdString(); }
void Button::SetCaption(const std::string& c) { setText(Q(c)); }

void Button::Click() {
  Fire(this, [this] {
    if (ModalResult != mrNone)
      if (Form* f = ParentForm()) f->SetModalResult(ModalResult);
    if (OnClick) OnClick(this);
  });
}

SpeedButton::SpeedButton(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QToolButton>(owner, name, parent) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setCursor(Qt::PointingHandCursor);
  SetFontBold(true);
  SetFontColor(kNavy);
  resize(23, 26);
  QObject::connect(this, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { Click(); }); });
}

std::string SpeedButton::Caption() const { return text().toStdString(); }

void SpeedButton::SetCaption(const std::string& c) {
  setText(Q(c));
  if (auto* tb = dynamic_cast<ToolBar*>(parentWidget())) {
    resize(std::max(sizeHint().width(), 23), tb->ButtonHeight());
    tb->ArrangeButtons();
  }
}

void SpeedButton::SetGlyph(const QPixmap& p) {
  setIcon(QIcon(p));
  if (toolButtonStyle() == Qt::ToolButtonTextOnly) setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::SetLayout(GlyphLayout l) {
  setToolButtonStyle(l == GlyphLayout::Top ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::Click() {
  Fire(this, [this] {
    if (OnClick) OnClick(this);
  });
}

// ---------------------------------------------------------------- ToolBar

ToolBar::ToolBar(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent) {
  resize(150, 29);
}

void ToolBar::SetButtonHeight(int h) {
  buttonHeight_ = h;
  ArrangeButtons();
}

std::vector<QWidget*> ToolBar::Buttons() const { return order_; }

void ToolBar::childEvent(QChildEvent* e) {
  QFrame::childEvent(e);
  if (!e->child()->isWidgetType()) return;
  auto* w = static_cast<QWidget*>(e->child());
  if (e->added()) {
    // Only noted here: the child is still being built; it is laid out once
    // placed (ControlPlaced).
    if (std::find(order_.begin(), order_.end(), w) == order_.end()) {
      order_.push_back(w);
      w->installEventFilter(this);
    }
  } else if (e->removed()) {
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    ArrangeButtons();
  }
}

bool ToolBar::eventFilter(QObject* o, QEvent* e) {
  if ((e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) && !arranging_)
    ArrangeButtons();
  return QFrame::eventFilter(o, e);
}

void ToolBar::ArrangeButtons() {
  if (arranging_) return;
  arranging_ = true;
  int x = 0;
  for (QWidget* w : order_) {
    if (w->isHidden()) continue;
    w->setGeometry(x, 0, w->width(), buttonHeight_);
    x += w->width();
  }
  arranging_ = false;
}

void ToolBar::MoveControl(QWidget* w, int x) {
  order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
  auto it = std::find_if(order_.begin(), order_.end(),
                         [x](QWidget* o) { return !o->isHidden() && o->x() >= x; });
  order_.insert(it, w);
  w->move(x, 0);
  ArrangeButtons();
}

ToolSeparator::ToolSeparator(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent) {
  setFrameStyle(QFrame::VLine | QFrame::Sunken);
  setFocusPolicy(Qt::NoFocus);
  resize(8, 26);
}

// ---------------------------------------------------------------- Edit

namespace {
class CaseValidator : public QValidator {
public:
  CaseValidator(CharCase c, QObject* parent) : QValidator(parent), case_(c) {}
  State validate(QString& s, int&) const override {
    if (case_ == CharCase::Upper) s = s.toUpper();
    else if (case_ == CharCase::Lower) s = s.toLower();
    return Acceptable;
  }

private:
  CharCase case_;
};

const QString kQtMaskSpecial = "AaNnXx90Dd#HhBb><!\\[]{};";

// VCL mask character -> Qt mask character; literal positions are marked.
QString ConvertMask(const std::string& vcl, bool& saveLiterals, QChar& blank,
                    std::vector<bool>* literals) {
  std::string mask = vcl;
  saveLiterals = true;
  blank = '_';
  // "mask;save;blank": the last fields after the last two semicolons.
  auto last = mask.rfind(';');
  if (last != std::string::npos && last > 0) {
    std::string tail = mask.substr(last + 1);
    std::string head = mask.substr(0, last);
    auto prev = head.rfind(';');
    if (prev != std::string::npos) {
      std::string save = head.substr(prev + 1);
      saveLiterals = save != "0";
      if (!tail.empty()) blank = QChar(static_cast<unsigned char>(tail[0]));
      mask = head.substr(0, prev);
    } else {
      saveLiterals = tail != "0";
      mask = head;
    }
  }
  QString m = Q(mask), out;
  for (int i = 0; i < m.size(); ++i) {
    QChar c = m[i];
    auto literal = [&](QChar l) {
      if (kQtMaskSpecial.contains(l)) out += '\\';
      out += l;
      if (literals) literals->push_back(true);
    };
    auto slot = [&](QChar q) {
      out += q;
      if (literals) literals->push_back(false);
    };
    switch (c.unicode()) {
      case '\\':
        if (i + 1 < m.size()) literal(m[++i]);
        break;
      case '!': break;
      case '>': out += '>'; break;
      case '<':
        if (i + 1 < m.size() && m[i + 1] == '>') {
          out += '!';
          ++i;
        } else {
          out += '<';
        }
        break;
      case 'L': slot('A'); break;
      case 'l': slot('a'); break;
      case 'A': slot('N'); break;
      case 'a': slot('n'); break;
      case 'C': slot('X'); break;
      case 'c': slot('x'); break;
      case '0': slot('9'); break;
      case '9': slot('0'); break;
      case '#': slot('#'); break;
      case '_': literal(' '); break;
      default: literal(c); break;
    }
  }
  if (out.isEmpty()) return {};
  return out + ';' + blank;
}
// An edit entered from the keyboard or moved to by the screen (Tab, a shortcut, the
// next field after a check) has its text selected, so what is typed replaces it; a
// click places the cursor. Qt selects only on Tab, and the edit's own refresh after
// the previous field's check would drop that selection.
class SelecionaAoEntrar : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      auto* edit = static_cast<QLineEdit*>(o);
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      if (r != Qt::MouseFocusReason && r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
        QMetaObject::invokeMethod(edit, [edit] { if (edit->hasFocus()) edit->selectAll(); }, Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

Edit::Edit(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QLineEdit>(owner, name, parent) {
  resize(121, 21);
  installEventFilter(new SelecionaAoEntrar(this));
  QObject::connect(this, &QLineEdit::textChanged, this, [this] {
    if (!settingText_ && OnChange) Dispatch(this, [this] { OnChange(this); });
  });
}

QString Edit::QtInputMask(const std::string& vclMask, bool* saveLiterals) {
  bool save;
  QChar blank;
  QString m = ConvertMask(vclMask, save, blank, nullptr);
  if (saveLiterals) *saveLiterals = save;
  return m;
}

std::string Edit::Text() const {
  if (mask_.empty()) return text().toStdString();
  return MaskedText(displayText(), mask_);
}

std::string Edit::MaskedText(const QString& shown, const std::string& vclMask, bool* filled) {
  bool save;
  QChar blank;
  std::vector<bool> literal;
  ConvertMask(vclMask, save, blank, &literal);
  QString out;
  if (filled) *filled = false;
  for (int i = 0; i < shown.size(); ++i) {
    bool isLiteral = i < static_cast<int>(literal.size()) && literal[i];
    if (!isLiteral && filled && shown[i] != blank && !shown[i].isSpace()) *filled = true;
    if (isLiteral && !save) continue;
    out += (!isLiteral && shown[i] == blank) ? QChar(' ') : shown[i];
  }
  // Unfilled trailing positions do not count as text.
  while (!out.isEmpty() && out.back() == ' ') out.chop(1);
  return out.toStdString();
}

void Edit::SetTextSilently(const QString& t) {
  settingText_ = true;
  // A text selected for typing over stays selected when the screen refreshes it.
  const bool selecionado = hasFocus() && !text().isEmpty() && selectedText() == text();
  setText(t);
  if (selecionado) selectAll();
  setModified(false);
  settingText_ = false;
}

void Edit::SetText(const std::string& t) {
  QString s = Q(t);
  if (charCase_ == CharCase::Upper) s = s.toUpper();
  else if (charCase_ == CharCase::Lower) s = s.toLower();
  if (maxLength_ > 0 && s.size() > maxLength_) s.truncate(maxLength_);
  QString before = text();
  SetTextSilently(s);
  if (text() != before && OnChange) Fire(this, [this] { OnChange(this); });
}

void Edit::SetCharCase(CharCase c) {
  charCase_ = c;
  delete validator();
  setValidator(c == CharCase::Normal ? nullptr : new CaseValidator(c, this));
  if (c != CharCase::Normal) SetTextSilently(c == CharCase::Upper ? text().toUpper() : text().toLower());
}

void Edit::SetPasswordChar(char16_t c) {
  passwordChar_ = c;
  setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
  setStyleSheet(c ? QString("QLineEdit { lineedit-password-character: %1; }").arg(int(c)) : QString());
}

void Edit::SetMaxLength(int n) {
  maxLength_ = n < 0 ? 0 : n;
  setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

namespace {
// A click into a masked edit with nothing typed puts the caret at the mask's first position, so
// the typing starts there and not wherever the mouse landed (which made "_0/20/1202").
class InicioDaMascara : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::MouseButtonPress) return false;
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (!edit || edit->inputMask().isEmpty()) return false;
    QPointer<QLineEdit> vivo(edit);
    // After the edit placed the caret where the mouse was.
    QMetaObject::invokeMethod(
        edit,
        [vivo] {
          if (vivo && !vivo->hasSelectedText() && SemNadaDigitado(*vivo)) vivo->setCursorPosition(0);
        },
        Qt::QueuedConnection);
    return false;
  }
  static bool SemNadaDigitado(const QLineEdit& edit) {
    QLineEdit vazia;
    vazia.setInputMask(edit.inputMask());
    return edit.displayText() == vazia.displayText();
  }
};
}  // namespace

void StartsAtTheMasksFirstPosition(QLineEdit* edit) {
  if (!edit || edit->property("talvoInicioDaMascara").toBool()) return;
  edit->setProperty("talvoInicioDaMascara", true);
  edit->installEventFilter(new InicioDaMascara(edit));
}

void Edit::SetEditMask(const std::string& vclMask) {
  mask_ = vclMask;
  bool save = true;
  setInputMask(QtInputMask(vclMask, &save));
  saveLiterals_ = save;
  StartsAtTheMasksFirstPosition(this);
}

void Edit::keyPressEvent(QKeyEvent* e) {
  // Enter is the form's (field advance); it does not submit anything here.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->ignore();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- Memo, RichLog

Memo::Memo(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QPlainTextEdit>(owner, name, parent) {
  setTabChangesFocus(true);
  resize(185, 89);
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (settingText_) return;
    CutToMaxLength();
    if (OnChange) Dispatch(this, [this] { OnChange(this); });
  });
}

void Memo::SetMaxLength(int n) {
  maxLength_ = n < 0 ? 0 : n;
  CutToMaxLength();
}

void Memo::CutToMaxLength() {
  if (maxLength_ == 0 || toPlainText().size() <= maxLength_) return;
  const bool setting = settingText_;
  settingText_ = true;
  QTextCursor cursor = textCursor();
  const int position = std::min(cursor.position(), maxLength_);
  setPlainText(toPlainText().left(maxLength_));
  cursor = textCursor();
  cursor.setPosition(position);
  setTextCursor(cursor);
  settingText_ = setting;
}

std::string Memo::Text() const { return toPlainText().toStdString(); }

void Memo::SetText(const std::string& t) {
  settingText_ = true;
  setPlainText(Q(t));
  CutToMaxLength();
  settingText_ = false;
  if (OnChange) Fire(this, [this] { OnChange(this); });
}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> out;
  if (toPlainText().isEmpty()) return out;
  for (const QString& l : toPlainText().split('\n')) out.push_back(l.toStdString());
  return out;
}

void Memo::AddLine(const std::string& line) {
  settingText_ = true;
  appendPlainText(Q(line));
  settingText_ = false;
}

void Memo::Clear() { SetText({}); }

void Memo::SetWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }

void Memo::SetBorder(bool on) { setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

void Memo::keyPressEvent(QKeyEvent* e) {
  if (!WantReturns && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    e->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

RichLog::RichLog(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QTextEdit>(owner, name, parent) {
  setReadOnly(true);
  resize(185, 89);
}

void RichLog::AddLine(const std::string& text, const QColor& color, bool bold) {
  QTextCursor cur(document());
  cur.movePosition(QTextCursor::End);
  if (!document()->isEmpty()) cur.insertBlock();
  QTextCharFormat fmt;
  fmt.setForeground(color);
  fmt.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  cur.insertText(Q(text), fmt);
  setTextCursor(cur);
  ensureCursorVisible();
}

std::vector<std::string> RichLog::Lines() const {
  std::vector<std::string> out;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) out.push_back(b.text().toStdString());
  if (out.size() == 1 && out[0].empty()) out.clear();
  return out;
}

QColor RichLog::LineColor(int i) const {
  const QTextBlock b = document()->findBlockByNumber(i);
  if (!b.isValid() || b.begin().atEnd()) return QColor(Qt::black);
  return b.begin().fragment().charFormat().foreground().color();
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QProgressBar>(owner, name, parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  resize(150, 17);
}

void ProgressBar::SetMax(int max) {
  setRange(0, std::max(0, max));
  setValue(0);
}

void ProgressBar::SetPosition(int position) { setValue(std::clamp(position, 0, maximum())); }

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QCheckBox>(owner, name, parent) {
  resize(97, 17);
  QObject::connect(this, &QCheckBox::stateChanged, this, [this] {
    if (!settingState_ && OnClick) Dispatch(this, [this] { OnClick(this); });
  });
}

std::string CheckBox::Caption() const { return text().toStdString(); }
void CheckBox::SetCaption(const std::string& c) { setText(Q(c)); }

CheckState CheckBox::State() const {
  switch (checkState()) {
    case Qt::Checked: return CheckState::Checked;
    case Qt::PartiallyChecked: return CheckState::Grayed;
    default: return CheckState::Unchecked;
  }
}

void CheckBox::SetState(CheckState s) {
  Qt::CheckState q = s == CheckState::Checked ? Qt::Checked
                     : s == CheckState::Grayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked;
  if (q == checkState()) return;
  settingState_ = true;
  setCheckState(q);
  settingState_ = false;
  if (OnClick) Fire(this, [this] { OnClick(this); });
}

void CheckBox::SetChecked(bool on) { SetState(on ? CheckState::Checked : CheckState::Unchecked); }

void CheckBox::mousePressEvent(QMouseEvent* e) {
  if (ReadOnly) return;
  QCheckBox::mousePressEvent(e);
}

void CheckBox::keyPressEvent(QKeyEvent* e) {
  if (ReadOnly && e->key() == Qt::Key_Space) return;
  QCheckBox::keyPressEvent(e);
}

// --------------------------------------------------------------- RadioButton

RadioButton::RadioButton(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QRadioButton>(owner, name, parent) {
  resize(113, 17);
  QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !settingState_ && OnClick) Dispatch(this, [this] { OnClick(this); });
  });
}

std::string RadioButton::Caption() const { return text().toStdString(); }
void RadioButton::SetCaption(const std::string& c) { setText(Q(c)); }

void RadioButton::SetChecked(bool on) {
  if (on == isChecked()) return;
  settingState_ = true;
  // Unchecked by code, no button of the group stays checked (Qt would keep this one on).
  const bool exclusivo = autoExclusive();
  if (!on) setAutoExclusive(false);
  setChecked(on);
  if (!on) setAutoExclusive(exclusivo);
  settingState_ = false;
  if (on && OnClick) Fire(this, [this] { OnClick(this); });
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QGroupBox>(owner, name, parent) {
  group_ = new QButtonGroup(this);
  grid_ = new QGridLayout(this);
  resize(185, 105);
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id != index_) Select(id, true);
  });
}

std::string RadioGroup::Caption() const { return title().toStdString(); }
void RadioGroup::SetCaption(const std::string& c) { setTitle(Q(c)); }

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  if (index_ >= static_cast<int>(items_.size())) index_ = -1;
  Rebuild();
}

void RadioGroup::SetColumns(int n) {
  columns_ = std::max(1, n);
  Rebuild();
}

void RadioGroup::Rebuild() {
  for (QRadioButton* b : buttons_) {
    group_->removeButton(b);
    delete b;
  }
  buttons_.clear();
  int n = static_cast<int>(items_.size());
  int rows = std::max(1, (n + columns_ - 1) / columns_);
  for (int i = 0; i < n; ++i) {
    auto* b = new QRadioButton(Q(items_[i]), this);
    b->setEnabled(isEnabled());
    group_->addButton(b, i);
    grid_->addWidget(b, i % rows, i / rows);
    buttons_.push_back(b);
  }
  group_->setExclusive(false);
  for (int i = 0; i < n; ++i) buttons_[i]->setChecked(i == index_);
  group_->setExclusive(true);
}

void RadioGroup::SetItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == index_) return;
  Select(i, false);
}

void RadioGroup::Select(int i, bool byUser) {
  index_ = i;
  group_->setExclusive(false);
  for (int k = 0; k < static_cast<int>(buttons_.size()); ++k) buttons_[k]->setChecked(k == i);
  group_->setExclusive(true);
  auto run = [this] {
    Changed();
    if (OnClick) OnClick(this);
  };
  if (byUser) Dispatch(this, run);
  else Fire(this, run);
}

QRadioButton* RadioGroup::RadioButton(int i) const {
  return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[i] : nullptr;
}

void RadioGroup::SetEnabled(bool on) { setEnabled(on); }

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QListWidget>(owner, name, parent) {
  resize(121, 97);
  QObject::connect(this, &QListWidget::itemClicked, this, [this] {
    if (OnClick) Dispatch(this, [this] { OnClick(this); });
  });
  QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (OnDblClick) Dispatch(this, [this] { OnDblClick(this); });
  });
}

void ListBox::SetItems(const std::vector<std::string>& items) {
  clear();
  for (const auto& i : items) addItem(Q(i));
}

std::vector<std::string> ListBox::Items() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(item(i)->text().toStdString());
  return out;
}

void ListBox::AddItem(const std::string& i) { addItem(Q(i)); }

void ListBox::DeleteItem(int i) {
  if (i >= 0 && i < count()) delete takeItem(i);
}

std::string ListBox::Item(int i) const {
  return i >= 0 && i < count() ? item(i)->text().toStdString() : std::string();
}

void ListBox::SetSorted(bool on) {
  setSortingEnabled(on);
  if (on) sortItems();
}

std::string CommaText(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string t = items[i];
    bool quote = t.empty() || t.find_first_of(" ,\"") != std::string::npos;
    if (quote) {
      std::string q = "\"";
      for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
      t = q + "\"";
    }
    out += (i ? "," : "") + t;
  }
  return out;
}

std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> items;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    std::string item;
    if (text[i] == '"') {
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          item += text[i];
        }
      }
      while (i < text.size() && text[i] != ',') ++i;
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != ' ') item += text[i++];
      while (i < text.size() && text[i] == ' ') ++i;
    }
    items.push_back(item);
    if (i < text.size() && text[i] == ',') ++i;
  }
  return items;
}

std::string ListBox::CommaText() const { return ui::CommaText(Items()); }

void ListBox::SetCommaText(const std::string& text) { SetItems(SplitCommaText(text)); }

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QComboBox>(owner, name, parent) {
  SetStyle(ComboStyle::DropDown);
  resize(145, 21);
  QObject::connect(this, &QComboBox::activated, this, [this](int) {
    Dispatch(this, [this] {
      if (OnChange) OnChange(this);
      if (OnSelect) OnSelect(this);
    });
  });
}

void ComboBox::SetStyle(ComboStyle s) {
  setEditable(s == ComboStyle::DropDown);
  if (s == ComboStyle::DropDown && lineEdit() != watchedEdit_) {
    watchedEdit_ = lineEdit();
    QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
      if (OnChange) Dispatch(this, [this] { OnChange(this); });
    });
  } else if (s == ComboStyle::DropDownList) {
    watchedEdit_ = nullptr;
  }
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  QString keep = currentText();
  settingText_ = true;
  clear();
  for (const auto& i : items) addItem(Q(i));
  if (isEditable()) setEditText(keep);
  else setCurrentIndex(-1);
  settingText_ = false;
}

std::vector<std::string> ComboBox::Items() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(itemText(i).toStdString());
  return out;
}

void ComboBox::AddItem(const std::string& item) { addItem(Q(item)); }

void ComboBox::SetItemIndex(int i) { setCurrentIndex(i < count() ? i : -1); }

std::string ComboBox::Text() const { return currentText().toStdString(); }

int ComboBox::ItemObject(int i) const { return itemData(i, Qt::UserRole).toInt(); }
void ComboBox::SetItemObject(int i, int value) { setItemData(i, value, Qt::UserRole); }
void ComboBox::SetItemText(int i, const std::string& text) { setItemText(i, Q(text)); }
void ComboBox::SetItemGreyed(int i, bool greyed) {
  setItemData(i, greyed ? QVariant(QBrush(QColor(0x80, 0x80, 0x80))) : QVariant(), Qt::ForegroundRole);
}
bool ComboBox::ItemGreyed(int i) const { return itemData(i, Qt::ForegroundRole).isValid(); }
void ComboBox::PickItem(int i) {
  setCurrentIndex(i);
  emit activated(i);
}

void ComboBox::SetText(const std::string& t) {
  if (isEditable()) {
    setEditText(Q(t));
    return;
  }
  setCurrentIndex(findText(Q(t)));
}

// ---------------------------------------------------------------- DateEdit

DateEdit::DateEdit(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QLineEdit>(owner, name, parent) {
  setInputMask("99/99/9999;_");
  StartsAtTheMasksFirstPosition(this);
  resize(97, 21);
  QAction* cal = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                           QLineEdit::TrailingPosition);
  QObject::connect(cal, &QAction::triggered, this, [this] { ShowCalendar(); });
  QObject::connect(this, &QLineEdit::textChanged, this, [this] {
    if (!settingText_ && OnChange) Dispatch(this, [this] { OnChange(this); });
  });
}

bool DateEdit::ParseDate(const std::string& text, db::TDateTime& out) {
  static const QRegularExpression re(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*$)");
  auto m = re.match(Q(text));
  if (!m.hasMatch()) return false;
  int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
  if (m.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
  if (!db::IsValidDate(y, mo, d)) return false;
  out = db::EncodeDate(y, mo, d);
  return true;
}

std::string DateEdit::FormatDate(db::TDateTime d) {
  db::DateParts p = db::DecodeDateTime(d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
  return buf;
}

bool DateEdit::IsEmpty() const {
  for (QChar c : displayText())
    if (c.isDigit()) return false;
  return true;
}

std::string DateEdit::Text() const { return IsEmpty() ? std::string() : displayText().toStdString(); }

db::TDateTime DateEdit::Date() const {
  if (IsEmpty()) return 0;
  db::TDateTime d = 0;
  if (!ParseDate(displayText().toStdString(), d))
    throw EConvertError("'" + displayText().toStdString() + "' não é uma data válida");
  return d;
}

void DateEdit::SetDate(db::TDateTime d) { SetText(d == 0 ? std::string() : FormatDate(d)); }

void DateEdit::Clear() { SetText({}); }

void DateEdit::SetText(const std::string& t) {
  QString before = displayText();
  settingText_ = true;
  setText(Q(t));
  settingText_ = false;
  db::TDateTime d = 0;
  if (IsEmpty() || ParseDate(displayText().toStdString(), d)) accepted_ = displayText();
  if (displayText() != before && OnChange) Fire(this, [this] { OnChange(this); });
}

void DateEdit::DoEnter() {
  db::TDateTime d = 0;
  if (IsEmpty() || ParseDate(displayText().toStdString(), d)) accepted_ = displayText();
  Control::DoEnter();
}

void DateEdit::DoExit() {
  try {
    Date();
  } catch (const EConvertError&) {
    // The message names the impossible date; the edit shows the last good one
    // again, so no impossible date stays behind it.
    RestoreAccepted();
    throw;
  }
  accepted_ = displayText();
  Control::DoExit();
}

void DateEdit::RestoreAccepted() {
  settingText_ = true;
  setText(accepted_);
  settingText_ = false;
}

void DateEdit::ShowCalendar() {
  if (isReadOnly() || !isEnabled()) return;
  auto* cal = new QCalendarWidget(this);
  cal->setWindowFlags(Qt::Popup);
  cal->setAttribute(Qt::WA_DeleteOnClose);
  db::TDateTime d = 0;
  if (ParseDate(displayText().toStdString(), d)) {
    db::DateParts p = db::DecodeDateTime(d);
    cal->setSelectedDate(QDate(p.year, p.month, p.day));
  }
  QObject::connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate& qd) {
    QString before = displayText();
    setText(qd.toString("dd/MM/yyyy"));
    setModified(true);
    cal->close();
    if (displayText() != before && OnChange) Dispatch(this, [this] { OnChange(this); });
  });
  cal->move(mapToGlobal(QPoint(0, height())));
  cal->show();
}

// ---------------------------------------------------------------- NumberEdit

NumberEdit::NumberEdit(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QLineEdit>(owner, name, parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  resize(121, 21);
  ShowFormatted();
  QObject::connect(this, &QLineEdit::textEdited, this, [this] {
    if (OnChange) Dispatch(this, [this] { OnChange(this); });
  });
}

// Rounds half away from zero on the decimal digits (the 15 significant
// digits a double holds), as the screens' number formats do: 0.125 -> 0,13.
std::string NumberEdit::FormatValue(double v, int decimals, bool thousands) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  std::string digits;
  digits += buf[0];
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf + 2; p < e; ++p) digits += *p;
  int exp = std::atoi(e + 1);
  int shift = exp - 14 + decimals;
  std::string n;  // the value times 10^decimals, rounded, as digits
  if (shift >= 0) {
    n = digits + std::string(shift, '0');
  } else {
    int keep = static_cast<int>(digits.size()) + shift;
    if (keep < 0) {
      n = "0";
    } else {
      n = keep == 0 ? "0" : digits.substr(0, keep);
      if (digits[keep] >= '5') {
        int i = static_cast<int>(n.size()) - 1;
        while (i >= 0 && n[i] == '9') n[i--] = '0';
        if (i < 0) n.insert(n.begin(), '1');
        else ++n[i];
      }
    }
  }
  n.erase(0, std::min(n.find_first_not_of('0'), n.size() - 1));
  if (static_cast<int>(n.size()) <= decimals) n.insert(0, decimals + 1 - n.size(), '0');
  std::string ip = n.substr(0, n.size() - decimals);
  std::string fp = n.substr(n.size() - decimals);
  if (thousands)
    for (int i = static_cast<int>(ip.size()) - 3; i > 0; i -= 3) ip.insert(i, ".");
  std::string out = ip + (fp.empty() ? "" : "," + fp);
  bool zero = out.find_first_not_of("0.,") == std::string::npos;
  return (v < 0 && !zero ? "-" : "") + out;
}

bool NumberEdit::ParseValue(const std::string& text, double& out) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  if (s.empty() || s == "-") {
    out = 0;
    return true;
  }
  return db::TryStrToFloat(s, out, db::NumberGrouping::Either);
}

double NumberEdit::Value() const {
  if (Focused()) {
    double v = 0;
    if (ParseValue(text().toStdString(), v)) return v;
  }
  return value_;
}

void NumberEdit::SetValue(double v) {
  value_ = v;
  if (Focused()) {
    settingText_ = true;
    setText(Q(FormatValue(v, decimals_, false)));
    settingText_ = false;
  } else {
    ShowFormatted();
  }
}

void NumberEdit::SetDecimalPlaces(int n) {
  decimals_ = std::max(0, n);
  ShowFormatted();
}

void NumberEdit::SetThousands(bool on) {
  thousands_ = on;
  ShowFormatted();
}

std::string NumberEdit::Text() const { return text().toStdString(); }

void NumberEdit::ShowFormatted() {
  settingText_ = true;
  setText(Q(FormatValue(value_, decimals_, thousands_)));
  settingText_ = false;
}

void NumberEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  ShowForEditing();
}

void NumberEdit::ShowForEditing() {
  settingText_ = true;
  setText(Q(FormatValue(value_, decimals_, false)));
  settingText_ = false;
  selectAll();
}

void NumberEdit::DoEnter() {
  ShowForEditing();
  Control::DoEnter();
}

void NumberEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  Commit();
}

void NumberEdit::Commit() {
  double v = 0;
  if (ParseValue(text().toStdString(), v)) value_ = v;
  ShowFormatted();
}

void NumberEdit::DoExit() {
  Commit();
  Control::DoExit();
}

void NumberEdit::keyPressEvent(QKeyEvent* e) {
  QString t = e->text();
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->ignore();
    return;
  }
  if (t.size() == 1 && t[0].isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
    QChar c = t[0];
    if (c == '.') {  // the keypad's point is the decimal comma
      QKeyEvent comma(e->type(), Qt::Key_Comma, e->modifiers(), ",");
      QLineEdit::keyPressEvent(&comma);
      return;
    }
    if (!c.isDigit() && c != ',' && c != '-') return;
    // A shown zero is typed over wherever the caret stands (a click into the box drops the
    // selection it gets on entering): "5" gives 5, not 05 or 50; a comma starts its decimals.
    if (!hasSelectedText() && text() == Q(FormatValue(0, decimals_, false))) {
      settingText_ = true;
      setText(c == ',' && decimals_ > 0 ? "0" : "");
      settingText_ = false;
    }
    if (c == ',' && (decimals_ == 0 || text().contains(','))) return;
  }
  QLineEdit::keyPressEvent(e);
}

CurrencyEdit::CurrencyEdit(Component* owner, std::string_view name, QWidget* parent)
    : NumberEdit(owner, name, parent) {
  SetDecimalPlaces(2);
}

// ---------------------------------------------------------------- GroupBox, pages

GroupBox::GroupBox(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QGroupBox>(owner, name, parent) {
  resize(185, 105);
}

std::string GroupBox::Caption() const { return title().toStdString(); }
void GroupBox::SetCaption(const std::string& c) { setTitle(Q(c)); }

PageControl::PageControl(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QTabWidget>(owner, name, parent) {
  resize(289, 193);
  QObject::connect(this, &QTabWidget::currentChanged, this, [this](int i) {
    if (!switching_ && OnChange) Dispatch(this, [this] { OnChange(this); });
    if (auto* s = dynamic_cast<TabSheet*>(widget(i)); s && s->OnShow) Dispatch(s, [s] { s->OnShow(s); });
  });
}

void PageControl::AddSheet(TabSheet* s) {
  pages_.push_back(s);
  switching_ = true;
  addTab(s, Q(s->Caption()));
  switching_ = false;
}

void PageControl::RemoveSheet(TabSheet* s) {
  auto it = std::find(pages_.begin(), pages_.end(), s);
  if (it == pages_.end()) return;
  switching_ = true;
  removeTab(indexOf(s));
  switching_ = false;
  pages_.erase(it);
}

// Hiding the active tab moves the selection, which is no user's change of tab.
// A tab shown again as it was is left alone: the bar would forget, until shown, that
// a caption changed while the control was hidden.
void PageControl::SheetVisibility(TabSheet* s) {
  int i = indexOf(s);
  if (i < 0 || isTabVisible(i) == s->TabVisible()) return;
  switching_ = true;
  setTabVisible(i, s->TabVisible());
  switching_ = false;
}

void PageControl::PlaceTabBar() {
  QStyleOptionTabWidgetFrame o;
  initStyleOption(&o);
  tabBar()->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabBar, &o, this));
}

TabSheet* PageControl::ActivePage() const {
  return dynamic_cast<TabSheet*>(currentWidget());
}

void PageControl::SetActivePage(TabSheet* p) {
  switching_ = true;
  setCurrentWidget(p);
  switching_ = false;
}

int PageControl::ActivePageIndex() const {
  TabSheet* p = ActivePage();
  auto it = std::find(pages_.begin(), pages_.end(), p);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void PageControl::SetActivePageIndex(int i) {
  if (i >= 0 && i < PageCount()) SetActivePage(pages_[i]);
}

TabSheet::TabSheet(Component* owner, std::string_view name, PageControl* pc)
    : WidgetControl<QWidget>(owner, name, pc), pc_(pc) {
  if (pc_) pc_->AddSheet(this);
}

TabSheet::~TabSheet() {
  // The page control may be going first (it takes its pages along).
  if (pc_ && !pc_->Destroying()) pc_->RemoveSheet(this);
}

void TabSheet::SetCaption(const std::string& c) {
  caption_ = c;
  if (pc_) pc_->setTabText(pc_->indexOf(this), Q(c));
}

void TabSheet::SetTabVisible(bool on) {
  tabVisible_ = on;
  if (pc_) pc_->SheetVisibility(this);
}

int TabSheet::PageIndex() const {
  if (!pc_) return -1;
  for (int i = 0; i < pc_->PageCount(); ++i)
    if (pc_->Page(i) == this) return i;
  return -1;
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent) {
  resize(200, 19);
  SetAlign(Align::Bottom);
  simple_ = new QLabel(this);
  simple_->hide();
}

void StatusBar::SetPanels(const std::vector<int>& widths) {
  for (QLabel* l : panels_) delete l;
  panels_.clear();
  widths_ = widths;
  for (size_t i = 0; i < widths.size(); ++i) {
    auto* l = new QLabel(this);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (!simple_->isVisible()) l->show();
    panels_.push_back(l);
  }
  Arrange();
}

std::string StatusBar::PanelText(int i) const {
  return i >= 0 && i < PanelCount() ? panels_[i]->text().toStdString() : std::string();
}

void StatusBar::SetPanelText(int i, const std::string& t) {
  if (i >= 0 && i < PanelCount()) panels_[i]->setText(Q(t));
}

void StatusBar::SetSimplePanel(bool on) {
  simple_->setVisible(on);
  for (QLabel* l : panels_) l->setVisible(!on);
  Arrange();
}

void StatusBar::SetSimpleText(const std::string& t) { simple_->setText(Q(t)); }
std::string StatusBar::SimpleText() const { return simple_->text().toStdString(); }

void StatusBar::resizeEvent(QResizeEvent* e) {
  WidgetControl<QFrame>::resizeEvent(e);
  Arrange();
}

void StatusBar::Arrange() {
  simple_->setGeometry(rect());
  int x = 0;
  for (size_t i = 0; i < panels_.size(); ++i) {
    int w = i + 1 == panels_.size() ? std::max(0, width() - x) : widths_[i];
    panels_[i]->setGeometry(x, 0, w, height());
    x += w;
  }
}

}  // namespace ui
