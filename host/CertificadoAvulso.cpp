/*
 * Serves the stand-alone certificate exports along two routes: item keys given as text are parsed
 * and checked against the product table, while items typed by the clerk come from a row of widgets
 * added to the screen's own grid. The typed items go into the screen through IncluiItem, and the
 * export reaches them through the screen's address. PrintStandAlone wraps the export call in the
 * screen's RDprint1 job, which has to be open before the export runs. The row must be built before
 * the screen is shown, as ShowStandAloneScreen does.
 */
#include "host/CertificadoAvulso.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "host/Host.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecaoAvulsa.h"

namespace host {

bool StandAloneCertificateExport(const std::string& name) {
  return name == "ex_impressao_certificado_sanitario_avulso_dranvik" ||
         name == "ex_impressao_guia_transito_avulso_dranvik";
}

// All or nothing: the first bad key throws and no partial list is returned. Items keep the order
// of the keys, a repeated product stays as separate items, and no keys give an empty list.
std::vector<StandAloneItem> ParseStandAloneItems(HostSession& session, const std::vector<std::string>& keys) {
  std::vector<StandAloneItem> items;
  for (const std::string& key : keys) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored without a closing colon.
    // Splitting stops after three parts, so the nature may itself hold colons: "12:3.5:2:CX:A"
    // gives "12", "3.5", "2" and "CX:A".
    for (size_t i = 0; i <= key.size(); ++i)
      if (i == key.size() || (key[i] == ':' && parts.size() < 3)) {
        parts.push_back(key.substr(start, i - start));
        start = i + 1;
      }
    double product = 0;
    StandAloneItem item;
    // The size test comes first because the later tests index parts. Comparing the number with its
    // truncated self refuses fractions: 12.5 becomes 12 and differs.
    if (parts.size() < 3 || !db::TryStrToFloat(parts[0], product) || product <= 0 ||
        product != static_cast<double>(static_cast<int>(product)) || !db::TryStrToFloat(parts[1], item.weight) ||
        !db::TryStrToFloat(parts[2], item.volumes))
      throw HostError(exitcode::Usage, "item inválido: " + key + " (produto:peso:volumes[:natureza]).");
    item.product = static_cast<int>(product);
    item.nature = parts.size() > 3 ? parts[3] : std::string();
    const int64_t count = session.Connection()
                              .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :p",
                                          {{"p", db::Value(item.product)}})
                              .AsInteger();
    if (count == 0) throw HostError(exitcode::Document, "O produto " + parts[0] + " não existe.");
    items.push_back(item);
  }
  return items;
}

void PrintStandAlone(TF_CertificadoInspecaoAvulsa& screen, void* fn) {
  screen.RDprint1.Abrir();
  TF_CertificadoInspecaoAvulsa* variable = &screen;
  try {
    // The export receives a pointer to the variable that holds the screen's address, not the
    // screen itself. That variable is local, so the address is good only during this call, and fn
    // must really have this signature.
    reinterpret_cast<void (*)(void*)>(fn)(&variable);
  } catch (...) {
    // A failed export drops the job and never reaches Fechar; the rethrow leaves the reporting to
    // the caller.
    screen.RDprint1.Abortar();
    throw;
  }
  screen.RDprint1.Fechar();
}

// The screen must already have a QGridLayout, since the cast is not checked. The button handlers
// keep a reference to the screen and a copy of fn, so fn must stay callable while the screen can
// be clicked.
void BuildStandAloneScreen(TF_CertificadoInspecaoAvulsa& screen, HostSession& session, void* fn) {
  auto* grade = static_cast<QGridLayout*>(screen.layout());
  auto* row = new QHBoxLayout;
  auto* product = new QComboBox(&screen);
  product->setObjectName("cbProduto");
  db::Statement st = session.Connection().Prepare(
      "SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO || ' - ' || DESCRICAO FROM TALVO_VEN.PRODUTO"
      " WHERE NVL(ATIVO, 1) = 1 ORDER BY DESCRICAO");
  // The list stops at 2000 products. Each entry carries its SEQUENCIAL_PRODUTO as data, and
  // "Incluir" reads that instead of the label.
  for (int i = 0; i < 2000 && st.Step(); ++i)
    product->addItem(QString::fromStdString(st.Column(1).AsString()), static_cast<int>(st.Column(0).AsInteger()));
  auto edit = [&](const char* name, const char* placeholder) {
    auto* e = new QLineEdit(&screen);
    e->setObjectName(name);
    e->setPlaceholderText(QString::fromUtf8(placeholder));
    return e;
  };
  QLineEdit* weight = edit("edPeso", "Peso");
  QLineEdit* volumes = edit("edVolumes", "Volumes");
  QLineEdit* nature = edit("edNatureza", "Natureza");
  auto* add = new QPushButton("Incluir", &screen);
  add->setObjectName("B_Incluir");
  auto* remove = new QPushButton("Excluir", &screen);
  remove->setObjectName("B_Excluir");
  auto* print = new QPushButton("Imprimir", &screen);
  print->setObjectName("B_Imprimir");
  row->addWidget(new QLabel("Produto", &screen));
  row->addWidget(product, 1);
  for (QWidget* w : {static_cast<QWidget*>(weight), static_cast<QWidget*>(volumes), static_cast<QWidget*>(nature),
                     static_cast<QWidget*>(add), static_cast<QWidget*>(remove), static_cast<QWidget*>(print)})
    row->addWidget(w);
  grade->addLayout(row, grade->rowCount(), 0, 1, 4);

  // Numbers as the clerk types them ("1.234,5"); an empty one is zero.
  auto number = [](const QLineEdit* e, double& v) {
    const std::string t = e->text().trimmed().toStdString();
    if (t.empty()) return v = 0, true;
    return db::TryStrToFloat(t, v, db::NumberGrouping::Settings);
  };
  QObject::connect(add, &QPushButton::clicked, &screen, [&screen, product, weight, volumes, nature, number] {
    double w = 0, v = 0;
    if (product->currentIndex() < 0 || !number(weight, w) || !number(volumes, v)) {
      QMessageBox::warning(&screen, "Talvo ERP", QString::fromUtf8("Informe o produto, o peso e os volumes do item."));
      return;
    }
    // Only weight and volumes are cleared afterwards; product and nature stay for the next item.
    screen.IncluiItem(product->currentData().toInt(), w, v, nature->text().toUpper().toStdString());
    weight->clear();
    volumes->clear();
  });
  QObject::connect(remove, &QPushButton::clicked, &screen, [&screen] { screen.ExcluiItem(); });
  // A std::exception is shown here, as it must not escape into Qt's event loop. The screen stays
  // open with its items.
  QObject::connect(print, &QPushButton::clicked, &screen, [&screen, fn] {
    try {
      PrintStandAlone(screen, fn);
    } catch (const std::exception& e) {
      QMessageBox::critical(&screen, "Talvo ERP - Erro", QString::fromUtf8(e.what()));
    }
  });
}

void ShowStandAloneScreen(TF_CertificadoInspecaoAvulsa& screen, HostSession& session, void* fn) {
  BuildStandAloneScreen(screen, session, fn);
  screen.ShowModal();
}

}  // namespace host
