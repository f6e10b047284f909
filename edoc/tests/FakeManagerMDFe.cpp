/*
 * Answers the manifest requests of a FakeManagerService out of manifests held in memory. The
 * constructor registers one handler per operation; envia turns a posted lot into entries of
 * manifestos_, and the later requests find an entry by its key through acha and change it or
 * report it. The handlers run on the server's threads while a test calls the setters, so whoever
 * touches the state takes mutex_ first; acha and linha take no lock and rely on the caller's. The
 * handlers keep a plain pointer to this object, which must therefore outlive the service's last
 * request to them.
 */
#include "edoc/tests/FakeManagerMDFe.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/MDFeConverter.h"

namespace edoc::test {

namespace {

constexpr const char* kRaiz = "/ManagerAPIWeb/mdfe/";

std::string Agora() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills a tm of the caller's own, since several server threads may ask for the time
  // at once.
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
  return b;
}

std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The manifests of a lot text: each from its "incluirenviMDFe" line on.
std::vector<std::string> Manifestos(const std::string& texto) {
  std::vector<std::string> partes;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // The header matches in any letter case and stays as the first line of its own part, which the
    // converter receives.
    if (Minusculas(l) == "incluirenvimdfe") partes.emplace_back();
    // Lines before the first header find no part to join and are left out: NumLote=5,
    // incluirenviMDFe, a, incluirenviMDFe, b gives two parts of two lines.
    if (!partes.empty()) partes.back() += l + "\n";
  }
  return partes;
}

std::string Param(const ManagerRequest& r, const char* nome) {
  const auto it = r.params.find(nome);
  return it == r.params.end() ? std::string() : it->second;
}

// The parsed field wins; the search in the decoded body also finds a name carried inside another
// field's text, as in a=1%0D%0AChaveNota%3D35, which parses as field a alone.
std::string CampoCorpo(const ManagerRequest& r, const std::string& nome) {
  if (const auto it = r.fields.find(nome); it != r.fields.end()) return it->second;
  const std::string& b = r.decodedBody;
  const size_t a = b.find(nome + "=");
  if (a == std::string::npos) return {};
  const size_t de = a + nome.size() + 1;
  // With no terminator the length computed from npos exceeds what is left, and substr stops at the
  // end of the body.
  return b.substr(de, b.find_first_of("&\r\n", de) - de);
}

}  // namespace

