// Export table of billingpatch: its own form exports; its 111 print exports
// are in ImpressoesExportadas.cpp. DBSync, LibExit and the main block come
// from FrameExports.cpp.
#include "frame/Exports.h"
#include "freight/clients/Registro.h"
#include "freight/U_MultiCTe.h"
#include "freight/U_MultiCTeTela.h"
#include "platform/sys/Settings.h"
#include "frame/EntidadeExportada.h"
#include "frame/FaturamentoExportado.h"
#include "frame/TelasMenu.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "orders/EdicaoPedidoDigitacao.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/ServicosRegistro.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "frame/CheckoutCartaoPedido.h"
#include "services/U_CEP.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"
#include "edoc/U_eDoc_EmailTransportadora.h"
#include "services/Webhooks_API_Reclassificacao.h"
#include "services/WSIntegracaoSafeTrace.h"
#include "services/WSApisulLog.h"
#include "services/apisul/ApisulLog.h"
#include "services/U_IntegracaoMonitoramento.h"
#include "services/sivirafull/WSIntegracaoRavex.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "billing/ServicosFaturamento.h"
#include "edoc/U_eDoc_Desfaturamento.h"
#include "edoc/U_SEFAZ.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDocComprovantes.h"
#include "edoc/U_eDocImpressaoTela.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/FormaVessaroAvulsa.h"
#include "printing/CertificadosAvulsosBlocos.h"
#include "printing/U_Impressao_Certificado_Avulso_Kalumbo.h"
#include "printing/U_eDoc_Impressao_Comprovantes.h"
#include "printing/U_ImprimeDocumento.h"
#include "printing/U_eDoc_Impressao_Documentos.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "finance/BoletoFaturamento.h"
#include "finance/BoletosEdoc.h"
#include "finance/TitulosNotaSaidaFinanceiro.h"
#include "finance/U_Titulo_Pagar.h"
#include "purchases/U_Dados_XML_Novo.h"
#include "purchases/U_ImportacaoCTeAutomatica.h"
#include "purchases/U_ImportacaoXmlFormularios.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_Antigo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"
#include "printing/U_ImpressaoNotaSaidaVessaro.h"
#include "printing/U_ImpressaoNotaSaidaLindavar.h"
#include "printing/U_ImpressaoNotaSaidaCalvestra.h"
#include "printing/U_ImpressaoNotaSaidaPastrilo.h"
#include "printing/U_ImpressaoNotaSaidaGualtero.h"
#include "printing/U_ImpressaoNotaSaidaAbrenta.h"
#include "printing/U_ImpressaoNotaSaidaTronvale.h"
#include "printing/U_ImpressaoNotaSaidaMarvosa.h"
#include "printing/U_ImpressaoNotaSaidaOstreva.h"
#include "printing/TelaNotaServicoAvulsa.h"  // the screen the service-invoice export receives from the host
#include "printing/U_ImpressaoNotaSaidaAvulsaServicoFenzolas.h"
#include "printing/U_ImpressaoNotaSaidaOstrelia.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaBralmira.h"
#include "printing/U_ImpressaoNotaAvulsaContinuo.h"
#include "printing/U_ImpressaoNotaAvulsaKalumbo.h"
#include "printing/U_ImpressaoNotaAvulsaAbrenta.h"
#include "printing/U_ImpressaoNotaAvulsaCalvestra.h"
#include "printing/U_ImpressaoNotaAvulsaQuendar.h"
#include "printing/U_ImpressaoNotaAvulsaVelbrio.h"
#include "printing/U_ImpressaoNotaAvulsaOstreva.h"
#include "printing/U_ImpressaoNotaAvulsaPastrilo.h"
#include "printing/U_ImpressaoNotaAvulsaOstrelia.h"
#include "printing/U_ImpressaoNotaAvulsaZapella.h"
#include "printing/U_ImpressaoNotaAvulsaMarvosa.h"
#include "printing/U_ImpressaoNotaAvulsaTronvale.h"
#include "printing/TelaDevolucaoNotaSaida.h"  // the screen the return exports receive from the host
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaDevolucaoAbrenta.h"
#include "printing/U_ImpressaoNotaDevolucaoCalvestre.h"
#include "printing/U_ImpressaoNotaDevolucaoPastrilo.h"
#include "printing/U_ImpressaoNotaDevolucaoMarvosaTronvale.h"
#include "printing/U_ImpressaoNotaDevolucaoOstrelia.h"
#include "printing/U_ImpressaoNotaDevolucaoTalpedaMorvilo.h"
#include "printing/U_ImprimeBoletosNotaSaida.h"
#include "printing/U_ImpressaoDuplicata.h"
#include "printing/U_ImpressaoDuplicataMatricial.h"
#include "printing/GuiaTransitoAvulso.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "foundation/LibraryApplication.h"
#include "freight/U_GerarFrete.h"
#include "freight/U_Nota_Faturada_CTRC.h"

