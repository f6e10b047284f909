// The manager factory: which manager a company's MENSAGEIRO gives, how the
// native manager's engines are set up from the settings files beside the host
// program and the company's parameters, and that the last company loaded wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/NFe.h"
#include "platform/ui/Dialogs.h"

namespace {

namespace fs = std::filesystem;

// A manager as the screens' creation hooks give it: which kind, and the native one's engines.
class GerenciadorFalso : public IImplementsEdoc {
public:
  explicit GerenciadorFalso(std::string tipo) : tipo(std::move(tipo)) {
    // What the engines hold before the factory touches them.
    spdNFe.DanfeSettings.LogotipoEmitente = "/logo-anterior.png";
    spdCTe.DacteSettings.LogotipoEmitente = "/logo-anterior.png";
    spdMDFe.DAMDFESettings.LogotipoEmitente = "/logo-anterior.png";
  }
  // The factory tests look only at the kind and the engines, so the pages do nothing.
  void parametroControleDataFaturamento(int, const std::string&, int) override {}
  void gerenciarRomaneio() override {}
  void gerenciarCTe() override {}
  void gerenciarMDFe() override {}
  void gerenciarViagem() override {}
  void gerenciarNFSe(int) override {}
  void gerenciarOrdemCompra(int) override {}
  TNFe gerenciarNFe(int) override { return {}; }
  void fncSetIdentificador(const std::string&) override {}
  void fncSetEmitenteCTe(double) override {}
  db::Query* selecionarNFe() override { return nullptr; }
  db::Query* selecionarCTe() override { return nullptr; }

  std::string tipo;
  fiscal::NFe spdNFe;
  fiscal::CTe spdCTe;
  fiscal::MDFe spdMDFe;
};

// The factory is reached through process-wide hooks, a settings folder and one loaded parameter
// set. The fixture fills the hooks with fakes and the folder with three small settings files, and
// each test adds the company rows it needs.
class FabricaGerenciador : public edoc::test::BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    pasta_ = fs::temp_directory_path() / ("talvo-fabrica-" + std::to_string(::getpid()));
    fs::create_directories(pasta_);
    EscreveConfiguracao("nfeConfig.ini", "NFE");
    EscreveConfiguracao("cteConfig.ini", "CTE");
    EscreveConfiguracao("mdfeConfig.ini", "MDFE");
    // The factory looks for the settings files here instead of beside the test program.
    PastaConfiguracaoEdoc() = pasta_.string();
    // The fixture owns what the hooks create and hands out plain pointers, the engines' among
    // them. The vector holds unique_ptrs, so its growth never moves a fake those pointers refer
    // to.
    CriaFormGerenciadorNativo() = [this] {
      criados_.push_back(std::make_unique<GerenciadorFalso>("nativo"));
      GerenciadorFalso* g = criados_.back().get();
      return TGerenciadorNativo{g, &g->spdNFe, &g->spdCTe, &g->spdMDFe};
    };
    CriaFormGerenciadorServico() = [this]() -> IImplementsEdoc* {
      criados_.push_back(std::make_unique<GerenciadorFalso>("servico"));
      return criados_.back().get();
    };
    // Both companies exist, but neither has a row in PARAMETROS yet; a test adds one with
    // Parametros or leaves it out on purpose.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'FRIGORIFICO A', "
        "'11222333000181', 'PR')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'FRIGORIFICO B', "
        "'44555666000199', 'SC')");
  }
  // The hooks capture this fixture and the loaded parameters outlive it, so both are cleared, or
  // the next test would call into a destroyed object or start with this company's values.
  void TearDown() override {
    CriaFormGerenciadorNativo() = nullptr;
    CriaFormGerenciadorServico() = nullptr;
    PastaConfiguracaoEdoc().clear();
    LimpaParametrosEdocEmpresa();
    fs::remove_all(pasta_);
    BaseEdocTeste::TearDown();
  }
  // A settings file whose company values the company's parameters must override.
  void EscreveConfiguracao(const std::string& nome, const std::string& secao) {
    // UF and CNPJ differ from both companies', which shows who won. The template folder is set
    // only here, so finding it on an engine proves that the file was read.
    std::ofstream(pasta_ / nome) << "[" << secao << "]\nUF=AC\nCNPJ=99999999000191\nAmbiente=2\n"
                                 << "DiretorioTemplates=/modelos-" << secao << "\n";
  }
  // MENSAGEIRO comes as a db::Value so that NULL can be stored too, and an empty logo is stored as
  // NULL. The certificate path is built from the number: company 1 gets /cert/empresa1.pfx.
  void Parametros(int empresa, const db::Value& mensageiro, const std::string& logo = "") {
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO, "
        "ARQUIVO_LOGO) VALUES (:e, :m, :c, 'segredo', :l)",
        {{"e", empresa},
         {"m", mensageiro},
         {"c", "/cert/empresa" + std::to_string(empresa) + ".pfx"},
         {"l", logo.empty() ? db::Value() : db::Value(logo)}});
  }
  // Gives nullptr when the factory returns something other than one of the fakes, hence the checks
  // for null in the tests.
  GerenciadorFalso* Cria(double empresa) {
    IImplementsEdoc* g = nullptr;
    CriaGerenciadorEdoc(0, g, empresa);
    return dynamic_cast<GerenciadorFalso*>(g);
  }

  fs::path pasta_;
  std::vector<std::unique_ptr<GerenciadorFalso>> criados_;
};

