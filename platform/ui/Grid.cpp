#include "platform/ui/Grid.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <latch>
#include <unordered_set>

#include "platform/db/FormatFloat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

namespace ui {

namespace {

// Reads the dataset's rows without moving its cursor.
struct RowAccess : db::DataSet {
  static int Count(const db::DataSet& d) { return RawRowCount(d); }
  static const std::vector<db::Value>& Row(const db::DataSet& d, int i) { return RawRow(d, i); }
};

int RecordCountOf(const db::DataSet* ds) {
  if (!ds || !ds->Active()) return 0;
  return RowAccess::Count(*ds) + (ds->State() == db::DataSetState::Insert ? 1 : 0);
}

// The record being edited or inserted lives in the dataset's edit buffer,
// which the field reads; every other row is read from the stored rows, by
// reference: a total, a sort or a paint reads many cells and copies none.
class RowReader {
public:
  explicit RowReader(const db::DataSet& ds)
      : ds_(ds), active_(ds.Active()), cur_(ds.RecNo() - 1), state_(ds.State()), stored_(active_ ? RowAccess::Count(ds) : 0) {}
  // `held` keeps a value read through the field (the record being edited).
  const db::Value& At(int row, const db::Field& f, db::Value& held) const {
    static const db::Value none;
    if (!active_ || row < 0 || f.Index() < 0) return none;
    if (state_ == db::DataSetState::Insert) {
      if (row == cur_) return held = f.Value();
      if (row > cur_) --row;
    } else if (state_ == db::DataSetState::Edit && row == cur_) {
      return held = f.Value();
    }
    if (row >= stored_) return none;
    const auto& vals = RowAccess::Row(ds_, row);
    const auto i = static_cast<size_t>(f.Index());
    return i < vals.size() ? vals[i] : none;
  }

  // The stored values of `row` when a walk may read them in place: null for
  // the record being edited or inserted (read through At) and past the end.
  const std::vector<db::Value>* Stored(int row) const {
    if (!active_ || row < 0) return nullptr;
    if (state_ == db::DataSetState::Insert) {
      if (row == cur_) return nullptr;
      if (row > cur_) --row;
    } else if (state_ == db::DataSetState::Edit && row == cur_) {
      return nullptr;
    }
    if (row >= stored_) return nullptr;
    return &RowAccess::Row(ds_, row);
  }

private:
  const db::DataSet& ds_;
  bool active_;
  int cur_;
  db::DataSetState state_;
  int stored_;
};

db::Value CellValue(const db::DataSet& ds, int row, const db::Field& f) {
  db::Value held;
  return RowReader(ds).At(row, f, held);
}

std::string DisplayTextOf(const db::Field& f, const db::Value& v) {
  if (v.IsNull()) return {};
  const auto t = f.DataType();
  if (f.IsNumeric() && !f.DisplayFormat.empty()) return db::FormatFloat(f.DisplayFormat, v.AsFloat());
  if ((t == db::FieldType::Date || t == db::FieldType::DateTime) && !f.DisplayFormat.empty())
    return db::FormatDateTime(f.DisplayFormat, v.AsFloat());
  if (t == db::FieldType::String && !f.EditMask.empty()) return db::FormatMaskText(f.EditMask, v.AsString());
  return f.FormatValue(v);
}

int CompareValues(const db::Value& a, const db::Value& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
  if (a.IsNumber() && b.IsNumber()) {
    const double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.IsText() && b.IsText()) {
    // Texts compare in place (a sort compares each row many times).
    const int c = std::get<std::string>(a.raw()).compare(std::get<std::string>(b.raw()));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const std::string x = a.AsString(), y = b.AsString();
  return x < y ? -1 : (x > y ? 1 : 0);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The column that carries the expand box of master rows: the leftmost shown.
int ExpanderColumnOf(const GridView* v) {
  if (!v->HasDetailLevel()) return -1;
  for (BandFixed side : {BandFixed::Left, BandFixed::None, BandFixed::Right})
    for (GridColumn* c : v->Columns())
      if (c->Visible() && v->ColumnFixed(c) == side) return c->Index();
  return -1;
}

// Asks for a whole repaint of a widget unless one is already pending: a
// routine changing every record of a dataset asks once per record, and each
// request costs Qt a walk up the widget tree. `pending` is cleared by the
// widget's paint; a hidden widget is never marked (Qt ignores the request and
// paints it whole when it shows).
void UpdateOnce(QWidget* w, bool& pending) {
  if (pending) return;
  if (!w->isVisible() || !w->updatesEnabled()) return;
  pending = true;
  w->update();
}

// The palettes cells are drawn with: the view's own with the text in one
// colour. A palette copies itself whole on its first change, which for every
// cell of a page costs more than its text; the few colours a page uses are
// made once and handed out shared, until the view's palette changes.
class InkPalettes {
public:
  void Apply(QPalette& p, const QColor& ink) {
    if (p.cacheKey() != baseKey_) {
      made_.clear();
      baseKey_ = p.cacheKey();
    }
    const QPalette::ColorGroup current = p.currentColorGroup();
    for (const auto& [c, made] : made_)
      if (c == ink) {
        p = made;
        p.setCurrentColorGroup(current);
        return;
      }
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText})
      for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (p.color(g, role) != ink) {
          p.setColor(role, ink);
          break;
        }
    // A screen colouring by a value could ask for many: the list stays short.
    if (made_.size() >= 16) made_.clear();
    made_.emplace_back(ink, p);
  }

private:
  qint64 baseKey_ = 0;
  std::vector<std::pair<QColor, QPalette>> made_;
};

// A fixed band's table shows the middle's model and selection. It takes them
// only once a band gives it columns: a table with the model keeps a header
// section per row, laid out again on every reset of the rows.
void AttachSideTable(QTableView* side, QTableView* middle) {
  if (side->model() == middle->model()) return;
  side->setModel(middle->model());
  QItemSelectionModel* own = side->selectionModel();
  side->setSelectionModel(middle->selectionModel());
  delete own;
}

constexpr int kExpanderWidth = 16;
constexpr int kDetailIndent = 24;

}  // namespace

// --- GridRecord --------------------------------------------------------------------

db::Value GridRecord::Value(const db::Field& f) const { return ds_ ? CellValue(*ds_, row_, f) : db::Value(); }

db::Value GridRecord::Value(const std::string& fieldName) const {
  if (!ds_) return {};
  return Value(ds_->FieldByName(fieldName));
}

std::string GridRecord::DisplayText(const db::Field& f) const { return DisplayTextOf(f, Value(f)); }

std::string GridRecord::DisplayText(const std::string& fieldName) const {
  if (!ds_) return {};
  return DisplayText(ds_->FieldByName(fieldName));
}

bool GridRecord::IsCurrent() const { return ds_ && ds_->Active() && ds_->RecNo() - 1 == row_; }

// --- the Qt parts -------------------------------------------------------------------------

struct QtSide {
  explicit QtSide(const GridView* v) : view(v) { ++view->qtSide_; }
  ~QtSide() { --view->qtSide_; }
  const GridView* view;
};

class GridView::Link : public db::DataLink {
public:
  explicit Link(GridView* v) : view(v) {}
  void OnDataEvent(db::DataEvent e, db::Field* f) override {
    if (view) view->DataEvent(e, f);
  }
  GridView* view;
};

class GridModel : public QAbstractTableModel {
public:
  explicit GridModel(GridView* v) : QAbstractTableModel(v), view(v) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : view->ModelRowCount(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : view->ColumnCount(); }

  QVariant data(const QModelIndex& idx, int role) const override {
    QtSide side(view);
    if (!idx.isValid() || idx.column() >= view->ColumnCount()) return {};
    const int row = idx.row();
    if (view->IsDetailRow(row)) return {};
    if (view->IsGroupRow(row)) {
      if (role == Qt::DisplayRole && idx.column() == 0) return Q(view->GroupRowText(row));
      return {};
    }
    GridColumn* c = view->Column(idx.column());
    switch (role) {
      case Qt::DisplayRole:
        // The painting delegate takes the text from DrawInfo; no second formatting.
        if (c->Kind() == ColumnKind::CheckBox || view->painting_) return {};
        return Q(c->CellText(view->RecordOfViewRow(row)));
      case Qt::EditRole: {
        db::Field* f = c->Field();
        return f ? Q(f->Text()) : QVariant();
      }
      case Qt::CheckStateRole: {
        if (c->Kind() != ColumnKind::CheckBox) return {};
        db::Field* f = c->Field();
        if (!f) return {};
        const db::Value v = view->RecordOfViewRow(row).Value(*f);
        return f->FormatValue(v) == c->ValueChecked ? Qt::Checked : Qt::Unchecked;
      }
      case Qt::TextAlignmentRole: return static_cast<int>(c->Alignment());
      case Qt::ToolTipRole: {
        if (!view->OnGetCellHint) return {};
        const std::string hint = view->CellHint(row, idx.column());
        return hint.empty() ? QVariant() : QVariant(Q(hint));
      }
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    QtSide side(view);
    if (o != Qt::Horizontal || section < 0 || section >= view->ColumnCount()) return {};
    GridColumn* c = view->Column(section);
    if (role == Qt::DisplayRole) return Q(c->Caption());
    if (role == Qt::TextAlignmentRole) return static_cast<int>(c->TitleAlignment());
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& idx) const override {
    QtSide side(view);
    if (!idx.isValid()) return Qt::NoItemFlags;
    if (view->IsDetailRow(idx.row())) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (idx.column() < view->ColumnCount() && view->Column(idx.column())->Kind() == ColumnKind::Text &&
        view->CanEditCell(idx.row(), view->Column(idx.column())))
      f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex& idx, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !idx.isValid()) return false;
    bool ok = false;
    Dispatch(view, [&] {
      // The editor belongs to the record still current (the grid moves the
      // dataset only after the editor has been committed).
      view->SetCellText(view->Column(idx.column()), value.toString().toStdString());
      ok = true;
    });
    return ok;
  }

  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void RowChanged(int row) {
    if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  void AllChanged() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
  }

  GridView* view;
};

class GridDelegate : public QStyledItemDelegate {
public:
  explicit GridDelegate(GridView* v) : QStyledItemDelegate(v), view(v) {}

