#pragma once
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fiscal {

inline constexpr const char* kMDFeNamespace = "http://www.portalfiscal.inf.br/mdfe";

// One key of the MDF-e document text and where its value goes in the XML.
struct MDFeField {
  std::string key;                // as in the table, e.g. "cMunDescarga_46"
  std::vector<std::string> path;  // steps from infMDFe; "x[]" the current occurrence, "@a" an
                                  // attribute; empty: a key layout 3.00 no longer has
  std::string block;              // the block the key stands in ("enviMDFe", "Rodo" ...)
  bool converterOnly = false;     // idLote, versao: read by the converter, not placed
};

// A block of the text ("incluir<name>" ... "salvar<name>").
struct MDFeBlock {
  std::string name;      // as in the table; the text may write it in any letter case
  std::string parent;    // the block it must stand in; empty: at the top of the text
  std::string instance;  // the repeating element one block opens ("ide/infMunCarrega[]")
  std::string needs;     // an occurrence that must exist before (a Comp needs its infPag)
  bool once = false;     // at most one in a text
  bool absent = false;   // a block layout 3.00 no longer has (paper documents)
};

// The MDF-e 3.00 document text: keys, blocks (MDFeLayout300.cpp, as data).
class MDFeLayout {
 public:
  static const MDFeLayout& v300();
  // Case-insensitive lookups; nullptr when unknown.
  const MDFeField* field(std::string_view key) const;
  const MDFeBlock* block(std::string_view name) const;

 private:
  MDFeLayout();
  std::vector<MDFeField> fields_;
  std::vector<MDFeBlock> blocks_;
  std::unordered_map<std::string, size_t> byKey_;  // upper-cased key -> field
};

// A place where an MDF-e message does not follow the layout manual.
struct MDFeStructureIssue {
  xmlNode* node = nullptr;  // the element at fault (or the parent lacking a child)
  std::string message;      // names the element and what is wrong
};

// Structure of the MDF-e 3.00 messages after the published layout manual (the official
// schemas are not at hand): element order, required and repeated elements, choices,
// attribute and value patterns, the access key and its check digit, the supplementary
// QR-code group. Covers MDFe, eventoMDFe (cancellation, closing), consSitMDFe and
// consStatServMDFe. Signature elements are left to the signature check.
class MDFeStructure {
 public:
  static const MDFeStructure& v300();

  // Puts the element children below `node` (an MDFe, infMDFe or any element the rules
  // know) in layout order; children the rules do not know are left at the end.
  void sort(xmlNode* node) const;
  // Problems found below and at `root`, in document order; empty when it conforms.
  std::vector<MDFeStructureIssue> check(xmlNode* root) const;

  struct Impl;

 private:
  std::shared_ptr<const Impl> impl_;
};

}  // namespace fiscal
