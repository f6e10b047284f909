#pragma once
// TConexao: the webhook connection of the outside-API registry. Posts a JSON
// document to an API registered in TALVO_MAT.INTEGRACAO_API (by its exact
// name) at one of its resources, with HTTP basic authentication, checks that
// the reply has the expected shape ("status" and "message"), and writes one
// exchange row in TALVO_MAT.INTEGRACAO_LOG, resolving the earlier pending rows
// of the same key. The API's credentials go only into the request: no log row,
// message or statement text carries them. The log rows are written on a
// connection of their own (platform/db's OwnConnection): they stay when the
// caller's transaction is rolled back.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace db {
class Connection;
class OwnConnection;
}

// The form an API's password is stored in (INTEGRACAO_API.SENHA): scrambled
// with the deployment's key; TConexao restores it only for the request.
std::string CodificaSenhaIntegracao(const std::string& senha);
// The password a registry row keeps, restored (trimmed); false when it is kept
// in clear or damaged, and then nothing must be sent.
bool RestauraSenhaIntegracao(const std::string& gravada, std::string& senha);

// The outcome of an exchange by its HTTP status (10061: the server refused the
// connection): the log row's SITUACAO, the resource's ULTIMA_MENSAGEM and
// whether the row stays pending.
struct DesfechoIntegracao {
  const char* situacao;
  const char* curta;
  int pendente;
};
DesfechoIntegracao DesfechoDoStatus(long status);
// The log row's operation word of an operation code (CodigoOperacao).
std::string IdentificadorIntegracao(int codigoLog, const std::string& prefixo);

class TConexao {
public:
  // Works on the host's session (the shared database object).
  TConexao();
  explicit TConexao(db::Connection& sessao);
  ~TConexao();

  // An API whose upper-cased name contains the name, with a URL, has the resource.
  bool RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso);
  // Sends AJson to the API named ANomeApi (exact, upper case) at AServico by
  // the method of AOperacao ("I" POST, "U" PUT, "D" DELETE); the exchange is
  // logged under AMetodoLog with the key Aid_integracao. AJsonRetorno "N":
  // "OK" or the reply's "message" raised; else the whole reply. An HTTP error
  // status returns its body (403 without one: an error object); other
  // failures are logged and raised again.
  std::string RequestJson(const std::string& ANomeApi, const std::string& AOperacao, const std::string& AServico,
                          const std::string& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                          const std::string& AMetodoLog, const std::string& AJsonRetorno);
  // {"documento", "operacao", "id_integracao" (a number of the digits given)}.
  static nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                const std::string& Aid_integracao);
  // The resource's path (STORED_PROCEDURE), or the resource's name when there is none.
  std::string RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso);
  // "delete" for D, "insert" for I, "update" for anything else.
  static std::string RetornaOperacao(const std::string& AOperacao);

  // The authorities the API's certificate is checked against (empty: the system's).
  std::string caFile;
  // How long one exchange may take.
  int tempoLimiteMs = 120000;

  // {"errorCode": "404", "status": "Erro", "message": texto}, as text.
  static std::string JsonErro(const std::string& texto);
  // I 0, U 1, G 2, D 3, any other 4.
  static int CodigoOperacao(const std::string& letra);

private:
  std::string RetornaNomeRecurso(const std::string& ANomeApi, const std::string& AServico);
  void GravaLogIntegracao(const std::string& AServico, int codigoLog, long status, const std::string& chave,
                          const std::string& envio, const std::string& retorno, const std::string& prefixo,
                          const std::string& nomeApi, const std::string& mensagem);
  db::OwnConnection& ConexaoPropria();
  db::Connection& sessao_;
  std::unique_ptr<db::OwnConnection> propria_;
};
