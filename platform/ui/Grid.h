#pragma once
// Grids bound to a dataset through a data source: the data grid (DBGrid)
// and the table and banded table views. Rows are never widgets: a Qt model
// reads each visible cell from the dataset's rows on demand, so a list of
// 100 000 rows scrolls as fast as one of ten.
//
// The grid follows the dataset's current record and moves it when the user
// moves; edits go into the current record and are posted when the row is
// left (check-box columns post at once). A view can filter, sort and group
// its rows without touching the dataset; ViewRecord walks the rows it holds.
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/ui/Control.h"

class QTableView;
class QHBoxLayout;
class QKeyEvent;
class QHeaderView;

namespace ui {

class GridView;
class GridModel;
class GridTable;
class GridStrip;

enum class SortOrder { None, Ascending, Descending };
enum class ColumnKind { Text, CheckBox };
enum class SummaryKind { Sum, Count, Min, Max, Average };

// One row of the dataset as the grid sees it, read without moving the cursor.
// Row is 0-based over the dataset's records (a record being inserted included).
class GridRecord {
public:
  GridRecord() = default;
  GridRecord(const db::DataSet* ds, int row) : ds_(ds), row_(row) {}
  bool IsValid() const { return ds_ != nullptr && row_ >= 0; }
  int Row() const { return row_; }
  // 1-based position for DataSet::SetRecNo.
  int RecNo() const { return row_ + 1; }
  db::Value Value(const std::string& fieldName) const;
  db::Value Value(const db::Field& f) const;
  // The text a grid cell shows for the field (display format / edit mask).
  std::string DisplayText(const std::string& fieldName) const;
  std::string DisplayText(const db::Field& f) const;
  // Whether this is the dataset's current record.
  bool IsCurrent() const;

private:
  const db::DataSet* ds_ = nullptr;
  int row_ = -1;
};

// A column of a grid or view. Owned by its owner (usually the form), so that
// screens find it by name; it places itself in the view given.
class GridColumn : public Component {
public:
  GridColumn(Component* owner, std::string_view name, GridView* view, const std::string& fieldName = {});
  ~GridColumn() override;

  GridView* View() const { return view_; }
  // Position among the view's columns.
  int Index() const;

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(const std::string& f);
  // The bound field of the open dataset, or null.
  db::Field* Field() const;

  // The title; until one is set, the field's display label (an empty one may be set).
  std::string Caption() const;
  void SetCaption(const std::string& c);
  int Width() const;
  void SetWidth(int w);
  // Cell alignment; unset: numbers right, others left.
  Qt::Alignment Alignment() const;
  void SetAlignment(Qt::Alignment a);
  Qt::Alignment TitleAlignment() const { return titleAlignment_; }
  void SetTitleAlignment(Qt::Alignment a);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  // Read-only columns never open an editor.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);

  ColumnKind Kind() const { return kind_; }
  void SetKind(ColumnKind k);
  // The field texts of a ticked and an unticked check box.
  std::string ValueChecked = "1";
  std::string ValueUnchecked = "0";

  // The band (banded views), 0 by default.
  int Band() const { return band_; }
  void SetBand(int band);

  // Sorting inside the view (a title click cycles it when the view sorts).
  SortOrder GetSortOrder() const { return sortOrder_; }
  void SetSortOrder(SortOrder s);
  // Grouping: 0, 1 ... groups by this column at that level; -1 not grouped.
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int level);

  // The editor carries an ellipsis button that runs OnButtonClick.
  bool HasButton = false;
  std::function<void(GridColumn*)> OnButtonClick;
  // The texts the cell's editor offers (a drop-down list); empty: free text.
  std::vector<std::string> PickList;
  // Most characters the cell's editor takes; 0: the field's size (text fields).
  int MaxLength = 0;
  // The cell editor's mask in the VCL notation, as an Edit's ("!99/99/0000;1;_"); empty: none.
  // A cell left with no position filled is stored empty.
  std::string EditMask;
  // A drop-down of values named by texts: the field keeps the value, the cell and the list show
  // its text (a value not listed shows as it is). Used instead of PickList.
  struct PickItem {
    std::string Value;
    std::string Text;
  };
  std::vector<PickItem> PickItems;

