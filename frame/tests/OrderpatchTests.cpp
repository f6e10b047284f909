// orderpatch's frame: its exports, its six singletons and its print exports.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/C_PesquisaGlobalXE.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Erro.h"
#include "frame/Frame.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace {

const std::set<std::string> kImpressoes = {
    "ex_impressao_certificado_sanitario_avulso_dranvik", "ex_impressao_certificado_sanitario_kalumbo",
    "ex_impressao_certificado_sanitario_kalumbonorte", "ex_impressao_certificado_sanitario_dranvik",
    "ex_impressao_certificado_sanitario_pelundo", "ex_impressao_certificado_sanitario_vessaro",
    "ex_impressao_certificado_sanitario_vessaro_talpeda", "ex_impressao_certificado_sanitario_vessaro_morvilo",
    "ex_ImpressaoCertificadoSanitarioVessaroQuarne", "ex_impressao_certificado_sanitario_abrenta",
    "ex_impressao_certificado_sanitario_abrenta_para", "ex_impressao_certificado_sanitario_marvosa",
    "ex_impressao_certificado_sanitario_ternilo", "ex_impressao_certificado_sanitario_cordeva",
    "ex_impressao_certificado_sanitario_belqui", "ex_impressao_certificado_sanitario_ostreva",
    "ex_impressao_certificado_sanitario_kxtbeef", "ex_impressao_certificado_sanitario_lrw_alimentos",
    "ex_impressao_guia_transito_avulso_dranvik", "ex_impressao_guia_transito_kalumbo",
    "ex_impressao_guia_transito_kalumbonorte", "ex_impressao_guia_transito_fenzola",
    "ex_impressao_guia_transito_dranvikbeef", "ex_ImpressaoGuiaTransitoPelundo", "ex_impressao_guia_transito_bralmira",
    "ex_impressao_guia_transito_vessaro", "ex_impressao_guia_transito_vessaro_talpeda",
    "ex_ImpressaoGuiaTransitoVessaroQuarne", "ex_impressao_guia_transito_lusterna", "ex_impressao_guia_transito_abrenta",
    "ex_impressao_guia_transito_abrenta_para", "ex_ImpressaoGuiaTransitoZembra",
    "ex_impressao_guia_transito_zembra_pomarelo", "ex_impressao_guia_transito_quarne",
    "ex_impressao_guia_transito_cordeva", "ex_impressao_guia_transito_ostreva", "ex_impressao_guia_transito_kxtbeef",
    "ex_impressao_guia_transito_lrw_alimentos"};

std::string Biblioteca() { return std::string(TALVO_BIN_DIR) + "/liborderpatch.so"; }

}  // namespace

TEST(Orderpatch, ExportsExactlyItsTableUnderTheirMixedCaseNames) {
  ASSERT_EQ(kImpressoes.size(), 38u);
  std::set<std::string> esperado = kImpressoes;
  // TalvoDiagnostico and TalvoTelasMenu are the frame's entries of both plug-ins.
  for (const char* n :
       {"DBSync", "Ex_F_DigitacaoPedido", "LibExit", "TalvoDiagnostico", "TalvoTelasMenu"})
    esperado.insert(n);
  const std::string cmd = "nm -D --defined-only '" + Biblioteca() + "' | awk '$2 == \"T\" {print $3}'";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> exportados;
  std::array<char, 512> linha;
  while (fgets(linha.data(), linha.size(), p)) {
    std::string s = linha.data();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (!s.empty() && s.rfind("_", 0) != 0) exportados.insert(s);
  }
  pclose(p);
  EXPECT_EQ(exportados, esperado);
}

TEST(Orderpatch, PrintExportPassesThePointerOrNamesTheMissingLayout) {
  void* lib = dlopen(Biblioteca().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Impressao = void (*)(void*);
  auto fn = reinterpret_cast<Impressao>(dlsym(lib, "ex_impressao_guia_transito_kalumbo"));
  ASSERT_NE(fn, nullptr);
  dlclose(lib);
  // Every export of orderpatch has its layout now: a routine nothing registered is named.
  try {
    int nenhum = 0;
    ImprimeLayout("ImprimeGuiaTransitoSemLayout", &nenhum);
    ADD_FAILURE() << "no layout registered";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "A impressão ImprimeGuiaTransitoSemLayout ainda não está disponível nesta versão do sistema.");
  }

  void* recebido = nullptr;
  RegistraLayoutImpressao("ImprimeGuiaTransitoZembra", [&](void* f) { recebido = f; });
  int alvo = 0;
  ImprimeLayout("ImprimeGuiaTransitoZembra", &alvo);
  EXPECT_EQ(recebido, &alvo);
  RemoveLayoutImpressao("ImprimeGuiaTransitoZembra");
}

