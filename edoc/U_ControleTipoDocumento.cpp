#include "edoc/U_ControleTipoDocumento.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"
#include "platform/db/UtcOffset.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/NFe.h"
#include "platform/sys/Settings.h"

namespace {

// The reply's lines, as a string list takes a text (CR, LF or CR LF).
std::vector<std::string> Linhas(const std::string& texto) {
  // Blank lines are kept, but a break at the very end adds no empty entry: "a", CR LF, CR LF, "b",
  // LF gives "a", "" and "b".
  std::vector<std::string> linhas;
  size_t inicio = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\r' && texto[i] != '\n') continue;
    linhas.push_back(texto.substr(inicio, i - inicio));
    // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add an
    // empty line.
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
  if (inicio < texto.size()) linhas.push_back(texto.substr(inicio));
  return linhas;
}

// The reply's document element; none for a text without one. A text that is
// not well-formed XML throws.
pugi::xml_node Raiz(pugi::xml_document& doc, const std::string& retorno) {
  // The text is taken as UTF-8 whatever encoding its declaration names. The returned node is only
  // a handle into `doc`, so the caller has to keep the document alive while it reads.
  const pugi::xml_parse_result r = doc.load_buffer(retorno.data(), retorno.size(), pugi::parse_default,
                                                   pugi::encoding_utf8);
  if (r.status == pugi::status_no_document_element) return {};
  if (!r)
    throw EXmlRetorno(std::string("Retorno em XML inválido: ") + r.description() + " (posição " +
                      std::to_string(r.offset) + ")");
  return doc.document_element();
}

// Compares the whole tag name, case and any namespace prefix included.
bool Nome(pugi::xml_node n, const char* nome) { return std::strcmp(n.name(), nome) == 0; }

// Gives the first text directly inside the node; a missing node or an empty element gives an empty
// string, never a null pointer.
std::string Valor(pugi::xml_node n) { return n.child_value(); }

// The value of the last child element with that name (empty when none).
std::string Filho(pugi::xml_node pai, const char* nome) {
  std::string valor;
  for (pugi::xml_node c = pai.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && Nome(c, nome)) valor = Valor(c);
  return valor;
}

// Steps into a wrapper such as infProt without naming it, passing over comments and text. When
// there is no element the null node returned is harmless to walk: ParaCadaElemento then calls
// nothing.
pugi::xml_node PrimeiroElemento(pugi::xml_node pai) {
  for (pugi::xml_node c = pai.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return c;
  return {};
}

// Visits direct children only, in document order. A `return` inside the callback ends that one
// child, like `continue` in a loop; it does not stop the walk.
template <class F>
void ParaCadaElemento(pugi::xml_node pai, F&& f) {
  for (pugi::xml_node c = pai.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) f(c);
}

// The authorisation protocol of a reply (infProt of protNFe, protCTe, protMDFe).
void LeProtocolo(pugi::xml_node prot, const char* chave, TRetornoManager& r) {
  // The protocol's own cStat is not taken, so r.situacao stays what the caller read from the reply
  // itself. Tags that are absent leave their fields as they were.
  ParaCadaElemento(PrimeiroElemento(prot), [&](pugi::xml_node c) {
    if (Nome(c, chave)) r.chaveAcesso = Valor(c);
    else if (Nome(c, "nProt")) r.protocolo = Valor(c);
    else if (Nome(c, "dhRecbto")) r.dataAutorizacao = FormataDataHoraRetorno(Valor(c));
  });
}

// The cancellation (and, for the MDF-e, closing) events a query reply carries.
void LeEventos(pugi::xml_node procEvento, const char* retEvento, const char* chave, bool mdfe,
               TRetornoManager& r) {
  ParaCadaElemento(procEvento, [&](pugi::xml_node ret) {
    if (!Nome(ret, retEvento)) return;
    const pugi::xml_node inf = PrimeiroElemento(ret);
    // The event type is looked up before the other fields because it decides where they go, and
    // the tags need not come in a fixed order.
    const std::string tipo = Filho(inf, "tpEvento");
    std::string* protocolo = nullptr;
    std::string* data = nullptr;
    if (tipo == "110111") {
      protocolo = &r.protocoloCancelamento;
      data = &r.dataCancelamento;
    } else if (mdfe && tipo == "110112") {
      // Type 110112 counts only with the mdfe flag; for the other documents it falls through to
      // the branch that ignores the event.
      protocolo = &r.protocoloEncerramento;
      data = &r.dataEncerramento;
    } else {
      return;  // correction letters and other events say nothing of the situation
    }
    // The two pointers let one loop fill either the cancellation or the closing pair. With several
    // matching events the later one in the reply overwrites the earlier.
    ParaCadaElemento(inf, [&](pugi::xml_node c) {
      if (Nome(c, chave)) r.chaveAcesso = Valor(c);
      else if (Nome(c, "nProt")) *protocolo = Valor(c);
      else if (Nome(c, "dhRegEvento")) *data = FormataDataHoraRetorno(Valor(c));
    });
  });
}

// Copies positions [inicio, inicio + n) of a 1-based text, as Delphi's Copy: what lies outside is left out.
std::string Copia(const std::string& s, int inicio, int n) {
  // Copia("2026-12-30", 9, 2) gives "30". The start is checked before substr, which throws for a
  // position past the end; a length that runs past the end is simply cut short.
  if (inicio < 1) inicio = 1;
  if (n <= 0 || inicio > static_cast<int>(s.size())) return {};
  return s.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(n));
}

}  // namespace

