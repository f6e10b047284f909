#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fiscal {

extern const char* const kNFeLayout400;
extern const char* const kNFeConverterKeys[];

// One key of the document text and where its value goes in the NF-e XML.
struct LayoutField {
  std::string key;                  // as in the table, e.g. "vBC_N15"
  std::vector<std::string> path;    // steps from infNFe; last is the element or "@attr"
  std::vector<std::string> groups;  // blocks in which the key may stand
};

class NFeLayout {
 public:
  // The 4.00 layout (technical notes up to 2023.004).
  static const NFeLayout& v400();

  // Case-insensitive lookup; nullptr for an unknown key.
  const LayoutField* find(std::string_view key) const;
  static bool isConverterKey(std::string_view key);

 private:
  explicit NFeLayout(const char* table);
  std::vector<LayoutField> fields_;
  std::vector<std::pair<std::string, size_t>> index_;  // upper-cased key -> field
};

}  // namespace fiscal
