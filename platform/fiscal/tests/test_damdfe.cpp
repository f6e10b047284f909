// The DAMDFE: what it shows, its bar codes, its marks, further sheets and refusals.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

#include <filesystem>
#include <regex>

#include "FiscalTestSupport.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/Damdfe.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/XmlSupport.h"

using namespace fiscal;
using namespace fiscal::test;
namespace fs = std::filesystem;

namespace {

// Builds signed MDF-e texts from one fixture, exports them to PDF and checks the result with
// command line tools. Text flows from text() through sign() and, where a protocol is wanted,
// proc(), then into MDFe::ExportarMDFe or exportDamdfePdf. The PDF comes back through pdfinfo,
// pdftotext and zbarimg, and a test whose tool is not installed is skipped. The tests share one
// QGuiApplication, which SetUp creates before anything is painted, while each test writes to a
// scratch directory named after itself.
void app() {
  // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these must
  // be static and not locals.
  static int argc = 1;
  static char name[] = "talvo_fiscal_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    // The platform plugin is chosen in the constructor, so the variable has to be set first. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not deleted: the object serves all later tests of the process, which find it through
    // instance().
    new QGuiApplication(argc, argv);
  }
}

bool hasTool(const char* p) { return !QStandardPaths::findExecutable(p).isEmpty(); }

