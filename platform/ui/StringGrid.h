#pragma once
// A grid of plain texts (the original's TStringGrid): a number of rows and
// columns, each cell a text, column widths in pixels, whole-row selection.
#include <QHeaderView>
#include <QTableWidget>
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class StringGrid : public WidgetControl<QTableWidget> {
public:
  StringGrid(Component* owner, std::string_view name, QWidget* parent = nullptr)
      : WidgetControl<QTableWidget>(owner, name, parent) {
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  int RowCount() const { return rowCount(); }
  void SetRowCount(int n) { setRowCount(n); }
  int ColCount() const { return columnCount(); }
  void SetColCount(int n) { setColumnCount(n); }
  void SetColWidth(int col, int width) { setColumnWidth(col, width); }
  int ColWidth(int col) const { return columnWidth(col); }
  void SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }
  std::string Cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text().toStdString() : std::string();
  }
  void SetCell(int col, int row, const std::string& text) {
    setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
  }
};

}  // namespace ui
