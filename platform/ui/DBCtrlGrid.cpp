#include "platform/ui/DBCtrlGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolButton>
#include <algorithm>

#include "platform/db/FormatFloat.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Lets a data-aware control write the text the user typed into its field.
void UpdateDataControl(Control* c) {
  if (auto* e = dynamic_cast<DBEdit*>(c)) e->UpdateRecord();
  else if (auto* m = dynamic_cast<DBMemo*>(c)) m->UpdateRecord();
  else if (auto* l = dynamic_cast<DBLookupComboBox*>(c)) l->UpdateRecord();
  else if (auto* b = dynamic_cast<DBComboBox*>(c)) b->UpdateRecord();
  else if (auto* d = dynamic_cast<DBDateEdit*>(c)) d->UpdateRecord();
  else if (auto* n = dynamic_cast<DBNumberEdit*>(c)) n->UpdateRecord();
}

FieldLink* LinkOf(Control* c) {
  if (auto* e = dynamic_cast<DBEdit*>(c)) return e->Field();
  if (auto* m = dynamic_cast<DBMemo*>(c)) return m->Field();
  if (auto* l = dynamic_cast<DBLookupComboBox*>(c)) return l->Field();
  if (auto* b = dynamic_cast<DBComboBox*>(c)) return b->Field();
  if (auto* d = dynamic_cast<DBDateEdit*>(c)) return d->Field();
  if (auto* n = dynamic_cast<DBNumberEdit*>(c)) return n->Field();
  if (auto* t = dynamic_cast<DBText*>(c)) return t->Field();
  if (auto* k = dynamic_cast<DBCheckBox*>(c)) return k->Field();
  return nullptr;
}

// The text an editor shows for a value, as FieldLink::GetText gives it.
std::string EditText(const db::Field& f, const db::Value& v) {
  if (v.IsNull()) return {};
  if (f.IsNumeric() && !f.EditFormat.empty()) return db::FormatFloat(f.EditFormat, v.AsFloat());
  return f.FormatValue(v);
}

}  // namespace

// --- DBCtrlGrid ---------------------------------------------------------------------

class DBCtrlGrid::Link : public db::DataLink {
public:
  explicit Link(DBCtrlGrid* g) : grid(g) {}
  void OnDataEvent(db::DataEvent e, db::Field*) override {
    if (grid) grid->DataEvent(e);
  }
  DBCtrlGrid* grid;
};

DBCtrlGrid::DBCtrlGrid(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent), link_(std::make_unique<Link>(this)) {
  setFrameShape(QFrame::StyledPanel);
  panel_ = new QWidget(this);
  panel_->setAutoFillBackground(true);
  bar_ = new QScrollBar(Qt::Vertical, this);
  bar_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::ClickFocus);
  QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (arranging_) return;
    Dispatch(this, [&] {
      db::DataSet* ds = DataSet();
      if (!ds || !link_->Active()) return;
      FlushEditors();
      ds->SetRecNo(v + 1);
    });
    Arrange();
  });
  Arrange();
}

DBCtrlGrid::~DBCtrlGrid() {
  link_->grid = nullptr;
  link_->SetDataSource(nullptr);
}

db::DataSource* DBCtrlGrid::DataSource() const { return link_->GetDataSource(); }
void DBCtrlGrid::SetDataSource(db::DataSource* s) {
  link_->SetDataSource(s);
  Arrange();
}
db::DataSet* DBCtrlGrid::DataSet() const { return link_->GetDataSet(); }

void DBCtrlGrid::SetRowCount(int n) {
  rowCount_ = std::max(1, n);
  Arrange();
}

void DBCtrlGrid::SetPanelHeight(int h) {
  panelHeight_ = std::max(8, h);
  Arrange();
}

int DBCtrlGrid::RecordCount() const {
  db::DataSet* ds = DataSet();
  if (!ds || !link_->Active()) return 0;
  return ds->RecordCount() + (ds->State() == db::DataSetState::Insert ? 1 : 0);
}

int DBCtrlGrid::ActiveRow() const {
  db::DataSet* ds = DataSet();
  if (!ds || !link_->Active() || RecordCount() == 0) return 0;
  return std::clamp(ds->RecNo() - 1 - top_, 0, rowCount_ - 1);
}

void DBCtrlGrid::DataEvent(db::DataEvent e) {
  if (e == db::DataEvent::UpdateRecord) {
    FlushEditors();
    return;
  }
  Arrange();
}