std::string TRetornoManager::TextoXML() const {
  std::string texto;
  // The break goes between entries, not after the last one, and is a bare LF even where the reply
  // had CR LF, so the result need not match the reply byte for byte.
  for (size_t i = 0; i < XML.size(); ++i) {
    if (i) texto += "\n";
    texto += XML[i];
  }
  return texto;
}

TRetornoManager LeRetornoStatus(const std::string& retorno, TRetornoManager r) {
  pugi::xml_document doc;
  const pugi::xml_node raiz = Raiz(doc, retorno);
  if (!raiz) return r;
  // The reason text goes to descricaoRetorno here, while the submission, query and event readers
  // put it in descricaoSituacao.
  ParaCadaElemento(raiz, [&](pugi::xml_node c) {
    if (Nome(c, "cStat")) r.situacao = Valor(c);
    else if (Nome(c, "xMotivo")) r.descricaoRetorno = Valor(c);
  });
  r.XML = Linhas(retorno);
  return r;
}

TRetornoManager LeRetornoEnvio(const std::string& retorno, TRetornoManager r) {
  pugi::xml_document doc;
  const pugi::xml_node raiz = Raiz(doc, retorno);
  if (!raiz) return r;
  // The status pair is set from inside the walk, so a root without child elements keeps the
  // caller's values. Once there is a child, Filho gives an empty string for a missing tag and that
  // replaces the old value.
  ParaCadaElemento(raiz, [&](pugi::xml_node c) {
    // The batch's own status, whatever the protocols inside say.
    r.descricaoSituacao = Filho(raiz, "xMotivo");
    r.situacao = Filho(raiz, "cStat");
    if (Nome(c, "infRec")) {
      r.recibo = Filho(c, "nRec");
    } else if (Nome(c, "protMDFe")) {
      LeProtocolo(c, "chMDFe", r);
    } else if (Nome(c, "protCTe")) {
      LeProtocolo(c, "chCTe", r);
    }
  });
  r.XML = Linhas(retorno);
  return r;
}

