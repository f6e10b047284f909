#pragma once
// The manager screens' "Imprime", "Preview" and "Certificados": the ticked
// documents of the page shown (NF-e and NFS-e notes, CT-e, MDF-e) printed or
// previewed through the engines of the manager (MotorImpressao), the rest
// listed for the conference reports, the received documents of the DF-e page
// through the document-manager service. Each manager hands its engines, its
// printer and its service-only step in a TImpressaoTela.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "edoc/U_eDocConferencia.h"
#include "edoc/U_eDocImpressao.h"

class TF_eDoc_Frame;
class TConexaoManagerEdoc;
namespace db {
class Query;
}
namespace ui {
class Component;
}

namespace edocimpressao {

struct TImpressaoTela {
  TF_eDoc_Frame& tela;
  // The engines for one action (created when it starts).
  std::function<std::unique_ptr<MotorImpressao>()> motor;
  // The printer the prints name (empty: the default one).
  std::string impressora;
  // Before the NF-e print and preview: the service is told whether the DANFE
  // shows the taxable unit (service screen only).
  std::function<void()> antesDasNotas;
};

// "Imprime": the received document of an opening from the purchase invoice,
// else the MDF-e, CT-e or notes of the page; the result message; the
// conference report of a cancelled last note printed with the stripe.
void ImprimeFacade(const TImpressaoTela& t);
// "Preview": by page, the CT-e, NFS-e or NF-e preview; a failure in red.
void PreviewFacade(const TImpressaoTela& t);
void PreviewNFe(const TImpressaoTela& t);
void PreviewNFSe(const TImpressaoTela& t);
void PreviewCTe(const TImpressaoTela& t);

// The conference report of the scratch list; previewed, or printed on the
// default printer when `imprime`. False when the list has no document.
bool MostraConferencia(TF_eDoc_Frame& tela, Conferencia tipo, bool cancelado, bool imprime);

// The ticked MDF-e of the page (scratch key 1) with their print columns.
db::Query& SelecionaMDFe(TF_eDoc_Frame& tela, db::Query& selecao);

// The received document of the DF-e page, by the screen's vTipo: "Visualizar"
// downloads its PDF from the service, merges and opens it; "Imprimir" has the
// service print it. An error answer is written in red and stops.
void DocumentoDestinado(TF_eDoc_Frame& tela, TConexaoManagerEdoc& conexao, const std::string& impressora);
// The same through the screen's own service (the service manager's connection
// and printer; the native one the service of the screen's company).
void DocumentoDestinado(TF_eDoc_Frame& tela);

// --- "Certificados": the certificate and transit-guide print dialog of the
// invoices' print subsystem, shown for each ticked authorised NF-e ------------
// The note a dialog prints for, from the manager's selection.
struct NotaCertificado {
  int codigoEmpresa = 0;
  int64_t sequencialNotaSaida = 0;
  std::string cidade;       // the company's city and state
  std::string nomeEmpresa;  // the company's legal name
};
class DialogoCertificado {
public:
  virtual ~DialogoCertificado() = default;
  // Shown modally for the note, then released.
  virtual void Executa(ui::Component* dono, const NotaCertificado& nota) = 0;
};
using FabricaDialogoCertificado = std::function<std::unique_ptr<DialogoCertificado>()>;
// The subsystem installs its dialog here; returns the factory replaced. With
// none, "Certificados" says that the function is not available.
FabricaDialogoCertificado DefineDialogoCertificado(FabricaDialogoCertificado fabrica);
void CertificadosFacade(TF_eDoc_Frame& tela);

}  // namespace edocimpressao
