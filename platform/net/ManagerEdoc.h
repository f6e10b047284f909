#pragma once
// Client of the document-manager web API ("/ManagerAPIWeb/…"): the connection
// of one screen (base address, identification cookie, delimiter, the cookies
// the service sets), the request bodies the service reads, and its reply and
// error conventions. One client per screen; requests block until the reply,
// a time-out or a transport failure.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace net {

// The values a company (or point of sale) keeps for the service. The port is
// text, as stored; a host may carry its scheme ("https://edoc.local").
struct ManagerEdocParametros {
  std::string cnpj;
  std::string host;
  std::string porta;
  std::string grupo;
  std::string usuario;
  std::string senha;
  std::string delimitador;
};

// A request the client refused before sending it (missing or unusable
// connection values) or a failure of the transport (host unknown, refused,
// time-out, an error status). The message never carries the password.
class ManagerEdocError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A reply of the service that reports an error of its own ("EXCEPTION").
class ManagerEdocExcecao : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// --- values and bodies -------------------------------------------------------

// Form encoding of a value: A-Z a-z 0-9 and ! $ ' ( ) * - . @ _ stay, a blank
// becomes "+", every other character its UTF-8 bytes as "%XX" (upper case).
std::string CodificaValorManager(const std::string& valor);

// One field of a "fields" body: name=value, the value encoded when asked.
struct CampoManager {
  std::string nome;
  std::string valor;
  bool codificado = false;
};
std::vector<std::string> CorpoCampos(const std::vector<CampoManager>& campos);

// The first line of a "fields with a joined line" body: the fields joined
// with "&", every value encoded (an "&" or an accent inside a justification
// must reach the service as typed).
std::string LinhaJunta(const std::vector<std::pair<std::string, std::string>>& campos);

// A "packed" body: the lines name=value joined with CR LF (a CR LF after the
// last one too), the whole text encoded; the result is the body's only line.
std::vector<std::string> CorpoEmpacotado(const std::vector<std::pair<std::string, std::string>>& campos);

// The text that goes on the wire for a list of body lines: blanks and line
// breaks trimmed at both ends, lines joined with "&", 7-bit text (a character
// outside it becomes "?").
std::string TextoCorpo(const std::vector<std::string>& linhas);

// --- replies ------------------------------------------------------------------

// A reply holding "EXCEPTION" in any letter case is an error reply.
bool RespostaDeErro(const std::string& retorno);
// The message of an error reply: its error class, one blank and the rest,
// after the text up to the first delimiter ("any text|Class|message").
std::string MensagemErro(const std::string& retorno, const std::string& delimitador);

// A protocol reply "protocol|code|description": the text before the first
// delimiter, between the first and the second, and the rest.
struct RetornoTriplo {
  std::string protocolo;
  std::string codigo;
  std::string descricao;
};
RetornoTriplo DivideRetornoTriplo(const std::string& retorno, const std::string& delimitador);

// The value of "name=value" lines of a settings reply (first match, name
// compared without letter case); empty when absent.
std::string ValorConfiguracao(const std::string& retorno, const std::string& nome);

// --- the connection -----------------------------------------------------------

class ManagerEdocClient {
public:
  // Messages of the checks, in the order they are made.
  static constexpr const char* kHostNaoConfigurado = "Atenção! Host não configurado!";
  static constexpr const char* kPortaNaoConfigurada = "Atenção! Porta não configurada!";
  static constexpr const char* kGrupoNaoConfigurado = "Atenção! Grupo não configurado!";
  static constexpr const char* kUsuarioNaoConfigurado = "Atenção! Usuario não configurado!";
  static constexpr const char* kSenhaNaoConfigurada = "Atenção! Senha não configurada!";
  static constexpr const char* kDelimitadorNaoConfigurado = "Atenção! Delimitador não configurado!";

  // Checks the values (each trimmed must not be empty; group, user and
  // password must not hold ";", "&" or a line break, which would break the
  // identification cookie) and, when they pass, replaces base address,
  // identification cookie and delimiter together. A failed check throws
  // ManagerEdocError with its message and changes nothing.
  void Configura(const ManagerEdocParametros& p);

  // The company has no parameters: the connection is cleared, and every
  // request until the next Configura throws ManagerEdocError with `mensagem`.
  void SemParametros(const std::string& mensagem);

  // "http://" + host + ":" + port, or host + ":" + port when the host already
  // names its scheme; empty before any configuration.
  const std::string& ServerURL() const { return serverUrl_; }
  const std::string& Delimitador() const { return delimitador_; }
  const std::string& Cnpj() const { return cnpj_; }
  const std::string& Grupo() const { return grupo_; }
  bool Configurado() const { return !serverUrl_.empty(); }

  // Also sends the service user and password as basic authentication, as the purchase-invoice
  // list's client of the company's service does (off: the identification cookie alone).
  bool AutenticacaoBasica = false;

  // Time-outs of every request, in milliseconds (both reported as transport failures).
  long TempoConexaoMs = 10000;
  long TempoTotalMs = 120000;

  // GET ServerURL + caminho ("?" + the query text when given), sent as built.
  std::string Consulta(const std::string& caminho, const std::string& textoConsulta = {});
  // POST ServerURL + caminho with the body lines (TextoCorpo), as a form.
  std::string Envia(const std::string& caminho, const std::vector<std::string>& linhas);

  // Raises ManagerEdocExcecao when the reply is an error reply.
  void ValidaExcecao(const std::string& retorno) const;

  // The cookies the service set so far (name=value), sent back with every request.
  const std::vector<std::pair<std::string, std::string>>& CookiesServico() const { return cookies_; }

private:
  std::string Executa(const std::string& metodo, const std::string& url, const std::string& corpo);
  void GuardaCookie(const std::string& valorSetCookie);

  std::string serverUrl_;
  std::string delimitador_;
  std::string cnpj_, grupo_, usuario_, senha_;
  std::string semParametros_;
  std::vector<std::pair<std::string, std::string>> cookies_;
};

}  // namespace net
