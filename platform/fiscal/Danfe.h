#pragma once
#include <string>

class QPagedPaintDevice;

namespace fiscal {

struct DanfeOptions {
  // Issuer logo (any image Qt reads); a missing or unreadable file prints without it.
  std::string logotipo;
};

// The DANFE (portrait, A4) of every NF-e in `xml`: an nfeProc, a bare NFe (contingency)
// or a batch holding several of them, each note with its own sheets. A note is refused
// (FiscalError) when its protocol belongs to another key, when the protocol neither
// authorises nor denies it, when it was issued in normal emission or in SVC contingency
// (tpEmis 6, 7) and carries no protocol at all: such a print would pass for a valid
// document; and when it is a consumer note (model 65), which has a print of its own.

// Writes the PDF atomically: a failed export leaves no partial file behind.
void exportDanfePdf(const std::string& xml, const std::string& pdfFile, const DanfeOptions& o);

// Prints on the named printer (empty: the system's default printer).
void printDanfe(const std::string& xml, const std::string& printerName, const DanfeOptions& o);

// Paints on a device whose painting has not begun (PDF writer, printer); sets A4
// portrait with no margins. Returns the number of sheets painted.
int paintDanfe(const std::string& xml, QPagedPaintDevice& device, const DanfeOptions& o);

}  // namespace fiscal
