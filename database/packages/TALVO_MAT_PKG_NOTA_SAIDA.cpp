// TALVO_MAT.PKG_NOTA_SAIDA: the billing-date control of a company
// (TALVO_FIS.CONTROLE_DATA_FATURAMENTO: "P" prepared, "A" open, "F" closed).
//
// ABRIR_DATA_FATURAMENTO(codigo_empresa, data): the day becomes open, with
// the user and time of opening; a day without a row gets one. Refused when the
// day is already open or closed, or another day of the company is open.
// FECHAR_DATA_FATURAMENTO(codigo_empresa, data): an open day becomes closed,
// with the user and time of closing; any other day is refused.
#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The database formats the day, so the refusal messages show DD/MM/YYYY whatever the session's
// date format is.
std::string Dia(db::Connection& c, const db::Value& d) {
  return c.QueryValue("SELECT TO_CHAR(:d, 'DD/MM/YYYY') FROM DUAL", {{"d", d, true}}).AsString();
}

// Runs before any query because a comparison with Null matches no row in SQL: a Null date would
// look like a day not yet registered and Abrir would go on to its INSERT.
void ConfereArgumentos(const db::Value& empresa, const db::Value& data) {
  if (empresa.IsNull() || data.IsNull())
    db::RaiseApplicationError(20001, "Informe a empresa e a data de faturamento.");
}

// Checks first and writes last, so a refused day leaves the table as it was. Nothing is committed
// here; the change belongs to the caller's transaction.
db::Value Abrir(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = a.size() > 0 ? a[0] : db::Value(), data = a.size() > 1 ? a[1] : db::Value();
  ConfereArgumentos(empresa, data);
  const db::Params p{{"e", empresa}, {"d", data}};
  // TRUNC on both sides compares whole days, so a date passed as 14:30 still finds the row stored
  // at midnight.
  const auto linha = LinhasPacote(
      c,
      "SELECT ID_CONTROLE_DATA_FATURAMENTO, SITUACAO FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
      " WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = TRUNC(:d)",
      p);
  // A day without a row gives the empty text, which passes both refusals below just as "P" does.
  const std::string situacao = linha.empty() ? std::string() : linha.front().at("SITUACAO").AsString();
  if (situacao == "A") db::RaiseApplicationError(20001, "A data de faturamento " + Dia(c, data) + " já está aberta.");
  if (situacao == "F") db::RaiseApplicationError(20001, "A data de faturamento " + Dia(c, data) + " está fechada.");
  // MIN brings back a single value: Null when no other day is open, else the earliest one. With
  // the 3rd and the 5th open, the message names the 3rd.
  const db::Value outra = c.QueryValue(
      "SELECT MIN(DATA_FATURAMENTO) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
      " WHERE CODIGO_EMPRESA = :e AND SITUACAO = 'A' AND TRUNC(DATA_FATURAMENTO) <> TRUNC(:d)",
      p);
  if (!outra.IsNull())
    db::RaiseApplicationError(20001, "A data de faturamento " + Dia(c, outra) +
                                         " está aberta. Feche-a antes de abrir outra data.");
  // The new row stores the day without its time. An existing row is updated by its id and keeps
  // its date.
  if (linha.empty())
    c.ExecuteWith(
        "INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO,"
        " SITUACAO, USUARIO_ABERTURA, DATA_ABERTURA)"
        " VALUES (:id, :e, TRUNC(:d), 'A', TRIM(USER), SYSDATE)",
        {{"id", ChaveLivre(c, "TALVO_FIS.SQ_CONTROLE_DATA_FATURAMENTO", "TALVO_FIS.CONTROLE_DATA_FATURAMENTO",
                           "ID_CONTROLE_DATA_FATURAMENTO")},
         {"e", empresa},
         {"d", data}});
  else
    c.ExecuteWith(
        "UPDATE TALVO_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', USUARIO_ABERTURA = TRIM(USER), DATA_ABERTURA = SYSDATE"
        " WHERE ID_CONTROLE_DATA_FATURAMENTO = :id",
        {{"id", linha.front().at("ID_CONTROLE_DATA_FATURAMENTO")}});
  return db::Value();
}

// Only "A" leads to the UPDATE. The opening user and time stay on the row beside those of the
// closing.
db::Value Fechar(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = a.size() > 0 ? a[0] : db::Value(), data = a.size() > 1 ? a[1] : db::Value();
  ConfereArgumentos(empresa, data);
  const db::Params p{{"e", empresa}, {"d", data}};
  // MAX answers with one row even when the day is not registered; its Null is not "A", so such a
  // day is refused as not open.
  const db::Value situacao = c.QueryValue(
      "SELECT MAX(SITUACAO) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
      " WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = TRUNC(:d)",
      p);
  // "F" is tested first to get its own message; the next test would also refuse it, but as a day
  // that is not open.
  if (situacao.AsString() == "F") db::RaiseApplicationError(20001, "A data de faturamento " + Dia(c, data) + " já está fechada.");
  if (situacao.AsString() != "A") db::RaiseApplicationError(20001, "A data de faturamento " + Dia(c, data) + " não está aberta.");
  c.ExecuteWith(
      "UPDATE TALVO_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', USUARIO_FECHAMENTO = TRIM(USER),"
      " DATA_FECHAMENTO = SYSDATE WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = TRUNC(:d)",
      p);
  return db::Value();
}

}  // namespace

// Both procedures take their arguments by position, company first and date second.
void RegisterTalvoMatPkgNotaSaida() {
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Abrir(c, a); });
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Fechar(c, a); });
}

}  // namespace database::packages
