/*
 * Four handlers, registered by Instala, parse a request body, find elements by local name and
 * answer through one reply builder. A test stores loads with Carga before a request names them,
 * and afterwards reads back the files and integrations recorded. Tokens are not stored anywhere: a
 * token's number is the position of its file in the list of uploads, which is how a later
 * integration request is checked. The state shared by handlers and test methods sits behind one
 * mutex. The handlers keep a pointer to this object, so it must stay alive as long as the fake
 * platform can call them.
 */
#pragma once
// The freight platform's NF-e, CT-e and MDF-e services as the fake platform
// plays them: it keeps loads (load protocol, order protocol, the CT-e and
// MDF-e it issued),
// takes uploaded NF-e files (decodes the stream, keeps the bytes, answers a
// token), ties tokens to a load's protocols when both are known, and hands
// out a load's CT-e and MDF-e page by page (cut by "inicio" and "limite", the
// total counted over every page), with XML and PDF as "tipoDocumentoRetorno"
// asks; the MDF-e service's other operations get a reply of code 200.
#include <openssl/evp.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "freight/tests/FakePlataforma.h"

namespace freight::testing {

// In the reply, xml is escaped and pdf goes out as base64, but chave, emissao and situacao are
// inserted as they stand, so a test must give them text that is already valid inside an element.
struct CTeFalso {
  std::string chave;
  int numero = 0;
  int serie = 0;
  std::string emissao;  // as the platform writes it: "30/12/2026 10:00:00"
  std::string situacao = "Autorizada";
  std::vector<int> pedidos;  // order protocols
  std::string xml;
  std::string pdf;  // bytes
};

// Only emitente and xml are escaped on the way out; the other texts, status and cnpjEmitente among
// them, are copied raw into the reply.
struct MDFeFalso {
  std::string chave;
  int numero = 0;
  int serie = 0;
  std::string emissao;     // text, as the platform writes it
  std::string autorizacao;  // xs:dateTime
  std::string status = "Autorizado";
  std::string cnpjEmitente, emitente;
  std::string xml;
  std::string pdf;  // bytes
};

// An integration may name pedido or one of outrosPedidos. A load with no ctes or mdfes is still a
// known load: its page is empty with code 200 and total 0, while an unknown protocolo gets code
// 300.
struct CargaFalsa {
  int protocolo = 0;
  int pedido = 0;
  std::vector<CTeFalso> ctes;
  std::vector<MDFeFalso> mdfes = {};
  std::vector<int> outrosPedidos = {};  // further orders of the load
};

// One accepted integration request. tokens and tipos run in parallel: tipos[k] belongs to
// tokens[k], and is empty when the request gave no type.
struct IntegracaoFalsa {
  int carga = 0, pedido = 0;
  std::vector<std::string> tokens, tipos;
};

inline std::string Base64(const std::string& bytes) {
  // Every 3 bytes, or the rest of them, become 4 characters, and EVP_EncodeBlock adds a
  // terminating NUL, hence the extra byte. For 4 bytes the buffer is 9 long, n is 8, and the
  // resize below drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// False when the text is no base64.
inline bool DeBase64(std::string texto, std::string& bytes) {
  // Base64 inside XML may be wrapped over lines. The whitespace goes first so that the length test
  // and the padding count below see only real characters.
  std::string limpo;
  for (char c : texto)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') limpo += c;
  if (limpo.size() % 4) return false;
  bytes.assign(limpo.size() / 4 * 3 + 1, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(limpo.data()), static_cast<int>(limpo.size()));
  if (n < 0) return false;
  size_t tamanho = static_cast<size_t>(n);
  // EVP_DecodeBlock counts padding as decoded zero bytes. "TQ==" gives n = 3, and its two equals
  // signs bring the size down to the single byte "M".
  for (size_t i = limpo.size(); i > 0 && limpo[i - 1] == '='; --i) --tamanho;
  bytes.resize(tamanho);
  return true;
}

// Works in one pass over the source, so the ampersands it inserts are not escaped again. Quotes
// are left alone: the result fits element text, not an attribute value.
inline std::string EscapaXml(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else if (c == '&') o += "&amp;";
    else o += c;
  }
  return o;
}

class DocumentosFalsos {
public:
  // The last segment of each action is also the operation name its handler passes to Resposta, so
  // the two have to be changed together.
  static constexpr const char* kAcaoEnviarNFe = "http://tempuri.org/INFe/EnviarArquivoXMLNFe";
  static constexpr const char* kAcaoIntegrarNotas = "http://tempuri.org/INFe/IntegrarNotasFiscais";
  static constexpr const char* kAcaoCTesPorCarga = "http://tempuri.org/ICTe/BuscarCTesPorCarga";
  static constexpr const char* kAcaoMDFesPorCarga = "http://tempuri.org/IMDFe/BuscarMDFesPorCarga";

