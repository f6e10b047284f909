// A clerk in talvo-host on the demo database opens supplier 13320's NF-e 4.00 6320 in the XML
// import through the loaded plug-in ("Módulos" → "Notas Entrada" → "Dados XML" → the key) and asks
// for its "&DANFE": the PDF comes from the company's document manager (its document parameters)
// and the desktop opens it; then the day's divergence report ("&Imprimir Divergencias") is
// previewed with the company, the day's rows and the footer. Runs on a virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QTabWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/Relatorio.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Comandos-Xml-7d2e";
constexpr const char* kRolePassword = "ROLE7CMDXML";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

using host_test::nota_entrada::LeArquivo;
using host_test::nota_entrada::RecusaAdiantamentos;
using host_test::nota_entrada::AnotaErros;

class HostDadosXmlComandos : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlComandos() : Balcao("talvo-host-comandos-xml", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostDadosXmlComandos, TheDanfeComesFromTheServiceAndTheDaysDivergencesArePreviewed) {
  edoc::test::FakeManagerService servico;
  servico.setCredentials("edoc", "demo");
  servico.adicionaDocumentoNFe(kNFe400, LeArquivo(kDocumentos / "nfe" / (kNFe400 + ".xml")));
  Base()->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET XML_PORTA = :p WHERE CODIGO_EMPRESA = 1",
                      {{"p", servico.port()}});
  // Today's divergence of company 1 (another program stores them) and one of yesterday.
  const double hoje = std::floor(db::NowLocal());
  Base()->ExecuteWith("INSERT INTO TALVO_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE,"
                      " CODIGO_EMPRESA, CODIGO_RETORNO_SEFAZ) VALUES (:h, 'FISCAL', :k, 1, 217),"
                      " (:o, 'FISCAL', 'ONTEM', 1, 539)",
                      {{"h", hoje + 0.4}, {"k", kNFe400}, {"o", hoje - 1}});
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  std::vector<report::Documento> relatorios;
  const report::ImprimeFn anterior =
      report::DefineImpressao([&](const report::Documento& d, const std::string&, int) { relatorios.push_back(d); });

  Desk balcao;
  // The supplier's open advances are not taken here.
  RecusaAdiantamentos(balcao);
  std::string erros;
  AnotaErros(balcao, erros);
  int previas = 0;
  balcao.On("F_Preview", NaTela([&](ui::Form& p) {
    ++previas;
    WaitFor([&] { return p.isActiveWindow(); });
    p.resize(1000, 900);
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&p, ShotPath("host-importacao-xml-divergencias")));
    Clica(p, "B_Imprime");
    host_test::Settle();
    Clica(p, "B_Sair");
  }));
  bool importacao = false;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    importacao = true;
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    Clica(f, "btnPreview");
    WaitFor([&] { return !shell->calls.empty(); }, 20000);
    host_test::Settle();
    // The tool bar's command stays hidden; its click is what prints the divergences.
    auto* divergencias = f.Find<ui::SpeedButton>("B_Novo");
    ASSERT_NE(divergencias, nullptr);
    EXPECT_FALSE(divergencias->Visible());
    EXPECT_EQ(divergencias->Caption(), "&Imprimir Divergencias");
    divergencias->Click();
    host_test::Settle();
    Ativa(&f);
    Clica(f, "B_Sair");
  }));
  ImportaNFe(balcao, kNFe400, importacao);
  host_.reset();
  report::DefineImpressao(anterior);
  const std::string mensagens = Todas(balcao) + erros;
  ASSERT_TRUE(importacao) << mensagens;

  // "&DANFE": asked of the company's service by the key, the PDF it gave opened by the desktop.
  EXPECT_EQ(servico.last("/ManagerAPIWeb/nfe/imprime").query, "ChaveNota=" + kNFe400 + "&Url=1") << mensagens;
  ASSERT_EQ(shell->calls.size(), 1u) << mensagens;
  EXPECT_EQ(shell->calls[0].action, "open");
  EXPECT_EQ(fs::path(shell->calls[0].target).filename().string(), kNFe400 + ".pdf");
  EXPECT_EQ(LeArquivo(shell->calls[0].target).rfind("%PDF", 0), 0u);
  fs::remove_all(fs::path(shell->calls[0].target).parent_path());

  // The divergence report: the company, today's row with its description, not yesterday's.
  EXPECT_EQ(previas, 1) << mensagens;
  ASSERT_EQ(relatorios.size(), 1u) << mensagens;
  std::string textos;
  for (const std::string& t : relatorios[0].Textos(0)) textos += t + "\n";
  for (const std::string& trecho :
       {std::string("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"), std::string("Empresa:"),
        db::FormatDateTime("dd/mm/yyyy", hoje), std::string("FISCAL"), std::string("217"),
        std::string("NF-e não consta na base"), std::string("de dados da SEFAZ"), kNFe400,
        std::string("Página 1 de 1")})
    EXPECT_NE(textos.find(trecho), std::string::npos) << trecho << " in\n" << textos;
  EXPECT_EQ(textos.find("ONTEM"), std::string::npos) << textos;
}
