#pragma once
#include <string>

class QPagedPaintDevice;

namespace fiscal {

struct DamdfeOptions {
  // Issuer logo (any image Qt reads); a missing or unreadable file prints without it.
  std::string logotipo;
};

// The DAMDFE (A4 portrait) of the manifest in `xml`: an mdfeProc, or the signed MDFe of a
// manifest issued in contingency (tpEmis 2), optionally followed by the procEventoMDFe of
// its cancellation, which marks the print "CANCELADO". Refused (FiscalError): no
// manifest, a protocol of another key or one that does not authorise, a normal-emission
// manifest without protocol. Test-environment manifests carry "SEM VALOR FISCAL"; those
// issued in contingency "EMITIDO EM CONTINGÊNCIA". Documents, drivers and trailers that do
// not fit go on further sheets, which repeat the header.

// Writes the PDF atomically: a failed export leaves no partial file behind.
void exportDamdfePdf(const std::string& xml, const std::string& pdfFile, const DamdfeOptions& o);

// Prints on the named printer (empty: the system's default printer).
void printDamdfe(const std::string& xml, const std::string& printerName, const DamdfeOptions& o);

// Paints on a device whose painting has not begun; returns the number of sheets.
int paintDamdfe(const std::string& xml, QPagedPaintDevice& device, const DamdfeOptions& o);

}  // namespace fiscal
