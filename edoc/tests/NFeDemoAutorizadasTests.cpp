// The notes the demo stores as authorised, sent by the demo's start through
// the engine to its tax authority: afterwards each holds the signed document
// the authority authorised, under a protocol of its own, and passes the
// official schema and the signature check.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_AutorizaGravadas.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace {

using namespace fiscal::test;

int Roda(const std::string& comando, std::string* saida) {
  saida->clear();
  FILE* p = ::popen((comando + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char b[4096];
  for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) saida->append(b, n);
  return ::pclose(p);
}

class NFeDemoAutorizadas : public DemoSessionTest {
protected:
  void TearDown() override {
    PastaConfiguracaoEdoc().clear();
    DemoSessionTest::TearDown();
  }
  std::string Coluna(int id, const char* coluna) {
    const db::Value v = session_->QueryValue(
        std::string("SELECT ") + coluna + " FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", id}});
    return v.IsNull() ? std::string() : v.AsString();
  }
};

TEST_F(NFeDemoAutorizadas, EachStoredAuthorisedNoteIsSentSignedAndKeptAsTheAuthorityAuthorisedIt) {
  const std::vector<int> antes = NotasAutorizadasSemAssinatura(*session_);
  // Among them the demo's first authorised note and the one whose order is billed again after its cancellation.
  const auto idDe = [&](const char* filtro) {
    const db::Value v = session_->QueryValue(std::string("SELECT MIN(ID_NOTA_FISCAL) FROM TALVO_NFE.NOTA_FISCAL "
                                                         "WHERE SITUACAO = 'A' AND ") + filtro);
    return v.IsNull() ? -1 : static_cast<int>(v.AsInteger());
  };
  for (const char* filtro : {"NUMERO_DOCUMENTO = 7003", "NUMERO_DOCUMENTO = 9841"}) {
    SCOPED_TRACE(filtro);
    EXPECT_NE(std::find(antes.begin(), antes.end(), idDe(filtro)), antes.end());
  }
  ASSERT_GE(antes.size(), 3u);

  // The engines read their settings from the installation's folder: the fake authority's addresses.
  const auto& pki = TestPki::get();
  const auto pasta = dir_ / "config";
  // The demo's authority: the current time, and a book of what it authorised.
  struct Relogio {
    Relogio() { FakeSefaz::realClock = true; }
    ~Relogio() { FakeSefaz::realClock = false; }
  } relogio;
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  const std::string livro = (dir_ / "autoridade.txt").string();
  sefaz.keepStateIn(livro);
  std::string ini = "[NFE]\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() + "\nDiretorioXmlDestinatario=" +
                    (dir_ / "xml").string() + "\nDiretorioLog=" + (dir_ / "log").string() +
                    "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                    "\nCaminhoCA=" + pki.ca() + "\n";
  for (const char* uf : {"MS", "MT", "SP", "PR", "GO", "MG", "RS", "SC", "RJ", "BA", "PE", "CE", "PA", "AM", "SVRS"}) {
    ini += std::string("[") + uf + "_2]\n";
    for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeStatusServico4"})
      ini += std::string(s) + "=" + sefaz.url(s) + "\n";
  }
  std::filesystem::create_directories(pasta);
  writeText((pasta / "nfeConfig.ini").string(), ini);
  PastaConfiguracaoEdoc() = pasta.string();
  session_->Execute("UPDATE TALVO_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = NULL, SENHA_CERTIFICADO = NULL");

  EXPECT_EQ(AutorizaNotasGravadas(*session_), static_cast<int>(antes.size()));
  EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), static_cast<int>(antes.size()));
  EXPECT_TRUE(NotasAutorizadasSemAssinatura(*session_).empty());

  std::set<std::string> protocolos;
  const std::string hoje = session_->QueryValue("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL").AsString();
  for (const int id : antes) {
    SCOPED_TRACE("NF-e " + std::to_string(id));
    EXPECT_EQ(Coluna(id, "SITUACAO"), "A");
    const std::string protocolo = Coluna(id, "PROTOCOLO"), chave = Coluna(id, "CHAVE_ACESSO");
    EXPECT_EQ(protocolo.size(), 15u);
    EXPECT_TRUE(protocolos.insert(protocolo).second) << "protocol repeated: " << protocolo;
    EXPECT_EQ(Coluna(id, "TO_CHAR(DATA_AUTORIZACAO, 'YYYY-MM-DD')"), hoje);
    const std::string xml = Coluna(id, "XML_NFE");
    EXPECT_EQ(Coluna(id, "ARQUIVO_NFE"), xml);
    EXPECT_NE(xml.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
    EXPECT_NE(xml.find("Id=\"NFe" + chave + "\""), std::string::npos);
    EXPECT_NE(readText(livro).find(chave + "\t"), std::string::npos) << "not in the authority's book";
    const std::string arquivo = (dir_ / ("nfe-" + std::to_string(id) + ".xml")).string();
    writeText(arquivo, xml);
    std::string saida;
    EXPECT_EQ(Roda("xmllint --noout --schema '" + schemaDir() + "/procNFe_v4.00.xsd' '" + arquivo + "'", &saida), 0)
        << saida;
    EXPECT_EQ(Roda("xmlsec1 --verify --trusted-pem '" + pki.ca() +
                       "' --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe '" + arquivo + "'",
                   &saida),
              0)
        << saida;
  }
  // A second start finds nothing left to send.
  EXPECT_EQ(AutorizaNotasGravadas(*session_), 0);
  EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), static_cast<int>(antes.size()));
}

}  // namespace
