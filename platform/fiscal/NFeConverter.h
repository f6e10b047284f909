#pragma once
#include <string>
#include <utility>
#include <vector>

namespace fiscal {

// One document of a batch converted to NF-e 4.00 XML.
struct ConvertedNFe {
  std::string chave;  // 44-digit access key computed from the fields
  std::string xml;    // <NFe xmlns="http://www.portalfiscal.inf.br/nfe">...</NFe>, unsigned
  int firstLine = 0;  // line of its INCLUIR in the batch text
  // Lines meant for the converter only (printer, e-mail, single-send switch), as written.
  std::vector<std::pair<std::string, std::string>> extras;
};

// Document text ("TX2") to NF-e 4.00 XML: keys are looked up in the 4.00 field table,
// elements are put in the order of the official schema, the access key and its check
// digit are computed, and the result is validated against nfe_v4.00.xsd (the signature
// still missing) and against the authority's rules on its own numbers (NFeRules.h)
// before it is returned. The text may come in Windows-1252 (TextEncoding.h). Every
// refusal names the key and the line.
class NFeConverter {
 public:
  explicit NFeConverter(std::string schemaDir);
  std::vector<ConvertedNFe> convert(const std::string& batchText) const;
  const std::string& schemaDir() const { return schemaDir_; }

 private:
  std::string schemaDir_;
};

}  // namespace fiscal
