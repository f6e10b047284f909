#include "platform/ui/DBVerticalGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPalette>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace ui {

class DBVerticalGrid::Link : public db::DataLink {
public:
  explicit Link(DBVerticalGrid* grade) : grade_(grade) {}
  void OnDataEvent(db::DataEvent event, db::Field*) override {
    if (event != db::DataEvent::UpdateRecord) grade_->Refresh();
  }

private:
  DBVerticalGrid* grade_;
};

DBVerticalGrid::DBVerticalGrid(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QTableWidget>(owner, name, parent), link_(std::make_unique<Link>(this)) {
  setColumnCount(2);
  horizontalHeader()->setVisible(false);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setDefaultSectionSize(18);
  setColumnWidth(0, 120);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setWordWrap(false);
  setFocusPolicy(Qt::NoFocus);  // nothing to edit or pick: the focus stays with the form's buttons
}

DBVerticalGrid::~DBVerticalGrid() { link_->SetDataSource(nullptr); }

void DBVerticalGrid::SetDataSource(db::DataSource* source) {
  link_->SetDataSource(source);
  Refresh();
}

void DBVerticalGrid::AddRow(const std::string& caption, const std::string& field) {
  rows_.push_back({caption, field});
  const int row = RowCount() - 1;
  setRowCount(RowCount());
  auto* titulo = new QTableWidgetItem(QString::fromStdString(caption));
  titulo->setBackground(palette().color(QPalette::Button));
  setItem(row, 0, titulo);
  setItem(row, 1, new QTableWidgetItem(QString::fromStdString(RowText(row))));
}

void DBVerticalGrid::SetCaptionWidth(int width) { setColumnWidth(0, width); }

std::string DBVerticalGrid::RowText(int row) const {
  db::DataSet* ds = link_->GetDataSet();
  if (!ds || !link_->Active() || ds->IsEmpty()) return {};
  const db::Field* f = ds->FindField(rows_.at(row).field);
  return f ? f->DisplayText() : std::string();
}

int DBVerticalGrid::RowOf(const std::string& caption) const {
  for (int i = 0; i < RowCount(); ++i)
    if (rows_[i].caption == caption) return i;
  return -1;
}

void DBVerticalGrid::Refresh() {
  for (int i = 0; i < RowCount(); ++i) {
    QTableWidgetItem* valor = item(i, 1);
    if (!valor) continue;
    const QString texto = QString::fromStdString(RowText(i));
    if (valor->text() != texto) valor->setText(texto);  // unchanged rows ask for no repaint
  }
}

bool DBVerticalGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Paint) Refresh();
  return WidgetControl<QTableWidget>::viewportEvent(event);
}

}  // namespace ui