  // A cell too narrow for its text shows the whole text when the mouse rests on it (a refusal,
  // a long name), unless the grid gives the cell a hint of its own.
  bool helpEvent(QHelpEvent* e, QAbstractItemView* v, const QStyleOptionViewItem& option,
                 const QModelIndex& idx) override {
    if (e && e->type() == QEvent::ToolTip && idx.isValid() && !idx.data(Qt::ToolTipRole).isValid()) {
      const QString texto = idx.data(Qt::DisplayRole).toString();
      const int margem = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) * 2 + 4;
      if (!texto.isEmpty() && option.fontMetrics.horizontalAdvance(texto) > option.rect.width() - margem) {
        QToolTip::showText(e->globalPos(), texto, v->viewport(), option.rect);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(e, v, option, idx);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& idx) const override {
    QtSide side(view);
    if (view->IsDetailRow(idx.row())) {
      PaintDetail(p, option, idx.row());
      return;
    }
    QStyleOptionViewItem opt(option);
    const bool group = view->IsGroupRow(idx.row());
    QImage marker;
    QPoint markerAt;
    view->painting_ = !group;
    initStyleOption(&opt, idx);
    view->painting_ = false;
    const bool focus = opt.state & QStyle::State_HasFocus;
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (group) {
      opt.backgroundBrush = QColor(228, 228, 228);
      opt.font.setBold(true);
      opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
      CellDrawInfo info = view->DrawInfo(idx.row(), idx.column());
      opt.backgroundBrush = info.Background;
      // A tick box keeps its own colours on the selected row, where the text is in the
      // highlight's colour: the style draws the tick in the text colour, on its white box.
      const QColor ink = view->Column(idx.column())->Kind() == ColumnKind::CheckBox ? option.palette.color(QPalette::Text)
                                                                                    : info.FontColor;
      inks.Apply(opt.palette, ink);
      opt.text = Q(info.Text);
      if (!opt.text.isEmpty()) opt.features |= QStyleOptionViewItem::HasDisplay;
      if (info.Bold) opt.font.setBold(true);
      if (info.Italic) opt.font.setItalic(true);
      if (info.StrikeOut) opt.font.setStrikeOut(true);
      if (info.Underline) opt.font.setUnderline(true);
      marker = info.Image;
      markerAt = info.ImageOffset;
    }
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    if (!group && idx.column() == ExpanderColumnOf(view)) {
      // The expand box of a master row, left of the cell's text.
      const QRect box(opt.rect.left(), opt.rect.top(), kExpanderWidth, opt.rect.height());
      p->fillRect(box, opt.backgroundBrush);
      const QRect sq(box.left() + 3, box.center().y() - 4, 9, 9);
      p->save();
      p->setPen(opt.palette.color(QPalette::Text));
      p->drawRect(sq);
      p->drawLine(sq.left() + 2, sq.center().y(), sq.right() - 2, sq.center().y());
      if (!view->MasterExpanded(view->RecordOfViewRow(idx.row())))
        p->drawLine(sq.center().x(), sq.top() + 2, sq.center().x(), sq.bottom() - 2);
      p->restore();
      opt.rect.setLeft(opt.rect.left() + kExpanderWidth);
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    if (!marker.isNull()) p->drawImage(opt.rect.topLeft() + markerAt, marker);
    if (focus && view->FocusedColumnIndex() == idx.column() && !view->IsGroupRow(idx.row())) {
      p->save();
      p->setPen(QPen(opt.palette.color(QPalette::Text), 1, Qt::DotLine));
      p->drawRect(opt.rect.adjusted(0, 0, -1, -1));
      p->restore();
    }
  }

  // A detail row is drawn across the middle table's viewport (each cell
  // paints its slice); the fixed bands show its background only.
  void PaintDetail(QPainter* p, const QStyleOptionViewItem& option, int row) const {
    const bool captions = view->IsDetailCaptionRow(row);
    const bool footer = view->IsDetailFooterRow(row);
    const QPalette& pal = option.palette;
    const QColor bg = captions || footer ? pal.color(QPalette::Button) : QColor(250, 250, 236);
    p->fillRect(option.rect, bg);
    auto* table = qobject_cast<const QTableView*>(option.widget);
    if (!table || option.widget != static_cast<const QWidget*>(view->Table())) return;
    p->save();
    p->setClipRect(option.rect);
    int x = kDetailIndent;
    QFont f = option.font;
    f.setBold(captions || footer);
    p->setFont(f);
    for (size_t i = 0; i < view->DetailColumns.size(); ++i) {
      const GridDetailColumn& c = view->DetailColumns[i];
      const QRect cell(x, option.rect.top(), c.Width, option.rect.height());
      p->setPen(pal.color(QPalette::Midlight));
      p->drawRect(cell.adjusted(0, 0, -1, -1));
      p->setPen(pal.color(captions ? QPalette::ButtonText : QPalette::Text));
      const Qt::Alignment a = captions ? (Qt::AlignLeft | Qt::AlignVCenter) : c.Alignment;
      p->drawText(cell.adjusted(3, 0, -3, 0), static_cast<int>(a),
                  Q(view->DetailText(row, static_cast<int>(i))));
      x += c.Width;
    }
    p->restore();
  }

  bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& idx) override {
    if (idx.column() < view->ColumnCount() && view->Column(idx.column())->Kind() == ColumnKind::CheckBox &&
        !view->IsGroupRow(idx.row())) {
      const bool click = e->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
      const bool key = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
      if (click || key) {
        GridColumn* c = view->Column(idx.column());
        const int row = idx.row();
        Dispatch(view, [&] { view->ToggleCheckBox(row, c); });
        return true;
      }
      return e->type() == QEvent::MouseButtonDblClick;
    }
    return QStyledItemDelegate::editorEvent(e, m, o, idx);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& idx) const override {
    GridColumn* c = idx.column() < view->ColumnCount() ? view->Column(idx.column()) : nullptr;
    QWidget* editor = nullptr;
    if (c && !c->PickItems.empty()) {
      // A list of values: each shown by its text, the value kept with it.
      auto* cb = new QComboBox(parent);
      for (const GridColumn::PickItem& item : c->PickItems) cb->addItem(Q(item.Text), Q(item.Value));
      editor = cb;
    } else if (c && !c->PickList.empty()) {
      // A pick-list column offers its texts only.
      auto* cb = new QComboBox(parent);
      for (const std::string& item : c->PickList) cb->addItem(Q(item));
      editor = cb;
    } else {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      if (c) {
        if (db::Field* f = c->Field(); f && f->Size() > 0 && f->DataType() == db::FieldType::String)
          e->setMaxLength(f->Size());
        if (c->MaxLength > 0 && c->MaxLength < e->maxLength()) e->setMaxLength(c->MaxLength);
        if (!c->EditMask.empty()) {
          e->setInputMask(Edit::QtInputMask(c->EditMask));
          StartsAtTheMasksFirstPosition(e);
        }
        e->setAlignment(c->Alignment());
      }
      editor = e;
    }
    if (c && c->HasButton) {
      if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        QPixmap dots(16, 16);
        dots.fill(Qt::transparent);
        QPainter p(&dots);
        p.drawText(dots.rect(), Qt::AlignCenter, QStringLiteral("..."));
        p.end();
        QAction* a = e->addAction(QIcon(dots), QLineEdit::TrailingPosition);
        a->setObjectName("GridButton");
        GridView* v = view;
        QObject::connect(a, &QAction::triggered, e, [v, c] {
          if (c->OnButtonClick) Dispatch(v, [&] { c->OnButtonClick(c); });
        });
      }
    }
    editor->setProperty("talvoColumn", idx.column());
    editor->installEventFilter(const_cast<GridDelegate*>(this));
    openEditor = editor;
    openIndex = idx;
    return editor;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    // A box or dialog the edit itself opened (a refusal, a lookup) takes the focus from the editor:
    // the editor stays open under it, neither committed nor closed from inside that window's loop
    // (which would destroy it under the commit still running), and has the focus back after it.
    if (o == openEditor && (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide) &&
        (committing > 0 || ModalOver(static_cast<QWidget*>(o))))
      return true;
    if (e->type() == QEvent::KeyPress && o == openEditor) {
      const int col = o->property("talvoColumn").toInt();
      if (col >= 0 && col < view->ColumnCount() && view->EditKey(view->Column(col), static_cast<QKeyEvent*>(e)))
        return true;
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (view->EnterMovesToNextCell && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        // As Tab: the text goes into the cell, then the next cell is edited.
        // Told to the table the editor belongs to only: the grid's three tables share this delegate,
        // and the others would each complain of an editor not theirs.
        QPointer<QWidget> editor = static_cast<QWidget*>(o);
        QAbstractItemView* dona =
            editor->parentWidget() ? qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget()) : nullptr;
        if (!dona) {
          emit const_cast<GridDelegate*>(this)->commitData(editor);
          if (editor) emit const_cast<GridDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::EditNextItem);
          return true;
        }
        QMetaObject::invokeMethod(dona, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor.data()));
        if (editor)
          QMetaObject::invokeMethod(dona, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor.data()),
                                    Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::EditNextItem));
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(o, e);
  }
  void setEditorData(QWidget* editor, const QModelIndex& idx) const override {
    const QString text = idx.data(Qt::EditRole).toString();
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      cb->setCurrentIndex(PorValor(idx) ? cb->findData(text) : cb->findText(text));
      cb->setProperty("talvoShown", text);
    } else {
      auto* e = static_cast<QLineEdit*>(editor);
      if (reopenIndex.isValid() && reopenIndex == idx) {
        // Opened again after a refusal: the refused text stays to be corrected.
        e->setText(reopenText);
        e->setModified(true);
        reopenIndex = QPersistentModelIndex();
      } else {
        e->setText(text);
      }
    }
  }
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& idx) const override {
    QString text;
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      text = PorValor(idx) ? cb->currentData().toString() : cb->currentText();
      if (text == cb->property("talvoShown").toString()) return;
      cb->setProperty("talvoShown", text);
    } else {
      auto* e = static_cast<QLineEdit*>(editor);
      if (!e->isModified()) return;
      e->setModified(false);
      text = e->text();
      const int col = editor->property("talvoColumn").toInt();
      if (col >= 0 && col < view->ColumnCount() && !view->Column(col)->EditMask.empty()) {
        // A masked cell stores what its mask keeps; one with nothing typed is empty.
        bool preenchido = false;
        text = Q(Edit::MaskedText(e->displayText(), view->Column(col)->EditMask, &preenchido));
        if (!preenchido) text.clear();
      }
    }
    {
      // The field's checks may show a box: the editor must outlive them (eventFilter).
      QPointer<QWidget> vivo(editor);
      ++committing;
      struct Fim {
        int& n;
        ~Fim() { --n; }
      } fim{committing};
      m->setData(idx, text, Qt::EditRole);
      if (!vivo) return;
    }
    if (!view->RefusedCellText().empty() && qobject_cast<QLineEdit*>(editor)) {
      // The cell keeps the refused text: its editor opens again on it.
      reopenIndex = QPersistentModelIndex(idx);
      reopenText = text;
      view->ReopenRefusedCell(idx.row(), idx.column());
    }
  }
  // The column's list holds values named by texts (PickItems).
  bool PorValor(const QModelIndex& idx) const {
    return idx.column() < view->ColumnCount() && !view->Column(idx.column())->PickItems.empty();
  }
  // A post while the editor is open (the dataset asks its controls for their
  // pending text) takes the editor's text first.
  void CommitOpen(QAbstractItemModel* m) {
    if (openEditor && openIndex.isValid()) setModelData(openEditor, m, openIndex);
  }

  // A modal window other than the editor's own is up: the focus went to it, not elsewhere in the grid.
  static bool ModalOver(QWidget* editor) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != editor->window() && !modal->isAncestorOf(editor);
  }

  mutable int committing = 0;
  mutable QPointer<QWidget> openEditor;
  mutable QPersistentModelIndex openIndex;
  mutable QPersistentModelIndex reopenIndex;
  mutable QString reopenText;
  mutable InkPalettes inks;

  GridView* view;
};

namespace {

// Whether a change to a view row can show: the row on screen, or an editor
// open (it takes the field's new value).
bool RowMayShow(const QTableView* t, int viewRow) {
  if (auto* d = dynamic_cast<GridDelegate*>(t->itemDelegate()); d && d->openEditor) return true;
  if (!t->isVisible()) return false;
  const int y = t->rowViewportPosition(viewRow);
  // -1 also stands for a row one pixel above the top.
  return y == -1 || (y > -t->rowHeight(viewRow) && y < t->viewport()->height());
}

}  // namespace

class GridTable : public QTableView {
public:
  // A side table shows the columns of a fixed band over the same model and
  // selection; the middle table alone reports moves to the grid.
  explicit GridTable(GridView* v, bool sideTable = false) : QTableView(v), view(v), side(sideTable) {}

