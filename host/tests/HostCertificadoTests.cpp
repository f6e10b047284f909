// The expedition prints the sanitary certificate of the demo's Lindavar truck
// (company 15, load list 30) from talvo-host: in the window, the print menu's
// certificate opens the certificate screen's stand-in, where the clerk picks
// the company, the period and the load list, whose invoiced orders come
// marked; the certificate previews and the plant's own batches carry it,
// those of the other plant (SIF 3310) keep theirs. Without a screen,
// --company 15 --print writes the same pages to a file. Review pictures go to
// the review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Do-Certificado-15";
constexpr const char* kRolePassword = "ROLE5C8TR2";

class HostCertificado : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-host-certificado-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each box of the truck: its SIF, document type and number.
  std::map<int, std::string> Caixas() {
    auto c = db::Connection::OpenFile(db_);
    auto st = c->Prepare(
        "SELECT LE.ID_LOTE_ENTRADA, LE.CODIGO_SIF || ' ' || NVL(LE.TIPO_DOCUMENTO, '-') || ' ' ||"
        "       NVL(TO_CHAR(LE.NUMERO_DOCUMENTO), '-')"
        "  FROM TALVO_PCP.LOTE_ENTRADA LE"
        "  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"
        "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        " WHERE P.SEQUENCIAL_ROMANEIO = 30 ORDER BY 1");
    std::map<int, std::string> r;
    while (st.Step()) r[static_cast<int>(st.Column(0).AsInteger())] = st.Column(1).AsString();
    return r;
  }

  fs::path dir_;
  std::string db_;
};

// The boxes after a certificate of the load list's orders numbered 2331: the plant's
// own carry it, the Velbrio plant's box (880302) keeps none.
const std::map<int, std::string> kCertificadas = {
    {880301, "1515 C 2331"}, {880302, "3310 - -"},    {880303, "1515 C 2331"}, {880304, "1515 C 2331"},
    {880305, "1515 C 2331"}, {880306, "1515 C 2331"}, {880307, "1515 C 2331"}, {880308, "1515 C 2331"}};

}  // namespace

TEST_F(HostCertificado, TheScreensCompanyPeriodAndLoadListGiveTheOrdersWhoseCertificatePreviews) {
  if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
  setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
  host::Options options;
  options.db = db_;
  options.pluginDir = TALVO_BIN_DIR;
  options.plugins = {"orderpatch"};
  auto host = host::StartGraphical(options, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cordeva = nullptr;
  for (QAction* kind : host->window->PrintMenu()->actions())
    if (kind->menu())
      for (QAction* a : kind->menu()->actions())
        if (a->toolTip().toStdString() == "ex_impressao_certificado_sanitario_cordeva (orderpatch)") cordeva = a;
  ASSERT_NE(cordeva, nullptr);

  std::vector<std::string> romaneiosEmpresa1, romaneios, pedidos, marcados;
  Desk desk;
  desk.On("TalvoCertificadoInspecao", [&](QWidget* w) {
    auto* empresa = w->findChild<QComboBox*>("empresa");
    auto* lista = w->findChild<QTableWidget*>("romaneios");
    auto* tabela = w->findChild<QTableWidget*>("pedidos");
    auto* de = w->findChild<QDateEdit*>("de");
    ASSERT_TRUE(empresa && lista && tabela && de);
    auto coluna = [](QTableWidget* t, int col, bool soMarcadas = false) {
      std::vector<std::string> v;
      for (int r = 0; r < t->rowCount(); ++r)
        if (!soMarcadas || t->selectionModel()->isRowSelected(r, QModelIndex()))
          v.push_back(t->item(r, col)->text().toStdString());
      return v;
    };
    // It opens on the session's company; the Lindavar plant is chosen.
    romaneiosEmpresa1 = coluna(lista, 0);
    empresa->setCurrentIndex(empresa->findData(15));
    Settle();
    // Load lists of the last 30 days; a period after the truck left lists none.
    de->setDate(QDate::currentDate().addDays(1));
    Settle();
    EXPECT_EQ(lista->rowCount(), 0);
    de->setDate(QDate::currentDate().addDays(-30));
    Settle();
    romaneios = coluna(lista, 0);
    pedidos = coluna(tabela, 0);
    marcados = coluna(tabela, 0, true);
    EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-certificado-romaneio")));
    static_cast<QDialog*>(w)->accept();
  });
  desk.On("TalvoVisualizacao", [&](QWidget* w) {
    Settle();
    EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-certificado-lindavar")));
    static_cast<QDialog*>(w)->reject();
  });
  cordeva->trigger();
  WaitFor([&] { return QApplication::activeModalWidget() == nullptr; });

  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
  EXPECT_EQ(desk.Screens(), (std::vector<std::string>{"TalvoCertificadoInspecao", "TalvoVisualizacao"}));
  EXPECT_FALSE(romaneiosEmpresa1.empty()) << "company 1's billed load lists";
  EXPECT_EQ(std::count(romaneiosEmpresa1.begin(), romaneiosEmpresa1.end(), "30"), 0);
  EXPECT_EQ(romaneios, std::vector<std::string>{"30"});
  EXPECT_EQ(pedidos, (std::vector<std::string>{"2331", "2332", "2333"}));
  EXPECT_EQ(marcados, pedidos) << "the load list's orders come marked";
  EXPECT_EQ(Caixas(), kCertificadas);
  EXPECT_EQ(host->session->Company(), 1) << "the session is back in its own company";
  EXPECT_EQ(host->session->Connection().QueryValue("SELECT TALVO.PKG_TALVO.GET_EMPRESA FROM DUAL").AsInteger(), 1);
}

// Cordeva's form, whose lines carry each product's production and expiry dates, and Vessaro's.
TEST_F(HostCertificado, WithoutAScreenThePlantsCertificateOfTheTruckGoesToTheFile) {
  auto imprime = [&](const std::string& exportacao) {
    const fs::path saida = dir_ / (exportacao + ".txt");
    const std::string cmd = "cd '" + dir_.string() + "' && env TALVO_ROLE_PASSWORD='" + kRolePassword +
                            "' TALVO_PASSWORD='" + kPassword + "' '" + TALVO_BIN_DIR +
                            "/talvo-host' --headless --db '" + db_ + "' --plugin-dir '" + TALVO_BIN_DIR +
                            "' --plugins orderpatch --company 15 --print " + exportacao + " 2331 2332 2333 --saida '" +
                            saida.string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    std::ifstream in(saida);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char& ch : texto) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return texto;
  };
  const std::string cordeva = imprime("ex_impressao_certificado_sanitario_cordeva");
  // Each product's line with the dates of its boxes: order 2331 has hindquarters of two days.
  const std::string hoje = QDate::currentDate().addDays(-3).toString("dd/MM/yyyy").toStdString();
  EXPECT_NE(cordeva.find("PRODUCAO: " + QDate::currentDate().addDays(-5).toString("dd/MM/yyyy").toStdString() +
                         " A " + hoje + " VALIDADE: "),
            std::string::npos)
      << cordeva;
  EXPECT_EQ(Caixas(), kCertificadas);
  const std::string vessaro = imprime("ex_impressao_certificado_sanitario_vessaro");
  // The three products, the invoices' range and the truck.
  for (const char* esperado : {"TRASEIRO BOVINO RESFRIADO", "DIANTEIRO BOVINO CONGELADO", "SEBO BOVINO INDUSTRIAL",
                               "1601 A 1603", "HTX4F21"})
    EXPECT_NE(vessaro.find(esperado), std::string::npos) << esperado << "\n" << vessaro;
}

