/*
 * Drives CTe from TX2 text to signed and authorised XML, then through events, contingency modes
 * and the printed DACTE, against fake authorities. A Documento holds the few values that vary;
 * key() and text() both derive from it, so a test can predict the access key its document will
 * get. The CTeServices fixture gives each test its own folder, two fakes (sefaz_ as the normal
 * authority, svc_ as the contingency one) and a CTe configured with their addresses. The usual
 * path is GerarXMLporTX2, AssinarCT, EnviarCTSincrono; later checks read the saved XML and the
 * fakes' request counts, which show what left and where. The last test repeats the path with the
 * fake authority running as a separate process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include <QGuiApplication>
#include <QStandardPaths>

#include <filesystem>

#include "FakeSefaz.h"
#include "FiscalTestSupport.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/CTeLayout.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

using namespace fiscal;
using namespace fiscal::test;
namespace fs = std::filesystem;

namespace {

// These names are at once the settings keys, the endpoints asked of FakeSefaz::url and the
// counters summed by requests(). A service missing here would get no address in the settings and
// would not be counted.
const char* kCTeServices[] = {"CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4",
                              "CTeStatusServicoV4"};

// The defaults give a normal 4.00 CT-e in ordinary emission. nCT and tpEmis are part of the access
// key, so changing either gives another document; tpEmis must also suit the operating mode set on
// cte_, or AssinarCT throws.
struct Documento {
  std::string versao = "4.00";
  std::string tpEmis = "1";
  std::string tpCTe = "0";
  std::string nCT = "101";
  std::string blocks;  // part blocks after salvarCTe
  std::string extraMain;
};

// Must use the same state, month, CNPJ, model, series and code that text() writes, because the
// tests compare this result with the key that CTe reports and look up saved files by it.
std::string key(const Documento& s) {
  AccessKeyParts p{"35", "2403", "11222333000181", "57", "1", s.nCT, s.tpEmis, "12345678"};
  return buildAccessKey(p);
}

// Model 55, unlike the 57 of the CT-e keys, with the CNPJ that text() gives the recipient in
// cnpj_199.
const std::string kNFeKey = [] {
  AccessKeyParts p{"35", "2403", "44555666000199", "55", "1", "4471", "1", "87654321"};
  return buildAccessKey(p);
}();

// A CT-e text as the managers write it (road freight of chilled beef from São Paulo to Rio).
std::string text(const Documento& s, const std::string& drop = {}) {
  // The 2.00 layout differs in several places: it takes forpag_9 and dates without a UTC offset,
  // has no indIEToma_1406, and carries the delivery date and a first driver among the main fields.
  const bool v2 = s.versao == "2.00";
  // The key has 44 digits, so k.substr(43) below is its last one, the check digit, and cDV_16
  // agrees with id_3.
  const std::string k = key(s);
  std::string main =
      "versao_2=" + s.versao + "\nid_3=CTe" + k + "\ncUF_5=35\ncCT_6=12345678\nCFOP_7=5353\n"
      "natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE\n" + (v2 ? "forpag_9=1\n" : "") +
      "mod_10=57\nserie_11=1\nnCT_12=" + s.nCT + "\ndhEmi_13=2024-03-05T10:00:00" + (v2 ? "" : "-03:00") +
      "\ntpImp_14=1\ntpEmis_15=" + s.tpEmis + "\ncDV_16=" + k.substr(43) + "\ntpAmb_17=2\ntpCTE_18=" + s.tpCTe +
      "\nprocEmi_19=0\nverProc_20=TALVO 1.0\ncMunEnv_672=3550308\nxMunEnv_673=SAO PAULO\nUFEnv_674=SP\n"
      "modal_25=01\ntpServ_26=0\ncMunIni_27=3550308\nxMunIni_28=SAO PAULO\nUFini_29=SP\n"
      "cMunFim_30=3304557\nxMunFim_31=RIO DE JANEIRO\nUFFim_32=RJ\nretira_33=1\n" +
      (v2 ? "" : "indIEToma_1406=1\n") + "toma_36=0\n" +
      (s.tpEmis == "5" || s.tpEmis == "4" ? "dhCont_602=2024-03-05T09:50:00" + std::string(v2 ? "" : "-03:00") +
                                                "\nxJust_603=SEFAZ FORA DO AR DESDE AS NOVE HORAS\n"
                                          : "") +
      "xObs_87=CARGA DE CARNE BOVINA RESFRIADA\ncnpj_95=11222333000181\nie_96=111222333444\n"
      "xNome_97=FRIGORIFICO EXEMPLO LTDA\nxLgr_100=RUA DAS INDUSTRIAS\nnro_101=100\n"
      "xBairro_103=DISTRITO INDUSTRIAL\ncMun_104=3550308\nxMun_105=SAO PAULO\ncep_106=01001000\nuf_107=SP\n"
      "fone_110=1133334444\n" + (s.versao == "4.00" ? "CRT_1573=3\n" : "") +
      "cnpj_112=11222333000181\nie_114=111222333444\nxNome_115=FRIGORIFICO EXEMPLO LTDA\n"
      "xLgr_119=RUA DAS INDUSTRIAS\nnro_120=100\nxBairro_122=DISTRITO INDUSTRIAL\ncMun_123=3550308\n"
      "xMun_124=SAO PAULO\ncep_125=01001000\nuf_126=SP\ncPais_127=1058\nxPais_128=BRASIL\n"
      "cnpj_199=44555666000199\nie_201=ISENTO\nxNome_202=SUPERMERCADO CARIOCA LTDA\n"
      "xLgr_206=AV BRASIL\nnro_207=5000\nxBairro_209=PENHA\ncMun_210=3304557\nxMun_211=RIO DE JANEIRO\n"
      "cep_212=21040000\nuf_213=RJ\nvTPrest_228=1500.00\nvRec_229=1500.00\n"
      "cst_609=00\nvBC_610=1500.00\npICMS_611=12.00\nvICMS_612=180.00\n";
  // Only a normal CT-e carries cargo value, invoice and road data. A complement (tpCTe "1") goes
  // without them and refers to the original CT-e in its blocks instead.
  if (s.tpCTe == "0")
    main += "vCarga_671=85000.00\nproPred_271=CARNE BOVINA RESFRIADA\nversaoModal_636=" + s.versao +
            "\nnfat_637=" + s.nCT + "\nvOrig_638=1500.00\nvLiq_640=1500.00\nrntrc_305=12345678\n" +
            (v2 ? "dPrev_306=2024-03-06\nlota_307=1\nxNome_354=JOSE DA SILVA\ncpf_355=12345678909\n" : "");
  main += "CNPJ_471=11222333000181\nxContato_472=SUPORTE TALVO\nemail_473=suporte@talvo.example\n"
          "fone_474=1133334444\n" + s.extraMain;
  // The main fields are copied line by line so that one can be left out. The match includes the
  // "=", so dropping "CFOP_7" removes "CFOP_7=5353" and no key that merely starts alike. Lines in
  // blocks are not filtered.
  std::string out = "Formato=tx2\nincluirCTe\n";
  std::istringstream in(main);
  std::string line;
  while (std::getline(in, line))
    if (drop.empty() || line.rfind(drop + "=", 0) != 0) out += line + "\n";
  // The repeating groups follow salvarCTe, each between its own incluir and salvar lines.
  out += "salvarCTe\n" + s.blocks;
  return out;
}

// The two components add up to the total in text(): 1200.00 + 300.00 = 1500.00, the value of
// vTPrest_228.
std::string cargo() {
  return "incluirInfNFe\nchave_156=" + kNFeKey + "\nsalvarInfNFe\n"
         "incluirComp\nxNome_231=FRETE PESO\nvComp_232=1200.00\nsalvarComp\n"
         "incluirComp\nxNome_231=PEDAGIO\nvComp_232=300.00\nsalvarComp\n"
         "incluirinfQ\ncUnid_274=01\ntpMed_275=PESO BRUTO\nqCarga_276=12000.0000\nsalvarinfQ\n";
}

Documento normal400() {
  Documento s;
  s.blocks = cargo();
  return s;
}

// Refers twice to the CT-e of normal400(), once through chave_467 and once through chCTE_1414, so
// the XML must show two infCteComp groups. The original key is computed, not sent first.
Documento complement400() {
  Documento s;
  s.tpCTe = "1";
  s.nCT = "102";
  const std::string orig = key(normal400());
  s.blocks = "incluirinfCTeComp\nchave_467=" + orig + "\nsalvarinfCTeComp\n"
             "incluircompComp\nxNome_471=DIFERENCA DE FRETE\nvComp_472=150.00\nsalvarcompComp\n"
             "incluirinfCTeComp\nchCTE_1414=" + orig + "\nsalvarinfCTeComp\n";
  return s;
}

// Covers the groups of the 2.00 road layout. The second veic has an owner (CNPJ_345 onwards) and
// the first has none. The moto block adds a second driver after the one text() puts in the main
// fields, so both must come out, in that order.
Documento vehicles200() {
  Documento s;
  s.versao = "2.00";
  s.nCT = "103";
  s.blocks = cargo() +
             "incluirseg\nrespSeg_299=4\nxSeg_300=SEGURADORA EXEMPLO\nnApol_301=778899\nvCarga_675=85000.00\nsalvarseg\n"
             "incluirvalePed\nCNPJForn_1002=12345678000195\nnCompra_1003=555\nCNPJPg_1004=11222333000181\nsalvarvalePed\n"
             "incluirveic\ncInt_332=CAV01\nrenavam_333=123456789\nplaca_334=ABC1D23\ntara_335=8000\n"
             "capKG_336=25000\ncapM3_337=80\ntpProp_338=P\ntpVeic_339=1\ntpRod_340=03\ntpCar_341=02\nuf_342=SP\nsalvarveic\n"
             "incluirveic\ncInt_332=REB01\nrenavam_333=987654321\nplaca_334=XYZ9K87\ntara_335=6000\n"
             "capKG_336=30000\ncapM3_337=90\ntpProp_338=T\ntpVeic_339=0\ntpRod_340=00\ntpCar_341=02\nuf_342=SP\n"
             "CNPJ_345=99888777000166\nRNTRC_346=00012345\nxNome_347=AGREGADO TRANSPORTES\nIE_348=ISENTO\n"
             "UF_349=SP\ntpProp_350=2\nsalvarveic\n"
             "incluirmoto\nxNome_354=JOAO PEREIRA\nCPF_355=98765432100\nsalvarmoto\n";
  return s;
}

// Two ObsCont blocks, to show that a repeated group keeps each name with its own text.
Documento obsCont300() {
  Documento s;
  s.versao = "3.00";
  s.nCT = "104";
  s.blocks = cargo() +
             "incluirObsCont\nxCampo_89=PLACA\nxTexto_90=ABC1D23\nsalvarObsCont\n"
             "incluirObsCont\nxCampo_89=MOTORISTA\nxTexto_90=JOAO PEREIRA\nsalvarObsCont\n";
  return s;
}

// Owns the parsed reply, so nodes taken from doc are valid only while the Reply lives. Indexing
// searches from the root: in a reception reply that gives the outer cStat (104), and the
// document's own result (100) has to be read from protCTe through findElement.
struct Reply {
  XmlDoc doc;
  explicit Reply(const std::string& xml) : doc(parseXml(xml, "reply")) {}
  std::string operator[](const char* name) const { return textOf(xmlDocGetRootElement(doc.get()), name); }
};

// Qt allows one application object per process and keeps referring to argc and argv, hence the
// statics and the check for an existing instance. The offscreen platform is chosen only if the
// environment names none, so the tests run without a display.
void app() {
  static int argc = 1;
  static char name[] = "talvo_fiscal_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

// gtest builds a new fixture for each test, so request counts, known documents and the operating
// mode start afresh and no test depends on another.
class CTeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    dir_ = scratchDir(std::string("cte_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Two separate fakes let a test tell which authority was called, not just that a call was
    // made.
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    svc_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[CTE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\n";
    ini += "DiretorioXmlTomadorServico=" + (dir_ / "xml").string() + "\n";
    ini += "DiretorioLog=" + (dir_ / "log").string() + "\n";
    ini += "CaminhoCertificado=" + pki.clientPfx() + "\n";
    ini += "SenhaCertificado=" + pki.password + "\n";
    ini += "CaminhoCA=" + pki.ca() + "\n";
    // The section names join authority and environment: UF=SP with Ambiente=2 reads [SP_2], and
    // the SVC-SP mode reads [SVCSP_2]. Each section points at its own fake.
    ini += "UrlQRCode=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode\n[SP_2]\n";
    for (auto s : kCTeServices) ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini += "[SVCSP_2]\n";
    for (auto s : kCTeServices) ini += std::string(s) + "=" + svc_->url(s) + "\n";
    writeText((dir_ / "cteConfig.ini").string(), ini);
    cte_.LoadConfig((dir_ / "cteConfig.ini").string());
  }

  // Adds up both authorities, so a result of 0 means none of the four services was called on
  // either side.
  int requests() const {
    int n = 0;
    for (auto s : kCTeServices) n += sefaz_->requests(s) + svc_->requests(s);
    return n;
  }

  // The folder is the one given as DiretorioXmlTomadorServico; the suffix tells the authorised
  // CT-e (-cte.xml) from the cancellation event (-caneve.xml).
  std::string file(const std::string& k, const char* suffix) const {
    return (dir_ / "xml" / (k + suffix)).string();
  }

  // Converts, signs and sends; returns the key and the reply.
  std::pair<std::string, std::string> send(const Documento& s) {
    // ChavesDoUltimoTexto refers to the text converted last, so the key is read after this
    // conversion and before any other. The mode must already match s.tpEmis, otherwise signing
    // throws and nothing is sent.
    const std::string xml = cte_.AssinarCT(cte_.GerarXMLporTX2(text(s)));
    return {cte_.ChavesDoUltimoTexto().front(), cte_.EnviarCTSincrono(xml)};
  }

  fs::path dir_;
  std::unique_ptr<FakeSefaz> sefaz_, svc_;
  // Declared last and so destroyed first, while the two fakes it is configured for still exist.
  CTe cte_;
};

TEST_F(CTeServices, EachLayoutConvertsPassesTheChecksSignsAndIsAuthorised) {
  struct Case {
    const char* name;
    Documento documento;
    std::vector<std::string> expected;  // fragments of the XML
  };
  // The four documents have different numbers (101 to 104), so each has its own key and its own
  // saved file.
  const Case cases[] = {
      {"normal 4.00", normal400(),
       {"<infCte versao=\"4.00\"", "<toma3><toma>0</toma></toma3>", "<infNFe><chave>" + kNFeKey,
        "<infModal versaoModal=\"4.00\"><rodo><RNTRC>12345678</RNTRC>", "<CRT>3</CRT>",
        "<qrCodCTe>https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe="}},
      {"complement 4.00", complement400(),
       {"<tpCTe>1</tpCTe>", "<infCteComp><chCTe>" + key(normal400()) + "</chCTe></infCteComp><infCteComp>",
        "<Comp><xNome>DIFERENCA DE FRETE</xNome><vComp>150.00</vComp></Comp>"}},
      {"vehicles and drivers 2.00", vehicles200(),
       {"<infCte versao=\"2.00\"", "<toma03><toma>0</toma></toma03>", "<rem><CNPJ>",
        "<infNFe><chave>" + kNFeKey, "<seg><respSeg>4</respSeg>", "<veic><cInt>CAV01</cInt><RENAVAM>123456789",
        "<prop><CNPJ>99888777000166</CNPJ><RNTRC>00012345</RNTRC>",
        "<moto><xNome>JOSE DA SILVA</xNome><CPF>12345678909</CPF></moto><moto><xNome>JOAO PEREIRA"}},
      {"ObsCont 3.00", obsCont300(),
       {"<infCte versao=\"3.00\"", "<ObsCont xCampo=\"PLACA\"><xTexto>ABC1D23</xTexto></ObsCont>",
        "<ObsCont xCampo=\"MOTORISTA\"><xTexto>JOAO PEREIRA</xTexto></ObsCont>", "<infDoc><infNFe>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml = cte_.GerarXMLporTX2(text(c.documento));
    const std::string k = cte_.ChavesDoUltimoTexto().front();
    EXPECT_EQ(k, key(c.documento));
    for (const auto& e : c.expected) EXPECT_NE(xml.find(e), std::string::npos) << "missing: " << e << "\n" << xml;
    // The layout check runs on the unsigned XML and returns the list of problems; empty means none
    // were found.
    XmlDoc d = parseXml(xml, "CT-e");
    EXPECT_TRUE(CTeLayout::forVersion(c.documento.versao)->check(xmlDocGetRootElement(d.get())).empty());

    const std::string signedXml = cte_.AssinarCT(xml);
    std::string why;
    EXPECT_TRUE(verifySignatures(signedXml, "infCte", &why, TestPki::get().caPem())) << why;
    if (c.documento.versao != "2.00") {  // the supplementary group stands between infCte and Signature
      EXPECT_NE(signedXml.find("</infCte><infCTeSupl>"), std::string::npos);
    }

    // 104 only says that the batch was processed. Whether this CT-e was authorised is told by the
    // cStat inside protCTe.
    Reply r(cte_.EnviarCTSincrono(signedXml));
    EXPECT_EQ(r["cStat"], "104");
    EXPECT_EQ(textOf(findElement(xmlDocGetRootElement(r.doc.get()), "protCTe"), "cStat"), "100")
        << r["xMotivo"];
    ASSERT_TRUE(fs::exists(file(k, "-cte.xml")));
    const std::string proc = readText(file(k, "-cte.xml"));
    EXPECT_NE(proc.find("<cteProc"), std::string::npos);
    EXPECT_NE(proc.find("<chCTe>" + k + "</chCTe>"), std::string::npos);
  }
  // One request for each case: the 2.00 and 3.00 documents go to the same V4 reception service as
  // the 4.00 ones.
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoSincV4"), 4);
}

TEST_F(CTeServices, QueryCancellationAndStatus) {
  const auto [k, sent] = send(normal400());
  // The temporary Reply lives until the end of the full expression, long enough for textOf to read
  // the node; nProt then holds its own copy.
  const std::string nProt = textOf(findElement(xmlDocGetRootElement(Reply(sent).doc.get()), "protCTe"), "nProt");
  ASSERT_EQ(nProt.size(), 15u);

  EXPECT_EQ(Reply(cte_.ConsultarCT(k))["cStat"], "100");
  EXPECT_EQ(Reply(cte_.ConsultarCT(key(obsCont300())))["cStat"], "217");  // never sent

  // The steps build on each other: the cancellation needs the protocol number of the
  // authorisation, the next query must show the new state (101), and a second cancellation is
  // answered 631 as a duplicate.
  Reply cancel(cte_.CancelarCTEvento(k, nProt, "1", "2024-03-05T11:00:00-03:00",
                                     "Erro na digitacao do conhecimento"));
  EXPECT_EQ(cancel["cStat"], "135") << cancel["xMotivo"];
  EXPECT_TRUE(fs::exists(file(k, "-caneve.xml")));
  Reply after(cte_.ConsultarCT(k));
  EXPECT_EQ(after["cStat"], "101");
  EXPECT_NE(after["xMotivo"].find("Cancelamento"), std::string::npos);
  EXPECT_EQ(Reply(cte_.CancelarCTEvento(k, nProt, "1", "", "Erro na digitacao do conhecimento"))["cStat"], "631");
  // Too short a justification never leaves.
  const int before = requests();
  EXPECT_THROW(cte_.CancelarCTEvento(k, nProt, "1", "", "curta"), FiscalError);
  EXPECT_EQ(requests(), before);

  EXPECT_EQ(Reply(cte_.StatusDoServico())["cStat"], "107");
  // Only the contingency authority is set as down. The 107 above came from sefaz_, so the 108 and
  // the single request on svc_ show that the mode alone redirects the status query.
  svc_->setStatusDown(true);
  cte_.setModoOperacao(CTe::moSVCSP);
  EXPECT_EQ(Reply(cte_.StatusDoServico())["cStat"], "108");
  EXPECT_EQ(svc_->requests("CTeStatusServicoV4"), 1);
}

// A carrier's CT-e the company took: the disagreement (610110) is registered once, refused on a
// cancelled CT-e, and a short observation never leaves.
TEST_F(CTeServices, TheTakersDisagreement) {
  // The state (50) and CNPJ in these keys differ from the configured SP company, as the issuer is
  // a carrier. The queries must still reach sefaz_, the one fake that knows the keys.
  const std::string k1 = buildAccessKey({"50", "2403", "04252011000110", "57", "1", "901", "1", "12345678"});
  const std::string k2 = buildAccessKey({"50", "2403", "04252011000110", "57", "1", "902", "1", "12345678"});
  sefaz_->knowDocument(k1);
  sefaz_->knowDocument(k2, true);
  EXPECT_EQ(Reply(cte_.ConsultarCT(k1))["cStat"], "100");
  EXPECT_EQ(Reply(cte_.ConsultarCT(k2))["cStat"], "101");
  EXPECT_EQ(Reply(cte_.RegistrarDesacordo(k1, "Frete cobrado em duplicidade"))["cStat"], "135");
  EXPECT_EQ(Reply(cte_.RegistrarDesacordo(k1, "Frete cobrado em duplicidade"))["cStat"], "631");
  EXPECT_EQ(Reply(cte_.RegistrarDesacordo(k2, "Frete cobrado em duplicidade"))["cStat"], "650");
  // Three registrations were tried, but the duplicate (631) and the one on the cancelled CT-e
  // (650) leave no event behind.
  const auto eventos = sefaz_->recipientEvents();
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0].tpEvento, "610110");
  EXPECT_EQ(eventos[0].justificativa, "Frete cobrado em duplicidade");
  const int antes = requests();
  EXPECT_THROW(cte_.RegistrarDesacordo(k1, "curta"), FiscalError);
  EXPECT_EQ(requests(), antes);
}

TEST_F(CTeServices, ContingencyFsdaIsAnsweredLocallyAndEpecIsRegisteredAtTheContingencyAuthority) {
  // With tpEmis "5", text() adds dhCont_602 and xJust_603. No authority is called in this mode:
  // the 999 reply is made locally and the CT-e is saved all the same.
  Documento fsda = normal400();
  fsda.tpEmis = "5";
  cte_.setModoOperacao(CTe::moFSDA);
  auto [k, reply] = send(fsda);
  Reply r(reply);
  EXPECT_EQ(r["cStat"], "999");
  EXPECT_NE(r["xMotivo"].find("REGISTRADA"), std::string::npos);
  EXPECT_EQ(requests(), 0);
  EXPECT_TRUE(fs::exists(file(k, "-cte.xml")));
  EXPECT_NE(readText(file(k, "-cte.xml")).find("<tpEmis>5</tpEmis>"), std::string::npos);
  // Its QR code carries the key signed with the certificate.
  EXPECT_NE(readText(file(k, "-cte.xml")).find("&amp;tpAmb=2&amp;sign="), std::string::npos);

  // A document whose emission type is not the mode's is not signed.
  EXPECT_THROW(cte_.AssinarCT(cte_.GerarXMLporTX2(text(normal400()))), FiscalError);

  // A new number keeps this document apart from the FS-DA one. In EPEC mode svc_ notes the advance
  // event and sefaz_ gets neither the CT-e nor an event.
  Documento epec = normal400();
  epec.tpEmis = "4";
  epec.nCT = "120";
  cte_.setModoOperacao(CTe::moEPEC);
  auto [k2, reply2] = send(epec);
  Reply e(reply2);
  EXPECT_EQ(e["cStat"], "124");
  EXPECT_NE(e["xMotivo"].find("EPEC"), std::string::npos);
  EXPECT_NE(e["xMotivo"].find("RECEBIDO"), std::string::npos);
  EXPECT_EQ(svc_->noted("epec-cte"), 1);
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoSincV4") + sefaz_->requests("CTeRecepcaoEventoV4"), 0);
  EXPECT_TRUE(fs::exists(file(k2, "-cte.xml")));

  // SVC-SP sends the CT-e itself to the contingency authority.
  Documento svc = normal400();
  // Emission type 8 gets no dhCont_602 or xJust_603 from text(), unlike 4 and 5.
  svc.tpEmis = "8";
  svc.nCT = "130";
  cte_.setModoOperacao(CTe::moSVCSP);
  Reply s(send(svc).second);
  EXPECT_EQ(textOf(findElement(xmlDocGetRootElement(s.doc.get()), "protCTe"), "cStat"), "100");
  // The count covers the whole test, so it also shows that the EPEC registration above did not use
  // the reception service.
  EXPECT_EQ(svc_->requests("CTeRecepcaoSincV4"), 1);
}

TEST_F(CTeServices, BadInputNamesTheLineOrElementAndNothingIsSent) {
  Documento wrongDigit = normal400();
  std::string badKey = key(wrongDigit);
  // Always gives a different digit: 7 becomes 8, and 9 wraps round to 0.
  badKey.back() = badKey.back() == '9' ? '0' : static_cast<char>(badKey.back() + 1);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  const std::string good = text(normal400());
  // Changes the first match only. If from is absent, find returns npos and std::string::replace
  // throws out_of_range, so a fragment that no longer fits text() stops the test instead of
  // leaving the input unchanged.
  auto replace = [](std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The line numbers count from "Formato=tx2" as 1: incluirCTe is 2, versao_2 is 3, id_3 is 4, and
  // tpImp_14 is 13, so a line inserted after it is 14. Adding or moving a field before tpImp_14 in
  // text() shifts them.
  const Case cases[] = {
      {"unknown key", replace(good, "tpImp_14=1\n", "tpImp_14=1\nxyz_999=1\n"), {"xyz_999", "linha 14"}},
      {"key of the 2.00 layout in a 4.00 text", replace(good, "tpImp_14=1\n", "tpImp_14=1\nforpag_9=1\n"),
       {"forpag_9", "4.00"}},
      {"field outside its group", replace(good, "tpImp_14=1\n", "tpImp_14=1\nchave_156=" + kNFeKey + "\n"),
       {"chave_156", "fora do seu grupo", "InfNFe", "linha 14"}},
      {"block inside another", replace(good, "incluirinfQ\n", "incluirinfQ\nincluirComp\nsalvarComp\n"),
       {"Comp", "fora do seu grupo"}},
      {"missing required element", text(normal400(), "CFOP_7"), {"CFOP", "ausente", "ide"}},
      {"wrong key check digit", replace(good, "id_3=CTe" + key(wrongDigit), "id_3=CTe" + badKey),
       {"Dígito verificador", "id_3", "linha 4"}},
      {"value out of pattern", replace(good, "uf_213=RJ", "uf_213=XX"), {"enderDest/UF", "XX"}},
      {"unclosed block", replace(good, "salvarinfQ\n", ""), {"infQ", "sem salvar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The error may come from any of the three stages; what counts is that one throws and that
      // its message names the place. The same cte_ goes on to the next case, so a failed text must
      // not spoil the following one.
      cte_.EnviarCTSincrono(cte_.AssinarCT(cte_.GerarXMLporTX2(c.text)));
      ADD_FAILURE() << "accepted";
    } catch (const FiscalError& e) {
      for (const auto& x : c.expected) EXPECT_NE(std::string(e.what()).find(x), std::string::npos) << e.what();
    }
  }
  // Unsigned, or altered after the signature: refused here, then by the authority.
  const std::string unsignedXml = cte_.GerarXMLporTX2(good);
  EXPECT_THROW(cte_.EnviarCTSincrono(unsignedXml), FiscalError);
  // Covers the eight cases above as well as the unsigned text.
  EXPECT_EQ(requests(), 0);
  // The altered text still has its Signature, so it is sent; the changed value no longer matches
  // the signed digest and the authority answers 297. That is the one request counted.
  std::string tampered = cte_.AssinarCT(unsignedXml);
  tampered = replace(tampered, "<vTPrest>1500.00</vTPrest>", "<vTPrest>15.00</vTPrest>");
  Reply r(cte_.EnviarCTSincrono(tampered));
  EXPECT_EQ(r["cStat"], "297");
  EXPECT_EQ(requests(), 1);
}

TEST_F(CTeServices, TheCertificatePasswordIsNeverShown) {
  const std::string secret = "senha-errada-987";
  // The wrong password takes effect when the certificate is next opened, here by
  // VencimentoCertificado. Catching std::exception checks the message whatever type is thrown.
  cte_.setSenhaCertificado(secret);
  try {
    cte_.VencimentoCertificado();
    ADD_FAILURE() << "opened with a wrong password";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
  }
  // The same object must recover once the right password is set, without loading the settings
  // again.
  cte_.setSenhaCertificado(TestPki::get().password);
  EXPECT_FALSE(cte_.VencimentoCertificado().empty());
}

TEST_F(CTeServices, DacteOfAnAuthorisedCTeAndOfOneInContingency) {
  app();
  const auto [k, reply] = send(normal400());
  const std::string proc = readText(file(k, "-cte.xml"));
  const std::string pdf = (dir_ / "dacte.pdf").string();
  // No such template exists; the export has to work whatever name is passed.
  cte_.ExportarDACTEParaPDF(proc, "modelo-ignorado.rtm", pdf, 1);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 2000u);
  // Unsigned and unauthorised: no print that would pass for a valid one; no file left.
  const std::string refused = (dir_ / "recusado.pdf").string();
  EXPECT_THROW(cte_.ExportarDACTEParaPDF(cte_.GerarXMLporTX2(text(normal400())), "", refused, 1),
               FiscalError);
  EXPECT_FALSE(fs::exists(refused));
  // FS-DA prints without protocol, marked as contingency.
  Documento fsda = normal400();
  fsda.tpEmis = "5";
  // The mode must change before send(), because a document with tpEmis "5" is signed only in FS-DA
  // mode.
  cte_.setModoOperacao(CTe::moFSDA);
  const auto [k2, r2] = send(fsda);
  EXPECT_NO_THROW(cte_.ExportarDACTEParaPDF(readText(file(k2, "-cte.xml")), "", (dir_ / "fsda.pdf").string(), 1));

  // The checks above need no outside tool and have already run; the skip leaves out only the text
  // and picture checks.
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm missing";
  std::string txt;
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    run("pdftotext '" + pdf + "' -", &txt);
    // The amounts are expected in Brazilian notation: 1500.00 in the XML is printed as 1.500,00.
    for (const char* e : {"DACTE", "FRIGORIFICO EXEMPLO LTDA", "SUPERMERCADO CARIOCA LTDA", "1.500,00",
                          "SEM VALOR FISCAL", "FRETE PESO"})
      EXPECT_NE(txt.find(e), std::string::npos) << "missing: " << e;
  }
  const std::string shots = std::string(TALVO_BIN_DIR) + "/screens";
  fs::create_directories(shots);
  // With -singlefile, pdftoppm adds no page number and writes exactly DACTE.png. The assertion
  // stops the test before a missing picture could be copied.
  ASSERT_EQ(run("pdftoppm -r 110 -png -singlefile '" + pdf + "' '" + shots + "/DACTE'"), 0);
  // An ordinary run writes only under the build folder; the picture in the source tree is replaced
  // on request alone.
  if (qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS"))
    fs::copy_file(shots + "/DACTE.png", std::string(TALVO_SOURCE_DIR) + "/docs/screens/DACTE.png",
                  fs::copy_options::overwrite_existing);
}

TEST_F(CTeServices, DacteContinuesOnFurtherSheetsAndMarksACancellation) {
  app();
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
      QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "poppler tools missing";
  Documento many = normal400();
  many.nCT = "150";
  for (int i = 0; i < 40; ++i) {
    char digits[64];
    // Builds the 43 digits before the check digit: 25 fixed ones, a nine-digit number, the
    // emission type and an eight-digit code. For i = 0 the number is 000009000. With kNFeKey from
    // cargo() the CT-e lists 41 NF-e.
    std::snprintf(digits, sizeof digits, "3524034455566600019955001%09d1%08d", 9000 + i, 40000000 + i);
    many.blocks += std::string("incluirInfNFe\nchave_156=") + digits +
                   std::to_string(accessKeyCheckDigit(digits)) + "\nsalvarInfNFe\n";
  }
  const auto [k, sent] = send(many);
  const std::string nProt = textOf(findElement(xmlDocGetRootElement(Reply(sent).doc.get()), "protCTe"), "nProt");
  ASSERT_EQ(Reply(cte_.CancelarCTEvento(k, nProt, "1", "", "Carga devolvida ao remetente"))["cStat"], "135");
  const std::string pdf = (dir_ / "cancelado.pdf").string();
  // The authorised CT-e and its cancellation are passed as two XML documents, one after the other
  // in a single string; the event is what makes the print say CANCELADO.
  cte_.ExportarDACTEParaPDF(readText(file(k, "-cte.xml")) + readText(file(k, "-caneve.xml")), "", pdf, 1);
  std::string info, txt;
  run("pdfinfo '" + pdf + "'", &info);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  run("pdftotext '" + pdf + "' -", &txt);
  EXPECT_NE(txt.find("CANCELADO"), std::string::npos);
  EXPECT_NE(txt.find("FOLHA"), std::string::npos);
  EXPECT_NE(txt.find("CONTINUAÇÃO"), std::string::npos);
  // The 40th NF-e is on the second sheet.
  EXPECT_NE(txt.find("35240344555666000199550010000090391"), std::string::npos);
}

}  // namespace

namespace {

// The fake authority as the demo runs it: its own program, which writes the settings files.
TEST(FakeSefazProgram, WritesTheThreeSettingsFilesAndAuthorisesACTe) {
  const std::string program = std::string(TALVO_BIN_DIR) + "/talvo-fake-sefaz";
  if (!fs::exists(program)) GTEST_SKIP() << "talvo-fake-sefaz not built";
  const auto& pki = TestPki::get();
  const fs::path dir = scratchDir("fake_program");
  // The program finds the certificates by these fixed names in the folder given with --pki.
  const fs::path pkiDir = dir / "pki";
  fs::create_directories(pkiDir);
  fs::copy_file(pki.ca(), pkiDir / "ca.pem");
  fs::copy_file(pki.serverCert(), pkiDir / "server.pem");
  fs::copy_file(pki.serverKey(), pkiDir / "server.key");
  fs::copy_file(pki.clientPfx(), pkiDir / "cliente.pfx");
  writeText((pkiDir / "pfx-password").string(), pki.password);
  // All arguments are built before the fork, so the child allocates nothing between fork and
  // execl. They must outlive the call, as only their c_str pointers are passed.
  const std::string p = pkiDir.string(), c = (dir / "bin").string(), pw = (pkiDir / "pfx-password").string();
  const std::string schemas = schemaDir();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // If execl returns, it has failed; _exit ends the child at once, without running the test
  // program's exit handlers or the remaining tests a second time.
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), "--pki", p.c_str(), "--config-dir", c.c_str(),
            "--pfx-password-file", pw.c_str(), "--schemas", schemas.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Stops and reaps the program however the test ends, including an early return from a failed
  // ASSERT. It is therefore created straight after the fork.
  struct Stop {
    pid_t pid;
    ~Stop() {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  } stop{child};
  const fs::path cteIni = dir / "bin" / "cteConfig.ini";
  // Waits at most 500 × 20 ms = 10 seconds. The appearance of cteConfig.ini is taken as the sign
  // that the other two files are written and that the program answers.
  for (int i = 0; i < 500 && !fs::exists(cteIni); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(cteIni));
  for (const char* f : {"nfeConfig.ini", "mdfeConfig.ini"}) EXPECT_TRUE(fs::exists(dir / "bin" / f)) << f;
  // No permission bit for group or others may be set: mode 0600 passes, 0640 does not.
  EXPECT_EQ(fs::status(cteIni).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

  CTe cte;
  cte.LoadConfig(cteIni.string());
  EXPECT_EQ(Reply(cte.StatusDoServico())["cStat"], "107");
  const std::string xml = cte.AssinarCT(cte.GerarXMLporTX2(text(normal400())));
  Reply r(cte.EnviarCTSincrono(xml));
  EXPECT_EQ(textOf(findElement(xmlDocGetRootElement(r.doc.get()), "protCTe"), "cStat"), "100");
  EXPECT_TRUE(fs::exists(cte.DiretorioXmlTomadorServico() + "/" + key(normal400()) + "-cte.xml"));
  // The settings written by the program must also hold addresses for the contingency authority.
  cte.setModoOperacao(CTe::moSVCSP);
  EXPECT_EQ(Reply(cte.StatusDoServico())["cStat"], "107");
}

}  // namespace
