// The notes the demo stores as authorised, sent by the demo's start through
// the engine to its tax authority: afterwards each holds the signed document
// the authority authorised, under a protocol of its own, and passes the
// official schema and the signature check.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_AutorizaGravadas.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace {

using namespace fiscal::test;

// "2027-01-02T00:10:05-03:00" as this machine's wall clock ("2027-01-01 23:10:05" at -04:00).
std::string NoRelogioLocal(const std::string& iso) {
  std::tm parede{};
  int oh = 0, om = 0;
  char sinal = '+';
  if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &parede.tm_year, &parede.tm_mon, &parede.tm_mday,
                  &parede.tm_hour, &parede.tm_min, &parede.tm_sec, &sinal, &oh, &om) != 9)
    return "(data ilegível: " + iso + ")";
  parede.tm_year -= 1900;
  parede.tm_mon -= 1;
  const std::time_t instante = timegm(&parede) - (sinal == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  std::tm local{};
  localtime_r(&instante, &local);
  char texto[24];
  std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &local);
  return texto;
}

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
  // The engines read their settings from the installation's folder: the fake authority's addresses.
  void Configura(const FakeSefaz& sefaz, db::Connection& c) {
    const auto& pki = TestPki::get();
    const auto pasta = dir_ / "config";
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
    c.Execute("UPDATE TALVO_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = NULL, SENHA_CERTIFICADO = NULL");
  }
  struct Relogio {
    Relogio() { FakeSefaz::realClock = true; }
    ~Relogio() { FakeSefaz::realClock = false; }
  };
  static std::string Coluna(db::Connection& c, int id, const char* coluna) {
    const db::Value v = c.QueryValue(
        std::string("SELECT ") + coluna + " FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", id}});
    return v.IsNull() ? std::string() : v.AsString();
  }
  std::string Coluna(int id, const char* coluna) { return Coluna(*session_, id, coluna); }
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

  const auto& pki = TestPki::get();
  // The demo's authority: the current time, and a book of what it authorised.
  Relogio relogio;
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  const std::string livro = (dir_ / "autoridade.txt").string();
  sefaz.keepStateIn(livro);
  Configura(sefaz, *session_);

  EXPECT_EQ(AutorizaNotasGravadas(*session_), static_cast<int>(antes.size()));
  EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), static_cast<int>(antes.size()));
  EXPECT_TRUE(NotasAutorizadasSemAssinatura(*session_).empty());

  std::set<std::string> protocolos;
  for (const int id : antes) {
    SCOPED_TRACE("NF-e " + std::to_string(id));
    EXPECT_EQ(Coluna(id, "SITUACAO"), "A");
    const std::string protocolo = Coluna(id, "PROTOCOLO"), chave = Coluna(id, "CHAVE_ACESSO");
    EXPECT_EQ(protocolo.size(), 15u);
    EXPECT_TRUE(protocolos.insert(protocolo).second) << "protocol repeated: " << protocolo;
    const std::string xml = Coluna(id, "XML_NFE");
    // The instant the authority stamped (at its own offset), on the firm's clock: at a firm west
    // of the authority, its late evening is the authority's next day.
    const size_t recebido = xml.find("<dhRecbto>");
    ASSERT_NE(recebido, std::string::npos);
    EXPECT_EQ(Coluna(id, "TO_CHAR(DATA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI:SS')"),
              NoRelogioLocal(xml.substr(recebido + 10, 25)));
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

// The server demo, made from the same data as the file demo whose notes the running
// authority authorised, takes them from the file by note: the same signed documents
// and protocols, or, when the file holds one unsigned, nothing at all.
TEST_F(NFeDemoAutorizadas, AnotherDemoDatabaseTakesTheNotesTheFileDemoAuthorised) {
  const std::vector<int> antes = NotasAutorizadasSemAssinatura(*session_);
  ASSERT_GE(antes.size(), 3u);
  database::DemoCredentials cred;
  cred.password = "demo";
  cred.rolePassword = "papel";
  const std::string arquivo = (dir_ / "arquivo.db").string();
  database::CopyDemoDatabase(arquivo, cred);
  auto origem = db::Connection::OpenFile(arquivo);
  origem->Login("DEMO", "demo");
  {
    // The file demo's notes authorised as its start does, with the data module on that file.
    Relogio relogio;
    const auto& pki = TestPki::get();
    FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    Configura(sefaz, *origem);
    module_.Database1.DetachHandle();
    module_.Database1.AttachHandle(origem.get());
    const int n = AutorizaNotasGravadas(*origem);
    module_.Database1.DetachHandle();
    module_.Database1.AttachHandle(session_.get());
    ASSERT_EQ(n, static_cast<int>(antes.size()));
  }
  const char* const colunas[] = {"SITUACAO", "CHAVE_ACESSO", "PROTOCOLO", "NUMERO_RECIBO", "XML_NFE", "ARQUIVO_NFE",
                                 "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')",
                                 "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')"};

  // One note of the file left unsigned: the copy names it and changes none.
  const int ultima = antes.back();
  const std::string assinado = Coluna(*origem, ultima, "XML_NFE");
  origem->ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET XML_NFE = '<NFe/>' WHERE ID_NOTA_FISCAL = :i", {{"i", ultima}});
  try {
    CopiaNotasAutorizadas(*origem, *session_);
    ADD_FAILURE() << "an unsigned note was copied";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("NF-e " + std::to_string(ultima) + " "), std::string::npos) << e.what();
  }
  EXPECT_EQ(NotasAutorizadasSemAssinatura(*session_), antes);

  origem->ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET XML_NFE = :x WHERE ID_NOTA_FISCAL = :i",
                      {{"x", assinado}, {"i", ultima}});
  // A note the file demo's clerk cancelled since is taken as it was authorised.
  const int primeira = antes.front();
  origem->ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :i", {{"i", primeira}});
  EXPECT_EQ(CopiaNotasAutorizadas(*origem, *session_), static_cast<int>(antes.size()));
  EXPECT_TRUE(NotasAutorizadasSemAssinatura(*session_).empty());
  for (const int id : antes)
    for (const char* coluna : colunas) {
      SCOPED_TRACE("NF-e " + std::to_string(id) + " " + coluna);
      if (std::string(coluna) == "SITUACAO") EXPECT_EQ(Coluna(id, coluna), "A");
      else EXPECT_EQ(Coluna(id, coluna), Coluna(*origem, id, coluna));
    }
  EXPECT_NE(Coluna(ultima, "XML_NFE").find("<Signature"), std::string::npos);
  // Nothing left to take.
  EXPECT_EQ(CopiaNotasAutorizadas(*origem, *session_), 0);
}

}  // namespace