// "&Editar Pedido" of the billing screen opens order entry's list and detail.
// The freight platform's client registrations, once while the library loads.
static const bool kClientesPlataformaRegistrados = (freight::clients::RegistraClientesPlataforma(), true);
// The ApisulLog (and VisiLog) registrations, and the monitoring form's layout "A" requests.
static const bool kMonitoramentoApisulRegistrado = (services::apisul::RegistraClientesApisul(), FabricaMonitoramentoApisulForm() = [] { return CriaMonitoramentoApisul(); }, true);
static const bool kEdicaoPedidoRegistrada = (CriaEdicaoPedidoExpedicao() = CriaEdicaoPedidoDigitacao, true);
// The supplier-XML import screens the purchase-invoice intake opens (NF-e 4.00 / CT-e 3.00-4.00 and NF-e 3.10 / CT-e 2.00).
static const bool kImportacaoXmlRegistrada =
    (CriaImportacaoXmlV3() = compras::AbreImportacaoXmlV3, CriaImportacaoXmlV2() = compras::AbreImportacaoXmlV2, true);
// The legacy import screen "Importação de XML" (NF-e 2.00 / CT-e 1.04).
static const bool kImportacaoXmlAntigaRegistrada = (CriaImportacaoXmlV1() = compras::AbreImportacaoXmlV1, true);
// The import's after-save steps reach the purchase-invoice list, header and item forms.
static const bool kFormulariosNotaEntradaImportacao = (compras::InstalaFormulariosNotaEntrada(), true);
// The unattended CT-e import of the purchase list's "Multi CTe" page and of the freight platform.
static const bool kImportacaoCTeAutomatica =
    (freight::AbreImportacaoNotaEntrada() = compras::AbreImportacaoCTeAutomatica, true);

// The registry screens and the taxpayer lookup look postal codes up at the supplier's
// service (TF_CEP); the supplier's warehouse dialog shows its search.
static const bool kConsultaCepRegistrada =
    (FabricaConsultaCep() = CriaConsultaCep, TF_SEFAZ::CriaConsultaCEP() = CriaConsultaCep,
     AbrePesquisaCep() = AbrePesquisaCepForm, true);

// The billing run and the managers' "Desfazer Faturamento" post the load list's
// reclassification to the webhook (TReclassificacao), within the run's time limit.
namespace {
class ReclassificacaoFaturamento : public IReclassificacao {
public:
  std::string Post_Reclassificacao(const std::string& id, const std::string& operacao, const std::string& tipo,
                                   const std::string& retorno) override {
    TReclassificacao r;
    r.tempoLimiteSegundos = TempoLimiteSegundos;
    return r.Post_Reclassificacao(id, operacao, tipo, retorno);
  }
};
class ReclassificacaoEdoc : public IReclassificacaoWebhook {
public:
  std::string Post_Reclassificacao(const std::string& id, const std::string& operacao, const std::string& tipo,
                                   const std::string& retorno) override {
    TReclassificacao r;
    r.tempoLimiteSegundos = kTempoLimiteWebhookSegundos;
    return r.Post_Reclassificacao(id, operacao, tipo, retorno);
  }
};
}  // namespace
static const bool kReclassificacaoRegistrada =
    (FabricaReclassificacaoFaturamento() = [] { return std::make_unique<ReclassificacaoFaturamento>(); },
     FabricaReclassificacaoEdoc() = [] { return std::make_unique<ReclassificacaoEdoc>(); }, true);

