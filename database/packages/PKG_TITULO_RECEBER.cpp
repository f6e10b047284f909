// TALVO_FIN.PKG_TITULO_RECEBER: the numbering of titles to receive.
//
// formatanumerotituloreceber(p_codigo_empresa, p_numero_titulo, p_parcela,
// p_separador, p_formato) composes prefix, separator and instalment:
//   "123", 2, "-", ""   -> "123-2"
//   "123", 2, "", "00"  -> "123<company separator>02"
// An empty separator or format takes the company's (TALVO_FIN.PARAMETROS:
// SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA); a company without them
// separates with "-" and writes the instalment as a plain number. A blank
// prefix gives the instalment alone, and no instalment the prefix alone. The
// format is an Oracle number format model giving the least digits ("00": 02,
// 124); a bad one fails as TO_CHAR does.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

// Oracle's '' is NULL: an empty text counts as not given.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }

std::string Apara(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

db::Value FormataNumeroTituloReceber(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = Arg(a, 0), numero = Arg(a, 1), parcela = Arg(a, 2);
  db::Value separador = Arg(a, 3), formato = Arg(a, 4);

  if (Vazio(separador) || Vazio(formato)) {
    db::Statement p = c.Prepare(
        "select separador_sufixo_parcela, formato_sufixo_parcela from talvo_fin.parametros "
        " where codigo_empresa = :codigo_empresa");
    p.BindAll({{"codigo_empresa", empresa}});
    if (p.Step()) {
      if (Vazio(separador)) separador = p.Column(0);
      if (Vazio(formato)) formato = p.Column(1);
    }
  }
  const std::string sep = Vazio(separador) ? std::string("-") : separador.AsString();
  const std::string prefixo = numero.IsNull() ? std::string() : Apara(numero.AsString());

  if (parcela.IsNull()) {
    if (prefixo.empty()) return db::Value();
    return db::Value(prefixo);
  }
  std::string textoParcela;
  if (Vazio(formato))
    textoParcela = c.QueryValue("select TO_CHAR(:parcela) from dual", {{"parcela", parcela}}).AsString();
  else
    // Leading 9s keep every digit of an instalment longer than the format.
    textoParcela = c.QueryValue("select TO_CHAR(:parcela, 'FM999999999' || :formato) from dual",
                                {{"parcela", parcela}, {"formato", formato}})
                       .AsString();
  if (prefixo.empty()) return db::Value(textoParcela);
  return db::Value(prefixo + sep + textoParcela);
}

}  // namespace

void RegisterPkgTituloReceber() {
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return FormataNumeroTituloReceber(c, a); });
}

}  // namespace database::packages
