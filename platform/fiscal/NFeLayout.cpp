#include "platform/fiscal/NFeLayout.h"

#include <algorithm>
#include <sstream>

namespace fiscal {

namespace {
std::string upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep))
    if (!part.empty()) out.push_back(part);
  return out;
}
}  // namespace

NFeLayout::NFeLayout(const char* table) {
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string key, path, groups;
    if (!(ls >> key >> path >> groups)) continue;
    fields_.push_back({key, split(path, '/'), split(groups, ',')});
  }
  for (size_t i = 0; i < fields_.size(); ++i) index_.emplace_back(upper(fields_[i].key), i);
  std::sort(index_.begin(), index_.end());
}

const NFeLayout& NFeLayout::v400() {
  static const NFeLayout layout(kNFeLayout400);
  return layout;
}

const LayoutField* NFeLayout::find(std::string_view key) const {
  const std::string k = upper(key);
  auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(k, size_t{0}));
  if (it == index_.end() || it->first != k) return nullptr;
  return &fields_[it->second];
}

bool NFeLayout::isConverterKey(std::string_view key) {
  const std::string k = upper(key);
  for (auto p = kNFeConverterKeys; *p; ++p)
    if (upper(*p) == k) return true;
  return false;
}

}  // namespace fiscal