void DBCtrlGrid::Arrange() {
  arranging_ = true;
  const int count = RecordCount();
  db::DataSet* ds = DataSet();
  const int cur = count && ds ? ds->RecNo() - 1 : 0;
  if (cur < top_) top_ = cur;
  if (cur >= top_ + rowCount_) top_ = cur - rowCount_ + 1;
  top_ = std::clamp(top_, 0, std::max(0, count - rowCount_));
  const int barW = bar_->sizeHint().width();
  const QRect cr = contentsRect();
  bar_->setGeometry(cr.right() - barW + 1, cr.top(), barW, cr.height());
  bar_->setRange(0, std::max(0, count - 1));
  bar_->setPageStep(rowCount_);
  bar_->setValue(cur);
  panel_->setGeometry(cr.left(), cr.top() + ActiveRow() * panelHeight_, cr.width() - barW, panelHeight_);
  arranging_ = false;
  update();
}

void DBCtrlGrid::FlushEditors() {
  for (Control* c : ChildControls(panel_)) UpdateDataControl(c);
}

std::string DBCtrlGrid::RowText(int row, Control* c) const {
  const int record = top_ + row;
  if (record < 0 || record >= RecordCount()) return {};
  auto* link = dynamic_cast<FieldDataLink*>(LinkOf(c));
  if (!link || !link->Field()) return {};
  const db::Field& f = *link->Field();
  const std::string text = EditText(f, GridRecord(DataSet(), record).Value(f));
  if (auto* lookup = dynamic_cast<DBLookupComboBox*>(c)) {
    for (const auto& e : lookup->List())
      if (e.key == text) return e.display;
  }
  return text;
}

void DBCtrlGrid::ClickRow(int row) {
  const int record = top_ + row;
  db::DataSet* ds = DataSet();
  if (!ds || !link_->Active() || record < 0 || record >= RecordCount()) return;
  FlushEditors();
  if (record != ds->RecNo() - 1) ds->SetRecNo(record + 1);
  if (OnClick) Fire(this, [&] { OnClick(this); });
}

void DBCtrlGrid::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  const QRect cr = contentsRect();
  const int w = cr.width() - bar_->width();
  const int active = ActiveRow();
  const auto controls = ChildControls(panel_);
  for (int r = 0; r < rowCount_; ++r) {
    const QRect rowRect(cr.left(), cr.top() + r * panelHeight_, w, panelHeight_);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
    if (r == active || top_ + r >= RecordCount()) continue;
    for (Control* c : controls) {
      if (!c->Visible()) continue;
      QRect g = c->Widget()->geometry().translated(rowRect.topLeft());
      if (auto* k = dynamic_cast<DBCheckBox*>(c)) {
        QStyleOptionButton opt;
        opt.initFrom(k);
        opt.rect = g;
        opt.text = Q(k->Caption());
        opt.state &= ~QStyle::State_HasFocus;
        opt.state |= RowText(r, c) == k->ValueChecked ? QStyle::State_On : QStyle::State_Off;
        style()->drawControl(QStyle::CE_CheckBox, &opt, &p, k);
        continue;
      }
      if (auto* l = dynamic_cast<Label*>(c); l && !dynamic_cast<DBText*>(c)) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(g, Qt::AlignLeft | Qt::AlignVCenter, Q(l->Caption()));
        continue;
      }
      if (!LinkOf(c)) continue;
      if (!dynamic_cast<DBText*>(c)) {
        p.fillRect(g, palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(g.adjusted(0, 0, -1, -1));
      }
      p.setPen(palette().color(QPalette::Text));
      p.drawText(g.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(RowText(r, c)));
    }
  }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* e) {
  const int y = e->position().toPoint().y() - contentsRect().top();
  const int row = y / panelHeight_;
  if (row >= 0 && row < rowCount_) Dispatch(this, [&] { ClickRow(row); });
  QFrame::mousePressEvent(e);
}

void DBCtrlGrid::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Arrange();
}

void DBCtrlGrid::wheelEvent(QWheelEvent* e) {
  db::DataSet* ds = DataSet();
  if (ds && link_->Active() && e->angleDelta().y() != 0) {
    Dispatch(this, [&] {
      FlushEditors();
      ds->MoveBy(e->angleDelta().y() > 0 ? -1 : 1);
    });
  }
  e->accept();
}

// Arrow and page keys move the record while the grid itself has the focus
// (the editors keep their own keys).
void DBCtrlGrid::keyPressEvent(QKeyEvent* e) {
  db::DataSet* ds = DataSet();
  int step = 0;
  switch (e->key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_PageUp: step = -rowCount_; break;
    case Qt::Key_PageDown: step = rowCount_; break;
    default: QFrame::keyPressEvent(e); return;
  }
  if (ds && link_->Active())
    Dispatch(this, [&] {
      FlushEditors();
      ds->MoveBy(step);
    });
  e->accept();
}