  void Carga(CargaFalsa c) {
    std::lock_guard<std::mutex> g(m_);
    // A second load with the same protocolo replaces the first one whole, documents included.
    cargas_[c.protocolo] = std::move(c);
  }
  std::vector<std::string> Arquivos() {
    std::lock_guard<std::mutex> g(m_);
    // Returns a copy made under the lock, so the caller can go through it while further uploads
    // arrive.
    return arquivos_;
  }
  std::vector<IntegracaoFalsa> Integracoes() {
    std::lock_guard<std::mutex> g(m_);
    return integracoes_;
  }

  // The most entries a page holds whatever "limite" asks (0: no cap).
  void PaginaMaxima(int n) {
    std::lock_guard<std::mutex> g(m_);
    paginaMaxima_ = n;
  }

  // The lambdas capture this, not a copy, so loads and page caps set after this call still take
  // effect on the next request.
  void Instala(FakePlataforma& f) {
    f.Trata(kAcaoEnviarNFe, [this](const PedidoRecebido& p) { return EnviarArquivo(p.body); });
    f.Trata(kAcaoIntegrarNotas, [this](const PedidoRecebido& p) { return Integrar(p.body); });
    f.Trata(kAcaoCTesPorCarga, [this](const PedidoRecebido& p) { return CTesPorCarga(p.body); });
    f.Trata(kAcaoMDFesPorCarga, [this](const PedidoRecebido& p) { return MDFesPorCarga(p.body); });
    // The MDF-e service's other operations: accepted.
    const std::string pagina = "<a:Objeto><a:Itens/><a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro></a:Objeto>";
    // These replies are built once and ignore the stored state: BuscarMDFesPorPeriodo, for one,
    // reports no records even when a load holds MDF-e.
    const std::pair<const char*, std::string> outras[] = {
        {"BuscarMDFes", pagina},
        {"BuscarMDFesPorPeriodo", pagina},
        {"BuscarMDFePorProtocolo", "<a:Objeto i:nil=\"true\"/>"},
        {"SolicitarEncerramentoMDFePorChaveCTe", "<a:Objeto>true</a:Objeto>"},
        {"EnviarArquivoXMLMDFe", "<a:Objeto>TK-MDFE-1</a:Objeto>"},
        {"ConsultaStatusMDFePorChaveCTe", "<a:Objeto>Encerrado</a:Objeto>"},
        {"SolicitarEmissaoMDFe",
         "<a:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe\">"
         "<b:protocoloMDFeManual>70001</b:protocoloMDFeManual></a:Objeto>"},
        {"BuscarMDFesPorMDFeManual", pagina},
        {"EnviarMDFeAquaviario", "<a:Objeto>true</a:Objeto>"},
        {"AtualizarSituacaoMDFeAquaviario", "<a:Objeto>true</a:Objeto>"},
    };
    for (const auto& [op, objeto] : outras)
      f.Responde(std::string("http://tempuri.org/IMDFe/") + op, Resposta(op, 200, "Operação realizada.", objeto));
  }

private:
  // Drops the namespace prefix, since clients choose their own: "b:Chave" and "Chave" both give
  // "Chave". The view points into the node's name and lives no longer than the document.
  static std::string_view Local(const char* nome) {
    std::string_view n(nome);
    const auto p = n.find(':');
    return p == std::string_view::npos ? n : n.substr(p + 1);
  }
  // Depth-first search below n, which is not tested itself: the first match in document order
  // wins, at any depth. A miss gives a null node, whose text reads as "" or 0 in pugixml, so
  // callers chain calls without checking.
  static pugi::xml_node Busca(pugi::xml_node n, std::string_view local) {
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      if (Local(c.name()) == local) return c;
      if (pugi::xml_node x = Busca(c, local)) return x;
    }
    return {};
  }
  // Unlike Busca, looks at direct children only and returns all matches in order.
  static std::vector<pugi::xml_node> Filhos(pugi::xml_node n, std::string_view local) {
    std::vector<pugi::xml_node> v;
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element && Local(c.name()) == local) v.push_back(c);
    return v;
  }
  // Wraps the result in the members common to the replies, in alphabetical order as data contracts
  // serialize them. objeto must be a complete a:Objeto element and is inserted raw. Status follows
  // from the code: 200 gives true, 300 gives false.
  static RespostaFalsa Resposta(const char* op, int codigo, const std::string& mensagem, const std::string& objeto) {
    return {.body = FakePlataforma::Envelope(
                op, "<a:CodigoMensagem>" + std::to_string(codigo) + "</a:CodigoMensagem><a:DataRetorno>30/12/2026 10:00:00"
                    "</a:DataRetorno><a:Mensagem>" + EscapaXml(mensagem) + "</a:Mensagem>" + objeto + "<a:Status>" +
                    (codigo >= 200 && codigo < 300 ? "true" : "false") + "</a:Status>")};
  }

  RespostaFalsa EnviarArquivo(const std::string& body) {
    pugi::xml_document d;
    d.load_string(body.c_str());
    std::string bytes;
    const pugi::xml_node a = Busca(d, "arquivo");
    // A missing element, text that does not decode and an empty file share one refusal, and
    // nothing is stored.
    if (!a || !DeBase64(a.text().get(), bytes) || bytes.empty())
      return Resposta("EnviarArquivoXMLNFe", 300, "O arquivo da nota fiscal está vazio ou não é base64.", "<a:Objeto i:nil=\"true\"/>");
    std::lock_guard<std::mutex> g(m_);
    arquivos_.push_back(bytes);
    // Named after the push, so numbering starts at 1: the first file is TK-NFE-1. The same bytes
    // sent twice get two tokens.
    const std::string token = "TK-NFE-" + std::to_string(arquivos_.size());
    return Resposta("EnviarArquivoXMLNFe", 200, "Arquivo recebido.", "<a:Objeto>" + token + "</a:Objeto>");
  }

  // Checks the load, then the order, then each token, and records only when all pass; a refused
  // request leaves integracoes_ as it was.
  RespostaFalsa Integrar(const std::string& body) {
    pugi::xml_document d;
    d.load_string(body.c_str());
    const pugi::xml_node p = Busca(d, "protocolo");
    IntegracaoFalsa i;
    i.carga = Busca(p, "protocoloIntegracaoCarga").text().as_int();
    i.pedido = Busca(p, "protocoloIntegracaoPedido").text().as_int();
    for (pugi::xml_node t : Filhos(Busca(d, "TokensXMLNotasFiscais"), "TokenNF")) {
      // Both lists grow on each pass, even when an element is absent, which keeps them parallel.
      i.tokens.push_back(Busca(t, "Token").text().get());
      i.tipos.push_back(Busca(t, "TipoNotaFiscalIntegrada").text().get());
    }
    std::lock_guard<std::mutex> g(m_);
    const auto c = cargas_.find(i.carga);
    if (c == cargas_.end() || (c->second.pedido != i.pedido &&
                               std::find(c->second.outrosPedidos.begin(), c->second.outrosPedidos.end(), i.pedido) ==
                                   c->second.outrosPedidos.end()))
      return Resposta("IntegrarNotasFiscais", 300,
                      "Carga " + std::to_string(i.carga) + " ou pedido " + std::to_string(i.pedido) + " não encontrado.",
                      "<a:Objeto>false</a:Objeto>");
    for (const std::string& t : i.tokens) {
      // The prefix is 7 characters long and the number after it must lie between 1 and the count
      // of uploads. With 3 files TK-NFE-3 is known and TK-NFE-4 is not; atoi gives 0 for text
      // without a number, which is refused too.
      const bool conhecido = t.rfind("TK-NFE-", 0) == 0 && std::atoi(t.c_str() + 7) >= 1 &&
                             static_cast<size_t>(std::atoi(t.c_str() + 7)) <= arquivos_.size();
      if (!conhecido) return Resposta("IntegrarNotasFiscais", 300, "Token " + t + " não encontrado.", "<a:Objeto>false</a:Objeto>");
    }
    integracoes_.push_back(i);
    return Resposta("IntegrarNotasFiscais", 200, "Notas fiscais integradas.", "<a:Objeto>true</a:Objeto>");
  }

  RespostaFalsa CTesPorCarga(const std::string& body) {
    pugi::xml_document d;
    d.load_string(body.c_str());
    const int carga = Busca(d, "protocoloIntegracaoCarga").text().as_int();
    const std::string tipo = Busca(d, "tipoDocumentoRetorno").text().get();
    const int inicio = Busca(d, "inicio").text().as_int();
    std::lock_guard<std::mutex> g(m_);
    const int limite = Limite(Busca(d, "limite").text().as_int());
    const auto c = cargas_.find(carga);
    if (c == cargas_.end())
      return Resposta("BuscarCTesPorCarga", 300, "Carga " + std::to_string(carga) + " não encontrada.", "<a:Objeto i:nil=\"true\"/>");
    // Any other value, or none, selects neither document, and both members go out as nil.
    const bool xml = tipo == "XML" || tipo == "Todos", pdf = tipo == "PDF" || tipo == "Todos";
    std::string itens;
    const auto& v = c->second.ctes;
    // inicio is a zero-based index, with negatives taken as 0. For 5 CT-e, inicio 2 and limite 2
    // the page holds entries 2 and 3, while the total below stays 5. An inicio past the end gives
    // an empty page.
    for (int k = std::max(inicio, 0); k < static_cast<int>(v.size()) && k < std::max(inicio, 0) + limite; ++k) {
      const CTeFalso& e = v[static_cast<size_t>(k)];
      std::string pedidos;
      for (int p : e.pedidos) pedidos += "<c:int>" + std::to_string(p) + "</c:int>";
      itens += "<b:CTe><b:Chave>" + e.chave + "</b:Chave><b:DataEmissao>" + e.emissao + "</b:DataEmissao><b:Numero>" +
               std::to_string(e.numero) + "</b:Numero>" +
               (pdf ? "<b:PDF>" + Base64(e.pdf) + "</b:PDF>" : std::string("<b:PDF i:nil=\"true\"/>")) +
               "<b:ProtocolosDePedidos xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">" + pedidos +
               "</b:ProtocolosDePedidos><b:Serie>" + std::to_string(e.serie) + "</b:Serie><b:SituacaoCTeSefaz>" +
               e.situacao + "</b:SituacaoCTeSefaz>" +
               (xml ? "<b:XML>" + EscapaXml(e.xml) + "</b:XML>" : std::string("<b:XML i:nil=\"true\"/>")) + "</b:CTe>";
    }
    return Resposta("BuscarCTesPorCarga", 200, "CT-e encontrados.",
                    "<a:Objeto><a:Itens xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">" +
                        itens + "</a:Itens><a:NumeroTotalDeRegistro>" + std::to_string(v.size()) +
                        "</a:NumeroTotalDeRegistro></a:Objeto>");
  }

  RespostaFalsa MDFesPorCarga(const std::string& body) {
    pugi::xml_document d;
    d.load_string(body.c_str());
    const int carga = Busca(d, "protocoloIntegracaoCarga").text().as_int();
    const std::string tipo = Busca(d, "tipoDocumentoRetorno").text().get();
    const int inicio = std::max(Busca(d, "inicio").text().as_int(), 0);
    std::lock_guard<std::mutex> g(m_);
    const int limite = Limite(Busca(d, "limite").text().as_int());
    const auto c = cargas_.find(carga);
    if (c == cargas_.end())
      return Resposta("BuscarMDFesPorCarga", 300, "Carga " + std::to_string(carga) + " não encontrada.", "<a:Objeto i:nil=\"true\"/>");
    const bool xml = tipo == "XML" || tipo == "Todos", pdf = tipo == "PDF" || tipo == "Todos";
    std::string itens;
    const auto& v = c->second.mdfes;
    for (int k = inicio; k < static_cast<int>(v.size()) && k < inicio + limite; ++k) {
      const MDFeFalso& e = v[static_cast<size_t>(k)];
      // Here an unrequested PDF or XML is left out altogether, where CTesPorCarga writes a nil
      // element. The issuer's members belong to another namespace, so prefix c is declared on
      // their parent.
      itens += "<b:MDFe><b:Chave>" + e.chave + "</b:Chave><b:DataAutorizacao>" + e.autorizacao + "</b:DataAutorizacao><b:DataEmissao>" +
               e.emissao + "</b:DataEmissao><b:Numero>" + std::to_string(e.numero) + "</b:Numero>" +
               (pdf ? "<b:PDF>" + Base64(e.pdf) + "</b:PDF>" : std::string()) + "<b:Serie>" + std::to_string(e.serie) +
               "</b:Serie><b:StatusMDFe>" + e.status + "</b:StatusMDFe><b:TransportadoraEmitente xmlns:c=\"" +
               "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas\"><c:CNPJ>" + e.cnpjEmitente +
               "</c:CNPJ><c:RazaoSocial>" + EscapaXml(e.emitente) + "</c:RazaoSocial></b:TransportadoraEmitente>" +
               (xml ? "<b:XML>" + EscapaXml(e.xml) + "</b:XML>" : std::string()) + "</b:MDFe>";
    }
    return Resposta("BuscarMDFesPorCarga", 200, "MDF-e encontrados.",
                    "<a:Objeto><a:Itens xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe\">" +
                        itens + "</a:Itens><a:NumeroTotalDeRegistro>" + std::to_string(v.size()) +
                        "</a:NumeroTotalDeRegistro></a:Objeto>");
  }

  // Callers already hold m_, which is not recursive, so this must not lock it. With a cap of 2, a
  // request for 100 gives 2. A missing limite reads as 0 and yields an empty page.
  int Limite(int pedido) const { return paginaMaxima_ > 0 ? std::min(pedido, paginaMaxima_) : pedido; }

  std::mutex m_;
  int paginaMaxima_ = 0;
  std::map<int, CargaFalsa> cargas_;
  // Append only: a token's number is a position in this list, so removing an entry would make
  // issued tokens point at other files.
  std::vector<std::string> arquivos_;
  std::vector<IntegracaoFalsa> integracoes_;
};

}  // namespace freight::testing
