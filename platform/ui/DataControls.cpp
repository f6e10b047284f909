#include "platform/ui/DataControls.h"

#include <QValidator>
#include <cstdlib>

#include "platform/db/FormatFloat.h"
#include "platform/db/Value.h"

namespace ui {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

int FieldLink::Subscribe(std::function<void()> fn, std::function<void()> updateRecord) {
  int id = nextId_++;
  subscribers_[id] = {std::move(fn), std::move(updateRecord)};
  return id;
}

void FieldLink::Unsubscribe(int id) { subscribers_.erase(id); }

void FieldLink::NotifyChanged() {
  auto subs = subscribers_;
  for (auto& [id, sub] : subs)
    if (subscribers_.count(id) && sub.changed) sub.changed();
}

void FieldLink::NotifyUpdateRecord() {
  auto subs = subscribers_;
  for (auto& [id, sub] : subs)
    if (subscribers_.count(id) && sub.updateRecord) sub.updateRecord();
}

DataBinding::~DataBinding() {
  if (link_) link_->Unsubscribe(subscription_);
}

void DataBinding::Set(FieldLinkPtr link) {
  if (link_) link_->Unsubscribe(subscription_);
  link_ = std::move(link);
  subscription_ = link_ ? link_->Subscribe(refresh_, updateRecord_) : 0;
  if (refresh_) refresh_();
}

void ApplyEditColor(QWidget* w, bool readOnly) {
  QPalette p = w->palette();
  p.setColor(QPalette::Active, QPalette::Base, readOnly ? ReadOnlyColor() : QColor(Qt::white));
  p.setColor(QPalette::Inactive, QPalette::Base, readOnly ? ReadOnlyColor() : QColor(Qt::white));
  w->setPalette(p);
}

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(Component* owner, std::string_view name, QWidget* parent)
    : Edit(owner, name, parent), binding_([this] { Refresh(); }, [this] { UpdateRecord(); }) {}

void DBEdit::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBEdit::SetReadOnly(bool on) {
  ownReadOnly_ = on;
  Refresh();
}

namespace {
// Digits, signs, separators and blanks: what a number may be typed with.
class NumberCharsValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& s, int&) const override {
    for (QChar c : s)
      if (!c.isDigit() && c != '-' && c != '+' && c != ',' && c != '.' && c != ' ') return Invalid;
    return Acceptable;
  }
};
}  // namespace

void DBEdit::Refresh() {
  bool ro = ownReadOnly_ || binding_.ReadOnly();
  Edit::SetReadOnly(ro);
  ApplyEditColor(this, ro);
  FieldLink* f = binding_.Link();
  // A number's editor refuses letters as they are typed, also with an upper or
  // lower case set (the screens set one for whole panels; digits have no case).
  // A mask of the screen's own keeps its own rule.
  const bool number = f && f->IsActive() &&
                      (f->Holds() == FieldLink::Content::Integer || f->Holds() == FieldLink::Content::Number);
  const bool numberRule = dynamic_cast<const NumberCharsValidator*>(validator()) != nullptr;
  const bool caseRule = validator() && !numberRule && GetCharCase() != CharCase::Normal;
  if (number && !numberRule && EditMask().empty() && (!validator() || caseRule)) {
    delete validator();
    setValidator(new NumberCharsValidator(this));
  } else if (!number && numberRule) {
    delete validator();
    setValidator(nullptr);
    SetCharCase(GetCharCase());  // the case rule again
  }
  if (!f || !f->IsActive()) SetTextSilently(QString());
  else SetTextSilently(Q(editing_ ? f->GetText() : f->GetDisplayText()));
}

void DBEdit::UpdateRecord() {
  FieldLink* f = binding_.Link();
  if (!f || !Modified() || ReadOnly()) return;
  f->SetText(Text());
  SetModified(false);
}

void DBEdit::DoEnter() {
  // The edit text in place of the display text, unless the clerk typed already.
  editing_ = true;
  if (!Modified()) Refresh();
  Control::DoEnter();
}

void DBEdit::DoExit() {
  UpdateRecord();
  editing_ = false;
  if (!Modified()) Refresh();
  Control::DoExit();
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(Component* owner, std::string_view name, QWidget* parent)
    : Memo(owner, name, parent), binding_([this] { Refresh(); }, [this] { UpdateRecord(); }) {
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { modified_ = true; });
}

void DBMemo::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBMemo::SetReadOnly(bool on) {
  ownReadOnly_ = on;
  Refresh();
}

