#include "purchases/U_ImportacaoXmlRaiz.h"

#include <pugixml.hpp>

#include "platform/fiscal/AccessKey.h"

namespace compras {

const char* const kXmlSemProtocolo =
    "O XML informado não contém o protocolo de autorização (nfeProc/cteProc). Importe o XML autorizado do documento.";
const char* const kChaveInvalida =
    "A chave de acesso do XML informado (Id de infNFe/infCte) não é válida: deve ter 44 dígitos com o dígito "
    "verificador correto.";
const char* const kXmlForaDoLeiaute =
    "O XML informado não é uma NF-e nem um CT-e das versões que esta tela importa (nfeProc ou cteProc nos namespaces "
    "http://www.portalfiscal.inf.br/nfe e http://www.portalfiscal.inf.br/cte).";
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
  const pugi::xml_node inf = Filho(Filho(raiz, nfe ? "NFe" : "CTe"), nfe ? "infNFe" : "infCte");
  const std::string id = inf.attribute("Id").value();
  r.chave = id.rfind(nfe ? "NFe" : "CTe", 0) == 0 ? id.substr(3) : id;
  // The key names the document's files later: 44 digits whose check digit agrees, nothing else.
  if (!fiscal::isValidAccessKey(r.chave)) throw RaizXmlRecusada(kChaveInvalida);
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
