#pragma once
// Localisation of the grid components' own texts from an INI file: each
// section is one language (in file order), each key a text resource.
#include <map>
#include <string>
#include <vector>

namespace sys {

class Localizer {
public:
  // Reads the file; false when it cannot be read (the localizer stays inactive).
  bool LoadFromFile(const std::string& path);
  const std::vector<std::string>& Languages() const { return languages_; }
  // Index into Languages(), counted from 0.
  int Locale() const { return locale_; }
  void SetLocale(int index) { locale_ = index; }
  bool Active() const { return active_; }
  void SetActive(bool on) { active_ = on; }
  // The translation of key in the selected language, or fallback when none.
  std::string Translate(const std::string& key, const std::string& fallback) const;

private:
  std::vector<std::string> languages_;
  std::vector<std::map<std::string, std::string>> texts_;
  int locale_ = 0;
  bool active_ = false;
};

}  // namespace sys
