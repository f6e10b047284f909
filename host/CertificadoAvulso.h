#pragma once
// The stand-alone certificate screen (F_CertificadoInspecaoAvulsa) as the ERP
// opens it for orderpatch's two stand-alone exports, the Dranvik certificate
// and guide: the clerk types the items (product, weight, volumes, nature of
// the packages) and the certificate's data, then prints; the screen's
// printer shows its preview first.
#include <string>
#include <vector>

class TF_CertificadoInspecaoAvulsa;

namespace host {

class HostSession;

struct StandAloneItem {
  int product = 0;
  double weight = 0;
  double volumes = 0;
  std::string nature;
};

// Whether the export prints from the stand-alone certificate screen.
bool StandAloneCertificateExport(const std::string& name);

// The items of --print, each "produto:peso:volumes[:natureza]" with the
// product's SEQUENCIAL_PRODUTO and numbers written with a point; raises
// HostError(Usage) for a malformed one and HostError(Document) for an
// unknown product.
std::vector<StandAloneItem> ParseStandAloneItems(HostSession& session, const std::vector<std::string>& keys);

// Opens the screen's printer job, hands the export the address of the
// screen's variable and closes the job after it returns.
void PrintStandAlone(TF_CertificadoInspecaoAvulsa& screen, void* fn);

// The host's part of the screen: the item row (product, weight, volumes,
// nature, "Incluir", "Excluir") and "Imprimir", which prints through the
// export; shown modally until the clerk closes it.
void ShowStandAloneScreen(TF_CertificadoInspecaoAvulsa& screen, HostSession& session, void* fn);
// The same row and button without showing (tests look at it and click it).
void BuildStandAloneScreen(TF_CertificadoInspecaoAvulsa& screen, HostSession& session, void* fn);

}  // namespace host