  // The text of one cell; may change it (every row, unlike a field's OnGetText).
  std::function<void(GridColumn*, const GridRecord&, std::string& text)> OnGetDisplayText;
  // Checks a text typed into the cell before it reaches the field: a
  // non-empty refusal is shown as a warning, the field keeps its value and
  // the cell's editor opens again with the refused text.
  std::function<void(GridColumn*, const std::string& text, std::string& refusal)> OnValidate;

  // The cell text of a record (display text and OnGetDisplayText).
  std::string CellText(const GridRecord& r) const;

protected:
  void BeforeDestruction() override;

private:
  friend class GridView;
  GridView* view_;
  std::string fieldName_;
  std::string caption_;
  bool captionSet_ = false;
  int width_ = 64;
  bool alignmentSet_ = false;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
  Qt::Alignment titleAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
  bool visible_ = true;
  bool readOnly_ = false;
  ColumnKind kind_ = ColumnKind::Text;
  int band_ = 0;
  SortOrder sortOrder_ = SortOrder::None;
  int groupIndex_ = -1;
};

// Where a band stays: fixed bands keep their columns in view at the left or
// right edge while the columns between them scroll sideways.
enum class BandFixed { None, Left, Right };

struct GridBand {
  std::string Caption;
  bool Visible = true;
  BandFixed Fixed = BandFixed::None;
};


// A column of the detail level (the rows read under an expanded master row).
struct GridDetailColumn {
  std::string Caption;
  std::string FieldName;  // for AppendDetailRows
  int Width = 80;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
// The cell texts of one detail row, one per detail column.
using GridDetailRow = std::vector<std::string>;

// A footer or group total: over the field's values of the rows the view
// holds (Count counts rows), shown under Column (footer) or in the group row.
// Format is a FormatFloat mask ("Total:,0"); empty gives the plain number.
struct SummaryItem {
  std::string FieldName;
  SummaryKind Kind = SummaryKind::Sum;
  std::string Format;
  GridColumn* Column = nullptr;  // where a footer total shows; null: the field's column
};

// What a cell-drawing handler sees and may change.
struct CellDrawInfo {
  GridColumn* Column = nullptr;
  GridRecord Record;
  int ViewRow = -1;
  bool Selected = false;     // highlighted (focused row, or marked in a multi-selection)
  bool Focused = false;      // the focused (current) row
  bool AlternateRow = false; // drawn with the alternate background
  std::string Text;
  QColor FontColor;
  QColor Background;
  bool Bold = false;
  bool Italic = false;
  bool StrikeOut = false;
  bool Underline = false;  // a cell drawn as a link
  // A picture drawn over the cell with its top-left corner at ImageOffset from the cell's (a marker).
  QImage Image;
  QPoint ImageOffset;
};

// A column as a listing prints it.
struct ListingColumn {
  std::string Caption;
  int Width = 0;
  Qt::Alignment Alignment;
  Qt::Alignment TitleAlignment;
  std::string FieldName;
  db::Field* Field = nullptr;
  bool Visible = true;
};

// What the report kit needs to print a listing of a grid or view.
class ListingSource {
public:
  virtual ~ListingSource() = default;
  virtual db::DataSet* ListingDataSet() const = 0;
  // Every column in display order, with its visibility.
  virtual std::vector<ListingColumn> ListingColumns() const = 0;
};

// The common part of the data grid and the views.
class GridView : public WidgetControl<QFrame>, public ListingSource {
public:
  GridView(Component* owner, std::string_view name, QWidget* parent = nullptr);
  ~GridView() override;

  db::DataSource* DataSource() const;
  void SetDataSource(db::DataSource* s);
  db::DataSet* DataSet() const;

  // --- columns -------------------------------------------------------------------
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  GridColumn* Column(int i) const { return columns_.at(static_cast<size_t>(i)); }
  const std::vector<GridColumn*>& Columns() const { return columns_; }
  // The first column bound to the field (case-insensitive), or null.
  GridColumn* ColumnByFieldName(const std::string& field) const;
  // A column per field of the open dataset (named "<grid name><FIELD>").
  void CreateAllColumns();
  // Hides every column whose field has this name (ROWID).
  void HideColumnsOfField(const std::string& field);

