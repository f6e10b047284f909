#pragma once
// A fake freight platform over HTTPS on loopback (certificate made when it
// starts): routes each request on its SOAPAction to the reply the test gave,
// records every request, and answers an unknown action with a SOAP fault. An
// action may be answered by a handler that reads the request (Trata).
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/PrivateFiles.h"

namespace freight::testing {

struct PedidoRecebido {
  std::string path;
  std::string soapAction;
  std::string contentType;
  std::string body;
};

struct RespostaFalsa {
  int status = 200;
  std::string body;
  std::string contentType = "text/xml; charset=utf-8";
};

class FakePlataforma {
public:
  // port 0: any free port of the loopback.
  explicit FakePlataforma(int port = 0) {
    dir_ = sys::NewPrivateFolder("talvo_plataforma_");
    const std::string d = dir_.string();
    if (std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                     "-addext subjectAltName=IP:127.0.0.1 -keyout " + d + "/key.pem -out " + d +
                     "/cert.pem >/dev/null 2>&1")
                        .c_str()) != 0)
      throw std::runtime_error("openssl não gerou o certificado da plataforma falsa");
    srv_ = std::make_unique<httplib::SSLServer>((d + "/cert.pem").c_str(), (d + "/key.pem").c_str());
    srv_->Post(".*", [this](const httplib::Request& r, httplib::Response& res) {
      std::lock_guard<std::mutex> g(m_);
      std::string acao = r.get_header_value("SOAPAction");
      if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
      pedidos_.push_back({r.path, acao, r.get_header_value("Content-Type"), r.body});
      if (const auto h = tratadores_.find(acao); h != tratadores_.end()) {
        const RespostaFalsa x = h->second(pedidos_.back());
        res.status = x.status;
        res.set_content(x.body, x.contentType);
        return;
      }
      const auto it = respostas_.find(acao);
      if (it == respostas_.end()) {
        res.status = 500;
        res.set_content("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                        "<faultcode>s:Client</faultcode><faultstring>Ação desconhecida: " + acao +
                            "</faultstring></s:Fault></s:Body></s:Envelope>",
                        "text/xml; charset=utf-8");
        return;
      }
      res.status = it->second.status;
      res.set_content(it->second.body, it->second.contentType);
    });
    porta_ = port ? (srv_->bind_to_port("127.0.0.1", port) ? port : -1) : srv_->bind_to_any_port("127.0.0.1");
    if (porta_ <= 0) throw std::runtime_error("a plataforma falsa não conseguiu a porta " + std::to_string(port));
    thread_ = std::thread([this] { srv_->listen_after_bind(); });
    while (!srv_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakePlataforma() {
    srv_->stop();
    thread_.join();
    std::filesystem::remove_all(dir_);
  }

  void Responde(const std::string& soapAction, RespostaFalsa r) {
    std::lock_guard<std::mutex> g(m_);
    respostas_[soapAction] = std::move(r);
  }
  // Called under the fake's lock, one request at a time.
  void Trata(const std::string& soapAction, std::function<RespostaFalsa(const PedidoRecebido&)> h) {
    std::lock_guard<std::mutex> g(m_);
    tratadores_[soapAction] = std::move(h);
  }
  std::vector<PedidoRecebido> Pedidos() {
    std::lock_guard<std::mutex> g(m_);
    return pedidos_;
  }
  // Forgets the requests recorded so far.
  void Limpa() {
    std::lock_guard<std::mutex> g(m_);
    pedidos_.clear();
  }
  std::string Endereco() const { return "https://127.0.0.1:" + std::to_string(porta_); }
  std::string Certificado() const { return (dir_ / "cert.pem").string(); }

  // A reply envelope of an operation around the result element's inner XML,
  // as the platform writes it (prefix "s", contract namespace on the result).
  static std::string Envelope(const std::string& operacao, const std::string& resultado) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + operacao +
           "Response xmlns=\"http://tempuri.org/\"><" + operacao +
           "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + resultado + "</" + operacao + "Result></" +
           operacao + "Response></s:Body></s:Envelope>";
  }

private:
  std::filesystem::path dir_;
  std::unique_ptr<httplib::SSLServer> srv_;
  int porta_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::map<std::string, RespostaFalsa> respostas_;
  std::map<std::string, std::function<RespostaFalsa(const PedidoRecebido&)>> tratadores_;
  std::vector<PedidoRecebido> pedidos_;
};

}  // namespace freight::testing
