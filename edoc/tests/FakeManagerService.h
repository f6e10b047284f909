#pragma once
// A loopback stand-in for the document-manager web API ("/ManagerAPIWeb/…")
// that the e-document screens talk to. It records every request (path, raw
// query, parameters, headers, the identification cookie, basic-authentication
// user and password, the body and its decoded fields) and answers from what
// the test set: the registry query (nfe/conscad) by document and state; per
// kind of document (nfe, nfce, cte, mdfe, nfse) its emission mode, automatic
// numbering, certificate expiry and status text through "/<kind>/modo" and
// "/<kind>/status"; any other path through a handler. An error reply of the
// service's own form can be put on a path, every request answered with an
// error status, a delay set, and the service taken down and up again.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace edoc::test {

struct ManagerRequest {
  std::string method;
  std::string path;
  std::string query;  // as sent, without the "?"
  std::map<std::string, std::string> params;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string user, password;                  // from basic authentication
  std::string body;
  std::string cookie;  // the Cookie header
  // The body decoded: its fields (name -> value, each value decoded; a packed
  // body's lines), and the whole body decoded at once.
  std::map<std::string, std::string> fields;
  std::string decodedBody;
};

class FakeManagerService {
public:
  // On a free loopback port, or on `port` (the demo's service).
  explicit FakeManagerService(int port = 0, const std::string& address = "127.0.0.1");
  ~FakeManagerService();
  FakeManagerService(const FakeManagerService&) = delete;
  FakeManagerService& operator=(const FakeManagerService&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Only these credentials are accepted (401 otherwise); an empty user accepts any request.
  void setCredentials(const std::string& user, const std::string& password);
  // Every request answered with this status (0: normal answers).
  void setStatus(int status);
  void setDelayMs(int ms);

  // Registry replies by document and state; the default reply for the others.
  void setCadastro(const std::string& documento, const std::string& uf, const std::string& reply);
  void setCadastroPadrao(const std::string& reply);

  // A further path of the service; the handler's text is the reply body.
  using Handler = std::function<std::string(const ManagerRequest&)>;
  void on(const std::string& method, const std::string& path, Handler handler);

  // The service's reply delimiter (default "|").
  void setDelimitador(const std::string& d);
  // Per kind ("nfe", "nfce", "cte", "mdfe", "nfse"): the emission mode the
  // settings reply gives (ModoOperacao, default NORMAL; "Modo=" requests
  // change it), automatic numbering (NumeroAutomatico), the certificate
  // expiry "dd/mm/yyyy hh:mm:ss" (empty: an empty reply) and the status text
  // (empty: one built from the mode).
  void setModo(const std::string& kind, const std::string& modo);
  std::string modo(const std::string& kind) const;
  void setNumeroAutomatico(const std::string& kind, bool automatico);
  void setVencimentoCertificado(const std::string& kind, const std::string& vencimento);
  void setTextoStatus(const std::string& kind, const std::string& texto);
  // Requests to the path answered with the service's error reply
  // ("Erro" + delimiter + class + delimiter + message); an empty class clears it.
  void setErro(const std::string& path, const std::string& classe, const std::string& mensagem);
  // Down: the port refuses connections until it is brought up again.
  void setFora(bool fora);

  // --- NF-e sends ("nfe/envia", "nfe/consulta" by batch or by key, "nfe/xml",
  // "nfe/descarta") ------------------------------------------------------------
  // The NF-e schemas each posted text is converted against; a text the engine
  // cannot convert gets the service's error reply. Without them NF-e sends are refused.
  void setEsquemasNFe(const std::string& pasta);
  // How the notes sent are answered, one word per note in the order they
  // arrive, then `padrao`: "autorizada", "semxml" (authorised, its line
  // without the XML), "denegada", "rejeitada", "pendente" (received, not yet
  // processed), "duplicidade", "contingencia" (registered by EPEC).
  void setRoteiroNFe(const std::vector<std::string>& roteiro, const std::string& padrao = "autorizada");
  // A note the service holds.
  // "nfe/cancela" cancels an authorised note (protocol, date, the document
  // "xmlcancdestinatario" gives); "nfe/resolve" authorises a note still on its
  // way; voiding ("nfe", "nfse", "cte" /inutiliza) answers "<protocol>|102|…"
  // and "nfe/email" "Email enviado".
  struct NotaNFe {
    std::string lote, chave, resposta, protocolo, dataAutorizacao, nfeProc;
    bool descartada = false;
    std::string protocoloCancelamento, dataCancelamento;
    std::string tipo = "nfe";  // "nfe" or "nfce"
  };
  // A note the service holds already (as one sent before), answered by `resposta`.
  void adicionaNotaNFe(const std::string& chave, const std::string& resposta);
  std::vector<NotaNFe> notasNFe() const;
  // A supplier's processed NF-e (nfeProc) the service keeps: "nfe/xml" answers it by its key.
  void adicionaDocumentoNFe(const std::string& chave, const std::string& nfeProc);

  // The request for the documents the tax authority addressed to the company
  // ("nfe/envia" with the text "Documento=dfe"): answered by the replies in
  // turn, the last one kept (none: "137" + delimiter + "Nenhum documento
  // localizado"); how many came.
  void setRoteiroDistribuicao(const std::vector<std::string>& respostas);
  int distribuicoes() const;
  // The files loaded by hand ("nfe/importa", field "arquivo"): an XML is kept and answered
  // "OK" + delimiter + text, anything else with the service's error reply.
  std::vector<std::string> importados() const;
  // The store a loaded XML is filed in, as the platform files it among the company's received
  // documents: called with the company's CNPJ (header "cnpj") and the text, it returns the
  // document's key, which "nfe/xml" then answers; what it raises is the reply's error text.
  using Armazem = std::function<std::string(const std::string& cnpj, const std::string& xml)>;
  void setArmazem(Armazem armazem);

  // --- point-of-sale coupons ("nfce/envia", "consulta", "resolve", "descarta",
  // "cancela", "email", "imprime"; "nfe/imprime"; "printmanager") ---------------
  // A coupon's text is not converted: its key is read from its "ID_A03" line
  // ("NFCE" or "NFE" + key), for "nfce/envia" always and for "nfe/envia" when
  // no NF-e schemas are set. The coupons sent are answered in turn by the
  // words of the NF-e script above, and "registrada" (FS-DA: "REGISTRADA"
  // with code 999), "foraprazo" (authorised with code 150). "imprime" with
  // "url=1" answers the address of the document's PDF on this service
  // ("/pdf/<key>.pdf"); without it, the text of a print on the printer.
  void setRoteiroNFCe(const std::vector<std::string>& roteiro, const std::string& padrao = "autorizada");
  // A coupon the service holds already.
  void adicionaNotaNFCe(const std::string& chave, const std::string& resposta);

  // --- prints ("<kind>/imprime") ------------------------------------------------
  // With "url=1" the answer is the address of the document's PDF (named by
  // ChaveNota, an NFS-e by NumRPS), served by the fake as a one-page PDF; any
  // other print is recorded as "<kind>|<key or number>|<printer>" and answered
  // "Documento impresso".
  std::vector<std::string> impressos() const;

  // --- CT-e ("cte/envia", "cte/consulta" by batch or by key, "cte/xml",
  // "cte/resolve", "cte/descarta", "cte/cancela", "cte/email") -----------------
  // Each posted text (a batch of layouts before 4.00 with its "idLote=", or
  // one CT-e) is converted with the CT-e engine; a text it cannot convert gets
  // the service's error reply. The CT-e are answered in turn by the words of
  // the script, then `padrao`: "autorizada", "rejeitada", "pendente" (on its
  // way: "resolve" authorises it), "denegada".
  struct CTeServico {
    std::string lote, chave, numero, serie, resposta, protocolo, dataAutorizacao, cteProc, texto;
    bool descartado = false;
    std::string protocoloCancelamento, dataCancelamento;
  };
  void setRoteiroCTe(const std::vector<std::string>& roteiro, const std::string& padrao = "autorizada");
  // A CT-e the service holds already, answered by `resposta`.
  void adicionaCTe(const std::string& chave, const std::string& resposta);
  std::vector<CTeServico> ctes() const;

  std::vector<ManagerRequest> requests() const;
  // The last request to the path (an empty one when none).
  ManagerRequest last(const std::string& path) const;
  void clearRequests();
  int count(const std::string& path) const;

  static constexpr const char* kConsCad = "/ManagerAPIWeb/nfe/conscad";

private:
  std::string answer(const ManagerRequest& r, int& status);
  std::string enviaNFe(const ManagerRequest& r);     // under the lock
  std::string consultaNFe(const ManagerRequest& r, const std::string& tipo = "nfe");  // under the lock
  std::string eventoNFe(const ManagerRequest& r, const std::string& operacao,
                        const std::string& tipo = "nfe");  // under the lock
  std::string erroServico(const std::string& classe, const std::string& mensagem) const;
  std::string builtIn(const ManagerRequest& r, int& status);  // under the lock
  // The CT-e paths; `tratado` false for a path of no CT-e operation.
  std::string cte(const ManagerRequest& r, bool& tratado);  // under the lock
  std::string imprime(const ManagerRequest& r, const std::string& kind);  // under the lock
  void start();
  void stop();

  struct Kind {
    std::string modo = "NORMAL";
    bool numeroAutomatico = false;
    std::string vencimento;
    std::string status;
  };

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string address_;
  int port_ = 0;
  bool fora_ = false;
  std::string delimitador_ = "|";
  std::map<std::string, Kind> kinds_;
  std::map<std::string, std::pair<std::string, std::string>> erros_;  // path -> class, message
  mutable std::mutex mutex_;
  std::string user_, password_;
  int status_ = 0;
  int delayMs_ = 0;
  std::map<std::string, std::string> cadastros_;  // documento|uf -> reply
  std::string cadastroPadrao_;
  std::map<std::string, Handler> handlers_;  // METHOD path -> handler
  std::vector<ManagerRequest> requests_;
  std::string esquemasNFe_;
  std::vector<std::string> roteiroNFe_;
  std::vector<std::string> roteiroDistribuicao_;
  int distribuicoes_ = 0;
  std::vector<std::string> importados_;
  Armazem armazem_;
  std::vector<std::string> roteiroNFCe_;
  std::string padraoNFCe_ = "autorizada";
  std::string enviaPorChave(const ManagerRequest& r, const std::string& tipo);  // under the lock
  std::string padraoNFe_ = "autorizada";
  std::vector<NotaNFe> notasNFe_;
  long long protocoloNFe_ = 0;
  // NFS-e ("nfse/envia", "consulta", "resolve", "descarta", "email"): the RPS received, by
  // integration code, each authorised with its handle "H" + code; a second send of one gets the
  // "already exists" line.
  struct RpsNFSe {
    std::string id, numero, serie, handle, protocolo;
  };
  std::map<std::string, RpsNFSe> rpsNFSe_;
  std::string nfse(const ManagerRequest& r, const std::string& operacao, bool& tratado);  // under the lock
  std::vector<std::string> roteiroCTe_;
  std::string padraoCTe_ = "autorizada";
  std::vector<CTeServico> ctes_;
  std::string pdf_;  // the page every downloaded document is
  std::vector<std::string> impressos_;
};

}  // namespace edoc::test
