/*
 * Exchanges orders and routes with a route planner over REST: it sends the selected orders with
 * their items, brings finished routes back as load lists, and cancels a route. The three functions
 * at the end are the entry points; each obtains a token, builds one TRavexRoteirizador for the run
 * and calls one method on it. Requests pass through Executa, which keeps the last reply text in a
 * member for the error handlers to show. Sent records are recognised by their stored ids and
 * imported routes by the route id on the load list, so a run can be repeated after it broke off.
 */
#include "services/RavexRoteirizador.h"

#include "services/RavexAutenticacao.h"
#include "services/RavexCadastros.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "foundation/CamposJson.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/ui/Events.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPreto = kCorMonitoramentoPreto;
constexpr int kVermelho = kCorMonitoramentoVermelho;
constexpr int kVerde = kCorMonitoramentoVerde;
constexpr int kDestaque = kCorMonitoramentoDestaque;
// One day in seconds, 86400; it is the length of the window obterRotas asks for.
constexpr std::time_t kUmDia = 24 * 60 * 60;

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

using ravex::Inteiro;

// A column's number text as the wire wants it: a decimal point.
std::string ComPonto(std::string s) {
  // Changes commas only and removes nothing, so "1234,56" becomes "1234.56". The text must come
  // without thousands separators.
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

// A weight with two decimals and a point.
std::string DuasCasas(double v) {
  // Uses settings of its own so that the result does not depend on the separators configured for
  // the application: 1234.5 gives "1234.50", without a grouping mark.
  db::FormatSettings fs;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = '\0';
  return db::FormatFloat("0.00", v, fs);
}

// Local time written as it is, ISO 8601 with milliseconds and "Z".
std::string Iso(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char b[40];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S.000Z", &local);
  return b;
}

// "yyyy-mm-dd hh:mi:ss" of the database in the same form; empty stays empty.
std::string IsoDoBanco(const std::string& s) {
  // A full timestamp has 19 characters: the first 10 are the date, the one after them is replaced
  // by "T", and the 8 from position 11 are the time. A shorter text that is not empty is taken as
  // a date alone and sent as midnight.
  if (s.size() < 19) return s.empty() ? s : s.substr(0, 10) + "T00:00:00.000Z";
  return s.substr(0, 10) + "T" + s.substr(11, 8) + ".000Z";
}

// The pointer's "dd/mm/yyyy hh:mm:ss" as local time; false when it is no such text.
bool LePonteiro(const std::string& texto, std::time_t& t) {
  int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
  const int lidos = std::sscanf(texto.c_str(), " %d/%d/%d %d:%d:%d", &d, &m, &a, &h, &mi, &s);
  // Accepts a date alone, with midnight as its time, or a date with the full time. Four or five
  // numbers read mean a time that breaks off, and the text is refused. The caller then takes its
  // default window.
  if (lidos != 3 && lidos != 6) return false;
  std::tm tm{};
  tm.tm_mday = d;
  tm.tm_mon = m - 1;
  tm.tm_year = a - 1900;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // Minus one lets mktime find out whether daylight saving time applies on that day; a fixed 0
  // would shift the window by an hour where it does.
  tm.tm_isdst = -1;
  t = std::mktime(&tm);
  return t != static_cast<std::time_t>(-1);
}

// Writes the same form LePonteiro reads. The two belong together, because the pointer written at
// the end of one retrieval is parsed at the start of the next.
std::string TextoPonteiro(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char b[32];
  std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &local);
  return b;
}

// Touches only A to Z, so the bytes of accented UTF-8 letters stay as they are. That is enough for
// comparing member names in Membro.
std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A member of an object by its name in any letter case; null when absent.
const Json* Membro(const Json& objeto, const std::string& nome) {
  if (!objeto.is_object()) return nullptr;
  const std::string procurado = Minusculas(nome);
  // With names that differ only in case, the first one in the document wins, since ordered_json
  // keeps the order of the text. The pointer returned leads into `objeto` and is valid only as
  // long as that object lives.
  for (auto it = objeto.begin(); it != objeto.end(); ++it)
    if (Minusculas(it.key()) == procurado) return &it.value();
  return nullptr;
}

std::string Escalar(const Json* v) {
  // A missing member and a JSON null both become an empty text. A string comes without its quotes
  // and a number as its digits, so 15 and "15" look the same to Numero; an object or array would
  // come as its JSON text.
  if (!v || v->is_null()) return {};
  if (v->is_string()) return v->get<std::string>();
  return v->dump();
}

// A whole number of a reply (a number or its text); raises when it is none.
long long Numero(const Json* v, const char* oque) {
  long long n = 0;
  const std::string s = Escalar(v);
  if (!db::TryStrToInt(s, n)) throw std::runtime_error(std::string(oque) + " inválido: '" + s + "'");
  return n;
}

