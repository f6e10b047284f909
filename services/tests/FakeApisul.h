#pragma once
// The risk-management service "SMP" of ApisulLog as a fake, mounted on the
// services' HTTPS fake (FakeServicos::MontaSoap) and routed on the SOAPAction
// of ISMP: InsereSMP keeps an SMP (numbers from 5001, year 2026) and answers
// success entries, BuscaSMP and CancelaSMP answer for the SMPs it keeps;
// a wrong token is refused as the service refuses it (TransacaoOk false with
// an error entry), an unknown action gets a fault. A test may script the next
// reply of an action: any outcome the service gives (a refusal with its
// entries, an acceptance without success entries, a fault, an HTTP error).
// Replies are written as the service's framework writes them: the result's
// members under the prefix of its namespace, the inherited ones each with
// their own namespace as the default.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/tests/FakeServicos.h"

namespace services::testing {

inline constexpr const char* kNamespaceSMP = "http://tempuri.org/";
inline constexpr const char* kAcaoSMP = "http://tempuri.org/ISMP/";
inline constexpr const char* kRaizContratosSMP = "http://schemas.datacontract.org/2004/07/";

struct MensagemSMP {
  int codigo = 0;
  std::string mensagem;
};

// What a reply carries; unset parts are left out.
struct RespostaSMP {
  bool transacaoOk = true;
  std::vector<MensagemSMP> erros, avisos, sucessos;
  std::optional<int> numero, ano;
  std::optional<long long> id;
  std::optional<std::string> status;  // BuscaSMP: the SMP's Status (none: no SMP element)
  std::optional<bool> cancelada;      // CancelaSMP: SMPCancelada
  // Instead of a reply: a fault with this text, or an HTTP status with a page.
  std::string falha;
  int statusHttp = 200;
};

class ServicoSMPFalso {
public:
  // Mounts the service on `f` at `caminho`; the fake must outlive neither.
  void Monta(FakeServicos& f, const std::string& caminho) {
    f.MontaSoap(caminho, [this](const std::string& acao, const std::string& corpo, int& status) {
      return Responde(acao, corpo, status);
    });
  }
  // The token every call must carry (0: any).
  void ExigeToken(int token) {
    std::lock_guard<std::mutex> g(m_);
    token_ = token;
  }
  // The next reply of the operation, once.
  void Roteiro(const std::string& operacao, RespostaSMP r) {
    std::lock_guard<std::mutex> g(m_);
    roteiro_[operacao].push_back(std::move(r));
  }
  // An SMP the service knows (number, year, status).
  void ConheceSMP(int numero, int ano, std::string status) {
    std::lock_guard<std::mutex> g(m_);
    smps_[{numero, ano}] = std::move(status);
  }
  bool Conhece(int numero, int ano) {
    std::lock_guard<std::mutex> g(m_);
    return smps_.count({numero, ano}) != 0;
  }