  bool EditNow() {
    const QModelIndex idx = currentIndex();
    if (!idx.isValid()) return false;
    return edit(idx, QAbstractItemView::AllEditTriggers, nullptr);
  }
  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // Enter's move: the next cell, as Tab goes.
  void NextCell() {
    const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
    if (next.isValid()) setCurrentIndex(next);
  }
  // The whole viewport repainted once, however often asked before it is.
  void RepaintRows() { UpdateOnce(viewport(), repaintPending); }
  // Room under the rows of a side table, level with the middle's scroll bar.
  void CommitOpenEditor() {
    if (auto* d = dynamic_cast<GridDelegate*>(itemDelegate())) d->CommitOpen(model());
  }

protected:
  bool edit(const QModelIndex& idx, EditTrigger trigger, QEvent* event) override {
    if (!idx.isValid() || idx.column() >= view->ColumnCount()) return false;
    GridColumn* c = view->Column(idx.column());
    if (c->Kind() == ColumnKind::CheckBox) return QTableView::edit(idx, trigger, event);
    if (trigger != QAbstractItemView::AllEditTriggers && !(editTriggers() & trigger)) return QTableView::edit(idx, trigger, event);
    if (state() == QAbstractItemView::EditingState) return QTableView::edit(idx, trigger, event);
    if (!view->CanEditCell(idx.row(), c)) return false;
    if (!view->AskEditing(c)) return false;
    return QTableView::edit(idx, trigger, event);
  }
  void keyPressEvent(QKeyEvent* e) override {
    view->Flush();
    const int row = currentIndex().row();
    if (view->HasDetailLevel() && !Editing() && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
      const GridRecord r = view->RecordOfViewRow(row);
      if (r.IsValid()) {
        const bool open = e->key() == Qt::Key_Plus;
        Dispatch(view, [&] { view->SetMasterExpanded(r, open); });
        return;
      }
    }
    if (view->IsGroupRow(row) && !Editing()) {
      const int k = e->key();
      if (k == Qt::Key_Right || k == Qt::Key_Plus || k == Qt::Key_Left || k == Qt::Key_Minus ||
          k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
        const bool open = k == Qt::Key_Right || k == Qt::Key_Plus ? true
                          : k == Qt::Key_Left || k == Qt::Key_Minus ? false
                                                                     : !view->GroupExpanded(row);
        view->SetGroupExpanded(row, open);
        setCurrentIndex(model()->index(row, 0));
        return;
      }
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !Editing()) {
      bool handled = false;
      view->EnterPressed(handled);
      if (handled) return;
    }
    QTableView::keyPressEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    view->Flush();
    const QModelIndex at = indexAt(e->position().toPoint());
    const bool onBox = e->button() == Qt::LeftButton && at.isValid() && at.column() == ExpanderColumnOf(view) &&
                       view->RecordOfViewRow(at.row()).IsValid() &&
                       e->position().toPoint().x() - visualRect(at).left() < kExpanderWidth;
    QTableView::mousePressEvent(e);
    if (onBox) {
      const GridRecord r = view->RecordOfViewRow(at.row());
      Dispatch(view, [&] { view->SetMasterExpanded(r, !view->MasterExpanded(r)); });
      return;
    }
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid()) view->RowClicked(e->modifiers());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A click handler run by the release may close the grid's form: told only while it lives.
    const QPointer<GridView> alive(view);
    QTableView::mouseReleaseEvent(e);
    if (alive) view->MouseReleased();
  }
  void currentChanged(const QModelIndex& now, const QModelIndex& before) override {
    QTableView::currentChanged(now, before);
    if (side) {
      viewport()->update();
      return;
    }
    if (now.isValid() && now.row() != before.row()) view->CurrentViewRowChanged(now.row());
    if (now.isValid() && before.isValid() && now.column() != before.column())
      view->FocusedColumnChanged(before.column(), now.column());
    viewport()->update();
  }
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override {
    if (action == MoveNext && view->EnterMovesToNextCell && !side) {
      // The last row's last cell has no next one: Qt would go back to the first row.
      const QModelIndex now = currentIndex();
      const QModelIndex next = QTableView::moveCursor(action, mods);
      if (now.isValid() && next.isValid() && next.row() < now.row()) return {};
      return next;
    }
    return QTableView::moveCursor(action, mods);
  }
  void scrollContentsBy(int dx, int dy) override {
    QTableView::scrollContentsBy(dx, dy);
    if (dx) view->LayoutChanged();
  }
  void paintEvent(QPaintEvent* e) override {
    repaintPending = false;
    QTableView::paintEvent(e);
  }

public:
  GridView* view;
  bool side;
  bool repaintPending = false;
};

// Band captions above the column titles, or the footer totals below the rows,
// painted in line with the table's columns.
class GridStrip : public QWidget {
public:
  GridStrip(GridView* v, GridTable* t, bool footer) : QWidget(v), view(v), table(t), isFooter(footer) {
    setFixedHeight(fontMetrics().height() + 8);
  }
  // Repainted once, however often asked before it is.
  void Repaint() { UpdateOnce(this, repaintPending); }

protected:
  void paintEvent(QPaintEvent*) override {
    repaintPending = false;
    QtSide side(view);
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
    // The fixed bands' tables and the middle one, each painting its own
    // columns clipped to its viewport (in the strip's coordinates). A band hidden
    // within the grid is skipped; a grid not on screen yet (a picture of a form
    // before it shows) paints all the same.
    for (GridTable* t : {table, view->fixedLeft_, view->fixedRight_}) {
      if (!t || !t->isVisibleTo(view)) continue;
      const QPoint origin = t->viewport()->mapTo(view, QPoint(0, 0)) - pos();
      p.save();
      p.setClipRect(origin.x(), 0, t->viewport()->width(), height());
      PaintColumns(p, t, origin.x());
      p.restore();
    }
  }

  void PaintColumns(QPainter& p, GridTable* t, int x0) {
    QHeaderView* h = t->horizontalHeader();
    if (isFooter) {
      for (int i = 0; i < view->ColumnCount() && i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const std::string text = view->FooterTextOfColumn(view->Column(i));
        if (text.empty()) continue;
        QRect r(x0 + h->sectionViewportPosition(i), 0, h->sectionSize(i), height());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(3, 0, -3, 0), static_cast<int>(view->Column(i)->Alignment()), Q(text));
      }
      return;
    }
    // Consecutive visible columns of one band share its caption.
    int start = -1, band = -1, right = 0;
    auto flush = [&] {
      // A band scrolled partly out of sight starts left of the strip.
      if (band < 0 || band >= static_cast<int>(view->Bands().size())) return;
      QRect r(start, 0, right - start, height() - 1);
      p.setPen(palette().color(QPalette::Mid));
      p.drawRect(r.adjusted(0, 0, -1, 0));
      p.setPen(palette().color(QPalette::ButtonText));
      p.drawText(r, Qt::AlignCenter, Q(view->Bands()[static_cast<size_t>(band)].Caption));
    };
    for (int vis = 0; vis < h->count(); ++vis) {
      const int i = h->logicalIndex(vis);
      if (h->isSectionHidden(i) || i >= view->ColumnCount()) continue;
      const int b = view->Column(i)->Band();
      const int x = x0 + h->sectionViewportPosition(i);
      if (b != band) {
        flush();
        start = x;
        band = b;
      }
      right = x + h->sectionSize(i);
    }
    flush();
  }

private:
  GridView* view;
  GridTable* table;
  bool isFooter;
  bool repaintPending = false;
};

// --- GridColumn ---------------------------------------------------------------------------

GridColumn::GridColumn(Component* owner, std::string_view name, GridView* view, const std::string& fieldName)
    : Component(owner, name), view_(view), fieldName_(fieldName) {
  if (view_) view_->ColumnAdded(this);
}

GridColumn::~GridColumn() {
  if (view_) view_->ColumnRemoved(this);
}

void GridColumn::BeforeDestruction() {
  Component::BeforeDestruction();
  if (view_) view_->ColumnRemoved(this);
  view_ = nullptr;
}

int GridColumn::Index() const {
  if (!view_) return -1;
  const auto& cs = view_->Columns();
  auto it = std::find(cs.begin(), cs.end(), this);
  return it == cs.end() ? -1 : static_cast<int>(it - cs.begin());
}

void GridColumn::SetFieldName(const std::string& f) {
  fieldName_ = f;
  if (view_) view_->ColumnChanged(this);
}

db::Field* GridColumn::Field() const {
  db::DataSet* ds = view_ ? view_->DataSet() : nullptr;
  if (!ds || fieldName_.empty()) return nullptr;
  db::Field* f = ds->FindField(fieldName_);
  return f && f->Index() >= 0 ? f : nullptr;
}

std::string GridColumn::Caption() const {
  if (captionSet_) return caption_;
  if (db::Field* f = Field()) return f->DisplayLabel();
  return fieldName_;
}

void GridColumn::SetCaption(const std::string& c) {
  caption_ = c;
  captionSet_ = true;
  if (view_) view_->ColumnChanged(this);
}

int GridColumn::Width() const {
  if (view_ && view_->Table() && visible_ && Index() >= 0) {
    const int w = view_->Table()->horizontalHeader()->sectionSize(Index());
    if (w > 0) return w;
  }
  return width_;
}

void GridColumn::SetWidth(int w) {
  width_ = std::max(0, w);
  if (view_) view_->ColumnChanged(this);
}

Qt::Alignment GridColumn::Alignment() const {
  if (alignmentSet_) return alignment_;
  db::Field* f = Field();
  if (f && f->IsNumeric()) return Qt::AlignRight | Qt::AlignVCenter;
  if (kind_ == ColumnKind::CheckBox) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

void GridColumn::SetAlignment(Qt::Alignment a) {
  alignment_ = a | Qt::AlignVCenter;
  alignmentSet_ = true;
  if (view_) view_->ColumnChanged(this);
}

void GridColumn::SetTitleAlignment(Qt::Alignment a) {
  titleAlignment_ = a | Qt::AlignVCenter;
  if (view_) view_->ColumnChanged(this);
}

void GridColumn::SetVisible(bool on) {
  visible_ = on;
  if (view_) view_->ColumnChanged(this);
}

void GridColumn::SetReadOnly(bool on) { readOnly_ = on; }

void GridColumn::SetKind(ColumnKind k) {
  kind_ = k;
  if (view_) view_->ColumnChanged(this);
}

void GridColumn::SetBand(int band) {
  band_ = band;
  if (view_) {
    view_->ColumnBandChanged(this);
  }
}

void GridColumn::SetSortOrder(SortOrder s) {
  sortOrder_ = s;
  if (view_) view_->RebuildRows();
}

void GridColumn::SetGroupIndex(int level) {
  groupIndex_ = level;
  if (view_) view_->RebuildRows();
}

std::string GridColumn::CellText(const GridRecord& r) const {
  std::string text;
  if (db::Field* f = Field()) {
    text = r.DisplayText(*f);
    if (!PickItems.empty()) {
      const std::string valor = f->FormatValue(r.Value(*f));
      for (const PickItem& i : PickItems)
        if (i.Value == valor) text = i.Text;
    }
  }
  if (OnGetDisplayText) OnGetDisplayText(const_cast<GridColumn*>(this), r, text);
  return text;
}

// --- GridView -------------------------------------------------------------------------------

GridView::GridView(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent), link_(std::make_unique<Link>(this)) {
  table_ = new GridTable(this);
  model_ = new GridModel(this);
  table_->setModel(model_);
  table_->setItemDelegate(new GridDelegate(this));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  table_->setWordWrap(false);
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  QHeaderView* vh = table_->verticalHeader();
  vh->hide();
  vh->setSectionResizeMode(QHeaderView::Fixed);
  vh->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  QHeaderView* hh = table_->horizontalHeader();
  hh->setSectionsClickable(true);
  hh->setHighlightSections(false);
  hh->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  hh->setMinimumSectionSize(8);

  QObject::connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (scrollAligning_) return;
    wantedScroll_ = v;
    AlignVerticalScroll();
  });
  QObject::connect(table_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { AlignVerticalScroll(); });
  // With a sideways scroll bar under the middle, the bands leave the same room.
  // (an empty bar of their own: margins would be undone by the table's own layout, and
  // a viewport of another height shows the last rows at other heights).
  QObject::connect(table_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    for (GridTable* t : {fixedLeft_, fixedRight_})
      if (t) t->setHorizontalScrollBarPolicy(max > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  });

  bandStrip_ = new GridStrip(this, table_, false);
  footer_ = new GridStrip(this, table_, true);
  bandStrip_->hide();
  footer_->hide();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addWidget(bandStrip_);
  middle_ = new QHBoxLayout();
  middle_->setContentsMargins(0, 0, 0, 0);
  middle_->setSpacing(0);
  middle_->addWidget(table_, 1);
  lay->addLayout(middle_, 1);
  lay->addWidget(footer_);
  setFocusProxy(table_);
  setFocusPolicy(Qt::StrongFocus);

  QObject::connect(hh, &QHeaderView::sectionClicked, this, [this](int i) { TitleClicked(i); });
  QObject::connect(hh, &QHeaderView::sectionResized, this, [this](int i, int, int w) { ColumnResized(i, w); });
  QObject::connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex&) { DoubleClicked(); });
  QObject::connect(table_, &QTableView::clicked, this, [this](const QModelIndex& i) { CellClicked(i.row(), i.column()); });
  built_ = true;
}