// The array `data` of a successful reply.
Json Dados(const std::string& texto) {
  // Parsing with exceptions switched off turns malformed text into a discarded value, which ends
  // in the same error as a missing list. The list is returned as a copy because `d` points into
  // the local document.
  const Json j = Json::parse(texto, nullptr, false);
  const Json* d = j.is_discarded() ? nullptr : Membro(j, "data");
  if (!d || !d->is_array()) throw std::runtime_error("Resposta sem a lista \"data\": " + texto);
  return *d;
}

void Substitui(std::string& s, const std::string& de, const std::string& para) {
  // The search goes on behind the text just inserted, so a value that contains the placeholder
  // itself is not replaced again and the loop ends. `de` must not be empty, or a match would be
  // found at each position for ever.
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
}

// A plate without hyphens and blanks, in upper case, as SQL and as text.
const char* const kPlacaSql = "UPPER(REPLACE(REPLACE(TRIM(NUMERO_PLACA), '-', ''), ' ', ''))";
// Has to clean a plate as kPlacaSql does in the database, because CodigoVeiculoPorPlaca compares
// the two results: "abc-1234" and "ABC 1234" both become "ABC1234". A change on one side needs the
// same change on the other.
std::string PlacaLimpa(const std::string& placa) {
  std::string r;
  for (char c : placa)
    if (c != '-' && c != ' ' && c != '\t') r += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return r;
}

}  // namespace

TRavexRoteirizador::TRavexRoteirizador(TF_IntegracaoMonitoramentoViagens& tela, std::string token, std::string urlBase)
    : tela_(tela), token_(std::move(token)), urlBase_(std::move(urlBase)) {
  // Removes one trailing slash, because Url appends the resource's path to the base exactly as it
  // is stored.
  if (!urlBase_.empty() && urlBase_.back() == '/') urlBase_.pop_back();
}

db::Connection& TRavexRoteirizador::Banco() { return tela_.Sessao(); }

std::string TRavexRoteirizador::Url(const TParametrosIntegracao& p) const { return urlBase_ + p.caminho; }

TRavexRoteirizador::Resposta TRavexRoteirizador::Executa(const std::string& metodo, const std::string& url,
                                                         const std::string& corpo) {
  // Cleared before the request, so that after a timeout or a connection error the handlers find it
  // empty and fall back on the exception's text, instead of showing the reply of an earlier call.
  ultimaResposta_.clear();
  net::HttpRequest req;
  req.method = metodo;
  req.url = url;
  if (metodo != "GET") {
    req.body = corpo;
    req.headers.push_back({"Content-Type", "application/json"});
  }
  req.headers.push_back({"Authorization", "Bearer " + token_});
  req.caFile = tela_.caFile;
  req.totalTimeoutMs = 30000;
  req.followRedirects = true;
  // Keeps error statuses from raising inside the client, so that the reply text can be stored
  // before the code here decides. A status below 500 comes back as a Resposta with `sucesso`
  // false, and only 500 and above raises.
  req.raiseOnHttpError = false;
  const net::HttpResponse r = net::Send(req);
  ultimaResposta_ = r.body;
  if (r.status >= 500) throw net::HttpError(r.statusLine.empty() ? "Erro do servidor" : r.statusLine, r.status, r.body);
  Resposta resposta{r.status, r.body, false};
  // Both conditions are needed: status 200 with "success" false is a refusal, and so is any other
  // status, 201 included, whatever the body says.
  resposta.sucesso = r.status == 200 && getCamposJsonString(r.body, "success") == "true";
  return resposta;
}

void TRavexRoteirizador::Grava(const std::vector<LogPendente>& logs) {
  // Writes the rows in the order they were collected. ImportaRota calls this once its scope has
  // closed, so the log of a route stays even when the route itself was undone.
  for (const LogPendente& l : logs)
    tela_.GravaLogIntegracao(l.recurso, 0, l.identificador, l.retorno, "{}", l.chave, l.status, tela_.vIdApi);
}

// --- Orders -----------------------------------------------------------------------------------------

namespace {

// The order with its client (the shipment client when set), the company's
// Ravex unit and the order's total weight (its items not cancelled).
const char* const kSqlPedido =
    "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, TO_CHAR(P.DATA_ENTREGA, 'YYYY-MM-DD HH24:MI:SS') DATA_ENTREGA,"
    " TO_CHAR(P.DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS') DATA_EMISSAO, P.VALOR_TOTAL, P.OBSERVACAO,"
    " P.ID_INTEGRACAO_RAVEX, C.ID_INTEGRACAO_RAVEX CLIENTE_RAVEX, PR.ID_EMPRESA_RAVEX,"
    " (SELECT SUM(COALESCE(I.QUANTIDADE_PESO, 0)) FROM TALVO_VEN.ITEM_PEDIDO I"
    " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND COALESCE(I.CANCELADO, 0) = 0) PESO"
    " FROM TALVO_VEN.PEDIDO P"
    " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = COALESCE(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)"
    " LEFT JOIN TALVO_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_EMPRESA = :empresa";

// The items of an order that are not cancelled. EnviaPedidos reads by position, column 0 as the
// item and column 3 as its stored id, so a column added in front of these would shift the test for
// unsent items.
const char* const kSqlItens =
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE, I.VALOR_UNITARIO, I.ID_INTEGRACAO_RAVEX,"
    " PR.ID_INTEGRACAO_RAVEX PRODUTO_RAVEX FROM TALVO_VEN.ITEM_PEDIDO I"
    " JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_PEDIDO = :pedido AND COALESCE(I.CANCELADO, 0) = 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

}  // namespace

