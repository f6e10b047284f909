// The company list is the certificate screen's own statement (Q_Empresa); the
// load lists and orders follow the screen's order query: the orders of the load
// list, with only those that have an invoice in situation G or I with items,
// which is what the report statement prints.
#include "host/CertificadoInspecao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "host/Impressao.h"
#include "platform/db/Connection.h"
#include "printing/TelaCertificadoInspecao.h"

namespace host {

namespace {

// Delphi day numbers, as the database keeps dates.
double Dia(const QDate& d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(d)); }

// The titles fix the number of columns, and Preenche reads that many from the statement, so they
// must follow the order of the SELECT's columns.
QTableWidget* Lista(QDialog& d, const char* nome, const QStringList& titulos, QAbstractItemView::SelectionMode modo) {
  auto* t = new QTableWidget(0, static_cast<int>(titulos.size()), &d);
  t->setObjectName(nome);
  t->setHorizontalHeaderLabels(titulos);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(modo);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// Reads the key that Preenche stored in column 0. The item is not checked for null, so the row
// must exist and be filled.
int64_t Chave(QTableWidget* t, int linha) { return t->item(linha, 0)->data(Qt::UserRole).toLongLong(); }

// Takes a statement with its parameters already bound and replaces the table's rows with at most
// 500 of its own. The row limit is tested before Step, so no row is fetched beyond it.
void Preenche(QTableWidget* t, db::Statement& st) {
  t->setRowCount(0);
  for (int row = 0; row < 500 && st.Step(); ++row) {
    t->insertRow(row);
    for (int col = 0; col < t->columnCount(); ++col) {
      const db::Value v = st.Column(col);
      // A null column shows as an empty cell, not as an error.
      auto* item = new QTableWidgetItem(v.IsNull() ? QString() : QString::fromStdString(v.AsString()));
      if (col == 0) {
        // The key as the database gave it, for the choice.
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(v.AsInteger()));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      t->setItem(row, col, item);
    }
  }
  t->resizeColumnsToContents();
}

// The upper bound is the day after the last one, exclusive, so times within the last day count:
// until the 10th takes in the 10th at 23:59 but not the 11th at 00:00. EXISTS filters orders
// without multiplying them by their invoice items, and a load with no such order drops out. With
// the newest first, the cut at 500 rows loses the oldest loads.
constexpr const char* kSqlRomaneios =
    "SELECT R.SEQUENCIAL_ROMANEIO, TO_CHAR(R.DATA, 'DD/MM/YYYY'), R.PLACA_VEICULO, COUNT(DISTINCT P.SEQUENCIAL_PEDIDO)"
    "  FROM TALVO_VEN.ROMANEIO R"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
    " WHERE R.CODIGO_EMPRESA = :empresa AND R.DATA >= :de AND R.DATA < :ate + 1"
    "   AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N"
    "                JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    "               WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND N.SITUACAO IN ('G', 'I'))"
    " GROUP BY R.SEQUENCIAL_ROMANEIO, R.DATA, R.PLACA_VEICULO"
    " ORDER BY R.DATA DESC, R.SEQUENCIAL_ROMANEIO DESC";

// The LEFT JOIN keeps an order whose client is not found, with an empty name. Grouping by order
// gives one row each, which is why the other columns go through MAX. The sort by loading order
// also decides the order of the keys handed back to the caller.
constexpr const char* kSqlPedidos =
    "SELECT P.SEQUENCIAL_PEDIDO, P.ORDEM_CARREGAMENTO, MAX(CL.RAZAO_SOCIAL), MAX(P.OBSERVACAO_CERTIFICADO)"
    "  FROM TALVO_VEN.PEDIDO P"
    "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    " WHERE P.SEQUENCIAL_ROMANEIO = :romaneio AND P.CODIGO_EMPRESA = :empresa"
    "   AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N"
    "                JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    "               WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND N.SITUACAO IN ('G', 'I'))"
    " GROUP BY P.SEQUENCIAL_PEDIDO, P.ORDEM_CARREGAMENTO"
    " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO";

}  // namespace