  // --- bands -----------------------------------------------------------------------
  std::vector<GridBand>& Bands() { return bands_; }
  void SetBands(std::vector<GridBand> bands);
  bool ShowBands() const { return showBands_; }
  // A band's caption changed while the grid shows.
  void SetBandCaption(int band, const std::string& caption);
  // The width of a band: the sum of its visible columns' widths.
  int BandWidth(int band) const;
  // Shares the width among the band's visible columns (the rest of an
  // uneven share goes to the last one); nothing when none is visible.
  void SetBandWidth(int band, int width);
  // Left, right or none: the fixed side of the column's band.
  BandFixed ColumnFixed(const GridColumn* c) const;
  // Where the column's cell of a view row is shown, in the grid's own
  // coordinates; empty when hidden or scrolled out of sight.
  QRect CellRect(int viewRow, const GridColumn* c) const;
  // Scrolls the middle columns sideways (0 leftmost; clipped to the range).
  void ScrollColumnsTo(int x);
  int HorizontalScrollMax() const;

  // --- the detail level ----------------------------------------------------------------
  // A master row (a record row) expands to show the detail rows that
  // OnGetDetailRows gives for it, read again on each expansion.
  std::vector<GridDetailColumn> DetailColumns;
  std::function<void(GridView*, const GridRecord& master, std::vector<GridDetailRow>& rows)> OnGetDetailRows;
  bool HasDetailLevel() const { return static_cast<bool>(OnGetDetailRows); }
  bool MasterExpanded(const GridRecord& master) const;
  // A failing read reaches the caller and leaves that master collapsed.
  void SetMasterExpanded(const GridRecord& master, bool expanded);
  // Every master row the view holds (filter applied), or none.
  void ExpandAllMasters();
  void CollapseAllMasters();
  // A detail row, or the captions row heading the detail rows of a master.
  bool IsDetailRow(int viewRow) const;
  bool IsDetailCaptionRow(int viewRow) const;
  // The master record of a detail row (invalid for other rows).
  GridRecord MasterOfViewRow(int viewRow) const;
  // The text of a detail column in a detail row (the caption in the captions row).
  std::string DetailText(int viewRow, int detailColumn) const;
  // The detail rows read for an expanded master (empty when collapsed).
  const std::vector<GridDetailRow>& DetailRowsOf(const GridRecord& master) const;
  // Appends a row per record of the dataset (those `which` takes, when given)
  // with the display texts of the detail columns' fields, read without moving
  // its cursor.
  void AppendDetailRows(const db::DataSet& ds, std::vector<GridDetailRow>& rows,
                        const std::function<bool(const GridRecord&)>& which = {}) const;
  // Totals in a footer row under each expanded master's detail rows: each
  // item's FieldName is the field of a detail column, and its total (over the
  // records AppendDetailRows copied for that master, as the footer's kinds
  // and formats) shows in that column. Empty: no footer row.
  std::vector<SummaryItem> DetailFooterSummaries;
  bool IsDetailFooterRow(int viewRow) const;
  // The footer texts of an expanded master, one per detail column ("" where
  // no total; empty when collapsed or without footer items).
  GridDetailRow DetailFooterOf(const GridRecord& master) const;

  // --- options ----------------------------------------------------------------------
  // The grid as a whole takes edits (columns and the dataset may still refuse).
  bool Editable() const { return editable_; }
  void SetEditable(bool on);
  bool ReadOnly() const { return !editable_; }
  void SetReadOnly(bool on) { SetEditable(!on); }
  bool AlternatingRows() const { return alternating_; }
  void SetAlternatingRows(bool on);
  QColor AlternateColor = QColor(244, 244, 244);
  // Columns share the grid's width (no horizontal scrolling).
  bool ColumnAutoWidth() const { return autoWidth_; }
  void SetColumnAutoWidth(bool on);
  bool ShowFooter() const { return showFooter_; }
  void SetShowFooter(bool on);
  // A title click sorts the view's rows itself (views); the data grid leaves
  // sorting to its handler.
  bool SortOnTitleClick = false;
  // Enter moves to the next cell as Tab does (an open editor's text is taken
  // first), and both go from a row's last cell to the first cell of the next
  // row; from the last row's last cell Enter stays and Tab leaves the grid.
  bool EnterMovesToNextCell = false;