// The managers' cattle-traceability send (TIntegracaoSafeTrace); kind 1 stores the XML.
namespace {
class RastreabilidadeEdoc : public IRastreabilidade {
public:
  std::string EnviaSafeTrace(int tipo, int romaneio, int empresa) override {
    TIntegracaoSafeTrace t;
    std::string xml;
    t.EnviaSafeTrace(xml, tipo == 1, empresa, romaneio);
    return xml;
  }
};
}  // namespace
static const bool kRastreabilidadeRegistrada =
    (FabricaRastreabilidadeEdoc() = [] { return std::make_unique<RastreabilidadeEdoc>(); }, true);

// The managers' trip send and cancellation of a load list as a SiviraFull trip
// (layout "R", TIntegracaoMonitoramento); kind 1 records the outcome on the load list.
namespace {
class MonitoramentoViagemEdoc : public IMonitoramentoViagem {
public:
  Resultado EnviaViagemMonitoramento(int tipo, int romaneio, int empresa) override {
    Resultado r;
    TIntegracaoMonitoramento().EnviaViagemMonitoramento(r.xmlEnviado, r.xmlRecebido, r.status, r.mensagem, tipo == 1,
                                                        romaneio, empresa);
    return r;
  }
  Resultado CancelaViagemMonitoramento(long long protocolo, int romaneio, const std::string& texto, int tipo,
                                       int empresa) override {
    Resultado r;
    TIntegracaoMonitoramento().CancelaViagemMonitoramento(static_cast<int>(protocolo), std::to_string(romaneio), texto,
                                                          r.mensagem, tipo == 1, r.status, r.xmlRecebido, empresa);
    return r;
  }
};
}  // namespace
static const bool kMonitoramentoViagemRegistrado =
    (services::sivirafull::RegistraClienteSiviraFull(),
     FabricaMonitoramentoViagemEdoc() = [] { return std::make_unique<MonitoramentoViagemEdoc>(); }, true);

// The trip-monitoring form: modal from the billing screen's "Monitoramento"; sent
// without showing it for each monitored load list of a manager's send (its log's
// text and whether the trip was billed go back to the manager). Its lines go to the
// service e-document manager's log while that manager is on screen.
namespace {
class IntegracaoMonitoramentoEdoc : public IIntegracaoMonitoramentoViagens {
public:
  Resultado EnviaIntegracao(int empresa, int romaneio) override {
    auto* f = ui::Form::Create<TF_IntegracaoMonitoramentoViagens>(nullptr);
    Resultado r;
    try {
      f->vCodigoEmpresa = empresa;
      f->vSequencialRomaneio = romaneio;
      f->FormShow(nullptr);
      f->btn_EnviaClick(nullptr);
      r.viagemFaturada = f->vViagemFaturada;
      for (const std::string& l : f->memoRetorno->Lines()) r.retorno += (r.retorno.empty() ? "" : "\r\n") + l;
    } catch (...) {
      ui::Free(f);
      throw;
    }
    ui::Free(f);
    return r;
  }
};
}  // namespace
static const bool kMonitoramentoViagensRegistrado =
    (AbreMonitoramentoViagens() =
         [](const TMonitoramentoViagens& campos) {
           auto* f = LibraryApplication().CreateForm<TF_IntegracaoMonitoramentoViagens>();
           f->vCodigoEmpresa = campos.vCodigoEmpresa;
           f->vSequencialRomaneio = campos.vSequencialRomaneio;
           f->vForm = campos.vForm;
           f->btnCorrige->SetVisible(campos.btnCorrigeVisivel);
           if (campos.btnCancelaLeft >= 0) f->btnCancela->SetLeft(campos.btnCancelaLeft);
           try {
             f->ShowModal();
           } catch (...) {
             ui::Free(f);
             throw;
           }
           ui::Free(f);
         },
     FabricaIntegracaoMonitoramentoEdoc() = [] { return std::make_unique<IntegracaoMonitoramentoEdoc>(); },
     LogGerenciadorEdocMonitoramento() =
         [](const std::string& texto, int cor) {
           if (!F_eDoc || !F_eDoc->Visible()) return false;
           // The highlight colour of notices as the manager's log draws colours (0x00BBGGRR).
           F_eDoc->exibirLog(texto, cor == kCorMonitoramentoDestaque ? 0xD77800 : cor);
           return true;
         },
     true);

