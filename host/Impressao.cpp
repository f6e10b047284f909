

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "frame/ListaImpressoes.h"
#include "host/Impressao.h"
#include "host/RespostasHeadless.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/print/JanelaPaginas.h"
#include "platform/print/Pintura.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/TelaCertificadoInspecaoAvulsa.h"
#include "printing/TelaDevolucaoNotaSaida.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/TelaNotaServicoAvulsa.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>

namespace host {

namespace {

TipoImpressao KindOfOrderpatchExport(const std::string& name) {
  return name.find("guia") != std::string::npos || name.find("Guia") != std::string::npos
             ? TipoImpressao::GuiaTransito
             : TipoImpressao::CertificadoSanitario;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The host's own application object and data module on its session, as the
// ERP has its own: the objects it builds for a print live on them. The
// plug-ins keep theirs; what was there before comes back afterwards.
class HostObjects {
public:
  explicit HostObjects(db::Connection& c) : previousApp_(Application), previousModule_(DataModule_Library) {
    Application = &app_;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(&c);
  }
  ~HostObjects() {
    module_.Database1.DetachHandle();
    DataModule_Library = previousModule_;
    Application = previousApp_;
  }
  HostObjects(const HostObjects&) = delete;
  HostObjects& operator=(const HostObjects&) = delete;

  ui::Application app_{"talvo-host"};
  TDataModule_Library module_{&app_};

private:
  ui::Application* previousApp_;
  TDataModule_Library* previousModule_;
};

// While alive, every closed job goes to the sink; headless, the printer
// set-up dialog answers "print" without showing, and every message, input box
// or modal window a layout shows is answered on the error output.
class PrintHooks {
public:
  PrintHooks(const JobSink& sink, bool headless, const std::vector<std::string>& answers = {}) : headless_(headless) {
    if (headless_) {
      messages_.emplace(std::make_shared<RespostasHeadless>(answers, std::cerr));
      auto janelas = std::make_shared<JanelasHeadless>(std::cerr);
      windows_.emplace(janelas);
      previousPages_ = print::DefineSemTela([janelas](const std::string& titulo) { janelas->Paginas(titulo); });
    }
    previousDelivery_ = print::DefineEntrega([sink](const print::Trabalho& t, print::ImpressoraMatricial& p) { sink(t, p); });
    if (headless_) {
      previousSetup_ = print::DefineDialogoSetup([](print::ImpressoraMatricial&) { return true; });
      // A layout that asks for the printer first is answered "print" too.
      previousDialog_ = ui::DefineExecucaoDialogo([](ui::CommonDialog& d) { return DialogoSemTela(d, std::cerr); });
    }
  }
  ~PrintHooks() {
    print::DefineEntrega(previousDelivery_);
    if (headless_) {
      print::DefineDialogoSetup(previousSetup_);
      ui::DefineExecucaoDialogo(previousDialog_);
      print::DefineSemTela(previousPages_);
    }
  }
  PrintHooks(const PrintHooks&) = delete;
  PrintHooks& operator=(const PrintHooks&) = delete;

private:
  bool headless_;
  std::optional<ui::ScopedMessageService> messages_;
  std::optional<ui::ScopedModalRunner> windows_;
  print::EntregaFn previousDelivery_;
  print::DialogoSetupFn previousSetup_;
  ui::ExecucaoDialogo previousDialog_;
  print::SemTelaFn previousPages_;
};

// The issued-invoice form as the billing screen leaves it for a print run:
// readied for the first invoice's load list,
// standing on it, the invoices to print where the branch of each company
// reads them, and the form's variable pointing at it.
class InvoiceForm {
public:
  InvoiceForm(HostObjects& objects, db::Connection& c, TipoImpressao kind, const std::vector<double>& keys) {
    const double loadList =
        c.QueryValue("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                     {{"k", keys.front()}})
            .AsFloat();
    form_ = ui::Form::Create<TF_Nota_Faturada>(&objects.app_);
    previous_ = F_Nota_Faturada;
    F_Nota_Faturada = form_;
    form_->PreparaRomaneio(loadList);
    if (form_->Q_Nota_Fiscal.Active()) form_->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(keys.front()));

    const bool duplicates = kind == TipoImpressao::Duplicata;
    form_->clausula_in.clear();
    LimpaClausulaIn(0);
    if (duplicates) LimpaClausulaIn(1);
    bool first = true;
    for (double key : keys) {
      db::Query q(&objects.module_.Database1);
      q.SQL().SetText(
          "SELECT SITUACAO, CODIGO_EMPRESA, NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k");
      q.ParamByName("k").SetAsFloat(key);
      q.Open();
      const std::string situation = q.FieldByName("SITUACAO").AsString();
      // As the print button: cancelled and denied invoices are not printed.
      if (!duplicates && (situation == "C" || situation == "R")) continue;
      if (duplicates) InsereClausulaIn(1, TVariant::Float(key));
      const std::string branch = Upper(RamoAtividadeEmpresa(q.FieldByName("CODIGO_EMPRESA").AsFloat()));
      if (branch == "FRIG" || branch == "SOAP")
        InsereClausulaIn(0, TVariant::Float(key));
      else
        form_->clausula_in += (form_->clausula_in.empty() ? "" : ",") + db::FloatToStr(key);
      // With pre-printed forms under control, the first form's number: headless
      // there is no clerk to confirm it, so the invoice keeps the one it has.
      if (first && form_->controla_formulario > 0) form_->numero_nota_inicial = q.FieldByName("NOTA_SAIDA").AsFloat();
      first = false;
    }
    // As the form's own print: the duplicate layouts read the titles of the chosen invoices.
    if (duplicates) form_->ListaTitulosDuplicatas();
    form_->VerificouCondEspeciais = false;
  }
  ~InvoiceForm() {
    F_Nota_Faturada = previous_;
    ui::Free(form_);
  }
  InvoiceForm(const InvoiceForm&) = delete;
  InvoiceForm& operator=(const InvoiceForm&) = delete;

private:
  TF_Nota_Faturada* form_ = nullptr;
  TF_Nota_Faturada* previous_ = nullptr;
};

}  // namespace

const std::vector<PrintExport>& KnownPrintExports() {
#define HOST_PRINT_ONE(e, k, r) {#e, TipoImpressao::k, "billingpatch"},
#define HOST_PRINT_TWO(e, k, r) {#e, TipoImpressao::k, "billingpatch"},
#define HOST_PRINT_ORDER(e, r) {#e, KindOfOrderpatchExport(#e), "orderpatch"},
  static const std::vector<PrintExport> list = {TALVO_IMPRESSOES(HOST_PRINT_ONE, HOST_PRINT_TWO)
                                                    TALVO_IMPRESSOES_ORDERPATCH(HOST_PRINT_ORDER)};
#undef HOST_PRINT_ONE
#undef HOST_PRINT_TWO
#undef HOST_PRINT_ORDER
  return list;
}

const PrintExport* KnownPrintExport(const std::string& name) {
  for (const PrintExport& e : KnownPrintExports())
    if (e.name == name) return &e;
  return nullptr;
}

const PrintExport* KnownPrintExport(const std::string& name, const std::string& library) {
  for (const PrintExport& e : KnownPrintExports())
    if (e.name == name && e.library == library) return &e;
  return KnownPrintExport(name);
}

bool PrintsOnTheCertificateDialog(const PrintExport& e) {
  return (e.kind == TipoImpressao::CertificadoSanitario || e.kind == TipoImpressao::GuiaTransito) &&
         e.library == "billingpatch";
}

std::string KindCaption(TipoImpressao kind) {
  switch (kind) {
    case TipoImpressao::NotaSaida: return "Notas fiscais de saída";
    case TipoImpressao::NotaSaidaAvulsaServico: return "Nota fiscal avulsa de serviço";
    case TipoImpressao::Duplicata: return "Duplicatas";
    case TipoImpressao::DuplicataEdoc: return "Duplicatas do gerenciador e-Doc";
    case TipoImpressao::BoletoCliente: return "Boleto do cliente";
    case TipoImpressao::BoletosBanco: return "Boletos por banco";
    case TipoImpressao::NotaAvulsa: return "Notas fiscais avulsas";
    case TipoImpressao::NotaDevolucao: return "Notas fiscais de devolução";
    case TipoImpressao::CertificadoSanitario: return "Certificados sanitários";
    case TipoImpressao::GuiaTransito: return "Guias de trânsito animal";
    case TipoImpressao::NotaEntrada: return "Notas fiscais de entrada";
  }
  return "";
}

namespace {

std::string DocumentCaption(TipoImpressao kind) {
  switch (kind) {
    case TipoImpressao::NotaSaida: return "Nota fiscal de saída";
    case TipoImpressao::NotaSaidaAvulsaServico: return "Nota fiscal avulsa de serviço";
    case TipoImpressao::Duplicata: return "Duplicata";
    case TipoImpressao::DuplicataEdoc: return "Duplicata do gerenciador e-Doc";
    case TipoImpressao::BoletoCliente: return "Boleto do cliente";
    case TipoImpressao::BoletosBanco: return "Boletos do banco";
    case TipoImpressao::NotaAvulsa: return "Nota fiscal avulsa";
    case TipoImpressao::NotaDevolucao: return "Nota fiscal de devolução";
    case TipoImpressao::CertificadoSanitario: return "Certificado sanitário";
    case TipoImpressao::GuiaTransito: return "Guia de trânsito animal";
    case TipoImpressao::NotaEntrada: return "Nota fiscal de entrada";
  }
  return "";
}

}  // namespace

std::string PrintCaption(const PrintExport& e) {
  // The name in words, lower case, whichever way it was written (ex_ImpressaoNotaSaidaSolamira).
  std::string words;
  for (size_t i = e.name.rfind("ex_", 0) == 0 ? 3 : 0; i < e.name.size(); ++i) {
    const char c = e.name[i];
    if (std::isupper(static_cast<unsigned char>(c)) && !words.empty() && words.back() != '_') words += '_';
    words += c == '_' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The document's words come first; what follows names the firm.
  static const char* const kDocuments[] = {
      "impressao_nota_saida_avulsa_servico_", "imprime_boletos_nota_saida_", "impressao_nota_saida_",
      "impressao_nota_avulsa_",              "impressao_nota_devolucao_",  "impressao_duplicata_",
      "impressao_boleto_",                   "impressao_certificado_sanitario_", "impressao_guia_transito_"};
  for (const char* d : kDocuments)
    if (words.rfind(d, 0) == 0) {
      words.erase(0, std::string(d).size());
      break;
    }
  std::string firm;
  size_t start = 0;
  while (start <= words.size()) {
    size_t end = words.find('_', start);
    if (end == std::string::npos) end = words.size();
    std::string w = words.substr(start, end - start);
    if (!w.empty()) {
      if (w != "do" && w != "da" && w != "de" && w != "dos" && w != "das")
        w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
      firm += (firm.empty() ? "" : " ") + w;
    }
    start = end + 1;
  }
  const std::string document = DocumentCaption(e.kind);
  return firm.empty() ? document : firm + " - " + document;
}

std::string PrintCaption(const std::string& exportName) {
  const PrintExport* exp = KnownPrintExport(exportName);
  return exp ? PrintCaption(*exp) : exportName;
}

bool HostBuildsKind(TipoImpressao kind) {
  return kind == TipoImpressao::NotaSaida || kind == TipoImpressao::Duplicata ||
         kind == TipoImpressao::BoletoCliente || kind == TipoImpressao::BoletosBanco ||
         kind == TipoImpressao::NotaSaidaAvulsaServico || kind == TipoImpressao::NotaAvulsa ||
         kind == TipoImpressao::NotaDevolucao || kind == TipoImpressao::CertificadoSanitario ||
         kind == TipoImpressao::GuiaTransito;
}

std::vector<FoundPrint> FindPrintExports(const std::vector<std::unique_ptr<Plugin>>& plugins) {
  std::vector<FoundPrint> found;
  for (const auto& plugin : plugins) {
    std::set<std::string> seen;  // a name both plug-ins declare is listed once per library, as its own
    for (const PrintExport& e : KnownPrintExports())
      if (seen.insert(e.name).second && plugin->Find(e.name))
        found.push_back({plugin.get(), KnownPrintExport(e.name, plugin->Name()), {}});
  }
  return found;
}

FoundPrint CheckPrint(HostSession& session, const std::vector<std::unique_ptr<Plugin>>& plugins,
                      const PrintRequest& request, std::vector<double>& keys) {
  const std::string& name = request.exportName;
  FoundPrint found;
  for (const auto& p : plugins)
    if (p->Find(name)) {
      found.plugin = p.get();
      break;
    }
  if (!found.plugin) {
    std::string libs;
    for (const auto& p : plugins) libs += (libs.empty() ? "" : ", ") + p->Name();
    throw HostError(exitcode::Export, "Nenhuma biblioteca carregada (" + (libs.empty() ? "nenhuma" : libs) +
                                          ") exporta " + name + ".");
  }
  // A name both plug-ins export is the entry of the library that answers it.
  found.exp = KnownPrintExport(name, found.plugin->Name());
  if (!found.exp)
    throw HostError(exitcode::Usage, name + " não é uma exportação de impressão: --print chama as exportações que "
                                            "imprimem documentos.");
  if (!HostBuildsKind(found.exp->kind))
    throw HostError(exitcode::Usage, "O host ainda não monta os objetos que " + name + " recebe (" +
                                         KindCaption(found.exp->kind) + ").");
  const bool devolucoes = found.exp->kind == TipoImpressao::NotaDevolucao;
  // orderpatch's certificates print orders on the certificate screen; billingpatch's an
  // invoice on the certificate and guide dialog.
  const bool pedidos =
      (found.exp->kind == TipoImpressao::CertificadoSanitario || found.exp->kind == TipoImpressao::GuiaTransito) &&
      !PrintsOnTheCertificateDialog(*found.exp);
  if (StandAloneCertificateExport(name)) {
    // The stand-alone screen prints the items typed on it: no order or invoice.
    found.items = ParseStandAloneItems(session, request.keys);
    keys.clear();
    return found;
  }
  if (pedidos) {
    // The certificate screen prints the orders chosen of a load list: the session company's orders.
    if (request.keys.empty())
      throw HostError(exitcode::Usage, "--print " + name + " precisa das chaves dos pedidos (SEQUENCIAL_PEDIDO) a imprimir.");
    keys.clear();
    for (const std::string& text : request.keys) {
      double key = 0;
      if (!db::TryStrToFloat(text, key) || key <= 0 || key != static_cast<double>(static_cast<int64_t>(key)))
        throw HostError(exitcode::Usage, "chave de pedido inválida: " + text + ".");
      const int64_t count = session.Connection()
                                .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :k"
                                            " AND CODIGO_EMPRESA = :e",
                                            {{"k", key}, {"e", session.Company()}})
                                .AsInteger();
      if (count == 0)
        throw HostError(exitcode::Document, "O pedido " + text + " não existe na empresa " +
                                                std::to_string(session.Company()) + ".");
      keys.push_back(key);
    }
    return found;
  }
  if (request.keys.empty())
    throw HostError(exitcode::Usage, "--print " + name +
                                         (devolucoes ? " precisa das chaves das devoluções (ID_DEVOLUCAO_CLIENTE) a imprimir."
                                                     : " precisa das chaves das notas fiscais (SEQUENCIAL_NOTA_SAIDA) a imprimir."));
  keys.clear();
  for (const std::string& text : request.keys) {
    // Read as the platform reads numbers, whatever the workstation's locale.
    double key = 0;
    if (!db::TryStrToFloat(text, key) || key <= 0)
      throw HostError(exitcode::Usage, (devolucoes ? "chave de devolução inválida: " : "chave de nota fiscal inválida: ") +
                                           text + ".");
    // The return screen lists the returns of the session's company (that of their entry invoice).
    if (devolucoes) {
      const int64_t count =
          session.Connection()
              .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_CLIENTE D"
                          "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
                          " WHERE D.ID_DEVOLUCAO_CLIENTE = :k AND NE.CODIGO_EMPRESA = :e",
                          {{"k", key}, {"e", session.Company()}})
              .AsInteger();
      if (count == 0)
        throw HostError(exitcode::Document, "A devolução " + text + " não existe na empresa " +
                                                std::to_string(session.Company()) + ".");
      keys.push_back(key);
      continue;
    }
    // A stand-alone invoice (typed by hand) is printed by the firm's layout
    // whatever plant issued it: the layouts hand plants to their own forms.
    if (found.exp->kind == TipoImpressao::NotaAvulsa) {
      const int64_t avulsas =
          session.Connection()
              .QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k AND ORIGEM = 'M'",
                          {{"k", key}})
              .AsInteger();
      if (avulsas == 0)
        throw HostError(exitcode::Document, "A nota fiscal " + text + " não é uma nota fiscal avulsa.");
      keys.push_back(key);
      continue;
    }
    const int64_t count =
        session.Connection()
            .QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k"
                        " AND CODIGO_EMPRESA = :e",
                        {{"k", key}, {"e", session.Company()}})
            .AsInteger();
    if (count == 0)
      throw HostError(exitcode::Document, "A nota fiscal " + text + " não existe na empresa " +
                                              std::to_string(session.Company()) + ".");
    keys.push_back(key);
  }
  return found;
}