// A fixed band's table: over the same model and selection as the middle one
// (given with its first column, AttachSideTable), beside it, scrolled up and
// down with it. Made with the first band fixed on its side: most grids have
// none, and each table costs its opening.
GridTable* GridView::SideTable(BandFixed side) {
  GridTable*& slot = side == BandFixed::Left ? fixedLeft_ : fixedRight_;
  if (slot) return slot;
  auto* t = new GridTable(this, true);
  t->setItemDelegate(table_->itemDelegate());
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(table_->editTriggers());
  t->setWordWrap(false);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->verticalHeader()->hide();
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setDefaultSectionSize(RowHeight());
  t->horizontalHeader()->setHighlightSections(false);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  t->horizontalHeader()->setMinimumSectionSize(8);
  t->hide();
  QObject::connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) { TitleClicked(i); });
  QObject::connect(t->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int w) {
    if (syncing_ || i < 0 || i >= ColumnCount() || w <= 0) return;
    Column(i)->width_ = w;
    ApplyFixedBands();
  });
  QObject::connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex&) { DoubleClicked(); });
  QObject::connect(t, &QTableView::clicked, this, [this](const QModelIndex& i) { CellClicked(i.row(), i.column()); });
  QObject::connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (scrollAligning_) return;
    wantedScroll_ = v;
    AlignVerticalScroll();
  });
  QObject::connect(t->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { AlignVerticalScroll(); });
  t->setHorizontalScrollBarPolicy(table_->horizontalScrollBar()->maximum() > 0 ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);
  if (side == BandFixed::Left) middle_->insertWidget(0, t);
  else middle_->addWidget(t);
  slot = t;
  return t;
}

GridView::~GridView() {
  for (GridColumn* c : columns_) c->view_ = nullptr;
  link_->view = nullptr;
  link_->SetDataSource(nullptr);
}

QTableView* GridView::Table() const { return table_; }

db::DataSource* GridView::DataSource() const { return link_->GetDataSource(); }

void GridView::SetDataSource(db::DataSource* s) {
  link_->SetDataSource(s);
  DataReset(true);
  expanded_.clear();
  details_.clear();
  RebuildRows();
}

db::DataSet* GridView::DataSet() const { return link_->GetDataSet(); }

int GridView::DataRowCount() const {
  db::DataSet* ds = DataSet();
  if (!ds || !link_->Active()) return 0;
  return RecordCountOf(ds);
}

GridColumn* GridView::ColumnByFieldName(const std::string& field) const {
  for (GridColumn* c : columns_)
    if (SameText(c->FieldName(), field)) return c;
  return nullptr;
}

void GridView::CreateAllColumns() {
  db::DataSet* ds = DataSet();
  if (!ds) return;
  Component* owner = Owner() ? Owner() : this;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    const std::string& f = ds->Fields(i).FieldName();
    std::string name = Name().empty() ? std::string() : Name() + f;
    if (!name.empty() && owner->FindComponent(name)) name.clear();
    new GridColumn(owner, name, this, f);
  }
}

void GridView::HideColumnsOfField(const std::string& field) {
  for (GridColumn* c : columns_)
    if (SameText(c->FieldName(), field)) c->SetVisible(false);
}

void GridView::SetBands(std::vector<GridBand> bands) {
  bands_ = std::move(bands);
  ApplyFixedBands();
  LayoutChanged();
}

BandFixed GridView::ColumnFixed(const GridColumn* c) const {
  if (!showBands_ || !c || c->Band() < 0 || c->Band() >= static_cast<int>(bands_.size())) return BandFixed::None;
  return bands_[static_cast<size_t>(c->Band())].Fixed;
}

GridTable* GridView::TableOfColumn(int column) const {
  if (column < 0 || column >= ColumnCount()) return table_;
  switch (ColumnFixed(Column(column))) {
    case BandFixed::Left: return fixedLeft_ ? fixedLeft_ : table_;
    case BandFixed::Right: return fixedRight_ ? fixedRight_ : table_;
    case BandFixed::None: break;
  }
  return table_;
}

// Each column shows in exactly one of the three tables; a side table is as
// wide as its columns and hidden without any.
void GridView::ReopenRefusedCell(int viewRow, int column) {
  QPointer<GridView> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, viewRow, column] {
        if (!self || viewRow >= self->ViewRowCount() || column >= self->ColumnCount()) return;
        GridTable* t = self->TableOfColumn(column);
        const QModelIndex at = t->model()->index(viewRow, column);
        t->setCurrentIndex(at);
        t->setFocus();
        t->EditNow();
      },
      Qt::QueuedConnection);
}

void GridView::SetBandCaption(int band, const std::string& caption) {
  if (band < 0 || band >= static_cast<int>(bands_.size())) return;
  bands_[static_cast<size_t>(band)].Caption = caption;
  LayoutChanged();
}

int GridView::BandWidth(int band) const {
  int w = 0;
  for (const GridColumn* c : columns_)
    if (c->Band() == band && c->Visible()) w += c->Width();
  return w;
}

void GridView::SetBandWidth(int band, int width) {
  std::vector<GridColumn*> visiveis;
  for (GridColumn* c : columns_)
    if (c->Band() == band && c->Visible()) visiveis.push_back(c);
  if (visiveis.empty()) return;
  const int n = static_cast<int>(visiveis.size());
  const int parte = std::max(0, width) / n;
  for (int i = 0; i < n; ++i)
    visiveis[static_cast<size_t>(i)]->SetWidth(i + 1 < n ? parte : std::max(0, width) - parte * (n - 1));
}

std::string GridView::CellHint(int viewRow, int column) const {
  if (!OnGetCellHint || column < 0 || column >= ColumnCount() || IsGroupRow(viewRow) || IsDetailRow(viewRow)) return {};
  const GridRecord r = RecordOfViewRow(viewRow);
  if (!r.IsValid()) return {};
  std::string hint;
  OnGetCellHint(const_cast<GridView*>(this), Column(column), r, hint);
  return hint;
}

void GridView::ApplyFixedBands() {
  if (!built_) return;
  for (BandFixed side : {BandFixed::Left, BandFixed::Right})
    for (int i = 0; i < ColumnCount(); ++i)
      if (Column(i)->Visible() && ColumnFixed(Column(i)) == side) {
        SideTable(side);
        break;
      }
  const bool wasSyncing = syncing_;
  syncing_ = true;
  for (GridTable* t : {table_, fixedLeft_, fixedRight_}) {
    if (!t) continue;
    if (t != table_) {
      for (int i = 0; i < ColumnCount(); ++i)
        if (Column(i)->Visible() && TableOfColumn(i) == t) {
          AttachSideTable(t, table_);
          break;
        }
    }
    QHeaderView* h = t->horizontalHeader();
    int width = 0;
    for (int i = 0; i < ColumnCount() && i < h->count(); ++i) {
      GridColumn* c = Column(i);
      const bool here = c->Visible() && TableOfColumn(i) == t;
      h->setSectionHidden(i, !here);
      if (here && t != table_) {
        if (h->sectionSize(i) != c->width_) h->resizeSection(i, c->width_);
        width += c->width_;
      }
    }
    if (t != table_) {
      t->setFixedWidth(width + 2 * t->frameWidth());
      t->setVisible(width > 0);
    }
  }
  syncing_ = wasSyncing;
  // Setting it walks every row's section, even to the same size.
  for (GridTable* t : {fixedLeft_, fixedRight_})
    if (t && t->verticalHeader()->defaultSectionSize() != RowHeight())
      t->verticalHeader()->setDefaultSectionSize(RowHeight());
}

void GridView::AlignVerticalScroll() {
  if (scrollAligning_ || !built_) return;
  scrollAligning_ = true;
  for (GridTable* t : {table_, fixedLeft_, fixedRight_})
    if (t) t->verticalScrollBar()->setValue(wantedScroll_);
  scrollAligning_ = false;
}

QRect GridView::CellRect(int viewRow, const GridColumn* c) const {
  const int i = c ? c->Index() : -1;
  if (i < 0 || viewRow < 0 || viewRow >= ViewRowCount()) return {};
  GridTable* t = TableOfColumn(i);
  QHeaderView* h = t->horizontalHeader();
  if (!t->isVisible() || h->isSectionHidden(i)) return {};
  const QRect cell(h->sectionViewportPosition(i), t->rowViewportPosition(viewRow), h->sectionSize(i), t->rowHeight(viewRow));
  const QRect shown = cell.intersected(t->viewport()->rect());
  if (shown.isEmpty()) return {};
  return QRect(t->viewport()->mapTo(this, shown.topLeft()), shown.size());
}

void GridView::ScrollColumnsTo(int x) { table_->horizontalScrollBar()->setValue(x); }

int GridView::HorizontalScrollMax() const { return table_->horizontalScrollBar()->maximum(); }

// --- the detail level -----------------------------------------------------------------------

const GridView::Entry* GridView::EntryOf(int viewRow) const {
  EnsureRows();
  if (identity_ || viewRow < 0 || viewRow >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(viewRow)];
}

bool GridView::IsDetailRow(int viewRow) const {
  const Entry* e = EntryOf(viewRow);
  return e && e->master >= 0;
}

bool GridView::IsDetailCaptionRow(int viewRow) const {
  const Entry* e = EntryOf(viewRow);
  return e && e->master >= 0 && e->detail == -1;
}

// The footer row of a master's detail rows has detail index -2.
bool GridView::IsDetailFooterRow(int viewRow) const {
  const Entry* e = EntryOf(viewRow);
  return e && e->master >= 0 && e->detail == -2;
}

GridDetailRow GridView::DetailFooterOf(const GridRecord& master) const {
  if (!MasterExpanded(master)) return {};
  auto it = detailFooters_.find(master.Row());
  return it == detailFooters_.end() ? GridDetailRow() : it->second;
}

struct GridView::DetailTotals {
  std::vector<double> sum, mn, mx;
  std::vector<int> count;
  explicit DetailTotals(size_t n) : sum(n), mn(n), mx(n), count(n) {}
};

