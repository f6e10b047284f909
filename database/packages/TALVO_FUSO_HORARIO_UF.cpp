// TALVO.FUSO_HORARIO_UF(uf, data): the offset from UTC of a Brazilian state at a
// local date and time, as "-04:00", by the state's own time zone and its daylight
// rule in the system's time-zone database (MS and MT four hours behind, AC five,
// SP three, and the summer hour of the states and years that kept one). Null for
// Null, "EX" or an unknown state; the current time when the date is Null.
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// The state's zone in the time-zone database.
const char* ZonaDoEstado(const std::string& uf) {
  // Built once, on the first call. The keys match exactly, so a lower-case or padded code finds
  // nothing. The CASE in SqlFusoHorarioUfServidor repeats this table: a zone changed in one must
  // be changed in the other, or the two databases give different offsets.
  static const std::map<std::string, const char*> zonas = {
      {"AC", "America/Rio_Branco"}, {"AL", "America/Maceio"},    {"AM", "America/Manaus"},
      {"AP", "America/Belem"},      {"BA", "America/Bahia"},     {"CE", "America/Fortaleza"},
      {"DF", "America/Sao_Paulo"},  {"ES", "America/Sao_Paulo"}, {"GO", "America/Sao_Paulo"},
      {"MA", "America/Fortaleza"},  {"MG", "America/Sao_Paulo"}, {"MS", "America/Campo_Grande"},
      {"MT", "America/Cuiaba"},     {"PA", "America/Belem"},     {"PB", "America/Fortaleza"},
      {"PE", "America/Recife"},     {"PI", "America/Fortaleza"}, {"PR", "America/Sao_Paulo"},
      {"RJ", "America/Sao_Paulo"},  {"RN", "America/Fortaleza"}, {"RO", "America/Porto_Velho"},
      {"RR", "America/Boa_Vista"},  {"RS", "America/Sao_Paulo"}, {"SC", "America/Sao_Paulo"},
      {"SE", "America/Maceio"},     {"SP", "America/Sao_Paulo"}, {"TO", "America/Araguaina"}};
  const auto it = zonas.find(uf);
  return it == zonas.end() ? nullptr : it->second;
}

// Works out the state's zone, then the moment to ask about, then the zone's offset at that moment.
// The moment matters because of summer time: SP gives "-02:00" in January 2018 but "-03:00" in
// July.
db::Value FusoHorarioUf(db::Connection& c, std::vector<db::Value>& a) {
  // Pads a short argument list with Nulls, so both reads below stay in range and a missing date
  // counts as Null.
  a.resize(2);
  if (a[0].IsNull()) return db::Value();
  const char* zona = ZonaDoEstado(a[0].AsString());
  if (!zona) return db::Value();
  const QTimeZone tz{QByteArray(zona)};
  // A known state whose zone this system lacks is an error, not Null, which would look like an
  // unknown state.
  if (!tz.isValid()) throw std::runtime_error(std::string("Fuso horário ") + zona + " desconhecido neste sistema.");
  QDateTime quando = QDateTime::currentDateTimeUtc().toTimeZone(tz);
  if (!a[1].IsNull()) {
    // The database writes the date out in one fixed format, which the parse below must match field
    // for field.
    const std::string texto =
        c.QueryValue("SELECT TO_CHAR(:d, 'YYYY-MM-DD HH24:MI:SS') FROM DUAL", {{"d", a[1], true}}).AsString();
    const QDateTime local = QDateTime::fromString(QString::fromStdString(texto), "yyyy-MM-dd HH:mm:ss");
    // The parsed value carries the workstation's own zone. Its date and time are taken over
    // unchanged as the state's wall clock: noon stays noon, whatever zone the workstation is in.
    quando = QDateTime(local.date(), local.time(), tz);
  }
  const int segundos = tz.offsetFromUtc(quando);
  // The sign is dropped before dividing and put back in the text, so the remainder cannot turn
  // negative: -14400 seconds give 240 minutes, printed as "-04:00".
  const int minutos = (segundos < 0 ? -segundos : segundos) / 60;
  char texto[16];
  std::snprintf(texto, sizeof texto, "%c%02d:%02d", segundos < 0 ? '-' : '+', minutos / 60, minutos % 60);
  return db::Value(std::string(texto));
}

}  // namespace

// The same rule as a PL/pgSQL body, which reads its arguments by the names uf and data. It gets
// the offset by subtraction: noon in MS outside summer time is 16:00 UTC, so -240 minutes and
// "-04:00". A Null or unlisted state matches no CASE branch and returns NULL.
const char* SqlFusoHorarioUfServidor() {
  return R"(
DECLARE zona text := CASE uf WHEN 'AC' THEN 'America/Rio_Branco' WHEN 'AL' THEN 'America/Maceio'
    WHEN 'AM' THEN 'America/Manaus' WHEN 'AP' THEN 'America/Belem' WHEN 'BA' THEN 'America/Bahia'
    WHEN 'CE' THEN 'America/Fortaleza' WHEN 'DF' THEN 'America/Sao_Paulo' WHEN 'ES' THEN 'America/Sao_Paulo'
    WHEN 'GO' THEN 'America/Sao_Paulo' WHEN 'MA' THEN 'America/Fortaleza' WHEN 'MG' THEN 'America/Sao_Paulo'
    WHEN 'MS' THEN 'America/Campo_Grande' WHEN 'MT' THEN 'America/Cuiaba' WHEN 'PA' THEN 'America/Belem'
    WHEN 'PB' THEN 'America/Fortaleza' WHEN 'PE' THEN 'America/Recife' WHEN 'PI' THEN 'America/Fortaleza'
    WHEN 'PR' THEN 'America/Sao_Paulo' WHEN 'RJ' THEN 'America/Sao_Paulo' WHEN 'RN' THEN 'America/Fortaleza'
    WHEN 'RO' THEN 'America/Porto_Velho' WHEN 'RR' THEN 'America/Boa_Vista' WHEN 'RS' THEN 'America/Sao_Paulo'
    WHEN 'SC' THEN 'America/Sao_Paulo' WHEN 'SE' THEN 'America/Maceio' WHEN 'SP' THEN 'America/Sao_Paulo'
    WHEN 'TO' THEN 'America/Araguaina' END;
  quando timestamp; minutos int;
BEGIN
  IF zona IS NULL THEN RETURN NULL; END IF;
  quando := COALESCE(data, (pg_catalog.now() AT TIME ZONE zona));
  -- Seconds of the wall time less those of the same instant in UTC (each read on its own:
  -- the difference of two dates here is a number of days, as Oracle counts it).
  minutos := ((EXTRACT(EPOCH FROM quando) - EXTRACT(EPOCH FROM ((quando AT TIME ZONE zona) AT TIME ZONE 'UTC'))) / 60)::int;
  RETURN CASE WHEN minutos < 0 THEN '-' ELSE '+' END
      || pg_catalog.lpad(pg_catalog.floor(abs(minutos) / 60)::int::text, 2, '0') || ':'
      || pg_catalog.lpad(pg_catalog.mod(abs(minutos), 60)::int::text, 2, '0');
END)";
}

void RegisterTalvoFusoHorarioUf() {
  db::RegisterRoutine("TALVO.FUSO_HORARIO_UF", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return FusoHorarioUf(c, a); });
}

}  // namespace database::packages