  // --- the focused cell -------------------------------------------------------------
  int FocusedColumnIndex() const;
  void SetFocusedColumnIndex(int i);
  GridColumn* FocusedColumn() const;
  // The view row that shows the current record, -1 when none.
  int FocusedViewRow() const;

  // --- rows the view holds ------------------------------------------------------------
  // Records after the view's filter, in the view's order (groups included
  // whether expanded or not).
  int ViewRecordCount() const;
  GridRecord ViewRecord(int i) const;
  // Makes the record the dataset's current one.
  void GotoViewRecord(int i);
  // Filter of the view's own (null: every record).
  void SetFilter(std::function<bool(const GridRecord&)> filter);
  bool Filtered() const { return static_cast<bool>(filter_); }
  // Rows shown (group rows and the records of expanded groups).
  int ViewRowCount() const;
  bool IsGroupRow(int viewRow) const;
  // The record of a view row (invalid for a group row).
  GridRecord RecordOfViewRow(int viewRow) const;
  // "Pedido: 12  ..." — the caption, value and group totals of a group row.
  std::string GroupRowText(int viewRow) const;
  int GroupLevelOfRow(int viewRow) const;
  bool Grouped() const;
  void FullExpand();
  void FullCollapse();
  void SetGroupExpanded(int viewRow, bool expanded);
  bool GroupExpanded(int viewRow) const;
  // The columns grouped by, in level order.
  std::vector<GridColumn*> GroupColumns() const;

  // --- summaries ------------------------------------------------------------------------
  std::vector<SummaryItem> FooterSummaries;
  std::vector<SummaryItem> GroupSummaries;
  // Call after changing the summary lists.
  void SummariesChanged();
  // The footer text of a summary item, over the rows the view holds.
  std::string FooterText(int item) const;
  // The footer text shown under a column ("" when it has no total).
  std::string FooterTextOfColumn(const GridColumn* c) const;
  std::function<void(GridView*, const SummaryItem&, double value, std::string& text)> OnGetSummaryText;

  // --- sizes ------------------------------------------------------------------------------
  // Widens or narrows each visible column to its title and the texts of the
  // rows the view holds (the first few thousand).
  void ApplyBestFit();
  int RowHeight() const;
  void SetRowHeight(int h);

  // --- events -------------------------------------------------------------------------------
  NotifyEvent OnDblClick;
  // A mouse button released over the rows.
  NotifyEvent OnMouseUp;
  // A click on a cell of a record (the record is current by then).
  std::function<void(GridView*, GridColumn*)> OnCellClick;
  // The focused column changed: OnColExit for the one left, then OnColEnter.
  std::function<void(GridView*, GridColumn* left)> OnColExit;
  NotifyEvent OnColEnter;
  // A key in a cell's editor (Qt key code); set key to 0 to swallow it.
  std::function<void(GridView*, GridColumn*, int& key, int shift)> OnEditKeyDown;
  // After a title click (the column's sort order already changed when the view sorts).
  std::function<void(GridView*, GridColumn*)> OnTitleClick;
  // Before an editor opens on the focused record; set allow to false to refuse.
  std::function<void(GridView*, GridColumn*, bool& allow)> OnEditing;
  // The user changed a cell (written into the field; a check box posts right after).
  std::function<void(GridView*, GridColumn*)> OnEditValueChanged;
  // Colours and text of a cell about to be drawn.
  std::function<void(GridView*, CellDrawInfo&)> OnCustomDrawCell;
  // The hint (tool tip) of a record's cell; empty: none.
  std::function<void(GridView*, GridColumn*, const GridRecord&, std::string& hint)> OnGetCellHint;
  // The focused record changed.
  NotifyEvent OnFocusedRecordChanged;

