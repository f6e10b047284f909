// Export table of orderpatch: the order list, the screens of the menu entry and the 38 print exports of the
// sanitary certificates and animal transit guides. DBSync, LibExit and the
// main block come from FrameExports.cpp.
#include "foundation/LayoutsImpressao.h"
#include "frame/DigitacaoPedidoExportada.h"
#include "frame/Exports.h"
#include "freight/clients/Registro.h"
#include "frame/ListaImpressoes.h"
#include "frame/TelasMenu.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "orders/U_LiberacaoPreco.h"
#include "edoc/U_SEFAZ.h"
#include "frame/CheckoutCartaoPedido.h"
#include "services/U_CEP.h"
#include "printing/U_Impressao_Certificado_Sanitario_Abrenta.h"
#include "printing/U_Impressao_Certificado_Sanitario_Compacto.h"
#include "printing/U_Impressao_Certificado_Sanitario_Dranvik.h"
#include "printing/U_Impressao_Certificado_Sanitario_Kalumbo.h"
#include "printing/U_Impressao_Certificado_Sanitario_KalumboNorte.h"
#include "printing/U_Impressao_Certificado_Sanitario_Ostreva.h"
#include "printing/U_Impressao_Certificado_Sanitario_Vessaro.h"
#include "printing/U_Impressao_Guia_Transito_Dranvik.h"
#include "printing/U_Impressao_Guia_Transito_Kalumbo.h"
#include "printing/U_Impressao_Guia_Transito_KalumboNorte.h"
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"
#include "printing/U_Impressao_Guia_Transito_KXTBeef.h"
#include "printing/U_Impressao_Guia_Transito_Zembra.h"
#include "printing/U_Impressao_Guia_Transito_ZembraPomarelo.h"

// The order list's "&Gerar Romaneio": the two allocation screens of the order follow-ups.
static const bool kAlocacaoRomaneioRegistrada =
    (FabricaAlocacaoRomaneio() = [] { return std::make_unique<AlocacaoRomaneioPedido>(); }, true);
// The order detail's price release: a hidden release list made with the detail.
static const bool kLiberacaoPrecoRegistrada =
    (FabricaLiberacaoPreco() = [] { return std::make_unique<LiberacaoPrecoPedido>(); }, true);

// The returns screen's wizard, and the receivable title detail reading the running wizard's mark.
static const bool kAssistenteDevolucaoRegistrado = (RegistraAssistenteDevolucao(), true);

// Order entry's taxpayer lookup checks the postal code at the supplier's service (TF_CEP).
static const bool kConsultaCepRegistrada = (TF_SEFAZ::CriaConsultaCEP() = CriaConsultaCep, true);

// Order entry's card payment links and the managers' card checks and captures (TCieloCheckout).
static const bool kCheckoutCartaoRegistrado = frame::RegistraCheckoutCartao();

TALVO_EXPORT void Ex_F_DigitacaoPedido(void* /*unused*/, bool modal) { frame::Ex_F_DigitacaoPedido(modal); }

// The screens the ERP's own menu opens, one line each, behind the frame's entry TalvoTelasMenu.
const std::vector<frame::TelaMenu>& frame::TelasDoMenu() {
  static const std::vector<TelaMenu> telas = {
      {"TF_Solicita_Alteracao_Limite_Credito", "Solicitação de Limite de Crédito",
       frame::Ex_F_Solicita_Alteracao_Limite_Credito},
      {"TF_LiberacaoPreco", "Liberação de Preço", frame::Ex_F_LiberacaoPreco},
      {"TF_DevolucaoMercadoria", "Devolução de Produtos", frame::Ex_TF_DevolucaoMercadoria},
  };
  return telas;
}

// Each print export hands the address of the host's certificate screen
// variable, unchanged, to the layout registered under the routine's name.
#define TALVO_IMPRESSAO(exportacao, rotina) \
  TALVO_EXPORT void exportacao(void* formulario) { ImprimeLayout(#rotina, formulario); }

TALVO_IMPRESSOES_ORDERPATCH(TALVO_IMPRESSAO)

// The layouts of printing/ behind the exports above.
// The freight platform's client registrations, once while the library loads.
static const bool kClientesPlataformaRegistrados = (freight::clients::RegistraClientesPlataforma(), true);
static const bool kCertificadosAbrentaRegistrados = (RegistraLayoutsCertificadoSanitarioAbrenta(), true);
static const bool kCertificadoKalumboRegistrado = (RegistraLayoutCertificadoSanitarioKalumbo(), true);
static const bool kCertificadosDranvikRegistrados = (RegistraLayoutsCertificadoSanitarioDranvik(), true);
static const bool kCertificadoKalumboNorteRegistrado = (RegistraLayoutCertificadoSanitarioKalumboNorte(), true);
static const bool kCertificadoOstrevaRegistrado = (RegistraLayoutCertificadoSanitarioOstreva(), true);
static const bool kCertificadosCompactosRegistrados = (RegistraLayoutsCertificadoSanitarioCompacto(), true);
static const bool kCertificadosCompletosRegistrados = (RegistraLayoutsCertificadoSanitarioCompleto(), true);
static const bool kGuiasDranvikRegistradas = (RegistraLayoutsGuiaTransitoDranvik(), true);
static const bool kGuiasKXTBeefRegistradas = (RegistraLayoutsGuiaTransitoKXTBeef(), true);
static const bool kGuiasZembraRegistradas = (RegistraLayoutsGuiaTransitoZembra(), true);
static const bool kGuiasAbrentaRegistradas = (RegistraLayoutsGuiaTransitoAbrenta(), true);
static const bool kGuiaZembraPomareloRegistrada = (RegistraLayoutGuiaTransitoZembraPomarelo(), true);
static const bool kGuiaKalumboRegistrada = (RegistraLayoutGuiaTransitoKalumbo(), true);
static const bool kGuiaKalumboNorteRegistrada = (RegistraLayoutGuiaTransitoKalumboNorte(), true);
