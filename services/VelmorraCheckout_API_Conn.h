#pragma once
// TVelmorraCheckoutConn: the connection of the card payment links. Sends one
// JSON request to an API of the outside-API registry chosen by its id
// (TALVO_MAT.INTEGRACAO_API), with HTTP basic authentication or the API's
// stored bearer token, and logs the exchange under the resource named. It
// never raises: a request ends with "OK" or an error object as text, the raw
// reply handed back apart. Its reads and writes go through a connection of
// its own (the session parameters' login, the application role, the NLS
// step), so the log rows and what the payment-link module stores commit by
// themselves. Credentials and tokens reach no row, message or statement text.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace db {
class Connection;
class OwnConnection;
}  // namespace db

enum class TAutenticacao { BASIC = 0, OAUTH2 = 1 };

class TVelmorraCheckoutConn {
public:
  // On the host's session (the shared database object). Without one, its
  // connection fails with "Não foi possível conectar ao banco de dados.".
  TVelmorraCheckoutConn();
  explicit TVelmorraCheckoutConn(db::Connection& sessao);
  ~TVelmorraCheckoutConn();

  static nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                const std::string& Aid_integracao);
  static std::string RetornaOperacao(const std::string& AOperacao);
  // AOperacao: I POST, U PUT, G GET, D DELETE, other PATCH; the path is AServico,
  // and "/" + AParametro when one is given. The exchange is logged under the
  // API's resource ARecurso (none: not logged) with the key Aid_integracao.
  // A status above 299 is an error object with "Erro ao executar " and the
  // reply, except an empty 404 when AVerificaVigencia and the authorisation
  // has lapsed (ADataVigente false): then "OK" with an EXPIRED payment reply.
  std::string RequestJson(const std::string& AIdAPI, const std::string& AOperacao, const std::string& AServico,
                          const std::string& ARecurso, const std::string& Aid_integracao,
                          const nlohmann::ordered_json& AJson, const std::string& AParametro, int& AStatusCode,
                          std::string& AJsonRetorno, const std::string& AMetodoLog, TAutenticacao AAutenticacao,
                          bool AVerificaVigencia, bool ADataVigente);
  // The API of that id has a URL and the resource (names in upper case).
  bool RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso);
  // The resource's path, or its name when the API has none such.
  std::string RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso);

  // The connection of its own the module's queries and writes go through.
  db::OwnConnection& Conexao();

  std::string caFile;  // the authorities the API's certificate is checked against (empty: the system's)
  int tempoLimiteMs = 120000;

  // The reply of a link whose payment query found nothing after the authorisation lapsed.
  static std::string JsonLinkExpirado();

private:
  void GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso, int codigoLog, long status,
                          const std::string& chave, const std::string& envio, const std::string& retorno);
  db::Connection* sessao_;  // null: no session parameters reached the module
  std::unique_ptr<db::OwnConnection> propria_;
};
