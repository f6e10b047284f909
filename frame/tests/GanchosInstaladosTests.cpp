// Which neighbours each plug-in fills, as the real talvo-host sees them in the
// loaded library: the implementations in this version are installed, the
// others stay empty (their screens say the function is not available).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "database/demo/DemoTemplate.h"
#include "frame/tests/Ganchos.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Do-Demo-7f3a";
constexpr const char* kRolePassword = "ROLE9X2KQ7PZ";

using frame_tests::Ganchos;

// Every hook with "vazio" but the ones named.
std::map<std::string, std::string> Esperado(const std::map<std::string, std::string>& todos,
                                            const std::vector<std::string>& instalados) {
  std::map<std::string, std::string> r;
  for (const auto& [nome, estado] : todos) r[nome] = "vazio";
  for (const auto& nome : instalados) r[nome] = "instalado";
  return r;
}

}  // namespace

TEST(GanchosInstalados, EachPluginFillsTheNeighboursItCarries) {
  const fs::path dir = fs::temp_directory_path() / ("talvo-ganchos-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = (dir / "demo.db").string();
  database::CopyDemoDatabase(db, {"DEMO", kPassword, kRolePassword});
  const std::string cmd = "env TALVO_PASSWORD='" + std::string(kPassword) + "' TALVO_ROLE_PASSWORD='" + kRolePassword +
                          "' '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" + db +
                          "' --call TalvoDiagnostico=ganchos 2>&1";
  std::string saida;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
  const int status = pclose(p);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << saida;

  const auto billing = Ganchos(saida, "billingpatch");
  const auto pedidos = Ganchos(saida, "orderpatch");
  ASSERT_GE(billing.size(), 30u) << saida;
  ASSERT_EQ(pedidos.size(), billing.size()) << saida;
  // Defaults every library has: the manual-invoice dialog, the NF-e text run, the taxpayer lookup.
  const std::vector<std::string> proprios = {"GeraNotaSaidaFaturamento", "CriaNFe", "FabricaConsultaSefaz"};
  std::vector<std::string> instaladosBilling = proprios;
  std::vector<std::string> instaladosPedidos = proprios;
  instaladosBilling.push_back("FabricaMonitoramentoApisulForm");  // the trip-monitoring form's ApisulLog requests
  instaladosBilling.push_back("CriaImportacaoXmlV3");  // the supplier-XML import screens
  instaladosBilling.push_back("CriaImportacaoXmlV2");
  instaladosBilling.push_back("CriaImportacaoXmlV1");  // the legacy NF-e 2.00 / CT-e 1.04 screen
  instaladosBilling.push_back("CriaDadosXML");  // the XML intake "Dados XML"
  instaladosBilling.push_back("FormulariosNotaEntradaImportacao");  // the import's after-save steps
  instaladosBilling.push_back("freight::AbreImportacaoNotaEntrada");  // the unattended CT-e import
  instaladosPedidos.push_back("FabricaLiberacaoPreco");
  instaladosPedidos.push_back("FabricaAlocacaoRomaneio");
  instaladosPedidos.push_back("TF_SEFAZ::CriaConsultaCEP");
  instaladosPedidos.push_back("FabricaCieloCheckout");
  instaladosPedidos.push_back("boletos::DefineCheckoutCartao");
  // The return wizard and the receivable title detail's reading of it, in both.
  for (auto* instalados : {&instaladosBilling, &instaladosPedidos}) {
    instalados->push_back("TF_DevolucaoMercadoria::AbreAssistente");
    instalados->push_back("TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao");
  }
  for (const char* nome : {"FabricaBoletoFaturamento", "FabricaEdocServicoFaturamento", "CriaEdicaoPedidoExpedicao",
                           "CriaTitulosNotaSaida", "CriaFormGerenciadorNativo", "CriaFormGerenciadorServico",
                           "documentos::DefineBoletos", "boletos::DefineRegistroBoletos", "SolicitaCreditoEntidade",
                           "CriaNotaFaturadaDetalheImpressao", "FabricaLiberacaoPreco", "AbreMultiCTe",
                           "AbreGerarFrete", "AbreNotaFaturadaCTRC", "FabricaAlocacaoRomaneio",
                           "AbreRepresentanteSomenteLeitura", "FabricaConsultaCep", "TF_SEFAZ::CriaConsultaCEP",
                           "AbrePesquisaCep", "FabricaReclassificacaoFaturamento", "FabricaReclassificacaoEdoc",
                           "FabricaCieloCheckout", "boletos::DefineCheckoutCartao",
                           "edocimpressao::DefineDialogoCertificado", "comprovante::DefineDialogo",
                           "FabricaImpressaoDocumentoEdoc", "documentoscte::DefineDialogoDocumentos",
                           "FabricaRastreabilidadeEdoc", "AbreMonitoramentoViagens", "FabricaIntegracaoMonitoramentoEdoc",
                           "FabricaMonitoramentoViagemEdoc"})
    instaladosBilling.push_back(nome);
  EXPECT_EQ(billing, Esperado(billing, instaladosBilling));
  EXPECT_EQ(pedidos, Esperado(pedidos, instaladosPedidos));
}
