#include "purchases/U_ImportacaoXmlRaiz.h"

#include <pugixml.hpp>

#include "platform/fiscal/AccessKey.h"

namespace compras {

const char* const kXmlSemProtocolo =
    "O XML informado não contém o protocolo de autorização (nfeProc/cteProc). Importe o XML autorizado do documento.";
const char* const kChaveInvalida =
    "A chave de acesso do XML informado (Id de infNFe/infCte) não é válida: deve ter 44 dígitos com o dígito "
    "verificador correto.";
const char* const kChaveNaoConfere =
    "A chave de acesso do XML informado (Id de infNFe/infCte) não confere com o documento: ";
const char* const kXmlForaDoLeiaute =
    "O XML informado não é uma NF-e nem um CT-e das versões que esta tela importa (nfeProc ou cteProc nos namespaces "
    "http://www.portalfiscal.inf.br/nfe e http://www.portalfiscal.inf.br/cte).";
const char* const kXmlComDoisDocumentos =
    "O XML informado contém mais de um documento (NFe/infNFe ou CTe/infCte). Importe o XML autorizado de um único "
    "documento, como o emitente o enviou.";
const char* const kVersaoNaoSuportada =
    "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!";

namespace {

std::string Local(const pugi::xml_node& n) {
  const std::string q = n.name();
  const auto p = q.find(':');
  return p == std::string::npos ? q : q.substr(p + 1);
}

// The first descendant of that local name along the path (children by local name).
pugi::xml_node Filho(const pugi::xml_node& n, const char* nome) {
  for (pugi::xml_node f : n.children())
    if (Local(f) == nome) return f;
  return {};
}

// The element's namespace: its prefix's declaration (or the default one) on it or an ancestor.
std::string Namespace(const pugi::xml_node& n) {
  const std::string q = n.name();
  const auto p = q.find(':');
  const std::string atributo = p == std::string::npos ? "xmlns" : "xmlns:" + q.substr(0, p);
  for (pugi::xml_node e = n; e; e = e.parent())
    if (pugi::xml_attribute a = e.attribute(atributo.c_str())) return a.value();
  return {};
}

// The one child of that local name in the namespace ns: the element the document binding
// reads. A second of that name, in any namespace, makes the document ambiguous (a decoy
// checked here while the binding reads the other) and is refused; none gives an empty node.
pugi::xml_node Unico(const pugi::xml_node& n, const char* nome, const std::string& ns) {
  pugi::xml_node achado;
  int vistos = 0;
  for (pugi::xml_node f : n.children())
    if (f.type() == pugi::node_element && Local(f) == nome) {
      ++vistos;
      if (Namespace(f) == ns) achado = f;
    }
  if (vistos > 1) throw RaizXmlRecusada(kXmlComDoisDocumentos);
  return achado;
}

std::string Texto(const pugi::xml_node& pai, const char* nome) { return Filho(pai, nome).text().as_string(); }

// The digits of a number as the key writes it: width digits, zeros in front; "" when the text
// is no number of at most that width.
std::string Digitos(const std::string& texto, size_t largura) {
  if (texto.empty() || texto.size() > largura) return {};
  for (char c : texto)
    if (c < '0' || c > '9') return {};
  return std::string(largura - texto.size(), '0') + texto;
}

// What of the key disagrees with the document's own fields (ide, emit), named for the
// clerk; "" when all agree. The key is state, year and month of issue, the issuer's CNPJ
// (a CPF with zeros in front), model, series and number.
std::string Divergencias(const std::string& chave, const pugi::xml_node& inf, bool nfe) {
  fiscal::AccessKeyParts k;
  fiscal::splitAccessKey(chave, k);
  const pugi::xml_node ide = Filho(inf, "ide"), emit = Filho(inf, "emit");
  std::string emissao = Texto(ide, "dhEmi");
  if (emissao.empty()) emissao = Texto(ide, "dEmi");
  const std::string aamm = emissao.size() >= 7 && emissao[4] == '-' ? emissao.substr(2, 2) + emissao.substr(5, 2) : "";
  const std::string cnpj = Texto(emit, "CNPJ");
  const std::string documento = cnpj.empty() ? Digitos(Texto(emit, "CPF"), 14) : Digitos(cnpj, 14);
  const std::string serie = Digitos(Texto(ide, "serie"), 3);
  // Series 890 to 899 are the tax authority's own issues for a taxpayer: the key may name the authority.
  const bool avulsa = serie >= "890" && serie <= "899";
  const std::string autoridade = Digitos(Texto(Filho(inf, "avulsa"), "CNPJ"), 14);
  const struct {
    const char* nome;
    bool confere;
  } partes[] = {
      {"estado", k.cUF == Digitos(Texto(ide, "cUF"), 2)},
      {"ano e mês de emissão", k.aamm == aamm},
      {"CNPJ/CPF do emitente", k.cnpj == documento || (avulsa && !autoridade.empty() && k.cnpj == autoridade)},
      {"modelo", k.mod == Digitos(Texto(ide, "mod"), 2)},
      {"série", k.serie == serie},
      {"número", k.nNF == Digitos(Texto(ide, nfe ? "nNF" : "nCT"), 9)},
  };
  std::string lista;
  for (const auto& p : partes)
    if (!p.confere) lista += (lista.empty() ? "" : ", ") + std::string(p.nome);
  return lista;
}

}  // namespace

RaizXml LeRaizXml(const std::string& bytes) {
  pugi::xml_document d;
  const pugi::xml_parse_result lido = d.load_buffer(bytes.data(), bytes.size());
  if (!lido) throw RaizXmlRecusada(std::string("O XML informado não pôde ser lido: ") + lido.description() + ".");
  const pugi::xml_node raiz = d.document_element();
  const std::string nome = Local(raiz);
  const std::string ns = Namespace(raiz);
  RaizXml r;
  const bool nsNfe = ns == "http://www.portalfiscal.inf.br/nfe", nsCte = ns == "http://www.portalfiscal.inf.br/cte";
  if (nome == "nfeProc" && nsNfe) r.especie = "NFE";
  else if (nome == "cteProc" && nsCte) r.especie = "CTE";
  // A processed document's root in another namespace, or any root outside the tax authority's
  // two: no NF-e or CT-e of these layouts, protocol or not.
  else if (nome == "nfeProc" || nome == "cteProc" || (!nsNfe && !nsCte)) throw RaizXmlRecusada(kXmlForaDoLeiaute);
  else throw RaizXmlRecusada(kXmlSemProtocolo);
  r.versao = raiz.attribute("versao").value();
  const bool nfe = r.especie == "NFE";
  const pugi::xml_node inf = Unico(Unico(raiz, nfe ? "NFe" : "CTe", ns), nfe ? "infNFe" : "infCte", ns);
  const std::string id = inf.attribute("Id").value();
  r.chave = id.rfind(nfe ? "NFe" : "CTe", 0) == 0 ? id.substr(3) : id;
  // The key names the document's files later: 44 digits whose check digit agrees, nothing else.
  if (!fiscal::isValidAccessKey(r.chave)) throw RaizXmlRecusada(kChaveInvalida);
  // A key of another document (another firm's, another number) would import this one under a
  // name it does not have, and let the same document in twice under two keys.
  if (const std::string d = Divergencias(r.chave, inf, nfe); !d.empty())
    throw RaizXmlRecusada(kChaveNaoConfere + d + ". Obtenha do emitente o XML autorizado do documento.");
  return r;
}

TelaImportacao RotaImportacao(const RaizXml& raiz) {
  const std::string& v = raiz.versao;
  if (raiz.especie == "CTE") {
    if (v == "1.04") return TelaImportacao::Antiga;
    if (v == "3.00" || v == "4.00") return TelaImportacao::V3;
    return TelaImportacao::V2;
  }
  if (v == "2.00" || v == "2.0") return TelaImportacao::Antiga;
  if (v == "3.10") return TelaImportacao::V2;
  if (v == "4.00") return TelaImportacao::V3;
  return TelaImportacao::NaoSuportada;
}

}  // namespace compras
