#pragma once
// The field link of the data-aware controls over a real dataset field: a
// control bound through it shows the field of the data source's current
// record, follows the record, and writes into it (putting the dataset in
// edit first, as the data source's AutoEdit allows).
#include <memory>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/ui/DataControls.h"

namespace ui {

class FieldDataLink : public FieldLink, private db::DataLink {
public:
  FieldDataLink(db::DataSource* source, std::string fieldName);
  ~FieldDataLink() override;

  const std::string& FieldName() const { return fieldName_; }
  db::DataSource* Source() const { return GetDataSource(); }
  // The field of the open dataset, or null.
  db::Field* Field() const;
  // The caption the form shows beside the control: the field's display label
  // (what its messages name it by) while the field has none of its own.
  void SetCaption(const std::string& caption) {
    caption_ = caption;
    Field();
  }
  const std::string& Caption() const { return caption_; }

  std::string GetText() const override;
  std::string GetDisplayText() const override;
  Content Holds() const override;
  void SetText(const std::string& text) override;
  bool IsReadOnly() const override;
  bool IsRequired() const override;
  bool IsNull() const override;
  bool IsActive() const override;

private:
  void OnDataEvent(db::DataEvent event, db::Field* field) override;
  std::string fieldName_;
  std::string caption_;
};

// ctl->SetField(BindField(&DS_Criterio, "OPERADOR"));
std::shared_ptr<FieldDataLink> BindField(db::DataSource* source, const std::string& fieldName);

}  // namespace ui