// Works through the selected orders one after another. An order of another company is reported and
// passed over, while a failed step ends the whole run with false and leaves the later orders
// untouched. Starting again is the way to resume: an order that has its id is not sent a second
// time, and only items without an id follow.
bool TRavexRoteirizador::EnviaPedidos() {
  db::Connection& c = Banco();
  std::vector<double> pedidos;
  {
    // The selection is read to its end inside a block of its own, so the statement is closed
    // before the sends run their own queries and updates.
    db::Statement s = c.Prepare("SELECT DISTINCT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
    while (s.Step())
      if (!s.Column(0).IsNull()) pedidos.push_back(s.Column(0).AsFloat());
  }
  if (pedidos.empty()) {
    tela_.exibirLog("Nenhum pedido selecionado para o roteirizador.", kDestaque);
    return true;
  }
  for (const double pedido : pedidos) {
    const std::string n = Inteiro(pedido);
    tela_.exibirLog("Integrando Pedido " + n + "...", kPreto);
    const db::Value ravex = c.QueryValue(
        "SELECT COALESCE(ID_INTEGRACAO_RAVEX, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND CODIGO_EMPRESA = :e",
        {{"p", static_cast<int64_t>(pedido)}, {"e", tela_.vCodigoEmpresa}});
    // The COALESCE turns a missing id into 0, so a null can only mean that no row matched, in
    // other words that the order is not of this company.
    if (ravex.IsNull()) {
      tela_.exibirLog("Pedido " + n + " não é da empresa corrente", kVermelho);
      tela_.exibirLog("....................................", kPreto);
      continue;
    }
    // The order's client type, state and city, reference point and products first.
    if (!ravex::CadastraPedidoRavex(tela_, tela_.vIdApi, pedido)) return false;
    // The value was read before CadastraPedidoRavex, which is harmless because that function
    // stores ids on clients, places, client types and products, not on the order. The order has to
    // go before its items, since their address contains its id.
    if (ravex.AsInteger() == 0 && !enviarPedido(pedido)) return false;
    std::vector<double> itens;
    {
      // The unsent items are collected first and sent after the block, because enviarItensPedido
      // updates the table this statement is reading.
      db::Statement s = c.Prepare(kSqlItens);
      s.BindAll({{"pedido", static_cast<int64_t>(pedido)}});
      while (s.Step())
        if (s.Column(3).IsNull()) itens.push_back(s.Column(0).AsFloat());
    }
    for (const double item : itens)
      if (!enviarItensPedido(pedido, item)) return false;
    // Reached only when the order and all its items are through. As above, the COALESCE separates
    // a row with an empty state, which is updated, from no row at all, which is inserted; a row
    // already at 'E' is left alone.
    const db::Value situacao = c.QueryValue(
        "SELECT COALESCE(SITUACAO_INTEGRACAO, ' ') FROM TALVO_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :p",
        {{"p", static_cast<int64_t>(pedido)}});
    if (situacao.IsNull())
      c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO,"
                    " SITUACAO_INTEGRACAO, NOME_ARQUIVO) VALUES (:id, :p, 'F', 'E', 'API')",
                    {{"id", c.NextVal("TALVO_VEN.SQ_PEDIDO_INTEGRACAO")}, {"p", static_cast<int64_t>(pedido)}});
    else if (situacao.AsString() != "E")
      c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E' WHERE SEQUENCIAL_PEDIDO = :p",
                    {{"p", static_cast<int64_t>(pedido)}});
    tela_.exibirLog("Pedido " + n + " integrado com sucesso...", kVerde);
    tela_.exibirLog("....................................", kPreto);
  }
  return true;
}

