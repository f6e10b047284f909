#pragma once
// Ravex's route planner as a REST service mounted on FakeServicos under a
// prefix, behind its OAuth2 password login: it takes orders and their items
// (numbering them), answers the route retrieval with the planned routes whose
// time falls in the window asked (start included, end excluded), each route's
// orders, and the cancels of a route planning. A test plans routes, reads what
// arrived and may make one resource answer otherwise (Falha). Made without a
// user, it logs any user in.
//
//   POST <prefixo>/oauth/token                      login (form fields), "access_token"
//   POST <prefixo>/pedidos                          an order: data = its id
//   POST <prefixo>/pedidos/<id>/itens               an item of that order
//   GET  <prefixo>/rotas?pDataInicial=..&pDataFinal=..
//   GET  <prefixo>/rotas/<id>/itens
//   PUT  <prefixo>/roteiros/<id>/cancelar, <prefixo>/roteiros/<id>/pedidos/cancelar
#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/tests/FakeServicos.h"

namespace services::testing {

struct ItemRotaFalsa {
  long long numeroPedido = 0;
  std::optional<long long> ordemCarregamento;  // none: null on the wire
};

struct RotaFalsa {
  long long id = 0;
  std::string quando;  // "yyyy-mm-ddThh:mm:ss.000Z", local time as the client writes it
  std::string placa;
  std::string distanciaMetros = "0";  // the member's JSON text (a number, or a quoted text)
  std::vector<ItemRotaFalsa> itens;
};

class FakeRavexRoteirizador {
public:
  static constexpr const char* kToken = "ravex-rot-token";

  FakeRavexRoteirizador(FakeServicos& servicos, std::string prefixo, std::string usuario, std::string senha)
      : usuario_(std::move(usuario)), senha_(std::move(senha)) {
    // Answers every request under its prefix but those it does not know (the others' routes).
    servicos.MontaRest(prefixo, [this, prefixo](const PedidoRecebido& p, int& status, std::string& corpo) {
      std::map<std::string, std::string> parametros;
      std::string::size_type inicio = 0;
      while (inicio < p.consulta.size()) {
        std::string::size_type fim = p.consulta.find('&', inicio);
        if (fim == std::string::npos) fim = p.consulta.size();
        const std::string par = p.consulta.substr(inicio, fim - inicio);
        const std::string::size_type igual = par.find('=');
        if (igual != std::string::npos) parametros[par.substr(0, igual)] = par.substr(igual + 1);
        inicio = fim + 1;
      }
      std::lock_guard<std::mutex> g(m_);
      const RespostaJson r = Responde(p.method, p.path.substr(prefixo.size()), parametros, p.body, p.authorization);
      if (r.status == 404 && r.body.find("Recurso inexistente") != std::string::npos) return false;
      status = r.status;
      corpo = r.body;
      return true;
    });
  }

  // The demo company 134's planning (the fake's login then takes any user): its open orders
  // 134021 and 134022 as route 134001 on truck BDQ-3D41, planned an hour before `agora`.
  void PlanejaDemo(std::time_t agora) {
    std::tm local{};
    const std::time_t quando = agora - 3600;
    localtime_r(&quando, &local);
    char b[40];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S.000Z", &local);
    Planeja({134001, b, "bdq 3d41", "48250", {{134021, 1}, {134022, 2}}});
  }
  void Planeja(RotaFalsa r) {
    std::lock_guard<std::mutex> g(m_);
    rotas_.push_back(std::move(r));
  }
  // The next reply of a resource ("pedidos", "itens", "rotas", "itensRota", "cancelarRota", "cancelarPedidos").
  void Falha(const std::string& recurso, RespostaJson r) {
    std::lock_guard<std::mutex> g(m_);
    falhas_[recurso] = std::move(r);
  }
  // The bodies received, in order.
  std::vector<nlohmann::ordered_json> PedidosRecebidos() {
    std::lock_guard<std::mutex> g(m_);
    return pedidos_;
  }
  std::vector<std::pair<long long, nlohmann::ordered_json>> ItensRecebidos() {
    std::lock_guard<std::mutex> g(m_);
    return itens_;
  }
  // The windows asked for, "start|end".
  std::vector<std::string> Janelas() {
    std::lock_guard<std::mutex> g(m_);
    return janelas_;
  }
  std::vector<std::string> Cancelamentos() {
    std::lock_guard<std::mutex> g(m_);
    return cancelamentos_;
  }

private:
  using Json = nlohmann::ordered_json;

