#include "platform/db/DataSource.h"

#include <algorithm>

#include "platform/db/DataSet.h"

namespace db {

DataLink::~DataLink() {
  if (source_) source_->RemoveLink(this);
}

void DataLink::SetDataSource(DataSource* source) {
  if (source_ == source) return;
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  OnDataEvent(DataEvent::ActiveChanged, nullptr);
}

DataSet* DataLink::GetDataSet() const { return source_ ? source_->GetDataSet() : nullptr; }

bool DataLink::Active() const {
  DataSet* ds = GetDataSet();
  return ds && source_->Enabled() && ds->Active();
}

DataSource::DataSource(DataSet* dataSet) { SetDataSet(dataSet); }

DataSource::~DataSource() {
  if (dataSet_) dataSet_->RemoveDataSource(this);
  for (DataLink* l : links_) l->source_ = nullptr;
}

void DataSource::SetDataSet(DataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) dataSet_->RemoveDataSource(this);
  dataSet_ = ds;
  if (dataSet_) dataSet_->AddDataSource(this);
  Notify(DataEvent::ActiveChanged, nullptr);
}

void DataSource::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  auto copy = links_;
  for (DataLink* l : copy) l->OnDataEvent(DataEvent::ActiveChanged, nullptr);
}

void DataSource::Notify(DataEvent event, Field* field) {
  if (!enabled_) return;
  switch (event) {
    case DataEvent::StateChanged:
      if (OnStateChange) OnStateChange(*this);
      break;
    case DataEvent::UpdateRecord:
      if (OnUpdateData) OnUpdateData(*this);
      break;
    default:
      if (OnDataChange) OnDataChange(*this, field);
  }
  // One link (a grid alone on its source) is told without a copy of the list.
  if (links_.size() == 1) {
    links_.front()->OnDataEvent(event, field);
    return;
  }
  auto copy = links_;
  for (DataLink* l : copy)
    if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->OnDataEvent(event, field);
}

void DataSource::AddLink(DataLink* l) {
  if (std::find(links_.begin(), links_.end(), l) == links_.end()) links_.push_back(l);
}

void DataSource::RemoveLink(DataLink* l) { std::erase(links_, l); }

}  // namespace db
