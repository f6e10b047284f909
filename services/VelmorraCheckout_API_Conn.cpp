#include "services/VelmorraCheckout_API_Conn.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnConnection.h"
#include "platform/net/Http.h"
#include "services/Webhooks_API_Conn.h"

namespace {

std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// The API id as a whole number; anything else names no API.
bool IdApi(const std::string& texto, int64_t& id) {
  const std::string t = Apara(texto);
  if (t.empty()) return false;
  size_t fim = 0;
  try {
    id = std::stoll(t, &fim);
  } catch (const std::exception&) {
    return false;
  }
  return fim == t.size();
}

// The workstation's clock in ISO 8601 with milliseconds and "Z" (the local time taken as UTC).
std::string AgoraIso() {
  const auto agora = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(agora);
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03ldZ", buf, ms);
  return out;
}

}  // namespace

// Without the shared data module no session parameters reach the module: its connection fails when
// first used, never at construction.
TVelmorraCheckoutConn::TVelmorraCheckoutConn()
    : sessao_(DataModule_Library ? &DataModule_Library->Database1.Session() : nullptr) {}
TVelmorraCheckoutConn::TVelmorraCheckoutConn(db::Connection& sessao) : sessao_(&sessao) {}
TVelmorraCheckoutConn::~TVelmorraCheckoutConn() = default;

db::OwnConnection& TVelmorraCheckoutConn::Conexao() {
  if (!propria_) {
    if (!sessao_) throw std::runtime_error("Não foi possível conectar ao banco de dados.");
    // The session parameters' login with the application role, then the ERP's NLS settings.
    db::OwnConnectionSetup setup;
    if (DataModule_Library) setup = db::OwnConnectionSetupFrom(DataModule_Library->Database1, "TALVO_USER");
    else setup.role = "TALVO_USER";
    setup.steps = {{" BEGIN TALVO.SET_NLS_PARAMETERS; END;", {}}};
    propria_ = std::make_unique<db::OwnConnection>(*sessao_, std::move(setup));
  }
  return *propria_;
}

nlohmann::ordered_json TVelmorraCheckoutConn::RetornaHeadJson(const std::string& ADocumento,
                                                              const std::string& AOperacao,
                                                              const std::string& Aid_integracao) {
  return TConexao::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
}

std::string TVelmorraCheckoutConn::RetornaOperacao(const std::string& AOperacao) {
  return TConexao::RetornaOperacao(AOperacao);
}

bool TVelmorraCheckoutConn::RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso) {
  int64_t id = 0;
  if (!IdApi(AIdAPI, id)) return false;
  return !Conexao()
              .Session()
              .QueryValue("SELECT 1 FROM TALVO_MAT.INTEGRACAO_API A JOIN TALVO_MAT.INTEGRACAO_RECURSO R"
                          " ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API WHERE A.ID_INTEGRACAO_API = :id"
                          " AND A.URL IS NOT NULL AND UPPER(R.NOME_RECURSO) = UPPER(:recurso)",
                          {{"id", id}, {"recurso", ANomeRecurso}})
              .IsNull();
}

std::string TVelmorraCheckoutConn::RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso) {
  int64_t id = 0;
  if (!IdApi(AIdAPI, id)) throw std::runtime_error("'" + AIdAPI + "' não é um identificador de API válido.");
  const db::Value v = Conexao().Session().QueryValue(
      "SELECT MIN(R.STORED_PROCEDURE) FROM TALVO_MAT.INTEGRACAO_API A JOIN TALVO_MAT.INTEGRACAO_RECURSO R"
      " ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API WHERE A.ID_INTEGRACAO_API = :id AND A.URL IS NOT NULL"
      " AND UPPER(R.NOME_RECURSO) = UPPER(:recurso)",
      {{"id", id}, {"recurso", ANomeRecurso}});
  return v.IsNull() ? ANomeRecurso : v.AsString();
}

std::string TVelmorraCheckoutConn::JsonLinkExpirado() {
  const std::string agora = AgoraIso();
  nlohmann::ordered_json pagamento;
  pagamento["$id"] = "3";
  pagamento["price"] = "0";
  pagamento["numberOfPayments"] = "1";
  pagamento["createdDate"] = agora;
  pagamento["status"] = "EXPIRED";
  nlohmann::ordered_json pedido;
  pedido["$id"] = "2";
  pedido["orderNumber"] = "";
  pedido["createdDate"] = agora;
  pedido["payment"] = pagamento;
  nlohmann::ordered_json j;
  j["$id"] = "1";
  j["productId"] = "";
  j["createdDate"] = agora;
  j["orders"] = nlohmann::ordered_json::array({pedido});
  return j.dump();
}

