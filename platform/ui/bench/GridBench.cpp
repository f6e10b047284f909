// A banded view over 100 000 load-list rows, offscreen: opening it up to the
// first painted picture, and scrolling page by page (by the scroll bar, and
// by Page Down, which also moves the dataset's record). The _Raw cases paint
// the same picture with a plain QTableView over strings made in advance, the
// floor for the layer.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Grid.h"

namespace {

constexpr int kRows = 100000;

QApplication* App() {
  static int argc = 1;
  static char name[] = "talvo_ui_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return app;
}

const char* kSituacoes[] = {"A", "P", "F", "I"};

db::MemTable& Romaneios() {
  static db::MemTable* t = [] {
    auto* m = new db::MemTable;
    m->AddFieldDef("ROMANEIO", db::FieldType::Integer);
    m->AddFieldDef("DATA", db::FieldType::Date);
    m->AddFieldDef("OBSERVACOES", db::FieldType::String, 60);
    m->AddFieldDef("TRANSPORTADORA", db::FieldType::Integer);
    m->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 60);
    m->AddFieldDef("PLACA", db::FieldType::String, 8);
    m->AddFieldDef("SITUACAO", db::FieldType::String, 1);
    m->AddFieldDef("PESO", db::FieldType::Float);
    m->AddFieldDef("VALOR", db::FieldType::Float);
    m->AddFieldDef("SELECAO", db::FieldType::Integer);
    m->Open();
    for (int i = 0; i < kRows; ++i) {
      m->Append();
      m->Fields(0).SetAsInteger(100000 + i);
      m->Fields(1).SetAsFloat(45000 + i % 700);
      m->Fields(2).SetAsString("Entrega " + std::to_string(i % 97) + " - conferir lacres");
      m->Fields(3).SetAsInteger(i % 300);
      m->Fields(4).SetAsString("TRANSPORTES EXEMPLO " + std::to_string(i % 300) + " LTDA");
      m->Fields(5).SetAsString("ABC" + std::to_string(1000 + i % 9000));
      m->Fields(6).SetAsString(kSituacoes[i % 4]);
      m->Fields(7).SetAsFloat(12000.5 + i % 1000);
      m->Fields(8).SetAsFloat(85432.17 + i);
      m->Fields(9).SetAsInteger(0);
      m->Post();
    }
    m->FieldByName("PESO").DisplayFormat = ",0.000";
    m->FieldByName("VALOR").DisplayFormat = ",0.00";
    m->First();
    return m;
  }();
  return *t;
}

long long g_cellsDrawn = 0;

struct View {
  std::unique_ptr<QWidget> host;
  ui::GridBandedTableView* grid = nullptr;
  std::vector<std::unique_ptr<ui::GridColumn>> columns;
};

std::unique_ptr<View> MakeView(db::DataSource& source) {
  auto v = std::make_unique<View>();
  v->host = std::make_unique<QWidget>();
  v->host->resize(1200, 700);
  v->grid = new ui::GridBandedTableView(nullptr, "bvRomaneio", v->host.get());
  v->grid->SetBounds(0, 0, 1200, 700);
  v->grid->SetBands({{"Romaneio"}, {"Transporte"}, {"Totais"}});
  v->grid->SetAlternatingRows(true);
  const char* fields[] = {"SELECAO", "ROMANEIO", "DATA", "OBSERVACOES", "TRANSPORTADORA",
                          "RAZAO_SOCIAL", "PLACA", "SITUACAO", "PESO", "VALOR"};
  const int bands[] = {0, 0, 0, 0, 1, 1, 1, 0, 2, 2};
  for (int i = 0; i < 10; ++i) {
    auto c = std::make_unique<ui::GridColumn>(nullptr, "", v->grid, fields[i]);
    c->SetBand(bands[i]);
    c->SetWidth(i == 3 || i == 5 ? 200 : 90);
    if (i == 0) c->SetKind(ui::ColumnKind::CheckBox);
    v->columns.push_back(std::move(c));
  }
  v->grid->FooterSummaries = {{"PESO", ui::SummaryKind::Sum, ",0.000 KG"}, {"VALOR", ui::SummaryKind::Sum, "Total:,0.00"}};
  v->grid->SetShowFooter(true);
  v->grid->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& info) {
    ++g_cellsDrawn;
    if (info.Selected) {
      info.FontColor = Qt::white;
      info.Background = QColor(10, 36, 106);
      return;
    }
    const db::Value s = info.Record.Value("SITUACAO");
    const std::string t = s.AsString();
    if (t == "A") info.FontColor = QColor(62, 158, 255);
    else if (t == "F") info.FontColor = QColor(0, 0, 128);
    else if (t == "I") info.FontColor = QColor(0, 128, 0);
  };
  v->grid->SetDataSource(&source);
  v->host->show();
  return v;
}