namespace {

// The layouts whose pre-printed forms take the long page (57 lines of 155 columns at 8 lines per inch).
bool FullPage(const std::string& name) {
  for (const char* firm : {"vessaro", "Vessaro", "ternilo", "belqui"})
    if (name.find(firm) != std::string::npos) return true;
  return false;
}

// Layouts that print on the screen's second printer, on a condensed page of
// at least 34 lines and 136 columns.
bool SecondPrinter(const std::string& name) {
  return name == "ex_impressao_certificado_sanitario_kalumbo" || name == "ex_impressao_certificado_sanitario_kalumbonorte" ||
         name == "ex_impressao_certificado_sanitario_dranvik";
}

// The statement the screen puts into Q_Relatorio for a layout: the per-order
// one for the full certificates, which mark the boxes of each row's order and
// product (on the product statement a product of two orders named only the
// first, and the other order's boxes stayed unmarked), and for the
// KalumboNorte guide, which prints the products by their certificate texts as
// the other Kalumbo forms do; the product statement for every other layout.
const char* ReportStatement(const std::string& name) {
  for (const char* e : {"ex_impressao_certificado_sanitario_vessaro", "ex_impressao_certificado_sanitario_vessaro_talpeda",
                        "ex_impressao_certificado_sanitario_vessaro_morvilo",
                        "ex_ImpressaoCertificadoSanitarioVessaroQuarne", "ex_impressao_certificado_sanitario_ternilo",
                        "ex_impressao_certificado_sanitario_belqui", "ex_impressao_guia_transito_kalumbonorte"})
    if (name == e) return TF_CertificadoInspecao::kSqlRelatorioFrig;
  // The Zembra guides print each plant's boxes of a product on a row of their own.
  if (name == "ex_ImpressaoGuiaTransitoZembra" || name == "ex_impressao_guia_transito_zembra_pomarelo")
    return TF_CertificadoInspecao::kSqlRelatorioZembra;
  return TF_CertificadoInspecao::kSqlRelatorio;
}

// The memo-line forms on the second printer: 50 lines of 136 condensed
// columns (Bralmira's guide sets its own 68 lines at eight an inch).
bool MemoLineSecondPrinter(const std::string& name) {
  for (const char* e : {"ex_impressao_certificado_sanitario_abrenta_para", "ex_impressao_guia_transito_abrenta",
                        "ex_impressao_guia_transito_abrenta_para", "ex_impressao_guia_transito_lusterna",
                        "ex_impressao_guia_transito_kalumbo", "ex_impressao_guia_transito_kalumbonorte",
                        "ex_impressao_guia_transito_dranvikbeef",
                        "ex_impressao_guia_transito_bralmira"})
    if (name == e) return true;
  return false;
}

// The certificate screen as the host leaves it before the export: the
// orders under key 0, the session company chosen, the report open, the
// layout's printer job open and the job's fields set; the job is closed
// after the export returns.
void RunCertificate(HostObjects& objects, HostSession& session, const std::string& name, TipoImpressao kind,
                    const std::vector<double>& keys, void* fn) {
  LimpaClausulaIn(0);
  for (double key : keys) InsereClausulaIn(0, TVariant::Float(key));
  std::unique_ptr<TF_CertificadoInspecao, void (*)(TF_CertificadoInspecao*)> screen(
      ui::Form::Create<TF_CertificadoInspecao>(&objects.app_, &objects.module_.Database1),
      [](TF_CertificadoInspecao* t) { ui::Free(t); });
  TF_CertificadoInspecao& f = *screen;
  f.Q_Empresa.Open();
  f.Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(session.Company()));
  f.Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(session.Company());
  f.Q_Verifica_Imprime_Dados.Open();
  f.Q_Relatorio.SQL().SetText(ReportStatement(name));
  f.Q_Relatorio.Open();
  // The order grid on the first order's load list, the chosen orders marked in it.
  f.Q_Pedidos.ParamByName("sequencial_romaneio")
      .SetAsFloat(session.Connection()
                      .QueryValue("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :k",
                                  {{"k", keys.front()}})
                      .AsFloat());
  f.Q_Pedidos.Open();
  for (double key : keys)
    if (f.Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(key))) f.DBGrid2->SetCurrentRowSelected(true);
  f.DezeziRadioGroup1->SetItemIndex(kind == TipoImpressao::GuiaTransito ? 0 : 1);
  f.NumeroDocumento = static_cast<int>(keys.front());
  f.QtdePedidos = static_cast<int>(keys.size());
  f.Col = 0;
  f.layout_comestivel = 0;
  f.ChecouDiversos = false;
  f.ImprimeDiversos = false;
  if (!f.Q_Relatorio.IsEmpty()) {
    f.Consignatario_Ini = f.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    f.Destino_Ini = f.Q_Relatorio.FieldByName("DESTINO").AsString();
  }
  // The closing blocks print these as they stand outside METODO_C (under it they copy the page's).
  TF_CertificadoInspecao::TotalizaSelecao(f);
  if (FullPage(name)) {
    f.RDprint1.TamanhoQteLinhas = 57;
    f.RDprint1.TamanhoQteColunas = 155;
    f.RDprint1.TamanhoQteLPP = print::TamanhoLPP::Oito;
    f.RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  }
  if (name.find("cordeva") != std::string::npos) {  // the Cordeva certificate and guide forms are 51 x 156
    f.RDprint1.TamanhoQteLinhas = 51;
    f.RDprint1.TamanhoQteColunas = 156;
  }
  // The order list stands on the first order of the selection (its certificate observation prints).
  f.Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(keys.front()));
  const bool second = SecondPrinter(name) || MemoLineSecondPrinter(name);
  print::ImpressoraMatricial& rd = second ? f.RDprint2 : f.RDprint1;
  if (SecondPrinter(name)) {
    f.RDprint2.TamanhoQteLinhas = 36;
    f.RDprint2.TamanhoQteColunas = 136;
    f.RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
  }
  if (MemoLineSecondPrinter(name)) {
    f.RDprint2.TamanhoQteLinhas = 50;
    f.RDprint2.TamanhoQteColunas = 136;
  }
  rd.Titulo = "Certificado de Inspeção";
  rd.Abrir();
  TF_CertificadoInspecao* variable = screen.get();
  try {
    reinterpret_cast<void (*)(void*)>(fn)(&variable);
  } catch (const ui::EAbort&) {
    // "Não há produtos para imprimir!" was shown: nothing to send.
    rd.Abortar();
    return;
  }
  rd.Fechar();
}