void GridView::ReadDetailRows(const GridRecord& master, std::vector<GridDetailRow>& rows) {
  DetailTotals totals(DetailFooterSummaries.size());
  struct Collecting {
    DetailTotals*& slot;
    ~Collecting() { slot = nullptr; }
  } collecting{detailTotals_};
  detailTotals_ = &totals;
  OnGetDetailRows(this, master, rows);
  if (DetailFooterSummaries.empty()) return;
  GridDetailRow footer(DetailColumns.size());
  for (size_t i = 0; i < DetailFooterSummaries.size(); ++i) {
    const SummaryItem& s = DetailFooterSummaries[i];
    double v = 0;
    switch (s.Kind) {
      case SummaryKind::Sum: v = totals.sum[i]; break;
      case SummaryKind::Count: v = totals.count[i]; break;
      case SummaryKind::Min: v = totals.mn[i]; break;
      case SummaryKind::Max: v = totals.mx[i]; break;
      case SummaryKind::Average: v = totals.count[i] ? totals.sum[i] / totals.count[i] : 0; break;
    }
    std::string text = !s.Format.empty()            ? db::FormatFloat(s.Format, v)
                       : s.Kind == SummaryKind::Count ? std::to_string(static_cast<long long>(v))
                                                      : db::FloatToStr(v);
    for (size_t c = 0; c < DetailColumns.size(); ++c)
      if (!s.FieldName.empty() && SameText(DetailColumns[c].FieldName, s.FieldName)) footer[c] = text;
  }
  detailFooters_[master.Row()] = std::move(footer);
}

GridRecord GridView::MasterOfViewRow(int viewRow) const {
  const Entry* e = EntryOf(viewRow);
  return e && e->master >= 0 ? GridRecord(DataSet(), e->master) : GridRecord();
}

std::string GridView::DetailText(int viewRow, int detailColumn) const {
  const Entry* e = EntryOf(viewRow);
  if (!e || e->master < 0 || detailColumn < 0) return {};
  if (e->detail == -2) {
    auto f = detailFooters_.find(e->master);
    if (f == detailFooters_.end() || detailColumn >= static_cast<int>(f->second.size())) return {};
    return f->second[static_cast<size_t>(detailColumn)];
  }
  if (e->detail < 0)
    return detailColumn < static_cast<int>(DetailColumns.size()) ? DetailColumns[static_cast<size_t>(detailColumn)].Caption
                                                                : std::string();
  auto it = details_.find(e->master);
  if (it == details_.end() || e->detail >= static_cast<int>(it->second.size())) return {};
  const GridDetailRow& row = it->second[static_cast<size_t>(e->detail)];
  return detailColumn < static_cast<int>(row.size()) ? row[static_cast<size_t>(detailColumn)] : std::string();
}

bool GridView::MasterExpanded(const GridRecord& master) const {
  return master.IsValid() && details_.count(master.Row()) > 0;
}

const std::vector<GridDetailRow>& GridView::DetailRowsOf(const GridRecord& master) const {
  static const std::vector<GridDetailRow> none;
  auto it = master.IsValid() ? details_.find(master.Row()) : details_.end();
  return it == details_.end() ? none : it->second;
}

void GridView::SetMasterExpanded(const GridRecord& master, bool expanded) {
  if (!master.IsValid() || !HasDetailLevel() || MasterExpanded(master) == expanded) return;
  if (expanded) {
    // Read now, so the rows shown are the current ones; a failed read expands nothing.
    std::vector<GridDetailRow> rows;
    ReadDetailRows(master, rows);
    if (details_.empty()) detailDataRows_ = DataRowCount();
    details_[master.Row()] = std::move(rows);
  } else {
    details_.erase(master.Row());
  }
  RebuildRows();
}

void GridView::ExpandAllMasters() {
  if (!HasDetailLevel()) return;
  Flush();
  try {
    for (int i = 0; i < ViewRecordCount(); ++i) {
      const GridRecord r = ViewRecord(i);
      if (MasterExpanded(r)) continue;
      std::vector<GridDetailRow> rows;
      ReadDetailRows(r, rows);
      if (details_.empty()) detailDataRows_ = DataRowCount();
      details_[r.Row()] = std::move(rows);
    }
  } catch (...) {
    RebuildRows();
    throw;
  }
  RebuildRows();
}

void GridView::CollapseAllMasters() {
  if (details_.empty()) return;
  details_.clear();
  RebuildRows();
}

void GridView::AppendDetailRows(const db::DataSet& ds, std::vector<GridDetailRow>& rows,
                                const std::function<bool(const GridRecord&)>& which) const {
  if (!ds.Active()) return;
  std::vector<const db::Field*> fields;
  for (const GridDetailColumn& c : DetailColumns) {
    const db::Field* f = c.FieldName.empty() ? nullptr : ds.FindField(c.FieldName);
    fields.push_back(f && f->Index() >= 0 ? f : nullptr);
  }
  // The fields the footer totals read, when a master's rows are being read.
  std::vector<const db::Field*> totalled;
  if (detailTotals_)
    for (const SummaryItem& s : DetailFooterSummaries) {
      const db::Field* f = s.FieldName.empty() ? nullptr : ds.FindField(s.FieldName);
      totalled.push_back(f && f->Index() >= 0 ? f : nullptr);
    }
  const int n = RecordCountOf(&ds);
  for (int r = 0; r < n; ++r) {
    if (which && !which(GridRecord(&ds, r))) continue;
    GridDetailRow row;
    for (const db::Field* f : fields) row.push_back(f ? DisplayTextOf(*f, CellValue(ds, r, *f)) : std::string());
    rows.push_back(std::move(row));
    for (size_t i = 0; i < totalled.size(); ++i) {
      DetailTotals& t = *detailTotals_;
      const SummaryItem& s = DetailFooterSummaries[i];
      if (!totalled[i]) continue;
      const db::Value v = CellValue(ds, r, *totalled[i]);
      if (v.IsNull()) continue;
      if (s.Kind != SummaryKind::Count && !v.IsNumber()) continue;
      const double x = v.IsNumber() ? v.AsFloat() : 0;
      if (t.count[i] == 0) t.mn[i] = t.mx[i] = x;
      t.mn[i] = std::min(t.mn[i], x);
      t.mx[i] = std::max(t.mx[i], x);
      t.sum[i] += x;
      ++t.count[i];
    }
  }
}

void GridView::SetEditable(bool on) {
  editable_ = on;
  table_->viewport()->update();
}

void GridView::SetAlternatingRows(bool on) {
  alternating_ = on;
  table_->viewport()->update();
}

void GridView::SetColumnAutoWidth(bool on) {
  autoWidth_ = on;
  table_->horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
  if (!on) ApplyColumns();
}

void GridView::SetShowFooter(bool on) {
  showFooter_ = on;
  footer_->setVisible(on);
}

int GridView::RowHeight() const { return table_->verticalHeader()->defaultSectionSize(); }
void GridView::SetRowHeight(int h) {
  table_->verticalHeader()->setDefaultSectionSize(h);
  for (GridTable* t : {fixedLeft_, fixedRight_})
    if (t) t->verticalHeader()->setDefaultSectionSize(h);
}

// --- columns -----------------------------------------------------------------------------------

void GridView::ColumnAdded(GridColumn* c) {
  if (std::find(columns_.begin(), columns_.end(), c) != columns_.end()) return;
  // Keep the columns of a band together: after the last column of a band
  // not greater than this one's.
  auto pos = columns_.end();
  if (showBands_) {
    pos = std::find_if(columns_.begin(), columns_.end(), [&](GridColumn* o) { return o->Band() > c->Band(); });
  }
  columns_.insert(pos, c);
  ApplyColumns();
}

void GridView::ColumnRemoved(GridColumn* c) {
  auto it = std::find(columns_.begin(), columns_.end(), c);
  if (it == columns_.end()) return;
  columns_.erase(it);
  if (!Destroying()) ApplyColumns();
}

void GridView::ColumnBandChanged(GridColumn* c) {
  // Columns of a band stay together, in their order: the column moves behind
  // the last of its band, and the table takes the new order at once (its
  // column count never changes on the way, which would have it measure every
  // title again).
  auto it = std::find(columns_.begin(), columns_.end(), c);
  if (it == columns_.end()) return;
  columns_.erase(it);
  ColumnAdded(c);
}

void GridView::ColumnChanged(GridColumn* c) {
  const int i = c->Index();
  if (i < 0) return;
  QHeaderView* h = table_->horizontalHeader();
  // Showing a section again restores its old size: not a width the user chose.
  syncing_ = true;
  h->setSectionHidden(i, !c->Visible());
  if (!autoWidth_ && c->Visible() && h->sectionSize(i) != c->width_) h->resizeSection(i, c->width_);
  syncing_ = false;
  ApplyFixedBands();
  model_->AllChanged();
  LayoutChanged();
}

void GridView::ColumnResized(int column, int width) {
  if (!syncing_ && column >= 0 && column < ColumnCount() && width > 0) Column(column)->width_ = width;
  LayoutChanged();
}

void GridView::ApplyColumns() {
  model_->Reset();
  QHeaderView* h = table_->horizontalHeader();
  syncing_ = true;
  for (int i = 0; i < ColumnCount(); ++i) {
    GridColumn* c = Column(i);
    h->setSectionHidden(i, !c->Visible());
    if (!autoWidth_) h->resizeSection(i, c->width_);
  }
  syncing_ = false;
  ApplyFixedBands();
  RebuildRows();
}

void GridView::LayoutChanged() {
  bandStrip_->setVisible(showBands_);
  bandStrip_->update();
  footer_->update();
}

void GridView::UpdateStrips() { LayoutChanged(); }

// --- rows ------------------------------------------------------------------------------------

std::vector<GridColumn*> GridView::GroupColumns() const {
  std::vector<GridColumn*> g;
  for (GridColumn* c : columns_)
    if (c->GroupIndex() >= 0 && c->Field()) g.push_back(c);
  std::stable_sort(g.begin(), g.end(), [](GridColumn* a, GridColumn* b) { return a->GroupIndex() < b->GroupIndex(); });
  return g;
}

bool GridView::Grouped() const { return !GroupColumns().empty(); }