// The window is painted only once the platform exposed it.
void Expose() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void BM_OpenAndFirstPaint_Layer(benchmark::State& state) {
  App();
  db::DataSource source(&Romaneios());
  for (auto _ : state) {
    auto v = MakeView(source);
    QPixmap pm = v->host->grab();
    benchmark::DoNotOptimize(pm.cacheKey());
    state.PauseTiming();
    v->columns.clear();
    v.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndFirstPaint_Layer)->Unit(benchmark::kMillisecond);

void BM_PageScroll_Layer(benchmark::State& state) {
  App();
  db::DataSource source(&Romaneios());
  auto v = MakeView(source);
  Expose();
  QTableView* t = v->grid->Table();
  QScrollBar* bar = t->verticalScrollBar();
  g_cellsDrawn = 0;
  for (auto _ : state) {
    int next = bar->value() + bar->pageStep();
    if (next > bar->maximum()) next = 0;
    bar->setValue(next);
    t->viewport()->repaint();
  }
  state.counters["rows_per_page"] = bar->pageStep();
  state.counters["cells_per_page"] = static_cast<double>(g_cellsDrawn) / static_cast<double>(state.iterations());
  v->columns.clear();
}
BENCHMARK(BM_PageScroll_Layer)->Unit(benchmark::kMicrosecond);

// Page Down moves the focused row, so the dataset's record moves with it.
void BM_PageDownKey_Layer(benchmark::State& state) {
  App();
  db::DataSource source(&Romaneios());
  auto v = MakeView(source);
  Expose();
  QTableView* t = v->grid->Table();
  t->setFocus();
  for (auto _ : state) {
    if (Romaneios().RecNo() > kRows - 100) Romaneios().First();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(t, &press);
    t->viewport()->repaint();
  }
  Romaneios().First();
  v->columns.clear();
}
BENCHMARK(BM_PageDownKey_Layer)->Unit(benchmark::kMicrosecond);

// A routine walking every record while the view shows the dataset.
void BM_WalkRecordsUnderView_Layer(benchmark::State& state) {
  App();
  db::DataSource source(&Romaneios());
  auto v = MakeView(source);
  Expose();
  db::MemTable& t = Romaneios();
  for (auto _ : state) {
    double sum = 0;
    for (t.First(); !t.Eof(); t.Next()) sum += t.Fields(7).AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  t.First();
  v->columns.clear();
}
BENCHMARK(BM_WalkRecordsUnderView_Layer)->Unit(benchmark::kMillisecond);

void BM_WalkRecordsUnderView_Raw(benchmark::State& state) {
  App();
  db::MemTable& t = Romaneios();
  for (auto _ : state) {
    double sum = 0;
    for (t.First(); !t.Eof(); t.Next()) sum += t.Fields(7).AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  t.First();
}
BENCHMARK(BM_WalkRecordsUnderView_Raw)->Unit(benchmark::kMillisecond);

// A routine flagging every record (edit, change, post) while the view shows them.
void PostEveryRecord(db::MemTable& t) {
  for (t.First(); !t.Eof(); t.Next()) {
    t.Edit();
    t.Fields(9).SetAsInteger(1 - t.Fields(9).AsInteger());
    t.Post();
  }
}

void BM_PostEveryRecordUnderView_Layer(benchmark::State& state) {
  App();
  db::DataSource source(&Romaneios());
  auto v = MakeView(source);
  Expose();
  for (auto _ : state) PostEveryRecord(Romaneios());
  Romaneios().First();
  v->columns.clear();
}
BENCHMARK(BM_PostEveryRecordUnderView_Layer)->Unit(benchmark::kMillisecond);

void BM_PostEveryRecordUnderView_Raw(benchmark::State& state) {
  App();
  for (auto _ : state) PostEveryRecord(Romaneios());
  Romaneios().First();
}
BENCHMARK(BM_PostEveryRecordUnderView_Raw)->Unit(benchmark::kMillisecond);


// --- the floor: Qt's table over ready-made strings ---------------------------------
// The same picture as the view's, made the plainest way: the same rows,
// column widths, row height and alternate rows, a line of band captions, the
// display texts made in advance, and the two footer totals summed at each
// opening over values kept in plain arrays (the view sums the dataset's rows).

class StringModel : public QAbstractTableModel {
public:
  StringModel() {
    db::MemTable& t = Romaneios();
    cells.resize(static_cast<size_t>(kRows));
    t.DisableControls();
    int r = 0;
    for (t.First(); !t.Eof(); t.Next(), ++r) {
      for (int c = 0; c < t.FieldCount(); ++c) cells[static_cast<size_t>(r)].push_back(QString::fromStdString(t.Fields(c).DisplayText()));
      peso.push_back(t.FieldByName("PESO").AsFloat());
      valor.push_back(t.FieldByName("VALOR").AsFloat());
    }
    t.First();
    t.EnableControls();
  }
  int rowCount(const QModelIndex& = {}) const override { return kRows; }
  int columnCount(const QModelIndex& = {}) const override { return 10; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return cells[static_cast<size_t>(i.row())][static_cast<size_t>(i.column())];
  }
  std::vector<std::vector<QString>> cells;
  std::vector<double> peso, valor;
};

StringModel& Strings() {
  static StringModel* m = new StringModel;
  return *m;
}

struct RawView {
  QWidget host;
  QTableView* table;
  QLabel* bands;
  QLabel* footer;
};

std::unique_ptr<RawView> MakeRawView() {
  StringModel& m = Strings();
  auto v = std::make_unique<RawView>();
  v->host.resize(1200, 700);
  auto* lay = new QVBoxLayout(&v->host);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  v->bands = new QLabel("Romaneio | Transporte | Totais");
  v->bands->setFixedHeight(v->bands->fontMetrics().height() + 8);
  v->table = new QTableView;
  v->footer = new QLabel;
  lay->addWidget(v->bands);
  lay->addWidget(v->table, 1);
  lay->addWidget(v->footer);
  QHeaderView* vh = v->table->verticalHeader();
  vh->hide();
  vh->setSectionResizeMode(QHeaderView::Fixed);
  vh->setDefaultSectionSize(v->table->fontMetrics().height() + 6);
  v->table->setAlternatingRowColors(true);
  v->table->setModel(&m);
  for (int c = 0; c < 10; ++c) v->table->setColumnWidth(c, c == 3 || c == 5 ? 200 : 90);
  double peso = 0, valor = 0;
  for (double x : m.peso) peso += x;
  for (double x : m.valor) valor += x;
  v->footer->setText(QString::fromStdString(db::FormatFloat(",0.000 KG", peso) + "   " + db::FormatFloat("Total:,0.00", valor)));
  v->host.show();
  return v;
}

void BM_OpenAndFirstPaint_Raw(benchmark::State& state) {
  App();
  Strings();
  for (auto _ : state) {
    auto v = MakeRawView();
    QPixmap pm = v->host.grab();
    benchmark::DoNotOptimize(pm.cacheKey());
  }
}
BENCHMARK(BM_OpenAndFirstPaint_Raw)->Unit(benchmark::kMillisecond);

void BM_PageScroll_Raw(benchmark::State& state) {
  App();
  auto v = MakeRawView();
  Expose();
  QTableView* t = v->table;
  QScrollBar* bar = t->verticalScrollBar();
  for (auto _ : state) {
    int next = bar->value() + bar->pageStep();
    if (next > bar->maximum()) next = 0;
    bar->setValue(next);
    t->viewport()->repaint();
  }
  state.counters["rows_per_page"] = bar->pageStep();
}
BENCHMARK(BM_PageScroll_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