  // The text of an element by its local name (first occurrence, any prefix).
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
  static std::string Ns(const char* codigo) { return std::string(kRaizContratosSMP) + codigo; }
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
  static std::string Lista(const char* nome, const std::vector<MensagemSMP>& itens) {
    const std::string ns = Ns("ApisulLog.Modelo.Retorno");
    if (itens.empty()) return "<" + std::string(nome) + " xmlns=\"" + ns + "\"/>";
    std::string r = "<" + std::string(nome) + " xmlns=\"" + ns + "\">";
    for (const MensagemSMP& m : itens)
      r += "<RetornoMensagem><Codigo>" + std::to_string(m.codigo) + "</Codigo><Mensagem>" + Escapa(m.mensagem) +
           "</Mensagem></RetornoMensagem>";
    return r + "</" + nome + ">";
  }
  static std::string Envelope(const std::string& corpo) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + corpo + "</s:Body></s:Envelope>";
  }
  static std::string Falha(const std::string& texto) {
    return Envelope("<s:Fault><faultcode xmlns:a=\"http://schemas.microsoft.com/ws/2005/05/addressing/none\">a:"
                    "InternalServiceFault</faultcode><faultstring xml:lang=\"pt-BR\">" +
                    Escapa(texto) + "</faultstring></s:Fault>");
  }
  static std::string Resultado(const std::string& op, const RespostaSMP& r) {
    const bool mensagens = op == "InsereSMP";
    std::string x = "<" + op + "Response xmlns=\"" + kNamespaceSMP + "\"><" + op + "Result xmlns:a=\"" +
                    Ns("ApisulLog.Integracao.Modelo.Retorno") +
                    "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + Lista("MensagensErro", r.erros) +
                    "<TransacaoOk xmlns=\"" + Ns("ApisulLog.Modelo.Retorno") + "\">" + (r.transacaoOk ? "true" : "false") +
                    "</TransacaoOk>";
    if (mensagens) x += Lista("MensagensAviso", r.avisos) + Lista("MensagensSucesso", r.sucessos);
    if (r.ano) x += "<a:AnoSMP>" + std::to_string(*r.ano) + "</a:AnoSMP>";
    if (r.id) x += "<a:IdSMP>" + std::to_string(*r.id) + "</a:IdSMP>";
    if (r.numero) x += "<a:NumeroSMP>" + std::to_string(*r.numero) + "</a:NumeroSMP>";
    if (op == "BuscaSMP") {
      if (r.status)
        x += "<a:SMP xmlns:b=\"" + Ns("ApisulLog.Integracao.Modelo") + "\"><b:AnoSMP>" + std::to_string(r.ano.value_or(0)) +
             "</b:AnoSMP><b:NumeroSMP>" + std::to_string(r.numero.value_or(0)) + "</b:NumeroSMP><b:Status>" +
             Escapa(*r.status) + "</b:Status></a:SMP>";
      else
        x += "<a:SMP i:nil=\"true\"/>";
    }
    if (op == "CancelaSMP" && r.cancelada) x += std::string("<a:SMPCancelada>") + (*r.cancelada ? "true" : "false") + "</a:SMPCancelada>";
    return Envelope(x + "</" + op + "Result></" + op + "Response>");
  }

  std::string Responde(const std::string& acao, const std::string& corpo, int& status) {
    std::lock_guard<std::mutex> g(m_);
    if (acao.rfind(kAcaoSMP, 0) != 0) {
      status = 500;
      return Falha("Ação desconhecida: " + acao);
    }
    const std::string op = acao.substr(std::string(kAcaoSMP).size());
    RespostaSMP r;
    if (auto it = roteiro_.find(op); it != roteiro_.end() && !it->second.empty()) {
      r = it->second.front();
      it->second.erase(it->second.begin());
    } else if (token_ && Elemento(corpo, "token") != std::to_string(token_)) {
      r.transacaoOk = false;
      r.erros = {{401, "Token inválido"}};
    } else if (op == "InsereSMP") {
      const int numero = proximo_++;
      smps_[{numero, 2026}] = "Pendente";
      r.numero = numero;
      r.ano = 2026;
      r.id = 900000 + numero;
      r.sucessos = {{1, "SMP incluída com sucesso"}};
    } else if (op == "BuscaSMP" || op == "CancelaSMP") {
      const std::pair<int, int> chave{std::atoi(Elemento(corpo, "NumeroSMP").c_str()), std::atoi(Elemento(corpo, "AnoSMP").c_str())};
      const auto it = smps_.find(chave);
      if (it == smps_.end()) {
        r.transacaoOk = false;
        r.erros = {{404, "SMP não encontrada"}};
      } else if (op == "BuscaSMP") {
        r.numero = chave.first;
        r.ano = chave.second;
        r.status = it->second;
      } else {
        smps_.erase(it);
        r.cancelada = true;
      }
    } else {
      status = 500;
      return Falha("Operação não disponível neste serviço: " + op);
    }
    if (!r.falha.empty()) {
      status = 500;
      return Falha(r.falha);
    }
    if (r.statusHttp != 200) {
      status = r.statusHttp;
      return "<html><body>Serviço indisponível</body></html>";
    }
    return Resultado(op, r);
  }

  std::mutex m_;
  int token_ = 0;
  int proximo_ = 5001;
  std::map<std::string, std::vector<RespostaSMP>> roteiro_;
  std::map<std::pair<int, int>, std::string> smps_;
};

}  // namespace services::testing
