#pragma once
// Shared pieces of the base-form screen tests.
#include <QTableWidget>

#include "foundation/BaseFormParts.h"
#include "platform/ui/Control.h"
#include "platform/ui/testing/ScreenTest.h"

namespace formtest {

// A data grid for the Enter rules until the grid kit's grid is here: a table
// with a current cell, whose selected column is the current cell's column.
class GridStandIn : public ui::WidgetControl<QTableWidget>, public DataGridColumns {
public:
  GridStandIn(ui::Component* owner, std::string_view name, int rows, int columns)
      : WidgetControl<QTableWidget>(owner, name, nullptr) {
    setRowCount(rows);
    setColumnCount(columns);
    setCurrentCell(0, 0);
  }
  int ColumnCount() const override { return columnCount(); }
  int SelectedIndex() const override { return currentColumn(); }
  void SetSelectedIndex(int column) override { setCurrentCell(currentRow(), column); }
};

using ScreenTest = ui::testing::ScreenTest;
using ui::testing::FakeField;

}  // namespace formtest