void DBMemo::Refresh() {
  bool ro = ownReadOnly_ || binding_.ReadOnly();
  Memo::SetReadOnly(ro);
  ApplyEditColor(this, ro);
  FieldLink* f = binding_.Link();
  blockSignals(true);
  setPlainText(f && f->IsActive() ? Q(f->GetText()) : QString());
  blockSignals(false);
  modified_ = false;
}

void DBMemo::UpdateRecord() {
  FieldLink* f = binding_.Link();
  if (!f || !modified_ || ReadOnly()) return;
  f->SetText(Text());
  modified_ = false;
}

void DBMemo::DoExit() {
  UpdateRecord();
  Control::DoExit();
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(Component* owner, std::string_view name, QWidget* parent)
    : CheckBox(owner, name, parent), binding_([this] { Refresh(); }) {
  QObject::connect(this, &QCheckBox::stateChanged, this, [this] {
    if (refreshing_) return;
    FieldLink* f = binding_.Link();
    if (!f) return;
    Dispatch(this, [this, f] { f->SetText(Checked() ? ValueChecked : ValueUnchecked); });
  });
}

void DBCheckBox::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBCheckBox::Refresh() {
  FieldLink* f = binding_.Link();
  ReadOnly = binding_.ReadOnly();
  refreshing_ = true;
  blockSignals(true);
  if (!f || !f->IsActive()) setCheckState(Qt::Unchecked);
  else if (f->GetText() == ValueChecked) setCheckState(Qt::Checked);
  else if (f->GetText() == ValueUnchecked || !isTristate()) setCheckState(Qt::Unchecked);
  else setCheckState(Qt::PartiallyChecked);
  blockSignals(false);
  refreshing_ = false;
}

// ---------------------------------------------------------------- DBRadioGroup

DBRadioGroup::DBRadioGroup(Component* owner, std::string_view name, QWidget* parent)
    : RadioGroup(owner, name, parent), binding_([this] { Refresh(); }) {}

std::string DBRadioGroup::ValueOf(int i) const {
  if (i < 0) return {};
  return i < static_cast<int>(Values.size()) ? Values[i] : Items()[i];
}

void DBRadioGroup::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBRadioGroup::Changed() {
  FieldLink* f = binding_.Link();
  if (refreshing_ || !f || ItemIndex() < 0) return;
  // A read-only field keeps its value: the choice goes back to it.
  if (binding_.ReadOnly()) {
    Refresh();
    return;
  }
  f->SetText(ValueOf(ItemIndex()));
}

void DBRadioGroup::Refresh() {
  FieldLink* f = binding_.Link();
  int idx = -1;
  if (f && f->IsActive()) {
    std::string v = f->GetText();
    for (int i = 0; i < static_cast<int>(Items().size()); ++i)
      if (ValueOf(i) == v) idx = i;
  }
  refreshing_ = true;
  NotifyEvent keep = std::move(OnClick);  // a record change is no click
  OnClick = nullptr;
  SetItemIndex(idx);
  OnClick = std::move(keep);
  refreshing_ = false;
  // Enabled stays the screen's business: a record change must not turn back
  // on a group the screen switched off.
}

// ---------------------------------------------------------------- DBComboBox

DBComboBox::DBComboBox(Component* owner, std::string_view name, QWidget* parent)
    : ComboBox(owner, name, parent), binding_([this] { Refresh(); }, [this] { UpdateRecord(); }) {
  QObject::connect(this, &QComboBox::activated, this, [this](int) {
    if (!refreshing_) Dispatch(this, [this] { UpdateRecord(); });
  });
}

void DBComboBox::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBComboBox::Refresh() {
  FieldLink* f = binding_.Link();
  refreshing_ = true;
  blockSignals(true);
  SetText(f && f->IsActive() ? f->GetText() : std::string());
  blockSignals(false);
  refreshing_ = false;
  bool ro = binding_.ReadOnly();
  if (isEditable()) lineEdit()->setReadOnly(ro);
  ApplyEditColor(this, ro);
}

void DBComboBox::UpdateRecord() {
  FieldLink* f = binding_.Link();
  if (!f || binding_.ReadOnly()) return;
  if (f->GetText() != Text()) f->SetText(Text());
}

void DBComboBox::DoExit() {
  UpdateRecord();
  Control::DoExit();
}

// ---------------------------------------------------------------- DBText

DBText::DBText(Component* owner, std::string_view name, QWidget* parent)
    : Label(owner, name, parent), binding_([this] { Refresh(); }) {
  SetAutoSize(false);
}

void DBText::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBText::Refresh() {
  FieldLink* f = binding_.Link();
  SetCaption(f && f->IsActive() ? f->GetDisplayText() : std::string());
}

// ---------------------------------------------------------------- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(Component* owner, std::string_view name, QWidget* parent)
    : ComboBox(owner, name, parent), binding_([this] { Refresh(); }, [this] { UpdateRecord(); }) {
  SetStyle(ComboStyle::DropDownList);
  QObject::connect(this, &QComboBox::activated, this, [this](int) {
    if (!refreshing_) Dispatch(this, [this] { UpdateRecord(); });
  });
}

void DBLookupComboBox::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBLookupComboBox::SetList(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  refreshing_ = true;
  blockSignals(true);
  clear();
  for (const Entry& e : entries_) addItem(Q(e.display));
  blockSignals(false);
  refreshing_ = false;
  Refresh();
}

std::string DBLookupComboBox::KeyValue() const {
  int i = currentIndex();
  return i >= 0 && i < static_cast<int>(entries_.size()) ? entries_[i].key : std::string();
}

void DBLookupComboBox::Refresh() {
  FieldLink* f = binding_.Link();
  int idx = -1;
  if (f && f->IsActive()) {
    std::string key = f->GetText();
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
      if (entries_[i].key == key) idx = i;
  }
  refreshing_ = true;
  blockSignals(true);
  setCurrentIndex(idx);
  blockSignals(false);
  refreshing_ = false;
  ApplyEditColor(this, binding_.ReadOnly());
}

void DBLookupComboBox::UpdateRecord() {
  FieldLink* f = binding_.Link();
  if (!f || binding_.ReadOnly() || currentIndex() < 0) return;
  if (f->GetText() != KeyValue()) f->SetText(KeyValue());
}

void DBLookupComboBox::DoExit() {
  UpdateRecord();
  Control::DoExit();
}

// ---------------------------------------------------------------- DBDateEdit

DBDateEdit::DBDateEdit(Component* owner, std::string_view name, QWidget* parent)
    : DateEdit(owner, name, parent), binding_([this] { Refresh(); }, [this] { UpdateRecord(); }) {
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
  OnChange = nullptr;
}

void DBDateEdit::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBDateEdit::SetReadOnly(bool on) {
  ownReadOnly_ = on;
  Refresh();
}

void DBDateEdit::Refresh() {
  bool ro = ownReadOnly_ || binding_.ReadOnly();
  DateEdit::SetReadOnly(ro);
  ApplyEditColor(this, ro);
  FieldLink* f = binding_.Link();
  blockSignals(true);
  setText(f && f->IsActive() ? Q(f->GetText()) : QString());
  blockSignals(false);
  modified_ = false;
}

void DBDateEdit::UpdateRecord() {
  FieldLink* f = binding_.Link();
  if (!f || !modified_ || ReadOnly()) return;
  Date();  // an invalid date raises before the field is touched
  f->SetText(Text());
  modified_ = false;
}

void DBDateEdit::DoExit() {
  try {
    UpdateRecord();
  } catch (const EConvertError&) {
    Refresh();  // the field's own date again in place of the impossible one
    throw;
  }
  DateEdit::DoExit();
}

// ---------------------------------------------------------------- DBNumberEdit

DBNumberEdit::DBNumberEdit(Component* owner, std::string_view name, QWidget* parent)
    : NumberEdit(owner, name, parent), binding_([this] { Refresh(); }, [this] { UpdateRecord(); }) {
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

void DBNumberEdit::SetField(FieldLinkPtr link) { binding_.Set(std::move(link)); }

void DBNumberEdit::SetReadOnly(bool on) {
  ownReadOnly_ = on;
  Refresh();
}

void DBNumberEdit::Refresh() {
  bool ro = ownReadOnly_ || binding_.ReadOnly();
  NumberEdit::SetReadOnly(ro);
  ApplyEditColor(this, ro);
  FieldLink* f = binding_.Link();
  double v = 0;
  std::string t = f && f->IsActive() ? f->GetText() : std::string();
  if (!t.empty()) db::TryStrToFloat(t, v, db::NumberGrouping::Settings);
  SetValue(v);
  modified_ = false;
}

void DBNumberEdit::UpdateRecord() {
  FieldLink* f = binding_.Link();
  if (!f || !modified_ || ReadOnly()) return;
  Commit();
  f->SetText(db::FloatToStr(Value()));  // the form the field reads back, never "1.125" (thousands)
  modified_ = false;
}

void DBNumberEdit::DoExit() {
  UpdateRecord();
  NumberEdit::DoExit();
}

}  // namespace ui
