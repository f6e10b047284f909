// MDF-e against the fake authority: reception, query, cancellation, closing, status,
// contingency, and refusals that never reach the authority.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeSefaz.h"
#include "FakeSmtp.h"
#include "FiscalTestSupport.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/MDFeLayout.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

using namespace fiscal;
using namespace fiscal::test;
namespace fs = std::filesystem;

namespace {

// Serves both as the keys written to the configuration and as the names under which FakeSefaz
// counts requests, so the two stay in step.
const char* kServices[] = {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento",
                           "MDFeStatusServico"};

// Parsed reply that owns its document; nodes taken from root() are valid only as long as the
// Reply. The status can occur at two levels, so the choice between top() and the index operator
// decides which one a test reads.
struct Reply {
  XmlDoc doc;
  explicit Reply(const std::string& xml) : doc(parseXml(xml, "reply")) {}
  xmlNode* root() const { return xmlDocGetRootElement(doc.get()); }
  std::string name() const { return reinterpret_cast<const char*>(root()->name); }
  // Direct child of the root (the reply's own status, not a protocol's).
  std::string top(const char* n) const { return elementText(childElement(root(), n)); }
  // Also reaches nested elements, such as nProt inside the protocol or cStat inside an event
  // reply.
  std::string operator[](const char* n) const { return textOf(root(), n); }
};

// The fixture manifest numbered `n`; the key is computed by the converter.
std::string manifest(int n, const std::string& tpEmis = "1") {
  // Number and emission type are both part of the key. The fixture's ID_3 and CDV_12 belong to
  // number 1234 with type 1, and keeping them would make the converter refuse any other
  // combination.
  std::string text = fixture("mdfe_rodoviario.tx2");
  text = replaceLine(text, "ID_3=", "");
  text = replaceLine(text, "CDV_12=", "");
  text = replaceLine(text, "NMDF_10=", "NMDF_10=" + std::to_string(n));
  return replaceLine(text, "TPEMIS_15=", "TPEMIS_15=" + tpEmis);
}

// Runs MDFe against a FakeSefaz created anew for each test. Files, request counts and the
// authority's memory of manifests therefore start empty, and a test may reuse a number that
// another one has sent.
class MDFeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    // The directory carries the running test's name, so stored manifests of different tests do not
    // mix.
    dir_ = scratchDir(std::string("mdfe_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must exist before the configuration is written, because the service addresses come from its
    // url().
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[MDFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\n";
    ini += "DiretorioXmlDestinatario=" + xmlDir() + "\n";
    ini += "DiretorioLog=" + (dir_ / "log").string() + "\n";
    ini += "CaminhoCertificado=" + pki.clientPfx() + "\n";
    ini += "SenhaCertificado=" + pki.password + "\n";
    // The fake's certificate comes from the test PKI, so the client is pointed at that PKI's CA to
    // verify it.
    ini += "CaminhoCA=" + pki.ca() + "\n";
    ini += "[SVRS_2]\n";
    for (auto s : kServices) ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    writeText((dir_ / "mdfeConfig.ini").string(), ini);
    mdfe_.LoadConfig((dir_ / "mdfeConfig.ini").string());
  }

  std::string xmlDir() const { return (dir_ / "xml").string(); }
  // Sum over the four services; zero means that no operation of any kind reached the authority.
  int requests() const {
    int n = 0;
    for (auto s : kServices) n += sefaz_->requests(s);
    return n;
  }
  // Converts, signs and sends; returns the key and the reply.
  std::pair<std::string, std::string> send(const std::string& text) {
    const std::string signedXml = mdfe_.AssinarMDFe(mdfe_.ConverterTx2ParaXml(text));
    XmlDoc d = parseXml(signedXml, "MDFe");
    xmlChar* id = xmlGetProp(findElement(xmlDocGetRootElement(d.get()), "infMDFe"), BAD_CAST "Id");
    // Copies the key into a string before xmlFree releases the attribute value, and leaves out the
    // "MDFe" prefix.
    const std::string key = std::string(reinterpret_cast<char*>(id)).substr(4);
    xmlFree(id);
    return {key, mdfe_.EnviarMDFeSincrono(signedXml)};
  }

  fs::path dir_;
  std::unique_ptr<FakeSefaz> sefaz_;
  // Declared last and so destroyed first, before the server it talks to.
  MDFe mdfe_;
};

}  // namespace

TEST_F(MDFeServices, ManifestIsAuthorisedQueriedCancelledAndAnotherClosed) {
  const auto [key, sent] = send(manifest(1234));
  Reply r(sent);
  EXPECT_EQ(r.name(), "retMDFe");
  EXPECT_EQ(r.top("cStat"), "100") << sent;
  const std::string nProt = r["nProt"];
  // Stops the test early, since the query, the cancellation and the closing below depend on this
  // protocol.
  ASSERT_EQ(nProt.size(), 15u);
  EXPECT_EQ(r["chMDFe"], key);

  // The authorised manifest is left as <key>-mdfe.xml: manifest and protocol, signature intact.
  const std::string proc = readText(xmlDir() + "/" + key + "-mdfe.xml");
  Reply p(proc);
  EXPECT_EQ(p.name(), "mdfeProc");
  EXPECT_EQ(p["nProt"], nProt);
  std::string why;
  EXPECT_TRUE(verifySignatures(proc, "infMDFe", &why, TestPki::get().caPem())) << why;
  EXPECT_TRUE(MDFeStructure::v300().check(findElement(p.root(), "MDFe")).empty());

  // The reply lost (file gone): the query joins the manifest sent from here to its protocol.
  fs::remove(xmlDir() + "/" + key + "-mdfe.xml");
  // With the file deleted, the authority's answer alone cannot restore it: the signed manifest has
  // to come from what was kept locally at sending. The signature check below shows that it was put
  // back unaltered.
  Reply q(mdfe_.ConsultarMDFe(key));
  EXPECT_EQ(q.name(), "retConsSitMDFe");
  EXPECT_EQ(q.top("cStat"), "100");
  EXPECT_EQ(q["nProt"], nProt);
  const std::string again = readText(xmlDir() + "/" + key + "-mdfe.xml");
  EXPECT_EQ(Reply(again)["nProt"], nProt);
  EXPECT_TRUE(verifySignatures(again, "infMDFe", &why, TestPki::get().caPem())) << why;

  Reply c(mdfe_.CancelarMDFe(key, nProt, "Manifesto emitido com o veiculo errado", "2024-03-05T15:00:00",
                             "1", "-03:00"));
  EXPECT_EQ(c.name(), "retEventoMDFe");
  // The index operator is needed here because an event reply carries its status below the root,
  // whereas the query's own status is read with top().
  EXPECT_EQ(c["cStat"], "135");
  EXPECT_EQ(c["tpEvento"], "110111");
  const std::string cancProt = c["nProt"];
  EXPECT_TRUE(fs::exists(xmlDir() + "/" + key + "-caneve.xml"));
  Reply qc(mdfe_.ConsultarMDFe(key));
  EXPECT_EQ(qc.top("cStat"), "101");
  // The search starts inside procEventoMDFe, so the protocol compared is the cancellation's and
  // not that of the authorisation.
  xmlNode* ev = findElement(childElement(qc.root(), "procEventoMDFe"), "retEventoMDFe");
  EXPECT_EQ(textOf(ev, "tpEvento"), "110111");
  EXPECT_EQ(textOf(ev, "nProt"), cancProt);
  // A cancelled manifest cannot be closed.
  Reply closing(mdfe_.EncerrarMDFe(key, nProt, "2024-03-06T10:00:00-03:00", "1", "2024-03-06", "32",
                                 "3205309", "-03:00", ""));
  // The refusal arrives as a status in the reply, not as an exception. This closing gave its time
  // with the offset already attached, while the accepted one further down leaves it to the time
  // zone argument.
  EXPECT_EQ(closing["cStat"], "218");

  // A second manifest is needed because the first is now cancelled and can no longer be closed.
  const auto [key2, sent2] = send(manifest(1235));
  ASSERT_EQ(Reply(sent2).top("cStat"), "100");
  const std::string nProt2 = Reply(sent2)["nProt"];
  Reply e(mdfe_.EncerrarMDFe(key2, nProt2, "2024-03-06T10:00:00", "1", "2024-03-06", "32", "3205309",
                             "-03:00", ""));
  EXPECT_EQ(e["cStat"], "135");
  EXPECT_EQ(e["tpEvento"], "110112");
  Reply qe(mdfe_.ConsultarMDFe(key2));
  EXPECT_EQ(qe.top("cStat"), "132");
  EXPECT_EQ(textOf(findElement(qe.root(), "retEventoMDFe"), "tpEvento"), "110112");
  // One, although two closings were attempted: the refused one for the cancelled manifest is not
  // counted.
  EXPECT_EQ(sefaz_->noted("mdfe-encerrado"), 1);

  // Sent twice: the authority's duplicate.
  EXPECT_EQ(Reply(send(manifest(1235)).second).top("cStat"), "204");
}

TEST_F(MDFeServices, StatusInNormalModeAsksTheAuthorityAndInContingencyAnswersLocally) {
  EXPECT_EQ(Reply(mdfe_.StatusDoServicoMDFe()).top("cStat"), "107");
  sefaz_->setStatusDown(true);
  Reply down(mdfe_.StatusDoServicoMDFe());
  EXPECT_EQ(down.name(), "retConsStatServMDFe");
  EXPECT_EQ(down.top("cStat"), "108");
  // Two requests so far, one per call, so the second answer was not taken from the first.
  EXPECT_EQ(sefaz_->requests("MDFeStatusServico"), 2);

  mdfe_.setModoOperacao(MDFe::moContingencia);
  Reply local(mdfe_.StatusDoServicoMDFe());
  // The fake is still set to down, so 107 can only be a local answer; the unchanged request count
  // below confirms it.
  EXPECT_EQ(local.top("cStat"), "107");
  EXPECT_NE(local.top("xMotivo").find("contingência"), std::string::npos);
  EXPECT_EQ(sefaz_->requests("MDFeStatusServico"), 2);
}

TEST_F(MDFeServices, ContingencyManifestIsSignedRegisteredLocallyWith999AndNotTransmitted) {
  mdfe_.setModoOperacao(MDFe::moContingencia);
  // Type 2 has to agree with the mode set above, as the refusal of a type 1 manifest further down
  // shows.
  const auto [key, reply] = send(manifest(1300, "2"));
  Reply r(reply);
  EXPECT_EQ(r.name(), "retMDFe");
  EXPECT_EQ(r.top("cStat"), "999");
  EXPECT_NE(r.top("xMotivo").find("REGISTRADA"), std::string::npos);
  EXPECT_EQ(r["chMDFe"], key);
  EXPECT_EQ(key[34], '2');
  EXPECT_EQ(requests(), 0);
  // Kept for printing and for the later transmission.
  const std::string file = readText(xmlDir() + "/" + key + "-mdfe.xml");
  std::string why;
  EXPECT_TRUE(verifySignatures(file, "infMDFe", &why, TestPki::get().caPem())) << why;
  // Searched in the raw file, where the ampersand is still escaped.
  EXPECT_NE(file.find("&amp;sign="), std::string::npos);

  // A manifest made for normal emission is not passed off as a contingency one.
  const std::string normal = mdfe_.AssinarMDFe(mdfe_.ConverterTx2ParaXml(manifest(1301)));
  EXPECT_THROW(mdfe_.EnviarMDFeSincrono(normal), FiscalError);

  // Back in normal mode the contingency manifest goes to the authority.
  mdfe_.setModoOperacao(MDFe::moNormal);
  // Passes the text from the MDFe tag onwards, without anything the stored file has before it.
  // Emission type 2 is accepted in normal mode, which is how a contingency manifest gets
  // transmitted later.
  EXPECT_EQ(Reply(mdfe_.EnviarMDFeSincrono(file.substr(file.find("<MDFe")))).top("cStat"), "100");
}

TEST_F(MDFeServices, BadInputIsRefusedWithItsPlaceAndTheAuthorityHearsNothing) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string expected;
  };
  const std::string good = mdfe_.AssinarMDFe(mdfe_.ConverterTx2ParaXml(manifest(1400)));
  std::string noPlate = good;
  // Removed after signing, so the signature no longer fits either; the expected message shows that
  // the structure is what gets reported.
  noPlate.erase(noPlate.find("<placa>ABC1D23</placa>"), std::string("<placa>ABC1D23</placa>").size());
  std::string unsignedXml = mdfe_.ConverterTx2ParaXml(manifest(1401));
  // Each row is a deferred call with the fragment its message must contain, either the wording or
  // the path of the refused element. The calls run only in the loop below, and the manifests they
  // capture by reference outlive it.
  const std::vector<Case> cases = {
      {"unknown key in the text",
       [&] { mdfe_.ConverterTx2ParaXml(replaceLine(manifest(1402), "NRO_32=", "NUMERO_32=100")); },
       "chave desconhecida \"NUMERO_32\""},
      {"signed manifest changed afterwards", [&] { mdfe_.EnviarMDFeSincrono(noPlate); },
       "elemento obrigatório placa ausente em veicTracao"},
      {"unsigned manifest", [&] { mdfe_.EnviarMDFeSincrono(unsignedXml); }, "não assinado"},
      {"short justification",
       [&] {
         mdfe_.CancelarMDFe("35240311222333000181580010000012341000000772", "135000000000001", "curta",
                            "2024-03-05T15:00:00", "1", "-03:00");
       },
       "evCancMDFe/xJust"},
      {"closing date", [&] {
         // The closing date is written day first, while the accepted closings elsewhere use the
         // year-month-day form.
         mdfe_.EncerrarMDFe("35240311222333000181580010000012341000000772", "135000000000001",
                            "2024-03-05T15:00:00", "1", "06/03/2024", "32", "3205309", "-03:00", "");
       },
       "evEncMDFe/dtEnc"},
      {"key check digit", [&] { mdfe_.ConsultarMDFe("35240311222333000181580010000014001000000770"); },
       "Chave de acesso do MDF-e inválida"},
  };
  for (const Case& c : cases) {
    try {
      c.act();
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FiscalError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // Checked once after all rows: a single request from any of them would make the sum non-zero.
  EXPECT_EQ(requests(), 0);
}

TEST_F(MDFeServices, ManifestMailCarriesXmlAndPdfToTheGivenRecipient) {
  const fs::path xml = dir_ / "m.xml", pdf = dir_ / "m.pdf";
  writeText(xml.string(), "<mdfeProc/>");
  writeText(pdf.string(), "%PDF-1.4 teste");
  FakeSmtp smtp;
  mdfe_.EmailSettings.ServidorSmtp = "127.0.0.1";
  mdfe_.EmailSettings.Porta = smtp.port();
  mdfe_.EmailSettings.EmailRemetente = "mdfe@frigoex.com.br";
  // Must not be used: the recipient passed to EnviaEmailXMLMDFe takes the place of the configured
  // one, and the exact comparison below fails if both receive the mail.
  mdfe_.EmailSettings.EmailDestinatario = "nao.usar@exemplo.com";
  mdfe_.EmailSettings.Assunto = "Envio de Manifesto Eletrônico de Documentos Fiscais";
  mdfe_.EmailSettings.Mensagem = "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais";
  mdfe_.EnviaEmailXMLMDFe(xml.string(), pdf.string(), "cliente@exemplo.com.br");
  smtp.finish();
  EXPECT_EQ(smtp.rcptTo, (std::vector<std::string>{"<cliente@exemplo.com.br>"}));
  // The attachment name is the bare file name, without the directory it was read from.
  EXPECT_NE(smtp.data.find("filename=\"m.xml\""), std::string::npos);
  EXPECT_NE(smtp.data.find("filename=\"m.pdf\""), std::string::npos);
}
