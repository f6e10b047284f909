#include "frame/Frame.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "foundation/FormatSettings.h"
#include "platform/db/FormatFloat.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/C_PesquisaGlobalXE.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Erro.h"
#include "foundation/U_Datamodule_Library.h"
#include "billing/EdicaoPedidoExpedicao.h"
#include "billing/ServicosFaturamento.h"
#include "billing/TitulosNotaSaida.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_NFe.h"
#include "edoc/U_SEFAZ.h"
#include "edoc/U_eDocComprovantes.h"
#include "edoc/U_eDocDocumentos.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDocImpressaoTela.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Desfaturamento.h"
#include "edoc/U_eDoc_EmailTransportadora.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "freight/U_GerarFrete.h"
#include "freight/MultiCTe.h"
#include "freight/U_MultiCTe.h"
#include "freight/U_Nota_Faturada_CTRC.h"
#include "purchases/U_Dados_XML_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchases/U_ImportacaoXmlFormularios.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/ServicosPedido.h"
#include "registry/ServicosRegistro.h"
#include "services/MonitoramentoApisul.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"

namespace frame {

namespace {

std::string RemoveAll(std::string s, const std::string& what) {
  for (size_t pos; (pos = s.find(what)) != std::string::npos;) s.erase(pos, what.size());
  return s;
}

int LanguageFrom(const std::string& text) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    return used == text.size() ? v : 1;
  } catch (const std::exception&) {
    return 1;
  }
}

}  // namespace

void IniciaBiblioteca() {
  ui::Application& app = LibraryApplication();
  F_PesquisaGlobal = app.CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal2 = app.CreateForm<TF_PesquisaGlobal2>();
  F_PesquisaGlobal5 = app.CreateForm<TF_PesquisaGlobal5>();
  F_PesquisaGlobal5Report = app.CreateForm<TF_PesquisaGlobal5Report>();
  F_Erro = app.CreateForm<TF_Erro>();
  DataModule_Library = new TDataModule_Library(&app);
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
}

void IniciaBibliotecaPedidos() {
  // orderpatch's six singletons, in this order; no multi-select report lookup.
  ui::Application& app = LibraryApplication();
  F_PesquisaGlobal = app.CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal2 = app.CreateForm<TF_PesquisaGlobal2>();
  F_PesquisaGlobal5 = app.CreateForm<TF_PesquisaGlobal5>();
  F_PesquisaGlobalXE = app.CreateForm<TF_PesquisaGlobalXE>();
  F_Erro = app.CreateForm<TF_Erro>();
  DataModule_Library = new TDataModule_Library(&app);
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
}

std::vector<std::string> LeParametrosSessao(db::Database& database) {
  db::Connection& session = database.Session();
  std::vector<std::string> lines;
  {
    auto st = session.Prepare("select * from talvo.talvo_session where name like '*BDE*%' order by n_value");
    int name = -1, value = -1;
    for (int i = 0; i < st.ColumnCount(); ++i) {
      std::string col = st.ColumnName(i);
      for (auto& c : col) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (col == "NAME") name = i;
      if (col == "C_VALUE") value = i;
    }
    while (st.Step()) lines.push_back(RemoveAll(st.Column(name).AsString(), "*BDE*") + "=" + st.Column(value).AsString());
  }
  session.Execute("delete talvo.talvo_session where name like '*BDE*%'");
  return lines;
}

void DBSync(db::Connection* handle) {
  // Exceptions that escape the screens' handlers go to the error dialog.
  LibraryApplication().SetOnException([](ui::Component* sender, const std::exception& e) {
    if (F_Erro) F_Erro->Translate(sender, e);
  });
  TDataModule_Library& dm = *DataModule_Library;
  db::Database& database = dm.Database1;
  database.Close();
  database.AttachHandle(handle);
  std::vector<std::string> lines = LeParametrosSessao(database);
  database.DetachHandle();
  database.SetParams(std::move(lines));
  database.AttachHandle(handle);
  dm.siLangDispatcher_Main().SetActiveLanguage(LanguageFrom(database.ParamValue("LANGUAGE")));
}

void LiberaAplicacao() {
  ui::Application* app = Application;
  Application = nullptr;
  // A library the loader keeps until process exit runs this after the host's
  // QApplication is gone; its screens (F_PesquisaGlobal5Report among them)
  // cannot be destroyed then, and the process is ending anyway.
  if (!QCoreApplication::instance()) return;
  delete app;
}

