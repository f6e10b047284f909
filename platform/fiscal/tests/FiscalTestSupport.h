#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sys/PrivateFiles.h"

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

inline std::vector<std::filesystem::path>& scratchList() {
  static std::vector<std::filesystem::path> list;
  return list;
}

inline void removeScratch() {
  for (const auto& p : scratchList()) {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
  }
}

// A fresh scratch folder for one test, removed when the test process ends.
inline std::filesystem::path scratchDir(const std::string& name) {
  auto& list = scratchList();
  static const bool registered = (std::atexit(removeScratch), true);
  (void)registered;
  std::string prefixo = "talvo_fiscal_" + name + "_";
  for (char& c : prefixo)
    if (c == '/') c = '_';  // one folder of its own, whatever the name holds
  const std::filesystem::path p = sys::NewPrivateFolder(prefixo);
  list.push_back(p);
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

namespace fiscal::test {

// Test certificates made with the openssl tool at test time: a CA, a server certificate
// for 127.0.0.1 and the issuer's A1 certificate (PKCS#12). Nothing is committed.
struct TestPki {
  std::filesystem::path dir;
  std::string password = "senha-de-teste-123";
  std::string caPem() const { return readText((dir / "ca.pem").string()); }
  std::string ca() const { return (dir / "ca.pem").string(); }
  std::string serverCert() const { return (dir / "server.pem").string(); }
  std::string serverKey() const { return (dir / "server.key").string(); }
  std::string clientPfx() const { return (dir / "cliente.pfx").string(); }
  std::string otherPfx() const { return (dir / "outro.pfx").string(); }

  static const TestPki& get() {
    static TestPki pki = make();
    return pki;
  }

 private:
  static TestPki make() {
    TestPki p;
    p.dir = scratchDir("pki");
    const std::string d = p.dir.string();
    const std::string pw = p.password;
    std::string script =
        "set -e; cd '" + d + "';"
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 "
        "  -subj '/CN=Talvo Test CA' >/dev/null 2>&1;"
        "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\n' > san.ext;"
        "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr "
        "  -subj '/CN=127.0.0.1' >/dev/null 2>&1;"
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
        "  -out server.pem -days 30 -extfile san.ext >/dev/null 2>&1;"
        "openssl req -newkey rsa:2048 -nodes -keyout cliente.key -out cliente.csr "
        "  -subj '/CN=FRIGORIFICO EXEMPLO LTDA:11222333000181' >/dev/null 2>&1;"
        "openssl x509 -req -in cliente.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
        "  -out cliente.pem -days 30 >/dev/null 2>&1;"
        "openssl pkcs12 -export -inkey cliente.key -in cliente.pem -out cliente.pfx "
        "  -passout pass:" + pw + " >/dev/null 2>&1;"
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout outro.key -out outro.pem -days 30 "
        "  -subj '/CN=Outro' >/dev/null 2>&1;"
        "openssl pkcs12 -export -inkey outro.key -in outro.pem -out outro.pfx "
        "  -passout pass:" + pw + " >/dev/null 2>&1;";
    writeText(d + "/make.sh", script);
    std::string out;
    if (run("bash '" + d + "/make.sh'", &out) != 0)
      throw std::runtime_error("openssl failed: " + out);
    return p;
  }
};

}  // namespace fiscal::test
