// The DANFE of notes authorised by the fake tax authority: the PDF's text, its sheets,
// the access key's bar code read back, and the refusals of notes that must not print.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>

#include <filesystem>
#include <regex>

#include "FakeSefaz.h"
#include "FiscalTestSupport.h"
#include "platform/fiscal/Danfe.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFe.h"

using namespace fiscal;
using namespace fiscal::test;
namespace fs = std::filesystem;

namespace {

// Has one note authorised by a fake authority, then prints variations of it and reads the PDFs
// back with command line tools. Authorised::get() does the slow signing and sending on first use
// and hands every test the same key and processed XML. The tests edit copies of that text and pass
// them to NFe::ExportarDanfe, exportDanfePdf or paintDanfe. The edited copies keep the old
// signature, so printing must not depend on its still matching. SetUp creates the shared
// QGuiApplication first, because the logo drawings and the sheets both need it for fonts.
void app() {
  // Must outlive the application object, which refers to them until the process ends.
  static int argc = 1;
  static char name[] = "talvo_fiscal_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    // Only effective before the constructor below runs; it lets the tests paint on a machine
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

bool hasTool(const char* p) { return !QStandardPaths::findExecutable(p).isEmpty(); }

// The result is -1 if pdfinfo reports no page count. Loops over the sheets then do not run at all,
// so the tests check the count itself as well.
int pageCount(const std::string& pdf) {
  std::string out;
  run("pdfinfo '" + pdf + "'", &out);
  std::smatch m;
  return std::regex_search(out, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

// Text of one page (0: all), layout kept so that table rows stay on one line.
std::string pageText(const std::string& pdf, int page = 0) {
  std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  std::string out;
  run("pdftotext -layout" + range + " '" + pdf + "' -", &out);
  return out;
}

// Moves on by one character after a hit, so overlapping hits count too. The markers searched for
// in these tests cannot overlap themselves.
int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The authorised two-item note of the conversion tests, sent once to the fake authority.
struct Authorised {
  std::string key, proc;

  // The static is filled on the first call. If make() throws, it stays unset and the next test
  // tries again, so one failure here shows up in every test that needs the note.
  static const Authorised& get() {
    static Authorised a = make();
    return a;
  }

 private:
  // Follows the whole route of a real note: configure, convert, sign, send, ask for the result by
  // receipt, then read the stored file. Only the two strings leave this method; the fake server
  // ends with it, so later tests need no connection.
  static Authorised make() {
    const auto& pki = TestPki::get();
    auto dir = scratchDir("danfe_auth");
    FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    // UF=SP and Ambiente=2 match the [SP_2] section that receives the service addresses below.
    // Change them together.
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\n";
    ini += "DiretorioEsquemas=" + schemaDir() + "\n";
    ini += "DiretorioXmlDestinatario=" + (dir / "xml").string() + "\n";
    ini += "DiretorioLog=" + (dir / "log").string() + "\n";
    ini += "CaminhoCertificado=" + pki.clientPfx() + "\n";
    ini += "SenhaCertificado=" + pki.password + "\n";
    ini += "CaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    // All three services point at the fake server, so sending and querying stay on this machine.
    for (auto s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4"})
      ini += std::string(s) + "=" + sefaz.url(s) + "\n";
    writeText((dir / "nfeConfig.ini").string(), ini);
    NFe nfe;
    nfe.LoadConfig((dir / "nfeConfig.ini").string());
    const std::string signedXml =
        nfe.AssinarNota(nfe.ConverterLoteParaXml(fixture("nota_dois_itens.tx2")));
    Authorised a;
    // The key is picked up after the conversion and before sending. The fixture holds a single
    // note, so the first key is the only one, and it also names the file read below.
    a.key = nfe.ChavesDoUltimoLote().front();
    const std::string sent = nfe.EnviarNF("1", signedXml);
    std::smatch m;
    // Sending yields only a receipt number, not yet an authorisation. Without one the whole reply
    // goes into the exception, which shows why the note was turned down.
    if (!std::regex_search(sent, m, std::regex("<nRec>(\\d+)</nRec>")))
      throw std::runtime_error("no receipt: " + sent);
    // The return value is not needed: this call leaves the note joined with its protocol in the
    // recipient directory, so it must come before the read.
    nfe.ConsultarRecibo(m[1]);
    a.proc = readText(nfe.GetDiretorioXmlDestinatario() + "/" + a.key + "-nfe.xml");
    // Stops here if the file holds no protocol, since otherwise the tests would fail later with
    // misleading refusals.
    if (a.proc.find("<protNFe") == std::string::npos)
      throw std::runtime_error("note not authorised");
    return a;
  }
};

// Returns the text unchanged when `from` is not found. A test whose point depends on the change
// has to check for it, or it would quietly print the original note.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The note with `count` items: the first item repeated under codes P0001, P0002, ...
std::string withItems(const std::string& proc, int count) {
  // The range from the first <det> to the end of the last </det> is replaced, so the fixture's
  // second item goes too. The 6 is the length of "</det>". Only the items change: the note's
  // totals stay those of the original two.
  const size_t a = proc.find("<det nItem=\"1\">");
  const size_t b = proc.find("</det>", a) + 6;
  const size_t end = proc.rfind("</det>") + 6;
  const std::string first = proc.substr(a, b - a);
  std::string dets;
  for (int i = 1; i <= count; ++i) {
    char code[16];
    // Four padded digits keep one code from being part of another: P0001 does not occur in P0010,
    // whereas P1 would occur in P10.
    std::snprintf(code, sizeof code, "P%04d", i);
    std::string d = replaceFirst(first, "nItem=\"1\"", "nItem=\"" + std::to_string(i) + "\"");
    d = replaceFirst(d, "<cProd>1001</cProd>", std::string("<cProd>") + code + "</cProd>");
    dets += d;
  }
  return proc.substr(0, a) + dets + proc.substr(end);
}

class Danfe : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // Each test gets its own directory, so equal names such as logo.png or alvo.pdf do not
    // collide.
    dir_ = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
  // GoogleTest builds a new fixture object for each test, so a logo set in DanfeSettings does not
  // carry over to the next one.
  NFe nfe_;
};

}  // namespace

TEST_F(Danfe, TwoItemInvoiceOnOneSheetWithItsDataAndReadableBarCode) {
  const auto& a = Authorised::get();
  // A small logo made here, as the company's logo file would be.
  QImage logo(240, 240, QImage::Format_RGB32);
  logo.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is saved.
    QPainter p(&logo);
    p.setBrush(QColor(150, 20, 30));
    p.drawEllipse(20, 20, 200, 200);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(90);
    f.setBold(true);
    p.setFont(f);
    p.drawText(logo.rect(), Qt::AlignCenter, "FX");
  }
  ASSERT_TRUE(logo.save(QString::fromStdString(file("logo.png"))));
  nfe_.DanfeSettings.LogotipoEmitente = file("logo.png");

  const std::string pdf = file(a.key + ".pdf");
  nfe_.ExportarDanfe("1", a.proc, "retrato.rtm", 1, pdf, false);
  // Checked ahead of the first skip, so a machine without poppler-utils still tests that the
  // export writes a file.
  ASSERT_TRUE(fs::exists(pdf));
  if (!hasTool("pdfinfo") || !hasTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  EXPECT_EQ(pageCount(pdf), 1);

  const std::string text = pageText(pdf);
  std::string spaced;
  for (size_t i = 0; i < a.key.size(); i += 4) spaced += (i ? " " : "") + a.key.substr(i, 4);
  std::smatch prot;
  // The protocol number is read from the authorised XML and not written into the test, because the
  // authority's answer supplies it.
  ASSERT_TRUE(std::regex_search(a.proc, prot, std::regex("<nProt>(\\d+)</nProt>")));
  // The values are in printed form, not as in the XML: numbers with a decimal comma and thousands
  // points, dates with the day first, the CNPJ with its punctuation and the note number as
  // 000.004.521.
  for (const std::string& expected :
       {spaced, std::string(prot[1]), std::string("FOLHA 1/1"), std::string("000.004.521"),
        std::string("FRIGORIFICO EXEMPLO LTDA"), std::string("11.222.333/0001-81"),
        std::string("44.555.666/0001-99"), std::string("CARNE BOVINA DESOSSADA RESFRIADA"),
        std::string("COSTELA BOVINA CONGELADA"), std::string("LOTE 2024-03 TEMPERATURA -18C"),
        std::string("020"), std::string("2.550,00"), std::string("459,00"),
        std::string("4.777,50"), std::string("619,01"), std::string("227,50"),
        std::string("04/04/2024"), std::string("04/05/2024"), std::string("2.388,75"),
        std::string("TRANSPORTES RAPIDOS LTDA"), std::string("ABC1D23"), std::string("CAIXAS"),
        std::string("3.650,000"), std::string("PEDIDO 8812"), std::string("SEM VALOR FISCAL")})
    EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected;

  if (!hasTool("pdftoppm")) GTEST_SKIP() << "pdftoppm missing";
  // The review picture (copied to docs/screens by hand when the layout changes).
  const std::string shots = std::string(TALVO_BIN_DIR) + "/screens";
  fs::create_directories(shots);
  ASSERT_EQ(run("pdftoppm -r 110 -png -singlefile '" + pdf + "' '" + shots + "/DANFE'"), 0);
  // A second, finer picture for the bar code reader; the 110 dpi one is meant for people to look
  // at.
  ASSERT_EQ(run("pdftoppm -r 300 -png -singlefile '" + pdf + "' '" + file("danfe300") + "'"), 0);
  if (!hasTool("zbarimg")) GTEST_SKIP() << "zbarimg missing: bar code not read back";
  std::string code;
  // Only Code 128 is enabled, so the output can be compared whole with the key once the trailing
  // line end is removed.
  run("{ zbarimg --raw -q -Sdisable -Scode128.enable '" + file("danfe300.png") + "' 2>/dev/null; }",
      &code);
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.back()))) code.pop_back();
  EXPECT_EQ(code, a.key);
}

