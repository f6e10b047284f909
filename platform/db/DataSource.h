#pragma once
// The data source between a dataset and what shows or follows it: grids and
// data-aware controls, and detail queries that take their parameters from
// the master's current row. Links hear about the dataset through it.
#include <functional>
#include <vector>

namespace db {

class DataSet;
class Field;
class DataSource;

enum class DataEvent {
  ActiveChanged,   // opened or closed
  DataSetChanged,  // rows changed (post, delete, cancel, refresh, controls enabled again)
  RecordChanged,   // a field of the current record changed (field given)
  Scrolled,        // another record became current
  StateChanged,    // browse / edit / insert
  UpdateRecord     // before a post: controls write their pending text into the fields
};

// Something bound to a data source: a control, or a detail query's master link.
class DataLink {
public:
  DataLink() = default;
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;
  virtual ~DataLink();

  DataSource* GetDataSource() const { return source_; }
  void SetDataSource(DataSource* source);
  DataSet* GetDataSet() const;
  bool Active() const;

  virtual void OnDataEvent(DataEvent event, Field* field) = 0;

private:
  friend class DataSource;
  DataSource* source_ = nullptr;
};

class DataSource {
public:
  explicit DataSource(DataSet* dataSet = nullptr);
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  ~DataSource();

  DataSet* GetDataSet() const { return dataSet_; }
  void SetDataSet(DataSet* ds);
  // A disabled source passes nothing on (links see an inactive dataset).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Controls may put the dataset into edit when the user types.
  bool AutoEdit = true;

  // Called for every event that reaches the source.
  std::function<void(DataSource&, Field*)> OnDataChange;  // scroll, field change, data set change
  std::function<void(DataSource&)> OnStateChange;
  std::function<void(DataSource&)> OnUpdateData;

  const std::vector<DataLink*>& Links() const { return links_; }

private:
  friend class DataSet;
  friend class DataLink;
  void Notify(DataEvent event, Field* field);
  void AddLink(DataLink* l);
  void RemoveLink(DataLink* l);
  DataSet* dataSet_ = nullptr;
  bool enabled_ = true;
  std::vector<DataLink*> links_;
};

// A link that forwards every event to a callback (handy for simple controls and tests).
class FunctionDataLink : public DataLink {
public:
  std::function<void(DataEvent, Field*)> Handler;
  void OnDataEvent(DataEvent event, Field* field) override {
    if (Handler) Handler(event, field);
  }
};

}  // namespace db
