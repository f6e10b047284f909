#include "printing/CertificadosAvulsosBlocos.h"

#include <QObject>
#include <stdexcept>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "printing/U_ImpressaoCertificadoAvulsoCordeva.h"
#include "printing/U_ImpressaoCertificadoAvulsoKXTBeef.h"
#include "printing/U_ImpressaoCertificadoAvulsoLRWAlimentos.h"
#include "printing/U_ImpressaoCertificadoAvulsoPelundo.h"
#include "printing/U_ImpressaoCertificadoAvulsoTarumbo.h"
#include "printing/U_Impressao_Certificado_Avulso_Ostreva.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

void RegistraCertificadosAvulsosBlocos() {
  using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
  const struct {
    const char* rotina;
    void (*imprime)(F&);
  } layouts[] = {
      {"ImprimeCertificadoAvulsoKXTBeef", &ImprimeCertificadoAvulsoKXTBeef},
      {"ImprimeCertificadoAvulsoLRWAlimentos", &ImprimeCertificadoAvulsoLRWAlimentos},
      {"ImprimeCertificadoAvulsoTarumbo", &ImprimeCertificadoAvulsoTarumbo},
      {"ImprimeCertificadoAvulsoPelundo", &ImprimeCertificadoAvulsoPelundo},
      {"ImprimeCertificadoAvulsoCordeva", &ImprimeCertificadoAvulsoCordeva},
      {"ImprimeCertificadoAvulsoOstreva", &ImprimeCertificadoAvulsoOstreva},
  };
  for (const auto& l : layouts) {
    auto* imprime = l.imprime;
    const std::string rotina = l.rotina;
    // The export passes the address of the caller's form variable: these
    // layouts print only from the certificate dialog; another screen (the
    // order certificate screen of a host) finds them not available.
    RegistraLayoutImpressao(rotina, TipoImpressao::CertificadoSanitario, [imprime, rotina](void* formulario) {
      auto* f = dynamic_cast<F*>(*static_cast<QObject**>(formulario));
      if (!f) throw std::runtime_error(TextoLayoutNaoDisponivel(rotina));
      imprime(*f);
    });
  }
}