TRetornoManager LeRetornoConsulta(const std::string& retorno, TRetornoManager r) {
  pugi::xml_document doc;
  const pugi::xml_node raiz = Raiz(doc, retorno);
  if (!raiz) return r;
  // situacao comes only from the cStat directly under the root; protocols and events add keys,
  // numbers and dates without changing it.
  ParaCadaElemento(raiz, [&](pugi::xml_node c) {
    if (Nome(c, "cStat")) {
      r.situacao = Valor(c);
    } else if (Nome(c, "xMotivo")) {
      r.descricaoSituacao = Valor(c);
    } else if (Nome(c, "protNFe")) {
      LeProtocolo(c, "chNFe", r);
    } else if (Nome(c, "protMDFe")) {
      LeProtocolo(c, "chMDFe", r);
    } else if (Nome(c, "protCTe")) {
      LeProtocolo(c, "chCTe", r);
    } else if (Nome(c, "retCancNFe")) {
      // A cancellation reply and a cancellation event fill the same fields, so whichever stands
      // later in the reply wins.
      ParaCadaElemento(PrimeiroElemento(c), [&](pugi::xml_node d) {
        if (Nome(d, "chNFe")) r.chaveAcesso = Valor(d);
        else if (Nome(d, "nProt")) r.protocoloCancelamento = Valor(d);
        else if (Nome(d, "dhRecbto")) r.dataCancelamento = FormataDataHoraRetorno(Valor(d));
      });
    } else if (Nome(c, "procEventoNFe")) {
      LeEventos(c, "retEvento", "chNFe", false, r);
    } else if (Nome(c, "procEventoCTe")) {
      LeEventos(c, "retEventoCTe", "chCTe", false, r);
    } else if (Nome(c, "procEventoMDFe")) {
      LeEventos(c, "retEventoMDFe", "chMDFe", true, r);
    }
  });
  r.XML = Linhas(retorno);
  return r;
}

TRetornoRecibo LeRetornoRecibo(const std::string& retorno, int quantidade, TRetornoRecibo r) {
  pugi::xml_document doc;
  const pugi::xml_node raiz = Raiz(doc, retorno);
  if (!raiz) return r;
  // A negative count is taken as 0, since the cast to size_t would otherwise ask for an enormous
  // vector. With 3 notes sent and 2 protocols answered there are 3 entries, and the last keeps its
  // initial values.
  r.protNFe.resize(static_cast<size_t>(quantidade > 0 ? quantidade : 0));
  const std::vector<std::string> linhas = Linhas(retorno);
  size_t proximo = 0;
  ParaCadaElemento(raiz, [&](pugi::xml_node c) {
    if (Nome(c, "nRec")) {
      r.nRec = Valor(c);
    } else if (Nome(c, "cStat")) {
      r.cStat = Valor(c);
    } else if (Nome(c, "dhRecbto")) {
      r.dhRecbto = FormataDataHoraRetorno(Valor(c));
    } else if (Nome(c, "xMotivo")) {
      r.xMotivo = Valor(c);
    } else if (Nome(c, "protNFe")) {
      // More protocols than the caller counted still get their entries: a
      // dropped protocol would leave an authorised note in processing.
      if (proximo >= r.protNFe.size()) r.protNFe.emplace_back();
      // The reference is taken after any emplace_back, which may move the entries; the vector does
      // not grow again while it is in use. Entries fill in the order of the reply, so chaveAcesso
      // tells which note each belongs to.
      TRetornoManager& nota = r.protNFe[proximo++];
      ParaCadaElemento(PrimeiroElemento(c), [&](pugi::xml_node d) {
        if (Nome(d, "chNFe")) nota.chaveAcesso = Valor(d);
        else if (Nome(d, "cStat")) nota.situacao = Valor(d);
        else if (Nome(d, "nProt")) nota.protocolo = Valor(d);
        else if (Nome(d, "dhRecbto")) nota.dataAutorizacao = FormataDataHoraRetorno(Valor(d));
        else if (Nome(d, "xMotivo")) nota.descricaoSituacao = Valor(d);
      });
      // Each note's entry carries the lines of the whole reply, not just its own protocol.
      nota.XML = linhas;
    }
  });
  return r;
}

