/*
 * Plays a REST service in memory: each request that reaches the mounted handler goes through
 * Responde, which handles the login, then the bearer token, then a scripted reply, and last the
 * route itself. Routes are told apart by HTTP method, number of path parts and fixed words at
 * given positions. Records made by one call are what later calls find, so a trip has to be created
 * before its deliveries, invoices or cancel are accepted. Tests seed carriers, states and cities
 * beforehand and read the created and updated ids afterwards. One mutex guards the state shared
 * between the test and the request handler.
 */
#pragma once
// The Ravex REST API as a fake mounted on FakeServicos (MontaRest): behind its
// OAuth2 login (password grant at <prefix>/oauth/token; every other call
// needs the bearer token it gave), the billed trips with their deliveries,
// invoices and items, and the master data (vehicle types, carriers, vehicles,
// reference groups, states, cities, reference points, products). It keeps
// what it created, numbers new records from 9101, finds a trip by its
// identifier and a delivery by its reference point, answers the cancel of a
// trip with the reason 20020, and plays a scripted outcome for a route
// ("POST entregas", "GET transportadoras" …) when a test asks for one.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/tests/FakeServicos.h"

namespace services::testing {

// The registry's resources of the fake (name, path after the API's URL).
inline const std::vector<std::pair<const char*, const char*>>& RecursosRavex() {
  // Paths are relative to the prefix given to Monta. Parts starting with ":" are placeholders, and
  // the paths ending in "/" expect a value after it. Responde matches these same shapes by
  // position, so a path changed here must be changed there too.
  static const std::vector<std::pair<const char*, const char*>> r = {
      {"Authenticate", "/oauth/token"},
      {"localizarViagemFaturadaIdentificador", "/viagens-faturadas/identificador/"},
      {"enviarViagemFaturada", "/viagens-faturadas"},
      {"localizarEntrega", "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_integracao_ravex_pedido"},
      {"enviarEntregas", "/viagens-faturadas/:id_viagem_monitoramento/entregas"},
      {"enviarNotasFiscais", "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas-fiscais"},
      {"enviarItensNotasFiscais",
       "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas-fiscais/"
       ":id_integracao_monitoramento_nota/itens"},
      {"cancelarViagemFaturada", "/viagens-faturadas/:id_viagem_monitoramento/cancelamento"},
      {"enviarTipoVeiculo", "/tipos-veiculo"},
      {"localizarTransportadora", "/transportadoras/"},
      {"enviarVeiculo", "/veiculos"},
      {"enviarGrupoReferencia", "/grupos-referencia"},
      {"obterEstado", "/estados/:sigla/:pais"},
      {"obterCidade", "/cidades/:estadoId/:nome"},
      {"enviarPontoReferencia", "/pontos-referencia"},
      {"enviarProdutos", "/produtos"},
      {"alterarVeiculo", "/veiculos/"},
      {"alterarPontoReferencia", "/pontos-referencia/"},
  };
  return r;
}

class FakeRavex {
public:
  FakeRavex(std::string usuario, std::string senha) : usuario_(std::move(usuario)), senha_(std::move(senha)) {}

  // The handler keeps a pointer to this object, which must therefore stay alive as long as `f` can
  // deliver requests.
  void Monta(FakeServicos& f, const std::string& prefixo = "/ravex") {
    prefixo_ = prefixo;
    f.MontaRest(prefixo, [this](const PedidoRecebido& p, int& status, std::string& corpo) {
      // Held for the whole request. Responde and its helpers take no lock themselves, since
      // std::mutex is not recursive and a second lock would hang.
      std::lock_guard<std::mutex> g(m_);
      corpo = Responde(p, status);
      return true;
    });
  }
  // What the service knows before any call.
  void ConheceTransportadora(const std::string& documento, const std::string& id) {
    std::lock_guard<std::mutex> g(m_);
    transportadoras_[documento] = id;
  }
  void ConheceEstado(const std::string& sigla, const std::string& id) {
    std::lock_guard<std::mutex> g(m_);
    estados_[sigla] = id;
  }
  void ConheceCidade(const std::string& estado, const std::string& nome, const std::string& id) {
    std::lock_guard<std::mutex> g(m_);
    // The key is the two path parts joined again: ConheceCidade("35", "Campinas", "7") answers GET
    // cidades/35/Campinas with the id 7.
    cidades_[estado + "/" + nome] = id;
  }
  // The next request of that route ("POST entregas", "GET viagens-faturadas" …) gets this reply.
  void Roteiro(const std::string& rota, int status, std::string corpo) {
    std::lock_guard<std::mutex> g(m_);
    // Replies queue up per route: two scripted for "POST entregas" answer the next two such
    // requests in that order, and the third gets the normal answer. The body is sent as given.
    roteiro_[rota].push_back({status, std::move(corpo)});
  }
  // The token changes with each login, "rvx-1" and then "rvx-2", so a new login makes the earlier
  // token invalid. No lock here, because Responde calls this with the mutex already held.
  std::string Token() const { return "rvx-" + std::to_string(logins_); }
  int Logins() {
    std::lock_guard<std::mutex> g(m_);
    return logins_;
  }
  // The trips alive (id → identifier) and the records created, by kind.
  std::map<std::string, std::string> Viagens() {
    std::lock_guard<std::mutex> g(m_);
    return viagens_;
  }
  // The kinds are "viagens", "entregas", "notas" and "itens" for what belongs to trips, and the
  // path's own word, such as "veiculos", for master data. An unknown kind gives an empty list.
  std::vector<std::string> Criados(const std::string& tipo) {
    std::lock_guard<std::mutex> g(m_);
    return criados_[tipo];
  }
  // An id appears once per accepted update, so two updates of one vehicle list it twice.
  std::vector<std::string> Atualizados(const std::string& tipo) {
    std::lock_guard<std::mutex> g(m_);
    return atualizados_[tipo];
  }

private:
  using Json = nlohmann::json;