FakeManagerMDFe::FakeManagerMDFe(FakeManagerService& servico) : servico_(servico) {
  const std::string raiz = kRaiz;
  servico_.on("POST", raiz + "envia", [this](const ManagerRequest& r) { return envia(r); });
  servico_.on("GET", raiz + "consulta", [this](const ManagerRequest& r) { return consulta(r); });
  servico_.on("POST", raiz + "resolve", [this](const ManagerRequest& r) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    Manifesto* m = acha(CampoCorpo(r, "chaveNota"));
    // With "naoencontrada" even a key the service holds is reported missing.
    if (!m || resolve_ == "naoencontrada")
      return "Erro|EspdManMDFeHandleNotFoundException|Manifesto não encontrado no Manager eDoc";
    if (resolve_ == "rejeitada") {
      m->situacao = "REJEITADA";
      m->cstat = "611";
      m->motivo = "Rejeição: Existe MDF-e não encerrado para esta placa";
    } else {
      m->situacao = "AUTORIZADA";
      m->cstat = "100";
      m->motivo = "Autorizado o uso do MDF-e";
      // One counter feeds the protocols made here and the base tells the event apart: 1 gives
      // 95026100000001 here, 2 gives 95026200000002 for a cancellation.
      m->protocolo = "95026" + std::to_string(100000000 + ++protocolo_);
      m->dataAutorizacao = Agora();
    }
    return "OK";
  });
  servico_.on("POST", raiz + "descarta", [this](const ManagerRequest& r) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    // An unknown key gets OK too, and a discarded manifest keeps answering queries because the
    // lookups ignore the flag.
    if (Manifesto* m = acha(CampoCorpo(r, "chaveNota"))) m->descartado = true;
    return "OK";
  });
  servico_.on("POST", raiz + "cancela", [this](const ManagerRequest& r) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    Manifesto* m = acha(CampoCorpo(r, "ChaveNota"));
    if (!m) return "Erro|EspdManMDFeHandleNotFoundException|Manifesto não encontrado";
    const std::string protocolo = "95026" + std::to_string(200000000 + ++protocolo_);
    // Only code 135 changes the manifest; any other is just reported, though it still uses up a
    // protocol number.
    if (codigoCancelamento_ == "135") {
      m->situacao = "CANCELADA";
      m->protocoloCancelamento = protocolo;
      m->dataCancelamento = Agora();
    }
    return protocolo + "|" + codigoCancelamento_ + "|" + mensagemCancelamento_;
  });
  servico_.on("POST", raiz + "encerra", [this](const ManagerRequest& r) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    Manifesto* m = acha(CampoCorpo(r, "ChaveNota"));
    if (!m) return "Erro|EspdManMDFeHandleNotFoundException|Manifesto não encontrado";
    m->situacao = "ENCERRADA";
    m->cstat = "132";
    m->motivo = "Encerramento de MDF-e homologado";
    m->protocoloEncerramento = "95026" + std::to_string(300000000 + ++protocolo_);
    m->dataEncerramento = Agora();
    return m->protocoloEncerramento + "|135|Evento registrado e vinculado a MDF-e";
  });
  servico_.on("POST", raiz + "inccond", [this](const ManagerRequest&) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    return "95026" + std::to_string(400000000 + ++protocolo_) + "|135|Evento registrado e vinculado a MDF-e";
  });
  servico_.on("POST", raiz + "email", [](const ManagerRequest&) -> std::string { return "OK,Email enviado"; });
  servico_.on("GET", raiz + "xml", [this](const ManagerRequest& r) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    Manifesto* m = acha(Param(r, "ChaveNota"));
    return m ? m->xml : "Erro|EspdManMDFeHandleNotFoundException|Manifesto não encontrado";
  });
  servico_.on("GET", raiz + "imprime", [this, raiz](const ManagerRequest& r) -> std::string {
    std::lock_guard<std::mutex> l(mutex_);
    const std::string chave = Param(r, "ChaveNota");
    if (!acha(chave)) return "Erro|EspdManMDFeHandleNotFoundException|Manifesto não encontrado";
    // Printing returns an address on this same service, answered by the "pdf" handler below under
    // the same key.
    return servico_.url() + raiz + "pdf?ChaveNota=" + chave;
  });
  servico_.on("GET", raiz + "pdf", [this](const ManagerRequest& r) -> std::string {
    Manifesto m;
    {
      // The manifest is copied under the lock and drawn after it is released, so a slow drawing
      // doesn't hold up other requests.
      std::lock_guard<std::mutex> l(mutex_);
      Manifesto* achado = acha(Param(r, "ChaveNota"));
      if (!achado) return {};
      m = *achado;
    }
    // The DAMDFE of the manifest's XML, as the engine draws it; an authorised one with its protocol.
    std::string xml = m.xml;
    // A declaration may stand only at the start of a document, so it goes before the text is
    // nested in mdfeProc.
    if (xml.rfind("<?xml", 0) == 0) xml.erase(0, xml.find("?>") + 2);
    // A cancelled manifest keeps cstat 100 and is wrapped too; a closed one has 132 and is drawn
    // bare.
    if (m.cstat == "100" && !m.protocolo.empty())
      xml = "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">" + xml +
            "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chMDFe>" + m.chave +
            "</chMDFe><dhRecbto>2026-12-10T09:00:00-04:00</dhRecbto><nProt>" + m.protocolo +
            "</nProt><cStat>100</cStat><xMotivo>" + m.motivo + "</xMotivo></infProt></protMDFe></mdfeProc>";
    const auto arquivo = std::filesystem::temp_directory_path() / ("fake-damdfe-" + m.chave + ".pdf");
    fiscal::MDFe motor;
    motor.ExportarMDFe(xml, "", arquivo.string(), 1);
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(arquivo);
    return s.str();
  });
}