// Whatever host loads them, both plug-ins leave SIGPIPE ignored: an outside service that
// hangs up fails its call instead of ending the host (tried in a child, whose signals are its own).
TEST(Orderpatch, LoadingEitherPlugInLeavesABrokenPipeIgnored) {
  for (const std::string nome : {"liborderpatch.so", "libbillingpatch.so"}) {
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      struct sigaction padrao {};
      padrao.sa_handler = SIG_DFL;
      ::sigaction(SIGPIPE, &padrao, nullptr);
      void* lib = dlopen((std::string(TALVO_BIN_DIR) + "/" + nome).c_str(), RTLD_NOW | RTLD_LOCAL);
      struct sigaction agora {};
      ::sigaction(SIGPIPE, nullptr, &agora);
      std::_Exit(!lib ? 2 : agora.sa_handler == SIG_IGN ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado)) << nome;
    EXPECT_EQ(WEXITSTATUS(estado), 0) << nome << (WEXITSTATUS(estado) == 2 ? ": not loaded" : ": SIGPIPE not ignored");
  }
}

TEST(Orderpatch, SixSingletonsInOrderAndLibExitFreesThemAll) {
  frame::IniciaBibliotecaPedidos();
  EXPECT_EQ(F_PesquisaGlobal5Report, nullptr) << "no report lookup in orderpatch";
  const auto& owned = Application->Components();
  auto pos = [&](ui::Component* c) { return std::find(owned.begin(), owned.end(), c) - owned.begin(); };
  std::vector<ui::Component*> ordem = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE,
                                       F_Erro};
  for (size_t i = 1; i < ordem.size(); ++i) EXPECT_LT(pos(ordem[i - 1]), pos(ordem[i]));
  ASSERT_NE(DataModule_Library, nullptr);
  QPointer<QWidget> xe(F_PesquisaGlobalXE);
  frame::LibExitPedidos();
  EXPECT_TRUE(xe.isNull()) << "freed although nothing opened it";
  for (void* g : {static_cast<void*>(F_PesquisaGlobal), static_cast<void*>(F_PesquisaGlobal2),
                  static_cast<void*>(F_PesquisaGlobal5), static_cast<void*>(F_PesquisaGlobalXE),
                  static_cast<void*>(F_Erro), static_cast<void*>(DataModule_Library)})
    EXPECT_EQ(g, nullptr);
  frame::LiberaAplicacao();
}

#include "database/Schema.h"
#include "frame/DigitacaoPedidoExportada.h"
#include "frame/tests/TelaExportadaTeste.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/ui/Testing.h"

namespace {

class ListaExportada : public TelaExportadaTeste {
protected:
  void SetUp() override {
    TelaExportadaTeste::SetUp();
    dialogs->On("TF_DigitacaoPedido", [](ui::Form&) { return ui::mrOk; });
  }
};

}  // namespace

TEST_F(ListaExportada, TwoNonModalCallsLeaveTwoListsTheGlobalOnTheSecond) {
  frame::Ex_F_DigitacaoPedido(false);
  QPointer<QWidget> primeira(F_DigitacaoPedido);
  frame::Ex_F_DigitacaoPedido(false);
  ASSERT_FALSE(primeira.isNull());
  EXPECT_NE(F_DigitacaoPedido, primeira.data());
  EXPECT_TRUE(primeira->isVisible());
  EXPECT_TRUE(F_DigitacaoPedido->isVisible());
  EXPECT_EQ(F_DigitacaoPedido->Caption(), "Digitação Pedido Venda");
  EXPECT_EQ(F_DigitacaoPedido->MainTable.RecordCount(), 0) << "empty until the first search";
}

TEST_F(ListaExportada, ModalListShowsWithinAnEighthOfADayAndIsRefusedPastIt) {
  session->SetClockOffset(0.125);
  frame::Ex_F_DigitacaoPedido(true);
  EXPECT_EQ(dialogs->Count("TF_DigitacaoPedido"), 1);
  EXPECT_EQ(F_DigitacaoPedido, nullptr) << "freed after the modal show";
  for (double desvio : {0.125 + 1.0 / 86400, -(0.125 + 1.0 / 86400)}) {
    session->SetClockOffset(desvio);
    messages->ExpectDlg("Data/hora do servidor é muito diferente do computador local.", ui::MsgDlgType::mtWarning,
                        ui::mbOK);
    frame::Ex_F_DigitacaoPedido(true);
    EXPECT_EQ(dialogs->Count("TF_DigitacaoPedido"), 1) << desvio;
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
  }
}

// The credit-limit request list of orderpatch's menu: shown modally, it tells a user of a company
// without the credit analysis why it is of no use to him.
TEST_F(ListaExportada, TheCreditRequestListChecksTheCompanysCreditAnalysis) {
  EntraNaEmpresa("VEND_C", "FRIG");
  dialogs->On("TF_Solicita_Alteracao_Limite_Credito", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "Solicitação de Limite de Crédito");
    return ui::mrOk;
  });
  messages->ExpectDlg("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de "
                      "Análise de Crédito\" estiver marcado. Por favor, verifique!",
                      ui::MsgDlgType::mtError, ui::mbOK);
  frame::Ex_F_Solicita_Alteracao_Limite_Credito(true);
  EXPECT_EQ(dialogs->Count("TF_Solicita_Alteracao_Limite_Credito"), 1);
  EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr) << "freed after the modal show";
}
