#pragma once
// The hooks one library reports for `talvo-host --call TalvoDiagnostico=ganchos`: its
// "name=state" lines, read from the diagnostic's whole output.
#include <map>
#include <sstream>
#include <string>

namespace frame_tests {

inline std::map<std::string, std::string> Ganchos(const std::string& saida, const std::string& plugin) {
  std::map<std::string, std::string> r;
  std::istringstream in(saida);
  std::string linha;
  bool dentro = false;
  while (std::getline(in, linha)) {
    if (linha == plugin + " TalvoDiagnostico:") {
      dentro = true;
      continue;
    }
    const size_t igual = linha.find('=');
    if (!dentro || igual == std::string::npos) {
      dentro = false;
      continue;
    }
    r[linha.substr(0, igual)] = linha.substr(igual + 1);
  }
  return r;
}

}  // namespace frame_tests