// billingpatch's certificate from the menu, as the ERP's invoice screens print it: "Imprimir" →
// "Certificados sanitários" → Cordeva's entry of billingpatch → company 1's stand-alone invoice
// 4195 (key 870195) → the certificate and guide dialog, its document type fixed to the entry's;
// the clerk types the observation and the seal, "Imprimir" previews the form with them and the
// plant's SIF, "Sair" ends the print.
TEST_F(HostCertificado, TheMenusInvoiceCertificateOpensTheDialogForTheClerksObservationAndSeal) {
  if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
  setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
  host::Options options;
  options.db = db_;
  options.pluginDir = TALVO_BIN_DIR;
  options.plugins = {"billingpatch"};
  auto host = host::StartGraphical(options, kPassword);
  ASSERT_NE(host, nullptr);
  QAction* cordeva = nullptr;
  for (QAction* kind : host->window->PrintMenu()->actions())
    if (kind->menu() && kind->text() == "Certificados sanitários")
      for (QAction* a : kind->menu()->actions())
        if (a->toolTip().toStdString() == "ex_impressao_certificado_sanitario_cordeva (billingpatch)") cordeva = a;
  ASSERT_NE(cordeva, nullptr);

  bool listada = false, tipoFixo = false;
  std::string pagina;
  Desk desk;
  desk.On("TalvoNotas", [&](QWidget* w) {
    auto* notas = w->findChild<QTableWidget*>("notas");
    ASSERT_NE(notas, nullptr);
    for (int r = 0; r < notas->rowCount(); ++r)
      if (notas->item(r, 0)->text() == "870195") {
        listada = true;
        notas->setCurrentCell(r, 0);
        notas->selectRow(r);
      }
    static_cast<QDialog*>(w)->accept();
  });
  desk.On("F_Rel_Nota_Avulsa_Certificado_Inspecao", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(d, nullptr);
    WaitFor([&] { return d->isActiveWindow(); });
    auto* tipo = d->Find<ui::RadioGroup>("rgTipoDocumento");
    tipoFixo = tipo && tipo->ItemIndex() == 1 && !tipo->Enabled();
    d->Find<ui::Memo>("Memo1")->SetText("CARGA LACRADA E MANTIDA A 4 GRAUS");
    auto* lacre = d->Find<ui::Edit>("edNumeroLacre");
    Click(lacre);
    Type(lacre, "L-4471");
    Settle();
    EXPECT_TRUE(ui::GrabToPng(w, ShotPath("host-certificado-dialogo")));
    Click(d->Find<ui::SpeedButton>("B_Imprime"));
    WaitFor([&] { return !pagina.empty(); });
    Settle();
    Click(d->Find<ui::SpeedButton>("B_Sair"));
  });
  desk.On("TalvoVisualizacao", [&](QWidget* w) {
    pagina = print::TextoGolden(static_cast<print::JanelaPreview*>(w)->TrabalhoMostrado());
    static_cast<QDialog*>(w)->reject();
  });
  cordeva->trigger();
  WaitFor([&] { return !pagina.empty() && QApplication::activeModalWidget() == nullptr; });

  EXPECT_TRUE(listada) << "company 1's stand-alone invoice in the list";
  EXPECT_EQ(desk.Screens(),
            (std::vector<std::string>{"TalvoNotas", "F_Rel_Nota_Avulsa_Certificado_Inspecao", "TalvoVisualizacao"}))
      << ::testing::PrintToString(desk.Messages());
  EXPECT_TRUE(tipoFixo) << "the entry's kind, a certificate, not to be changed";
  ASSERT_FALSE(pagina.empty()) << "the certificate was not previewed";
  for (const char* dado : {"CARGA LACRADA E MANTIDA A 4 GRAUS", "L-4471", "S.I.F 2610"})
    EXPECT_NE(pagina.find(dado), std::string::npos) << dado << "\n" << pagina;
}