// The caller must hold mutex_ and use the pointer only while holding it; null means an unknown
// key.
FakeManagerMDFe::Manifesto* FakeManagerMDFe::acha(const std::string& chave) {
  const auto it = manifestos_.find(chave);
  return it == manifestos_.end() ? nullptr : &it->second;
}

void FakeManagerMDFe::setRoteiro(const std::vector<std::string>& roteiro, const std::string& padrao) {
  std::lock_guard<std::mutex> l(mutex_);
  roteiro_ = roteiro;
  padrao_ = padrao;
}

void FakeManagerMDFe::adiciona(const Manifesto& m) {
  std::lock_guard<std::mutex> l(mutex_);
  manifestos_[m.chave] = m;
}

// An unknown key gives a default Manifesto, which reads AUTORIZADA with cstat 100; its empty chave
// tells it apart.
FakeManagerMDFe::Manifesto FakeManagerMDFe::manifesto(const std::string& chave) const {
  std::lock_guard<std::mutex> l(mutex_);
  const auto it = manifestos_.find(chave);
  return it == manifestos_.end() ? Manifesto() : it->second;
}

std::vector<FakeManagerMDFe::Manifesto> FakeManagerMDFe::manifestos() const {
  std::lock_guard<std::mutex> l(mutex_);
  std::vector<Manifesto> v;
  for (const auto& [k, m] : manifestos_) v.push_back(m);
  return v;
}

// An empty list is an override as well: the query then answers with an empty text.
void FakeManagerMDFe::setLinhasConsulta(const std::string& chave, const std::vector<std::string>& linhas) {
  std::lock_guard<std::mutex> l(mutex_);
  linhasConsulta_[chave] = linhas;
}

void FakeManagerMDFe::setRetornoCancelamento(const std::string& codigo, const std::string& mensagem) {
  std::lock_guard<std::mutex> l(mutex_);
  codigoCancelamento_ = codigo;
  mensagemCancelamento_ = mensagem;
}

void FakeManagerMDFe::setResolve(const std::string& resultado) {
  std::lock_guard<std::mutex> l(mutex_);
  resolve_ = resultado;
}

// The flag, not the text, marks the override, so an empty answer can be set; it then serves every
// key.
void FakeManagerMDFe::setRespostaXml(const std::string& resposta) {
  std::lock_guard<std::mutex> l(mutex_);
  respostaXml_ = resposta;
  temRespostaXml_ = true;
}

std::vector<std::string> FakeManagerMDFe::lotes() const {
  std::lock_guard<std::mutex> l(mutex_);
  return lotes_;
}

