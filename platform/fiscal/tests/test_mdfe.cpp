// MDF-e: document text to XML, the layout's structure checks, signing.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <regex>

#include "FiscalTestSupport.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/MDFeConverter.h"
#include "platform/fiscal/MDFeLayout.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"

using namespace fiscal;
using namespace fiscal::test;

namespace {

// Base address given to the converter. The QR Code text is this address followed by the query
// string with the key and the environment.
const char* kQr = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode";
// Access key of the fixture manifest, 44 digits: state 35, year and month 2403, the issuer's CNPJ,
// model 58, series 001, number 000001234, emission type 1, code 00000077 and check digit 2.
// Counting from zero, the emission type is at index 34, which the contingency test reads.
const char* kKey = "35240311222333000181580010000012341000000772";

std::string manifestText() { return fixture("mdfe_rodoviario.tx2"); }

// The fixture without the key lines: the converter computes the key itself.
std::string withoutKey(std::string text) {
  // ID_3 and CDV_12 both depend on the other key fields. A test that changes one of those fields
  // has to drop both, or the converter reports a difference from the key it calculates.
  text = replaceLine(text, "ID_3=", "");
  return replaceLine(text, "CDV_12=", "");
}

// Names of the direct child elements in document order, which lets a test compare a whole sequence
// at once. Text and comment nodes are skipped, and a null node gives an empty list, so a missing
// element shows up as a failed comparison instead of a crash.
std::vector<std::string> childNames(xmlNode* n) {
  std::vector<std::string> out;
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.emplace_back(reinterpret_cast<const char*>(c->name));
  return out;
}

// Collects matching descendants at any depth, in document order and without n itself. The walk
// starts at n's children, so n's siblings stay out; that is what lets a test count the documents
// of one town alone. The pointers belong to the parsed document and are valid only while it lives.
std::vector<xmlNode*> all(xmlNode* n, const char* name) {
  std::vector<xmlNode*> out;
  std::function<void(xmlNode*)> walk = [&](xmlNode* x) {
    for (; x; x = x->next) {
      if (x->type != XML_ELEMENT_NODE) continue;
      if (xmlStrEqual(x->name, BAD_CAST name)) out.push_back(x);
      walk(x->children);
    }
  };
  walk(n ? n->children : nullptr);
  return out;
}

// Counts from 1, as the converter's "linha" messages do, and gives -1 when no line starts with the
// prefix.
int lineOf(const std::string& text, const std::string& startsWith) {
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (line.rfind(startsWith, 0) == 0) return n;
  return -1;
}

// `text` with `line` inserted before the first line starting with `before`.
std::string insertBefore(const std::string& text, const std::string& before, const std::string& line) {
  const size_t at = text.find("\n" + before);
  return at == std::string::npos ? text : text.substr(0, at + 1) + line + "\r\n" + text.substr(at + 1);
}

// Returns the refusal's message. If the text converts, the fixed answer contains none of the
// fragments the cases look for, so the case fails and prints that answer.
std::string convertError(const std::string& text) {
  try {
    MDFeConverter(kQr).convert(text);
  } catch (const FiscalError& e) {
    return e.what();
  }
  return "(convertido sem erro)";
}

}  // namespace

