#pragma once
// The root of a received supplier document, read before any import screen exists: only the
// processed documents (nfeProc, cteProc, in the tax authority's namespaces) carry the
// authorisation protocol the import binds; their root's versao picks the import screen.
#include <stdexcept>
#include <string>

namespace compras {

// The refusal of a document of the tax authority without the authorisation protocol (bare NFe or
// CTe, any other root in the NF-e or CT-e namespace).
extern const char* const kXmlSemProtocolo;
// The refusal of a document whose access key is not 44 digits with their check digit.
extern const char* const kChaveInvalida;
// The refusal of a document whose access key disagrees with its own fields (state, year and
// month of issue, the issuer's CNPJ or CPF, model, series, number): followed by what differs.
extern const char* const kChaveNaoConfere;
// The refusal of a root outside the NF-e and CT-e namespaces (an nfeProc without its namespace too).
extern const char* const kXmlForaDoLeiaute;
// The refusal of an NF-e of a layout no screen reads.
extern const char* const kXmlComDoisDocumentos;
extern const char* const kVersaoNaoSuportada;

// What the root says: "NFE" or "CTE", the root's versao as written, and the document's access key
// (the Id of infNFe or infCte without its "NFe"/"CTe": 44 digits with their check digit).
struct RaizXml {
  std::string especie;
  std::string versao;
  std::string chave;
};

// A received document refused by its root; nothing was read from it.
class RaizXmlRecusada : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the root of the bytes as received. A text that is no XML, a root other than nfeProc or
// cteProc, or one outside its namespace raises RaizXmlRecusada (the protocol's text for a root of
// those namespaces that is not a processed document, kXmlForaDoLeiaute for any other namespace),
// and so does an access key that is not one (kChaveInvalida) or not this document's (kChaveNaoConfere).
RaizXml LeRaizXml(const std::string& bytes);

// The import screen of a document: V3 the NF-e 4.00 screen (NF-e 4.00, CT-e 3.00 and 4.00), V2
// the NF-e 3.10 screen (NF-e 3.10, CT-e 2.00 and any other CT-e layout), Antiga the NF-e 2.00 /
// CT-e 1.04 layouts, NaoSuportada an NF-e of any other layout.
enum class TelaImportacao { V3, V2, Antiga, NaoSuportada };
TelaImportacao RotaImportacao(const RaizXml& raiz);

}  // namespace compras
