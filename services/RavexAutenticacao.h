#pragma once
// The Ravex REST API of the trip-monitoring form's layout "X": the OAuth2
// login every operation starts with and the frame its steps share (the
// registry check of a step's resource, the bearer call, the reply's success
// test, the wire's numbers and dates, the rows of the data sets that feed the
// bodies). The steps are in RavexViagem (billed trips) and RavexCadastros
// (master data).
#include <ctime>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"

class TF_IntegracaoMonitoramentoViagens;
struct TParametrosIntegracao;

namespace ravex {

// The login of the API's resource ("Authenticate"): the stored token while it
// lives (120 minutes from the resource's pointer), else an OAuth2 password
// grant whose "access_token" is stored in the registry. The bearer token, or
// empty when the renewal failed (the form's failure record, its red line and
// the "Atualização Token Falha" row). A resource without its login or its row
// ends the run (the form's silent abort) with the failure record filled.
std::string AutenticaRavex(TF_IntegracaoMonitoramentoViagens& tela, double idApi,
                           const std::string& recurso = "Authenticate");

// A row of a data set, columns by their upper-case names (the form's own queries read theirs so too).
using Linha = std::map<std::string, db::Value>;
std::vector<Linha> Consulta(db::Connection& c, const std::string& sql, const db::Params& params);
std::string Texto(const Linha& l, const char* coluna);  // "" for null or absent
bool Nulo(const Linha& l, const char* coluna);          // null, absent or blank

// What the wire carries: a column's text with a decimal point; a date as
// ISO 8601 with milliseconds and "Z", the local time written as it is.
std::string ComPonto(const Linha& l, const char* coluna);
std::string DataIso(db::TDateTime t);
std::string DataIso(std::time_t t);

// The registry check of a step: the resource row with its login. Missing, the
// failure record (999, the step's name, the identifier "Autenticação
// Pendente" or "Recurso Pendente") and the red line; then the silent abort,
// or false when `aborta` is false.
bool RecursoRavex(TF_IntegracaoMonitoramentoViagens& tela, double idApi, const std::string& recurso,
                  const std::string& passo, bool aborta, TParametrosIntegracao& p);

// One reply: HTTP 200 with the member "success" "true".
bool Sucesso(long status, const std::string& texto);

// A failed step's text for its red line: the reply's body, else the error's; and the HTTP status of
// an error (0 when it was not a reply).
std::string TextoDoErro(TF_IntegracaoMonitoramentoViagens& tela, const std::exception& e);
long StatusDoErro(const std::exception& e);
// A whole number's text, without decimals.
std::string Inteiro(double v);

// Every occurrence of `de` in `s` replaced.
std::string Substitui(std::string s, const std::string& de, const std::string& para);

}  // namespace ravex
