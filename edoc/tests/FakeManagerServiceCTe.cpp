// The CT-e paths of the fake document-manager service: sends converted with
// the CT-e engine, queries by batch and by key, the authorised XML, resolve,
// discard, cancellation and e-mail.
#include <cctype>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "edoc/tests/FakeManagerService.h"
#include "platform/fiscal/CTeConverter.h"

namespace edoc::test {

namespace {

// The cast to unsigned char matters because tolower is undefined for negative values, which the
// bytes of accented letters are wherever char is signed.
std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Undoes form encoding: '+' becomes a blank and "%2C" a comma. A percent sign that two hex digits
// do not follow is copied as it stands, so std::stoi is never handed text it would throw on.
std::string Decodifica(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits; the loop's own increment passes the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A query or joined-line parameter, the name compared without letter case.
bool Parametro(const std::string& query, const std::string& nome, std::string* valor = nullptr) {
  const std::string procurado = Minusculas(nome);
  size_t inicio = 0;
  // The <= allows one pass over an empty query or the empty part after a final '&'. After the last
  // part inicio is size() + 1, which ends the loop.
  while (inicio <= query.size()) {
    size_t fim = query.find('&', inicio);
    if (fim == std::string::npos) fim = query.size();
    const std::string par = query.substr(inicio, fim - inicio);
    const size_t igual = par.find('=');
    // A part without '=' matches by its whole text, since substr(0, npos) takes it all, and yields
    // an empty value. The first match wins, and when there is none *valor keeps what it held.
    if (Minusculas(par.substr(0, igual)) == procurado) {
      if (valor) *valor = igual == std::string::npos ? std::string() : Decodifica(par.substr(igual + 1));
      return true;
    }
    inicio = fim + 1;
  }
  return false;
}

// Looks in the parsed fields first and falls back to the body read as joined parameters; a name
// found in neither gives an empty string.
std::string Campo(const ManagerRequest& r, const std::string& nome) {
  for (const auto& [k, v] : r.fields)
    if (Minusculas(k) == Minusculas(nome)) return v;
  std::string v;
  Parametro(r.body, nome, &v);
  return v;
}

std::string Agora() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
  return b;
}

struct RespostaCTe {
  const char* cstat;
  const char* motivo;
  const char* situacao;
};
// Any word other than these four, the empty one included, counts as authorised.
RespostaCTe Resposta(const std::string& palavra) {
  if (palavra == "denegada") return {"301", "Uso Denegado: Irregularidade fiscal do emitente", "DENEGADA"};
  if (palavra == "rejeitada") return {"232", "Rejeição: IE do destinatário não informada", "REJEITADA"};
  if (palavra == "pendente") return {"103", "Arquivo recebido com sucesso", "ENVIADA"};
  if (palavra == "cancelada") return {"101", "Cancelamento de CT-e homologado", "CANCELADA"};
  return {"100", "Autorizado o uso do CT-e", "AUTORIZADA"};
}

// "000000123" gives "123"; an empty or all-zero text gives "0", so the result is never blank.
std::string SemZeros(const std::string& s) {
  const size_t p = s.find_first_not_of('0');
  return p == std::string::npos ? std::string("0") : s.substr(p);
}

}  // namespace

// Each CT-e sent afterwards takes the next word of roteiro; once they are used up, padrao answers
// the rest.
void FakeManagerService::setRoteiroCTe(const std::vector<std::string>& roteiro, const std::string& padrao) {
  std::lock_guard<std::mutex> l(mutex_);
  roteiroCTe_ = roteiro;
  padraoCTe_ = padrao;
}

// Puts a CT-e in the service without a send. It has no batch, so a query by a batch number does
// not list it, and it gets a protocol whatever resposta says.
void FakeManagerService::adicionaCTe(const std::string& chave, const std::string& resposta) {
  std::lock_guard<std::mutex> l(mutex_);
  CTeServico c;
  c.chave = chave;
  c.resposta = resposta;
  // In the access key the series takes positions 22 to 24 and the number 25 to 33, counted from
  // zero. The length checks keep substr from throwing on a short key, which leaves these fields
  // empty.
  c.numero = chave.size() >= 34 ? SemZeros(chave.substr(25, 9)) : std::string();
  c.serie = chave.size() >= 25 ? SemZeros(chave.substr(22, 3)) : std::string();
  char p[32];
  // "150" plus twelve padded digits makes 15 characters: a counter going from 41 to 42 gives
  // "150000000000042". Send, resolve and cancel draw on the same counter, so their protocols
  // differ from each other.
  std::snprintf(p, sizeof p, "150%012lld", ++protocoloNFe_);
  c.protocolo = p;
  c.dataAutorizacao = Agora();
  c.cteProc = "<cteProc versao=\"4.00\"><protCTe><infProt><chCTe>" + chave + "</chCTe><nProt>" + c.protocolo +
              "</nProt><cStat>100</cStat></infProt></protCTe></cteProc>";
  ctes_.push_back(c);
}

std::vector<FakeManagerService::CTeServico> FakeManagerService::ctes() const {
  std::lock_guard<std::mutex> l(mutex_);
  return ctes_;
}

// Picks the operation from the method and the last path segment and returns the reply body. It
// reads and changes members that the methods above guard with mutex_ but does not lock, so the
// caller has to hold the mutex.
std::string FakeManagerService::cte(const ManagerRequest& r, bool& tratado) {
  tratado = true;
  const std::string operacao = r.path.substr(r.path.rfind('/') + 1);
  const std::string& d = delimitador_;
  // Searches from the newest record back and skips discarded ones. The pointer goes into ctes_, so
  // it must not be kept across a push_back.
  auto procura = [&](const std::string& chave) -> CTeServico* {
    for (auto it = ctes_.rbegin(); it != ctes_.rend(); ++it)
      if (it->chave == chave && !it->descartado) return &*it;
    return nullptr;
  };
  // Clients read these columns by position, so their order is fixed, with a constant "0" sixth and
  // a blank seventh. Status, reason and situation come from the record's present word, which is
  // how resolve and cancel show up in later queries.
  auto linha = [&](const CTeServico& c, bool xml) {
    const RespostaCTe resp = Resposta(c.resposta);
    std::string l = c.protocolo + d + c.chave + d + resp.cstat + d + resp.motivo + d + resp.situacao + d + "0" + d + "" +
                    d + c.dataCancelamento + d + c.dataAutorizacao + d + c.numero + d + c.serie + d +
                    c.protocoloCancelamento;
    if (xml) l += d + c.cteProc;
    return l;
  };
  if (r.method == "POST" && operacao == "envia") {
    const std::string arquivo = Campo(r, "arquivo");
    std::string lote, texto;
    bool documento = false;
    size_t inicio = 0;
    // Cuts at every CR or LF, so a CRLF pair also yields an empty line, which inside the document
    // is passed on as a blank line.
    while (inicio < arquivo.size()) {
      size_t fim = arquivo.find_first_of("\r\n", inicio);
      if (fim == std::string::npos) fim = arquivo.size();
      const std::string l = arquivo.substr(inicio, fim - inicio);
      if (!documento && l.rfind("idLote=", 0) == 0) lote = l.substr(7);
      // The flag is set before the next test, so the Formato line itself opens the converter's
      // text. The batch number is taken only from lines above it, and e-mail lines are left out of
      // the text.
      if (l == "Formato=tx2") documento = true;
      if (documento && l.rfind("emaildestinatario=", 0) != 0) texto += l + "\r\n";
      inicio = fim + 1;
    }
    std::vector<fiscal::ConvertedCTe> convertidos;
    // The whole batch is converted before anything is stored, so a conversion error leaves ctes_
    // and the script untouched.
    try {
      convertidos = fiscal::CTeConverter("https://dfe-portal.svrs.rs.gov.br/cte/qrCode").convert(texto);
    } catch (const std::exception& e) {
      return erroServico("EspdManCTeConverterException", e.what());
    }
    if (convertidos.empty()) return erroServico("EspdManCTeConverterException", "Nenhum CT-e no arquivo");
    for (const fiscal::ConvertedCTe& cv : convertidos) {
      CTeServico c;
      c.lote = lote;
      c.chave = cv.chave;
      c.numero = SemZeros(cv.chave.substr(25, 9));
      c.serie = SemZeros(cv.chave.substr(22, 3));
      c.texto = texto;
      // With the script {"rejeitada"} and two CT-e in the batch, the first is rejected and the
      // second gets padraoCTe_.
      if (!roteiroCTe_.empty()) {
        c.resposta = roteiroCTe_.front();
        roteiroCTe_.erase(roteiroCTe_.begin());
      } else {
        c.resposta = padraoCTe_;
      }
      const std::string cstat = Resposta(c.resposta).cstat;
      // A denied CT-e has a protocol just like an authorised one; rejected and pending ones have
      // none.
      if (cstat == "100" || cstat == "301") {
        char p[32];
        std::snprintf(p, sizeof p, "150%012lld", ++protocoloNFe_);
        c.protocolo = p;
        c.dataAutorizacao = Agora();
      }
      if (cstat == "100")
        c.cteProc = "<cteProc versao=\"" + cv.versao + "\" xmlns=\"http://www.portalfiscal.inf.br/cte\">" + cv.xml +
                    "<protCTe versao=\"" + cv.versao + "\"><infProt><chCTe>" + c.chave + "</chCTe><nProt>" +
                    c.protocolo + "</nProt><cStat>100</cStat></infProt></protCTe></cteProc>";
      // A resend replaces earlier records of the key. This must come before the push_back, or the
      // new record would be discarded too.
      for (CTeServico& antigo : ctes_)
        if (antigo.chave == c.chave) antigo.descartado = true;
      ctes_.push_back(c);
    }
    return "Lote " + lote + " recebido";
  }
  if (r.method == "GET" && operacao == "consulta") {
    std::string campos, filtro;
    Parametro(r.query, "Campos", &campos);
    Parametro(r.query, "Filtro", &filtro);
    // "lote=77" splits into "lote" and "77". Any other name before the '=' is treated as a query
    // by key.
    const size_t igual = filtro.find('=');
    const std::string por = igual == std::string::npos ? filtro : filtro.substr(0, igual);
    const std::string valor = igual == std::string::npos ? std::string() : filtro.substr(igual + 1);
    if (campos == "xmlctecancelamento") {
      const CTeServico* c = procura(valor);
      if (!c || c->protocoloCancelamento.empty())
        return erroServico("EspdManCTeHandleNotFoundException", "CTe " + valor + " não foi encontrado");
      return "Registro" + d + "<procEventoCTe versao=\"4.00\"><retEventoCTe><infEvento><chCTe>" + c->chave +
             "</chCTe><cStat>135</cStat><nProt>" + c->protocoloCancelamento +
             "</nProt></infEvento></retEventoCTe></procEventoCTe>" + d;
    }
    std::string resposta;
    // An unknown batch gives an empty reply, not an error, while an unknown key below is an error.
    if (por == "lote") {
      for (const CTeServico& c : ctes_)
        if (c.lote == valor && !c.descartado) resposta += linha(c, true) + "\r\n";
      return resposta;
    }
    const CTeServico* c = procura(valor);
    if (!c) return erroServico("EspdManCTeHandleNotFoundException", "CTe " + valor + " não foi encontrado");
    return linha(*c, false) + "\r\n";
  }
  if (r.method == "GET" && operacao == "xml") {
    std::string chave;
    if (!Parametro(r.query, "ChaveNota", &chave)) Parametro(r.query, "chavenota", &chave);
    const CTeServico* c = procura(chave);
    // Only an authorised send fills cteProc, so a rejected, denied or pending one is answered as
    // not found.
    if (!c || c->cteProc.empty())
      return erroServico("EspdManCTeHandleNotFoundException", "CTe " + chave + " não foi encontrado");
    return c->cteProc;
  }
  if (r.method == "POST" && operacao == "descarta") {
    const std::string chave = Campo(r, "chaveNota");
    CTeServico* c = procura(chave);
    if (!c) return erroServico("EspdManCTeHandleNotFoundException", "CTe " + chave + " não foi encontrado");
    // The record stays in ctes_ and is still returned by ctes(), but procura no longer finds it.
    c->descartado = true;
    return "CTe descartado";
  }
  if (r.method == "POST" && operacao == "resolve") {
    const std::string chave = Campo(r, "chaveNota");
    CTeServico* c = procura(chave);
    if (!c) return erroServico("EspdManCTeHandleNotFoundException", "CTe " + chave + " não foi encontrado");
    // Only a pending CT-e changes here; one in another state just gets its line back.
    if (c->resposta == "pendente") {
      c->resposta = "autorizada";
      char p[32];
      std::snprintf(p, sizeof p, "150%012lld", ++protocoloNFe_);
      c->protocolo = p;
      c->dataAutorizacao = Agora();
    }
    return linha(*c, false);
  }
  if (r.method == "POST" && operacao == "cancela") {
    const std::string chave = Campo(r, "ChaveNota");
    CTeServico* c = procura(chave);
    // Tests the word itself, not the status it maps to, so only "autorizada" can be cancelled. The
    // refusal starts with the delimiter because its protocol column is empty.
    if (!c || c->resposta != "autorizada")
      return std::string() + d + "220" + d + "Rejeição: CT-e autorizado há mais de 7 dias (168 horas)";
    char p[32];
    std::snprintf(p, sizeof p, "150%012lld", ++protocoloNFe_);
    c->protocoloCancelamento = p;
    c->dataCancelamento = Agora();
    // From here on queries report 101 and CANCELADA, and a second cancellation is refused.
    c->resposta = "cancelada";
    return c->protocoloCancelamento + d + "135" + d + "Evento registrado e vinculado a CT-e";
  }
  if (r.method == "POST" && operacao == "email") return "Email enviado";
  tratado = false;
  return {};
}

}  // namespace edoc::test