bool TRavexRoteirizador::enviarPedido(double sequencialPedido) {
  tela_.exibirLog("Enviando Pedido", kPreto);
  const TParametrosIntegracao p = tela_.RecursoDoPasso(tela_.vIdApi, "enviarPedido", "enviarPedido");
  db::Connection& c = Banco();
  Resposta r;
  try {
    // The columns are read by position, so the order of the fields in kSqlPedido matters: 1 is the
    // number, 2 and 3 the dates, 4 the value, 5 the remarks, 7 the client's id, 8 the unit and 9
    // the weight. An order without live items has a null weight, which is sent as "0.00".
    db::Statement s = c.Prepare(kSqlPedido);
    s.BindAll({{"pedido", static_cast<int64_t>(sequencialPedido)}, {"empresa", tela_.vCodigoEmpresa}});
    if (!s.Step()) throw std::runtime_error("Pedido " + Inteiro(sequencialPedido) + " não encontrado");
    // The order's whole weight goes as both weights.
    const std::string peso = DuasCasas(s.Column(9).IsNull() ? 0 : s.Column(9).AsFloat());
    Json corpo;
    corpo["numero"] = Texto(s.Column(1));
    corpo["estimativaEntrega"] = IsoDoBanco(Texto(s.Column(2)));
    corpo["dataPedido"] = IsoDoBanco(Texto(s.Column(3)));
    corpo["pesoBruto"] = peso;
    corpo["pesoLiquido"] = peso;
    corpo["valorPedido"] = ComPonto(Texto(s.Column(4)));
    corpo["observacoes"] = Texto(s.Column(5));
    corpo["unidadeId"] = Texto(s.Column(8));
    corpo["pontoReferenciaId"] = Texto(s.Column(7));
    const std::string envio = corpo.dump();
    r = Executa("POST", Url(p), envio);
    if (!r.sucesso) throw std::runtime_error(r.texto);
    long long id = 0;
    const std::string data = getCamposJsonString(r.texto, "data");
    // A success whose `data` is not a whole number counts as a failure, because without the id the
    // items could not be sent and the order would be sent again on the next run.
    if (!db::TryStrToInt(data, id)) throw std::runtime_error(r.texto);
    c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_PEDIDO = :p",
                  {{"id", static_cast<int64_t>(id)}, {"p", static_cast<int64_t>(sequencialPedido)}});
    tela_.GravaLogIntegracao("enviarPedido", 0, "Confirmação de Envio do Pedido Concluído", r.texto, envio, data,
                             r.status, tela_.vIdApi);
    return true;
  } catch (const ui::EAbort&) {
    // Lets an abort pass unchanged; the handler below would otherwise report it as a failed send
    // and turn it into a plain false.
    throw;
  } catch (const std::exception& e) {
    // The service's own words are preferred to the exception's. The text is empty when the request
    // brought no reply, and then the exception tells what happened.
    const std::string resposta = !ultimaResposta_.empty() ? ultimaResposta_ : e.what();
    tela_.exibirLog("Atenção! Falha no Envio do Pedido - " + resposta + ", verique no console de integração", kVermelho);
    return false;
  }
}

bool TRavexRoteirizador::enviarItensPedido(double sequencialPedido, double sequencialItemPedido) {
  const std::string item = Inteiro(sequencialItemPedido);
  tela_.exibirLog("Enviando Item: " + item, kPreto);
  const TParametrosIntegracao p = tela_.RecursoDoPasso(tela_.vIdApi, "enviarItensPedido", "enviarItensPedido");
  db::Connection& c = Banco();
  // An error before Executa, such as an item that is not found, would otherwise be reported with
  // the reply of the step before.
  ultimaResposta_.clear();
  try {
    db::Statement s = c.Prepare(
        "SELECT I.QUANTIDADE, I.VALOR_UNITARIO, PR.ID_INTEGRACAO_RAVEX, P.ID_INTEGRACAO_RAVEX"
        " FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        " JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :item AND I.SEQUENCIAL_PEDIDO = :pedido");
    s.BindAll({{"item", static_cast<int64_t>(sequencialItemPedido)}, {"pedido", static_cast<int64_t>(sequencialPedido)}});
    if (!s.Step()) throw std::runtime_error("Item " + item + " não encontrado");
    Json corpo;
    corpo["quantidade"] = Texto(s.Column(0));
    corpo["valorUnitario"] = ComPonto(Texto(s.Column(1)));
    corpo["produtoId"] = Texto(s.Column(2));
    std::string url = Url(p);
    // Fills in the order's Ravex id, read afresh from the order row, so enviarPedido must have
    // stored it by now. The local sequence of the order does not appear in the address.
    Substitui(url, ":id_pedido", Texto(s.Column(3)));
    const std::string envio = corpo.dump();
    const Resposta r = Executa("POST", url, envio);
    long long id = 0;
    const std::string data = getCamposJsonString(r.texto, "data");
    // The id is checked before anything is written, so an item that was not confirmed keeps its
    // null id and is picked up again by the next run.
    if (!r.sucesso || !db::TryStrToInt(data, id)) return false;
    c.ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_ITEM_PEDIDO = :item",
                  {{"id", static_cast<int64_t>(id)}, {"item", static_cast<int64_t>(sequencialItemPedido)}});
    tela_.exibirLog("Itens do Pedido: " + item + " enviado com sucesso...", kVerde);
    tela_.GravaLogIntegracao("enviarItensPedido", 0, "Confirmação de Envio de Itens do Pedido Concluído", r.texto,
                             envio, item, r.status, tela_.vIdApi);
    return true;
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    const std::string resposta = !ultimaResposta_.empty() ? ultimaResposta_ : e.what();
    tela_.exibirLog("Atenção! Falha no Envio de Itens do Pedido - " + resposta + ", verifique no console de integração",
                    kVermelho);
    return false;
  }
}

// --- Route return -----------------------------------------------------------------------------------

