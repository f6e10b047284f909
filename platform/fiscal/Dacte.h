#pragma once
#include <string>

class QPagedPaintDevice;

namespace fiscal {

struct DacteOptions {
  std::string logotipo;  // issuer logo (any image Qt reads); missing: printed without
};

// The DACTE (portrait, A4) of the CT-e in `xml`: a cteProc, or the bare CTe of one issued
// in FS-DA or EPEC contingency (marked so). A CT-e in normal emission without its
// authorisation is refused (FiscalError): such a print would pass for a valid document.
// The test environment prints "SEM VALOR FISCAL"; a cancellation (procEventoCTe beside
// the cteProc) prints "CANCELADO". Documents that do not fit go on further sheets.
void exportDactePdf(const std::string& xml, const std::string& pdfFile, const DacteOptions& o);
void printDacte(const std::string& xml, const std::string& printerName, const DacteOptions& o);
int paintDacte(const std::string& xml, QPagedPaintDevice& device, const DacteOptions& o);

}  // namespace fiscal
