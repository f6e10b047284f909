/*
 * Sends JSON documents to registered outside APIs and keeps a log of the exchanges. RequestJson
 * drives the rest: it reads the API's row, restores the password, sends the request, checks the
 * reply's shape and hands the result to GravaLogIntegracao. Two nested handlers divide the
 * failures: the inner one turns an HTTP error status into a returned body, the outer one logs what
 * is left and raises it again. Reads use the caller's session, while log rows go through a second
 * connection that is opened at the first write and then kept. The free functions translate
 * statuses and operation codes into the words stored in the log.
 */
#include "services/Webhooks_API_Conn.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnConnection.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"

namespace {

constexpr const char* kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Velmorra ERP! Campos esperados: status e message, por favor verifique!";

// The shape check failed: the reply as received is the result.
class ForaDoPadrao : public std::runtime_error {
public:
  // A type of its own lets RequestJson's outer handler tell this failure from the others and log
  // the reply itself instead of an error object.
  ForaDoPadrao() : std::runtime_error(kForaDoPadrao) {}
};

std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string Maiusculas(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// At most n bytes, never cutting a UTF-8 letter.
std::string Corta(const std::string& s, size_t n) {
  // s[n] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves back to
  // the start of that letter. "ação" cut at 2 would split the "ç", so n becomes 1 and the result
  // is "a".
  if (s.size() <= n) return s;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// The socket layer could not reach the server at all.
bool ConexaoRecusada(const std::string& texto) {
  // The refusal is recognised by the wording of the error text, so a change in the transport's
  // messages would turn these failures into ordinary 404 rows.
  return texto.find("Couldn't connect") != std::string::npos || texto.find("Connection refused") != std::string::npos;
}

// The scrambler's own part of the key for registry passwords.
constexpr const char* kChaveSenha = "INTEGRACAO_API";

}  // namespace

// Only 2xx leaves nothing pending. The 404 that RequestJson logs for its own failures falls in the
// 300 to 414 range and so reads as pending on the client's side; 415 to 499, or a status of 0,
// reach the last line. The texts are literals, so the pointers stay valid after the return.
DesfechoIntegracao DesfechoDoStatus(long status) {
  if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
  if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
  if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
  if (status == 10061) return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
  return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

std::string IdentificadorIntegracao(int codigoLog, const std::string& prefixo) {
  static const char* const kPalavras[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};
  // A code outside 0 to 4 takes the last word, so the array is never read out of bounds. The word
  // is also part of the match that resolves earlier log rows: changing one would leave old pending
  // rows unmatched.
  return (prefixo.empty() ? std::string() : prefixo + " ") + kPalavras[codigoLog >= 0 && codigoLog <= 4 ? codigoLog : 4];
}

std::string CodificaSenhaIntegracao(const std::string& senha) { return CodificaTexto("E", senha, kChaveSenha); }

// An empty stored value counts as success with an empty password, so an API registered without one
// can still be called. On failure senha is left empty, not holding the stored text.
bool RestauraSenhaIntegracao(const std::string& gravada, std::string& senha) {
  const std::string texto = Apara(gravada);  // gravada may be senha itself
  senha.clear();
  if (texto.empty()) return true;
  try {
    senha = Apara(CodificaTexto("D", texto, kChaveSenha));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Needs the shared data module to exist already, as it is dereferenced here without a test.
TConexao::TConexao() : sessao_(DataModule_Library->Database1.Session()) {}
// Only a reference is kept: the session must outlive this object.
TConexao::TConexao(db::Connection& sessao) : sessao_(sessao) {}
// Defined here because the header only declares OwnConnection, and unique_ptr needs the complete
// type to destroy it.
TConexao::~TConexao() = default;

bool TConexao::RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso) {
  return RecursoIntegracaoConfigurado(ANomeApi, ANomeRecurso);
}

std::string TConexao::JsonErro(const std::string& texto) {
  nlohmann::ordered_json j;
  j["errorCode"] = "404";
  j["status"] = "Erro";
  j["message"] = texto;
  return j.dump();
}

// Looks at the first letter only, and in upper case: "i" gives 4. RequestJson uses the codes
// twice, for the HTTP method and for the log word; 2 and 4 are valid log words but send nothing as
// a method.
int TConexao::CodigoOperacao(const std::string& letra) {
  const char c = letra.empty() ? ' ' : letra[0];
  switch (c) {
    case 'I': return 0;
    case 'U': return 1;
    case 'G': return 2;
    case 'D': return 3;
    default: return 4;
  }
}

std::string TConexao::RetornaOperacao(const std::string& AOperacao) {
  const char c = AOperacao.empty() ? ' ' : AOperacao[0];
  return c == 'D' ? "delete" : c == 'I' ? "insert" : "update";
}

nlohmann::ordered_json TConexao::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                 const std::string& Aid_integracao) {
  nlohmann::ordered_json j;
  j["documento"] = ADocumento;
  j["operacao"] = AOperacao;
  const std::string id = Apara(Aid_integracao);
  uint64_t n = 0;
  const auto [fim, erro] = std::from_chars(id.data(), id.data() + id.size(), n);
  // The digits must fill the whole text: "007" becomes 7, while "12a" stops early and falls
  // through. The JSON reader then accepts "-3" or "1.5" as numbers; "12a" and an empty text are
  // rejected by it and give 0.
  if (!id.empty() && erro == std::errc() && fim == id.data() + id.size()) {
    j["id_integracao"] = n;
  } else {
    // Not a whole number: the JSON reader takes it as written, else 0.
    const nlohmann::ordered_json v = nlohmann::ordered_json::parse(id, nullptr, false);
    j["id_integracao"] = v.is_number() ? v : nlohmann::ordered_json(0);
  }
  return j;
}

// The API name is matched as a part of the registered name here, unlike the exact match in
// RequestJson.
std::string TConexao::RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso) {
  const db::Value v = sessao_.QueryValue(
      "SELECT R.STORED_PROCEDURE FROM TALVO_MAT.INTEGRACAO_RECURSO R JOIN TALVO_MAT.INTEGRACAO_API A"
      " ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API WHERE UPPER(R.NOME_RECURSO) = UPPER(:recurso)"
      " AND INSTR(UPPER(A.NOME), UPPER(:api)) > 0 AND A.URL IS NOT NULL",
      {{"recurso", ANomeRecurso}, {"api", ANomeApi}});
  return v.IsNull() ? ANomeRecurso : v.AsString();
}

// The reverse of RetornaNomeServico; without a match the path itself serves as the resource name.
std::string TConexao::RetornaNomeRecurso(const std::string& ANomeApi, const std::string& AServico) {
  const db::Value v = sessao_.QueryValue(
      "SELECT R.NOME_RECURSO FROM TALVO_MAT.INTEGRACAO_RECURSO R JOIN TALVO_MAT.INTEGRACAO_API A"
      " ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API WHERE UPPER(R.STORED_PROCEDURE) = UPPER(:servico)"
      " AND INSTR(UPPER(A.NOME), UPPER(:api)) > 0 AND A.URL IS NOT NULL",
      {{"servico", AServico}, {"api", ANomeApi}});
  return v.IsNull() ? AServico : v.AsString();
}

// Finds the resource, then writes the row under the operation word and key. A new row takes over
// from the earlier pending ones with the same resource, word and key, even when it is pending
// itself, so the open state moves to the latest attempt.
void TConexao::GravaLogIntegracao(const std::string& AServico, int codigoLog, long status, const std::string& chave,
                                  const std::string& envio, const std::string& retorno, const std::string& prefixo,
                                  const std::string& nomeApi, const std::string& mensagem) {
  const std::string identificador = IdentificadorIntegracao(codigoLog, prefixo);
  const DesfechoIntegracao d = DesfechoDoStatus(status);
  // MIN yields one value even when several resources match, and null when none does; an exchange
  // at an unregistered resource is therefore not logged.
  const db::Value recurso = sessao_.QueryValue(
      "SELECT MIN(ID_INTEGRACAO_RECURSO) FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE UPPER(NOME_RECURSO) = UPPER(:nome)"
      " AND INSTR(UPPER(STORED_PROCEDURE), :servico) > 0",
      {{"nome", RetornaNomeRecurso(nomeApi, AServico)}, {"servico", Maiusculas(AServico)}});
  if (recurso.IsNull()) return;
  // On a connection of its own: the row stays whatever the caller's transaction
  // does (billing rolls its run back when the post fails). The resolution, the
  // row and the pointer together or not at all.
  const std::string retornoMensagem = Corta(mensagem.empty() ? retorno : mensagem, 4000);
  ConexaoPropria().Run([=](db::Connection& sessao) {
    // The number is taken first because the update needs it twice: as the resolver stored in the
    // old rows and as the upper bound that keeps it to earlier rows.
    const int64_t id = sessao.NextVal("TALVO_MAT.SQ_INTEGRACAO_LOG");
    const int resolvidas = sessao.ExecuteWith(
        "UPDATE TALVO_MAT.INTEGRACAO_LOG SET ID_RESOLVE_INTEGRACAO = :novo, RESOLVE_INTEGRACAO = 0"
        " WHERE ID_INTEGRACAO_RECURSO = :recurso AND ID_INTEGRACAO_LOG < :novo AND IDENTIFICADOR = :ident"
        " AND CHAVE = :chave AND RESOLVE_INTEGRACAO = 1",
        {{"novo", id}, {"recurso", recurso}, {"ident", identificador}, {"chave", chave}});
    sessao.ExecuteWith(
        "INSERT INTO TALVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR,"
        " CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, DATA_CRIACAO_LOG)"
        " VALUES (:id, :recurso, SYSDATE, :ident, :chave, :situacao, :envio, :retorno, :mensagem, :pendente, SYSDATE)",
        {{"id", id},
         {"recurso", recurso},
         {"ident", identificador},
         {"chave", chave},
         {"situacao", d.situacao},
         {"envio", envio},
         {"retorno", retorno},
         {"mensagem", retornoMensagem},
         {"pendente", d.pendente}});
    // The resource's pointer and last message move only when this exchange resolved nothing; a
    // repeat that settles an earlier pending row leaves them as they were.
    if (resolvidas == 0)
      sessao.ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO ="
                         " TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), ULTIMA_MENSAGEM = :curta"
                         " WHERE ID_INTEGRACAO_RECURSO = :recurso",
                         {{"curta", d.curta}, {"recurso", recurso}});
  });
}

// Created on first use and reused for later rows, so an object that logs nothing opens no second
// connection.
db::OwnConnection& TConexao::ConexaoPropria() {
  if (!propria_) {
    // The host's login from the session parameters, with the application role; no NLS or company step.
    db::OwnConnectionSetup setup;
    if (DataModule_Library) setup = db::OwnConnectionSetupFrom(DataModule_Library->Database1, "TALVO_USER");
    else setup.role = "TALVO_USER";
    propria_ = std::make_unique<db::OwnConnection>(sessao_, std::move(setup));
  }
  return *propria_;
}

std::string TConexao::RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                                  const std::string& AServico, const std::string& Aid_integracao,
                                  const nlohmann::ordered_json& AJson, int& AStatusCode,
                                  const std::string& AMetodoLog, const std::string& AJsonRetorno) {
  // Serialised once, so the body sent and the one logged are the same text.
  const std::string envio = AJson.dump();
  const int metodo = CodigoOperacao(AOperacao);
  const int codigoLog = CodigoOperacao(AMetodoLog);

  std::string url, usuario, senha;
  {
    // The inner block ends the statement before the exchange, which may last up to tempoLimiteMs.
    // No matching row leaves url empty, the same result as a row without a URL.
    db::Statement s = sessao_.Prepare(
        "SELECT URL, USUARIO, SENHA FROM TALVO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = UPPER(:nome_api)");
    s.Bind("nome_api", db::Value(ANomeApi));
    if (s.Step()) {
      url = s.Column(0).IsNull() ? std::string() : s.Column(0).AsString();
      usuario = Apara(s.Column(1).IsNull() ? std::string() : s.Column(1).AsString());
      senha = Apara(s.Column(2).IsNull() ? std::string() : s.Column(2).AsString());
    }
  }
  if (url.empty()) return JsonErro("URL API não informado.");
  if (!RestauraSenhaIntegracao(senha, senha))
    // Kept in clear or damaged: nothing is sent, and the text names no part of it.
    return JsonErro("A senha da API " + ANomeApi + " não está gravada na forma codificada. Grave-a novamente.");
  // The path is joined with its own slash below; without this a base ending in "/" would give two.
  if (url.back() == '/') url.pop_back();

  std::string retorno;
  try {
    try {
      net::HttpRequest req;
      req.url = url + "/" + AServico;
      req.headers = {{"Content-Type", "application/json"},
                     {"Content-Encoding", "UTF-8"},
                     {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                     {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
      req.user = usuario;
      req.password = senha;
      req.caFile = caFile;
      req.totalTimeoutMs = tempoLimiteMs;
      switch (metodo) {
        case 0: req.method = "POST"; req.body = envio; break;
        case 1: req.method = "PUT"; req.body = envio; break;
        case 3: req.method = "DELETE"; req.body = envio; break;
        default: req.method.clear(); break;  // nothing is sent; the empty reply fails the shape check
      }
      if (!req.method.empty()) {
        const net::HttpResponse r = net::Send(req);
        // Set only once an answer has arrived: when nothing is sent or the server cannot be
        // reached, the caller's value stays.
        AStatusCode = static_cast<int>(r.status);
        retorno = r.body;
      }
      const std::string de = "\"mensagem\"";
      // Some replies name the field in Portuguese. Renaming its first occurrence before the check
      // lets them pass, and the renamed text is what gets logged and returned.
      if (const size_t p = retorno.find(de); p != std::string::npos) retorno.replace(p, de.size(), "\"message\"");
      // A plain text search, not a parse: the two words may stand anywhere in the reply. An empty
      // reply always fails it.
      if (retorno.find("status") == std::string::npos || retorno.find("message") == std::string::npos)
        throw ForaDoPadrao();
      GravaLogIntegracao(AServico, codigoLog, AStatusCode, Aid_integracao, envio, retorno, {}, ANomeApi, {});
      if (AJsonRetorno != "N") return retorno;
      // Parsing with exceptions off gives a discarded value for bad JSON, which is not an object,
      // so such a reply is returned as it came.
      const nlohmann::json j = nlohmann::json::parse(retorno, nullptr, false);
      if (!j.is_object() || !j.contains("status")) return retorno;
      if (j["status"].is_string() && j["status"].get<std::string>() == "OK") return "OK";
      const nlohmann::json m = j.value("message", nlohmann::json(""));
      // A message that is not a string, such as an object or a list, is raised as its JSON text.
      throw std::runtime_error(m.is_string() ? m.get<std::string>() : m.dump());
    } catch (const net::HttpError& e) {
      if (e.status() < 300) throw;  // no answer came: the outer layer
      AStatusCode = static_cast<int>(e.status());
      const std::string resultado =
          e.status() == 403 && Apara(e.body()).empty() ? JsonErro("403 : Permissão negada") : e.body();
      GravaLogIntegracao(AServico, codigoLog, e.status(), Aid_integracao, envio, {}, {}, ANomeApi, {});
      return resultado;
    }
  } catch (const std::exception& e) {
    // With a reply in hand that only failed the shape check, the log keeps that reply and the
    // fixed notice as its message. In the other cases, including an empty reply, an error object
    // built from the exception fills both columns.
    const bool forma = dynamic_cast<const ForaDoPadrao*>(&e) != nullptr && !retorno.empty();
    const std::string resultado = forma ? retorno : JsonErro(e.what());
    GravaLogIntegracao(AServico, codigoLog, ConexaoRecusada(e.what()) ? 10061 : 404, Aid_integracao, envio, resultado,
                       {}, ANomeApi, forma ? std::string(e.what()) : resultado);
    throw std::runtime_error(e.what());
  }
}