int TRavexRoteirizador::CodigoVeiculoPorPlaca(const std::string& placa) {
  // MIN makes the query give exactly one row: the lowest code when several active vehicles share
  // the plate, and null when there is none. The null becomes -1, the value ImportaRota tests for.
  const db::Value codigo = Banco().QueryValue(
      std::string("SELECT MIN(CODIGO_EQUIPAMENTO) FROM TALVO_FRO.EQUIPAMENTO WHERE ATIVO_INATIVO = 'A' AND ") + kPlacaSql +
          " = :placa",
      {{"placa", PlacaLimpa(placa)}});
  return codigo.IsNull() ? -1 : static_cast<int>(codigo.AsInteger());
}

// Asks for the routes of one day, imports those not yet known and then moves the pointer. The
// pointer is written last, so a run that fails or stops early asks for the same window again, and
// the test on the stored route id keeps routes from being imported twice.
bool TRavexRoteirizador::obterRotas() {
  tela_.exibirLog("Localizando Rotas", kPreto);
  const TParametrosIntegracao p = tela_.RecursoDoPasso(tela_.vIdApi, "obterRotas", "obterRotas");
  db::Connection& c = Banco();
  // The window: the day from the pointer (without one, the day up to now).
  const std::time_t agora = tela_.agora();
  std::time_t inicio = 0;
  if (!LePonteiro(p.dataInicial, inicio)) inicio = agora - kUmDia;
  // With a pointer at 08:00 the window ends at 08:00 the next day. If it is now 20:00 of the first
  // day, the pointer moves to 20:00 and not to the window's end, so routes finished later that day
  // are still asked for. Without a pointer the window ends exactly now.
  const std::time_t fim = inicio + kUmDia;
  // The parameters are appended directly, so the stored path has to end with the character that
  // opens its query.
  const std::string url = Url(p) + "pDataInicial=" + Iso(inicio) + "&pDataFinal=" + Iso(fim);
  Resposta r;
  try {
    r = Executa("GET", url, {});
    const std::string chave = getCamposJsonString(r.texto, "id");
    if (!r.sucesso) {
      tela_.GravaLogIntegracao("obterRotas", 0, "Rotas Pendente", r.texto, "{}", chave, r.status, tela_.vIdApi);
      throw std::runtime_error(r.texto);
    }
    const Json rotas = Dados(r.texto);
    std::string ultima;
    if (rotas.empty()) {
      tela_.exibirLog("Nenhuma Roteirização Disponível...", kDestaque);
    } else {
      tela_.exibirLog("Rotas Localizadas", kPreto);
      const db::Value fretePadrao = c.QueryValue(
          "SELECT FRETE_PADRAO FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e", {{"e", tela_.vCodigoEmpresa}});
      // A company without a default freight gets "0", so that ImportaRota always has a text it can
      // turn into a number.
      const std::string frete = fretePadrao.IsNull() || fretePadrao.AsString().empty() ? "0" : fretePadrao.AsString();
      for (const Json& rota : rotas) {
        tela_.exibirLog("Iniciando Roteirização", kPreto);
        // Passing the id through Numero accepts it as a number or as text and leaves plain digits,
        // which the conversions with std::stoll further down depend on.
        const std::string id = std::to_string(Numero(Membro(rota, "id"), "Id da rota"));
        const Json* veiculo = Membro(rota, "veiculo");
        const std::string placa = Escalar(veiculo ? Membro(*veiculo, "placa") : nullptr);
        double metros = 0;
        const Json* distancia = Membro(rota, "distanciaAjustadaemMetros");
        // The distance may come as a JSON number or as text. A text that is no number raises, so
        // the load list is not created with a distance of zero. The unit is metres, and
        // ImportaRota receives kilometres.
        if (distancia && distancia->is_number()) metros = distancia->get<double>();
        else if (!db::TryStrToFloat(Escalar(distancia), metros))
          throw std::runtime_error("Distância da rota " + id + " inválida: '" + Escalar(distancia) + "'");
        const db::Value jaFeito = c.QueryValue(
            "SELECT MIN(SEQUENCIAL_ROMANEIO) FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :id"
            " AND CODIGO_EMPRESA = :e",
            {{"id", static_cast<int64_t>(std::stoll(id))}, {"e", tela_.vCodigoEmpresa}});
        if (!jaFeito.IsNull()) {
          tela_.exibirLog("Rota " + id + " já importada no romaneio " + jaFeito.AsString() + ", não será importada novamente.",
                          kDestaque);
          continue;
        }
        // An incomplete route ends the run before the pointer is moved, so the remaining routes of
        // the reply are left for the next run, which asks for the same window. The load lists
        // stored so far, this one included, are then recognised by their route id and passed over.
        if (!ImportaRota(id, placa, metros / 1000.0, frete)) return true;
        tela_.exibirLog("Roteirização id: " + id + " concluída...", kVerde);
        ultima = id;
      }
    }
    tela_.GravaLogIntegracao("obterRotas", 0, "Roteirização id: " + ultima + " concluída...", r.texto, "{}", chave,
                             r.status, tela_.vIdApi);
    // The next retrieval asks for the day that follows (never beyond now).
    c.ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :ponteiro"
                  " WHERE ID_INTEGRACAO_RECURSO = :recurso",
                  {{"ponteiro", TextoPonteiro(std::min(fim, agora))},
                   {"recurso", static_cast<int64_t>(p.id_integracao_recurso)}});
    return true;
  } catch (const std::exception&) {
    tela_.exibirLog("Atenção! Falha na Atualização de Rotas", kVermelho);
    // The status is the one of the route list's reply, also when the error came later, while a
    // route was being imported. If the request itself raised, `r` still has the value it was
    // created with.
    tela_.Falha(r.status, "obterRotas", "{}", "Atualização de Rotas Pendente");
    ui::Abort();
  }
}

