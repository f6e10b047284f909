// TALVO_FIN.PARCELA and TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE: the
// instalment and the payee code as the bank-slip statements print them.
//
// parcela(seq): the instalment of a title to receive, three digits: the
// digits after the last separator of its NUMERO_TITULO (the company's
// SEPARADOR_SUFIXO_PARCELA, "-" without one), "001" when the number has no
// such suffix; Null for a title that does not exist.
// pkg_remessa.formata_codigo_cedente(banco, codigo): the payee code's digits
// (the code followed by its digit, as the statements pass it) without blanks
// or punctuation; Null when it has none. The bank is not needed for that.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d.push_back(c);
  return d;
}

db::Value Parcela(db::Connection& c, const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  db::Statement s = c.Prepare(
      "SELECT T.NUMERO_TITULO, NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') FROM TALVO_FIN.TITULO_RECEBER T "
      "  LEFT JOIN TALVO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
      " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo");
  s.BindAll({{"titulo", a[0]}});
  if (!s.Step()) return db::Value();
  const std::string numero = s.Column(0).IsNull() ? std::string() : s.Column(0).AsString();
  const std::string separador = s.Column(1).AsString();
  s.Reset();
  const size_t pos = separador.empty() ? std::string::npos : numero.rfind(separador);
  std::string parcela = pos == std::string::npos ? std::string() : numero.substr(pos + separador.size());
  if (parcela.empty() || Digitos(parcela) != parcela) return db::Value("001");
  const size_t primeiro = parcela.find_first_not_of('0');
  parcela = primeiro == std::string::npos ? "0" : parcela.substr(primeiro);
  if (parcela.size() < 3) parcela.insert(0, 3 - parcela.size(), '0');
  return db::Value(parcela);
}

}  // namespace

void RegisterTalvoFinCobranca() {
  db::RegisterRoutine("TALVO_FIN.PARCELA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Parcela(c, a); });
  db::RegisterRoutine("TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.size() < 2 || a[1].IsNull()) return db::Value();
                        const std::string d = Digitos(a[1].AsString());
                        return d.empty() ? db::Value() : db::Value(d);
                      });
}

}  // namespace database::packages
