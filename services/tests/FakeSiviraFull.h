#pragma once
// SiviraFull, Ravex's trip-monitoring service, as a fake mounted on the
// services' HTTPS fake (FakeServicos::MontaSoap) and routed on the SOAPAction
// of its SOAP port: ImportarViagem accepts a trip (ids from 7001, the trip's
// Identificador echoed), CancelarViagem cancels a trip it keeps and refuses an
// unknown one with Id 0; a wrong login or password is refused with Id 0. A
// test may script the next outcome of an operation: a refusal (Id 0 with the
// service's text) or a fault. Replies are written as an ASMX service writes
// them; the request bodies are kept.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/tests/FakeServicos.h"

namespace services::testing {

inline constexpr const char* kNamespaceSiviraFull = "http://ravex.com.br/sivirafull/Service.asmx";

class ServicoSiviraFullFalso {
public:
  enum class Desfecho { Aceita, Recusa, Falha };

  void Monta(FakeServicos& f, const std::string& caminho) {
    f.MontaSoap(caminho, [this](const std::string& acao, const std::string& corpo, int& status) {
      return Responde(acao, corpo, status);
    });
  }
  // The login and password every call must carry (empty: any).
  void ExigeLogin(std::string login, std::string senha) {
    std::lock_guard<std::mutex> g(m_);
    login_ = std::move(login);
    senha_ = std::move(senha);
  }
  // The next outcome of the operation, once: a refusal with this text, or a fault with it.
  void Roteiro(const std::string& operacao, Desfecho d, std::string texto) {
    std::lock_guard<std::mutex> g(m_);
    roteiro_[operacao].push_back({d, std::move(texto)});
  }
  // A trip the service keeps.
  void ConheceViagem(int id) {
    std::lock_guard<std::mutex> g(m_);
    viagens_.insert(id);
  }
  bool Conhece(int id) {
    std::lock_guard<std::mutex> g(m_);
    return viagens_.count(id) != 0;
  }
  // The bodies of the requests of an operation, in order.
  std::vector<std::string> Corpos(const std::string& operacao) {
    std::lock_guard<std::mutex> g(m_);
    return corpos_[operacao];
  }

  // The text of the first element of that local name (any prefix).
  static std::string Elemento(const std::string& corpo, const std::string& nome) {
    for (size_t p = corpo.find(nome); p != std::string::npos; p = corpo.find(nome, p + 1)) {
      if (p == 0 || (corpo[p - 1] != '<' && corpo[p - 1] != ':')) continue;
      const size_t ini = corpo.rfind('<', p);
      if (ini == std::string::npos || corpo[ini + 1] == '/') continue;
      const size_t fim = corpo.find('>', p);
      if (fim == std::string::npos || corpo[fim - 1] == '/') return {};
      const size_t depois = corpo.find("</", fim);
      return depois == std::string::npos ? std::string() : corpo.substr(fim + 1, depois - fim - 1);
    }
    return {};
  }

private:
  static std::string Escapa(const std::string& s) {
    std::string r;
    for (char ch : s) {
      if (ch == '&') r += "&amp;";
      else if (ch == '<') r += "&lt;";
      else if (ch == '>') r += "&gt;";
      else r += ch;
    }
    return r;
  }
  static std::string Envelope(const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body>" + corpo + "</soap:Body></soap:Envelope>";
  }
  static std::string Falha(const std::string& texto) {
    return Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + Escapa(texto) +
                    "</faultstring><detail /></soap:Fault>");
  }
  static std::string Retorno(const std::string& op, int id, const std::string& mensagem, const std::string& identificador) {
    return Envelope("<" + op + "Response xmlns=\"" + kNamespaceSiviraFull + "\"><" + op + "Result><Id>" + std::to_string(id) +
                    "</Id><Mensagem>" + Escapa(mensagem) + "</Mensagem><Identificador>" + Escapa(identificador) +
                    "</Identificador></" + op + "Result></" + op + "Response>");
  }

  std::string Responde(const std::string& acao, const std::string& corpo, int& status) {
    std::lock_guard<std::mutex> g(m_);
    const std::string prefixo = std::string(kNamespaceSiviraFull) + "/";
    if (acao.rfind(prefixo, 0) != 0) {
      status = 500;
      return Falha("Ação desconhecida: " + acao);
    }
    const std::string op = acao.substr(prefixo.size());
    corpos_[op].push_back(corpo);
    const std::string identificador = Elemento(corpo, "Identificador");
    if (auto it = roteiro_.find(op); it != roteiro_.end() && !it->second.empty()) {
      const auto [d, texto] = it->second.front();
      it->second.erase(it->second.begin());
      if (d == Desfecho::Falha) {
        status = 500;
        return Falha(texto);
      }
      if (d == Desfecho::Recusa) return Retorno(op, 0, texto, identificador);
    }
    if (!login_.empty() && (Elemento(corpo, "Login") != login_ || Elemento(corpo, "Senha") != senha_))
      return Retorno(op, 0, "Usuário ou senha inválidos.", identificador);
    if (op == "ImportarViagem") {
      const int id = proximo_++;
      viagens_.insert(id);
      return Retorno(op, id, "Viagem importada com sucesso.", identificador);
    }
    if (op == "CancelarViagem") {
      const int id = std::atoi(Elemento(corpo, "IdViagem").c_str());
      if (!viagens_.erase(id)) return Retorno(op, 0, "Viagem " + std::to_string(id) + " não encontrada.", identificador);
      return Retorno(op, id, "Viagem cancelada.", identificador);
    }
    status = 500;
    return Falha("Operação não disponível neste serviço: " + op);
  }

  struct Passo {
    Desfecho d;
    std::string texto;
  };
  std::mutex m_;
  std::string login_, senha_;
  int proximo_ = 7001;
  std::map<std::string, std::vector<Passo>> roteiro_;
  std::map<std::string, std::vector<std::string>> corpos_;
  std::set<int> viagens_;
};

}  // namespace services::testing