TRetornoManager LeRetornoEvento(const std::string& retorno, TRetornoManager r) {
  pugi::xml_document doc;
  const pugi::xml_node raiz = Raiz(doc, retorno);
  if (!raiz) return r;
  // Two shapes are accepted: retEnvEvento holding retEvento elements (NF-e), or infEvento directly
  // under the root (CT-e and MDF-e). In both, number and time land in the cancellation fields
  // whatever the kind of event, as tpEvento is not consulted.
  ParaCadaElemento(raiz, [&](pugi::xml_node c) {
    if (Nome(c, "retEnvEvento")) {
      ParaCadaElemento(c, [&](pugi::xml_node ret) {
        if (!Nome(ret, "retEvento")) return;
        std::string evento;
        ParaCadaElemento(PrimeiroElemento(ret), [&](pugi::xml_node d) {
          if (Nome(d, "chNFe")) r.chaveAcesso = Valor(d);
          else if (Nome(d, "cStat")) r.situacao = Valor(d);
          else if (Nome(d, "nProt")) r.protocoloCancelamento = Valor(d);
          else if (Nome(d, "dhRegEvento")) r.dataCancelamento = FormataDataHoraRetorno(Valor(d));
          else if (Nome(d, "xMotivo")) r.descricaoSituacao = Valor(d);
          else if (Nome(d, "xEvento")) evento = Valor(d);
        });
        // Appended after the walk so that the order of xMotivo and xEvento does not matter:
        // "Evento registrado" and "Cancelamento" give "Evento registrado. Cancelamento".
        if (!evento.empty()) r.descricaoSituacao += ". " + evento;
      });
    } else if (Nome(c, "infEvento")) {
      ParaCadaElemento(c, [&](pugi::xml_node d) {
        if (Nome(d, "chCTe") || Nome(d, "chMDFe")) r.chaveAcesso = Valor(d);
        else if (Nome(d, "nProt")) r.protocoloCancelamento = Valor(d);
        else if (Nome(d, "cStat")) r.situacao = Valor(d);
        else if (Nome(d, "dhRegEvento")) r.dataCancelamento = FormataDataHoraRetorno(Valor(d));
        else if (Nome(d, "xMotivo")) r.descricaoSituacao = Valor(d);
      });
    }
  });
  r.XML = Linhas(retorno);
  return r;
}

TRetornoManager LeRetornoInutilizacao(const std::string& retorno, TRetornoManager r) {
  pugi::xml_document doc;
  const pugi::xml_node raiz = Raiz(doc, retorno);
  if (!raiz) return r;
  // The status goes to codigoRetorno, not situacao, so callers of this reader have to look there
  // for the outcome.
  ParaCadaElemento(raiz, [&](pugi::xml_node c) {
    if (!Nome(c, "infInut")) return;
    ParaCadaElemento(c, [&](pugi::xml_node d) {
      if (Nome(d, "cStat")) r.codigoRetorno = Valor(d);
      else if (Nome(d, "dhRecbto")) r.dataAutorizacao = FormataDataHoraRetorno(Valor(d));
      else if (Nome(d, "xMotivo")) r.descricaoRetorno = Valor(d);
      else if (Nome(d, "nProt")) r.protocolo = Valor(d);
    });
  });
  r.XML = Linhas(retorno);
  return r;
}

std::string SituacaoPorCStat(int cStat) {
  // Any code without a case here, 0 included, reads as "D"; a further code that should mean
  // something else needs its own case.
  switch (cStat) {
    case 100: return "A";
    case 101: case 135: case 151: return "C";
    case 103: case 104: case 105: case 204: case 501: return "P";
    case 110: return "G";
    case 132: return "E";
    case 656: return "X";
    default: return "D";
  }
}