// Order entry's card payment links and the managers' card checks and captures (TCieloCheckout).
static const bool kCheckoutCartaoRegistrado = frame::RegistraCheckoutCartao();

// The client role's "Solicitar Crédito" files its request through order entry's request dialog.
static const bool kSolicitacaoCreditoRegistrada = (SolicitaCreditoEntidade() = SolicitaCreditoCliente, true);

// The order detail's price release (order entry inside billing's "&Editar Pedido"): a hidden release list.
static const bool kLiberacaoPrecoRegistrada =
    (FabricaLiberacaoPreco() = [] { return std::make_unique<LiberacaoPrecoPedido>(); }, true);

// The order list's "&Gerar Romaneio" (order entry inside billing): the two allocation screens.
static const bool kAlocacaoRomaneioRegistrada =
    (FabricaAlocacaoRomaneio() = [] { return std::make_unique<AlocacaoRomaneioPedido>(); }, true);

// The document managers the factory gives: native, or the service's for MENSAGEIRO "M".
static const bool kGerenciadoresEdocRegistrados =
    (CriaFormGerenciadorNativo() = CriaGerenciadorNativo, CriaFormGerenciadorServico() = CriaGerenciadorServico, true);

// The managers' "Certificados": the certificate and transit-guide dialog, once per selected note.
namespace {
class DialogoCertificadoNota : public edocimpressao::DialogoCertificado {
public:
  void Executa(ui::Component* dono, const edocimpressao::NotaCertificado& nota) override {
    auto* f = ui::Form::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
        dono, DocumentoCertificado{nota.codigoEmpresa, nota.sequencialNotaSaida, nota.cidade, nota.nomeEmpresa});
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{f};
    f->ShowModal();
  }
};
// The managers' "Comprovantes": which receipts print, and whether on screen.
std::optional<comprovante::Opcoes> OpcoesComprovantes(ui::Component* dono) {
  auto* f = ui::Form::Create<TF_eDoc_Impressao_Comprovantes>(dono);
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  if (f->ShowModal() != ui::mrOk) return std::nullopt;
  return comprovante::Opcoes{f->cbxComprovanteEntrega->Checked(), f->cbxRelacaoCanhotos->Checked(), f->vVisualiza};
}
// The load-list page's "Termo Compromisso": the template printed without its screen.
class ImpressaoDocumentoTemplate : public IImpressaoDocumento {
public:
  void ImprimeDocumentoSemTela(const std::vector<ParametroDocumento>& parametros, double idDocumento) override {
    auto* f = ui::Form::Create<TF_ImprimeDocumento>(&LibraryApplication());
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{f};
    TF_ImprimeDocumento::Parametros p;
    for (const ParametroDocumento& d : parametros) p.emplace_back(d.nome, db::Value(d.valor));
    f->ImprimeDocumentoSemTela(idDocumento, p, f->B_Visualiza);
  }
};
// "Documentos" of the CT-e, trip and MDF-e pages: the accompanying documents of the selected CT-e.
class DialogoDocumentosCTe : public documentoscte::DialogoDocumentos {
public:
  void Executa(ui::Component* dono, documentoscte::EntradaDocumentos& tela) override {
    auto* f = ui::Form::Create<TF_eDocImpressaoDocumentos>(
        dono, TF_eDocImpressaoDocumentos::Manager{[&tela](bool p) { tela.imprimeCartaFrete(p); },
                                                  [&tela](bool p) { tela.previewAbastecimentoViagem(p); }});
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{f};
    f->ShowModal();
  }
};
}  // namespace
static const bool kImpressoesEdocRegistradas =
    (edocimpressao::DefineDialogoCertificado([] { return std::make_unique<DialogoCertificadoNota>(); }),
     comprovante::DefineDialogo(OpcoesComprovantes),
     FabricaImpressaoDocumentoEdoc() = [] { return std::make_unique<ImpressaoDocumentoTemplate>(); },
     documentoscte::DefineDialogoDocumentos([] { return std::make_unique<DialogoDocumentosCTe>(); }), true);