  // Empty parts are dropped, so "/veiculos" and "/veiculos/" both give the single part "veiculos".
  static std::vector<std::string> Partes(const std::string& caminho) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : caminho) {
      if (c == '/') {
        if (!atual.empty()) r.push_back(atual);
        atual.clear();
      } else {
        atual += c;
      }
    }
    if (!atual.empty()) r.push_back(atual);
    return r;
  }
  // A form-encoded text as it was typed.
  static std::string Decodifica(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') r += ' ';
      else if (s[i] == '%' && i + 2 < s.size()) {
        // "%40" becomes "@": the two hex digits are read here and skipped below, and the loop's
        // own step passes the "%". Digits that are not hex make std::stoi throw.
        r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else r += s[i];
    }
    return r;
  }
  static std::string Ok(const Json& data) { return Json{{"success", true}, {"data", data}}.dump(); }
  static std::string Nao(const std::string& msg) {
    return Json{{"success", false}, {"message", msg}, {"data", nullptr}}.dump();
  }
  // One counter serves all kinds, so an id is never shared between them: a first trip gets 9101
  // and its first delivery 9102.
  std::string Novo(const std::string& tipo) {
    const std::string id = std::to_string(proximo_++);
    criados_[tipo].push_back(id);
    return id;
  }

  // Writes `status` only for refusals and scripted replies; a successful answer leaves the value
  // the caller passed in.
  std::string Responde(const PedidoRecebido& p, int& status) {
    std::vector<std::string> s = Partes(p.path.substr(prefixo_.size()));
    if (s.empty()) {
      status = 404;
      return Nao("rota desconhecida");
    }
    if (p.method == "POST" && s.size() == 2 && s[0] == "oauth" && s[1] == "token") {
      // The added "&" at both ends let each field be matched whole, wherever it stands: with the
      // user "ana", a body saying "username=anabel" is refused.
      const std::string campos = "&" + Decodifica(p.body) + "&";
      if (campos.find("&grant_type=password&") == std::string::npos ||
          campos.find("&username=" + usuario_ + "&") == std::string::npos ||
          campos.find("&password=" + senha_ + "&") == std::string::npos) {
        status = 400;
        return R"({"error":"invalid_grant","error_description":"usuário ou senha inválidos"})";
      }
      // Counted before Token() is called, so the reply carries the new token.
      ++logins_;
      return Json{{"access_token", Token()}, {"token_type", "bearer"}, {"expires_in", 7199}}.dump();
    }
    // Without the check on the count, "Bearer rvx-0" would be accepted before any login.
    if (logins_ == 0 || p.authorization != "Bearer " + Token()) {
      status = 401;
      return Nao("Não autorizado");
    }
    // The route's key: the method and the path's last word that is not an id.
    std::string rota;
    // Each part that does not start with a digit replaces the one before: POST
    // viagens-faturadas/9101/entregas ends as "POST entregas".
    for (const std::string& x : s)
      if (!x.empty() && !(x[0] >= '0' && x[0] <= '9')) rota = x;
    // Set by position, because a trip's identifier may start with a letter and would otherwise
    // become the key itself.
    if (s.back() == "identificador" || (s.size() >= 3 && s[s.size() - 2] == "identificador")) rota = "identificador";
    rota = p.method + " " + rota;
    // Comes after the token check, so an unauthorized request does not use up a scripted reply,
    // and before the routes, so a scripted request creates or changes nothing.
    if (auto it = roteiro_.find(rota); it != roteiro_.end() && !it->second.empty()) {
      const auto [st, corpo] = it->second.front();
      it->second.erase(it->second.begin());
      status = st;
      return corpo;
    }
    // With exceptions turned off, malformed text gives a discarded value that is not an object,
    // which is why the routes test is_object() before reading members.
    Json corpo = Json::parse(p.body.empty() ? "{}" : p.body, nullptr, false);
    if (s[0] == "viagens-faturadas") {
      if (p.method == "GET" && s.size() == 3 && s[1] == "identificador") {
        for (const auto& [id, ident] : viagens_)
          if (ident == s[2]) return Ok(Json{{"id", id}, {"identificador", ident}});
        status = 404;
        return Nao("Viagem não encontrada");
      }
      if (p.method == "POST" && s.size() == 1) {
        if (!corpo.is_object() || !corpo.contains("identificador")) {
          status = 400;
          return Nao("corpo inválido");
        }
        const std::string id = Novo("viagens");
        viagens_[id] = corpo["identificador"].get<std::string>();
        // The trip's id goes out as a JSON number, while the other created records answer theirs
        // as text.
        return Ok(std::stoll(id));
      }
      // Guards the routes below that sit under a trip. A cancelled trip is gone from viagens_, so
      // its deliveries and a second cancel get this 404.
      if (s.size() >= 2 && !viagens_.count(s[1])) {
        status = 404;
        return Nao("Viagem " + s[1] + " não encontrada");
      }
      if (p.method == "GET" && s.size() == 4 && s[2] == "entregas") {
        if (entregas_.count(s[1] + "/" + s[3])) return Ok(Json{{"id", entregas_[s[1] + "/" + s[3]]}});
        status = 404;
        return Nao("Entrega não encontrada");
      }
      if (p.method == "POST" && s.size() == 3 && s[2] == "entregas") {
        const std::string id = Novo("entregas");
        // A delivery sent without a reference point is still created and numbered, but the lookup
        // above cannot find it. A second one for the same trip and point replaces the first in
        // that lookup.
        if (corpo.is_object() && corpo.contains("pontoReferenciaId"))
          entregas_[s[1] + "/" + corpo["pontoReferenciaId"].get<std::string>()] = id;
        return Ok(id);
      }
      // Only the trip in the path is checked here and for the items; the delivery and invoice ids
      // are taken as they come.
      if (p.method == "POST" && s.size() == 5 && s[4] == "notas-fiscais") return Ok(Novo("notas"));
      if (p.method == "POST" && s.size() == 7 && s[6] == "itens") return Ok(Novo("itens"));
      if (p.method == "PUT" && s.size() == 3 && s[2] == "cancelamento") {
        // Compared as exact text, so even an added space in the body is answered with 400.
        if (p.body != R"({"motivoId":20020})") {
          status = 400;
          return Nao("motivo inválido");
        }
        viagens_.erase(s[1]);
        return Ok(s[1]);
      }
    }
    if (p.method == "GET" && s[0] == "transportadoras" && s.size() == 2) {
      // Carriers, states and cities answer a list with one object, unlike the trip and delivery
      // lookups, which answer the object itself.
      if (transportadoras_.count(s[1])) return Ok(Json::array({Json{{"id", transportadoras_[s[1]]}}}));
      status = 404;
      return Nao("Transportadora não encontrada");
    }
    if (p.method == "GET" && s[0] == "estados" && s.size() == 3) {
      if (estados_.count(s[1])) return Ok(Json::array({Json{{"id", estados_[s[1]]}, {"sigla", s[1]}}}));
      status = 404;
      return Nao("Estado não encontrado");
    }
    if (p.method == "GET" && s[0] == "cidades" && s.size() == 3) {
      if (cidades_.count(s[1] + "/" + s[2])) return Ok(Json::array({Json{{"id", cidades_[s[1] + "/" + s[2]]}}}));
      status = 404;
      return Nao("Cidade não encontrada");
    }
    // An update of a record it made: the vehicle's answer keeps the id in `data`, the reference
    // point's in `id`.
    if (p.method == "PUT" && s.size() == 2 && (s[0] == "veiculos" || s[0] == "pontos-referencia")) {
      // Holds the ids given by the POST of the same path word, so an update is accepted only for a
      // record created through this fake.
      const auto& feitos = criados_[s[0]];
      if (std::find(feitos.begin(), feitos.end(), s[1]) == feitos.end()) {
        status = 404;
        return Nao("Registro não encontrado");
      }
      atualizados_[s[0]].push_back(s[1]);
      if (s[0] == "veiculos") return Ok(s[1]);
      return Json{{"success", true}, {"id", s[1]}, {"data", nullptr}}.dump();
    }
    if (p.method == "POST" && s.size() == 1 &&
        (s[0] == "tipos-veiculo" || s[0] == "veiculos" || s[0] == "grupos-referencia" || s[0] == "pontos-referencia" ||
         s[0] == "produtos"))
      return Ok(Novo(s[0]));
    // Also reached by trip routes whose method or length matched nothing above.
    status = 404;
    return Nao("rota desconhecida: " + p.method + " " + p.path);
  }

  std::string usuario_, senha_, prefixo_;
  std::mutex m_;
  int logins_ = 0;
  long long proximo_ = 9101;
  // viagens_ maps id to identifier; entregas_ maps "trip id/reference point id" to the delivery's
  // id; the other three map what the path asks for to an id.
  std::map<std::string, std::string> viagens_, entregas_, transportadoras_, estados_, cidades_;
  std::map<std::string, std::vector<std::string>> criados_, atualizados_;
  std::map<std::string, std::vector<std::pair<int, std::string>>> roteiro_;
};

}  // namespace services::testing