// Gives -1 when pdfinfo's output has no "Pages:" line, so a missing or broken PDF fails the page
// checks.
int pageCount(const std::string& pdf) {
  std::string out;
  run("pdfinfo '" + pdf + "'", &out);
  std::smatch m;
  return std::regex_search(out, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

std::string pageText(const std::string& pdf, int page) {
  std::string out;
  // The same number as first and last page limits the output to one sheet, and the final "-" sends
  // the text to standard output, where run() collects it.
  run("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -", &out);
  return out;
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Groups the key as the sheet prints it: 44 digits become 11 groups of four with 10 spaces between
// them, with no space at either end.
std::string formatted(const std::string& key) {
  std::string r;
  for (size_t i = 0; i < key.size(); i += 4) r += (i ? " " : "") + key.substr(i, 4);
  return r;
}

std::string text(int extraDocs = 0, const std::string& tpEmis = "1") {
  std::string t = fixture("mdfe_rodoviario.tx2");
  t = replaceLine(t, "ID_3=", "");
  t = replaceLine(t, "CDV_12=", "");
  t = replaceLine(t, "TPEMIS_15=", "TPEMIS_15=" + tpEmis);
  std::string blocks;
  for (int i = 0; i < extraDocs; ++i) {
    char base[64];
    // The base has 43 digits: 25 fixed, 9 for the number, a 1 and 8 for the code. The check digit
    // makes 44. For i = 0 the number is 000006000 and the code 10000000; both grow with i, so no
    // two keys are equal.
    std::snprintf(base, sizeof base, "3524031122233300018155001%09d1%08d", 6000 + i, 10000000 + i);
    const std::string k = std::string(base) + std::to_string(accessKeyCheckDigit(base));
    blocks += "incluirinfNFe\r\nCHNFE_58=" + k + "\r\nsalvarinfNFe\r\n";
  }
  // The extra notes go in just before the first unloading town is saved, so they belong to it. If
  // the marker were gone from the fixture, substr would throw and the test would fail.
  const size_t at = t.find("salvarinfMunDescarga");
  return t.substr(0, at) + blocks + t.substr(at);
}

struct Signed {
  std::string key, xml;
};

Signed sign(const std::string& tx2) {
  MDFe m;
  m.setCaminhoCertificado(TestPki::get().clientPfx());
  m.setSenhaCertificado(TestPki::get().password);
  Signed s;
  s.xml = m.AssinarMDFe(m.ConverterTx2ParaXml(tx2));
  // Skips the 8 characters of Id="MDFe and takes the 44 digits after them, so the tests compare
  // against the key that was really signed.
  s.key = s.xml.substr(s.xml.find("Id=\"MDFe") + 8, 44);
  return s;
}

// Key and status are parameters so that a test can pair a manifest with another's protocol or with
// a status that does not authorise.
std::string prot(const std::string& key, const std::string& cStat = "100") {
  return "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chMDFe>" + key +
         "</chMDFe><dhRecbto>2024-03-05T14:08:00-03:00</dhRecbto><nProt>943240000012345</nProt>"
         "<digVal>AAAA</digVal><cStat>" + cStat + "</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
         "</infProt></protMDFe>";
}

std::string proc(const Signed& s, const std::string& cStat = "100") {
  return std::string("<mdfeProc xmlns=\"") + "http://www.portalfiscal.inf.br/mdfe" + "\" versao=\"3.00\">" +
         s.xml + prot(s.key, cStat) + "</mdfeProc>";
}

class Damdfe : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    dir_ = scratchDir(std::string("damdfe_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

}  // namespace

TEST_F(Damdfe, ShowsTheManifestWithItsKeyBarCodeAndQrCode) {
  if (!hasTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const Signed s = sign(text());
  const std::string pdf = file("damdfe.pdf");
  MDFe m;
  m.ExportarMDFe(proc(s), "ignorado.rtm", pdf, 1);
  EXPECT_EQ(pageCount(pdf), 1);
  const std::string page = pageText(pdf, 1);
  for (const std::string& expected :
       {std::string("DAMDFE"), std::string("FRIGORIFICO EXEMPLO LTDA"), std::string("11.222.333/0001-81"),
        formatted(s.key), std::string("943240000012345"), std::string("05/03/2024 14:07:09"),
        std::string("ABC1D23"), std::string("DEF4G56"), std::string("JOSE DA SILVA"),
        std::string("123.456.789-09"), std::string("VITORIA"), std::string("VILA VELHA"),
        std::string("000123456789"), std::string("998877"), std::string("152.300,50"),
        std::string("24.500,0001"), std::string("SAO PAULO"), std::string("SP > MG > ES"),
        std::string("SEGURADORA EXEMPLO"), std::string("SEM VALOR FISCAL"), std::string("FOLHA"),
        std::string("Carga refrigerada")})
    EXPECT_NE(page.find(expected), std::string::npos) << "missing: " << expected;
  // The word must be missing here, or finding it in the cancellation test would prove nothing.
  EXPECT_EQ(page.find("CANCELADO"), std::string::npos);

  // A skip leaves the test at this point, but the text checks above have already counted.
  if (!hasTool("pdftoppm")) GTEST_SKIP() << "pdftoppm missing";
  const std::string shots = std::string(TALVO_BIN_DIR) + "/screens";
  fs::create_directories(shots);
  ASSERT_EQ(run("pdftoppm -r 110 -png -singlefile '" + pdf + "' '" + shots + "/DAMDFE'"), 0);
  if (!qEnvironmentVariableIsEmpty("TALVO_UPDATE_SCREENS"))
    fs::copy_file(shots + "/DAMDFE.png", std::string(TALVO_SOURCE_DIR) + "/docs/screens/DAMDFE.png",
                  fs::copy_options::overwrite_existing);
  if (!hasTool("zbarimg")) GTEST_SKIP() << "zbarimg missing: bar codes not read back";
  ASSERT_EQ(run("pdftoppm -r 300 -png -singlefile '" + pdf + "' '" + file("d300") + "'"), 0);
  // Switches every symbology off and then one on, so that the linear code and the QR code on the
  // same sheet are read separately. The line end that zbarimg adds is trimmed before comparing.
  auto read = [&](const char* symbology) {
    std::string out;
    run(std::string("{ zbarimg --raw -q -Sdisable -S") + symbology + ".enable '" + file("d300.png") +
            "' 2>/dev/null; }",
        &out);
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
  };
  EXPECT_EQ(read("code128"), s.key);
  EXPECT_EQ(read("qrcode"), "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + s.key + "&tpAmb=2");
}

TEST_F(Damdfe, CancelledAndContingencyManifestsAreMarked) {
  if (!hasTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const Signed s = sign(text());
  const std::string cancel =
      "<procEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><retEventoMDFe "
      "versao=\"3.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cOrgao>35</cOrgao><cStat>135"
      "</cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" + s.key +
      "</chMDFe><tpEvento>110111</tpEvento><nProt>943240000012399</nProt></infEvento></retEventoMDFe>"
      "</procEventoMDFe>";
  // The event follows the processed manifest in the same text, and its chMDFe names the same key.
  exportDamdfePdf(proc(s) + cancel, file("cancelado.pdf"), {});
  EXPECT_NE(pageText(file("cancelado.pdf"), 1).find("CANCELADO"), std::string::npos);

  // Emission type 2 prints from the signed XML alone. With type 1 the same lack of a protocol is
  // refused, as the last test checks.
  const Signed c = sign(text(0, "2"));
  exportDamdfePdf(c.xml, file("contingencia.pdf"), {});
  const std::string page = pageText(file("contingencia.pdf"), 1);
  EXPECT_NE(page.find("EMITIDO EM CONTINGÊNCIA"), std::string::npos);
  EXPECT_NE(page.find("sem protocolo de autorização"), std::string::npos);
  EXPECT_EQ(page.find("CANCELADO"), std::string::npos);
}

TEST_F(Damdfe, DocumentsBeyondOneSheetContinueWithNoKeyLostOrRepeated) {
  if (!hasTool("pdftotext") || !hasTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  struct Case {
    int extra, minPages, maxPages;
  };
  // The fixture's own documents fit one sheet and 60 more need exactly two. For 250 a range is
  // accepted, so small layout changes do not break the test.
  for (const Case c : {Case{0, 1, 1}, Case{60, 2, 2}, Case{250, 3, 5}}) {
    const Signed s = sign(text(c.extra));
    const std::string pdf = file("docs" + std::to_string(c.extra) + ".pdf");
    exportDamdfePdf(proc(s), pdf, {});
    const int pages = pageCount(pdf);
    EXPECT_GE(pages, c.minPages) << c.extra;
    EXPECT_LE(pages, c.maxPages) << c.extra;
    std::string all;
    for (int p = 1; p <= pages; ++p) {
      const std::string page = pageText(pdf, p);
      all += page;
      EXPECT_NE(page.find("FOLHA"), std::string::npos);
      EXPECT_NE(page.find(std::to_string(p) + "/" + std::to_string(pages)), std::string::npos) << p;
      EXPECT_NE(page.find(formatted(s.key)), std::string::npos) << "header on sheet " << p;
    }
    // Rebuilds the keys with the same format and offsets as text(); change both together.
    for (int i = 0; i < c.extra; ++i) {
      char base[64];
      std::snprintf(base, sizeof base, "3524031122233300018155001%09d1%08d", 6000 + i, 10000000 + i);
      const std::string k = std::string(base) + std::to_string(accessKeyCheckDigit(base));
      // A count of 0 means a key lost at a sheet break, 2 means one printed on both sides of it.
      EXPECT_EQ(occurrences(all, formatted(k)), 1) << c.extra << " " << k;
    }
    if (c.extra == 60 && hasTool("pdftoppm")) {
      const std::string shots = std::string(TALVO_BIN_DIR) + "/screens";
      fs::create_directories(shots);
      run("pdftoppm -r 110 -f 2 -l 2 -png -singlefile '" + pdf + "' '" + shots + "/DAMDFE-folha2'");
    }
  }
}

TEST_F(Damdfe, PrintsThatWouldPassForValidAreRefusedAndLeaveTheTargetUntouched) {
  const Signed s = sign(text());
  // Another manifest number gives another key, which the protocol case below needs.
  const Signed other = sign(replaceLine(text(), "NMDF_10=", "NMDF_10=999"));
  const std::string target = file("alvo.pdf");
  struct Case {
    const char* what;
    std::string xml;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no manifest", "<nfeProc/>", "nenhum MDF-e"},
      {"normal emission without protocol", s.xml, "não tem protocolo"},
      {"protocol of another key", s.xml + prot(other.key), "protocolo de outra chave"},
      {"protocol that does not authorise", proc(s, "217"), "não autoriza"},
  };
  for (const Case& c : cases) {
    // Written afresh for each case, so the comparison after the refusal shows that this very
    // export left the file alone.
    writeText(target, "ANTIGO");
    try {
      exportDamdfePdf(c.xml, target, {});
      ADD_FAILURE() << c.what << ": printed";
    } catch (const FiscalError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(readText(target), "ANTIGO") << c.what;
  }
  MDFe m;
  // The same manifest prints with 1 as the last argument; 2 is refused.
  EXPECT_THROW(m.ExportarMDFe(proc(s), "", target, 2), FiscalError);
}
