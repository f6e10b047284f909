/*
 * Runs the NFe client against FakeSefaz servers on the local machine, over real connections with
 * test certificates. The fixture starts two authorities and writes a settings file that points the
 * services at them; the tests then convert, sign, send and query notes and compare the status
 * codes in the replies. Files left in the XML directory and the servers' request counts show what
 * was stored and which authority was reached. Further tests cover address lookup from settings,
 * the fake authority's protocol numbering and state file, and how it takes a given port.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "FakeSefaz.h"
#include "FiscalTestSupport.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/XmlSupport.h"

using namespace fiscal;
using namespace fiscal::test;
namespace fs = std::filesystem;

namespace {

const char* kServices[] = {"NFeAutorizacao4",   "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                           "NFeStatusServico4", "NFeInutilizacao4",   "NFeRecepcaoEvento4"};

// Owns the parsed document, so a node taken from root() is valid only while its Reply lives; keep
// the Reply in a variable when the node is used in later statements. A receipt reply holds more
// than one cStat, for instance 104 for the batch and 100 for the note inside protNFe. Use top()
// for the batch's and textOf() on the inner element for the note's.
struct Reply {
  XmlDoc doc;
  explicit Reply(const std::string& xml) : doc(parseXml(xml, "reply")) {}
  xmlNode* root() const { return xmlDocGetRootElement(doc.get()); }
  std::string operator[](const char* name) const { return textOf(root(), name); }
  // Text of the child `name` directly under the root (the batch's own status).
  std::string top(const char* name) const { return elementText(childElement(root(), name)); }
};

// sefaz_ plays the state's own authority. svc_ plays both the contingency authority and the
// national environment, so a request count on one or the other tells how a call was routed. Both
// are new for each test, with nothing authorised yet.
class NFeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    dir_ = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    svc_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\n";
    ini += "DiretorioEsquemas=" + schemaDir() + "\n";
    ini += "DiretorioXmlDestinatario=" + (dir_ / "xml").string() + "\n";
    ini += "DiretorioLog=" + (dir_ / "log").string() + "\n";
    ini += "CaminhoCertificado=" + pki.clientPfx() + "\n";
    ini += "SenhaCertificado=" + pki.password + "\n";
    ini += "CaminhoCA=" + pki.ca() + "\n";
    // A section name joins the authority and the environment: UF=SP with Ambiente=2 reads [SP_2].
    // The servers must already be running here, because their addresses go into the text.
    ini += "[SP_2]\n";
    for (auto s : kServices) ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini += "[SVCAN_2]\n";
    for (auto s : kServices) ini += std::string(s) + "=" + svc_->url(s) + "\n";
    // The national environment gets an address for events alone, and it is the same server as the
    // contingency authority.
    ini += "[AN_2]\nNFeRecepcaoEvento4=" + svc_->url("NFeRecepcaoEvento4") + "\n";
    iniFile_ = (dir_ / "nfeConfig.ini").string();
    writeText(iniFile_, ini);
    nfe_.LoadConfig(iniFile_);
  }

  std::string xmlDir() const { return (dir_ / "xml").string(); }

  // Converts, signs and sends the text; returns the access key and the receipt reply.
  std::pair<std::string, std::string> sendAndReceipt(const std::string& tx2) {
    // Conversion also records the batch's keys, so the key is read before another conversion
    // replaces it. front() relies on the text holding at least one note.
    const std::string signedXml = nfe_.AssinarNota(nfe_.ConverterLoteParaXml(tx2));
    const std::string key = nfe_.ChavesDoUltimoLote().front();
    Reply sent(nfe_.EnviarNF("1", signedXml));
    // 103 says only that the batch was received; the verdict on the note comes from asking with
    // the receipt number. EXPECT is used because gtest's ASSERT macros need a function that
    // returns void, and this one returns a pair.
    EXPECT_EQ(sent.top("cStat"), "103");
    const std::string nRec = sent["nRec"];
    EXPECT_FALSE(nRec.empty());
    return {key, nfe_.ConsultarRecibo(nRec)};
  }

  // Members are destroyed in reverse order, so nfe_ goes before the servers it talks to.
  fs::path dir_;
  std::string iniFile_;
  std::unique_ptr<FakeSefaz> sefaz_, svc_;
  NFe nfe_;
};

// Gives true when the schema finds no issue. Otherwise the first issue's message goes to `why`,
// which may be null and is left untouched for a valid file.
bool validFile(const std::string& file, const std::string& xsd, std::string* why) {
  XmlDoc d = parseXml(readText(file), file);
  auto issues = validateAgainst(d.get(), schemaDir() + "/" + xsd);
  if (!issues.empty() && why) *why = issues.front().message;
  return issues.empty();
}

}  // namespace

TEST_F(NFeServices, SendReceiptAndQueryAuthoriseAndLeaveTheProcessedNote) {
  auto [key, receipt] = sendAndReceipt(fixture("nota_dois_itens.tx2"));
  Reply rec(receipt);
  EXPECT_EQ(rec.top("cStat"), "104");
  xmlNode* prot = childElement(rec.root(), "protNFe");
  // ASSERT stops the test here, since the lines below read from this node.
  ASSERT_TRUE(prot);
  EXPECT_EQ(textOf(prot, "cStat"), "100");
  EXPECT_EQ(textOf(prot, "chNFe"), key);
  const std::string file = xmlDir() + "/" + key + "-nfe.xml";
  ASSERT_TRUE(fs::exists(file));

  // Removing the file first makes the later check meaningful: if it exists after the query, the
  // query wrote it. The authorisation and the query thus each have to produce the file on their
  // own.
  fs::remove(file);
  Reply q(nfe_.ConsultarNF(key));
  EXPECT_EQ(q.top("cStat"), "100");
  EXPECT_EQ(q["nProt"], textOf(prot, "nProt"));
  ASSERT_TRUE(fs::exists(file));
  const std::string proc = readText(file);
  EXPECT_NE(proc.find("<nfeProc"), std::string::npos);
  EXPECT_NE(proc.find("<protNFe"), std::string::npos);
  std::string why;
  EXPECT_TRUE(validFile(file, "procNFe_v4.00.xsd", &why)) << why;
}

TEST_F(NFeServices, CancellationIsRegisteredOnceAndLeavesTheEventFile) {
  auto [key, receipt] = sendAndReceipt(fixture("nota_dois_itens.tx2"));
  const std::string nProt = Reply(receipt)["nProt"];
  // The protocol of the authorisation is needed to cancel, so it is taken from the receipt reply
  // first.
  Reply ev(nfe_.CancelarNFeEvento(key, nProt, "Erro na digitacao da nota fiscal",
                                  "2024-03-05T15:00:00", 1, "-03:00", "1"));
  // An event reply has two levels: 128 says the batch of events was processed, and the status
  // inside retEvento says what became of this event, 135 for registered.
  EXPECT_EQ(ev.top("cStat"), "128");
  xmlNode* ret = childElement(ev.root(), "retEvento");
  ASSERT_TRUE(ret);
  EXPECT_EQ(textOf(ret, "cStat"), "135");
  const std::string file = xmlDir() + "/" + key + "-caneve.xml";
  ASSERT_TRUE(fs::exists(file));
  std::string why;
  EXPECT_TRUE(validFile(file, "procEventoCancNFe_v1.00.xsd", &why)) << why;

  // The query gives the cancelled state and brings the event file back when missing.
  fs::remove(file);
  Reply q(nfe_.ConsultarNF(key));
  // The query now answers 101, cancelled, where an authorised note gives 100, and carries the
  // event from which the file is rebuilt.
  EXPECT_EQ(q.top("cStat"), "101");
  EXPECT_TRUE(findElement(q.root(), "procEventoNFe"));
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(validFile(file, "procEventoCancNFe_v1.00.xsd", &why)) << why;

  // With the file gone, the repeated cancellation must not bring it back: 573 is a duplicate
  // event, and a refused event leaves no file.
  fs::remove(file);
  Reply again(nfe_.CancelarNFeEvento(key, nProt, "Erro na digitacao da nota fiscal",
                                     "2024-03-05T15:05:00", 1, "-03:00", "1"));
  EXPECT_EQ(again["cStat"].empty(), false);
  EXPECT_EQ(textOf(childElement(again.root(), "retEvento"), "cStat"), "573");
  EXPECT_FALSE(fs::exists(file));
}

// A supplier's notes addressed to the company: each recipient's event goes signed to the national
// environment with its code, a second one of a kind is a duplicate, a cancelled note takes none, and
// a justification outside 15-255 characters never leaves.
// Another issuer's documents listed in a file the authority reads again when it changes: a key
// listed while it runs is found by the next query, authorised or cancelled; an unlisted one is not.
TEST_F(NFeServices, DocumentsOfOtherIssuersListedWhileTheAuthorityRunsAreFound) {
  // An access key has 44 digits: state 2, year and month 4, CNPJ 14, model 2, series 3, number 9,
  // emission type 1, numeric code 8 and check digit 1. Only the number varies here, so the three
  // keys belong to the same issuer and month.
  const auto chave = [](const char* numero) {
    return buildAccessKey({"35", "2612", "13320456000180", "55", "1", numero, "1", "11332000"});
  };
  const std::string autorizada = chave("6490"), cancelada = chave("6491"), ausente = chave("6492");
  const fs::path lista = scratchDir("terceiros") / "xml-armazenados.txt";
  // The list must not exist for the first query, which therefore answers 217, not found.
  fs::remove(lista);
  sefaz_->knowDocumentsListedIn(lista.string());
  EXPECT_EQ(Reply(nfe_.ConsultarNF(autorizada)).top("cStat"), "217");  // no file yet
  // Columns are separated by tabs. The third line says DENEGADA and has no further columns, and
  // its key is still answered 217 below.
  writeText(lista.string(), autorizada + "\tAUTORIZADA\t11222333000181\t20/12/2026\n" + cancelada +
                                "\tCANCELADA\t11222333000181\t20/12/2026\n" + ausente + "\tDENEGADA\n");
  fs::last_write_time(lista, fs::last_write_time(lista) + std::chrono::seconds(1));  // a change the clock sees
  EXPECT_EQ(Reply(nfe_.ConsultarNF(autorizada)).top("cStat"), "100");
  EXPECT_EQ(Reply(nfe_.ConsultarNF(cancelada)).top("cStat"), "101");
  EXPECT_EQ(Reply(nfe_.ConsultarNF(ausente)).top("cStat"), "217");
}

TEST_F(NFeServices, RecipientEventsGoToTheNationalEnvironment) {
  const std::string k1 = buildAccessKey({"35", "2403", "04252011000110", "55", "1", "801", "1", "12345678"});
  const std::string k2 = buildAccessKey({"35", "2403", "04252011000110", "55", "1", "802", "1", "12345678"});
  // k2 is made known as cancelled to both servers: the event goes to svc_, while the query at the
  // end of the test goes to sefaz_. k1 is made known to neither and its events are still accepted.
  svc_->knowDocument(k2, true);
  sefaz_->knowDocument(k2, true);
  const struct {
    std::string chave, tpEvento, just, cStat;
  } casos[] = {{k1, "210210", "", "135"},
               {k1, "210200", "", "135"},
               {k1, "210210", "", "573"},
               {k1, "210240", "Mercadoria nao foi entregue", "135"},
               {k2, "210210", "", "650"}};
  for (const auto& c : casos) {
    Reply r(nfe_.ManifestarDestinatario(c.chave, c.tpEvento, c.just));
    EXPECT_EQ(r.top("cStat"), "128");
    EXPECT_EQ(textOf(childElement(r.root(), "retEvento"), "cStat"), c.cStat) << c.tpEvento;
  }
  const auto eventos = svc_->recipientEvents();
  // Five were sent and three accepted: the duplicate and the one for the cancelled note are not
  // recorded. Index 2 is therefore the fourth row of the table.
  ASSERT_EQ(eventos.size(), 3u);
  EXPECT_EQ(eventos[0].tpEvento, "210210");
  EXPECT_EQ(eventos[1].tpEvento, "210200");
  EXPECT_EQ(eventos[2].justificativa, "Mercadoria nao foi entregue");
  EXPECT_EQ(eventos[2].cnpj, "11222333000181");
  EXPECT_EQ(sefaz_->requests("NFeRecepcaoEvento4"), 0);  // the state's authority takes none of them
  // The count is taken before three calls that must throw without sending: a justification of 5
  // characters, 110111, which is the cancellation event and not a recipient's, and a key of 3
  // digits. An unchanged count shows nothing left the client.
  const int antes = svc_->requests("NFeRecepcaoEvento4");
  EXPECT_THROW(nfe_.ManifestarDestinatario(k1, "210240", "curta"), FiscalError);
  EXPECT_THROW(nfe_.ManifestarDestinatario(k1, "110111", ""), FiscalError);
  EXPECT_THROW(nfe_.ManifestarDestinatario("123", "210210", ""), FiscalError);
  EXPECT_EQ(svc_->requests("NFeRecepcaoEvento4"), antes);
  // The query finds the other issuer's note the authority knows.
  EXPECT_EQ(Reply(nfe_.ConsultarNF(k2)).top("cStat"), "101");
}

TEST_F(NFeServices, VoidingARangeAndTheServiceStatus) {
  Reply inut(nfe_.InutilizarNF("", "24", "11222333000181", "55", "1", "4600", "4610",
                               "Numeracao pulada por falha do sistema"));
  // 102 means the range was voided. 4600 to 4610 holds no number used in this test.
  EXPECT_EQ(inut["cStat"], "102") << inut["xMotivo"];
  EXPECT_FALSE(inut["nProt"].empty());

  sendAndReceipt(fixture("nota_dois_itens.tx2"));  // uses number 4521
  // The note sent above has number 4521, inside 4520 to 4525, so the whole range is refused with
  // 241.
  Reply used(nfe_.InutilizarNF("", "24", "11222333000181", "55", "1", "4520", "4525",
                               "Numeracao pulada por falha do sistema"));
  EXPECT_EQ(used["cStat"], "241");
  EXPECT_THROW(nfe_.InutilizarNF("", "24", "11222333000181", "55", "1", "4610", "4600", "x"),
               FiscalError);

  EXPECT_EQ(Reply(nfe_.StatusDoServico())["cStat"], "107");
  // The same call goes from 107, in operation, to 108, temporarily stopped, with no change on the
  // client's side.
  sefaz_->setStatusDown(true);
  EXPECT_EQ(Reply(nfe_.StatusDoServico())["cStat"], "108");
}

TEST_F(NFeServices, RejectedDocumentsReturnTheirStatusAndWriteNothing) {
  const std::string tx2 = fixture("nota_dois_itens.tx2");
  auto [key, first] = sendAndReceipt(tx2);
  // The first send was authorised and left its file. Clearing the directory means that whatever
  // appears in it from here on was written by one of the rejected sends.
  fs::remove_all(xmlDir());

  // The same note again: duplicate key.
  auto [key2, again] = sendAndReceipt(tx2);
  EXPECT_EQ(key2, key);
  EXPECT_EQ(textOf(childElement(Reply(again).root(), "protNFe"), "cStat"), "204");
  EXPECT_FALSE(fs::exists(xmlDir() + "/" + key + "-nfe.xml"));

  // Same number under another key (another numeric code).
  auto [key3, other] = sendAndReceipt(replaceLine(tx2, "cNF_B03=", "cNF_B03=99"));
  // The numeric code is part of the key, so a new code gives a new key while issuer, series and
  // number stay the same. The authority therefore cannot answer 204 by key, and answers 539
  // instead.
  EXPECT_NE(key3, key);
  Reply r(other);
  EXPECT_EQ(r.top("cStat"), "104");
  EXPECT_EQ(textOf(childElement(r.root(), "protNFe"), "cStat"), "539");
  EXPECT_FALSE(fs::exists(xmlDir() + "/" + key3 + "-nfe.xml"));

  // A signature that no longer matches the document.
  std::string signedXml = nfe_.AssinarNota(
      nfe_.ConverterLoteParaXml(replaceLine(tx2, "nNF_B08=", "nNF_B08=4999")));
  // The text is altered between signing and sending, which is why sendAndReceipt is not used.
  // Replacing the 8 characters `<xNome>F` turns FRIGORIFICO into XRIGORIFICO: still well-formed,
  // but the signed digest no longer matches and the answer is 297. The number 4999 is new, so
  // neither duplicate check applies. replace() throws if the name is not in the fixture.
  const size_t at = signedXml.find("<xNome>FRIGORIFICO");
  signedXml.replace(at, 8, "<xNome>X");
  Reply sent(nfe_.EnviarNF("1", signedXml));
  Reply bad(nfe_.ConsultarRecibo(sent["nRec"]));
  EXPECT_EQ(textOf(childElement(bad.root(), "protNFe"), "cStat"), "297");
  EXPECT_FALSE(fs::exists(xmlDir()));

  // A key the authority never saw.
  std::string unknown = key.substr(0, 35) + "99999999";
  // The first 35 digits, up to the emission type, are kept and 8 digits of numeric code added,
  // which makes 43. The check digit computed over them completes a well-formed key of 44, so the
  // answer is 217 and not a refusal of its format.
  unknown += std::to_string(accessKeyCheckDigit(unknown));
  EXPECT_EQ(Reply(nfe_.ConsultarNF(unknown)).top("cStat"), "217");
  EXPECT_FALSE(fs::exists(xmlDir()));
}

TEST_F(NFeServices, ContingencyModeRoutesToTheContingencyAuthority) {
  // The mode is set before the first call, so the count of 1 on svc_ and 0 on sefaz_ below covers
  // the whole test.
  nfe_.setModoOperacao(moSVCAN);
  auto [key, receipt] = sendAndReceipt(fixture("nota_dois_itens.tx2"));
  EXPECT_EQ(svc_->requests("NFeAutorizacao4"), 1);
  EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), 0);
  // Voiding stays with the state's own authority.
  nfe_.InutilizarNF("", "24", "11222333000181", "55", "1", "4700", "4701", "Numeracao pulada por falha");
  EXPECT_EQ(sefaz_->requests("NFeInutilizacao4"), 1);
  // Back in normal mode the status request must reach the state's authority again, with no reload
  // of the settings.
  nfe_.setModoOperacao(moNormal);
  nfe_.StatusDoServico();
  EXPECT_EQ(sefaz_->requests("NFeStatusServico4"), 1);
}

TEST_F(NFeServices, EpecModeRegistersTheNoteAndTheSingleSendAuthorisesIt) {
  nfe_.setModoOperacao(moEPEC);
  // One line of the fixture becomes three, because emission type 4 comes with the time and the
  // reason of the contingency. The emission type is part of the key, so the key is also that of an
  // EPEC note.
  const std::string tx2 = replaceLine(fixture("nota_dois_itens.tx2"), "tpEmis_B22=1",
                                      "tpEmis_B22=4\ndhCont_B28=2024-03-05T14:00:00-03:00\n"
                                      "xJust_B29=SEFAZ INDISPONIVEL PARA AUTORIZACAO");
  auto [key, receipt] = sendAndReceipt(tx2);
  // The prior event reaches svc_ in its role as national environment, and the state's
  // authorisation service receives nothing. The caller still gets an ordinary receipt reply, with
  // 124 in place of 100.
  EXPECT_EQ(svc_->epecEvents(), 1);
  EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), 0);
  Reply rr(receipt);
  xmlNode* prot = childElement(rr.root(), "protNFe");
  ASSERT_TRUE(prot);
  EXPECT_EQ(textOf(prot, "cStat"), "124");
  std::string motivo = textOf(prot, "xMotivo");
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes of accented letters can be where char is signed.
  for (auto& c : motivo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(motivo.find("EPEC"), std::string::npos);
  EXPECT_NE(motivo.find("RECEBIDO"), std::string::npos);
  // 124 registers the event but does not authorise the note, so no processed file may exist yet.
  EXPECT_FALSE(fs::exists(xmlDir() + "/" + key + "-nfe.xml"));

  // The single send of a registered note goes to the authority past the mode.
  const std::string withSwitch = tx2.substr(0, tx2.rfind("SALVAR")) + "ignorarmodo=true\nSALVAR\n";
  // rfind cuts the text at its last SALVAR, and the switch goes in just before it. The switch is
  // not part of the note, so the key stays the same and the authority authorises the note already
  // registered. The mode itself is still moEPEC.
  auto [key3, auth] = sendAndReceipt(withSwitch);
  EXPECT_EQ(key3, key);
  EXPECT_EQ(textOf(childElement(Reply(auth).root(), "protNFe"), "cStat"), "100");
  EXPECT_TRUE(fs::exists(xmlDir() + "/" + key + "-nfe.xml"));

  // The senders put the switch as the batch's last line, after SALVAR: it counts the same.
  nfe_.ConverterLoteParaXml(tx2 + "ignorarmodo=true\n");
  ASSERT_FALSE(nfe_.LinhasConversorDoUltimoLote().empty());
  // The switch is reported as a name and value pair apart from the note, which is how a caller can
  // tell it was given.
  EXPECT_EQ(nfe_.LinhasConversorDoUltimoLote().back(), std::make_pair(std::string("ignorarmodo"), std::string("true")));
  // Any other line outside a document is still refused.
  EXPECT_THROW(nfe_.ConverterLoteParaXml(tx2 + "natOp_B04=VENDA\n"), FiscalError);
}

TEST_F(NFeServices, TransportRefusesClearTextAndUnknownPeersAndHidesThePassword) {
  const auto& pki = TestPki::get();
  // No CA for the test server: the peer cannot be verified.
  nfe_.setCaminhoCA("");
  try {
    nfe_.StatusDoServico();
    FAIL() << "unverified peer accepted";
  } catch (const FiscalError& e) {
    // The certificate's password is in the settings in use, so the check is that it does not
    // surface in the error's text.
    EXPECT_EQ(std::string(e.what()).find(pki.password), std::string::npos);
  }
  nfe_.setCaminhoCA(pki.ca());
  // This replaces the one address with a plain http one on the same port. The CA is valid again by
  // now, so the missing TLS is what must make the call fail.
  nfe_.setEnderecoServico("SP", 2, "NFeStatusServico4",
                          "http://127.0.0.1:" + std::to_string(sefaz_->port()) + "/ws/NFeStatusServico4");
  EXPECT_THROW(nfe_.StatusDoServico(), FiscalError);
  // Zero covers both attempts of this test: neither the unverified connection nor the clear-text
  // one became a request at the server.
  EXPECT_EQ(sefaz_->requests("NFeStatusServico4"), 0);

  // The wrong password shows up when signing, with no service called. The text searched for is the
  // wrong password itself.
  nfe_.setSenhaCertificado("senha-errada-abc");
  try {
    nfe_.AssinarNota(nfe_.ConverterLoteParaXml(fixture("nota_dois_itens.tx2")));
    FAIL() << "wrong password accepted";
  } catch (const FiscalError& e) {
    EXPECT_EQ(std::string(e.what()).find("senha-errada-abc"), std::string::npos);
  }
}

TEST(NFeSettings, AuthoritiesAndAddressesComeFromTheSettingsFile) {
  auto dir = scratchDir("settings");
  const std::string ini = (dir / "nfeConfig.ini").string();
  writeText(ini,
            "[NFE]\nUF=SC\nAmbiente=2\nSenhaCertificado=ab,cd\nModoOperacao=SVC-RS\n"
            "[Autorizadores]\nSC=SVRS\n"
            "[SVRS_2]\nNFeStatusServico4=https://svrs.exemplo/status\n"
            "[SVCRS_2]\nNFeStatusServico4=https://svcrs.exemplo/status\n"
            "NFeInutilizacao4=https://svcrs.exemplo/inut\n"
            "[SVRS_1]\nNFeStatusServico4=https://svrs.exemplo/producao\n"
            "[SP_2]\nNFeStatusServico4=https://sp.exemplo/status\n");
  NFe nfe;
  nfe.LoadConfig(ini);
  EXPECT_EQ(nfe.modoOperacao(), moSVCRS);
  // SVC-RS in the settings selects the SVCRS sections, so SC's address comes from there although
  // [Autorizadores] assigns SC to SVRS.
  EXPECT_EQ(nfe.EnderecoServico("NFeStatusServico4", "SC"), "https://svcrs.exemplo/status");
  nfe.setModoOperacao(moNormal);
  struct Case { const char* uf; int amb; const char* url; };
  // In normal mode SC is first mapped to SVRS, and the environment then picks the section: 2 reads
  // [SVRS_2], 1 reads [SVRS_1]. SP has no mapping and reads [SP_2] directly.
  for (const auto& c : {Case{"SC", 2, "https://svrs.exemplo/status"},
                        Case{"SC", 1, "https://svrs.exemplo/producao"},
                        Case{"SP", 2, "https://sp.exemplo/status"}}) {
    nfe.setAmbiente(c.amb);
    EXPECT_EQ(nfe.EnderecoServico("NFeStatusServico4", c.uf), c.url) << c.uf << c.amb;
  }
  nfe.setAmbiente(2);
  EXPECT_THROW(nfe.EnderecoServico("NFeStatusServico4", "MG"), FiscalError);  // MG not configured
  // The one voiding address in the file is under [SVCRS_2]. SC's own authority is SVRS, whose
  // section has none, so the lookup throws and does not borrow the contingency address.
  EXPECT_THROW(nfe.EnderecoServico("NFeInutilizacao4", "SC"), FiscalError);   // voiding: own authority
  EXPECT_EQ(codigoUF("SP"), "35");
  EXPECT_EQ(siglaUF("43"), "RS");
}

TEST_F(NFeServices, MissingSettingsAndDanfeAreReportedPlainly) {
  NFe bare;
  EXPECT_THROW(bare.LoadConfig((dir_ / "nao-existe.ini").string()), FiscalError);
  // A state alone is enough to get as far as looking for the service's address, which is what the
  // message must call not configured.
  bare.setUF("SP");
  try {
    bare.StatusDoServico();
    FAIL();
  } catch (const FiscalError& e) {
    EXPECT_NE(std::string(e.what()).find("não configurado"), std::string::npos) << e.what();
  }
  EXPECT_THROW(nfe_.ExportarDanfe("1", "<NFe/>", "retrato.rtm", 1, (dir_ / "d.pdf").string()),
               FiscalError);
  EXPECT_THROW(nfe_.ImprimirDanfe("1", "<NFe/>", "retrato.rtm"), FiscalError);
  EXPECT_EQ(nfe_.VencimentoCertificado().size(), 19u);
}

// A book handed to the authority (the demo writes one from its database) goes on after the
// highest protocol of the notes it lists, whatever count it names or when it names none.
TEST_F(NFeServices, AnAuthorityOnABookNeverGivesAProtocolOneOfItsNotesHolds) {
  // The start of a note's row, up to the column of its protocol. Each case adds the protocol, the
  // time, a 0 or 1 for cancelled and the cancellation's protocol.
  const std::string nota = "nfe\t35240311222333000181550010000000011000000010\t11222333000181|1|1\t";
  // A protocol here is 135 followed by a 12-digit count. The next one follows the higher of the
  // named count and the highest count in the rows: 3 against 7 gives 8, 3 against 7 and a
  // cancellation's 11 gives 12, and 40 against 7 gives 41. The protocol 999 does not have this
  // shape and is passed over, so counting starts at 1.
  const struct {
    const char* nome;
    std::string livro;
    const char* proximo;
  } casos[] = {
      {"no count named", nota + "135000000000007\t2024-03-05T14:08:00-03:00\t0\t\t\n", "135000000000008"},
      {"a count below the notes'", "sequencia\t3\n" + nota + "135000000000007\t2024-03-05T14:08:00-03:00\t0\t\t\n",
       "135000000000008"},
      {"a cancellation's protocol above", "sequencia\t3\n" + nota +
                                              "135000000000007\t2024-03-05T14:08:00-03:00\t1\t135000000000011\t\n",
       "135000000000012"},
      {"a count above the notes'", "sequencia\t40\n" + nota + "135000000000007\t2024-03-05T14:08:00-03:00\t0\t\t\n",
       "135000000000041"},
      {"another shape of protocol", nota + "999\t2024-03-05T14:08:00-03:00\t0\t\t\n", "135000000000001"},
  };
  const auto& pki = TestPki::get();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string livro = (dir_ / "livro.txt").string();
    writeText(livro, c.livro);
    // A new authority for each case, since the count lives in the server and would otherwise carry
    // over from the case before.
    FakeSefaz autoridade(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    autoridade.keepStateIn(livro);
    EXPECT_EQ(autoridade.nextProtocol(), c.proximo);
  }
}

// The demo's authority is stopped and started again with the demo: on its state file it
// still knows what it authorised, its protocols go on from where they were, and its
// replies carry the current time.
TEST_F(NFeServices, AnAuthorityStartedAgainOnItsStateFileKnowsItsNotesAndNeverRepeatsAProtocol) {
  const std::string state = (dir_ / "autoridade.txt").string();
  const auto& pki = TestPki::get();
  auto restart = [&] {
    // The old authority is destroyed before the new one is made, so two never run on the same
    // state file. The new one may get another port, so the settings must be rewritten and loaded
    // again.
    sefaz_.reset();
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    sefaz_->keepStateIn(state);
    std::string ini = readText(iniFile_);
    const std::string antes = "https://127.0.0.1:";
    // Replaces the digits between the colon and the next slash in the [SP_2] addresses. The end of
    // the section is looked up on each pass because a port with more or fewer digits shifts the
    // text. Addresses from [SVCAN_2] on belong to svc_, which keeps running, and stay as they are.
    for (size_t at = ini.find("[SP_2]"); (at = ini.find(antes, at)) != std::string::npos && at < ini.find("[SVCAN_2]");) {
      const size_t fim = ini.find('/', at + antes.size());
      ini.replace(at + antes.size(), fim - at - antes.size(), std::to_string(sefaz_->port()));
      at = fim;
    }
    writeText(iniFile_, ini);
    nfe_.LoadConfig(iniFile_);
  };
  sefaz_->keepStateIn(state);
  // The demo's authority stamps the current time; so does this one.
  FakeSefaz::realClock = true;
  // realClock is static and so shared with the other tests. The destructor resets it even when an
  // ASSERT leaves the test early.
  struct Volta {
    ~Volta() { FakeSefaz::realClock = false; }
  } volta;
  const std::string tx2 = fixture("nota_dois_itens.tx2");
  auto [key, receipt] = sendAndReceipt(tx2);
  const Reply autorizacao(receipt);
  xmlNode* prot = childElement(autorizacao.root(), "protNFe");
  ASSERT_TRUE(prot);
  const std::string nProt = textOf(prot, "nProt");
  const std::string dhRecbto = textOf(prot, "dhRecbto");
  // Today at the authority (Brasília, three hours behind UTC), to the minute.
  const std::time_t agora = std::time(nullptr) - 3 * 3600;
  std::tm tm{};
  gmtime_r(&agora, &tm);
  char hoje[32];
  std::strftime(hoje, sizeof hoje, "%Y-%m-%dT%H:%M", &tm);
  // Only the first ten characters, the date, are compared. The shift of three hours matters for
  // it: 01:30 UTC is 22:30 of the day before in Brasília.
  EXPECT_EQ(dhRecbto.substr(0, 10), std::string(hoje).substr(0, 10)) << dhRecbto;
  EXPECT_EQ(dhRecbto.substr(dhRecbto.size() - 6), "-03:00") << dhRecbto;

  restart();
  Reply q(nfe_.ConsultarNF(key));
  EXPECT_EQ(q.top("cStat"), "100");
  EXPECT_EQ(q["nProt"], nProt);
  // The same note sent again is a duplicate, not a second authorisation.
  const Reply again(nfe_.EnviarNF("1", nfe_.AssinarNota(nfe_.ConverterLoteParaXml(tx2))));
  Reply dup(nfe_.ConsultarRecibo(again["nRec"]));
  EXPECT_EQ(textOf(childElement(dup.root(), "protNFe"), "cStat"), "204");
  Reply ev(nfe_.CancelarNFeEvento(key, nProt, "Erro na digitacao da nota fiscal", "2026-01-05T15:00:00", 1,
                                  "-03:00", "1"));
  xmlNode* ret = childElement(ev.root(), "retEvento");
  ASSERT_TRUE(ret);
  // The authorisation was given before the restart, so accepting its protocol here shows that the
  // protocol survived in the state file too.
  EXPECT_EQ(textOf(ret, "cStat"), "135") << textOf(ret, "xMotivo");
  const std::string nProtCancel = textOf(ret, "nProt");

  restart();
  EXPECT_EQ(Reply(nfe_.ConsultarNF(key)).top("cStat"), "101");
  // Both number and numeric code change, so this is a new note that the authority can authorise
  // after the second restart.
  auto [key2, receipt2] = sendAndReceipt(replaceLine(replaceLine(tx2, "nNF_B08=", "nNF_B08=4998"), "cNF_B03=", "cNF_B03=98"));
  const Reply autorizacao2(receipt2);
  const std::string nProt2 = textOf(childElement(autorizacao2.root(), "protNFe"), "nProt");
  EXPECT_NE(key2, key);
  EXPECT_EQ(nProt2.size(), 15u);
  // Strings compare character by character, which gives the numeric order only when the lengths
  // match; protocols are 15 digits with leading zeros in the count. The cancellation's protocol is
  // included because it draws on the same count.
  for (const std::string& anterior : {nProt, nProtCancel}) EXPECT_GT(nProt2, anterior);
}

// An authority started again on its port: a listener already there (another authority of
// this user) is never shared with it, a port something still holds is waited for, and
// one held beyond the wait is refused with the port's number.
TEST(FakeSefazPort, AGivenPortIsTheAuthoritysAloneAndIsWaitedForWhileStillHeld) {
  const auto& pki = TestPki::get();
  struct Caso {
    const char* oque;
    bool compartilhavel;  // the holder lets a second listener of its user share the port
    int liberaEmMs;       // -1: held until the end
    bool serve;
  };
  const Caso casos[] = {{"a listener that would share", true, -1, false},
                        {"a port let go in a moment", false, 200, true},
                        {"a port held throughout", false, -1, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    int yes = 1;
    // On Linux SO_REUSEPORT must be set before bind, and sharing needs it on both sockets. The
    // first case sets it on the holder, so the authority would get the port if it asked to share.
    if (c.compartilhavel) ::setsockopt(sock, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    // The port is left at zero, so the system picks a free one at bind, and getsockname puts it
    // into the same structure to be read back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(sock, 1), 0);
    socklen_t n = sizeof a;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &n);
    const int porta = ntohs(a.sin_port);
    std::thread libera;
    // The holder lets go after 200 ms, well within the wait of 1500 given to the authority below,
    // so the constructor has to keep trying and succeed. The thread uses loop variables by
    // reference and must be joined before the pass ends.
    if (c.liberaEmMs >= 0)
      libera = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.liberaEmMs));
        ::close(sock);
      });
    std::unique_ptr<FakeSefaz> sefaz;
    std::string erro;
    try {
      sefaz = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca(), porta, 1500);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    // The socket is closed once either way: by the thread where there is one, otherwise here,
    // after the constructor has given up. Destroying a thread that is still joinable would end the
    // program.
    if (libera.joinable()) libera.join();
    else ::close(sock);
    if (c.serve) {
      ASSERT_TRUE(sefaz) << erro;
      EXPECT_EQ(sefaz->port(), porta);
    } else {
      EXPECT_FALSE(sefaz);
      // The whole message is compared, so the port number must be in it and no system error text
      // may be added.
      EXPECT_EQ(erro, "porta " + std::to_string(porta) + " em uso");
    }
  }
}