TEST(MDFeConversion, RoadManifestBecomesLayoutOrderedXmlWithItsKeyAndQrCode) {
  const ConvertedMDFe c = MDFeConverter(kQr).convert(manifestText());
  EXPECT_EQ(c.chave, kKey);
  EXPECT_EQ(c.idLote, "42");
  XmlDoc d = parseXml(c.xml, "MDFe");
  xmlNode* root = xmlDocGetRootElement(d.get());
  ASSERT_STREQ(reinterpret_cast<const char*>(root->ns->href), kMDFeNamespace);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"infMDFe", "infMDFeSupl"}));
  xmlNode* inf = childElement(root, "infMDFe");
  // The whole sequence is compared, so a missing, extra or misplaced group fails here even when
  // its content is right.
  EXPECT_EQ(childNames(inf), (std::vector<std::string>{"ide", "emit", "infModal", "infDoc", "seg",
                                                       "prodPred", "tot", "lacres", "infAdic",
                                                       "infRespTec"}));
  EXPECT_EQ(childNames(childElement(inf, "ide")),
            (std::vector<std::string>{"cUF", "tpAmb", "tpEmit", "mod", "serie", "nMDF", "cMDF", "cDV",
                                      "modal", "dhEmi", "tpEmis", "procEmi", "verProc", "UFIni",
                                      "UFFim", "infMunCarrega", "infPercurso"}));
  xmlNode* rodo = findElement(inf, "rodo");
  EXPECT_EQ(childNames(rodo), (std::vector<std::string>{"infANTT", "veicTracao", "veicReboque"}));
  EXPECT_EQ(childNames(childElement(rodo, "infANTT")),
            (std::vector<std::string>{"RNTRC", "infCIOT", "valePed", "infPag"}));
  // The tractor's drivers stand before its road and body types; the vehicle category
  // of the toll voucher after its vouchers.
  EXPECT_EQ(childNames(childElement(rodo, "veicTracao")),
            (std::vector<std::string>{"cInt", "placa", "tara", "capKG", "capM3", "condutor", "tpRod",
                                      "tpCar", "UF"}));
  EXPECT_EQ(childNames(findElement(rodo, "valePed")), (std::vector<std::string>{"disp", "categCombVeic"}));
  EXPECT_EQ(childNames(findElement(rodo, "infPag")),
            (std::vector<std::string>{"xNome", "CNPJ", "Comp", "Comp", "vContrato", "indPag",
                                      "infPrazo", "infPrazo", "infBanc"}));

  // Each unloading town holds only its own documents.
  const auto towns = all(inf, "infMunDescarga");
  // Stops the test here if a town is missing, because the next lines index both entries.
  ASSERT_EQ(towns.size(), 2u);
  EXPECT_EQ(textOf(towns[0], "xMunDescarga"), "VITORIA");
  // Two documents under the first town and one under the second: a converter that hung all three
  // on one town would fail one of the counts.
  EXPECT_EQ(all(towns[0], "infNFe").size(), 2u);
  EXPECT_EQ(textOf(towns[1], "xMunDescarga"), "VILA VELHA");
  EXPECT_EQ(all(towns[1], "infNFe").size(), 1u);
  EXPECT_EQ(all(childElement(inf, "seg"), "nAver").size(), 2u);
  EXPECT_EQ(textOf(inf, "qCarga"), "24500.0001");
  // The leading zeros have to survive, so the value must be carried as text and not as a number.
  EXPECT_EQ(textOf(findElement(inf, "infCIOT"), "CIOT"), "000123456789");
  EXPECT_EQ(elementText(findElement(root, "qrCodMDFe")),
            std::string(kQr) + "?chMDFe=" + kKey + "&tpAmb=2");
  // The document is not signed yet, and the structure check accepts it without a Signature
  // element.
  EXPECT_TRUE(MDFeStructure::v300().check(root).empty());
}

TEST(MDFeConversion, MarkersAndKeysAreReadWithoutRegardToLetterCaseAndTheKeyIsComputedWhenAbsent) {
  std::string text = withoutKey(manifestText());
  // One opening marker goes to upper case, one closing marker and one field key to lower case. The
  // XML must still use the layout's own spelling, such as placa, whatever the text used.
  text = std::regex_replace(text, std::regex("incluirRodo"), "INCLUIRRODO");
  text = std::regex_replace(text, std::regex("salvarRodo"), "salvarrodo");
  text = std::regex_replace(text, std::regex("PLACA_RODO_6="), "placa_rodo_6=");
  const ConvertedMDFe c = MDFeConverter(kQr).convert(text);
  EXPECT_EQ(c.chave, kKey);
  EXPECT_NE(c.xml.find("<placa>ABC1D23</placa>"), std::string::npos);
  EXPECT_NE(c.xml.find("<cDV>2</cDV>"), std::string::npos);
}

