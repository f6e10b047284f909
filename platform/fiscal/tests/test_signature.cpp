#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/XmlSupport.h"
#include "platform/fiscal/XmlSigner.h"
#include "FiscalTestSupport.h"

using namespace fiscal;
using namespace fiscal::test;

namespace {

std::string signedInvoice(std::string* key = nullptr) {
  const auto& pki = TestPki::get();
  auto docs = NFeConverter(schemaDir()).convert(fixture("nota_dois_itens.tx2"));
  if (key) *key = docs.front().chave;
  Certificate cert(pki.clientPfx(), pki.password);
  return XmlSigner(cert).sign(docs.front().xml, "infNFe");
}

int xmlsecVerify(const std::string& file, std::string* out) {
  const auto& pki = TestPki::get();
  return run("xmlsec1 --verify --trusted-pem '" + pki.ca() +
                 "' --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe '" + file + "'",
             out);
}

}  // namespace

TEST(NFeSignature, SignedInvoicePassesTheOfficialSchemaAndBothVerifiers) {
  const auto& pki = TestPki::get();
  const std::string xml = signedInvoice();
  EXPECT_NE(xml.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"), std::string::npos);
  EXPECT_NE(xml.find("http://www.w3.org/2000/09/xmldsig#rsa-sha1"), std::string::npos);
  EXPECT_NE(xml.find("<X509Certificate>"), std::string::npos);

  std::string why;
  EXPECT_TRUE(verifySignatures(xml, "infNFe", &why, pki.caPem())) << why;

  auto dir = scratchDir("sig");
  const std::string file = (dir / "nfe.xml").string();
  writeText(file, xml);
  std::string out;
  EXPECT_EQ(run("xmllint --noout --schema '" + schemaDir() + "/nfe_v4.00.xsd' '" + file + "'", &out), 0)
      << out;
  EXPECT_EQ(xmlsecVerify(file, &out), 0) << out;
}

TEST(NFeSignature, AChangedByteFailsVerification) {
  const auto& pki = TestPki::get();
  std::string xml = signedInvoice();
  const size_t at = xml.find("<vNF>4777.50</vNF>");
  ASSERT_NE(at, std::string::npos);
  xml[at + 11] = '1';  // 4777.51
  std::string why;
  EXPECT_FALSE(verifySignatures(xml, "infNFe", &why, pki.caPem()));
  EXPECT_FALSE(why.empty());

  auto dir = scratchDir("sigbad");
  const std::string file = (dir / "nfe.xml").string();
  writeText(file, xml);
  std::string out;
  EXPECT_NE(xmlsecVerify(file, &out), 0) << out;
}

TEST(NFeSignature, ForeignCertificateIsNotTrustedAndAMovedSignatureIsRefused) {
  const auto& pki = TestPki::get();
  auto docs = NFeConverter(schemaDir()).convert(fixture("nota_dois_itens.tx2"));
  Certificate other(pki.otherPfx(), pki.password);
  const std::string xml = XmlSigner(other).sign(docs.front().xml, "infNFe");
  std::string why;
  EXPECT_TRUE(verifySignatures(xml, "infNFe", &why)) << why;       // intact
  EXPECT_FALSE(verifySignatures(xml, "infNFe", &why, pki.caPem()));  // but not ours

  // A signature whose reference names another Id does not cover this document.
  std::string moved = xml;
  const size_t uri = moved.find("URI=\"#NFe");
  ASSERT_NE(uri, std::string::npos);
  moved.replace(uri, 9, "URI=\"#XFe");
  EXPECT_FALSE(verifySignatures(moved, "infNFe", &why));
  EXPECT_NE(why.find("não se refere"), std::string::npos) << why;
}

TEST(NFeSignature, BatchDocumentsAreSignedOneByOne) {
  const auto& pki = TestPki::get();
  std::string one = fixture("nota_dois_itens.tx2");
  auto docs = NFeConverter(schemaDir()).convert(one + replaceLine(one, "nNF_B08=", "nNF_B08=4522"));
  Certificate cert(pki.clientPfx(), pki.password);
  const std::string xml = XmlSigner(cert).sign(docs[0].xml + docs[1].xml, "infNFe");
  EXPECT_EQ(xml.find("<NFe"), 0u);
  EXPECT_NE(xml.find("URI=\"#NFe" + docs[1].chave + "\""), std::string::npos);
  std::string why;
  EXPECT_TRUE(verifySignatures(xml, "infNFe", &why, pki.caPem())) << why;
}

TEST(NFeSignature, SigningASignedNoteAgainLeavesOneSignature) {
  // The NF-e schema allows exactly one Signature after infNFe; a note sent again after a
  // refusal reaches the signer already signed.
  const auto& pki = TestPki::get();
  Certificate cert(pki.clientPfx(), pki.password);
  auto count = [](const std::string& xml) {
    size_t n = 0;
    for (size_t at = xml.find("<Signature "); at != std::string::npos; at = xml.find("<Signature ", at + 1)) ++n;
    return n;
  };
  std::string one = fixture("nota_dois_itens.tx2");
  auto docs = NFeConverter(schemaDir()).convert(one + replaceLine(one, "nNF_B08=", "nNF_B08=4522"));
  const std::string single = signedInvoice();
  const std::string batch = XmlSigner(cert).sign(docs[0].xml + docs[1].xml, "infNFe");
  struct Case { const char* what; std::string xml; size_t notes; };
  const Case cases[] = {
      {"one note", single, 1},
      {"a batch of two", batch, 2},
  };
  for (const auto& c : cases) {
    const std::string again = XmlSigner(cert).sign(c.xml, "infNFe");
    EXPECT_EQ(count(again), c.notes) << c.what;
    std::string why;
    EXPECT_TRUE(verifySignatures(again, "infNFe", &why, pki.caPem())) << c.what << ": " << why;
  }
  auto dir = scratchDir("sigagain");
  const std::string file = (dir / "nfe.xml").string();
  writeText(file, XmlSigner(cert).sign(single, "infNFe"));
  std::string out;
  EXPECT_EQ(run("xmllint --noout --schema '" + schemaDir() + "/nfe_v4.00.xsd' '" + file + "'", &out), 0)
      << out;
}

TEST(NFeSignature, WrongPasswordFailsWithoutShowingIt) {
  const auto& pki = TestPki::get();
  try {
    Certificate cert(pki.clientPfx(), "senha-errada-xyz");
    FAIL() << "opened with a wrong password";
  } catch (const FiscalError& e) {
    EXPECT_EQ(std::string(e.what()).find("senha-errada-xyz"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("certificado digital"), std::string::npos);
  }
  Certificate cert(pki.clientPfx(), pki.password);
  EXPECT_GT(cert.notAfterEpoch(), time(nullptr));
  EXPECT_EQ(cert.notAfterText().size(), 19u);
}

TEST(NFeSignature, WindowsAnsiTextIsReadConvertedAndSignedWithItsAccentsIntact) {
  // What the workstations write: Windows-1252 bytes (Ç 0xC7, Ú 0xDA, Ã 0xC3, Ô 0xD4, and
  // the curly quotes 0x93/0x94, which Latin-1 would read as control characters).
  std::string text = fixture("nota_dois_itens.tx2");
  text = replaceLine(text, "xNome_E04=", "xNome_E04=USINA DE A\xC7\xDA" "CAR S\xC3O JOS\xC9 LTDA");
  text = replaceLine(text, "Assunto=", "Assunto=NOTA FISCAL ELETR\xD4NICA : 4521");
  text = replaceLine(text, "Texto=", "Texto=Segue a \x93Nota Fiscal Eletr\xF4nica\x94");

  const auto& pki = TestPki::get();
  auto docs = NFeConverter(schemaDir()).convert(text);
  ASSERT_EQ(docs.size(), 1u);
  Certificate cert(pki.clientPfx(), pki.password);
  const std::string xml = XmlSigner(cert).sign(docs.front().xml, "infNFe");

  auto doc = parseXml(xml, "test");
  xmlNode* root = xmlDocGetRootElement(doc.get());
  EXPECT_EQ(textOf(childElement(childElement(root, "infNFe"), "dest"), "xNome"),
            "USINA DE AÇÚCAR SÃO JOSÉ LTDA");
  // The mail lines come through converted too (the quotes are outside the characters the
  // NF-e schema admits, so they stay out of the XML fields).
  std::map<std::string, std::string> extras(docs.front().extras.begin(), docs.front().extras.end());
  EXPECT_EQ(extras["Assunto"], "NOTA FISCAL ELETRÔNICA : 4521");
  EXPECT_EQ(extras["Texto"], "Segue a “Nota Fiscal Eletrônica”");

  std::string why;
  EXPECT_TRUE(verifySignatures(xml, "infNFe", &why, pki.caPem())) << why;
  auto dir = scratchDir("sigansi");
  const std::string file = (dir / "nfe.xml").string();
  writeText(file, xml);
  std::string out;
  EXPECT_EQ(run("xmllint --noout --schema '" + schemaDir() + "/nfe_v4.00.xsd' '" + file + "'", &out), 0)
      << out;
}
