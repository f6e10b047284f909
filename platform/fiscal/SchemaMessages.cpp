#include "platform/fiscal/SchemaMessages.h"

#include <regex>
#include <vector>

namespace fiscal {

namespace {

// "{http://...}vProd" -> "vProd"
std::string LocalName(const std::string& q) {
  const size_t close = q.rfind('}');
  return close == std::string::npos ? q : q.substr(close + 1);
}

// "{ns}CNPJ, {ns}CPF" -> "CNPJ, CPF"
std::string Names(const std::string& list) {
  static const std::regex name(R"((?:\{[^}]*\})?([A-Za-z_][\w.-]*))");
  std::string out;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it) {
    if (!out.empty()) out += ", ";
    out += (*it)[1].str();
  }
  return out;
}

using Texto = std::string (*)(const std::string& campo, const std::smatch& m);
struct Kind {
  std::regex re;
  Texto text;
};

}  // namespace

std::string SchemaMessageInPortuguese(const std::string& message) {
  static const std::regex head(R"(^Element '([^']*)'(?:, attribute '([^']*)')?: ([\s\S]*)$)");
  std::string resto = message;
  while (!resto.empty() && (resto.back() == '\n' || resto.back() == '.' || resto.back() == ' ')) resto.pop_back();
  std::string campo;
  std::smatch m;
  if (std::regex_match(resto, m, head)) {
    campo = LocalName(m[1].str());
    if (m[2].matched) campo += " (atributo " + m[2].str() + ")";
    resto = m[3].str();
  }
  const std::string oCampo = campo.empty() ? std::string("o documento") : "o campo " + campo;
  static const std::vector<Kind> kinds = {
      {std::regex(R"(^\[facet 'pattern'\] The value '([\s\S]*)' is not accepted by the pattern '[\s\S]*'$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " tem o valor '" + x[1].str() + "', fora do formato exigido";
       }},
      {std::regex(R"(^\[facet 'maxLength'\] The value has a length of '(\d+)'; this exceeds the allowed maximum length of '(\d+)'$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " tem " + x[1].str() + " caracteres, acima do máximo de " + x[2].str();
       }},
      {std::regex(R"(^\[facet 'minLength'\] The value has a length of '(\d+)'; this underruns the allowed minimum length of '(\d+)'$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " tem " + x[1].str() + " caracteres, abaixo do mínimo de " + x[2].str();
       }},
      {std::regex(R"(^\[facet 'enumeration'\] The value '([\s\S]*)' is not an element of the set \{[\s\S]*\}$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " tem o valor '" + x[1].str() + "', que não é um dos valores permitidos";
       }},
      {std::regex(R"(^'([\s\S]*)' is not a valid value of the (?:local )?(?:atomic|union|list) type(?: '[\s\S]*')?$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " tem o valor '" + x[1].str() + "', que não é válido para ele";
       }},
      {std::regex(R"(^This element is not expected\. Expected is (?:one of )?\( ?([\s\S]*?) ?\)$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " não era esperado nesta posição (esperado: " + Names(x[1].str()) + ")";
       }},
      {std::regex(R"(^This element is not expected$)"),
       [](const std::string& c, const std::smatch&) { return c + " não era esperado nesta posição"; }},
      {std::regex(R"(^Missing child element\(s\)\. Expected is (?:one of )?\( ?([\s\S]*?) ?\)$)"),
       [](const std::string& c, const std::smatch& x) { return c + " está incompleto: falta " + Names(x[1].str()); }},
      {std::regex(R"(^The attribute '([^']*)' is required but missing$)"),
       [](const std::string& c, const std::smatch& x) { return c + " está sem o atributo obrigatório " + x[1].str(); }},
      {std::regex(R"(^The attribute '([^']*)' is not allowed$)"),
       [](const std::string& c, const std::smatch& x) {
         return c + " tem o atributo " + x[1].str() + ", que não é permitido";
       }},
  };
  for (const Kind& k : kinds) {
    std::smatch x;
    if (std::regex_match(resto, x, k.re)) return k.text(oCampo, x);
  }
  return oCampo + " não segue o esquema do documento";
}

}  // namespace fiscal
