// The XML intake on the demo company: supplier 13320's NF-e 4.00 and 3.10 fetched by key from the
// document manager holding database/demo/dadosxml/nfe, its CT-e 3.00 file, each reaching its
// import screen with the supplier found and the company's checks passed; the supplier's two
// settled advances are open for the import to offer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_Dados_XML_Novo.h"
#include "purchases/U_ImportacaoXmlRaiz.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Dados-Xml-5c1";
constexpr const char* kSenhaPapel = "ROLE5DADOSXML";
const fs::path kFixtures = fs::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml";
const std::string kNFe400 = "50261213320456000180550010000063201133200010";
const std::string kNFe310 = "50261213320456000180550010000063211133200026";
const std::string kCTe300 = "50261213320456000180570010000063221133200039";

std::string Le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Aberta {
  std::string geracao, xml, chave, especie, emitente, destinatario;
  double fornecedor = 0;
};

// The screen's reading as the landed readers give it: the emitter's and the recipient's CNPJ.
class TelaDemo : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
  TelaDemo(std::vector<Aberta>& a, const char* geracao) : a_(a), geracao_(geracao) {}
  void CarregaXML(const std::string& texto) override { xml_ = texto; }
  void ExecutaWS(const std::string& especie) override {
    especie_ = especie;
    const auto entre = [&](const std::string& de, const std::string& ate) {
      const auto i = xml_.find(de);
      return i == std::string::npos ? std::string() : xml_.substr(i + de.size(), xml_.find(ate, i) - i - de.size());
    };
    CNPJEmitente = entre("<emit><CNPJ>", "</CNPJ>");
    CNPJDestinatario = entre("<dest><CNPJ>", "</CNPJ>");
  }
  int ShowModal() override {
    a_.push_back({geracao_, xml_, nChaveAcesso, nEspecie, CNPJEmitente, CNPJDestinatario, codigo_fornecedor});
    return 1;
  }

private:
  std::vector<Aberta>& a_;
  const char* geracao_;
  std::string xml_, especie_;
};

class DadosXmlDemo : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    if (database::TestsOnServer()) GTEST_SKIP() << "the demo file is the embedded back-end's";
    ScreenTest::SetUp();
    pasta_ = fs::temp_directory_path() / ("talvo-dados-xml-demo-" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    database::CopyDemoDatabase((pasta_ / "demo.db").string(), {"DEMO", kSenha, kSenhaPapel});
    session_ = db::Connection::OpenFile((pasta_ / "demo.db").string());
    session_->Login("DEMO", kSenha);
    session_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    modulo_.Database1.AttachHandle(session_.get());
  }
  void TearDown() override {
    if (database::TestsOnServer()) return;
    CriaImportacaoXmlV3() = nullptr;
    CriaImportacaoXmlV2() = nullptr;
    ScreenTest::TearDown();
    modulo_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    session_.reset();
    fs::remove_all(pasta_);
  }
  fs::path pasta_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library modulo_;
  TDataModule_Library* anterior_ = nullptr;
};

TEST_F(DadosXmlDemo, TheDemoSuppliersDocumentsReachTheirScreensWithItsAdvancesOpen) {
  // The fixtures are processed documents of valid keys, named by their key, of supplier 13320 to company 1.
  const std::string cnpjEmpresa =
      session_->QueryValue("SELECT TALVO.SO_NUMERO(CGC) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString();
  const struct {
    fs::path arquivo;
    std::string chave, especie, versao;
  } fixtures[] = {{kFixtures / "nfe" / (kNFe400 + ".xml"), kNFe400, "NFE", "4.00"},
                  {kFixtures / "nfe" / (kNFe310 + ".xml"), kNFe310, "NFE", "3.10"},
                  {kFixtures / "cte" / (kCTe300 + ".xml"), kCTe300, "CTE", "3.00"}};
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.arquivo.string());
    EXPECT_TRUE(fiscal::isValidAccessKey(f.chave));
    const std::string xml = Le(f.arquivo);
    const compras::RaizXml raiz = compras::LeRaizXml(xml);
    EXPECT_EQ(raiz.especie, f.especie);
    EXPECT_EQ(raiz.versao, f.versao);
    EXPECT_EQ(raiz.chave, f.chave);
    EXPECT_NE(xml.find("<dest><CNPJ>" + cnpjEmpresa + "</CNPJ>"), std::string::npos);
  }

  // Company 1's document manager is the fake holding the NF-e files.
  edoc::test::FakeManagerService servico;
  for (const std::string& k : {kNFe400, kNFe310}) servico.adicionaDocumentoNFe(k, Le(kFixtures / "nfe" / (k + ".xml")));
  // The demo site's password of the service (its talvo.ini holds it for the demo).
  setenv("TALVO_XML_SENHA", "demo", 1);
  session_->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET XML_PORTA = :p WHERE CODIGO_EMPRESA = 1",
                        {{"p", servico.port()}});
  std::vector<Aberta> abertas;
  CriaImportacaoXmlV3() = [&](ui::Component*) { return std::make_unique<TelaDemo>(abertas, "V3"); };
  CriaImportacaoXmlV2() = [&](ui::Component*) { return std::make_unique<TelaDemo>(abertas, "V2"); };
  auto* f = ui::Form::Create<TF_Dados_XML_Novo>(nullptr);
  dialogs->On("TF_Dados_XML_Novo", [](ui::Form&) { return 2; });
  f->ImportaXML(1);
  for (const std::string& k : {kNFe400, kNFe310}) {
    f->RGPTIPO->SetItemIndex(0);
    f->edt_ChaveAcesso->SetText(k);
    f->B_ImportaClick(nullptr);
  }
  f->RGPTIPO->SetItemIndex(1);
  f->edt_ChaveAcesso->SetText((kFixtures / "cte" / kCTe300).string());
  f->B_ImportaClick(nullptr);
  ui::Free(f);
  EXPECT_EQ(messages->Shown().size(), 0u);
  ASSERT_EQ(abertas.size(), 3u);
  EXPECT_EQ(abertas[0].geracao, "V3");
  // The document as the service gave it, up to its last character (the file's final line break is no part of it).
  const std::string arquivo = Le(kFixtures / "nfe" / (kNFe400 + ".xml"));
  EXPECT_TRUE(abertas[0].xml == arquivo.substr(0, arquivo.rfind('>') + 1));
  EXPECT_EQ(abertas[0].fornecedor, 13320);
  EXPECT_EQ(abertas[1].geracao, "V2");
  EXPECT_EQ(abertas[1].chave, kNFe310);
  EXPECT_EQ(abertas[1].fornecedor, 13320);
  EXPECT_EQ(abertas[2].geracao, "V3");
  EXPECT_EQ(abertas[2].especie, "CTE");
  EXPECT_EQ(abertas[2].emitente, "13320456000180");

  // The supplier's two advances: paid, and used by no invoice yet.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR T JOIN TALVO_FIN.ADIANTAMENTO_FORNECEDOR A"
                                 " ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                                 " WHERE T.CODIGO_FORNECEDOR = 13320 AND T.ORIGEM = 'A' AND T.DATA_BAIXA IS NOT NULL"
                                 " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
                                 "                  WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)")
                .AsInteger(),
            2);
  EXPECT_EQ(session_->QueryValue("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 13320"
                                 " AND ORIGEM = 'A'")
                .AsFloat(),
            1000);
}

}  // namespace
