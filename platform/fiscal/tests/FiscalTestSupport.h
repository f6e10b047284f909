#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fiscal::test {

inline std::string schemaDir() { return std::string(TALVO_REFERENCE_DIR) + "/nfe-xsd/PL_009_V4"; }

inline std::string fixturePath(const std::string& name) {
  return std::string(TALVO_SOURCE_DIR) + "/platform/fiscal/tests/fixtures/" + name;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string fixture(const std::string& name) { return readText(fixturePath(name)); }

// Replaces the first line starting with `startsWith` by `replacement` (lines may be empty
// to delete); returns the new text.
inline std::string replaceLine(const std::string& text, const std::string& startsWith,
                               const std::string& replacement) {
  std::istringstream in(text);
  std::ostringstream out;
  std::string line;
  bool done = false;
  while (std::getline(in, line)) {
    if (!done && line.rfind(startsWith, 0) == 0) {
      done = true;
      if (!replacement.empty()) out << replacement << "\n";
      continue;
    }
    out << line << "\n";
  }
  return out.str();
}

// A fresh scratch folder for one test.
inline std::filesystem::path scratchDir(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() /
           ("talvo_fiscal_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// Runs a shell command and returns its exit status; output goes to `output`.
inline int run(const std::string& cmd, std::string* output = nullptr) {
  std::string full = cmd + " 2>&1";
  FILE* p = ::popen(full.c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = ::pclose(p);
  if (output) *output = out;
  return WEXITSTATUS(rc);
}

}  // namespace fiscal::test