// Returns true only when the clerk accepts with at least one order selected. Cancelling leaves
// escolha as it was; accepting with no order selected overwrites it and still returns false, so
// the caller must look at the result before using it.
bool EscolheCertificado(QWidget* parent, db::Connection& c, int empresaAtual, const std::string& exportName,
                        EscolhaCertificado& escolha) {
  QDialog d(parent);
  d.setObjectName("TalvoCertificadoInspecao");
  d.setWindowTitle(QString::fromStdString("Talvo ERP - Certificado de Inspeção: " + PrintCaption(exportName)));
  d.resize(820, 520);
  auto* layout = new QVBoxLayout(&d);

  auto* topo = new QHBoxLayout;
  auto* empresa = new QComboBox(&d);
  empresa->setObjectName("empresa");
  {
    db::Statement st = c.Prepare(TF_CertificadoInspecao::kSqlEmpresa);
    while (st.Step())
      empresa->addItem(QString::fromStdString(st.Column(1).AsString()), static_cast<int>(st.Column(0).AsInteger()));
  }
  // findData gives -1 for a company that is not listed, and max turns that into the first entry.
  // No handler is connected yet, so this does not load the lists.
  empresa->setCurrentIndex(std::max(0, empresa->findData(empresaAtual)));
  auto* de = new QDateEdit(QDate::currentDate().addDays(-30), &d);
  de->setObjectName("de");
  auto* ate = new QDateEdit(QDate::currentDate(), &d);
  ate->setObjectName("ate");
  for (QDateEdit* e : {de, ate}) {
    e->setDisplayFormat("dd/MM/yyyy");
    e->setCalendarPopup(true);
  }
  topo->addWidget(new QLabel("Empresa:"));
  topo->addWidget(empresa, 1);
  topo->addWidget(new QLabel("Período:"));
  topo->addWidget(de);
  topo->addWidget(new QLabel("a"));
  topo->addWidget(ate);
  layout->addLayout(topo);

  layout->addWidget(new QLabel("Romaneios do período com pedidos faturados:"));
  auto* romaneios = Lista(d, "romaneios", {"Romaneio", "Data", "Placa", "Pedidos"}, QAbstractItemView::SingleSelection);
  layout->addWidget(romaneios, 1);
  layout->addWidget(new QLabel("Pedidos do romaneio (selecione um ou mais):"));
  auto* pedidos = Lista(d, "pedidos", {"Pedido", "Ordem", "Cliente", "Observação do certificado"},
                        QAbstractItemView::ExtendedSelection);
  layout->addWidget(pedidos, 2);

  // Empties the orders first, so having no current load leaves an empty list instead of the
  // previous load's orders. The item test covers a row that exists but has no cell yet. All orders
  // start selected, so the clerk only removes what is not wanted.
  auto carregaPedidos = [&] {
    pedidos->setRowCount(0);
    const int linha = romaneios->currentRow();
    if (linha < 0 || !romaneios->item(linha, 0)) return;
    db::Statement st = c.Prepare(kSqlPedidos);
    st.Bind("romaneio", db::Value(Chave(romaneios, linha)));
    st.Bind("empresa", db::Value(empresa->currentData().toInt()));
    Preenche(pedidos, st);
    pedidos->selectAll();
  };
  // Selecting the first row can already load the orders through currentCellChanged. The direct
  // call covers the cases where no signal comes, such as an empty result, and repeating it is
  // harmless because carregaPedidos rebuilds its list from nothing.
  auto carregaRomaneios = [&] {
    db::Statement st = c.Prepare(kSqlRomaneios);
    st.Bind("empresa", db::Value(empresa->currentData().toInt()));
    st.Bind("de", db::Value(Dia(de->date())));
    st.Bind("ate", db::Value(Dia(ate->date())));
    Preenche(romaneios, st);
    if (romaneios->rowCount() > 0) romaneios->selectRow(0);
    carregaPedidos();
  };
  // Connected only after the company and dates have their starting values, so setting those runs
  // no queries; the first load is the explicit call below. A change of company or date reloads the
  // loads and, through them, the orders.
  QObject::connect(empresa, &QComboBox::currentIndexChanged, &d, [&] { carregaRomaneios(); });
  QObject::connect(de, &QDateEdit::dateChanged, &d, [&] { carregaRomaneios(); });
  QObject::connect(ate, &QDateEdit::dateChanged, &d, [&] { carregaRomaneios(); });
  QObject::connect(romaneios, &QTableWidget::currentCellChanged, &d, [&] { carregaPedidos(); });
  carregaRomaneios();

  auto* botoes = new QDialogButtonBox;
  botoes->addButton("Imprimir", QDialogButtonBox::AcceptRole)->setDefault(true);
  botoes->addButton("Cancela", QDialogButtonBox::RejectRole);
  layout->addWidget(botoes);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return false;

  // Cleared first so that nothing from an earlier choice survives, for example a load number when
  // no load is current now.
  escolha = {};
  escolha.empresa = empresa->currentData().toInt();
  if (romaneios->currentRow() >= 0) escolha.romaneio = static_cast<double>(Chave(romaneios, romaneios->currentRow()));
  std::vector<int> linhas;
  for (const QModelIndex& i : pedidos->selectionModel()->selectedRows(0)) linhas.push_back(i.row());
  // The selection model may list rows in the order they were picked. Sorting restores the order on
  // screen: picking row 3 and then row 0 gives 0, 3, and so the keys follow the loading order.
  std::sort(linhas.begin(), linhas.end());
  for (int l : linhas) escolha.pedidos.push_back(std::to_string(Chave(pedidos, l)));
  return !escolha.pedidos.empty();
}

}  // namespace host