bool TRavexRoteirizador::ImportaRota(const std::string& idRota, const std::string& placa, double km,
                                     const std::string& frete) {
  db::Connection& c = Banco();
  // Taken before the scope opens because the inconsistency row for an unknown vehicle names this
  // number too, although no load list is created under it in that case.
  const int64_t romaneio = c.NextVal("TALVO_VEN.SQ_ROMANEIO");
  std::vector<LogPendente> logs;
  bool semVeiculo = false, completa = true;
  try {
    // Header, load list, order rows and links stand or fall together.
    db::Connection::StatementScope rota(c);
    const int veiculo = CodigoVeiculoPorPlaca(placa);
    if (veiculo < 0) {
      // Only a flag is set here. The row for the console has to be written after the scope has
      // closed, since a scope that ends without Release is undone together with what was written
      // in it.
      semVeiculo = true;
    } else {
      const int64_t idRetorno = c.NextVal("TALVO_VEN.SQ_RETORNO_ROTEIRIZADOR");
      c.ExecuteWith("INSERT INTO TALVO_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA,"
                    " DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO) VALUES (:id, :e, SYSDATE, 'Retorno Integração RAVEX', 'F')",
                    {{"id", idRetorno}, {"e", tela_.vCodigoEmpresa}});
      // The distance is stored twice, as whole kilometres and with two decimals: 12567 metres
      // arrive as 12.567 and give 13 and 12.57. The freight code is cut to a whole number.
      c.ExecuteWith(
          "INSERT INTO TALVO_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO,"
          " CODIGO_EMPRESA, TIPO_TRANSPORTE, LIBERADO, LOCAL_EXPEDICAO, CODIGO_MODALIDADE_FRETE, FRETE, DATA, DATA_SAIDA,"
          " KM_FINAL, KM_TOTAL_VIAGEM_ROTEIRIZACAO, USUARIO_VISTO, CODIGO_VEICULO, EXPORTACAO, EXPEDIDO, VALOR_FRETE,"
          " POSSUI_ROMANEIO_TRANSBORDO, KM_INICIAL, VALE, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE,"
          " NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM,"
          " VALOR_PEDAGIO) VALUES (:rota, :retorno, :romaneio, :e, 'PR', 1, 'L', :frete, 'E', SYSDATE, SYSDATE, :km,"
          " :km_total, USER, :veiculo, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
          {{"rota", static_cast<int64_t>(std::stoll(idRota))},
           {"retorno", idRetorno},
           {"romaneio", romaneio},
           {"e", tela_.vCodigoEmpresa},
           {"frete", static_cast<int64_t>(db::StrToFloat(frete))},
           {"km", static_cast<int64_t>(std::llround(km))},
           {"km_total", std::round(km * 100) / 100},
           {"veiculo", veiculo}});
      // Runs inside the scope, so the order rows and links belong to the same unit as the header.
      // The log rows only go into `logs`, for the reason given at Grava. Both keys travel as
      // doubles and are turned back into whole numbers before they are bound.
      completa = obterItensRota(idRota, placa, static_cast<double>(idRetorno), static_cast<double>(romaneio), logs);
      // Without this call the scope undoes its work when it closes, so it comes after the last
      // write. It is also reached when some orders were left out: such a load list is kept, and
      // only the return value tells the caller.
      rota.Release();
    }
  } catch (...) {
    // The scope object has already been destroyed when a handler runs, so the log rows are written
    // outside it and stay. The error then goes on to obterRotas.
    Grava(logs);
    throw;
  }
  Grava(logs);
  if (semVeiculo) {
    // Kept apart from the route undone: the clerk finds it in the console.
    c.ExecuteWith("INSERT INTO TALVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, SEQUENCIAL_ROMANEIO,"
                  " DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, SEQUENCIAL_PEDIDO, PLACA)"
                  " VALUES (:id, :romaneio, 'Veículo não cadastrado.', :e, SYSDATE, 0, :placa)",
                  {{"id", c.NextVal("TALVO_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON")},
                   {"romaneio", romaneio},
                   {"e", tela_.vCodigoEmpresa},
                   {"placa", placa}});
    tela_.exibirLog("Atenção! Veículo não cadastrado, verifique no console de integração", kVermelho);
    ui::Abort();
  }
  return completa;
}

