// The functions the coupon texts of the point of sale call inside SQL:
//
// TALVO_PDV.FORMAT_VALOR_NFCE(valor, casas): the value rounded to `casas`
// decimals (0 to 10) and written with a point and no thousands separator, as
// the fiscal layout takes it ("1234.50"); Null gives Null.
// TALVO_PDV.FORMAT_DATE_NFCE(data, fuso): date and time in the layout's form
// "YYYY-MM-DDTHH24:MI:SS" followed by the time-zone offset `fuso` ("-04:00"),
// Brasília's "-03:00" when it is Null; Null date gives Null.
// TALVO_PDV.RETORNA_FORMA_PGTO_NFCE(id_cupom): the payment indicator of the
// NF-e layout 3.10: "1" (in instalments) when a payment of the coupon is store
// credit ("05") or a bank slip ("15"), "0" (cash) for any other payments, "2"
// (other) for a coupon without payments.
// TALVO_PDV.DESCRICAO_SITUACAO(letra): the text of a coupon's situation
// letter; Null for an unknown letter.
#include <algorithm>
#include <map>
#include <string>

#include "database/packages/CupomPdv.h"
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* SqlFormatDateNFCe() {
  return "SELECT CASE WHEN :data IS NULL THEN NULL"
         " ELSE TO_CHAR(:data, 'YYYY-MM-DD') || 'T' || TO_CHAR(:data, 'HH24:MI:SS') || NVL(:fuso, '-03:00') END"
         " FROM DUAL";
}

const char* SqlRetornaFormaPgtoNFCe() {
  return "SELECT CASE WHEN COUNT(R.ID_CUPOM_RECEBIMENTO) = 0 THEN '2'"
         "            WHEN SUM(CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ IN ('05', '15') THEN 1 ELSE 0 END) > 0 THEN '1'"
         "            ELSE '0' END"
         "  FROM TALVO_PDV.CUPOM_RECEBIMENTO R"
         "  JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
         " WHERE R.ID_CUPOM = :cupom";
}

const std::map<std::string, std::string>& SituacoesCupom() {
  static const std::map<std::string, std::string> m = {
      {"A", "Autorizada"},     {"B", "Não Transmitido"}, {"C", "Cancelada"},
      {"D", "Digitação"},      {"G", "Denegada"},        {"I", "Ignorado"},
      {"P", "Processamento"},  {"R", "Registrada Offline"},
  };
  return m;
}

namespace {

int Casas(const db::Value& v) {
  if (v.IsNull()) return 2;
  return std::clamp(static_cast<int>(v.AsFloat()), 0, 10);
}

}  // namespace

void RegisterTalvoPdvCupom() {
  db::RegisterRoutine("TALVO_PDV.FORMAT_VALOR_NFCE", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        a.resize(2);
                        if (a[0].IsNull()) return db::Value();
                        const int casas = Casas(a[1]);
                        // Half away from zero in decimal, as the server's NUMBER rounds; no "-0.00".
                        return db::Value(db::DecimalRoundText(a[0].AsFloat(), casas));
                      });
  db::RegisterRoutine("TALVO_PDV.FORMAT_DATE_NFCE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(2);
                        if (a[0].IsNull()) return db::Value();
                        return c.QueryValue(SqlFormatDateNFCe(), {{"data", a[0], true}, {"fuso", a[1]}});
                      });
  db::RegisterRoutine("TALVO_PDV.RETORNA_FORMA_PGTO_NFCE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(1);
                        return c.QueryValue(SqlRetornaFormaPgtoNFCe(), {{"cupom", a[0]}});
                      });
  db::RegisterRoutine("TALVO_PDV.DESCRICAO_SITUACAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        const auto it = SituacoesCupom().find(a[0].AsString());
                        return it == SituacoesCupom().end() ? db::Value() : db::Value(it->second);
                      });
}

}  // namespace database::packages