// --- DBNavigator ----------------------------------------------------------------------

class DBNavigator::Link : public db::DataLink {
public:
  explicit Link(DBNavigator* n) : nav(n) {}
  void OnDataEvent(db::DataEvent e, db::Field*) override {
    if (nav && e != db::DataEvent::UpdateRecord) nav->UpdateButtons();
  }
  DBNavigator* nav;
};

DBNavigator::DBNavigator(Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QFrame>(owner, name, parent), link_(std::make_unique<Link>(this)) {
  static const char* glyphs[] = {"|<", "<", ">", ">|", "+", "-", "^", "\u2713", "x", "\u21bb"};
  static const char* hints[] = {"Primeiro", "Anterior", "Próximo", "Último", "Inserir",
                                "Excluir",  "Editar",   "Gravar",  "Cancelar", "Atualizar"};
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (int i = 0; i < 10; ++i) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(glyphs[i]));
    b->setToolTip(QString::fromUtf8(hints[i]));
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lay->addWidget(b);
    const auto which = static_cast<NavigateBtn>(i);
    QObject::connect(b, &QToolButton::clicked, this, [this, which] { Dispatch(this, [&] { BtnClick(which); }); });
    buttons_.push_back(b);
  }
  UpdateButtons();
}

DBNavigator::~DBNavigator() {
  link_->nav = nullptr;
  link_->SetDataSource(nullptr);
}

db::DataSource* DBNavigator::DataSource() const { return link_->GetDataSource(); }
void DBNavigator::SetDataSource(db::DataSource* s) {
  link_->SetDataSource(s);
  UpdateButtons();
}

void DBNavigator::SetVisibleButtons(const std::vector<NavigateBtn>& shown) {
  for (size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setVisible(std::find(shown.begin(), shown.end(), static_cast<NavigateBtn>(i)) != shown.end());
}

bool DBNavigator::ButtonVisible(NavigateBtn b) const { return !Button(b)->isHidden(); }

bool DBNavigator::ButtonEnabled(NavigateBtn b) const {
  db::DataSet* ds = link_->GetDataSet();
  if (!ds || !link_->Active()) return false;
  const bool editing = ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert;
  const bool canModify = ds->CanModify();
  switch (b) {
    case NavigateBtn::First:
    case NavigateBtn::Prior: return !ds->Bof() && !ds->IsEmpty();
    case NavigateBtn::Next:
    case NavigateBtn::Last: return !ds->Eof() && !ds->IsEmpty();
    case NavigateBtn::Insert: return canModify;
    case NavigateBtn::Delete: return canModify && !ds->IsEmpty();
    case NavigateBtn::Edit: return canModify && !editing;
    case NavigateBtn::Post:
    case NavigateBtn::Cancel: return editing;
    case NavigateBtn::Refresh: return true;
  }
  return false;
}

void DBNavigator::UpdateButtons() {
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setEnabled(ButtonEnabled(static_cast<NavigateBtn>(i)));
}

void DBNavigator::BtnClick(NavigateBtn b) {
  Fire(this, [&] {
    if (!ButtonEnabled(b)) return;
    bool allow = true;
    if (BeforeAction) BeforeAction(this, b, allow);
    if (!allow) return;
    // The editor the user is in writes its text before the record moves or posts.
    if (Form* f = ParentForm())
      if (Control* a = f->ActiveControl()) UpdateDataControl(a);
    Act(b);
    UpdateButtons();
    if (OnClick) OnClick(this, b);
  });
}

void DBNavigator::Act(NavigateBtn b) {
  db::DataSet* ds = link_->GetDataSet();
  switch (b) {
    case NavigateBtn::First: ds->First(); break;
    case NavigateBtn::Prior: ds->Prior(); break;
    case NavigateBtn::Next: ds->Next(); break;
    case NavigateBtn::Last: ds->Last(); break;
    case NavigateBtn::Insert: ds->Insert(); break;
    case NavigateBtn::Delete:
      if (ConfirmDelete && MessageDlg("Excluir registro?", MsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
      ds->Delete();
      break;
    case NavigateBtn::Edit: ds->Edit(); break;
    case NavigateBtn::Post: ds->Post(); break;
    case NavigateBtn::Cancel: ds->Cancel(); break;
    case NavigateBtn::Refresh: ds->RefreshKeepingPosition(); break;
  }
}

}  // namespace ui