  // --- acts as the user would ----------------------------------------------------------
  // A title click on a column.
  void ClickTitle(GridColumn* c);
  // Ticks or unticks the check box of a record's cell and posts (as a click does).
  void ToggleCheckBox(int viewRow, GridColumn* c);
  // Opens the editor on the focused cell (false when refused).
  bool EditFocusedCell();
  // Writes text into the focused cell as an editor would.
  void SetFocusedCellText(const std::string& text);
  // Writes text into a cell of the current record.
  void SetCellText(GridColumn* c, const std::string& text);
  // The hint a cell shows (OnGetCellHint); empty for group and detail rows.
  std::string CellHint(int viewRow, int column) const;
  // The last text OnValidate refused, until the next accepted one (empty: none).
  const std::string& RefusedCellText() const { return refusedText_; }
  // The cell as drawn (after OnCustomDrawCell).
  CellDrawInfo DrawInfo(int viewRow, int column) const;
  QTableView* Table() const;

  // --- listing ----------------------------------------------------------------------
  db::DataSet* ListingDataSet() const override { return DataSet(); }
  std::vector<ListingColumn> ListingColumns() const override;

  // --- used by the parts of the grid ------------------------------------------------------
  void ColumnAdded(GridColumn* c);
  void ColumnRemoved(GridColumn* c);
  void ColumnChanged(GridColumn* c);
  // The column's band changed: it moves among the others.
  void ColumnBandChanged(GridColumn* c);
  void LayoutChanged();
  virtual bool RowSelected(int viewRow) const;
  virtual void EnterPressed(bool& handled);
  virtual void RowClicked(Qt::KeyboardModifiers) {}
  void DataEvent(db::DataEvent e, db::Field* f);
  void CurrentViewRowChanged(int viewRow);
  // Makes the record current (posting or dropping a record being edited first).
  void MoveToRecord(const GridRecord& r);
  void DoEditValueChanged(GridColumn* c);
  // Opens the cell's editor again once the refusal's message is gone.
  void ReopenRefusedCell(int viewRow, int column);
  bool CanEditCell(int viewRow, GridColumn* c) const;
  bool AskEditing(GridColumn* c);
  void TitleClicked(int column);
  void DoubleClicked();
  void MouseReleased();
  void CellClicked(int viewRow, int column);
  void FocusedColumnChanged(int before, int now);
  bool EditKey(GridColumn* c, QKeyEvent* e);
  int ViewRowOfDataRow(int dataRow) const;
  void SyncCurrentFromDataSet();
  void RebuildRows();
  void ColumnResized(int column, int width);
  // Brings rows and the focused row up to date with the dataset now (the
  // grid otherwise catches up once control returns to the event loop, so a
  // routine walking or changing many records pays almost nothing for it).
  void Flush();
  int ModelRowCount() const { return modelRows_; }
  void ReportPaintFailure(std::exception_ptr e);
  bool syncing_ = false;
  int keptColumn_ = -1;  // the current column across a rebuild of the rows
  // Inside Qt's calls into the model and painting: no rebuilding there.
  mutable int qtSide_ = 0;
  mutable bool painting_ = false;

protected:
  void ApplyColumns();
  void UpdateStrips();
  // The dataset's rows were replaced (reopened: true) or changed.
  virtual void DataReset(bool reopened) { (void)reopened; }

  std::vector<GridColumn*> columns_;
  std::vector<GridBand> bands_;
  bool showBands_ = false;
  bool editable_ = true;
  bool alternating_ = false;
  bool autoWidth_ = false;
  bool showFooter_ = false;
  std::function<bool(const GridRecord&)> filter_;
  std::string refusedText_;

