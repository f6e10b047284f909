// TALVO.PKG_ERRO: turns a raw database error text into the text a clerk reads.
#include <regex>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The translation, or "" when the package has none for this text.
std::string Translate(const std::string& raw) {
  static const std::regex code(R"(ORA-(\d{5}): ?)");
  std::smatch m;
  if (!std::regex_search(raw, m, code)) return {};
  const int n = std::stoi(m[1]);
  if (n >= 20000 && n <= 20999) {
    // A business refusal: its own text, without the code and the call stack lines.
    std::string text = m.suffix();
    static const std::regex nextOra(R"(\s*(\r?\n)?\s*ORA-\d{5}:)");
    std::smatch rest;
    if (std::regex_search(text, rest, nextOra)) text = text.substr(0, rest.position(0));
    return text;
  }
  switch (n) {
    case 1: return "Já existe um registro com esta chave.";
    case 1400: return "Um campo obrigatório não foi preenchido.";
    case 2291: return "O registro relacionado não foi encontrado.";
    case 2292: return "O registro não pode ser excluído porque possui registros dependentes.";
    case 54: return "O registro está sendo alterado por outro usuário. Tente novamente.";
    case 1017: return "Usuário ou senha inválidos.";
    default: return {};
  }
}

std::string Text(std::vector<db::Value>& a) { return a.empty() ? std::string() : a[0].AsString(); }

}  // namespace

void RegisterPkgErro() {
  db::RegisterRoutine("TALVO.PKG_ERRO.MENSAGEM_ERRO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        std::string raw = Text(a);
                        std::string t = Translate(raw);
                        return db::Value(t.empty() ? raw : t);
                      });
  db::RegisterRoutine("TALVO.PKG_ERRO.MENSAGEM_PKG", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return db::Value(Translate(Text(a))); });
}

}  // namespace database::packages
