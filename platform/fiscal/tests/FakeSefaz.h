#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib { class SSLServer; }

namespace fiscal::test {

class FakeSefaz;

// Base64 text of a gzip (or zlib) stream, inflated. Throws std::runtime_error.
std::string gunzipBase64(const std::string& text);

// Each document family adds its services in its own file; the constructor calls these.
void installCTeServices(FakeSefaz& sefaz);
void installMDFeServices(FakeSefaz& sefaz);
void installCadastroServices(FakeSefaz& sefaz);

// A tax authority on 127.0.0.1 for tests and the demo: HTTPS with a test server
// certificate, client certificate required and checked against the test CA. It validates
// every message against the official schemas (NF-e) or the structure checks (CT-e) and
// every signature against the test CA, and answers with the published status codes:
// 103/104/100 (received, processed, authorised), 204 and 539 (duplicates), 225 (schema),
// 297 (signature), 101/135/573 (cancellation), 102/241 (voiding), 107/108 (status),
// 217 (unknown key).
class FakeSefaz {
 public:
  // `port` 0 takes any free port. A given port is this authority's alone (a listener there,
  // of this user or another, is never shared with it) and is waited for up to
  // `waitForPortMs` while something else still holds it, as a restart finds a port that a
  // connection leaving the stopped authority has not yet let go; then it throws.
  FakeSefaz(std::string schemaDir, std::string serverCert, std::string serverKey,
            std::string caCert, int port = 0, int waitForPortMs = 10000);
  ~FakeSefaz();

  int port() const { return port_; }
  std::string url(const std::string& service) const;
  void setStatusDown(bool down) { statusDown_ = down; }
  int requests(const std::string& service) const;
  int epecEvents() const { return epecEvents_; }

  // A recipient's event received (NF-e 210200, 210210, 210220, 210240; CT-e 610110), in order.
  struct RecipientEvent {
    std::string chave, tpEvento, cnpj, justificativa, nProt;
  };
  std::vector<RecipientEvent> recipientEvents() const;
  // A document another issuer had authorised (or that was cancelled since): the query finds it
  // and the recipient's events on a cancelled one are refused. Keys of model 57 are CT-e.
  void knowDocument(const std::string& chave, bool cancelled = false);
  // Other issuers' documents listed in `file`, one a line: the key and its situation ("AUTORIZADA",
  // "CANCELADA"; others are skipped), tab-separated, further fields ignored. Read again before a
  // request whenever the file changed, so a document listed while the authority runs is known to
  // its next query; a key it knows already keeps what it knows.
  void knowDocumentsListedIn(const std::string& file);

  // A service at /ws/<service>. The handler gets the message carried in the request's
  // <...DadosMsg> element (a message sent gzip-compressed in base64, as the CT-e and MDF-e
  // receptions do, arrives inflated) and returns the content of the reply's
  // <...ResultMsg>, which takes the request's element prefix and namespace. Handlers run
  // one at a time; an exception becomes a SOAP fault.
  using Handler = std::function<std::string(const std::string& message)>;
  void addService(const std::string& service, Handler handler);

  // For the handlers.
  const std::string& schemaDir() const { return schemaDir_; }
  const std::string& caPem() const { return caPem_; }
  bool statusDown() const { return statusDown_; }
  std::string nextProtocol();
  // The date and time at the authority (Brasília, -03:00), as its replies stamp them: a fixed
  // instant (2024-03-05T14:08:00-03:00) that the tests' expected replies name, or, with
  // `realClock` set (the demo's authority, a test of the kept book), the current time.
  static std::string now();
  static inline bool realClock = false;
  // Whether a document's own time ("2027-01-01T13:42:10-04:00", its dhEmi or dhEvento) is not
  // later than the authority's clock, as the authority checks it with `realClock` set: an issue or
  // event after its own receipt is refused (703, 577). False for a text without its offset.
  static bool notAfterNow(const std::string& dataHora);
  // Keeps the NF-e it authorised, cancelled and voided, its receipts and its protocol
  // sequence in `file`: read now when it exists, written again after every request, so an
  // authority started again on the same file still knows them. Throws when the file
  // cannot be read.
  void keepStateIn(const std::string& file);
  // Counts an event of a kind that tests look at (e.g. "epec-cte").
  void note(const std::string& what) { ++counters_[what]; }
  int noted(const std::string& what) const;
  // For the handlers, which run under the authority's lock: the CT-e known as another
  // issuer's (key -> cancelled), and the record of a recipient's event.
  const std::map<std::string, bool>& knownCTe() const { return knownCTe_; }
  void recordRecipientEvent(RecipientEvent e) { recipientEvents_.push_back(std::move(e)); }
  const std::vector<RecipientEvent>& recordedRecipientEvents() const { return recipientEvents_; }

 private:
  std::string handle(const std::string& service, const std::string& body);
  std::string autorizacao(const std::string& msg);
  std::string retAutorizacao(const std::string& msg);
  std::string consulta(const std::string& msg);
  std::string evento(const std::string& msg);
  std::string eventoDestinatario(const std::string& msg);
  std::string inutilizacao(const std::string& msg);
  std::string status(const std::string& msg);
  void loadState();
  void saveState() const;

  struct Note {
    std::string cnpjSerieNumero;
    std::string nProt;
    std::string dhRecbto;
    bool cancelled = false;
    std::string eventoProt;
    std::string procEvento;
  };
  std::string schemaDir_, caPem_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  bool statusDown_ = false;
  mutable std::mutex mutex_;
  std::map<std::string, Note> notes_;                  // by access key
  std::map<std::string, std::string> numbers_;         // cnpj|serie|nNF -> key
  std::map<std::string, std::string> receipts_;        // nRec -> protNFe elements
  std::set<std::string> voided_;                       // cnpj|serie|nNF
  std::map<std::string, int> requests_;
  std::map<std::string, int> counters_;
  std::map<std::string, Handler> handlers_;
  long long sequence_ = 0;
  std::string stateFile_;
  int epecEvents_ = 0;
  std::map<std::string, bool> knownCTe_;
  std::vector<RecipientEvent> recipientEvents_;
  std::string listedFile_;
  std::filesystem::file_time_type listedTime_{};
  void readListedDocuments();  // under the lock
  void know(const std::string& chave, bool cancelled);  // under the lock
};

}  // namespace fiscal::test