  struct Group {
    int level;
    std::string key;      // the group value's text (with the parents' keys)
    std::string valueText;
    int first, last;      // range in records_
  };
  struct Entry {
    int dataRow;  // -1 for a group row
    int group;    // index into groups_ for a group row
    int master = -1;  // detail rows: the master's data row
    int detail = -1;  // detail rows: index into its rows, -1 the captions row
  };
  // Expanded masters by data row, with the rows read at expansion.
  std::map<int, std::vector<GridDetailRow>> details_;
  // The footer texts of each master's detail rows, read with them; they
  // count only while the master is in details_.
  std::map<int, GridDetailRow> detailFooters_;
  // While a master's detail rows are read: the totals AppendDetailRows adds to.
  struct DetailTotals;
  mutable DetailTotals* detailTotals_ = nullptr;
  void ReadDetailRows(const GridRecord& master, std::vector<GridDetailRow>& rows);
  // The dataset's row count when they were read: rows added or removed
  // shift the data rows, so the details would sit under other masters.
  int detailDataRows_ = 0;
  const Entry* EntryOf(int viewRow) const;
  friend class GridStrip;
  // The fixed bands' tables, made with the first band fixed on their side.
  GridTable* fixedLeft_ = nullptr;
  GridTable* fixedRight_ = nullptr;
  GridTable* SideTable(BandFixed side);
  QHBoxLayout* middle_ = nullptr;
  bool built_ = false;
  GridTable* TableOfColumn(int column) const;
  void ApplyFixedBands();
  // The three tables' rows up and down: the value the last scroll asked for,
  // given again to a table whose range changes (rows added or removed, a
  // table laid out after the others), so a stale range cannot leave it a row off.
  void AlignVerticalScroll();
  int wantedScroll_ = 0;
  bool scrollAligning_ = false;
  // Identity (no filter, sort or grouping): view row = data row.
  bool identity_ = true;
  std::vector<int> records_;
  std::vector<Group> groups_;
  std::vector<Entry> rows_;
  std::vector<int> viewRowOfData_;
  std::set<std::string> expanded_;
  mutable std::vector<std::string> footerCache_;
  mutable bool footerValid_ = false;

  void BuildEntries();
  void EnsureRows() const;
  void MarkStale();
  void ScheduleFlush();
  bool rowsStale_ = false;
  bool syncPending_ = false;
  bool flushScheduled_ = false;
  bool paintFailed_ = false;
  int modelRows_ = 0;
  int DataRowCount() const;
  double Summarize(const SummaryItem& s, int first, int last) const;
  std::string SummaryText(const SummaryItem& s, double v) const;

  class Link;
  std::unique_ptr<Link> link_;
  GridModel* model_ = nullptr;
  GridTable* table_ = nullptr;
  GridStrip* bandStrip_ = nullptr;
  GridStrip* footer_ = nullptr;
};

// The data grid: columns over a data source, a title click handed to the
// screen, a move to the next column for Enter (back to the first from the
// last, the row unchanged), and optionally several rows marked by bookmarks.
class DBGrid : public GridView {
public:
  DBGrid(Component* owner, std::string_view name, QWidget* parent = nullptr);

  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool on);
  // The marked rows, in the order they were marked.
  const std::vector<db::Bookmark>& SelectedRows() const { return selected_; }
  int SelectedCount() const { return static_cast<int>(selected_.size()); }
  bool CurrentRowSelected() const;
  void SetCurrentRowSelected(bool on);
  void ClearSelection();
  // Marks every record, first to last; the current record stays.
  void SelectAll();

  // The next column to the right, the first after the last; the row stays.
  // The base forms' Enter rule calls it and leaves the key to the grid.
  void SelectNextColumn();
  // Enter reaching the grid moves to the next column itself. Off by default:
  // a form whose Enter rule already moved the column must not move it twice.
  bool EnterMovesToNextColumn = false;

  bool RowSelected(int viewRow) const override;
  void EnterPressed(bool& handled) override;
  void RowClicked(Qt::KeyboardModifiers mods) override;

protected:
  void DataReset(bool reopened) override {
    if (reopened) selected_.clear();
  }

private:
  void SelectRange(int fromRow, int toRow);
  bool multiSelect_ = false;
  std::vector<db::Bookmark> selected_;
  int anchorRow_ = -1;
};

// The table view: sorting by title click, grouping, summaries and check-box
// columns, as the newer screens use.
class GridTableView : public GridView {
public:
  GridTableView(Component* owner, std::string_view name, QWidget* parent = nullptr);
};

// The banded table view: columns under band captions.
class GridBandedTableView : public GridView {
public:
  GridBandedTableView(Component* owner, std::string_view name, QWidget* parent = nullptr);
};

}  // namespace ui
