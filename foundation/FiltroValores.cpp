#include "foundation/FiltroValores.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "platform/db/DelphiDate.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/Controls.h"

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

ClasseCampoFiltro ClasseDoCampo(db::FieldType tipo) {
  switch (tipo) {
    case db::FieldType::Date:
    case db::FieldType::DateTime:
      return ClasseCampoFiltro::Data;
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Boolean:
      return ClasseCampoFiltro::Numero;
    default:
      return ClasseCampoFiltro::Texto;
  }
}

std::string LiteralTexto(const std::string& texto) {
  std::string out = "'";
  for (char c : texto) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

bool LiteralData(const std::string& texto, std::string& literal) {
  db::TDateTime d = 0;
  if (!ui::DateEdit::ParseDate(texto, d)) return false;
  literal = "TO_DATE('" + ui::DateEdit::FormatDate(d) + "', 'DD-MM-YYYY')";
  return true;
}

bool LiteralNumero(const std::string& texto, std::string& literal) {
  static const std::regex numero(R"(^([+-]?)(\d+)(?:[.,](\d+))?$)");
  std::smatch m;
  const std::string t = Trim(texto);
  if (!std::regex_match(t, m, numero)) return false;
  literal = (m[1] == "-" ? "-" : "") + m[2].str();
  if (m[3].matched) literal += "." + m[3].str();
  return true;
}

std::string LiteralFiltro(ClasseCampoFiltro classe, const std::string& valor, const std::string& dataInvalida,
                          const std::string& numeroInvalido) {
  std::string literal;
  switch (classe) {
    case ClasseCampoFiltro::Texto:
      return LiteralTexto(valor);
    case ClasseCampoFiltro::Data:
      if (!LiteralData(valor, literal)) throw ValorFiltroInvalido(dataInvalida);
      return literal;
    case ClasseCampoFiltro::Numero:
      if (!LiteralNumero(valor, literal)) throw ValorFiltroInvalido(numeroInvalido);
      return literal;
  }
  return LiteralTexto(valor);
}

std::vector<std::string> ItensDaLista(const std::string& lista) {
  std::vector<std::string> itens;
  std::string atual;
  bool emAspas = false, citado = false;
  auto fecha = [&] {
    itens.push_back(citado ? atual : Trim(atual));
    atual.clear();
    citado = false;
  };
  for (size_t i = 0; i < lista.size(); ++i) {
    const char c = lista[i];
    if (emAspas) {
      if (c == '\'') {
        if (i + 1 < lista.size() && lista[i + 1] == '\'') {
          atual += '\'';
          ++i;
        } else {
          emAspas = false;
        }
      } else {
        atual += c;
      }
    } else if (c == '\'' && Trim(atual).empty()) {
      atual.clear();
      emAspas = citado = true;
    } else if (c == ',') {
      fecha();
    } else if (!(citado && (c == ' ' || c == '\t'))) {
      atual += c;
    }
  }
  if (!atual.empty() || citado || !itens.empty()) fecha();
  return itens;
}

std::string ProblemaNaCondicao(const std::string& condicao) {
  int nivel = 0;
  for (const db::SqlToken& t : db::TokenizeSql(condicao)) {
    if (t.kind == db::TokenKind::Comment) return "comentários não são permitidos no critério";
    if (t.kind == db::TokenKind::String) {
      if (t.text.size() < 2 || t.text.back() != '\'' || std::count(t.text.begin(), t.text.end(), '\'') % 2 != 0)
        return "texto sem aspas de fechamento";
    }
    if (t.kind == db::TokenKind::QuotedIdent) {
      // SQLite also quotes names with [ ] and ` `; Oracle does not, and a
      // criterion that uses them is trying to hide a quote or a parenthesis.
      if (t.text[0] != '"') return "colchetes e crases não são permitidos no critério";
      if (t.text.size() < 2 || t.text.back() != '"') return "nome de campo sem aspas de fechamento";
    }
    if (t.kind != db::TokenKind::Symbol) continue;
    if (t.text == ";") return "';' não é permitido no critério";
    if (t.text == "(") ++nivel;
    if (t.text == ")" && --nivel < 0) return "parênteses não balanceados";
  }
  if (nivel != 0) return "parênteses não balanceados";
  return {};
}
