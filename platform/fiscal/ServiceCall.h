#pragma once
// What the NF-e, CT-e and MDF-e services share inside the engine: the SOAP 1.2 call to a
// tax-authority service, the gzip+base64 message, the time stamp and the reading of the
// *Config.ini. Internal to platform/fiscal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fiscal/Mail.h"

class QSettings;
class QVariant;

namespace fiscal {

struct NFeEmailSettings;

struct SoapCall {
  std::string url;
  std::string ns;            // the service's WSDL namespace, also the action's prefix
  std::string action;        // the operation, after ns + "/"
  std::string header;        // contents of soap12:Header; empty: no header
  std::string dataElement;   // nfeDadosMsg, cteDadosMsg, mdfeDadosMsg
  std::string message;       // as it goes inside dataElement
  std::string servico;       // the name in messages
  // The element the reply comes wrapped in (nfeResultMsg); null: any element whose name
  // holds "Result", which must then hold the reply.
  const char* resultWrapper = nullptr;
  std::string clientCertP12;
  std::string clientCertPassword;
  std::string caFile;
  long timeoutSeconds = 60;
};

// Posts the envelope and returns the reply element as text. A SOAP fault, a reply that is
// not XML and an empty body are thrown as FiscalError naming the service.
std::string callSoapService(const SoapCall& call);

// gzip, then base64, as the receptions take a compressed message; `documento` names the
// kind in the error ("CT-e").
std::string gzipBase64(const std::string& text, const std::string& documento);

// Now as "yyyy-mm-ddThh:mm:ss±hh:mm" in local time.
std::string localDateTimeWithZone();

// Opens a *Config.ini, refusing a missing or unreadable file.
std::unique_ptr<QSettings> openServiceConfig(const std::string& iniFile);

// A value as text: QSettings reads an unquoted value holding "," as a list, so it is
// joined back and a password or a path with commas arrives whole.
std::string iniPlainText(const QVariant& v);

// Sections "<authority>_<environment>" with one address per service.
void forEachServiceAddress(
    QSettings& ini,
    const std::function<void(const std::string& authority, int ambiente, const std::string& servico,
                             const std::string& url)>& each);

// A message as the e-mail settings compose it, to `destinatarios` ("a@x; b@y"), with the
// files of `anexos` that are named (empty ones are skipped).
MailMessage mensagemDeEmail(const NFeEmailSettings& e, const std::string& destinatarios,
                            const std::vector<std::string>& anexos);
// Sends through the server of the e-mail settings.
void enviarEmail(const NFeEmailSettings& e, const MailMessage& m);

// The digits of `s`, in order.
std::string digitsOnly(const std::string& s);
// & < > " as entities, for text and attribute values.
std::string xmlEscape(const std::string& s);
// The whole file, as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace fiscal