void GridView::RebuildRows() {
  if (!model_) return;
  // The reset forgets the current cell and the columns in view: the clerk's column and the
  // horizontal position come back after it, so a click on another row (which may post the
  // row and rebuild) never moves the grid to its first columns.
  const int coluna = table_->currentIndex().isValid() ? table_->currentIndex().column() : -1;
  const int rolagem = table_->horizontalScrollBar()->value();
  rowsStale_ = false;
  paintFailed_ = false;
  table_->clearSpans();
  model_->BeginReset();
  footerValid_ = false;
  records_.clear();
  groups_.clear();
  rows_.clear();
  viewRowOfData_.clear();
  db::DataSet* ds = DataSet();
  std::vector<GridColumn*> sortCols;
  for (GridColumn* c : columns_)
    if (c->GetSortOrder() != SortOrder::None && c->Field()) sortCols.push_back(c);
  const auto groupCols = GroupColumns();
  identity_ = !filter_ && sortCols.empty() && groupCols.empty() && details_.empty();
  if (!identity_ && ds) {
    const int n = DataRowCount();
    records_.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
      if (!filter_ || filter_(GridRecord(ds, r))) records_.push_back(r);
    std::vector<std::pair<db::Field*, int>> keys;  // field, direction
    for (GridColumn* c : groupCols)
      keys.emplace_back(c->Field(), c->GetSortOrder() == SortOrder::Descending ? -1 : 1);
    for (GridColumn* c : sortCols)
      if (c->GroupIndex() < 0) keys.emplace_back(c->Field(), c->GetSortOrder() == SortOrder::Descending ? -1 : 1);
    if (!keys.empty()) {
      const RowReader rows(*ds);
      db::Value heldA, heldB;
      std::stable_sort(records_.begin(), records_.end(), [&](int a, int b) {
        for (auto& [f, dir] : keys) {
          const int c = CompareValues(rows.At(a, *f, heldA), rows.At(b, *f, heldB));
          if (c != 0) return c * dir < 0;
        }
        return false;
      });
    }
    BuildEntries();
  }
  modelRows_ = identity_ ? DataRowCount() : static_cast<int>(rows_.size());
  model_->EndReset();
  for (size_t i = 0; i < rows_.size(); ++i)
    // Group rows and detail rows span the columns (no grid lines across a detail row).
    if (rows_[i].dataRow < 0 && ColumnCount() > 1) table_->setSpan(static_cast<int>(i), 0, 1, ColumnCount());
  // Sort indicator of the first sorted column.
  QHeaderView* h = table_->horizontalHeader();
  h->setSortIndicatorShown(!sortCols.empty());
  if (!sortCols.empty())
    h->setSortIndicator(sortCols.front()->Index(),
                        sortCols.front()->GetSortOrder() == SortOrder::Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  // A row being inserted starts at the first column, as before (the screens that append a row
  // put the focus there themselves, and a column left in between would run its exit on the new row).
  const bool inserindo = ds && ds->State() == db::DataSetState::Insert;
  keptColumn_ = inserindo ? -1 : coluna;
  SyncCurrentFromDataSet();
  keptColumn_ = -1;
  if (!inserindo) table_->horizontalScrollBar()->setValue(rolagem);
  footer_->update();
}

void GridView::BuildEntries() {
  db::DataSet* ds = DataSet();
  const auto groupCols = GroupColumns();
  const int n = DataRowCount();
  viewRowOfData_.assign(static_cast<size_t>(n), -1);
  std::function<void(size_t, int, int, const std::string&)> build = [&](size_t level, int first, int last,
                                                                         const std::string& parent) {
    if (level == groupCols.size()) {
      for (int i = first; i <= last; ++i) {
        const int dataRow = records_[static_cast<size_t>(i)];
        viewRowOfData_[static_cast<size_t>(dataRow)] = static_cast<int>(rows_.size());
        rows_.push_back({dataRow, -1});
        // An expanded master's captions and detail rows follow it wherever it sorts.
        if (auto d = details_.find(dataRow); d != details_.end()) {
          rows_.push_back({-1, -1, dataRow, -1});
          for (size_t k = 0; k < d->second.size(); ++k) rows_.push_back({-1, -1, dataRow, static_cast<int>(k)});
          if (!DetailFooterSummaries.empty()) rows_.push_back({-1, -1, dataRow, -2});
        }
      }
      return;
    }
    GridColumn* c = groupCols[level];
    int s = first;
    while (s <= last) {
      const std::string text = c->CellText(GridRecord(ds, records_[static_cast<size_t>(s)]));
      int e = s;
      while (e + 1 <= last && c->CellText(GridRecord(ds, records_[static_cast<size_t>(e + 1)])) == text) ++e;
      Group g{static_cast<int>(level), parent + '\x1f' + text, text, s, e};
      groups_.push_back(g);
      rows_.push_back({-1, static_cast<int>(groups_.size()) - 1});
      if (expanded_.count(g.key)) build(level + 1, s, e, g.key);
      s = e + 1;
    }
  };
  build(0, 0, static_cast<int>(records_.size()) - 1, std::string());
}

int GridView::ViewRowCount() const {
  EnsureRows();
  return identity_ ? DataRowCount() : static_cast<int>(rows_.size());
}

int GridView::ViewRecordCount() const {
  EnsureRows();
  return identity_ ? DataRowCount() : static_cast<int>(records_.size());
}

GridRecord GridView::ViewRecord(int i) const {
  if (i < 0 || i >= ViewRecordCount()) return {};
  return GridRecord(DataSet(), identity_ ? i : records_[static_cast<size_t>(i)]);
}

void GridView::GotoViewRecord(int i) {
  MoveToRecord(ViewRecord(i));
}

void GridView::SetFilter(std::function<bool(const GridRecord&)> filter) {
  filter_ = std::move(filter);
  RebuildRows();
}

bool GridView::IsGroupRow(int viewRow) const {
  EnsureRows();
  return !identity_ && viewRow >= 0 && viewRow < static_cast<int>(rows_.size()) &&
         rows_[static_cast<size_t>(viewRow)].dataRow < 0 && rows_[static_cast<size_t>(viewRow)].master < 0;
}

GridRecord GridView::RecordOfViewRow(int viewRow) const {
  EnsureRows();
  if (viewRow < 0 || viewRow >= ViewRowCount()) return {};
  if (identity_) return GridRecord(DataSet(), viewRow);
  const Entry& e = rows_[static_cast<size_t>(viewRow)];
  return e.dataRow < 0 ? GridRecord() : GridRecord(DataSet(), e.dataRow);
}

int GridView::ViewRowOfDataRow(int dataRow) const {
  EnsureRows();
  if (dataRow < 0 || dataRow >= DataRowCount()) return -1;
  if (identity_) return dataRow;
  return dataRow < static_cast<int>(viewRowOfData_.size()) ? viewRowOfData_[static_cast<size_t>(dataRow)] : -1;
}

int GridView::GroupLevelOfRow(int viewRow) const {
  EnsureRows();
  if (!IsGroupRow(viewRow)) return -1;
  return groups_[static_cast<size_t>(rows_[static_cast<size_t>(viewRow)].group)].level;
}

std::string GridView::GroupRowText(int viewRow) const {
  EnsureRows();
  if (!IsGroupRow(viewRow)) return {};
  const Group& g = groups_[static_cast<size_t>(rows_[static_cast<size_t>(viewRow)].group)];
  const auto cols = GroupColumns();
  // Rows not yet rebuilt after the dataset closed may outlive their columns.
  if (static_cast<size_t>(g.level) >= cols.size()) return {};
  std::string text = (expanded_.count(g.key) ? "- " : "+ ");
  text += cols[static_cast<size_t>(g.level)]->Caption() + ": " + g.valueText;
  for (const SummaryItem& s : GroupSummaries) {
    std::string t = SummaryText(s, Summarize(s, g.first, g.last));
    if (!t.empty()) text += "  " + t;
  }
  return text;
}

bool GridView::GroupExpanded(int viewRow) const {
  EnsureRows();
  if (!IsGroupRow(viewRow)) return false;
  return expanded_.count(groups_[static_cast<size_t>(rows_[static_cast<size_t>(viewRow)].group)].key) > 0;
}

void GridView::SetGroupExpanded(int viewRow, bool expanded) {
  if (!IsGroupRow(viewRow)) return;
  const std::string key = groups_[static_cast<size_t>(rows_[static_cast<size_t>(viewRow)].group)].key;
  if (expanded) expanded_.insert(key);
  else expanded_.erase(key);
  RebuildRows();
  if (viewRow < ViewRowCount()) table_->scrollTo(model_->index(viewRow, 0));
}

void GridView::FullExpand() {
  db::DataSet* ds = DataSet();
  const auto cols = GroupColumns();
  if (!ds || cols.empty()) return;
  RebuildRows();  // records_ in group order
  for (int r : records_) {
    std::string key;
    for (GridColumn* c : cols) {
      key += '\x1f' + c->CellText(GridRecord(ds, r));
      expanded_.insert(key);
    }
  }
  RebuildRows();
}

void GridView::FullCollapse() {
  expanded_.clear();
  RebuildRows();
}

// --- summaries ---------------------------------------------------------------------------------

namespace {

// A sum kept exact in decimal: stored amounts are the doubles nearest their
// decimal values (85432.17 is not exact in binary), and adding 100 000 of them
// as doubles lets the error grow into the shown cents. Each value is taken as
// the whole number of units of 10^-scale it stands for, the scale growing to
// the decimals the values have (up to 6); a value with more, or too large for
// its units to be exact, turns the sum back into a plain double sum.
class DecimalSum {
public:
  void Add(double x) {
    plain_ += x;
    if (!exact_) return;
    for (;;) {
      const double units = x * kPowers[scale_];
      if (!(std::fabs(units) < 1e14)) break;
      // Rounded to the nearest whole number by the magic constant 1.5 * 2^52 (|units| < 2^51).
      const double whole = (units + 6755399441055744.0) - 6755399441055744.0;
      if (std::fabs(units - whole) <= 1e-6 + std::fabs(units) * 4e-16) {
        units_ += static_cast<int64_t>(whole);
        return;
      }
      if (scale_ == kMaxScale) break;
      ++scale_;
      units_ *= 10;
    }
    exact_ = false;
  }
  // Adds the sum of values that came after this one's.
  void Merge(const DecimalSum& o) {
    plain_ += o.plain_;
    exact_ = exact_ && o.exact_;
    if (!exact_) return;
    __int128 other = o.units_;
    for (; scale_ < o.scale_; ++scale_) units_ *= 10;
    for (int k = o.scale_; k < scale_; ++k) other *= 10;
    units_ += other;
  }
  double Value() const {
    if (!exact_) return plain_;
    return static_cast<double>(units_) / kPowers[scale_];
  }

private:
  static constexpr int kMaxScale = 6;
  static constexpr double kPowers[kMaxScale + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  __int128 units_ = 0;
  int scale_ = 0;
  bool exact_ = true;
  double plain_ = 0;
};

// What one summary item has gathered over a run of rows.
struct SummaryAcc {
  const SummaryItem* item;
  const db::Field* field;
  bool missing;
  size_t index;
  DecimalSum sum;
  double mn = 0, mx = 0;
  int count = 0;

  void Take(const db::Value& v) {
    double x = 0;
    // Numbers read in place (the walk's inner step).
    if (const double* d = std::get_if<double>(&v.raw())) x = *d;
    else if (const int64_t* n = std::get_if<int64_t>(&v.raw())) x = static_cast<double>(*n);
    else if (v.IsNull()) return;
    else if (item->Kind != SummaryKind::Count) {
      try {
        x = db::StrToFloat(v.AsString());
      } catch (...) {
        return;
      }
    }
    if (count == 0) mn = mx = x;
    mn = std::min(mn, x);
    mx = std::max(mx, x);
    sum.Add(x);
    ++count;
  }
  // Adds what another run of later rows gathered.
  void Merge(const SummaryAcc& o) {
    if (o.count && !count) mn = o.mn, mx = o.mx;
    else if (o.count) mn = std::min(mn, o.mn), mx = std::max(mx, o.mx);
    sum.Merge(o.sum);
    count += o.count;
  }
};

// The stored rows of records first..last read in place (the record being edited, which
// only its fields hold, is left in `held` for the caller); prefetching the cells a few
// rows ahead: each row's values live in a block of their own, and waiting on each in
// turn is most of a walk's time.
void WalkStoredRows(const RowReader& reader, std::vector<SummaryAcc>& acc, int first, int last,
                    const std::vector<int>* records, std::vector<int>& held) {
  constexpr int kAhead = 16;
  for (int i = first; i <= last; ++i) {
    const int row = records ? (*records)[static_cast<size_t>(i)] : i;
    if (i + kAhead <= last) {
      const int ahead = records ? (*records)[static_cast<size_t>(i + kAhead)] : i + kAhead;
      if (const std::vector<db::Value>* vals = reader.Stored(ahead))
        for (const SummaryAcc& a : acc)
          if (a.field && a.index < vals->size()) __builtin_prefetch(&(*vals)[a.index]);
    }
    const std::vector<db::Value>* stored = reader.Stored(row);
    if (!stored) {
      held.push_back(row);
      continue;
    }
    for (SummaryAcc& a : acc) {
      if (a.missing) continue;
      if (!a.field) ++a.count;
      else if (a.index < stored->size()) a.Take((*stored)[a.index]);
    }
  }
}

// A walk over many rows goes in this many parts, whatever the machine (its
// plain double sums then add up in the same order everywhere).
constexpr int kSummaryParts = 8;

// Workers for the walks over many rows, kept apart from the application's pool:
// one fewer than the processors (the caller walks a part itself), the parts
// beyond them waiting their turn.
QThreadPool& SummaryPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kSummaryParts - 1));
    return p;
  }();
  return *pool;
}