// Bad input is refused before anything is signed, naming the line or the element.
TEST(MDFeConversion, BadTextsAreRefusedNamingTheLineOrElement) {
  const std::string base = manifestText();
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
  };
  // Taken from the unmodified text, yet right for the modified ones: insertBefore puts the bad
  // line exactly where RNTRC_RODO_2 stood.
  const int rodoLine = lineOf(base, "RNTRC_RODO_2=");
  // Each row spoils one thing in the good text and lists fragments that must all occur in the
  // message. For the wrong cDV, ID_3 is removed first so that only CDV_12=5 can clash with the
  // calculated 2. For the key of other fields, ID_3 stays and still says number 1234 while NMDF_10
  // says 1235. The open block is made by cutting the text just before its last salvarinfPrazo.
  const std::vector<Case> cases = {
      {"unknown key", insertBefore(base, "RNTRC_RODO_2=", "CHAVE_INVENTADA_999=1"),
       {"linha " + std::to_string(rodoLine), "chave desconhecida \"CHAVE_INVENTADA_999\""}},
      {"field outside its block", insertBefore(base, "RNTRC_RODO_2=", "CPF_RODO_14=12345678909"),
       {"linha " + std::to_string(rodoLine), "CPF_RODO_14", "pertence ao bloco condutor",
        "está no bloco Rodo"}},
      {"missing required element", replaceLine(base, "PLACA_RODO_6=", ""),
       {"elemento obrigatório placa ausente em veicTracao"}},
      {"wrong check digit of the key",
       replaceLine(base, "ID_3=", "ID_3=MDFe35240311222333000181580010000012341000000779"),
       {"Dígito verificador", "ID_3", "linha " + std::to_string(lineOf(base, "ID_3="))}},
      {"wrong cDV", replaceLine(withoutKey(base), "CMDF_11=", "CMDF_11=00000077\r\nCDV_12=5"),
       {"CDV_12", "calculado \"2\""}},
      {"key of other fields", replaceLine(base, "NMDF_10=", "NMDF_10=1235"),
       {"difere da calculada"}},
      {"value outside its pattern", replaceLine(base, "CEP_37=", "CEP_37=0100-1000"),
       {"CEP_37", "linha " + std::to_string(lineOf(base, "CEP_37=")), "enderEmit/CEP"}},
      {"component before its payment",
       insertBefore(base, "incluirinfPag", "incluirComp\r\nTPCOMP_194=01\r\nsalvarComp"),
       {"linha " + std::to_string(lineOf(base, "incluirinfPag")), "sem o bloco infPag"}},
      {"paper document", insertBefore(base, "salvarinfMunDescarga", "incluirinfCT\r\nNCT_52=1\r\nsalvarinfCT"),
       {"não existem no leiaute 3.00"}},
      {"block left open", base.substr(0, base.rfind("salvarinfPrazo")), {"incluirinfPrazo", "sem salvarinfPrazo"}},
      {"block outside its parent",
       insertBefore(base, "incluirlacres", "incluirinfNFe\r\nCHNFE_58=1\r\nsalvarinfNFe"),
       {"deve estar dentro de infMunDescarga"}},
      {"second header", base + "incluirenviMDFe\r\nsalvarenviMDFe\r\n", {"repetido"}},
      {"layout version", replaceLine(base, "versao=", "versao=1.00"), {"versão \"1.00\""}},
  };
  for (const Case& c : cases) {
    const std::string error = convertError(c.text);
    for (const auto& e : c.expected) EXPECT_NE(error.find(e), std::string::npos) << c.what << ": " << error;
  }
}