// The outgoing-invoice layouts of printing/ behind their print exports.
static const bool kLayoutsNotaSaidaRegistrados = (RegistraLayoutsNotaSaida(), true);
// The Kalumbo family of the certificate and guide dialog.
static const bool kLayoutsCertificadoAvulsoKalumboRegistrados = (RegistraLayoutsCertificadoAvulsoKalumbo(), true);
static const bool kLayoutsLindavarRegistrados = (RegistraLayoutsNotaSaidaLindavar(), true);
static const bool kLayoutCalvestraRegistrado = (RegistraLayoutNotaSaidaCalvestra(), true);
static const bool kLayoutPastriloRegistrado = (RegistraLayoutNotaSaidaPastrilo(), true);
static const bool kLayoutGualteroRegistrado = (RegistraLayoutNotaSaidaGualtero(), true);
static const bool kLayoutsNotaSaidaAbrentaRegistrados = (RegistraLayoutsNotaSaidaAbrenta(), true);
static const bool kLayoutTronvaleRegistrado = (RegistraLayoutNotaSaidaTronvale(), true);
static const bool kLayoutMarvosaRegistrado = (RegistraLayoutNotaSaidaMarvosa(), true);
static const bool kLayoutNotaSaidaOstrevaRegistrado = (RegistraLayoutNotaSaidaOstreva(), true);
static const bool kLayoutsKalumboBralmiraRegistrados = (RegistraLayoutsNotaSaidaKalumboBralmira(), true);
static const bool kLayoutOstreliaRegistrado = (RegistraLayoutNotaSaidaOstrelia(), true);
static const bool kLayoutServicoFenzolasRegistrado = (RegistraLayoutNotaServicoFenzolas(), true);
static const bool kLayoutsNotaAvulsaRegistrados = (RegistraLayoutsNotaAvulsa(), true);
static const bool kLayoutsNotaAvulsaKalumboRegistrados = (RegistraLayoutsNotaAvulsaKalumbo(), true);
static const bool kLayoutsNotaAvulsaAbrentaRegistrados = (RegistraLayoutsNotaAvulsaAbrenta(), true);
static const bool kLayoutNotaAvulsaCalvestraRegistrado = (RegistraLayoutNotaAvulsaCalvestra(), true);
static const bool kLayoutsNotaAvulsaServicosRegistrados =
    (RegistraLayoutNotaAvulsaVelbrio(), RegistraLayoutNotaAvulsaQuendar(), true);