TEST_F(FabricaGerenciador, OnlyAnExactMGivesTheServiceManager) {
  // Lower case, a space before or after, another letter and NULL all lead to the native manager:
  // the value is neither trimmed nor folded before it is compared.
  const struct {
    db::Value mensageiro;
    const char* tipo;
  } casos[] = {{"M", "servico"}, {"m", "nativo"}, {" M", "nativo"}, {"M ", "nativo"},
               {"N", "nativo"},  {db::Value(), "nativo"}};
  for (const auto& k : casos) {
    // The previous case's row goes first, so that company 1 has just one.
    Sql("DELETE TALVO_NFE.PARAMETROS");
    Parametros(1, k.mensageiro);
    GerenciadorFalso* g = Cria(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tipo, k.tipo) << "MENSAGEIRO '" << k.mensageiro.AsString() << "'";
    EXPECT_EQ(LeMensageiroEmpresa(1), k.mensageiro.AsString());
  }
  // Each call makes a manager of its own; the earlier ones stay alive.
  EXPECT_EQ(criados_.size(), std::size(casos));
}

TEST_F(FabricaGerenciador, NativeEnginesTakeTheSettingsFileThenTheCompany) {
  Parametros(1, "N", "/logos/a.png");
  GerenciadorFalso* g = Cria(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->spdNFe.DiretorioTemplates(), "/modelos-NFE");  // from the file
  EXPECT_EQ(g->spdNFe.CNPJ(), "11222333000181");                // the company's, over the file's
  EXPECT_EQ(g->spdNFe.UF(), "PR");
  EXPECT_EQ(g->spdNFe.CaminhoCertificado(), "/cert/empresa1.pfx");
  EXPECT_EQ(g->spdNFe.DanfeSettings.LogotipoEmitente, "/logos/a.png");  // set though the file does not exist
  EXPECT_EQ(g->spdCTe.CNPJ(), "11222333000181");
  EXPECT_EQ(g->spdCTe.DacteSettings.LogotipoEmitente, "/logos/a.png");
  EXPECT_EQ(g->spdMDFe.UF(), "PR");
  EXPECT_EQ(g->spdMDFe.DAMDFESettings.LogotipoEmitente, "/logos/a.png");
}

TEST_F(FabricaGerenciador, ACompanyThatNamesNoCertificateKeepsTheSettingsFiles) {
  // Opening the stream truncates the file SetUp wrote; this version names a certificate.
  std::ofstream(pasta_ / "nfeConfig.ini") << "[NFE]\nUF=AC\nCNPJ=99999999000191\nAmbiente=2\n"
                                           << "CaminhoCertificado=/demo/pki/cliente.pfx\n";
  // No certificate column is given, so it is NULL, and a NULL must not wipe out the path from the
  // file.
  Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
  GerenciadorFalso* g = Cria(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->spdNFe.CaminhoCertificado(), "/demo/pki/cliente.pfx");
}