TEST(MDFeStructureCheck, ElementsOutOfOrderOrForeignAreNamed) {
  const std::string xml = MDFeConverter(kQr).convert(manifestText()).xml;
  struct Case {
    const char* what;
    std::string from, to, expected;
  };
  // Edits of the converted XML, which the converter itself would not produce. The order row shows
  // how the check reads a sequence: tpEmit found where tpAmb is due is reported as tpAmb missing.
  // In the choice row the trailing IE tag ties the match to the issuer's CNPJ.
  const std::vector<Case> cases = {
      {"order", "<tpAmb>2</tpAmb><tpEmit>2</tpEmit>", "<tpEmit>2</tpEmit><tpAmb>2</tpAmb>",
       "elemento obrigatório tpAmb ausente em ide"},
      {"repeated", "<modal>1</modal>", "<modal>1</modal><modal>1</modal>", "não esperado nesta posição em ide"},
      {"choice", "<CNPJ>11222333000181</CNPJ><IE>", "<IE>", "elemento obrigatório CNPJ ou CPF ausente em emit"},
      {"attribute", "versaoModal=\"3.00\"", "versaoModal=\"2.00\"", "atributo versaoModal=\"2.00\" inválido"},
      {"text range", "<xNome>FRIGORIFICO EXEMPLO LTDA</xNome>", "<xNome> FRIGORIFICO</xNome>",
       "valor \" FRIGORIFICO\" inválido em emit/xNome"},
      {"qr code of another key", "chMDFe=" + std::string(kKey), "chMDFe=35240311222333000181580010000012351000000777",
       "o QR Code não traz a chave de acesso"},
  };
  for (const Case& c : cases) {
    const size_t at = xml.find(c.from);
    // Proves that the passage to be edited exists; otherwise replace would throw on npos and hide
    // which case was at fault.
    ASSERT_NE(at, std::string::npos) << c.what;
    std::string bad = xml;
    bad.replace(at, c.from.size(), c.to);
    XmlDoc d = parseXml(bad, "MDFe");
    const auto issues = MDFeStructure::v300().check(xmlDocGetRootElement(d.get()));
    // Has to stop the test on an empty list, since the failure message below reads issues.front().
    ASSERT_FALSE(issues.empty()) << c.what;
    bool found = false;
    // One edit can cause more than one issue, so the expected text may stand in any of them.
    for (const auto& i : issues) found |= i.message.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": " << issues.front().message;
  }
}

// Gives each test an MDFe holding the test client certificate and its password, which is what
// AssinarMDFe needs; no service addresses are configured.
class MDFeSigning : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    mdfe_.setCaminhoCertificado(pki.clientPfx());
    mdfe_.setSenhaCertificado(pki.password);
  }
  MDFe mdfe_;
};

TEST_F(MDFeSigning, SignedManifestVerifiesAndTamperingIsDetected) {
  const std::string signedXml = mdfe_.AssinarMDFe(mdfe_.ConverterTx2ParaXml(manifestText()));
  std::string why;
  EXPECT_TRUE(verifySignatures(signedXml, "infMDFe", &why, TestPki::get().caPem())) << why;
  XmlDoc d = parseXml(signedXml, "MDFe");
  xmlNode* root = xmlDocGetRootElement(d.get());
  // The signature follows the supplementary group, as the layout places it.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"infMDFe", "infMDFeSupl", "Signature"}));
  EXPECT_TRUE(MDFeStructure::v300().check(root).empty());
  // Signed twice: still one signature.
  const std::string twice = mdfe_.AssinarMDFe(signedXml);
  // The temporary document lives until the end of this full expression, so the node pointers are
  // still valid while they are counted.
  EXPECT_EQ(all(xmlDocGetRootElement(parseXml(twice, "x").get()), "Signature").size(), 1u);

  std::string tampered = signedXml;
  // The 17 characters replaced are the tag's 8 and the 9 of 152300.50. The new amount has the same
  // length, so the XML stays well formed and only the signed content differs.
  tampered.replace(tampered.find("<vCarga>152300.50"), 17, "<vCarga>152300.90");
  EXPECT_FALSE(verifySignatures(tampered, "infMDFe", &why, TestPki::get().caPem()));
}

