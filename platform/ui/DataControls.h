#pragma once
// Data-aware controls. A control binds to one field of a data source through
// a FieldLink: it shows the field's text, follows the record, and writes its
// text back into the field when the user leaves it. The dataset layer
// provides the real link; anything implementing FieldLink will do.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Controls.h"

namespace ui {

class FieldLink {
public:
  virtual ~FieldLink() = default;
  // The field's text for editing ("" for null).
  virtual std::string GetText() const = 0;
  // Puts the record in edit state if needed and writes the text; raises on
  // a value the field refuses.
  virtual void SetText(const std::string& text) = 0;
  // The field or its data source cannot be changed now.
  virtual bool IsReadOnly() const = 0;
  virtual bool IsRequired() const = 0;
  virtual bool IsNull() const { return GetText().empty(); }
  // The data source has an open dataset (controls show nothing otherwise).
  virtual bool IsActive() const { return true; }
  // The text shown while no one edits it: the field's display format applied.
  virtual std::string GetDisplayText() const { return GetText(); }
  // What the field holds: an editor of a number refuses letters as they are typed.
  enum class Content { Text, Integer, Number, Date };
  virtual Content Holds() const { return Content::Text; }

  // Controls subscribe to be told when the value, the record or the state
  // changed (implementers call NotifyChanged), and, optionally, when the
  // record is about to be posted: a control then writes the text still being
  // typed into its field (implementers call NotifyUpdateRecord).
  int Subscribe(std::function<void()> fn, std::function<void()> updateRecord = {});
  void Unsubscribe(int id);
  void NotifyChanged();
  void NotifyUpdateRecord();

private:
  struct Subscriber {
    std::function<void()> changed;
    std::function<void()> updateRecord;
  };
  int nextId_ = 1;
  std::map<int, Subscriber> subscribers_;
};

using FieldLinkPtr = std::shared_ptr<FieldLink>;

// The binding part shared by the data-aware controls.
class DataBinding {
public:
  explicit DataBinding(std::function<void()> refresh, std::function<void()> updateRecord = {})
      : refresh_(std::move(refresh)), updateRecord_(std::move(updateRecord)) {}
  ~DataBinding();
  void Set(FieldLinkPtr link);
  FieldLink* Link() const { return link_.get(); }
  bool Bound() const { return link_ != nullptr; }
  bool ReadOnly() const { return link_ && (!link_->IsActive() || link_->IsReadOnly()); }

private:
  FieldLinkPtr link_;
  int subscription_ = 0;
  std::function<void()> refresh_;
  std::function<void()> updateRecord_;
};

// Editable: white. Read-only: the menu colour. Disabled: Qt's disabled look.
void ApplyEditColor(QWidget* w, bool readOnly);

class DBEdit : public Edit {
public:
  DBEdit(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void SetReadOnly(bool on) override;
  // Writes the text into the field when it was changed.
  void UpdateRecord();
  // Shows the field's display text, or its edit text while the clerk is in it.
  void Refresh();
  void DoEnter() override;
  void DoExit() override;

private:
  bool ownReadOnly_ = false;
  bool editing_ = false;
  DataBinding binding_;
};

class DBMemo : public Memo {
public:
  DBMemo(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void SetReadOnly(bool on) override;
  void UpdateRecord();
  void Refresh();
  void DoExit() override;

private:
  bool ownReadOnly_ = false;
  bool modified_ = false;
  DataBinding binding_;
};

// Check box over a field: ValueChecked / ValueUnchecked are the field texts.
class DBCheckBox : public CheckBox {
public:
  DBCheckBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  std::string ValueChecked = "1";
  std::string ValueUnchecked = "0";
  void Refresh();

private:
  bool refreshing_ = false;
  DataBinding binding_;
};

// Radio group over a field: Values[i] is the field text of item i (the
// item's caption when Values is shorter).
class DBRadioGroup : public RadioGroup {
public:
  DBRadioGroup(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  std::vector<std::string> Values;
  void Refresh();

protected:
  void Changed() override;

private:
  std::string ValueOf(int i) const;
  bool refreshing_ = false;
  DataBinding binding_;
};

class DBComboBox : public ComboBox {
public:
  DBComboBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void Refresh();
  void UpdateRecord();
  void DoExit() override;

private:
  bool refreshing_ = false;
  DataBinding binding_;
};

// A label showing a field's text.
class DBText : public Label {
public:
  DBText(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void Refresh();

private:
  DataBinding binding_;
};

// Lookup combo: the list shows display texts, the field holds the key of
// the chosen entry. The list comes from whoever fills it (a lookup query).
class DBLookupComboBox : public ComboBox {
public:
  struct Entry {
    std::string key;
    std::string display;
  };
  DBLookupComboBox(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void SetList(std::vector<Entry> entries);
  const std::vector<Entry>& List() const { return entries_; }
  // The key of the entry shown ("" when none).
  std::string KeyValue() const;
  void Refresh();
  void UpdateRecord();
  void DoExit() override;

private:
  std::vector<Entry> entries_;
  bool refreshing_ = false;
  DataBinding binding_;
};

// Date edit over a field holding a date as dd/mm/yyyy text ("" for null).
class DBDateEdit : public DateEdit {
public:
  DBDateEdit(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void SetReadOnly(bool on) override;
  void Refresh();
  void UpdateRecord();
  void DoExit() override;

private:
  bool ownReadOnly_ = false;
  bool modified_ = false;
  DataBinding binding_;
};

// Number edit over a field whose text is a plain number ("1234.5").
class DBNumberEdit : public NumberEdit {
public:
  DBNumberEdit(Component* owner, std::string_view name, QWidget* parent = nullptr);
  void SetField(FieldLinkPtr link);
  FieldLink* Field() const { return binding_.Link(); }
  void SetReadOnly(bool on) override;
  void Refresh();
  void UpdateRecord();
  void DoExit() override;

private:
  bool ownReadOnly_ = false;
  bool modified_ = false;
  DataBinding binding_;
};

}  // namespace ui
