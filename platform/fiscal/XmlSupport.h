#pragma once
#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fiscal {

inline constexpr const char* kNFeNamespace = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kDSigNamespace = "http://www.w3.org/2000/09/xmldsig#";

// libxml2 (and xmlsec) set up once per process.
void ensureXmlRuntime();

struct XmlDocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Parses text; throws FiscalError with `what` and the parser's reason.
XmlDoc parseXml(const std::string& text, const std::string& what);
// The node (and its subtree) as text, without an XML declaration.
std::string nodeToString(xmlNode* node);
// An element taken out of a larger document (a SOAP body, a batch) as a document of its
// own: its default namespace, when declared on an ancestor, is declared on it.
std::string elementXml(xmlNode* node);
// The whole document, without an XML declaration.
std::string docToString(xmlDoc* doc);

// First element child named `name` (local name), or nullptr.
xmlNode* childElement(xmlNode* parent, const char* name);
// First element anywhere below (or at) `node` named `name`.
xmlNode* findElement(xmlNode* node, const char* name);
std::string elementText(xmlNode* node);
// Text of the first descendant element named `name`; empty when absent.
std::string textOf(xmlNode* node, const char* name);

struct SchemaIssue {
  xmlNode* node = nullptr;
  int line = 0;
  std::string message;
};

// Validates `doc` against the schema file `xsdFile` (cached after the first use).
// Returns the problems found; `ignore` may drop some (by node and message).
std::vector<SchemaIssue> validateAgainst(
    xmlDoc* doc, const std::string& xsdFile,
    const std::function<bool(const SchemaIssue&)>& ignore = {});

// Element order of the NF-e 4.00 schema: children of the elements below infNFe sorted as
// the schema declares them.
class SchemaOrder {
 public:
  // The order read from leiauteNFe_v4.00.xsd in `schemaDir` (cached per folder).
  static const SchemaOrder& forFolder(const std::string& schemaDir);

  // Sorts the element children of `node` (declared by `decl`, an xs:element of the
  // schema) recursively. `unknown` is called for a child that the declaration does not
  // allow; it returns true to drop that child, false to keep it where it is.
  void sort(xmlNode* node, const std::function<bool(xmlNode*)>& unknown) const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace fiscal