// The totals of several items in one walk over the view's records first..last
// (`records` maps them to data rows; null: the identity). An item whose field
// is missing totals 0; one without a field counts rows. Many rows are walked
// in parts at once (reading only; the caller waits for them all).
std::vector<double> SummarizeRows(const db::DataSet& ds, const std::vector<const SummaryItem*>& items, int first,
                                  int last, const std::vector<int>* records) {
  std::vector<SummaryAcc> acc;
  acc.reserve(items.size());
  for (const SummaryItem* s : items) {
    const db::Field* f = s->FieldName.empty() ? nullptr : ds.FindField(s->FieldName);
    const bool missing = !s->FieldName.empty() && (!f || f->Index() < 0);
    acc.push_back({s, f, missing, f && !missing ? static_cast<size_t>(f->Index()) : 0, DecimalSum{}});
  }
  const RowReader reader(ds);
  std::vector<int> heldRows;
  constexpr int kParts = kSummaryParts, kRowsForParts = 32768;
  const int rows = last - first + 1;
  if (rows < kRowsForParts) {
    WalkStoredRows(reader, acc, first, last, records, heldRows);
  } else {
    std::vector<std::vector<SummaryAcc>> parts(kParts - 1, acc);
    std::vector<std::vector<int>> partHeld(kParts - 1);
    std::vector<std::exception_ptr> failures(kParts - 1);
    const auto bound = [&](int k) { return first + static_cast<int>(static_cast<long long>(rows) * k / kParts); };
    std::latch done(kParts - 1);
    for (int k = 1; k < kParts; ++k)
      SummaryPool().start([&, k] {
        try {
          WalkStoredRows(reader, parts[static_cast<size_t>(k - 1)], bound(k), bound(k + 1) - 1, records,
                         partHeld[static_cast<size_t>(k - 1)]);
        } catch (...) {
          failures[static_cast<size_t>(k - 1)] = std::current_exception();
        }
        done.count_down();
      });
    std::exception_ptr own;
    try {
      WalkStoredRows(reader, acc, first, bound(1) - 1, records, heldRows);
    } catch (...) {
      own = std::current_exception();
    }
    done.wait();
    if (own) std::rethrow_exception(own);
    for (int k = 1; k < kParts; ++k) {
      if (failures[static_cast<size_t>(k - 1)]) std::rethrow_exception(failures[static_cast<size_t>(k - 1)]);
      for (size_t j = 0; j < acc.size(); ++j) acc[j].Merge(parts[static_cast<size_t>(k - 1)][j]);
      heldRows.insert(heldRows.end(), partHeld[static_cast<size_t>(k - 1)].begin(),
                      partHeld[static_cast<size_t>(k - 1)].end());
    }
  }
  // The record being edited or inserted, through its fields.
  db::Value held;
  for (int row : heldRows)
    for (SummaryAcc& a : acc) {
      if (a.missing) continue;
      if (!a.field) ++a.count;
      else a.Take(reader.At(row, *a.field, held));
    }
  std::vector<double> out;
  out.reserve(acc.size());
  for (const SummaryAcc& a : acc) {
    double v = 0;
    if (!a.missing) switch (a.item->Kind) {
        case SummaryKind::Sum: v = a.sum.Value(); break;
        case SummaryKind::Count: v = a.count; break;
        case SummaryKind::Min: v = a.mn; break;
        case SummaryKind::Max: v = a.mx; break;
        case SummaryKind::Average: v = a.count ? a.sum.Value() / a.count : 0; break;
      }
    out.push_back(v);
  }
  return out;
}

}  // namespace

double GridView::Summarize(const SummaryItem& s, int first, int last) const {
  db::DataSet* ds = DataSet();
  if (!ds || !link_->Active()) return 0;
  return SummarizeRows(*ds, {&s}, first, last, identity_ ? nullptr : &records_).front();
}

std::string GridView::SummaryText(const SummaryItem& s, double v) const {
  std::string text;
  if (!s.Format.empty()) text = db::FormatFloat(s.Format, v);
  else if (s.Kind == SummaryKind::Count) text = std::to_string(static_cast<long long>(v));
  else text = db::FloatToStr(v);
  if (OnGetSummaryText) {
    GridView* self = const_cast<GridView*>(this);
    try {
      OnGetSummaryText(self, s, v, text);
    } catch (...) {
      self->ReportPaintFailure(std::current_exception());
    }
  }
  return text;
}

void GridView::SummariesChanged() {
  footerValid_ = false;
  footer_->update();
  model_->AllChanged();
}

std::string GridView::FooterText(int item) const {
  EnsureRows();
  if (item < 0 || item >= static_cast<int>(FooterSummaries.size())) return {};
  if (!footerValid_ || footerCache_.size() != FooterSummaries.size()) {
    footerCache_.clear();
    if (DataSet() && link_->Active()) {
      // Every footer item in one walk over the rows.
      std::vector<const SummaryItem*> items;
      for (const SummaryItem& s : FooterSummaries) items.push_back(&s);
      const std::vector<double> totals =
          SummarizeRows(*DataSet(), items, 0, ViewRecordCount() - 1, identity_ ? nullptr : &records_);
      for (size_t i = 0; i < items.size(); ++i) footerCache_.push_back(SummaryText(FooterSummaries[i], totals[i]));
    } else {
      footerCache_.assign(FooterSummaries.size(), std::string());
    }
    footerValid_ = true;
  }
  return footerCache_[static_cast<size_t>(item)];
}

std::string GridView::FooterTextOfColumn(const GridColumn* c) const {
  std::string text;
  for (size_t i = 0; i < FooterSummaries.size(); ++i) {
    const SummaryItem& s = FooterSummaries[i];
    const bool here = s.Column ? s.Column == c : SameText(s.FieldName, c->FieldName());
    if (!here) continue;
    const std::string t = FooterText(static_cast<int>(i));
    if (t.empty()) continue;
    if (!text.empty()) text += " ";
    text += t;
  }
  return text;
}

// --- focus ----------------------------------------------------------------------------------------

int GridView::FocusedColumnIndex() const {
  const QModelIndex i = table_->currentIndex();
  return i.isValid() ? i.column() : (ColumnCount() ? 0 : -1);
}

GridColumn* GridView::FocusedColumn() const {
  const int i = FocusedColumnIndex();
  return i >= 0 && i < ColumnCount() ? Column(i) : nullptr;
}

void GridView::SetFocusedColumnIndex(int i) {
  if (i < 0 || i >= ColumnCount()) return;
  Flush();
  const int row = FocusedViewRow();
  if (row < 0) return;
  syncing_ = true;
  table_->setCurrentIndex(model_->index(row, i));
  syncing_ = false;
  TableOfColumn(i)->scrollTo(model_->index(row, i));
  table_->viewport()->update();
}

int GridView::FocusedViewRow() const {
  db::DataSet* ds = DataSet();
  if (!ds || !link_->Active() || ds->IsEmpty()) return -1;
  return ViewRowOfDataRow(ds->RecNo() - 1);
}

// A handler failing while cells are painted would fail again on every cell
// and every repaint: the failure is reported once, after the painting, and
// again only after the data changed.
void GridView::ReportPaintFailure(std::exception_ptr e) {
  if (paintFailed_) return;
  paintFailed_ = true;
  QTimer::singleShot(0, this, [this, e] { HandleException(this, e); });
}

void GridView::EnsureRows() const {
  if (rowsStale_ && qtSide_ == 0) const_cast<GridView*>(this)->RebuildRows();
}

void GridView::MarkStale() {
  rowsStale_ = true;
  footerValid_ = false;
  ScheduleFlush();
  table_->RepaintRows();
  footer_->Repaint();
}

void GridView::ScheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    flushScheduled_ = false;
    Flush();
  });
}

void GridView::Flush() {
  if (rowsStale_) RebuildRows();
  else if (syncPending_) SyncCurrentFromDataSet();
}

void GridView::SyncCurrentFromDataSet() {
  syncPending_ = false;
  const int vr = FocusedViewRow();
  if (vr < 0) return;
  const int col = table_->currentIndex().isValid() ? table_->currentIndex().column()
                  : keptColumn_ >= 0 && keptColumn_ < ColumnCount() ? keptColumn_
                                                                     : FocusedColumnIndex();
  if (table_->currentIndex().row() == vr && table_->currentIndex().column() == col) return;
  syncing_ = true;
  const QModelIndex idx = model_->index(vr, std::max(0, col));
  table_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  syncing_ = false;
  // A column of a fixed band is hidden in the middle table, which would not scroll to it.
  TableOfColumn(idx.column())->scrollTo(idx);
}

void GridView::CurrentViewRowChanged(int viewRow) {
  if (syncing_) return;
  if (IsDetailRow(viewRow)) {
    // Detail rows are not records: the focus stays on the current record.
    QPointer<QObject> guard(this);
    QTimer::singleShot(0, this, [this, guard] {
      if (guard) SyncCurrentFromDataSet();
    });
    return;
  }
  GridRecord r = RecordOfViewRow(viewRow);
  db::DataSet* ds = DataSet();
  if (!r.IsValid() || !ds || r.IsCurrent()) return;
  Dispatch(this, [&] { MoveToRecord(r); });
  // A refused post keeps the record; show it focused again.
  QPointer<QObject> guard(this);
  QTimer::singleShot(0, this, [this, guard] {
    if (guard) SyncCurrentFromDataSet();
  });
}

void GridView::MoveToRecord(const GridRecord& r) {
  db::DataSet* ds = DataSet();
  if (!ds || !r.IsValid() || r.IsCurrent()) return;
  int target = r.RecNo();
  // Leaving an unchanged new record drops it, and the rows after it move up.
  if (ds->State() == db::DataSetState::Insert && !ds->Modified() && r.Row() > ds->RecNo() - 1) --target;
  ds->SetRecNo(target);
}

bool GridView::RowSelected(int viewRow) const { return viewRow >= 0 && viewRow == FocusedViewRow(); }

// --- data events --------------------------------------------------------------------------------

void GridView::DataEvent(db::DataEvent e, db::Field*) {
  switch (e) {
    case db::DataEvent::ActiveChanged:
      expanded_.clear();
      details_.clear();
      DataReset(true);
      MarkStale();
      break;
    case db::DataEvent::DataSetChanged:
      if (DataRowCount() != detailDataRows_) details_.clear();
      DataReset(false);
      MarkStale();
      break;
    case db::DataEvent::RecordChanged:
      footerValid_ = false;
      // Stale rows are all repainted once rebuilt; no rebuilding here. A row
      // out of sight needs no repaint (it is read afresh when scrolled to),
      // unless an editor is open, which takes the field's new value.
      if (!rowsStale_) {
        const int row = FocusedViewRow();
        if (RowMayShow(table_, row)) model_->RowChanged(row);
      }
      footer_->Repaint();
      break;
    case db::DataEvent::Scrolled:
      if (!syncPending_) {
        syncPending_ = true;
        ScheduleFlush();
        table_->RepaintRows();
      }
      if (OnFocusedRecordChanged) Fire(this, [&] { OnFocusedRecordChanged(this); });
      break;
    case db::DataEvent::StateChanged:
      table_->RepaintRows();
      break;
    case db::DataEvent::UpdateRecord:
      table_->CommitOpenEditor();
      break;
  }
}

// --- editing ---------------------------------------------------------------------------------------

bool GridView::CanEditCell(int viewRow, GridColumn* c) const {
  if (!editable_ || !c || c->ReadOnly() || IsGroupRow(viewRow) || IsDetailRow(viewRow)) return false;
  db::Field* f = c->Field();
  db::DataSet* ds = DataSet();
  if (!f || !ds || !link_->Active() || f->ReadOnly || f->Kind() != db::FieldKind::Data) return false;
  return ds->CanModify();
}