std::string FormataDataHoraRetorno(const std::string& dataHora) {
  // A time with its offset ("2026-12-30T10:58:01-03:00", or "Z") is the authority's instant on this
  // machine's clock, the firm's: written at the authority's own offset it would read, at a firm
  // west of it, an hour after the firm's now.
  std::tm parede{};
  // The text is converted only when all six numbers parse and position 20 holds "Z" or a sign
  // followed by enough characters for "hh:mm"; anything else is rearranged by position below.
  const bool comFuso = dataHora.size() >= 20 &&
                       std::sscanf(dataHora.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &parede.tm_year, &parede.tm_mon,
                                   &parede.tm_mday, &parede.tm_hour, &parede.tm_min, &parede.tm_sec) == 6 &&
                       (dataHora[19] == 'Z' || ((dataHora[19] == '+' || dataHora[19] == '-') && dataHora.size() >= 25));
  if (comFuso) {
    parede.tm_year -= 1900;
    parede.tm_mon -= 1;
    // The offset is subtracted to reach UTC: 10:58:01 at -03:00 is -180 minutes, so 13:58:01 UTC,
    // which a machine set to -04:00 writes as 09:58:01. timegm is used because mktime would read
    // the fields as local time.
    const int minutos = dataHora[19] == 'Z' ? 0 : db::OffsetMinutes(dataHora.substr(19, 6), 0);
    const std::time_t instante = timegm(&parede) - static_cast<std::time_t>(minutos) * 60;
    std::tm local{};
    localtime_r(&instante, &local);
    char texto[24];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &local);
    return texto;
  }
  // Without an offset the positions that are there, as they stand.
  const std::string s = Copia(dataHora, 1, 19);
  // The separators are written even when the positions are empty, so an empty input gives "//" and
  // a space rather than an empty string.
  return Copia(s, 9, 2) + "/" + Copia(s, 6, 2) + "/" + Copia(s, 1, 4) + " " + Copia(s, 12, 8);
}

std::string FormataDataHoraXml(const std::string& sufixo, db::TDateTime dataHora) {
  // The suffix is only appended: the time is not shifted to match it, so `dataHora` must already
  // be in that zone. Fractions of a second are not written.
  const db::DateParts p = db::DecodeDateTime(dataHora);
  char texto[32];
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return texto + sufixo;
}

std::string TextoEntreMarcadores(const std::string& texto, const std::string& marcadorInicial,
                                 const std::string& marcadorFinal) {
  const size_t a = texto.find(marcadorInicial);
  if (marcadorInicial.empty() || a == std::string::npos) return {};
  const size_t b = texto.find(marcadorFinal);
  if (marcadorFinal.empty() || b == std::string::npos) return {};
  // b - a - n - 1 characters from just after the ">" that closes the opening marker.
  const long long n = static_cast<long long>(marcadorInicial.size());
  // For "<cStat>100</cStat>" with "<cStat" and "</cStat": a = 0, n = 6, b = 10, so 3 characters
  // are taken from position 7, "100". Exactly one character is skipped after the opening marker,
  // so the marker must reach right up to the ">". Signed arithmetic makes a closing marker that
  // comes first give a negative length instead of a huge one.
  const long long tamanho = static_cast<long long>(b) - static_cast<long long>(a) - n - 1;
  if (tamanho <= 0) return {};
  return texto.substr(a + static_cast<size_t>(n) + 1, static_cast<size_t>(tamanho));
}

// --- the manager factory and the engines' set-up ----------------------------------