static const bool kLayoutsNotaAvulsaContinuoRegistrados = (RegistraLayoutsNotaAvulsaContinuo(), true);
static const bool kLayoutsNotaAvulsaPastriloRegistrados = (RegistraLayoutsNotaAvulsaPastrilo(), true);
static const bool kLayoutNotaAvulsaOstrevaRegistrado = (RegistraLayoutNotaAvulsaOstreva(), true);
static const bool kLayoutsNotaAvulsaBralmiraRegistrados = (RegistraLayoutsNotaAvulsaBralmira(), true);
static const bool kLayoutNotaAvulsaOstreliaRegistrado = (RegistraLayoutsNotaAvulsaOstrelia(), true);
static const bool kLayoutNotaAvulsaZapellaRegistrado = (RegistraLayoutNotaAvulsaZapella(), true);
static const bool kLayoutsNotaAvulsaMarvosaTronvaleRegistrados =
    (RegistraLayoutNotaAvulsaMarvosa(), RegistraLayoutNotaAvulsaTronvale(), true);
static const bool kLayoutsNotaDevolucaoRegistrados = (RegistraLayoutsNotaDevolucao(), true);
static const bool kLayoutsNotaDevolucaoAbrentaRegistrados = (RegistraLayoutsNotaDevolucaoAbrenta(), true);
static const bool kLayoutNotaDevolucaoCalvestreRegistrado = (RegistraLayoutNotaDevolucaoCalvestre(), true);
static const bool kLayoutNotaDevolucaoPastriloRegistrado = (RegistraLayoutNotaDevolucaoPastrilo(), true);
static const bool kLayoutsNotaDevolucaoMarvosaTronvaleRegistrados = (RegistraLayoutsNotaDevolucaoMarvosaTronvale(), true);
static const bool kLayoutNotaDevolucaoOstreliaRegistrado = (RegistraLayoutNotaDevolucaoOstrelia(), true);
static const bool kLayoutsNotaDevolucaoTalpedaMorviloRegistrados = (RegistraLayoutsNotaDevolucaoTalpedaMorvilo(), true);
// The Vessaro family of the certificate and guide dialog.
static const bool kLayoutsCertificadoGuiaVessaroRegistrados = (RegistraLayoutsCertificadoGuiaVessaroAvulso(), true);
static const bool kLayoutsGuiaTransitoAvulsoRegistrados = (RegistraLayoutsGuiaTransitoAvulso(), true);
static const bool kLayoutsBoletosRegistrados = (RegistraLayoutsBoletosNotaSaida(), true);
static const bool kLayoutsDuplicataRegistrados =
    (RegistraLayoutsDuplicataArquivo(), RegistraLayoutsDuplicataMatricial(), true);
// The certificates of invoiced documents closed by a block (KXTBeef, LRWAlimentos, Tarumbo, Pelundo, Cordeva, Ostreva).
static const bool kCertificadosAvulsosBlocosRegistrados = (RegistraCertificadosAvulsosBlocos(), true);

// The purchase-invoice list's XML intake "Dados XML" (NF-e by key from the document manager, CT-e by file or folder).
static const bool kDadosXmlRegistrado =
    (CriaDadosXML() = [](ui::Component* owner) { return ui::Form::Create<TF_Dados_XML_Novo>(owner); }, true);

// The issued-invoice list's "&Boleto" opens the bank-slip dialog.
static const bool kDetalheImpressaoRegistrado =
    (CriaNotaFaturadaDetalheImpressao() =
         [](ui::Component* owner) { return ui::Form::Create<TF_Nota_Faturada_Detalhe_Impressao>(owner); },
     true);

// The billing screen's "&Multi CTe": the freight-platform exchange of the
// ticked load list, owned by the billing screen, shown modally and released.
// The platform's certificate is checked against the deployment's authorities
// (CaPlataformaFretes), else the system's.
static const bool kMultiCTeRegistrado =
    (AbreMultiCTe() =
         [](ui::Component* dono, double FSequencialRomaneio) {
           auto* f = ui::Form::Create<TF_MultiCTe>(dono);
           f->FSequencialRomaneio = FSequencialRomaneio;
           f->caPlataforma = sys::DeploymentSetting("CaPlataformaFretes");
           f->ShowModal();
           ui::Free(f);
         },
     true);

