#pragma once
// Print exports called as the ERP calls them. The host knows each export's
// kind from the plug-ins' own list, builds the objects of that kind from the
// database — the issued-invoice form with its data sets positioned on the
// invoices asked for, the service-invoice screen standing on them, or the
// titles of those invoices with a printer object —
// calls the export by its exact name and hands every job the layout closes to
// the caller: to a file (page grids as text, or PDF) or to the preview.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "host/CertificadoAvulso.h"
#include "host/Host.h"
#include "platform/print/ImpressoraMatricial.h"

namespace host {

struct PrintExport {
  std::string name;
  TipoImpressao kind;
  std::string library;  // the plug-in that declares it
};
// billingpatch's 111 and orderpatch's 38 print exports.
const std::vector<PrintExport>& KnownPrintExports();
const PrintExport* KnownPrintExport(const std::string& name);
// The entry of that library when both declare the name, else the first.
const PrintExport* KnownPrintExport(const std::string& name, const std::string& library);
// billingpatch's certificates and guides: they print an invoice (SEQUENCIAL_NOTA_SAIDA of the
// session's company) on the certificate and guide dialog; orderpatch's print orders on the
// certificate screen.
bool PrintsOnTheCertificateDialog(const PrintExport& e);
// The kind as the menu names it, in Portuguese.
std::string KindCaption(TipoImpressao kind);
// What the menu shows for an export: the layout's firm and its document
// ("Vessaro Continuo - Nota fiscal de saída"); the export's name goes to its tooltip.
std::string PrintCaption(const PrintExport& e);
// The caption of a known export by its name; the name itself for one the host does not know.
std::string PrintCaption(const std::string& exportName);
// Whether the host builds the objects an export of the kind takes.
bool HostBuildsKind(TipoImpressao kind);

// A known print export that a loaded library actually exports.
struct FoundPrint {
  Plugin* plugin = nullptr;
  const PrintExport* exp = nullptr;
  std::vector<StandAloneItem> items;  // the stand-alone certificate screen's typed items
};
std::vector<FoundPrint> FindPrintExports(const std::vector<std::unique_ptr<Plugin>>& plugins);

// What the host sends a print export: its name and the invoice keys
// (SEQUENCIAL_NOTA_SAIDA), as typed.
struct PrintRequest {
  std::string exportName;
  std::vector<std::string> keys;
  // Returns: the rural property chosen on the return screen (0: none; -1: the current return's own);
  // stand-alone invoices: the property chosen on their screen (0 or -1: none).
  double ruralProperty = -1;
};

// Checks a request before anything is written to the database: no loaded
// library exports the name (HostError Export); it is not a print export, or
// one whose objects the host does not build (Usage); no key, a key that is
// not a number or not an invoice of the session's company (Document).
// Returns the export and the keys as numbers.
FoundPrint CheckPrint(HostSession& session, const std::vector<std::unique_ptr<Plugin>>& plugins,
                      const PrintRequest& request, std::vector<double>& keys);

// Each job the layout closes, with the printer object that closed it.
using JobSink = std::function<void(const print::Trabalho&, print::ImpressoraMatricial&)>;

// Builds the objects of the export's kind on the session for the invoices,
// calls the export and sends every closed job to `sink` instead of a printer.
// `headless` answers the printer set-up and print dialogs without showing them, and
// every message, input box (the `answers` in order, then their defaults) and
// modal window of the layout on the error output (RespostasHeadless). A failure
// of the export (a layout not available yet included) is raised as
// HostError(Export) with the export's name and text.
// Returns (ID_DEVOLUCAO_CLIENTE keys) go through the stand-in return screen,
// the first key its current return, `ruralProperty` as in PrintRequest.
void RunPrint(HostSession& session, const FoundPrint& found, const std::vector<double>& keys, const JobSink& sink,
              bool headless, double ruralProperty = -1, const std::vector<std::string>& answers = {});

// The stand-alone certificate screen of the export on the session's company,
// shown for the clerk to type and print; every job goes to `sink`.
void RunStandAloneScreen(HostSession& session, const FoundPrint& found, const JobSink& sink);

// Writes the jobs to a file: PDF when the name ends in ".pdf", else every
// page's character grid as text. Raises HostError(Export) when it cannot.
void WriteJobs(const std::vector<print::Trabalho>& jobs, const std::string& path);

}  // namespace host