namespace {

// Stands in for a manager whose screen is not in this version.
class GerenciadorNaoDisponivel : public IImplementsEdoc {
public:
  // The setters do nothing and say nothing; the user is told only when a page is asked for.
  void parametroControleDataFaturamento(int, const std::string&, int) override {}
  void gerenciarRomaneio() override { NaoDisponivel(); }
  void gerenciarCTe() override { NaoDisponivel(); }
  void gerenciarMDFe() override { NaoDisponivel(); }
  void gerenciarViagem() override { NaoDisponivel(); }
  void gerenciarNFSe(int) override { NaoDisponivel(); }
  void gerenciarOrdemCompra(int) override { NaoDisponivel(); }
  TNFe gerenciarNFe(int) override {
    NaoDisponivel();
    return {};
  }
  void fncSetIdentificador(const std::string&) override {}
  void fncSetEmitenteCTe(double) override {}
  db::Query* selecionarNFe() override { return nullptr; }
  db::Query* selecionarCTe() override { return nullptr; }

private:
  static void NaoDisponivel() { FuncaoNaoDisponivel("Gerenciador eDoc"); }
};

// The single set the whole library shares, built on first use. Loading another company changes
// what every later reader sees.
TParametrosEdocEmpresa& Parametros() {
  static TParametrosEdocEmpresa p;
  return p;
}

// The company's e-document parameters, as both readers see them.
const char* const kSqlParametrosEdoc =
    "SELECT E.UF, E.CGC AS CNPJ, P.ARQUIVO_SERVIDORES_HOM AS ArquivoServidoresHom,"
    "       P.ARQUIVO_SERVIDORES_PROD AS ArquivoServidoresProd, P.DIRETORIO_ESQUEMAS AS DiretorioEsquemas,"
    "       P.DIRETORIO_TEMPLATES AS DiretorioTemplates, P.DIRETORIO_LOG AS DiretorioLog,"
    "       P.DIRETORIO_XML_DEST AS Destinatario, P.TIPO_CERTIFICADO AS TipoCertificado,"
    "       P.CAMINHO_CERTIFICADO AS CaminhoCertificado, P.SENHA_CERTIFICADO AS SenhaCertificado,"
    "       P.IDENTIFICACAO_AMBIENTE_NFE AS Ambiente, P.MENSAGEIRO, ES.FUSO_HORARIO, P.ARQUIVO_LOGO"
    "  FROM TALVO_NFE.PARAMETROS P"
    "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "  LEFT JOIN TALVO_MAT.ESTADO ES ON E.UF = ES.UF"
    " WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA";

// Makes a company without a parameter row read as empty values instead of touching a field of an
// empty result.
std::string Texto(const db::Query& q, const char* campo) { return q.IsEmpty() ? std::string() : q.FieldByName(campo).AsString(); }

// The settings file's full name, or empty when it is not there.
std::string ArquivoConfiguracao(const char* nome) {
  const std::filesystem::path arquivo = std::filesystem::path(PastaArquivosConfiguracaoEdoc()) / nome;
  // With the error_code form, a folder that cannot be examined counts as a missing file instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(arquivo, ec) ? arquivo.string() : std::string();
}

// One body serves the three engines; the logo is passed separately because each engine keeps it in
// a differently named settings member. The company's values are applied after LoadConfig so that
// they override the file's.
template <class Componente, class Logo>
void Configura(Componente& c, const char* nomeArquivo, Logo& logo) {
  const std::string arquivo = ArquivoConfiguracao(nomeArquivo);
  if (arquivo.empty()) return;
  c.AtualizarArquivoServidores = false;
  c.LoadConfig(arquivo);
  const TParametrosEdocEmpresa& p = Parametros();
  // Number and state are set even when empty, unlike the certificate, password and logo below,
  // which keep the file's value when the company has none.
  c.setCNPJ(p.CNPJ);
  c.setUF(p.UF);
  // The company's certificate; its password, when the database keeps none, is the
  // settings file's (readable by its owner only), as is the file's certificate when
  // the company names none.
  if (!p.CaminhoCertificado.empty()) c.setCaminhoCertificado(p.CaminhoCertificado);
  if (!p.SenhaCertificado.empty()) c.setSenhaCertificado(p.SenhaCertificado);
  if (!p.ArquivoLogo.empty()) logo = p.ArquivoLogo;
}

}  // namespace

FabricaGerenciadorEdoc& FabricaGerenciador() {
  // Starts empty, which tests as false and means no override. Being local to the function, it
  // exists by the time any caller registers something, even during static initialisation.
  static FabricaGerenciadorEdoc fabrica;
  return fabrica;
}

CriacaoGerenciadorNativo& CriaFormGerenciadorNativo() {
  static CriacaoGerenciadorNativo criacao;
  return criacao;
}

CriacaoGerenciadorServico& CriaFormGerenciadorServico() {
  static CriacaoGerenciadorServico criacao;
  return criacao;
}

