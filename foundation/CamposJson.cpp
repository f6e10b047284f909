#include "foundation/CamposJson.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Depth first, members in order: into objects and into an array's first element. A member that
// matches with an empty value ends the search of its own object; the enclosing one goes on.
bool Procura(const Json& o, const std::string& campo, std::string& achado) {
  if (!o.is_object()) return false;
  for (auto it = o.begin(); it != o.end(); ++it) {
    const Json& v = it.value();
    if (v.is_object()) {
      if (Procura(v, campo, achado)) return true;
    } else if (v.is_array()) {
      // Its first element must be an object: an empty array or anything else ends the search with nothing.
      if (v.empty() || !v.front().is_object()) throw std::runtime_error("array without an object first");
      if (Procura(v.front(), campo, achado)) return true;
    } else if (Maiusculas(Apara(it.key())) == campo) {
      const std::string texto = v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
      if (texto.empty()) return false;
      achado = texto;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string getCamposJsonString(const std::string& json, const std::string& campo) {
  // Read in its ASCII form: a letter outside ASCII is one "?".
  std::string ascii;
  for (size_t i = 0; i < json.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(json[i]);
    if (c < 0x80) ascii += static_cast<char>(c);
    else if ((c & 0xC0) != 0x80) ascii += '?';
  }
  const Json raiz = Json::parse(ascii, nullptr, false);
  // The reply's top value must be an object.
  if (raiz.is_discarded() || !raiz.is_object()) return {};
  std::string achado;
  try {
    return Procura(raiz, Maiusculas(Apara(campo)), achado) ? achado : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