std::string FakeManagerMDFe::envia(const ManagerRequest& r) {
  const std::string texto = CampoCorpo(r, "arquivo");
  std::lock_guard<std::mutex> l(mutex_);
  // Kept before conversion, so a refused lot also shows in lotes().
  lotes_.push_back(texto);
  const fiscal::MDFeConverter conversor("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode");
  std::string resposta;
  for (const std::string& parte : Manifestos(texto)) {
    fiscal::ConvertedMDFe c;
    try {
      c = conversor.convert(parte);
    } catch (const std::exception& e) {
      // One refused text ends the whole lot with an error; manifests converted before it stay
      // held.
      return "Erro|EspdManMDFeConverterException|" + std::string(e.what());
    }
    Manifesto m;
    m.chave = c.chave;
    m.lote = c.idLote;
    // Characters 25 to 33 of the key, counted from zero, are the number and 22 to 24 the series;
    // stol drops the zeros, 000000123 becoming 123.
    m.numero = std::to_string(std::stol(c.chave.substr(25, 9)));
    m.serie = std::to_string(std::stol(c.chave.substr(22, 3)));
    m.xml = c.xml;
    std::string palavra = padrao_;
    // One word is used up per converted manifest: with "rejeitada" alone in the script and a lot
    // of two, the second gets padrao_.
    if (!roteiro_.empty()) {
      palavra = roteiro_.front();
      roteiro_.erase(roteiro_.begin());
    }
    if (palavra == "rejeitada") {
      m.situacao = "REJEITADA";
      m.cstat = "611";
      m.motivo = "Rejeição: Existe MDF-e não encerrado para esta placa";
    } else if (palavra == "pendente") {
      m.situacao = "ENVIADA";
      m.cstat = "103";
      m.motivo = "Arquivo recebido com sucesso";
    } else if (palavra == "denegada") {
      m.situacao = "DENEGADA";
      m.cstat = "301";
      m.motivo = "Uso Denegado: Irregularidade fiscal do emitente";
    } else if (palavra == "contingencia") {
      m.situacao = "REGISTRADA";
      m.cstat = "999";
      m.motivo = "MDF-e registrada em contingência";
    } else {
      // The other fields keep the defaults of Manifesto, which already say authorised with cstat
      // 100.
      m.protocolo = "95026" + std::to_string(100000000 + ++protocolo_);
      m.dataAutorizacao = Agora();
    }
    manifestos_[m.chave] = m;
    // A contingency line leads with the key; the others with the lot.
    if (m.cstat == "999")
      resposta += m.chave + "|999|" + m.motivo + "\r\n";
    else
      resposta += m.lote + "|" + m.chave + "|" + m.cstat + "|" + m.motivo + "\r\n";
  }
  return resposta;
}

// Fourteen columns in a fixed order, the sixth 0 and the seventh empty; the lot follows as a
// fifteenth when asked.
std::string FakeManagerMDFe::linha(const Manifesto& m, bool comLote) const {
  std::string l = m.protocolo + "|" + m.chave + "|" + m.cstat + "|" + m.motivo + "|" + m.situacao + "|0||" +
                  m.dataCancelamento + "|" + m.dataAutorizacao + "|" + m.numero + "|" + m.serie + "|" +
                  m.protocoloCancelamento + "|" + m.dataEncerramento + "|" + m.protocoloEncerramento;
  if (comLote) l += "|" + m.lote;
  return l;
}

std::string FakeManagerMDFe::consulta(const ManagerRequest& r) {
  std::lock_guard<std::mutex> l(mutex_);
  // The key after "Filtro=chave=" in the query as sent.
  const size_t f = r.query.find("Filtro=chave=");
  // 13 is the length of "Filtro=chave="; without that text the key is empty.
  const std::string chave = f == std::string::npos ? std::string()
                                                   : r.query.substr(f + 13, r.query.find('&', f + 13) - f - 13);
  const std::string campos = Minusculas(Param(r, "Campos"));
  Manifesto* m = acha(chave);
  if (campos == "xml") {
    if (temRespostaXml_) return respostaXml_;
    return m ? m->xml : "Erro|EspdManMDFeHandleNotFoundException|Manifesto não encontrado";
  }
  if (campos == "xmlcancdestinatario") {
    if (!m || m->situacao != "CANCELADA") return {};
    return "XMLCANC: <procCancMDFe><chMDFe>" + m->chave + "</chMDFe><nProt>" + m->protocoloCancelamento +
           "</nProt></procCancMDFe>\r\n";
  }
  // Set lines come before the manifest check, so they answer even for a key the service doesn't
  // hold.
  if (const auto it = linhasConsulta_.find(chave); it != linhasConsulta_.end()) {
    std::string s;
    for (const std::string& x : it->second) s += x + "\r\n";
    return s;
  }
  if (!m) return {};
  return linha(*m, campos.find("nlote") != std::string::npos) + "\r\n";
}

}  // namespace edoc::test