TEST_F(FabricaGerenciador, WithoutItsSettingsFileAnEngineIsLeftAsCreated) {
  Parametros(1, db::Value(), "");
  fs::remove(pasta_ / "nfeConfig.ini");
  GerenciadorFalso* g = Cria(1);
  ASSERT_NE(g, nullptr);
  // A new engine serves as the measure, so the test does not depend on what the defaults are.
  const fiscal::NFe nova;
  EXPECT_EQ(g->spdNFe.CNPJ(), nova.CNPJ());
  EXPECT_EQ(g->spdNFe.UF(), nova.UF());
  EXPECT_EQ(g->spdNFe.CaminhoCertificado(), nova.CaminhoCertificado());
  EXPECT_EQ(g->spdNFe.DanfeSettings.LogotipoEmitente, "/logo-anterior.png");
  // The other two are configured; an empty logo leaves theirs as it was.
  EXPECT_EQ(g->spdCTe.CNPJ(), "11222333000181");
  EXPECT_EQ(g->spdMDFe.CaminhoCertificado(), "/cert/empresa1.pfx");
  EXPECT_EQ(g->spdCTe.DacteSettings.LogotipoEmitente, "/logo-anterior.png");
}

TEST_F(FabricaGerenciador, ACompanyWithoutParametersGetsTheNativeManagerWithNoIdentity) {
  // Company 1 is loaded first so that values left over from it would show up in the checks on
  // company 2.
  Parametros(1, "M");  // the previous company's values must not linger
  ASSERT_EQ(Cria(1)->tipo, "servico");
  GerenciadorFalso* g = Cria(2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tipo, "nativo");
  // Company 2 has a CNPJ in EMPRESA and the file has another, yet the engine ends up with neither:
  // without a PARAMETROS row the loaded set is blank, and its blank identity still replaces the
  // file's.
  EXPECT_EQ(g->spdNFe.CNPJ(), "");
  EXPECT_EQ(g->spdNFe.UF(), "");
  EXPECT_EQ(g->spdNFe.CaminhoCertificado(), "");
  EXPECT_EQ(ParametrosEdocEmpresa().MENSAGEIRO, "");
  EXPECT_EQ(LeMensageiroEmpresa(2), "");
}

TEST_F(FabricaGerenciador, TheLastCompanyLoadedWinsAndEarlierEnginesKeepTheirValues) {
  Parametros(1, "N");
  Parametros(2, "N");
  // This engine is set up while company 1 is the loaded one; the next line replaces the shared set
  // with company 2's.
  std::unique_ptr<fiscal::NFe> nfeA = CriaComponenteNFeEmpresa(1);
  GerenciadorFalso* b = Cria(2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ParametrosEdocEmpresa().CNPJ, "44555666000199");
  EXPECT_EQ(ParametrosEdocEmpresa().UF, "SC");
  EXPECT_EQ(b->spdNFe.CNPJ(), "44555666000199");
  // An engine holds its own values from the moment it is set up, so a later load does not reach
  // it.
  EXPECT_EQ(nfeA->CNPJ(), "11222333000181");
  EXPECT_EQ(nfeA->UF(), "PR");
  // Reading the switch afresh leaves the loaded set alone.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
  // The switch is read from the table at each call, which is why it sees the update at once.
  EXPECT_EQ(LeMensageiroEmpresa(1), "M");
  EXPECT_EQ(ParametrosEdocEmpresa().CNPJ, "44555666000199");
}

TEST_F(FabricaGerenciador, WhileAScreenIsMissingItsPagesSaySo) {
  Parametros(1, "M");
  // An empty hook is how a screen that is not there looks to the factory.
  CriaFormGerenciadorServico() = nullptr;
  IImplementsEdoc* g = nullptr;
  CriaGerenciadorEdoc(0, g, 1);
  // The caller still gets a manager it can call; its pages answer with the message.
  ASSERT_NE(g, nullptr);
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Gerenciador eDoc"), ui::mtInformation, ui::mbOK);
  g->gerenciarRomaneio();
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Gerenciador eDoc"), ui::mtInformation, ui::mbOK);
  // This page shows the message as well, then returns: note 5 was asked for and the id is 0.
  EXPECT_EQ(g->gerenciarNFe(5).id_nota, 0);  // an empty record
}

}  // namespace
