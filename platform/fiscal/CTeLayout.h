#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace fiscal {

inline constexpr const char* kCTeNamespace = "http://www.portalfiscal.inf.br/cte";

// One key of the CT-e document text, the block it stands in and where its value goes.
struct CTeField {
  std::string key;                // as written, e.g. "vTPrest_228"
  std::string block;              // "CTe" (main group) or the block name, e.g. "InfNFe"
  std::vector<std::string> path;  // steps from infCte; "x[]" repeats; last "@a" an attribute;
                                  // empty: the layout has no such element (the value is dropped)
};

// One child rule of an element: its name (alternatives joined by "|") and how often.
struct CTeChildRule {
  std::vector<std::string> names;
  int min = 1;
  int max = 1;  // -1: unbounded
};

// A structure problem: the element path and what is wrong.
struct CTeStructureIssue {
  std::string path;
  std::string message;
  _xmlNode* node = nullptr;  // the element at fault (or the parent missing a child)
};

// The CT-e layout of one version (2.00, 3.00, 4.00), kept as data: the field table of the
// document text and the structure rules of the published layout manual (element order,
// required elements, value patterns, the access key and the supplementary QR-code group).
class CTeLayout {
 public:
  // nullptr for a version that is not one of the three.
  static const CTeLayout* forVersion(std::string_view versao);

  const std::string& version() const { return version_; }
  // Case-insensitive; the field of `key` in `block`, or nullptr.
  const CTeField* find(std::string_view key, std::string_view block) const;
  // Blocks in which `key` may stand (empty for an unknown key).
  std::vector<std::string> blocksOf(std::string_view key) const;
  // Where a block's new occurrence starts (e.g. "InfNFe" -> "infCTeNorm/infDoc/infNFe[]"),
  // and the block it must stand in ("CTe" for top level); empty for an unknown block.
  std::string blockInstance(std::string_view block) const;
  std::string blockParent(std::string_view block) const;

  // Children of `parent` sorted in layout order (recursively); a child the layout does not
  // allow there goes last (the check then names it).
  void sort(_xmlNode* parent) const;
  // Checks a <CTe> element (signature optional) against the layout; empty when sound.
  std::vector<CTeStructureIssue> check(_xmlNode* cte) const;
  bool hasQrCode() const { return version_ != "2.00"; }

  const std::vector<CTeChildRule>* rulesOf(const std::string& element) const;

 private:
  CTeLayout(std::string version, const char* fields, const char* structure,
            const char* patterns);
  std::string version_;
  std::vector<CTeField> fields_;
  std::multimap<std::string, size_t> index_;  // upper-cased key -> field
  std::map<std::string, std::pair<std::string, std::string>> blocks_;  // block -> instance, parent
  std::map<std::string, std::vector<CTeChildRule>> rules_;
  std::map<std::string, std::string> patterns_;  // element -> regular expression
};

// The tables, one per layout (CTeLayout200.cpp ...), and what the three share.
extern const char* const kCTeFields200;
extern const char* const kCTeFields300;
extern const char* const kCTeFields400;
extern const char* const kCTeStructure200;
extern const char* const kCTeStructure300;
extern const char* const kCTeStructure400;
extern const char* const kCTePatterns;

}  // namespace fiscal
