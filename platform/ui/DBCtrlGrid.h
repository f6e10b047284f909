#pragma once
// The control grid and the navigator. The control grid shows several records
// of a data source as rows of one panel design: the screen places its
// data-aware controls on Panel(); they edit the current record, which sits in
// its row, and the other rows are painted from the dataset with the same
// layout (no widgets per row). The navigator moves through and edits a data
// source with its buttons.
#include <QFrame>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/ui/Control.h"

class QScrollBar;
class QToolButton;

namespace ui {

class DBCtrlGrid : public WidgetControl<QFrame> {
public:
  DBCtrlGrid(Component* owner, std::string_view name, QWidget* parent = nullptr);
  ~DBCtrlGrid() override;

  db::DataSource* DataSource() const;
  void SetDataSource(db::DataSource* s);
  db::DataSet* DataSet() const;

  // The design of one row: the current record's controls live here.
  QWidget* Panel() const { return panel_; }
  int RowCount() const { return rowCount_; }
  void SetRowCount(int n);
  int PanelHeight() const { return panelHeight_; }
  void SetPanelHeight(int h);

  // The record shown in the first row (0-based) and the row of the current record.
  int TopRecord() const { return top_; }
  int ActiveRow() const;
  // The text a control of the design shows in a row (what is painted there).
  std::string RowText(int row, Control* c) const;
  // A click on a row: its record becomes current (the active editor's text
  // is written first).
  void ClickRow(int row);

  NotifyEvent OnClick;

  void DataEvent(db::DataEvent e);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Arrange();
  void FlushEditors();
  int RecordCount() const;
  class Link;
  std::unique_ptr<Link> link_;
  QWidget* panel_ = nullptr;
  QScrollBar* bar_ = nullptr;
  int rowCount_ = 3;
  int panelHeight_ = 32;
  int top_ = 0;
  bool arranging_ = false;
};

enum class NavigateBtn { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DBNavigator : public WidgetControl<QFrame> {
public:
  DBNavigator(Component* owner, std::string_view name, QWidget* parent = nullptr);
  ~DBNavigator() override;

  db::DataSource* DataSource() const;
  void SetDataSource(db::DataSource* s);

  // The buttons shown, in the fixed order of NavigateBtn.
  void SetVisibleButtons(const std::vector<NavigateBtn>& buttons);
  bool ButtonVisible(NavigateBtn b) const;
  bool ButtonEnabled(NavigateBtn b) const;
  QToolButton* Button(NavigateBtn b) const { return buttons_[static_cast<size_t>(b)]; }
  // Delete asks "Excluir registro?" first.
  bool ConfirmDelete = true;

  // Runs a button as the user's click does (only when it is enabled).
  void BtnClick(NavigateBtn b);
  // Before the action; set allow to false to skip it.
  std::function<void(DBNavigator*, NavigateBtn, bool& allow)> BeforeAction;
  // After the action.
  std::function<void(DBNavigator*, NavigateBtn)> OnClick;

  void UpdateButtons();

private:
  void Act(NavigateBtn b);
  class Link;
  std::unique_ptr<Link> link_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace ui