  static RespostaJson Ok(const Json& data) {
    Json j;
    j["success"] = true;
    j["data"] = data;
    return {200, j.dump()};
  }
  static std::vector<std::string> Partes(const std::string& caminho) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < caminho.size()) {
      size_t f = caminho.find('/', i);
      if (f == std::string::npos) f = caminho.size();
      if (f > i) r.push_back(caminho.substr(i, f - i));
      i = f + 1;
    }
    return r;
  }
  std::optional<RespostaJson> Falhou(const std::string& recurso) {
    const auto it = falhas_.find(recurso);
    if (it == falhas_.end()) return std::nullopt;
    RespostaJson r = it->second;
    falhas_.erase(it);
    return r;
  }

  RespostaJson Responde(const std::string& metodo, const std::string& caminho,
                        const std::map<std::string, std::string>& parametros, const std::string& corpo,
                        const std::string& autorizacao) {
    const std::vector<std::string> p = Partes(caminho);
    if (metodo == "POST" && p == std::vector<std::string>{"oauth", "token"}) {
      const bool certo = usuario_.empty() || (corpo.find("username=" + usuario_) != std::string::npos &&
                                              corpo.find("password=" + senha_) != std::string::npos &&
                                              corpo.find("grant_type=password") != std::string::npos);
      if (!certo) return {401, R"({"error":"invalid_grant"})"};
      return {200, std::string(R"({"access_token":")") + kToken + R"(","token_type":"bearer","expires_in":7200})"};
    }
    if (autorizacao != std::string("Bearer ") + kToken) return {401, R"({"success":false,"message":"Unauthorized"})"};
    if (metodo == "POST" && p.size() == 1 && p[0] == "pedidos") {
      if (auto f = Falhou("pedidos")) return *f;
      pedidos_.push_back(Json::parse(corpo, nullptr, false));
      return Ok(std::to_string(900000 + pedidos_.size()));
    }
    if (metodo == "POST" && p.size() == 3 && p[0] == "pedidos" && p[2] == "itens") {
      if (auto f = Falhou("itens")) return *f;
      itens_.push_back({std::stoll(p[1]), Json::parse(corpo, nullptr, false)});
      return Ok(std::to_string(950000 + itens_.size()));
    }
    if (metodo == "GET" && p.size() == 1 && p[0] == "rotas") {
      const auto valor = [&](const char* nome) {
        const auto it = parametros.find(nome);
        return it == parametros.end() ? std::string() : it->second;
      };
      const std::string inicio = valor("pDataInicial"), fim = valor("pDataFinal");
      janelas_.push_back(inicio + "|" + fim);
      if (auto f = Falhou("rotas")) return *f;
      Json data = Json::array();
      for (const RotaFalsa& r : rotas_) {
        if (r.quando < inicio || r.quando >= fim) continue;
        Json j;
        j["id"] = r.id;
        j["distanciaAjustadaemMetros"] = Json::parse(r.distanciaMetros, nullptr, false);
        j["veiculo"]["placa"] = r.placa;
        data.push_back(j);
      }
      return Ok(data);
    }
    if (metodo == "GET" && p.size() == 3 && p[0] == "rotas" && p[2] == "itens") {
      if (auto f = Falhou("itensRota")) return *f;
      const auto rota = std::find_if(rotas_.begin(), rotas_.end(),
                                     [&](const RotaFalsa& r) { return std::to_string(r.id) == p[1]; });
      if (rota == rotas_.end()) return {404, R"({"success":false,"message":"Rota inexistente"})"};
      Json data = Json::array();
      int n = 0;
      for (const ItemRotaFalsa& i : rota->itens) {
        Json j;
        j["id"] = rota->id * 100 + ++n;
        j["pedido"]["numero"] = i.numeroPedido;
        j["pedido"]["ordemCarregamento"] = i.ordemCarregamento ? Json(*i.ordemCarregamento) : Json();
        data.push_back(j);
      }
      return Ok(data);
    }
    if (metodo == "PUT" && p.size() >= 3 && p[0] == "roteiros") {
      const bool pedidos = p.size() == 4 && p[2] == "pedidos" && p[3] == "cancelar";
      if (!pedidos && !(p.size() == 3 && p[2] == "cancelar")) return {404, ""};
      if (auto f = Falhou(pedidos ? "cancelarPedidos" : "cancelarRota")) return *f;
      cancelamentos_.push_back((pedidos ? "pedidos " : "rota ") + p[1]);
      return Ok(std::string(pedidos ? "Pedidos do roteiro " : "Roteiro ") + p[1] + " cancelado");
    }
    return {404, R"({"success":false,"message":"Recurso inexistente"})"};
  }

  std::mutex m_;
  std::string usuario_, senha_;
  std::vector<RotaFalsa> rotas_;
  std::map<std::string, RespostaJson> falhas_;
  std::vector<Json> pedidos_;
  std::vector<std::pair<long long, Json>> itens_;
  std::vector<std::string> janelas_;
  std::vector<std::string> cancelamentos_;
};

}  // namespace services::testing
