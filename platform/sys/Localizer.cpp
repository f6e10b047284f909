#include "platform/sys/Localizer.h"

#include <fstream>

namespace sys {

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

bool Localizer::LoadFromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  languages_.clear();
  texts_.clear();
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      languages_.push_back(line.substr(1, line.size() - 2));
      texts_.emplace_back();
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos || texts_.empty()) continue;
    texts_.back()[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return true;
}

std::string Localizer::Translate(const std::string& key, const std::string& fallback) const {
  if (!active_ || locale_ < 0 || locale_ >= static_cast<int>(texts_.size())) return fallback;
  auto it = texts_[locale_].find(key);
  return it == texts_[locale_].end() ? fallback : it->second;
}

}  // namespace sys