namespace {

// The global variable is set to none before the object goes.
template <class T>
void Libera(T*& global) {
  T* objeto = global;
  global = nullptr;
  ui::Free(objeto);
}

// The screens the library's application object still owns (a view made once
// and kept, a manager left open) go before the data module they work on: a
// host that loads the library again in the same process, which keeps it,
// gets them made anew on the new data module.
void LiberaTelasDaAplicacao(std::initializer_list<ui::Component*> ficam) {
  if (!Application || !QCoreApplication::instance()) return;
  const std::vector<ui::Component*> donos = Application->Components();
  for (ui::Component* c : donos) {
    auto* tela = dynamic_cast<ui::Form*>(c);
    if (!tela || std::find(ficam.begin(), ficam.end(), c) != ficam.end()) continue;
    // Still owned: an earlier one's destruction may have taken it with it.
    const auto& agora = Application->Components();
    if (std::find(agora.begin(), agora.end(), c) != agora.end()) ui::Free(tela);
  }
}

}  // namespace

void LibExit() {
  // F_PesquisaGlobal5Report stays: it goes with the application object.
  LiberaTelasDaAplicacao({F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro});
  Libera(F_PesquisaGlobal);
  Libera(F_PesquisaGlobal2);
  Libera(F_PesquisaGlobal5);
  TF_Erro* erro = F_Erro;
  F_Erro = nullptr;
  ui::Free(erro);
  TDataModule_Library* dm = DataModule_Library;
  DataModule_Library = nullptr;
  delete dm;
}

void LibExitPedidos() {
  LiberaTelasDaAplicacao({F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE, F_Erro});
  Libera(F_PesquisaGlobal);
  Libera(F_PesquisaGlobal2);
  Libera(F_PesquisaGlobal5);
  Libera(F_PesquisaGlobalXE);
  TF_Erro* erro = F_Erro;
  F_Erro = nullptr;
  ui::Free(erro);
  TDataModule_Library* dm = DataModule_Library;
  DataModule_Library = nullptr;
  delete dm;
}

std::string EstadoBiblioteca() {
  std::string out;
  if (!DataModule_Library) return "UNLOADED\n";
  for (const auto& line : DataModule_Library->Database1.Params()) {
    // Never show a secret: the password's value is masked.
    std::string upper = line.substr(0, line.find('='));
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += "PARAM:" + (upper == "PASSWORD" ? "PASSWORD=****" : line) + "\n";
  }
  out += "LANGUAGE:" + std::to_string(DataModule_Library->siLangDispatcher_Main().ActiveLanguage()) + "\n";
  return out;
}

std::string EmpresaConexaoPropria() {
  db::Database own("Data_Base");
  own.SetParams(DataModule_Library->Database1.Params());
  own.AfterConnect = [](db::Database& d) { DataModule_Library->Database1AfterConnect(d); };
  try {
    db::Value v = own.Session().QueryValue("select TALVO.PKG_TALVO.Get_Empresa EMPRESA from dual");
    return "COMPANY:" + v.AsString() + "\n";
  } catch (const std::exception& e) {
    return std::string("ERRO:") + e.what() + "\n";
  }
}

namespace {

// Whether an installer-style hook is filled: read by taking it out and putting it back.
template <class F>
bool Definido(F (*define)(F)) {
  F atual = define(F());
  const bool cheio = static_cast<bool>(atual);
  define(std::move(atual));
  return cheio;
}

}  // namespace

std::string GerenciaNFe(const std::string& idNotaFiscal) {
  long long id = 0;
  if (!db::TryStrToInt(idNotaFiscal, id)) return "ERRO:identificador de nota inválido\n";
  try {
    const db::Value empresa = DataModule_Library->Database1.Session().QueryValue(
        "SELECT CODIGO_EMPRESA FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID", {{"ID", static_cast<int64_t>(id)}});
    if (empresa.IsNull()) return "ERRO:nota não encontrada\n";
    IImplementsEdoc* gerenciador = CriaGerenciadorEdoc(0, empresa.AsFloat());
    const TNFe r = gerenciador->gerenciarNFe(static_cast<int>(id));
    return "SITUACAO:" + r.situacao + "\n";  // the manager is the library's: only the reference goes
  } catch (const std::exception& e) {
    return std::string("ERRO:") + e.what() + "\n";
  }
}

