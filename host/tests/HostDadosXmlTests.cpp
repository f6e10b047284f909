// A clerk in talvo-host on the demo database takes supplier 13320's documents into the XML import
// through the loaded plug-in: "Módulos" → "Notas Entrada" → the intake page's "Dados XML"; the key
// of the NF-e 4.00 6320, fetched from the demo's document manager, opens "Importação de XML CTe 3.00
// e NFe 4.00" loaded (supplier, instalments, volumes) and offering the supplier's two open
// advances, and "&Importar" without an entry date refuses, writing nothing; the key of the NF-e 3.10
// 6321 opens "Importação de XML CTe 2.00 e NFe 3.10"; the CT-e 3.00 6322 chosen as a file opens the
// NF-e 4.00 screen as well. (The volumes the load reads are no control of the screens: the model's
// tests show them.) Runs on a virtual X display (Xvfb) with the real billing plug-in.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Dados-Xml-3d9a";
constexpr const char* kRolePassword = "ROLE3DADOSX";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::kNFe310;
using host_test::nota_entrada::kCTe300;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

using host_test::nota_entrada::LeArquivo;

class HostDadosXml : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXml() : Balcao("talvo-host-dados-xml", kPassword, kRolePassword) {}
  // "Módulos" → "Notas Entrada": the step on the list, then the list left.
  void NaLista(Desk& balcao, std::function<void(ui::Form&)> passo) {
    bool abriu = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&abriu, passo](ui::Form& l) {
      abriu = true;
      WaitFor([&] { return l.isActiveWindow(); });
      passo(l);
      Clica(l, "B_Sair");
    }));
    host_ = host::StartGraphical(options_, senha_);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return abriu && !QApplication::activeModalWidget(); }, 180000);
    EXPECT_TRUE(abriu) << "Notas Entrada did not open";
  }
};

// The rows of a grid's dataset (-1 without one).
int Linhas(ui::Form& f, const char* grade) {
  auto* g = f.Find<ui::GridView>(grade);
  return g && g->DataSource() && g->DataSource()->GetDataSet() ? g->DataSource()->GetDataSet()->RecordCount() : -1;
}
std::string Rotulo(ui::Form& f, const char* nome) {
  auto* l = f.Find<ui::Label>(nome);
  return l ? l->Caption() : std::string();
}

// What a loaded import screen showed.
struct Tela {
  std::string nome, caption, remetente, documento;
  int titulos = 0;
};

}  // namespace

TEST_F(HostDadosXml, TheDemoSuppliersDocumentsOpenTheirImportScreensLoaded) {
  // Company 1's document manager: the demo's fake, holding the supplier's NF-e.
  edoc::test::FakeManagerService servico;
  servico.setCredentials("edoc", "demo");
  for (const std::string& k : {kNFe400, kNFe310}) servico.adicionaDocumentoNFe(k, LeArquivo(kDocumentos / "nfe" / (k + ".xml")));
  Base()->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET XML_PORTA = :p WHERE CODIGO_EMPRESA = 1", {{"p", servico.port()}});

  // The folders the dialog remembers go to this walk's own settings.
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Foram localizados adiantamentos", 0) == 0 ? "Sim" : "";
  });
  std::vector<Tela> telas;
  int adiantamentos = -1;
  const auto tela = [&](const char* nome) {
    return NaTela([&, nome](ui::Form& f) {
      WaitFor([&] { return f.isActiveWindow(); });
      host_test::Settle();
      telas.push_back({nome, f.Caption(), Rotulo(f, "L_Remetente"), Rotulo(f, "L_Documento"), Linhas(f, "cxGrid2")});
      if (telas.size() == 1) {
        EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-dados-xml-nfe400")));
        Clica(f, "B_Grava");  // "&Importar"
        host_test::Settle();
      }
      Clica(f, "B_Sair");
    });
  };
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", tela("V3"));
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", tela("V2"));
  balcao.On("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); });
    adiantamentos = Linhas(d, "DBGrid1");
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-dados-xml-adiantamentos")));
    Clica(d, "B_Sair");
  }));
  bool dialogo = false;
  balcao.On("F_Dados_XML_Novo", NaTela([&](ui::Form& d) {
    dialogo = true;
    WaitFor([&] { return d.isActiveWindow(); });
    const auto importa = [&](size_t antes) {
      Clica(d, "B_Importa");
      WaitFor([&] { return telas.size() > antes; }, 60000);
      Ativa(&d);
      host_test::Settle();
    };
    Digita(d, "edt_ChaveAcesso", kNFe400);
    EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-dados-xml")));
    importa(0);
    Digita(d, "edt_ChaveAcesso", kNFe310);
    importa(1);
    auto* tipo = d.Find<ui::RadioGroup>("RGPTIPO");
    ASSERT_NE(tipo, nullptr);
    tipo->SetItemIndex(1);  // "CTe"
    host_test::Settle();
    Digita(d, "edt_ChaveAcesso", (kDocumentos / "cte" / kCTe300).string());  // ".xml" added when left
    importa(2);
    Clica(d, "B_Sair");
  }));
  NaLista(balcao, [&](ui::Form& l) {
    static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsImportaXML"));
    host_test::Settle();
    Clica(l, "b_DadosXML");
    // Back on the list once the dialog has closed (the list itself is the modal window then).
    WaitFor([&] { return dialogo && QApplication::activeModalWidget() == &l; }, 120000);
    Ativa(&l);
  });
  host_.reset();

  ASSERT_EQ(telas.size(), 3u) << Todas(balcao);
  EXPECT_EQ(telas[0].nome, "V3");
  EXPECT_EQ(telas[0].caption, "Importação de XML CTe 3.00 e NFe 4.00");
  EXPECT_NE(telas[0].remetente.find("Serra Verde Embalagens"), std::string::npos) << telas[0].remetente;
  EXPECT_NE(telas[0].documento.find("6320"), std::string::npos) << telas[0].documento;
  EXPECT_EQ(telas[0].titulos, 2) << "the NF-e's two instalments";
  EXPECT_EQ(adiantamentos, 2) << "the supplier's two open advances";
  EXPECT_EQ(telas[1].nome, "V2");
  EXPECT_EQ(telas[1].caption, "Importação de XML CTe 2.00 e NFe 3.10");
  EXPECT_NE(telas[1].remetente.find("Serra Verde Embalagens"), std::string::npos) << telas[1].remetente;
  EXPECT_NE(telas[1].documento.find("6321"), std::string::npos) << telas[1].documento;
  EXPECT_EQ(telas[2].nome, "V3");
  EXPECT_NE(telas[2].documento.find("6322"), std::string::npos) << telas[2].documento;
  // "&Importar" before the entry date is given refuses first, writing nothing.
  bool recusou = false;
  for (const auto& m : balcao.Messages())
    if (m.find("Operação não realizada! Data Entrada deve ser informada") != std::string::npos) recusou = true;
  EXPECT_TRUE(recusou) << Todas(balcao);
  // Nothing was written: every screen was left without saving.
  EXPECT_EQ(Base()->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:a, :b, :c)",
                               {{"a", kNFe400}, {"b", kNFe310}, {"c", kCTe300}})
                .AsInteger(),
            0);
  EXPECT_EQ(servico.count("/ManagerAPIWeb/nfe/xml"), 2);
}