TEST_F(Danfe, ItemsBeyondOneSheetContinueOnFurtherSheetsWithNoRowLostOrRepeated) {
  if (!hasTool("pdfinfo") || !hasTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const auto& a = Authorised::get();
  struct Case { int items; int minPages; int maxPages; };
  // Two items fit one sheet and 30 need exactly two. For 150 either three or four sheets pass,
  // which leaves room for small changes in row height.
  for (const Case c : {Case{2, 1, 1}, Case{30, 2, 2}, Case{150, 3, 4}}) {
    const std::string pdf = file("itens" + std::to_string(c.items) + ".pdf");
    exportDanfePdf(withItems(a.proc, c.items), pdf, {});
    const int pages = pageCount(pdf);
    EXPECT_GE(pages, c.minPages) << c.items;
    EXPECT_LE(pages, c.maxPages) << c.items;
    std::string all;
    for (int p = 1; p <= pages; ++p) {
      const std::string page = pageText(pdf, p);
      all += page;
      // Both numbers are checked, so the total has to be known when the first sheet is painted:
      // with three sheets the first must already say 1/3.
      const std::string sheet = "FOLHA " + std::to_string(p) + "/" + std::to_string(pages);
      EXPECT_NE(page.find(sheet), std::string::npos) << c.items << " " << sheet;
      // The receipt stub and the recipient are on the first sheet only; the header on all.
      EXPECT_EQ(page.find("RECEBEMOS DE") != std::string::npos, p == 1) << c.items << " " << p;
      EXPECT_EQ(page.find("DESTINATÁRIO / REMETENTE") != std::string::npos, p == 1);
      EXPECT_NE(page.find("CHAVE DE ACESSO"), std::string::npos);
      if (p > 1) {
        EXPECT_NE(page.find("DADOS DOS PRODUTOS"), std::string::npos);
      }
    }
    if (c.items == 150 && hasTool("pdftoppm")) {  // review picture of a continuation sheet
      const std::string shots = std::string(TALVO_BIN_DIR) + "/screens";
      fs::create_directories(shots);
      run("pdftoppm -r 110 -f 2 -l 2 -png -singlefile '" + pdf + "' '" + shots + "/DANFE-folha2'");
    }
    // Counted over the joined text of all sheets: a row dropped at a sheet break gives 0, one
    // printed again on the next sheet gives 2.
    for (int i = 1; i <= c.items; ++i) {
      char code[16];
      std::snprintf(code, sizeof code, "P%04d", i);
      EXPECT_EQ(occurrences(all, code), 1) << c.items << " items, " << code;
    }
  }
}

TEST_F(Danfe, LongAdditionalInformationContinuesOnTheNextSheet) {
  if (!hasTool("pdfinfo") || !hasTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const auto& a = Authorised::get();
  // The start and end words show on which sheet the text begins and ends, and the 120 numbered
  // phrases between them make it too long for the first sheet's box.
  std::string info = "INICIO-DA-INFORMACAO";
  for (int i = 0; i < 120; ++i) info += " OBSERVACAO COMPLEMENTAR NUMERO " + std::to_string(i);
  info += " FIM-DA-INFORMACAO";
  const std::string xml =
      replaceFirst(a.proc, "<infCpl>PEDIDO 8812  CARGA 77</infCpl>", "<infCpl>" + info + "</infCpl>");
  // Proves that the replacement took place; with the fixture's short text there would be nothing
  // to continue.
  ASSERT_NE(xml, a.proc);
  const std::string pdf = file("info.pdf");
  exportDanfePdf(xml, pdf, {});
  const int pages = pageCount(pdf);
  // An ASSERT, because `pages` serves below as the number of the last sheet and must not be 1 or
  // -1.
  ASSERT_GE(pages, 2);
  EXPECT_NE(pageText(pdf, 1).find("INICIO-DA-INFORMACAO"), std::string::npos);
  EXPECT_NE(pageText(pdf, 1).find("continua na folha seguinte"), std::string::npos);
  EXPECT_NE(pageText(pdf, pages).find("FIM-DA-INFORMACAO"), std::string::npos);
  EXPECT_NE(pageText(pdf, pages).find("DADOS ADICIONAIS (CONTINUAÇÃO)"), std::string::npos);
  // Reading order, whitespace collapsed: a wrapped line must not hide or repeat a word.
  std::string all;
  run("pdftotext '" + pdf + "' -", &all);
  // Line ends become single spaces, so a phrase wrapped between "NUMERO" and its number is still
  // found.
  all = std::regex_replace(all, std::regex("\\s+"), " ");
  // The space after the number matters: "NUMERO 1 " does not match inside "NUMERO 11 " or "NUMERO
  // 100 ". The last number is followed by the end word, so it has its space as well.
  for (int i = 0; i < 120; ++i)
    EXPECT_EQ(occurrences(all, "NUMERO " + std::to_string(i) + " "), 1) << i;
}

TEST_F(Danfe, NotesThatMustNotPrintAreRefusedAndLeaveTheTargetUntouched) {
  const auto& a = Authorised::get();
  // Cuts from <NFe up to <protNFe, which leaves the signed note without its protocol. The search
  // is case sensitive, so <nfeProc is not taken for the start.
  const std::string nfeOnly =
      a.proc.substr(a.proc.find("<NFe"), a.proc.find("<protNFe") - a.proc.find("<NFe"));
  std::string otherKey = a.proc;
  const size_t ch = otherKey.find("<chNFe>") + 7;
  // Changes one digit of the key in the protocol: a 9 becomes 8, anything else becomes 9, so the
  // result differs whatever the digit was. The key in the note itself stays.
  otherKey.replace(ch + 30, 1, otherKey[ch + 30] == '9' ? "8" : "9");
  struct Case { const char* what; std::string xml; const char* message; };
  // Each case expects part of the message, which ties the refusal to its own reason and not to
  // some other error raised earlier.
  const Case cases[] = {
      {"no note", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", "nenhuma NF-e"},
      {"not XML", "isto nao e XML", "XML"},
      {"normal emission without protocol", nfeOnly, "protocolo"},
      {"protocol of another key", otherKey, "protocolo"},
      {"duplicate refused", std::regex_replace(a.proc, std::regex("<cStat>100</cStat>"),
                                               "<cStat>204</cStat>"),
       "não foi autorizada"},
      // The national contingency authorities authorise like the state's own.
      {"SVC-AN without protocol", replaceFirst(nfeOnly, "<tpEmis>1</tpEmis>", "<tpEmis>6</tpEmis>"),
       "contingência SVC-AN (tpEmis 6) e não tem protocolo"},
      {"SVC-RS without protocol", replaceFirst(nfeOnly, "<tpEmis>1</tpEmis>", "<tpEmis>7</tpEmis>"),
       "contingência SVC-RS (tpEmis 7) e não tem protocolo"},
      {"consumer note, authorised", replaceFirst(a.proc, "<mod>55</mod>", "<mod>65</mod>"),
       "NFC-e (modelo 65)"},
      {"consumer note offline", replaceFirst(replaceFirst(nfeOnly, "<mod>55</mod>", "<mod>65</mod>"),
                                             "<tpEmis>1</tpEmis>", "<tpEmis>9</tpEmis>"),
       "NFC-e (modelo 65)"},
  };
  const std::string pdf = file("alvo.pdf");
  for (const Case& c : cases) {
    // Put back before each case, so an old result cannot hide that a refused export overwrote the
    // file.
    writeText(pdf, "anterior");
    try {
      nfe_.ExportarDanfe("1", c.xml, "", 1, pdf);
      ADD_FAILURE() << c.what << ": exported";
    } catch (const FiscalError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(readText(pdf), "anterior") << c.what;
  }
  // These three fail on their arguments, not on the note: a 2 where the other calls pass 1, a
  // directory that does not exist and an empty file name. The check after them shows that the
  // earlier target was not touched.
  EXPECT_THROW(nfe_.ExportarDanfe("1", a.proc, "", 2, pdf), FiscalError);
  EXPECT_THROW(nfe_.ExportarDanfe("1", a.proc, "", 1, file("nao/existe/d.pdf")), FiscalError);
  EXPECT_THROW(nfe_.ExportarDanfe("1", a.proc, "", 1, ""), FiscalError);
  EXPECT_EQ(readText(pdf), "anterior");

  // An SVC note with its protocol prints.
  EXPECT_NO_THROW(nfe_.ExportarDanfe(
      "1", replaceFirst(a.proc, "<tpEmis>1</tpEmis>", "<tpEmis>6</tpEmis>"), "", 1, pdf));
  // rfind from position 0 can match only at the very start, so this tests for the PDF signature
  // there.
  EXPECT_EQ(readText(pdf).rfind("%PDF", 0), 0u);
  // Without this the PDF just written would satisfy the last check even if the next export wrote
  // nothing.
  writeText(pdf, "anterior");

  // A logo file that is gone does not stop the print.
  nfe_.DanfeSettings.LogotipoEmitente = file("sem-logo.png");
  EXPECT_NO_THROW(nfe_.ExportarDanfe("1", a.proc, "", 1, pdf));
  EXPECT_EQ(readText(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(Danfe, ContingencyDenialAndEnvironmentShowTheirNotices) {
  if (!hasTool("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  const auto& a = Authorised::get();
  // The note has no protocol, yet type 4 may print without one, unlike types 6 and 7 in the
  // refusal test.
  std::string contingency =
      a.proc.substr(a.proc.find("<NFe"), a.proc.find("<protNFe") - a.proc.find("<NFe"));
  contingency = replaceFirst(contingency, "<tpEmis>1</tpEmis>", "<tpEmis>4</tpEmis>");
  // The environment is changed both in the note and in its protocol. The recipient's name must go
  // as well, since the test text in it contains "SEM VALOR FISCAL", which the production case
  // expects not to find.
  const std::string production = replaceFirst(
      std::regex_replace(a.proc, std::regex("<tpAmb>2</tpAmb>"), "<tpAmb>1</tpAmb>"),
      "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "CLIENTE EXEMPLO LTDA");
  // Starts from the production note, so the denial notices are tested without the test
  // environment's own notice.
  const std::string denied = std::regex_replace(production, std::regex("<cStat>100</cStat>"),
                                                "<cStat>110</cStat>");
  struct Case {
    const char* what;
    std::string xml;
    std::vector<std::string> shown, absent;
  };
  // "DENEGA" is cut short on purpose to match both DENEGADA and DENEGAÇÃO, so an authorised note
  // may show neither.
  const Case cases[] = {
      {"contingency", contingency, {"EMITIDA EM CONTINGÊNCIA", "DANFE EM CONTINGÊNCIA"}, {}},
      {"production", production, {"PROTOCOLO DE AUTORIZAÇÃO DE USO"},
       {"SEM VALOR FISCAL", "DENEGA"}},
      {"denied", denied, {"PROTOCOLO DE DENEGAÇÃO DE USO", "DENEGADA"}, {"SEM VALOR FISCAL"}},
  };
  for (const Case& c : cases) {
    const std::string pdf = file(std::string(c.what) + ".pdf");
    nfe_.ExportarDanfe("1", c.xml, "", 1, pdf);
    std::string text = pageText(pdf);
    run("pdftotext -raw '" + pdf + "' -", &text);
    for (const auto& s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << c.what << ": " << s;
    for (const auto& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << c.what << ": " << s;
  }
}

TEST_F(Danfe, LongIssuerNameAndManyDuplicatesAreShownWhole) {
  if (!hasTool("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  const auto& a = Authorised::get();
  // The last word occurs nowhere else, so finding it shows that the name was not cut off at the
  // end.
  const std::string nome = "FRIGORIFICO EXEMPLO DE CARNES BOVINAS E SUINAS ULTIMAPALAVRA";
  std::string xml = replaceFirst(a.proc, "<xNome>FRIGORIFICO EXEMPLO LTDA</xNome>",
                                 "<xNome>" + nome + "</xNome>");
  std::string dups;
  for (int i = 1; i <= 20; ++i) {
    char n[8];
    std::snprintf(n, sizeof n, "D%02d", i);
    dups += std::string("<dup><nDup>") + n + "</nDup><dVenc>2024-04-04</dVenc><vDup>238.87</vDup></dup>";
  }
  // The span from the first <dup> to the end of the last </dup> makes way for the 20 new ones; 6
  // is the length of "</dup>".
  const size_t from = xml.find("<dup>"), to = xml.rfind("</dup>") + 6;
  xml = xml.substr(0, from) + dups + xml.substr(to);
  // With a logo the name has the narrowest room.
  QImage logo(100, 100, QImage::Format_RGB32);
  logo.fill(Qt::darkRed);
  ASSERT_TRUE(logo.save(QString::fromStdString(file("logo.png"))));
  nfe_.DanfeSettings.LogotipoEmitente = file("logo.png");
  const std::string pdf = file("nome.pdf");
  nfe_.ExportarDanfe("1", xml, "", 1, pdf);
  std::string text;
  run("pdftotext '" + pdf + "' -", &text);
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  EXPECT_EQ(occurrences(text, "ULTIMAPALAVRA"), 2);  // receipt stub and issuer box
  // Two digits keep the numbers apart: D01 to D20 are never part of one another. Exactly one hit
  // each means that no duplicate was left out for lack of room.
  for (int i = 1; i <= 20; ++i) {
    char n[8];
    std::snprintf(n, sizeof n, "D%02d", i);
    EXPECT_EQ(occurrences(text, n), 1) << n;
  }
  // The second item must still be there once after the longer header and the duplicates have taken
  // their space.
  EXPECT_EQ(occurrences(text, "COSTELA BOVINA CONGELADA"), 1);
}

TEST_F(Danfe, SeveralNotesInOneTextGiveOneDanfeEach) {
  if (!hasTool("pdfinfo") || !hasTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const auto& a = Authorised::get();
  // Starts at <nfeProc so that anything ahead of it, such as an XML declaration, does not end up
  // inside the <lote> element.
  const std::string proc = a.proc.substr(a.proc.find("<nfeProc"));
  const std::string pdf = file("lote.pdf");
  nfe_.ExportarDanfe("1", "<lote>" + proc + withItems(proc, 40) + "</lote>", "", 1, pdf);
  // One sheet for the two-item note plus two for the one with 40 items. The sheet numbers start
  // again with each note, hence 1/1, 1/2 and 2/2 below, and the second note has its own receipt
  // stub.
  ASSERT_EQ(pageCount(pdf), 3);
  EXPECT_NE(pageText(pdf, 1).find("FOLHA 1/1"), std::string::npos);
  EXPECT_NE(pageText(pdf, 2).find("FOLHA 1/2"), std::string::npos);
  EXPECT_NE(pageText(pdf, 2).find("RECEBEMOS DE"), std::string::npos);
  EXPECT_NE(pageText(pdf, 3).find("FOLHA 2/2"), std::string::npos);
}

TEST_F(Danfe, PrintingNeedsAnExistingPrinterAndPaintsOnPrinterDevices) {
  const auto& a = Authorised::get();
  try {
    nfe_.ImprimirDanfe("1", a.proc, "", "impressora-que-nao-existe");
    FAIL() << "printed on a printer that does not exist";
  } catch (const FiscalError& e) {
    // The message must name the printer that was asked for, so the user can tell which name is
    // wrong.
    EXPECT_NE(std::string(e.what()).find("impressora-que-nao-existe"), std::string::npos);
  }
  // The same painting on a printer device (its own resolution), sent to a file.
  QPrinter printer(QPrinter::HighResolution);
  // PDF output needs no installed printer. Format, file name and full page are all set before
  // painting begins, because the device takes them up at that point.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = file("impressora.pdf");
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setFullPage(true);
  // The return value is the number of sheets painted: 2 for 40 items, the same as the PDF export
  // gives.
  EXPECT_EQ(paintDanfe(withItems(a.proc, 40), printer, {}), 2);
  if (!hasTool("pdfinfo") || !hasTool("pdftoppm") || !hasTool("zbarimg"))
    GTEST_SKIP() << "poppler-utils or zbarimg missing";
  // The printer object still exists here, so paintDanfe must have ended its painting for the file
  // to be complete.
  EXPECT_EQ(pageCount(pdf), 2);
  // Takes the second sheet, which shows that the bar code is repeated on continuation sheets and
  // stays readable at the printer's resolution.
  ASSERT_EQ(run("pdftoppm -r 300 -f 2 -l 2 -png -singlefile '" + pdf + "' '" + file("p2") + "'"), 0);
  std::string code;
  // No symbology is singled out here, so the output may hold more than the key and is searched
  // instead of compared whole.
  run("{ zbarimg --raw -q '" + file("p2.png") + "' 2>/dev/null; }", &code);
  EXPECT_NE(code.find(a.key), std::string::npos) << code;
}

namespace {

// The carrier block shows the vehicle's plate and state and the volumes' quantity,
// kind and weights the note's transport group carries.
TEST_F(Danfe, TheVehiclePlateAndTheVolumesOfTheTransportGroupAreShown) {
  if (!hasTool("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  const auto& a = Authorised::get();
  const size_t transp = a.proc.find("<transp>");
  ASSERT_NE(transp, std::string::npos);
  const size_t fim = a.proc.find("</transp>", transp);
  // Swaps the whole transport group for one with two volumes. The sums differ from every single
  // value: 20 + 7 = 27, net 210 + 1 = 211,000 and gross 222 + 2 = 224,000, so printing just one
  // volume would not pass.
  const std::string xml = a.proc.substr(0, transp) +
                          "<transp><modFrete>0</modFrete><veicTransp><placa>HSV1332</placa><UF>MS</UF></veicTransp>"
                          "<vol><qVol>20</qVol><esp>CAIXAS</esp><pesoL>210.000</pesoL><pesoB>222.000</pesoB></vol>"
                          "<vol><qVol>7</qVol><esp>SACOS</esp><pesoL>1.000</pesoL><pesoB>2.000</pesoB></vol></transp>" +
                          a.proc.substr(fim + std::string("</transp>").size());
  const std::string pdf = file("transporte.pdf");
  nfe_.ExportarDanfe("1", xml, "", 1, pdf);
  std::string text;
  run("pdftotext -raw '" + pdf + "' -", &text);
  // Two volume groups: quantities and weights add up, the first names the kind.
  for (const char* s : {"HSV1332", "27", "CAIXAS", "224,000", "211,000"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

}  // namespace