bool GridView::AskEditing(GridColumn* c) {
  if (!OnEditing) return true;
  bool allow = true;
  Fire(this, [&] { OnEditing(this, c, allow); });
  return allow;
}

bool GridView::EditFocusedCell() {
  Flush();
  return table_->EditNow();
}

void GridView::SetFocusedCellText(const std::string& text) { SetCellText(FocusedColumn(), text); }

void GridView::SetCellText(GridColumn* c, const std::string& text) {
  db::DataSet* ds = DataSet();
  if (!c || !ds) return;
  db::Field* f = c->Field();
  if (!f || !CanEditCell(FocusedViewRow(), c)) throw db::DataSetError("Field '" + c->FieldName() + "' cannot be modified");
  if (c->OnValidate) {
    std::string refusal;
    c->OnValidate(c, text, refusal);
    if (!refusal.empty()) {
      refusedText_ = text;
      MessageDlg(refusal, mtWarning, mbOK);
      return;
    }
  }
  refusedText_.clear();
  if (ds->State() == db::DataSetState::Browse) ds->Edit();
  f->SetText(text);
  DoEditValueChanged(c);
}

void GridView::DoEditValueChanged(GridColumn* c) {
  if (OnEditValueChanged) Fire(this, [&] { OnEditValueChanged(this, c); });
}

void GridView::ToggleCheckBox(int viewRow, GridColumn* c) {
  GridRecord r = RecordOfViewRow(viewRow);
  db::DataSet* ds = DataSet();
  if (!r.IsValid() || !ds || !c || c->Kind() != ColumnKind::CheckBox) return;
  if (!r.IsCurrent()) {
    MoveToRecord(r);
    SyncCurrentFromDataSet();
  }
  const int vr = FocusedViewRow();
  if (!CanEditCell(vr, c) || !AskEditing(c)) return;
  db::Field* f = c->Field();
  const bool checked = f->AsString() == c->ValueChecked;
  if (ds->State() == db::DataSetState::Browse) ds->Edit();
  try {
    f->SetText(checked ? c->ValueUnchecked : c->ValueChecked);
    DoEditValueChanged(c);
    ds->Post();
  } catch (...) {
    // The box shows what is stored: a refused change goes away.
    if (ds->State() != db::DataSetState::Browse) ds->Cancel();
    throw;
  }
}

// --- title, clicks -----------------------------------------------------------------------------

void GridView::ClickTitle(GridColumn* c) {
  if (!c) return;
  if (SortOnTitleClick && c->Field()) {
    const SortOrder next = c->GetSortOrder() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    for (GridColumn* o : columns_)
      if (o != c && o->GroupIndex() < 0) o->sortOrder_ = SortOrder::None;
    c->sortOrder_ = next;
    RebuildRows();
  }
  if (OnTitleClick) Fire(this, [&] { OnTitleClick(this, c); });
}

void GridView::TitleClicked(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  GridColumn* c = Column(column);
  Dispatch(this, [&] { ClickTitle(c); });
}

void GridView::DoubleClicked() {
  if (OnDblClick) Dispatch(this, [&] { OnDblClick(this); });
}

void GridView::MouseReleased() {
  if (OnMouseUp) Dispatch(this, [&] { OnMouseUp(this); });
}

void GridView::CellClicked(int viewRow, int column) {
  if (IsDetailRow(viewRow)) return;
  if (IsGroupRow(viewRow)) {
    SetGroupExpanded(viewRow, !GroupExpanded(viewRow));
    return;
  }
  GridColumn* c = column >= 0 && column < ColumnCount() ? Column(column) : nullptr;
  if (OnCellClick) Dispatch(this, [&] { OnCellClick(this, c); });
}

void GridView::FocusedColumnChanged(int before, int now) {
  if (before == now) return;
  GridColumn* left = before >= 0 && before < ColumnCount() ? Column(before) : nullptr;
  if (OnColExit && left) Dispatch(this, [&] { OnColExit(this, left); });
  if (OnColEnter) Dispatch(this, [&] { OnColEnter(this); });
}

bool GridView::EditKey(GridColumn* c, QKeyEvent* e) {
  if (!OnEditKeyDown) return false;
  int key = e->key();
  Dispatch(this, [&] { OnEditKeyDown(this, c, key, static_cast<int>(e->modifiers())); });
  return key == 0;
}

CellDrawInfo GridView::DrawInfo(int viewRow, int column) const {
  CellDrawInfo info;
  if (column < 0 || column >= ColumnCount()) return info;
  info.Column = Column(column);
  info.Record = RecordOfViewRow(viewRow);
  info.ViewRow = viewRow;
  info.Focused = viewRow == FocusedViewRow();
  info.Selected = RowSelected(viewRow);
  info.AlternateRow = alternating_ && viewRow % 2 == 1;
  if (info.Column->Kind() == ColumnKind::Text && info.Record.IsValid()) info.Text = info.Column->CellText(info.Record);
  const QPalette& pal = table_->palette();
  info.FontColor = info.Selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
  info.Background = info.Selected ? pal.color(QPalette::Highlight) : (info.AlternateRow ? AlternateColor : pal.color(QPalette::Base));
  if (OnCustomDrawCell && info.Record.IsValid()) {
    GridView* self = const_cast<GridView*>(this);
    try {
      OnCustomDrawCell(self, info);
    } catch (...) {
      self->ReportPaintFailure(std::current_exception());
    }
  }
  return info;
}

// --- sizes ---------------------------------------------------------------------------------------

void GridView::ApplyBestFit() {
  const QFontMetrics fm = table_->fontMetrics();
  QFont bold = table_->horizontalHeader()->font();
  const QFontMetrics hfm(bold);
  const int rows = std::min(ViewRowCount(), 5000);
  for (GridColumn* c : columns_) {
    if (!c->Visible()) continue;
    int w = hfm.horizontalAdvance(Q(c->Caption())) + 24;
    if (c->Kind() == ColumnKind::CheckBox) {
      w = std::max(w, 28);
    } else {
      for (int r = 0; r < rows; ++r) {
        GridRecord rec = RecordOfViewRow(r);
        if (rec.IsValid()) w = std::max(w, fm.horizontalAdvance(Q(c->CellText(rec))) + 12);
      }
    }
    c->SetWidth(w);
  }
}

// --- listing --------------------------------------------------------------------------------------

std::vector<ListingColumn> GridView::ListingColumns() const {
  std::vector<ListingColumn> out;
  for (GridColumn* c : columns_) {
    ListingColumn l;
    l.Caption = c->Caption();
    l.Width = c->Width();
    l.Alignment = c->Alignment();
    l.TitleAlignment = c->TitleAlignment();
    l.FieldName = c->FieldName();
    l.Field = c->Field();
    l.Visible = c->Visible();
    out.push_back(l);
  }
  return out;
}

// --- DBGrid -----------------------------------------------------------------------------------------

DBGrid::DBGrid(Component* owner, std::string_view name, QWidget* parent) : GridView(owner, name, parent) {}

void DBGrid::SetMultiSelect(bool on) {
  multiSelect_ = on;
  if (!on) selected_.clear();
  Table()->viewport()->update();
}

namespace {
bool SameBookmark(const db::Bookmark& a, const db::Bookmark& b) {
  if (a.generation == b.generation && a.rowId == b.rowId) return true;
  return a.generation != b.generation && !a.keyNames.empty() && a.keyNames == b.keyNames && a.keyValues == b.keyValues;
}
}  // namespace

bool DBGrid::CurrentRowSelected() const {
  db::DataSet* ds = DataSet();
  if (!ds || !ds->Active() || ds->IsEmpty()) return false;
  const db::Bookmark b = ds->GetBookmark();
  return std::any_of(selected_.begin(), selected_.end(), [&](const db::Bookmark& s) { return SameBookmark(s, b); });
}

void DBGrid::SetCurrentRowSelected(bool on) {
  db::DataSet* ds = DataSet();
  if (!multiSelect_ || !ds || !ds->Active() || ds->IsEmpty()) return;
  const db::Bookmark b = ds->GetBookmark();
  if (b.IsEmpty()) return;
  auto it = std::find_if(selected_.begin(), selected_.end(), [&](const db::Bookmark& s) { return SameBookmark(s, b); });
  if (on && it == selected_.end()) selected_.push_back(b);
  if (!on && it != selected_.end()) selected_.erase(it);
  Table()->viewport()->update();
}

void DBGrid::ClearSelection() {
  selected_.clear();
  Table()->viewport()->update();
}

void DBGrid::SelectAll() {
  db::DataSet* ds = DataSet();
  if (!multiSelect_ || !ds || !ds->Active() || ds->IsEmpty()) return;
  ds->CheckBrowseMode();
  const db::Bookmark here = ds->GetBookmark();
  ds->DisableControls();
  try {
    for (ds->First(); !ds->Eof(); ds->Next()) SetCurrentRowSelected(true);
    ds->GotoBookmark(here);
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
}

void DBGrid::SelectRange(int fromRow, int toRow) {
  db::DataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  const db::Bookmark here = ds->GetBookmark();
  ds->DisableControls();
  try {
    for (int r = std::min(fromRow, toRow); r <= std::max(fromRow, toRow); ++r) {
      GridRecord rec = RecordOfViewRow(r);
      if (!rec.IsValid()) continue;
      ds->SetRecNo(rec.RecNo());
      SetCurrentRowSelected(true);
    }
    ds->GotoBookmark(here);
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
}

void DBGrid::RowClicked(Qt::KeyboardModifiers mods) {
  if (!multiSelect_) return;
  const int row = FocusedViewRow();
  Dispatch(this, [&] {
    if (mods & Qt::ControlModifier) {
      SetCurrentRowSelected(!CurrentRowSelected());
      anchorRow_ = row;
    } else if ((mods & Qt::ShiftModifier) && anchorRow_ >= 0) {
      SelectRange(anchorRow_, row);
    } else {
      selected_.clear();
      SetCurrentRowSelected(true);
      anchorRow_ = row;
    }
  });
}

void GridView::EnterPressed(bool& handled) {
  handled = EnterMovesToNextCell;
  if (handled) table_->NextCell();
}

bool DBGrid::RowSelected(int viewRow) const {
  if (!multiSelect_) return GridView::RowSelected(viewRow);
  GridRecord r = RecordOfViewRow(viewRow);
  if (!r.IsValid()) return false;
  // Marks of this opening name their row directly.
  for (const db::Bookmark& b : selected_)
    if (b.recNo == r.Row()) return true;
  return false;
}

void DBGrid::SelectNextColumn() {
  if (ColumnCount() == 0) return;
  int i = FocusedColumnIndex();
  for (int step = 0; step < ColumnCount(); ++step) {
    i = i + 1 >= ColumnCount() ? 0 : i + 1;
    if (i == 0 || Column(i)->Visible()) break;
  }
  SetFocusedColumnIndex(i);
}

void DBGrid::EnterPressed(bool& handled) {
  handled = false;
  if (!EnterMovesToNextColumn) return GridView::EnterPressed(handled);
  SelectNextColumn();
  handled = true;
}

// --- views ----------------------------------------------------------------------------------------

GridTableView::GridTableView(Component* owner, std::string_view name, QWidget* parent) : GridView(owner, name, parent) {
  SortOnTitleClick = true;
}

GridBandedTableView::GridBandedTableView(Component* owner, std::string_view name, QWidget* parent)
    : GridView(owner, name, parent) {
  SortOnTitleClick = true;
  showBands_ = true;
  bands_.push_back(GridBand{});
  LayoutChanged();
}

}  // namespace ui
