#include "platform/fiscal/Tx2.h"

#include "platform/fiscal/FiscalError.h"

#include <cctype>

namespace fiscal {

namespace {
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
[[noreturn]] void fail(int line, const std::string& msg) {
  throw FiscalError("Texto do documento, linha " + std::to_string(line) + ": " + msg);
}
}  // namespace

std::vector<Tx2Document> parseTx2(const std::string& text) {
  std::vector<Tx2Document> docs;
  Tx2Document* doc = nullptr;
  // open blocks inside the current document: kind and part name
  std::vector<std::pair<Tx2Event::Kind, std::string>> open;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = trim(raw);
    if (line.empty()) {
      if (nl == text.size()) break;
      continue;
    }
    if (line == "INCLUIR") {
      if (doc) fail(lineNo, "INCLUIR sem SALVAR do documento anterior");
      docs.push_back({lineNo, {}});
      doc = &docs.back();
      continue;
    }
    if (!doc) {
      // The senders' switch may close a batch as its last line; it belongs to the batch's last document.
      const size_t eq = line.find('=');
      std::string chave = eq == std::string::npos ? std::string() : trim(line.substr(0, eq));
      for (auto& ch : chave) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (docs.empty() || chave != "ignorarmodo")
        fail(lineNo, "linha fora de um documento (falta INCLUIR): \"" + line + "\"");
      docs.back().events.push_back({Tx2Event::Field, line.substr(0, eq), line.substr(eq + 1), lineNo});
      if (nl == text.size()) break;
      continue;
    }
    if (line == "SALVAR") {
      if (!open.empty()) fail(lineNo, "SALVAR com bloco aberto sem fechamento");
      doc = nullptr;
      continue;
    }
    auto push = [&](Tx2Event::Kind k, std::string key = {}) {
      doc->events.push_back({k, std::move(key), {}, lineNo});
    };
    auto close = [&](Tx2Event::Kind openKind, Tx2Event::Kind closeKind, const std::string& name,
                     const char* what) {
      if (open.empty() || open.back().first != openKind || open.back().second != name)
        fail(lineNo, std::string(what) + " sem a abertura correspondente");
      open.pop_back();
      push(closeKind, name);
    };
    if (line == "INCLUIRITEM") {
      for (auto& o : open)
        if (o.first == Tx2Event::OpenItem || o.first == Tx2Event::OpenCobranca)
          fail(lineNo, "INCLUIRITEM dentro de outro bloco");
      open.emplace_back(Tx2Event::OpenItem, "");
      push(Tx2Event::OpenItem);
    } else if (line == "SALVARITEM") {
      close(Tx2Event::OpenItem, Tx2Event::CloseItem, "", "SALVARITEM");
    } else if (line == "INCLUIRCOBRANCA") {
      if (!open.empty()) fail(lineNo, "INCLUIRCOBRANCA dentro de outro bloco");
      open.emplace_back(Tx2Event::OpenCobranca, "");
      push(Tx2Event::OpenCobranca);
    } else if (line == "SALVARCOBRANCA") {
      close(Tx2Event::OpenCobranca, Tx2Event::CloseCobranca, "", "SALVARCOBRANCA");
    } else if (line.rfind("INCLUIRPARTE=", 0) == 0) {
      std::string name = trim(line.substr(13));
      if (name.empty()) fail(lineNo, "INCLUIRPARTE sem nome");
      open.emplace_back(Tx2Event::OpenPart, name);
      push(Tx2Event::OpenPart, name);
    } else if (line.rfind("SALVARPARTE=", 0) == 0) {
      close(Tx2Event::OpenPart, Tx2Event::ClosePart, trim(line.substr(12)), "SALVARPARTE");
    } else {
      size_t eq = line.find('=');
      if (eq == std::string::npos || eq == 0) fail(lineNo, "linha sem chave=valor: \"" + line + "\"");
      Tx2Event ev{Tx2Event::Field, line.substr(0, eq), line.substr(eq + 1), lineNo};
      doc->events.push_back(std::move(ev));
    }
    if (nl == text.size()) break;
  }
  if (doc) fail(lineNo, "documento sem SALVAR");
  if (docs.empty()) throw FiscalError("Texto do documento vazio: nenhum INCLUIR encontrado");
  return docs;
}

}  // namespace fiscal
