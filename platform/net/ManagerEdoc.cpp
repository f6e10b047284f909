/*
 * Builds the form bodies, sends them with an identification cookie and takes the delimited text
 * replies apart. Configura fills the connection and SemParametros empties it and blocks requests;
 * both work on the members that Executa reads for each request. Consulta and Envia differ in
 * method and body but meet in Executa, which sends, stores the service's cookies through
 * GuardaCookie and returns the decoded text. An error reply comes back as ordinary text, so a
 * caller passes it to ValidaExcecao before splitting it with DivideRetornoTriplo or
 * ValorConfiguracao.
 */
#include "platform/net/ManagerEdoc.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>

#include "platform/net/Http.h"

namespace net {

namespace {

std::string Maiusculas(std::string s) {
  // The inner cast matters: toupper is undefined for a negative char, which bytes from 0x80 up can
  // be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Apara(const std::string& s, const char* brancos = " \t") {
  const size_t a = s.find_first_not_of(brancos);
  // Text made of blanks alone must leave here, because substr would throw on npos.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(brancos) - a + 1);
}

// Bytes of one UTF-8 character starting at `i` (1 for a byte that starts none).
size_t TamanhoCaractere(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
  // continuation byte counts as one, so a caller stepping by the result always advances.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // Tested before the loop so that s[i + k] stays inside the text when a character is cut off at
  // the end.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// The reply's text in UTF-8, from the character set its content type declares.
std::string Decodifica(const std::string& corpo, const std::string& tipoConteudo) {
  std::string charset;
  const std::string tipo = Minusculas(tipoConteudo);
  if (const size_t p = tipo.find("charset="); p != std::string::npos) {
    // For `text/html; charset="ISO-8859-1"` this keeps what follows the equals sign, cuts it at a
    // semicolon or blank and drops the quotes, leaving iso-8859-1.
    charset = tipo.substr(p + 8);
    charset = charset.substr(0, charset.find_first_of("; "));
    charset.erase(std::remove(charset.begin(), charset.end(), '"'), charset.end());
  }
  if (charset.empty() || charset == "utf-8" || charset == "utf8") return corpo;
  QStringDecoder decodificador(charset.c_str());
  // A name Qt has no decoder for is no error: the bytes go back unchanged.
  if (!decodificador.isValid()) return corpo;
  const QString texto = decodificador(QByteArray::fromStdString(corpo));
  return texto.toStdString();
}

bool CaractereProibido(const std::string& valor) { return valor.find_first_of(";&\r\n") != std::string::npos; }

}  // namespace

std::string CodificaValorManager(const std::string& valor) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : valor) {
    // isalnum follows the C locale and may accept bytes from 0x80 up; the second test sends those
    // to the %XX branch.
    if (std::isalnum(ch) && ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch == ' ') {
      out += '+';
    } else if (std::string_view("!$'()*-.@_").find(static_cast<char>(ch)) != std::string_view::npos) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      // High half first: the byte 0xC3 gives "C" and "3", so "é" (C3 A9) becomes %C3%A9.
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

std::vector<std::string> CorpoCampos(const std::vector<CampoManager>& campos) {
  std::vector<std::string> linhas;
  for (const CampoManager& c : campos)
    linhas.push_back(c.nome + "=" + (c.codificado ? CodificaValorManager(c.valor) : c.valor));
  return linhas;
}

std::string LinhaJunta(const std::vector<std::pair<std::string, std::string>>& campos) {
  std::string linha;
  // The separator depends on the text built so far, which is never empty after the first field
  // because "=" is always added. Names go in unencoded.
  for (const auto& [nome, valor] : campos) linha += (linha.empty() ? "" : "&") + nome + "=" + CodificaValorManager(valor);
  return linha;
}

std::vector<std::string> CorpoEmpacotado(const std::vector<std::pair<std::string, std::string>>& campos) {
  std::string texto;
  // Values are added raw because the whole text is encoded once afterwards, separators included:
  // a=1 ends up as a%3D1%0D%0A.
  for (const auto& [nome, valor] : campos) texto += nome + "=" + valor + "\r\n";
  return {CodificaValorManager(texto)};
}

std::string TextoCorpo(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& l : linhas) texto += l + "\r\n";
  // Trimming before the breaks are turned into "&" keeps the final CR LF from leaving a trailing
  // "&": the lines a=1 and b=2 give a=1&b=2.
  texto = Apara(texto, " \t\r\n");
  std::string corpo;
  for (size_t i = 0; i < texto.size();) {
    if (texto[i] == '\r' || texto[i] == '\n') {
      corpo += '&';
      // CR LF counts as one break, a lone CR or LF as one too. Breaks inside a line are also
      // turned into "&", and an empty line between two others gives "&&".
      i += (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    const size_t n = TamanhoCaractere(texto, i);
    corpo += static_cast<unsigned char>(texto[i]) < 0x80 ? texto[i] : '?';
    i += n;
  }
  return corpo;
}

bool RespostaDeErro(const std::string& retorno) { return Maiusculas(retorno).find("EXCEPTION") != std::string::npos; }

std::string MensagemErro(const std::string& retorno, const std::string& delimitador) {
  std::string resto = retorno;
  std::string classe;
  if (!delimitador.empty()) {
    // Drops the leading text, then the next piece becomes the class: "x|EErro|falhou" gives "EErro
    // falhou". With a single delimiter the class stays empty and the result starts with the blank.
    if (const size_t p = resto.find(delimitador); p != std::string::npos) resto.erase(0, p + delimitador.size());
    if (const size_t p = resto.find(delimitador); p != std::string::npos) {
      classe = resto.substr(0, p);
      resto.erase(0, p + delimitador.size());
    }
  }
  return classe + " " + resto;
}

RetornoTriplo DivideRetornoTriplo(const std::string& retorno, const std::string& delimitador) {
  RetornoTriplo r;
  // Searching for an empty delimiter would match at position 0, so it is treated as not found.
  const size_t p1 = delimitador.empty() ? std::string::npos : retorno.find(delimitador);
  if (p1 == std::string::npos) {
    // Not a protocol reply: its text is all there is to tell.
    r.descricao = retorno;
    return r;
  }
  r.protocolo = retorno.substr(0, p1);
  const std::string resto = retorno.substr(p1 + delimitador.size());
  const size_t p2 = resto.find(delimitador);
  // With one delimiter, as in "123|0", the code takes all the rest and the description stays
  // empty.
  if (p2 == std::string::npos) {
    r.codigo = resto;
    return r;
  }
  r.codigo = resto.substr(0, p2);
  // Further delimiters are not split and remain part of the description.
  r.descricao = resto.substr(p2 + delimitador.size());
  return r;
}

std::string ValorConfiguracao(const std::string& retorno, const std::string& nome) {
  const std::string procurado = Minusculas(nome);
  size_t inicio = 0;
  while (inicio <= retorno.size()) {
    size_t fim = retorno.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = retorno.size();
    const std::string linha = retorno.substr(inicio, fim - inicio);
    // Blanks around the name are ignored, but the value is returned exactly as it follows the
    // first "=", blanks included.
    if (const size_t igual = linha.find('='); igual != std::string::npos && Minusculas(Apara(linha.substr(0, igual))) == procurado)
      return linha.substr(igual + 1);
    // Steps over one break character, so CR LF yields an empty line in between, which has no "="
    // and is skipped. After the last line this passes size() and ends the loop.
    inicio = fim + 1;
  }
  return {};
}

// --- the connection ---------------------------------------------------------------------------

void ManagerEdocClient::Configura(const ManagerEdocParametros& p) {
  // The order of this table is the order of the checks, so the first missing value decides the
  // message. All the throws come before the first assignment below, which keeps the old connection
  // whole on failure.
  const std::pair<const std::string*, const char*> obrigatorios[] = {
      {&p.host, kHostNaoConfigurado},       {&p.porta, kPortaNaoConfigurada},   {&p.grupo, kGrupoNaoConfigurado},
      {&p.usuario, kUsuarioNaoConfigurado}, {&p.senha, kSenhaNaoConfigurada},   {&p.delimitador, kDelimitadorNaoConfigurado}};
  for (const auto& [valor, mensagem] : obrigatorios)
    if (Apara(*valor).empty()) throw ManagerEdocError(mensagem);
  // The cookie carries them as they are: any of these would cut it short or forge a field.
  const std::pair<const std::string*, const char*> credenciais[] = {
      {&p.grupo, "o Grupo"}, {&p.usuario, "o Usuario"}, {&p.senha, "a Senha"}};
  for (const auto& [valor, nome] : credenciais)
    if (CaractereProibido(*valor))
      throw ManagerEdocError(std::string("Atenção! ") + (nome[0] == 'a' ? "A" : "O") + std::string(nome + 1) +
                             " do Manager eDoc não pode conter \";\", \"&\" nem quebra de linha!");
  const std::string esquema = Minusculas(p.host.substr(0, 8));
  const bool temEsquema = esquema.rfind("http://", 0) == 0 || esquema.rfind("https://", 0) == 0;
  serverUrl_ = (temEsquema ? "" : "http://") + p.host + ":" + p.porta;
  delimitador_ = p.delimitador;
  cnpj_ = p.cnpj;
  grupo_ = p.grupo;
  usuario_ = p.usuario;
  senha_ = p.senha;
  // Lifts the block set by SemParametros. Cookies the service set earlier are kept.
  semParametros_.clear();
}

// The message doubles as the blocking flag that Executa tests, so it must not be empty.
void ManagerEdocClient::SemParametros(const std::string& mensagem) {
  serverUrl_.clear();
  delimitador_.clear();
  cnpj_.clear();
  grupo_.clear();
  usuario_.clear();
  senha_.clear();
  cookies_.clear();
  semParametros_ = mensagem;
}

std::string ManagerEdocClient::Consulta(const std::string& caminho, const std::string& textoConsulta) {
  return Executa("GET", caminho + (textoConsulta.empty() ? "" : "?" + textoConsulta), {});
}

std::string ManagerEdocClient::Envia(const std::string& caminho, const std::vector<std::string>& linhas) {
  return Executa("POST", caminho, TextoCorpo(linhas));
}

void ManagerEdocClient::ValidaExcecao(const std::string& retorno) const {
  // Splits the message with the delimiter configured now, so call it before the connection is
  // configured anew or cleared.
  if (RespostaDeErro(retorno)) throw ManagerEdocExcecao(MensagemErro(retorno, delimitador_));
}

std::string ManagerEdocClient::Executa(const std::string& metodo, const std::string& caminho, const std::string& corpo) {
  if (!semParametros_.empty()) throw ManagerEdocError(semParametros_);
  HttpRequest req;
  req.method = metodo;
  req.url = serverUrl_ + caminho;
  req.body = corpo;
  req.connectTimeoutMs = TempoConexaoMs;
  req.totalTimeoutMs = TempoTotalMs;
  req.headers = {{"Accept", "*/*"},
                 {"Content-Language", "pt-br"},
                 {"Content-Encoding", "UFT-8"},
                 {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
  if (metodo == "POST") req.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  if (AutenticacaoBasica) {
    req.user = usuario_;
    req.password = senha_;
  }
  if (!serverUrl_.empty()) {
    std::string cookie =
        "ManagerAPIWeb=cnpj=" + cnpj_ + "&grupo=" + grupo_ + "&usuario=" + usuario_ + "&senha=" + senha_ + ";";
    // Service cookies follow the identification cookie, each closed by ";". The last ";" is then
    // removed, while an identification cookie sent alone keeps its own.
    for (const auto& [nome, valor] : cookies_) cookie += " " + nome + "=" + valor + ";";
    if (!cookies_.empty()) cookie.pop_back();
    req.headers.emplace_back("Cookie", cookie);
  }
  HttpResponse resp;
  try {
    resp = Send(req);
  } catch (const HttpError& e) {
    // Callers get transport failures as the same type as refused requests. Cookies are not updated
    // in this case.
    throw ManagerEdocError(e.what());
  }
  // The reply may carry several Set-Cookie headers; they are applied in order, so a later one wins
  // for the same name.
  for (const auto& [nome, valor] : resp.headers)
    if (Minusculas(nome) == "set-cookie") GuardaCookie(valor);
  return Decodifica(resp.body, resp.Header("Content-Type"));
}

void ManagerEdocClient::GuardaCookie(const std::string& valorSetCookie) {
  const std::string par = valorSetCookie.substr(0, valorSetCookie.find(';'));
  // Splitting at the first "=" lets the value hold others: "sid=ab=; Path=/" stores sid with
  // "ab=".
  const size_t igual = par.find('=');
  if (igual == std::string::npos) return;
  const std::string nome = Apara(par.substr(0, igual));
  const std::string valor = Apara(par.substr(igual + 1));
  // The identification cookie is the screen's own; the service cannot replace it.
  if (nome.empty() || nome == "ManagerAPIWeb") return;
  const std::string atributos = Minusculas(valorSetCookie);
  const bool expira = atributos.find("max-age=0") != std::string::npos;
  auto it = std::find_if(cookies_.begin(), cookies_.end(), [&](const auto& c) { return c.first == nome; });
  // A max-age of zero removes the cookie; when none of that name is stored, nothing happens.
  if (expira) {
    if (it != cookies_.end()) cookies_.erase(it);
  } else if (it != cookies_.end()) {
    // Replaced in place, so names stay unique and keep their sending order.
    it->second = valor;
  } else {
    cookies_.emplace_back(nome, valor);
  }
}

}  // namespace net