TEST_F(MDFeSigning, ContingencyManifestCarriesTheSignatureOfItsKeyInTheQrCode) {
  // The emission type is part of the key, so the fixture's key lines have to go before it changes
  // to 2.
  const std::string text = replaceLine(withoutKey(manifestText()), "TPEMIS_15=", "TPEMIS_15=2");
  const std::string signedXml = mdfe_.AssinarMDFe(mdfe_.ConverterTx2ParaXml(text));
  XmlDoc d = parseXml(signedXml, "MDFe");
  xmlNode* root = xmlDocGetRootElement(d.get());
  // The Id attribute is the key with the four letters "MDFe" in front, which substr(4) removes.
  const std::string key = std::string(reinterpret_cast<char*>(
      xmlGetProp(childElement(root, "infMDFe"), BAD_CAST "Id"))).substr(4);
  EXPECT_EQ(key[34], '2');
  const std::string qr = elementText(findElement(root, "qrCodMDFe"));
  const size_t s = qr.find("&sign=");
  ASSERT_NE(s, std::string::npos) << qr;
  EXPECT_TRUE(MDFeStructure::v300().check(root).empty());

  // The sign value is the RSA-SHA1 signature of the key by the issuer's certificate.
  const std::string b64 = qr.substr(s + 6);
  // As long as the Base64 text, which is more than the three bytes per four characters that the
  // decoder writes.
  std::string sig(b64.size(), '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(sig.data()),
                          reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
  ASSERT_GT(n, 0);
  // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is taken off for each
  // trailing equals sign. A 256-byte signature has 344 characters, two of them padding: the
  // decoder returns 258 and 256 remain. With the extra bytes the verification would fail on
  // length.
  sig.resize(static_cast<size_t>(n) - (b64.size() > 1 && b64[b64.size() - 1] == '=') -
             (b64.size() > 2 && b64[b64.size() - 2] == '='));
  FILE* f = std::fopen((TestPki::get().dir / "cliente.pem").c_str(), "r");
  ASSERT_TRUE(f);
  X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  EVP_PKEY* pub = X509_get_pubkey(cert);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, pub);
  // Compared with 1 because the function returns 0 for a mismatch and may return a negative value
  // for other errors. The signed data is the 44 characters of the key, not the QR Code address.
  EXPECT_EQ(EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                             reinterpret_cast<const unsigned char*>(key.data()), key.size()),
            1);
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(pub);
  X509_free(cert);

  // Without that signature the signed document does not pass.
  std::string stripped = signedXml;
  // Works on the serialized XML, where the ampersand is escaped, and erases up to the closing tag
  // so that the rest of the address remains. A manifest of normal emission passes without this
  // parameter; one of emission type 2 does not.
  stripped.erase(stripped.find("&amp;sign="), stripped.find("</qrCodMDFe>") - stripped.find("&amp;sign="));
  XmlDoc d2 = parseXml(stripped, "MDFe");
  const auto issues = MDFeStructure::v300().check(xmlDocGetRootElement(d2.get()));
  ASSERT_FALSE(issues.empty());
  EXPECT_NE(issues.front().message.find("sign"), std::string::npos);
}

TEST(MDFeCertificate, PasswordNeverAppearsInMessages) {
  const auto& pki = TestPki::get();
  const std::string secret = "SenhaErrada#Segredo-42";
  MDFe mdfe;
  mdfe.setCaminhoCertificado(pki.clientPfx());
  mdfe.setSenhaCertificado(secret);
  const auto dir = scratchDir("mdfe_senha");
  const std::string ini = (dir / "mdfeConfig.ini").string();
  writeText(ini, "[MDFE]\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + secret +
                     "\n[SVRS_2]\nMDFeStatusServico=https://127.0.0.1:1/ws\n");
  // The same wrong password comes in twice, through the setter and through the file, so neither
  // route may put it into a message.
  mdfe.LoadConfig(ini);
  // Three operations that use the certificate settings in different ways. Each must fail with a
  // FiscalError, and the message may hold neither the whole password nor the fragment searched for
  // below.
  for (auto step : std::vector<std::function<void()>>{
           [&] { mdfe.VencimentoCertificado(); },
           [&] { mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(manifestText())); },
           [&] { mdfe.StatusDoServicoMDFe(); }}) {
    try {
      step();
      ADD_FAILURE() << "a wrong password was accepted";
    } catch (const FiscalError& e) {
      EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("Segredo"), std::string::npos) << e.what();
    }
  }
}
