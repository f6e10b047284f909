/*
 * Reads one company's connection settings for the document service with a single query and adds
 * the password from the deployment settings. Nothing is checked here: a missing value comes back
 * as an empty string.
 */
#include "purchases/U_ParametrosEdoc.h"

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/sys/Settings.h"

namespace compras {

namespace {

// The left join starts at the company, so one without a settings row still returns its CNPJ, with
// the other columns null.
const char* const kParametrosEDoc =
    "SELECT /*PRG #1754*/ P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_USUARIO, P.EDOC_DELIMITADOR,"
    "       TALVO.SO_NUMERO(E.CGC) CNPJ"
    "  FROM TALVO_FIS.EMPRESA E LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
    " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA";

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

}  // namespace

std::string SenhaXml() { return sys::DeploymentSetting(kSettingSenhaXml); }

net::ManagerEdocParametros LeParametrosEdoc(db::Database& base, double empresa) {
  net::ManagerEdocParametros p;
  auto st = base.Handle()->Prepare(kParametrosEDoc);
  st.BindAll({{"CODIGO_EMPRESA", db::Value(empresa)}});
  // An unknown company yields no row and gets the default values, without even the password.
  if (!st.Step()) return p;
  const auto t = [&](int i) { return st.Column(i).IsNull() ? std::string() : Apara(st.Column(i).AsString()); };
  p.host = t(0);
  // The port is read as a number and turned into text, so 8080 becomes "8080".
  p.porta = st.Column(1).IsNull() ? std::string() : db::FloatToStr(st.Column(1).AsFloat());
  p.grupo = t(2);
  p.usuario = t(3);
  // The password and the delimiter as set: a blank may be part of them.
  p.senha = SenhaXml();
  p.delimitador = st.Column(4).IsNull() ? std::string() : st.Column(4).AsString();
  p.cnpj = t(5);
  return p;
}

}  // namespace compras