// The certificate and guide dialog as the document manager opens it for each
// invoice of the session's company, printing the export asked for in place of
// the configured one: the invoice's rows, the layout's page, the job opened,
// the export handed the address of the dialog's variable, the job closed.
// From the window the dialog is shown first, as the ERP's screens show it, for
// the clerk to type the observation, seal, degrees and copies: its print
// buttons print the export (of the kind asked for: the kind is fixed) and
// "Sair" goes on to the next invoice. Headless it prints at once.
void RunCertificateDialog(HostSession& session, const std::string& name, TipoImpressao kind,
                          const std::vector<double>& keys, void* fn, bool headless) {
  for (double key : keys) {
    DocumentoCertificado documento;
    documento.codigoEmpresa = session.Company();
    documento.sequencialNotaSaida = static_cast<int64_t>(key);
    db::Statement st = session.Connection().Prepare(
        "SELECT CIDADE || ' - ' || UF, RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e");
    st.Bind("e", db::Value(static_cast<int64_t>(session.Company())));
    if (st.Step()) {
      documento.cidadeEmpresa = st.Column(0).IsNull() ? std::string() : st.Column(0).AsString();
      documento.nomeEmpresa = st.Column(1).IsNull() ? std::string() : st.Column(1).AsString();
    }
    std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao, void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao*)> dialog(
        ui::Form::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(nullptr, documento),
        [](TF_Rel_Nota_Avulsa_Certificado_Inspecao* t) { ui::Free(t); });
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = *dialog;
    const int tipo = kind == TipoImpressao::GuiaTransito ? 0 : 1;
    f.rgTipoDocumento->SetItemIndex(tipo);
    const auto imprime = [&f, tipo, name, fn](bool visualiza) {
      f.ImprimeLayoutNomeado(tipo, name, visualiza, [fn] {
        reinterpret_cast<void (*)(void*)>(fn)(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
        return true;
      });
    };
    if (!headless) {
      f.rgTipoDocumento->SetEnabled(false);
      f.ImprimeNoLugar = imprime;
      f.ShowModal();
      continue;
    }
    f.FormShow(nullptr);
    try {
      imprime(false);
    } catch (const ui::EAbort&) {
      // "Não há produtos para imprimir!" was shown: nothing to send for this invoice.
    }
  }
}

}  // namespace

