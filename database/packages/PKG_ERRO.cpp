// TALVO.PKG_ERRO: turns a raw database error text into the text a clerk reads.
#include <cctype>
#include <map>
#include <regex>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

// What a clerk reads when a number the database keeps once is taken again: the screens' own
// refusal where they have one, by the unique key's name in upper case.
const std::map<std::string, std::string>& RecusasDeChave() {
  // Built once, on the first call, and shared by reference afterwards. A new key must be written
  // in capitals with its schema, because RecusaDeChave raises the name to capitals before it looks
  // here.
  static const std::map<std::string, std::string> recusas = {
      {"TALVO_NFE.UK_NOTA_FISCAL_NUMERO", "Já existe um documento fiscal da empresa com este modelo, série e número!"},
      {"TALVO_FIS.UK_CTE_NUMERO", "Já existe um CT-e da empresa com esta série e número!"},
      {"TALVO_FIS.UK_CTE_CHAVE", "Já existe um documento fiscal com esta chave de acesso!"},
      {"TALVO_FIS.UK_MDFE_CHAVE", "Já existe um documento fiscal com esta chave de acesso!"},
      {"TALVO_FIS.UK_MDFE_NUMERO", "Já existe um MDF-e da empresa com esta série e número!"},
      {"TALVO_PEC.UK_FRETE_CTRC_NUMERO", "Já existe um CTRC com esta série e número nesta empresa!"},
      {"TALVO_PEC.UK_MANIFESTO_CARGA_NUMERO", "Já existe um manifesto com este número nesta empresa!"},
      {"TALVO_FIN.UK_TITULO_RECEBER_NUMERO",
       "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
       "espécie e empresa!"},
      {"TALVO_FIN.UK_TITULO_RECEBER_NOSSO_NUMERO", "Já existe um boleto com este Nosso Número nesta conta bancária!"},
      {"TALVO_VEN.UK_PEDIDO_NUMERO", "Já existe um pedido com este número nesta empresa!"},
      {"TALVO_MAT.UK_NOTA_SAIDA_NUMERO", " Já existe uma Nota impressa com este mesmo número!"},
      {"TALVO_FIN.UK_TITULO_PAGAR_NUMERO",
       "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"},
      {"TALVO_MAT.UK_NOTA_ENTRADA_NUMERO", "Já existe uma Nota Fiscal lançada com os dados informados!"},
      {"TALVO_MAT.UK_NOTA_ENTRADA_CHAVE", "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"},
      {"TALVO_NFE.UK_NOTA_FISCAL_CHAVE", "Já existe um documento fiscal com esta chave de acesso!"},
  };
  return recusas;
}

namespace {

// Used for ORA-00001 only. A text that names no readable key, or a key missing from the map, gets
// the general kRegistroRepetido, so the clerk still reads a sentence.
std::string RecusaDeChave(const std::string& raw) {
  // The name must come with its schema: "unique constraint (talvo_fis.uk_cte_numero) violated"
  // captures talvo_fis.uk_cte_numero, found in the map as TALVO_FIS.UK_CTE_NUMERO.
  static const std::regex chave(R"(unique constraint \(([A-Za-z0-9_$#]+\.[A-Za-z0-9_$#]+)\))");
  std::smatch m;
  if (!std::regex_search(raw, m, chave)) return kRegistroRepetido;
  std::string nome = m[1];
  // The cast to unsigned char comes first because toupper is undefined for a negative char.
  for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const auto& recusas = RecusasDeChave();
  const auto it = recusas.find(nome);
  return it == recusas.end() ? kRegistroRepetido : it->second;
}

// The translation, or "" when the package has none for this text.
std::string Translate(const std::string& raw) {
  // The first code in the text decides, even when further ORA lines follow. The pattern takes the
  // blank after the colon too, so the suffix starts at the message itself.
  static const std::regex code(R"(ORA-(\d{5}): ?)");
  std::smatch m;
  if (!std::regex_search(raw, m, code)) return {};
  const int n = std::stoi(m[1]);
  // "ORA-20001: CTRC não encontrado!", a line break and "ORA-06512: ..." give just "CTRC não
  // encontrado!".
  if (n >= 20000 && n <= 20999) {
    // A business refusal: its own text, without the code and the call stack lines.
    std::string text = m.suffix();
    // The blanks and the line break before the next code belong to the match, so cutting at its
    // position leaves no trailing space.
    static const std::regex nextOra(R"(\s*(\r?\n)?\s*ORA-\d{5}:)");
    std::smatch rest;
    if (std::regex_search(text, rest, nextOra)) text = text.substr(0, rest.position(0));
    return text;
  }
  // stoi drops the leading zeros: ORA-00001 arrives here as 1 and ORA-00054 as 54.
  switch (n) {
    case 1: return RecusaDeChave(raw);
    case 1400: return "Um campo obrigatório não foi preenchido.";
    case 2291: return "O registro relacionado não foi encontrado.";
    case 2292: return "O registro não pode ser excluído porque possui registros dependentes.";
    case 54: return "O registro está sendo alterado por outro usuário. Tente novamente.";
    case 1017: return "Usuário ou senha inválidos.";
    default: return {};
  }
}

// A call without an argument is treated as an empty text, which has no translation.
std::string Text(std::vector<db::Value>& a) { return a.empty() ? std::string() : a[0].AsString(); }

}  // namespace

void RegisterPkgErro() {
  // The two routines differ only when there is no translation: MENSAGEM_ERRO gives the raw text
  // back, while MENSAGEM_PKG gives the empty text so that its caller can tell.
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