std::string GanchosInstalados() {
  const std::vector<std::pair<const char*, bool>> ganchos = {
      // billing
      {"FabricaBoletoFaturamento", static_cast<bool>(FabricaBoletoFaturamento())},
      {"FabricaEdocServicoFaturamento", static_cast<bool>(FabricaEdocServicoFaturamento())},
      {"FabricaReclassificacaoFaturamento", static_cast<bool>(FabricaReclassificacaoFaturamento())},
      {"GeraNotaSaidaFaturamento", static_cast<bool>(GeraNotaSaidaFaturamento())},
      {"RotinasExportacaoPedido", !RotinasExportacaoPedido().empty()},
      {"CriaEdicaoPedidoExpedicao", static_cast<bool>(CriaEdicaoPedidoExpedicao())},
      {"CriaTitulosNotaSaida", static_cast<bool>(CriaTitulosNotaSaida())},
      {"CriaNotaFaturadaDetalheImpressao", static_cast<bool>(CriaNotaFaturadaDetalheImpressao())},
      // freight and services, as billing opens them
      {"AbreGerarFrete", static_cast<bool>(AbreGerarFrete())},
      {"AbreNotaFaturadaCTRC", static_cast<bool>(AbreNotaFaturadaCTRC())},
      {"AbreMultiCTe", static_cast<bool>(AbreMultiCTe())},
      {"AbreMonitoramentoViagens", static_cast<bool>(AbreMonitoramentoViagens())},
      {"FabricaMonitoramentoApisulForm", static_cast<bool>(FabricaMonitoramentoApisulForm())},
      // purchases: the supplier-XML import screens
      {"CriaImportacaoXmlV3", static_cast<bool>(CriaImportacaoXmlV3())},
      {"CriaImportacaoXmlV2", static_cast<bool>(CriaImportacaoXmlV2())},
      {"CriaImportacaoXmlV1", static_cast<bool>(CriaImportacaoXmlV1())},
      {"CriaDadosXML", static_cast<bool>(CriaDadosXML())},
      {"FormulariosNotaEntradaImportacao", compras::FormulariosNotaEntradaImportacao() != nullptr},
      {"freight::AbreImportacaoNotaEntrada", static_cast<bool>(freight::AbreImportacaoNotaEntrada())},
      // document managers
      {"CriaFormGerenciadorNativo", static_cast<bool>(CriaFormGerenciadorNativo())},
      {"CriaFormGerenciadorServico", static_cast<bool>(CriaFormGerenciadorServico())},
      {"CriaNFe", static_cast<bool>(CriaNFe())},
      {"documentos::DefineBoletos", Definido(&documentos::DefineBoletos)},
      {"boletos::DefineRegistroBoletos", Definido(&boletos::DefineRegistroBoletos)},
      {"boletos::DefineCheckoutCartao", Definido(&boletos::DefineCheckoutCartao)},
      {"comprovante::DefineDialogo", Definido(&comprovante::DefineDialogo)},
      {"documentoscte::DefineDialogoDocumentos", Definido(&documentoscte::DefineDialogoDocumentos)},
      {"edocimpressao::DefineDialogoCertificado", Definido(&edocimpressao::DefineDialogoCertificado)},
      {"FabricaReclassificacaoEdoc", static_cast<bool>(FabricaReclassificacaoEdoc())},
      {"FabricaIntegracaoMonitoramentoEdoc", static_cast<bool>(FabricaIntegracaoMonitoramentoEdoc())},
      {"FabricaMonitoramentoViagemEdoc", static_cast<bool>(FabricaMonitoramentoViagemEdoc())},
      {"FabricaRastreabilidadeEdoc", static_cast<bool>(FabricaRastreabilidadeEdoc())},
      {"FabricaImpressaoDocumentoEdoc", static_cast<bool>(FabricaImpressaoDocumentoEdoc())},
      {"TF_SEFAZ::CriaConsultaCEP", static_cast<bool>(TF_SEFAZ::CriaConsultaCEP())},
      // entity registry
      {"FabricaConsultaSefaz", static_cast<bool>(FabricaConsultaSefaz())},
      {"FabricaConsultaCep", static_cast<bool>(FabricaConsultaCep())},
      {"AbrePesquisaCep", static_cast<bool>(AbrePesquisaCep())},
      {"AbreRepresentanteSomenteLeitura", static_cast<bool>(AbreRepresentanteSomenteLeitura())},
      {"SolicitaCreditoEntidade", static_cast<bool>(SolicitaCreditoEntidade())},
      // order entry
      {"FabricaCieloCheckout", static_cast<bool>(FabricaCieloCheckout())},
      {"FabricaLiberacaoPreco", static_cast<bool>(FabricaLiberacaoPreco())},
      {"FabricaAlocacaoRomaneio", static_cast<bool>(FabricaAlocacaoRomaneio())},
      // returns of goods
      {"TF_DevolucaoMercadoria::AbreAssistente", static_cast<bool>(TF_DevolucaoMercadoria::AbreAssistente())},
      {"TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao",
       static_cast<bool>(TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao())},
  };
  std::string out;
  for (const auto& [nome, cheio] : ganchos) out += std::string(nome) + (cheio ? "=instalado\n" : "=vazio\n");
  return out;
}

}  // namespace frame