void RunPrint(HostSession& session, const FoundPrint& found, const std::vector<double>& keys, const JobSink& sink,
              bool headless, double ruralProperty, const std::vector<std::string>& answers) {
  const std::string& name = found.exp->name;
  void* fn = found.plugin->Find(name);
  if (!fn) throw HostError(exitcode::Export, "A biblioteca " + found.plugin->Name() + " não exporta " + name + ".");
  db::Connection& c = session.Connection();
  // The company and rights of the menu entry, as before a screen.
  session.PrepareScreen();
  HostObjects objects(c);
  PrintHooks hooks(sink, headless, answers);
  try {
    const TipoImpressao kind = found.exp->kind;
    if (kind == TipoImpressao::NotaSaida || kind == TipoImpressao::Duplicata) {
      InvoiceForm form(objects, c, kind, keys);
      try {
        reinterpret_cast<void (*)(void*)>(fn)(&F_Nota_Faturada);
      } catch (const ui::EAbort&) {
        // As through the form's print command: a layout ends quietly after its
        // message or after handing the run to a plant's form.
      }
    } else if (kind == TipoImpressao::NotaSaidaAvulsaServico) {
      // The host's service-invoice screen standing on the invoices, and a
      // printer object: both are passed as they are.
      std::unique_ptr<TF_NotaServicoAvulsa, void (*)(TF_NotaServicoAvulsa*)> screen(
          ui::Form::Create<TF_NotaServicoAvulsa>(&objects.app_, &objects.module_.Database1),
          [](TF_NotaServicoAvulsa* t) { ui::Free(t); });
      screen->Seleciona(keys);
      print::ImpressoraMatricial printer;
      reinterpret_cast<void (*)(void*, void*)>(fn)(screen.get(), &printer);
    } else if (StandAloneCertificateExport(name)) {
      // The stand-alone certificate screen on the session's company, with the items typed.
      std::unique_ptr<TF_CertificadoInspecaoAvulsa, void (*)(TF_CertificadoInspecaoAvulsa*)> screen(
          ui::Form::Create<TF_CertificadoInspecaoAvulsa>(&objects.app_, &objects.module_.Database1),
          [](TF_CertificadoInspecaoAvulsa* t) { ui::Free(t); });
      screen->Prepara(session.Company());
      for (const StandAloneItem& i : found.items) screen->IncluiItem(i.product, i.weight, i.volumes, i.nature);
      PrintStandAlone(*screen, fn);
    } else if (PrintsOnTheCertificateDialog(*found.exp)) {
      RunCertificateDialog(session, name, kind, keys, fn, headless);
    } else if (kind == TipoImpressao::CertificadoSanitario || kind == TipoImpressao::GuiaTransito) {
      RunCertificate(objects, session, name, kind, keys, fn);
    } else if (kind == TipoImpressao::NotaDevolucao) {
      // The customer-return screen's print: the marked returns under scratch
      // key 0, the first one current in its list, the rural property chosen
      // (by default the current return's own), the screen as the owner and
      // its printer object.
      LimpaClausulaIn(0);
      for (double key : keys) InsereClausulaIn(0, TVariant::Float(key));
      std::unique_ptr<TF_Devolucao_Nota_Saida, void (*)(TF_Devolucao_Nota_Saida*)> screen(
          ui::Form::Create<TF_Devolucao_Nota_Saida>(&objects.app_, &objects.module_.Database1),
          [](TF_Devolucao_Nota_Saida* t) { ui::Free(t); });
      screen->Lista(session.Company(), keys.front());
      if (ruralProperty < 0) {
        const db::Field* own = screen->Q_Devolucao.FindField("ID_PROPRIEDADE_RURAL");
        ruralProperty = own && !own->IsNull() ? own->AsFloat() : 0;
      }
      screen->id_propriedade_rural = ruralProperty;
      print::ImpressoraMatricial printer;
      try {
        reinterpret_cast<void (*)(void*, void*)>(fn)(static_cast<ui::Component*>(screen.get()), &printer);
      } catch (const ui::EAbort&) {
        // The layouts end quietly after a message or a hand-over to a plant's form.
      }
    } else if (kind == TipoImpressao::NotaAvulsa) {
      // The stand-alone invoice screen's print: the marked invoices under
      // scratch key 0, the screen itself as the owner and its printer object.
      LimpaClausulaIn(0);
      for (double key : keys) InsereClausulaIn(0, TVariant::Float(key));
      std::unique_ptr<TF_Nota_Avulsa, void (*)(TF_Nota_Avulsa*)> screen(
          ui::Form::Create<TF_Nota_Avulsa>(&objects.app_, &objects.module_.Database1),
          [](TF_Nota_Avulsa* t) { ui::Free(t); });
      screen->Mostra(session.Company(), keys.front());
      // The rural property chosen for the print (none unless chosen).
      screen->id_propriedade_rural = ruralProperty < 0 ? 0 : ruralProperty;
      print::ImpressoraMatricial printer;
      try {
        // The owner crosses as a component, so a layout finds the screen behind it.
        reinterpret_cast<void (*)(void*, void*)>(fn)(static_cast<ui::Component*>(screen.get()), &printer);
      } catch (const ui::EAbort&) {
        // The layouts end quietly after a message or a hand-over to a plant's form.
      }
    } else {
      // The open collection titles of the invoices, as the bank-slip dialog
      // prepares them (every bank, numbered on from the dialog's proposal), and
      // a printer object, each in a variable whose address the export passes on.
      LimpaClausulaIn(0);
      for (double key : keys) InsereClausulaIn(0, TVariant::Float(key));
      db::Query titles(&objects.module_.Database1);
      titles.SQL().SetText(TF_Nota_Faturada_Detalhe_Impressao::SqlImpressaoBoleto());
      const db::Value proximo = TF_Nota_Faturada_Detalhe_Impressao::ProximoNumeroBoleto();
      titles.ParamByName("numero_primeiro_boleto").SetAsFloat(proximo.IsNull() ? 1 : proximo.AsFloat());
      titles.ParamByName("banco").SetAsFloat(0);
      titles.ParamByName("data_base").Clear();
      titles.Open();
      print::ImpressoraMatricial printer;
      db::Query* titlesVariable = &titles;
      print::ImpressoraMatricial* printerVariable = &printer;
      reinterpret_cast<void (*)(void*, void*)>(fn)(&titlesVariable, &printerVariable);
    }
  } catch (const HostError&) {
    throw;
  } catch (const std::exception& e) {
    throw HostError(exitcode::Export, found.plugin->Name() + ": " + name + ": " + e.what());
  }
}