// Links the orders of a route to the new load list. Three orders show the outcomes: 101 already on
// another list, 102 cancelled, 103 free. Only 103 is linked and the result is false because of
// 101; without 101 it would be true, since a cancelled order does not make the route incomplete.
bool TRavexRoteirizador::obterItensRota(const std::string& idRota, const std::string& placa, double idRetorno,
                                        double romaneio, std::vector<LogPendente>& logs) {
  tela_.exibirLog("Localizando Ítens Rotas...", kPreto);
  const TParametrosIntegracao p = tela_.RecursoDoPasso(tela_.vIdApi, "obterItensRota", "obterItensRota");
  db::Connection& c = Banco();
  std::string url = Url(p);
  Substitui(url, ":id_rota", idRota);
  Resposta r;
  try {
    r = Executa("GET", url, {});
    if (!r.sucesso) throw std::runtime_error(r.texto);
    const std::string chave = getCamposJsonString(r.texto, "id");
    bool completa = true;
    long long ordem = 0;
    for (const Json& elemento : Dados(r.texto)) {
      const Json* pedido = Membro(elemento, "pedido");
      if (!pedido || !pedido->is_object()) throw std::runtime_error("Ítem sem \"pedido\": " + elemento.dump());
      const long long numero = Numero(Membro(*pedido, "numero"), "Número do pedido");
      // An order without its loading position keeps the one before.
      const Json* posicao = Membro(*pedido, "ordemCarregamento");
      // `ordem` lives outside the loop for this: positions 1, null and 3 are stored as 1, 1 and 3,
      // and a null at the start gives 0. It is set before the checks below, so an order that is
      // skipped still hands its position on to the next.
      if (posicao && !posicao->is_null()) ordem = Numero(posicao, "Ordem de carregamento");
      const int empresa = tela_.vCodigoEmpresa;
      // Orders of another company or already on a load list are not touched, so a link made
      // earlier is not overwritten. The route goes on with the remaining orders.
      if (tela_.PedidoForaDaEmpresa(empresa, numero) || tela_.PedidoVinculadoRomaneio(empresa, numero)) {
        completa = false;
        logs.push_back({"obterItensRota", "Atualização de Ítens Rotas Pendente", r.texto, chave, r.status});
        continue;
      }
      if (tela_.PedidoCancelado(empresa, numero, romaneio)) {
        logs.push_back({"obterItensRota",
                        "O Pedido " + std::to_string(numero) + " está cancelado e não será vinculado ao Romaneio " +
                            Inteiro(romaneio),
                        r.texto, chave, r.status});
        continue;
      }
      // The reply knows an order by its number, the value enviarPedido sent as "numero", while the
      // local tables link by sequence. The number is therefore looked up within the company, and
      // the lowest sequence is taken if it occurs more than once.
      const db::Value sequencial = c.QueryValue(
          "SELECT MIN(SEQUENCIAL_PEDIDO) FROM TALVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = :e AND NUMERO_PEDIDO = :n",
          {{"e", empresa}, {"n", static_cast<int64_t>(numero)}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO,"
                    " ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO)"
                    " VALUES (:id, :retorno, :e, :placa, :ordem, :pedido)",
                    {{"id", c.NextVal("TALVO_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO")},
                     {"retorno", static_cast<int64_t>(idRetorno)},
                     {"e", empresa},
                     {"placa", placa},
                     {"ordem", static_cast<int64_t>(ordem)},
                     {"pedido", sequencial.AsInteger()}});
      // This link is what PedidoVinculadoRomaneio is asked about on a later import. It is undone
      // with the scope of ImportaRota if a later order of the route raises.
      c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, USUARIO_INCLUSAO_ROMANEIO = USER,"
                    " DATA_INCLUSAO_ROMANEIO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :pedido",
                    {{"romaneio", static_cast<int64_t>(romaneio)}, {"pedido", sequencial.AsInteger()}});
      logs.push_back({"obterItensRota", "Atualização de Ítens Rotas Concluído", r.texto, chave, r.status});
    }
    return completa;
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    // When the request succeeded but its content was unusable, for example an entry without
    // "pedido", the line shows the whole reply and not the exception's text, because the reply is
    // not empty.
    const std::string resposta = !ultimaResposta_.empty() ? ultimaResposta_ : e.what();
    tela_.exibirLog("Atenção! Falha na Atualização de Ítens Rotas - " + resposta + ", verifique no console de integração",
                    kVermelho);
    tela_.Falha(r.status, "obterItensRota", "{}", "Atualização de Ítens Rotas Pendente");
    ui::Abort();
  }
}

// --- Route cancel -----------------------------------------------------------------------------------

