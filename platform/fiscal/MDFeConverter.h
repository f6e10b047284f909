#pragma once
#include <string>

namespace fiscal {

// One MDF-e text converted to XML.
struct ConvertedMDFe {
  std::string chave;   // 44-digit access key computed from the fields
  std::string xml;     // <MDFe xmlns="http://www.portalfiscal.inf.br/mdfe">...</MDFe>, unsigned
  std::string idLote;  // the text's batch number ("idLote="), when given
};

// MDF-e document text to MDF-e 3.00 XML. The text is the TX2 form of the MDF-e: an optional
// "Formato=tx2" line, the block "incluirenviMDFe" ... "salvarenviMDFe" with the header keys,
// then the blocks of the loading towns, route, unloading towns (with their CT-e and NF-e),
// seals, road modal, CIOT, drivers, trailers, toll vouchers, contractors, insurance (with
// its endorsements), payment, its components and instalments. Markers and keys are read
// without regard to letter case. Keys are placed by the 3.00 table (MDFeLayout300.cpp),
// the access key and its check digit are computed (a given id_3 or cDV_12 must agree),
// the supplementary QR-code group is added, the elements are put in layout order and the
// whole is checked against the layout's structure before it is returned. Every refusal
// (FiscalError) names the key or block and its line.
class MDFeConverter {
 public:
  // `qrCodeUrl`: address of the QR-code query of the MDF-e portal.
  explicit MDFeConverter(std::string qrCodeUrl);
  ConvertedMDFe convert(const std::string& text) const;

 private:
  std::string qrCodeUrl_;
};

}  // namespace fiscal
