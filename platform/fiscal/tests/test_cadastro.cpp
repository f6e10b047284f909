// The taxpayer registry query of the NF-e component against the fake authority.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeSefaz.h"
#include "FiscalTestSupport.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/XmlSupport.h"

using namespace fiscal;
using namespace fiscal::test;

namespace {

class Cadastro : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    const auto dir = scratchDir(std::string("cad_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    svc_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    const std::string url = sefaz_->url("CadConsultaCadastro4");
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\nCadConsultaCadastro4=" + url +
                      "\n[MG_2]\nCadConsultaCadastro4=" + url + "\n[SVCAN_2]\nCadConsultaCadastro4=" +
                      svc_->url("CadConsultaCadastro4") + "\n";
    writeText((dir / "nfeConfig.ini").string(), ini);
    nfe_.LoadConfig((dir / "nfeConfig.ini").string());
  }
  std::unique_ptr<FakeSefaz> sefaz_, svc_;
  NFe nfe_;
};

}  // namespace

TEST_F(Cadastro, RegistryRepliesCarryStatusAndEveryRegistrationBlock) {
  struct Case {
    const char* numero;
    const char* uf;
    const char* cStat;
    std::vector<std::string> cSit;  // of each infCad, in order
  };
  const Case cases[] = {
      {"11222333000181", "SP", "111", {"1"}},
      {"11.222.333/0001-81", "sp", "111", {"1"}},
      {"44555666000199", "SP", "111", {"0"}},
      {"77888999000155", "MG", "112", {"0", "1"}},
      {"22333444000102", "SP", "112", {}},
      {"99888777000166", "SP", "259", {}},
  };
  for (const Case& c : cases) {
    const std::string reply = nfe_.ConsultarCadastro(c.numero, "CNPJ", c.uf);
    XmlDoc d = parseXml(reply, "retConsCad");
    EXPECT_TRUE(validateAgainst(d.get(), schemaDir() + "/retConsCad_v2.00.xsd").empty()) << reply;
    xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infCons");
    EXPECT_EQ(elementText(childElement(inf, "cStat")), c.cStat) << c.numero;
    std::vector<std::string> cSit;
    for (xmlNode* n = inf->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "infCad"))
        cSit.push_back(textOf(n, "cSit"));
    EXPECT_EQ(cSit, c.cSit) << c.numero;
  }
  EXPECT_EQ(sefaz_->requests("CadConsultaCadastro4"), 6);
}

TEST_F(Cadastro, QueryStaysWithTheStateInContingencyAndBadInputNeverLeaves) {
  nfe_.setModoOperacao(moSVCAN);
  nfe_.ConsultarCadastro("11222333000181", "CNPJ", "SP");
  EXPECT_EQ(sefaz_->requests("CadConsultaCadastro4"), 1);
  EXPECT_EQ(svc_->requests("CadConsultaCadastro4"), 0);

  struct Case {
    const char *numero, *tipo, *uf, *expected;
  };
  const Case bad[] = {{"1122233300018", "CNPJ", "SP", "CNPJ inválido"},
                      {"11222333000181", "CNPJ", "XX", "UF inválida"},
                      {"11222333000181", "RG", "SP", "tipo de documento"},
                      {"", "IE", "SP", "IE inválido"}};
  for (const Case& c : bad) {
    try {
      nfe_.ConsultarCadastro(c.numero, c.tipo, c.uf);
      ADD_FAILURE() << c.numero << " accepted";
    } catch (const FiscalError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(sefaz_->requests("CadConsultaCadastro4"), 1);
}