IImplementsEdoc* CriaGerenciadorEdoc(std::uint8_t tipo, double codigo_empresa) {
  static GerenciadorNaoDisponivel naoDisponivel;
  if (FabricaGerenciador()) {
    IImplementsEdoc* g = FabricaGerenciador()(tipo, codigo_empresa);
    return g ? g : &naoDisponivel;
  }
  // Has to run before the MENSAGEIRO test and before the engines are configured, as both read the
  // shared set.
  CarregaParametrosEdocEmpresa(codigo_empresa);
  if (Parametros().MENSAGEIRO == "M") {
    IImplementsEdoc* g = CriaFormGerenciadorServico() ? CriaFormGerenciadorServico()() : nullptr;
    return g ? g : &naoDisponivel;
  }
  // The hook is tested first because calling an empty std::function throws.
  if (!CriaFormGerenciadorNativo()) return &naoDisponivel;
  const TGerenciadorNativo nativo = CriaFormGerenciadorNativo()();
  if (!nativo.gerenciador) return &naoDisponivel;
  // The native hook may leave out an engine; each one it does hand over is configured before the
  // manager reaches the caller.
  if (nativo.spdNFe) ConfiguraComponenteNFe(*nativo.spdNFe);
  if (nativo.spdCTe) ConfiguraComponenteCTe(*nativo.spdCTe);
  if (nativo.spdMDFe) ConfiguraComponenteMDFe(*nativo.spdMDFe);
  return nativo.gerenciador;
}

void CriaGerenciadorEdoc(std::uint8_t tipo, IImplementsEdoc*& gerenciador, double codigo_empresa) {
  // Cleared first so that, if creation throws, the caller is left with null and not with an
  // earlier manager's pointer.
  gerenciador = nullptr;
  gerenciador = CriaGerenciadorEdoc(tipo, codigo_empresa);
}

// The reference is to the live set: the next load or clear changes the values behind it, so copy
// what must outlast that.
const TParametrosEdocEmpresa& ParametrosEdocEmpresa() { return Parametros(); }

void LimpaParametrosEdocEmpresa() { Parametros() = {}; }

void CarregaParametrosEdocEmpresa(double codigo_empresa) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlParametrosEdoc);
  q.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
  q.Open();
  // Filled apart and moved in at the end, so a query that throws leaves the previous company's set
  // whole instead of half replaced.
  TParametrosEdocEmpresa p;
  p.MENSAGEIRO = Texto(q, "MENSAGEIRO");
  p.CNPJ = Texto(q, "CNPJ");
  p.UF = Texto(q, "UF");
  p.CaminhoCertificado = Texto(q, "CaminhoCertificado");
  p.SenhaCertificado = Texto(q, "SenhaCertificado");
  p.ArquivoLogo = Texto(q, "ARQUIVO_LOGO");
  Parametros() = std::move(p);
}

std::string LeMensageiroEmpresa(int codigo_empresa) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlParametrosEdoc);
  q.ParamByName("P_CODIGO_EMPRESA").SetAsInteger(codigo_empresa);
  q.Open();
  return Texto(q, "MENSAGEIRO");
}

std::unique_ptr<fiscal::NFe> CriaComponenteNFeEmpresa(int codigo_empresa) {
  auto nfe = std::make_unique<fiscal::NFe>();
  // This also makes the company the library's current one: ParametrosEdocEmpresa answers for it
  // from here on.
  CarregaParametrosEdocEmpresa(codigo_empresa);
  ConfiguraComponenteNFe(*nfe);
  return nfe;
}

void ConfiguraComponenteNFe(fiscal::NFe& spdNFe) { Configura(spdNFe, "nfeConfig.ini", spdNFe.DanfeSettings.LogotipoEmitente); }

void ConfiguraComponenteCTe(fiscal::CTe& spdCTe) { Configura(spdCTe, "cteConfig.ini", spdCTe.DacteSettings.LogotipoEmitente); }

void ConfiguraComponenteMDFe(fiscal::MDFe& spdMDFe) {
  Configura(spdMDFe, "mdfeConfig.ini", spdMDFe.DAMDFESettings.LogotipoEmitente);
}

// Returned by reference so it can be assigned; setting it back to empty restores the normal
// lookup.
std::string& PastaConfiguracaoEdoc() {
  static std::string pasta;
  return pasta;
}

std::string PastaArquivosConfiguracaoEdoc() {
  if (!PastaConfiguracaoEdoc().empty()) return PastaConfiguracaoEdoc();
  // A site may keep them apart from the program (the deployment setting
  // pastaConfiguracaoEdoc, or TALVO_PASTA_CONFIGURACAO_EDOC).
  return sys::FiscalSettingsDir();
}