void RunStandAloneScreen(HostSession& session, const FoundPrint& found, const JobSink& sink) {
  void* fn = found.plugin->Find(found.exp->name);
  if (!fn)
    throw HostError(exitcode::Export, "A biblioteca " + found.plugin->Name() + " não exporta " + found.exp->name + ".");
  session.PrepareScreen();
  HostObjects objects(session.Connection());
  PrintHooks hooks(sink, false);
  std::unique_ptr<TF_CertificadoInspecaoAvulsa, void (*)(TF_CertificadoInspecaoAvulsa*)> screen(
      ui::Form::Create<TF_CertificadoInspecaoAvulsa>(&objects.app_, &objects.module_.Database1),
      [](TF_CertificadoInspecaoAvulsa* t) { ui::Free(t); });
  screen->Prepara(session.Company());
  screen->DezeziRadioGroup1->SetItemIndex(found.exp->kind == TipoImpressao::GuiaTransito ? 0 : 1);
  ShowStandAloneScreen(*screen, session, fn);
}

void WriteJobs(const std::vector<print::Trabalho>& jobs, const std::string& path) {
  const bool pdf = path.size() > 4 && Upper(path.substr(path.size() - 4)) == ".PDF";
  if (pdf) {
    // One PDF: the jobs' pages one after the other, in the first job's page
    // geometry (the layouts print a run on one printer object).
    if (jobs.empty()) throw HostError(exitcode::Export, "O layout não imprimiu nenhuma página: " + path + " não foi gravado.");
    print::Trabalho all = jobs.front();
    for (size_t i = 1; i < jobs.size(); ++i)
      all.paginas.insert(all.paginas.end(), jobs[i].paginas.begin(), jobs[i].paginas.end());
    if (!print::GravaPdf(all, path)) throw HostError(exitcode::Export, "Não foi possível gravar " + path + ".");
    return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw HostError(exitcode::Export, "Não foi possível gravar " + path + ".");
  for (const print::Trabalho& t : jobs) out << print::TextoGolden(t);
  if (!out.flush()) throw HostError(exitcode::Export, "Não foi possível gravar " + path + ".");
}

}  // namespace host
