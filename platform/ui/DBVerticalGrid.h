#pragma once
// A data grid on its side, for one record: a row per field, its caption on the left and the
// field's display text of the data source's current record on the right. Read-only: the rows
// follow the record and the dataset's opening and closing; nothing is typed into them.
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace db {
class DataSource;
}

namespace ui {

class DBVerticalGrid : public WidgetControl<QTableWidget> {
public:
  DBVerticalGrid(Component* owner, std::string_view name, QWidget* parent = nullptr);
  ~DBVerticalGrid() override;

  void SetDataSource(db::DataSource* source);
  // A row showing `field` (its DisplayFormat applied) under `caption`.
  void AddRow(const std::string& caption, const std::string& field);
  void SetCaptionWidth(int width);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& RowCaption(int row) const { return rows_.at(row).caption; }
  const std::string& RowField(int row) const { return rows_.at(row).field; }
  // What the row shows now: "" for a null value, an empty or closed dataset, or a missing field.
  std::string RowText(int row) const;
  // The row under a caption, -1 when none.
  int RowOf(const std::string& caption) const;
  // Reads the current record again (the data source's events call it).
  void Refresh();

protected:
  // A dataset tells its controls it is open before its AfterOpen handler sets the fields' display
  // formats: the rows are read again when they are painted, so what shows is always formatted.
  bool viewportEvent(QEvent* event) override;

private:
  struct Row {
    std::string caption, field;
  };
  class Link;
  std::vector<Row> rows_;
  std::unique_ptr<Link> link_;
};

}  // namespace ui