// The issued-invoice list's "Gerar CTRC" and "CTRC" open the freight bills' generation and options.
static const bool kFretesCTRCRegistrados =
    (AbreGerarFrete() =
         [](const NotasDoRomaneio& notas) {
           F_GerarFrete = Application->CreateForm<TF_GerarFrete>();
           F_GerarFrete->origem = notas;
           struct Libera {
             ~Libera() {
               ui::Free(F_GerarFrete);
               F_GerarFrete = nullptr;
             }
           } libera;
           F_GerarFrete->ShowModal();
         },
     AbreNotaFaturadaCTRC() =
         [](ui::Component* dono, const NotasDoRomaneio& notas) {
           F_Nota_Faturada_CTRC = ui::Form::Create<TF_Nota_Faturada_CTRC>(dono);
           F_Nota_Faturada_CTRC->origem = notas;
           struct Libera {
             ~Libera() {
               ui::Free(F_Nota_Faturada_CTRC);
               F_Nota_Faturada_CTRC = nullptr;
             }
           } libera;
           F_Nota_Faturada_CTRC->ShowModal();
         },
     true);

// The client form's agent list "Detalhes": the agent role form owned by the client form, every
// control off but "&Sair", over the agent's entity the entity detail loaded.
static const bool kRepresentanteSomenteLeituraRegistrado =
    (AbreRepresentanteSomenteLeitura() =
         [](ui::Component* dono) {
           auto* f = ui::Form::Create<TF_Entidade2_Representante>(dono);
           struct Libera {
             ui::Component* f;
             ~Libera() { ui::Free(f); }
           } libera{f};
           f->SomenteLeitura = true;
           f->ShowModal();
         },
     true);

// The invoice editor's titles go through receivables' title form.
static const bool kTitulosNotaSaidaRegistrados = (InstalaTitulosNotaSaida(), true);

// The returns screen's wizard, and the receivable title detail ("Títulos a Receber") reading the
// running wizard's mark: the same as orderpatch's, since the return follow-ups are this library's too.
static const bool kAssistenteDevolucaoRegistrado = (RegistraAssistenteDevolucao(), true);

// The managers' "Documentos" print trade bills and slips through receivables' bank-slip form.
static const bool kBoletosEdocRegistrados = (InstalaBoletosEdoc(), true);

// The billing run's slips through receivables' slip run, with the service
// manager alive (hidden) to take its notices.
static const bool kBoletoFaturamentoRegistrado = (InstalaBoletoFaturamento(), true);

// The billing screen; the first argument is not used.
TALVO_EXPORT void executa_faturamento(void* /*unused*/, bool modal) { frame::executa_faturamento(modal); }

// The entity registry ("Cadastro de entidades"); the first argument is not used.
TALVO_EXPORT void ex_entidade2(void* /*unused*/, bool modal) { frame::ex_entidade2(modal); }

// A title to pay created while a purchase invoice's header is shown is that invoice's.
static const bool kTitulosPagarNotaEntrada =
    (NotaEntradaDetalheAtual() = []() -> std::optional<TNotaEntradaTitulos> {
       TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Novo ? F_Nota_Entrada_Novo->Detalhe : nullptr;
       if (!cabecalho || !cabecalho->Visible() || !cabecalho->MainTable) return std::nullopt;
       // The operation under way on its titles and whether it suggested the due date.
       return cabecalho->NotaTitulos();
     },
     true);

// The screens the ERP's own menu opens, one line each, behind the frame's entry TalvoTelasMenu.
const std::vector<frame::TelaMenu>& frame::TelasDoMenu() {
  static const std::vector<TelaMenu> telas = {
      {"TF_Titulo_Receber_Novo", "Títulos a Receber", frame::Ex_TF_Titulo_Receber_Novo},
      {"TF_Nota_Entrada_Novo", "Notas Entrada", frame::Ex_TF_Nota_Entrada_Novo},
      {"TF_Titulo_Pagar", "Título a Pagar", frame::Ex_TF_Titulo_Pagar},
  };
  return telas;
}