bool TRavexRoteirizador::cancelarRota() {
  // Cancels in two calls, first the route and then its orders through cancelarPedido. If the
  // second fails, the run aborts with the route already cancelled at the service and without a
  // success row for it, because that row is written last. The local load list and its orders are
  // not changed by either method.
  tela_.exibirLog("Cancelando Rota...", kPreto);
  const db::Value retorno = Banco().QueryValue(
      "SELECT ID_RETORNO_ROTEIRIZADOR FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r AND CODIGO_EMPRESA = :e",
      {{"r", static_cast<int64_t>(tela_.vSequencialRomaneio)}, {"e", tela_.vCodigoEmpresa}});
  // Null stands for a load list that was not created by ImportaRota as well as for one that is not
  // found in this company; in both cases nothing is sent.
  if (retorno.IsNull()) {
    tela_.exibirLog("O romaneio " + Inteiro(tela_.vSequencialRomaneio) +
                        " não veio do roteirizador: não há roteirização para cancelar.",
                    kVermelho);
    return false;
  }
  const std::string idRetorno = retorno.AsString();
  const TParametrosIntegracao p = tela_.RecursoDoPasso(tela_.vIdApi, "cancelarRota", "cancelarRota");
  std::string url = Url(p);
  Substitui(url, ":roteiro_integracao_ravex", idRetorno);
  Resposta r;
  try {
    r = Executa("PUT", url, "{}");
    if (!r.sucesso) throw std::runtime_error(r.texto);
  } catch (const std::exception& e) {
    const std::string resposta = !ultimaResposta_.empty() ? ultimaResposta_ : e.what();
    tela_.exibirLog("Atenção! Falha no Cancelamento da Roteirização - " + resposta + ", verifique no console de integração",
                    kVermelho);
    tela_.Falha(r.status, "cancelarRota", "{}", "Cancelamento da Roteirização Pendente");
    // Does not return, so the code after the handler can count on a successful reply in `r`, from
    // which the log row is filled.
    ui::Abort();
  }
  if (!cancelarPedido(idRetorno)) return false;
  tela_.GravaLogIntegracao("cancelarRota", 0, getCamposJsonString(r.texto, "data"), r.texto, "{}",
                           Inteiro(tela_.vSequencialRomaneio), r.status, tela_.vIdApi);
  return true;
}

// The second half of cancelarRota, with the same key in its address. It returns true or leaves
// through ui::Abort, and the line telling the user that the cancellation succeeded is written
// here, once both calls are through.
bool TRavexRoteirizador::cancelarPedido(const std::string& idRetorno) {
  tela_.exibirLog("Cancelando Pedidos...", kPreto);
  const TParametrosIntegracao p = tela_.RecursoDoPasso(tela_.vIdApi, "cancelarPedido", "cancelarPedido");
  std::string url = Url(p);
  Substitui(url, ":roteiro_integracao_ravex", idRetorno);
  Resposta r;
  try {
    r = Executa("PUT", url, "{}");
    if (!r.sucesso) throw std::runtime_error(r.texto);
  } catch (const std::exception& e) {
    const std::string resposta = !ultimaResposta_.empty() ? ultimaResposta_ : e.what();
    tela_.exibirLog("Atenção! Falha no Cancelamento da Roteirização - " + resposta + ", verifique no console de integração",
                    kVermelho);
    tela_.Falha(r.status, "cancelarPedido", "{}", "Cancelamento da Roteirização Pendente");
    ui::Abort();
  }
  tela_.exibirLog("Roteirização Cancelada com sucesso...", kVerde);
  tela_.GravaLogIntegracao("cancelarPedido", 0, getCamposJsonString(r.texto, "data"), r.texto, "{}",
                           Inteiro(tela_.vSequencialRomaneio), r.status, tela_.vIdApi);
  return true;
}

// --- The buttons' runs --------------------------------------------------------------------------------

namespace {

std::string UrlDaApi(TF_IntegracaoMonitoramentoViagens& tela) {
  // The base address is taken from the "Authenticate" resource, so the calls go to the same server
  // that issued the token. The other resources add only their path to it.
  return tela.ParametrosIntegracao(tela.vIdApi, "Authenticate").url;
}

}  // namespace

void RavexEnviaPedidos(TF_IntegracaoMonitoramentoViagens& tela) {
  const std::string token = ravex::AutenticaRavex(tela, tela.vIdApi);
  // Without a token nothing can be sent, so the run ends before any order is read. The other two
  // entry points stop in the same way.
  if (token.empty()) return;
  TRavexRoteirizador(tela, token, UrlDaApi(tela)).EnviaPedidos();
}

void RavexProcessaRetorno(TF_IntegracaoMonitoramentoViagens& tela) {
  const std::string token = ravex::AutenticaRavex(tela, tela.vIdApi);
  if (token.empty()) return;
  // The object exists only for this statement, so neither the token nor the last reply is carried
  // over to another run. The bool is dropped because the methods tell the user the outcome through
  // the form's log.
  TRavexRoteirizador(tela, token, UrlDaApi(tela)).obterRotas();
}

void RavexCancelaRotas(TF_IntegracaoMonitoramentoViagens& tela) {
  const std::string token = ravex::AutenticaRavex(tela, tela.vIdApi);
  if (token.empty()) return;
  // The load list to cancel is not a parameter: cancelarRota takes vSequencialRomaneio from the
  // form, which must be set before this is called.
  TRavexRoteirizador(tela, token, UrlDaApi(tela)).cancelarRota();
}
