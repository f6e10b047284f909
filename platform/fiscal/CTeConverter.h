#pragma once
#include <string>
#include <vector>

namespace fiscal {

// One CT-e of a document text converted to XML.
struct ConvertedCTe {
  std::string chave;   // the 44-digit access key
  std::string versao;  // layout: "2.00", "3.00" or "4.00"
  std::string xml;     // <CTe xmlns="http://www.portalfiscal.inf.br/cte">...</CTe>, unsigned
  int firstLine = 0;   // line of its "incluirCTe"
};

// CT-e document text to XML. The text may open with "Formato=tx2"; each CT-e is
// "incluirCTe" ... "salvarCTe" (the main group) followed by its blocks, each framed by
// "incluir<block>" and "salvar<block>". The layout follows the text's versao_2; keys are
// looked up in that layout's field table, elements put in layout order, the access key
// checked against its fields and its check digit, the supplementary QR-code group added
// (3.00 and 4.00) and the structure checked before the XML is returned. Every refusal
// names the line, the key or the element.
class CTeConverter {
 public:
  // `qrCodeUrl`: address of the authority's QR-code query (3.00 and 4.00).
  explicit CTeConverter(std::string qrCodeUrl);
  std::vector<ConvertedCTe> convert(const std::string& text) const;

 private:
  std::string qrCodeUrl_;
};

}  // namespace fiscal