void TVelmorraCheckoutConn::GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso, int codigoLog,
                                               long status, const std::string& chave, const std::string& envio,
                                               const std::string& retorno) {
  // A failure of the log never ends the exchange.
  try {
    int64_t api = 0;
    if (!IdApi(AIdAPI, api) || Apara(ARecurso).empty()) return;
    const db::Value recurso = Conexao().Session().QueryValue(
        "SELECT MIN(ID_INTEGRACAO_RECURSO) FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = :api"
        " AND UPPER(NOME_RECURSO) = UPPER(:recurso)",
        {{"api", api}, {"recurso", ARecurso}});
    if (recurso.IsNull()) return;
    const DesfechoIntegracao d = DesfechoDoStatus(status);
    const std::string identificador = IdentificadorIntegracao(codigoLog, {});
    Conexao().Run([=](db::Connection& c) {
      const int64_t id = c.NextVal("TALVO_MAT.SQ_INTEGRACAO_LOG");
      c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,"
                    " IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO, DATA_CRIACAO_LOG)"
                    " VALUES (:id, :recurso, SYSDATE, :ident, :chave, :situacao, :pendente, SYSDATE)",
                    {{"id", id},
                     {"recurso", recurso},
                     {"ident", identificador},
                     {"chave", chave},
                     {"situacao", d.situacao},
                     {"pendente", d.pendente}});
      c.ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_LOG SET JSON_ENVIO = :envio, JSON_RETORNO = :retorno,"
                    " MENSAGEM_RETORNO = SUBSTR(:mensagem, 1, 4000) WHERE ID_INTEGRACAO_LOG = :id",
                    {{"envio", envio}, {"retorno", retorno}, {"mensagem", retorno}, {"id", id}});
      c.ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO ="
                    " TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), ULTIMA_MENSAGEM = :curta"
                    " WHERE ID_INTEGRACAO_RECURSO = :recurso",
                    {{"curta", d.curta}, {"recurso", recurso}});
    });
  } catch (const std::exception&) {
  }
}

std::string TVelmorraCheckoutConn::RequestJson(const std::string& AIdAPI, const std::string& AOperacao,
                                               const std::string& AServico, const std::string& ARecurso,
                                               const std::string& Aid_integracao, const nlohmann::ordered_json& AJson,
                                               const std::string& AParametro, int& AStatusCode,
                                               std::string& AJsonRetorno, const std::string& AMetodoLog,
                                               TAutenticacao AAutenticacao, bool AVerificaVigencia,
                                               bool ADataVigente) {
  AJsonRetorno.clear();
  std::string envio;
  try {
    envio = AJson.dump();
  } catch (const std::exception& e) {
    return TConexao::JsonErro(e.what());
  }
  const int metodo = TConexao::CodigoOperacao(AOperacao);
  const int codigoLog = TConexao::CodigoOperacao(AMetodoLog);
  std::string resultado = "OK";
  std::string conteudo;
  try {
    std::string url, usuario, senha, token;
    int64_t id = 0;
    if (IdApi(AIdAPI, id)) {
      db::Statement s = Conexao().Session().Prepare(
          "SELECT URL, USUARIO, SENHA, TOKEN FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :id");
      s.Bind("id", db::Value(id));
      if (s.Step()) {
        url = Texto(s.Column(0));
        usuario = Apara(Texto(s.Column(1)));
        senha = Apara(Texto(s.Column(2)));
        token = Apara(Texto(s.Column(3)));
      }
    }
    if (url.empty()) {
      AStatusCode = 500;
      AJsonRetorno = TConexao::JsonErro("URL API não informado.");
      throw std::runtime_error("URL API não informado.");
    }
    if (url.back() == '/') url.pop_back();
    net::HttpRequest req;
    req.headers = {{"Content-Type", "application/json"}};
    if (AAutenticacao == TAutenticacao::BASIC) {
      if (!RestauraSenhaIntegracao(senha, senha))
        throw std::runtime_error("A senha da API " + AIdAPI + " não está gravada na forma codificada. Grave-a novamente.");
      req.user = usuario;
      req.password = senha;
    } else {
      req.headers.push_back({"Authorization", "Bearer " + token});
    }
    static const char* const kMetodos[] = {"POST", "PUT", "GET", "DELETE", "PATCH"};
    req.method = kMetodos[metodo];
    req.body = envio;
    req.url = url + "/" + AServico + (AParametro.empty() ? std::string() : "/" + AParametro);
    req.caFile = caFile;
    req.totalTimeoutMs = tempoLimiteMs;
    req.raiseOnHttpError = false;
    try {
      const net::HttpResponse r = net::Send(req);
      conteudo = r.body;
      AJsonRetorno = r.body;
      AStatusCode = static_cast<int>(r.status);
      if (r.status > 299) {
        if (AVerificaVigencia && Apara(r.body).empty() && r.status == 404 && !ADataVigente)
          AJsonRetorno = JsonLinkExpirado();
        else
          throw std::runtime_error(r.body);
      }
    } catch (const std::exception&) {
      throw std::runtime_error("Erro ao executar " + conteudo);
    }
  } catch (const std::exception& e) {
    resultado = TConexao::JsonErro(e.what());
  }
  GravaLogIntegracao(AIdAPI, ARecurso, codigoLog, AStatusCode, Aid_integracao, envio,
                     resultado == "OK" ? conteudo : resultado);
  return resultado;
}
