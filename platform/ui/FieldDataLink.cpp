#include "platform/ui/FieldDataLink.h"

#include "platform/db/SqlTokenizer.h"

namespace ui {

FieldDataLink::FieldDataLink(db::DataSource* source, std::string fieldName) : fieldName_(std::move(fieldName)) {
  SetDataSource(source);
}

FieldDataLink::~FieldDataLink() { SetDataSource(nullptr); }

db::Field* FieldDataLink::Field() const {
  db::DataSet* ds = GetDataSet();
  if (!ds || !Active()) return nullptr;
  db::Field* f = ds->FindField(fieldName_);
  if (!f || f->Index() < 0) return nullptr;
  if (!caption_.empty() && f->DisplayLabel() == f->FieldName()) f->SetDisplayLabel(caption_);
  return f;
}

bool FieldDataLink::IsActive() const { return Active() && Field() != nullptr; }

std::string FieldDataLink::GetText() const {
  db::Field* f = Field();
  if (!f || GetDataSet()->IsEmpty()) return {};
  return f->Text();
}

std::string FieldDataLink::GetDisplayText() const {
  db::Field* f = Field();
  if (!f || GetDataSet()->IsEmpty()) return {};
  return f->DisplayText();
}

FieldLink::Content FieldDataLink::Holds() const {
  db::Field* f = Field();
  if (!f || f->OnSetText) return Content::Text;  // a field reading its own text decides what it takes
  switch (f->DataType()) {
    case db::FieldType::Integer: return Content::Integer;
    case db::FieldType::Float: return Content::Number;
    case db::FieldType::Date:
    case db::FieldType::DateTime: return Content::Date;
    default: return Content::Text;
  }
}

bool FieldDataLink::IsNull() const {
  db::Field* f = Field();
  return !f || GetDataSet()->IsEmpty() || f->IsNull();
}

bool FieldDataLink::IsReadOnly() const {
  db::Field* f = Field();
  if (!f) return true;
  db::DataSet* ds = GetDataSet();
  if (f->ReadOnly || f->Kind() != db::FieldKind::Data || !ds->CanModify()) return true;
  // Without AutoEdit only a record already in edit takes typing.
  return !GetDataSource()->AutoEdit && ds->State() == db::DataSetState::Browse;
}

bool FieldDataLink::IsRequired() const {
  db::Field* f = Field();
  return f && f->Required;
}

void FieldDataLink::SetText(const std::string& text) {
  db::Field* f = Field();
  if (!f) throw db::DataSetError("Field '" + fieldName_ + "' not found");
  db::DataSet* ds = GetDataSet();
  if (ds->State() == db::DataSetState::Browse) {
    if (!GetDataSource()->AutoEdit) throw db::DataSetError("Dataset not in edit or insert mode");
    ds->Edit();
  }
  f->SetText(text);
}

void FieldDataLink::OnDataEvent(db::DataEvent event, db::Field* field) {
  switch (event) {
    case db::DataEvent::RecordChanged:
      // Another field's change: its name says so without looking this link's field up (a
      // record's every assignment reaches every control of its source).
      if (field && !db::SameSqlName(field->FieldName(), fieldName_)) return;
      if (field && field != Field()) return;
      break;
    case db::DataEvent::UpdateRecord:
      // Before a post: a control still being typed in writes its text, as on leaving it.
      NotifyUpdateRecord();
      return;
    default:
      break;
  }
  NotifyChanged();
}

std::shared_ptr<FieldDataLink> BindField(db::DataSource* source, const std::string& fieldName) {
  return std::make_shared<FieldDataLink>(source, fieldName);
}

}  // namespace ui
