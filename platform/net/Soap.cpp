/*
 * Builds SOAP 1.1 envelopes with pugixml, posts them and finds the result element in the reply.
 * Call takes the text from BuildRequest, lets the hooks see it and the reply, then looks for a
 * fault, an error status, a missing envelope and a missing response element, in that order.
 * pugixml does not resolve namespaces, so the lookup helpers split prefixes and search the
 * ancestors' declarations themselves. The result node points into the document held by SoapReply,
 * which must outlive its use.
 */
#include "platform/net/Soap.h"

#include <sstream>

#include "platform/net/Html.h"
#include "platform/net/Http.h"

namespace net {

// The view points into the node's own name, so it must not outlive the document or a renaming of
// the node.
std::string_view LocalName(pugi::xml_node node) {
  std::string_view n = node.name();
  const size_t dois = n.find(':');
  return dois == std::string_view::npos ? n : n.substr(dois + 1);
}

std::string NamespaceOf(pugi::xml_node node) {
  std::string_view n = node.name();
  const size_t dois = n.find(':');
  const std::string atributo =
      dois == std::string_view::npos ? std::string("xmlns") : "xmlns:" + std::string(n.substr(0, dois));
  // Climbs from the node itself, so the nearest declaration wins: for "s:Body" it looks for
  // xmlns:s. The type test stops at the document node, and an undeclared prefix gives an empty
  // string.
  for (pugi::xml_node e = node; e && e.type() == pugi::node_element; e = e.parent())
    if (pugi::xml_attribute a = e.attribute(atributo.c_str())) return a.value();
  return {};
}

pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && LocalName(c) == local) return c;
  return {};
}

bool IsNil(pugi::xml_node node) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    std::string_view n = a.name();
    const size_t dois = n.find(':');
    // An attribute without a prefix belongs to no namespace, so a plain "nil" does not count.
    if (dois == std::string_view::npos || n.substr(dois + 1) != "nil") continue;
    const std::string decl = "xmlns:" + std::string(n.substr(0, dois));
    for (pugi::xml_node e = node; e && e.type() == pugi::node_element; e = e.parent())
      if (pugi::xml_attribute d = e.attribute(decl.c_str())) {
        if (std::string_view(d.value()) == kXsiNamespace) {
          std::string_view v = a.value();
          return v == "true" || v == "1";
        }
        // The nearest declaration binds the prefix to another namespace and hides outer ones, so
        // the climb stops and the next attribute is tried.
        break;
      }
  }
  return false;
}

pugi::xml_node AppendRpcParameter(pugi::xml_node operation, const char* name, const std::string& value,
                                  const char* xsdType) {
  pugi::xml_node p = operation.append_child(name);
  // Relies on the xsi and xsd prefixes that BuildRequest declares on the envelope.
  p.append_attribute("xsi:type") = xsdType;
  p.text().set(value.c_str());
  return p;
}

pugi::xml_node Dereference(pugi::xml_node node) {
  const std::string_view href = node.attribute("href").value();
  // A lone "#" or a reference to another document is left alone. The id is therefore never empty
  // below, where an element without an id attribute reads as "".
  if (href.size() < 2 || href.front() != '#') return node;
  const std::string id(href.substr(1));
  // Searches from the root because encoded targets may stand beside the response element instead
  // of inside it.
  return node.root().find_node([&](pugi::xml_node n) {
    return n.type() == pugi::node_element && id == n.attribute("id").value();
  });
}

namespace {

struct Escritor : pugi::xml_writer {
  std::string texto;
  // pugixml may deliver the text in several pieces, so each is appended.
  void write(const void* data, size_t size) override { texto.append(static_cast<const char*>(data), size); }
};

// What an error page says, for a message: markup dropped, references decoded,
// white space collapsed, cut at a readable length.
std::string TextoDaPagina(const std::string& corpo) {
  std::string s;
  bool marca = false;
  for (char c : corpo) {
    if (c == '<') {
      marca = true;
      // A tag leaves a blank behind so that the words on either side do not run together; repeated
      // blanks are collapsed later.
      s += ' ';
    } else if (c == '>') {
      marca = false;
    } else if (!marca) {
      s += c;
    }
  }
  // Decoded after the markup is dropped, otherwise a "&lt;" in the text would be taken for the
  // start of a tag.
  s = DecodeHtmlEntities(s);
  std::string r;
  for (char c : s) {
    const bool branco = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (branco) {
      if (!r.empty() && r.back() != ' ') r += ' ';
    } else {
      r += c;
    }
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  constexpr size_t kLimite = 2000;
  if (r.size() > kLimite) {
    // Backs up from a continuation byte to its lead byte: a three-byte letter at 1999 to 2001
    // moves the cut from 2000 to 1999.
    size_t corte = kLimite;
    while (corte > 0 && (static_cast<unsigned char>(r[corte]) & 0xC0) == 0x80) --corte;  // whole UTF-8 letters
    r = r.substr(0, corte) + " …";
  }
  return r;
}

pugi::xml_node Corpo(const pugi::xml_document& doc) {
  pugi::xml_node env = doc.document_element();
  // Both name and namespace must match, so an envelope of another SOAP version yields an empty
  // node, as does an HTML page.
  if (!env || LocalName(env) != "Envelope" || NamespaceOf(env) != kSoapEnvelopeNamespace) return {};
  for (pugi::xml_node c = env.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && LocalName(c) == "Body" && NamespaceOf(c) == kSoapEnvelopeNamespace) return c;
  return {};
}

// Raises the fault the body holds, if any.
void LevantaFalha(pugi::xml_node corpo) {
  for (pugi::xml_node c = corpo.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element || LocalName(c) != "Fault" || NamespaceOf(c) != kSoapEnvelopeNamespace) continue;
    std::string texto = ChildByLocalName(c, "faultstring").text().get();
    const std::string codigo = ChildByLocalName(c, "faultcode").text().get();
    // An exception without text would tell nothing, so the fault code stands in, then a fixed
    // sentence. Missing children read as empty text.
    if (texto.empty()) texto = codigo.empty() ? "Falha SOAP sem descrição." : codigo;
    throw SoapFault(texto, codigo);
  }
}

}  // namespace

std::string SoapClient::BuildRequest(const SoapOperation& op) const {
  pugi::xml_document doc;  // the declaration is written once, below
  pugi::xml_node env = doc.append_child("SOAP-ENV:Envelope");
  env.append_attribute("xmlns:SOAP-ENV") = kSoapEnvelopeNamespace;
  env.append_attribute("xmlns:xsd") = kXsdNamespace;
  env.append_attribute("xmlns:xsi") = kXsiNamespace;
  if (op.rpcEncoded) env.append_attribute("xmlns:SOAP-ENC") = kSoapEncodingNamespace;
  if (writeHeaders) {
    pugi::xml_node header = env.append_child("SOAP-ENV:Header");
    writeHeaders(header);
    // The callback may write nothing; the Header is then removed so that no empty one is sent.
    if (!header.first_child()) env.remove_child(header);
  }
  pugi::xml_node body = env.append_child("SOAP-ENV:Body");
  pugi::xml_node operacao;
  if (op.rpcEncoded) {
    // The prefix keeps the namespace off the parameters, which must be unqualified in this style.
    // The default xmlns of the other branch is inherited by unprefixed children.
    operacao = body.append_child(("NS1:" + op.name).c_str());
    operacao.append_attribute("xmlns:NS1") = op.serviceNamespace.c_str();
    operacao.append_attribute("SOAP-ENV:encodingStyle") = kSoapEncodingNamespace;
  } else {
    operacao = body.append_child(op.name.c_str());
    operacao.append_attribute("xmlns") = op.serviceNamespace.c_str();
  }
  if (op.writeParameters) op.writeParameters(operacao);
  Escritor w;
  // Raw format adds no indentation, which could otherwise count as content.
  doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + w.texto;
}

SoapReply SoapClient::Call(const SoapOperation& op) const {
  HttpRequest req;
  req.method = "POST";
  req.url = settings_.url;
  req.headers = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"" + op.soapAction + "\""}};
  req.body = BuildRequest(op);
  req.connectTimeoutMs = settings_.connectTimeoutMs;
  req.readTimeoutMs = settings_.readTimeoutMs;
  req.totalTimeoutMs = settings_.totalTimeoutMs;
  req.caFile = settings_.caFile;
  // SOAP 1.1 faults arrive with status 500, so an error status must still return its body for
  // reading.
  req.raiseOnHttpError = false;
  if (beforeSend) beforeSend(req.body);
  HttpResponse resp = Send(req);
  if (afterReceive) afterReceive(resp.body);

  SoapReply reply;
  reply.document = std::make_shared<pugi::xml_document>();
  // load_buffer parses a copy, so the body stays intact for the messages below and for the final
  // move.
  const bool lido = reply.document->load_buffer(resp.body.data(), resp.body.size(), pugi::parse_default,
                                                pugi::encoding_utf8);
  pugi::xml_node corpo = lido ? Corpo(*reply.document) : pugi::xml_node();
  // Comes before the status test so that a fault sent with an error status is raised as SoapFault,
  // not as HttpError.
  if (corpo) LevantaFalha(corpo);
  if (resp.status >= 400) {
    const std::string texto = TextoDaPagina(resp.body);
    throw HttpError(texto.empty() ? resp.statusLine : resp.statusLine + ": " + texto, resp.status, resp.body);
  }
  if (!corpo)
    throw SoapError("A resposta de " + op.name + " não é um envelope SOAP" +
                    (lido ? std::string(".") : std::string(": ") + TextoDaPagina(resp.body)));
  pugi::xml_node resposta = ChildByLocalName(corpo, op.name + "Response");
  if (!resposta) throw SoapError("A resposta não traz o elemento " + op.name + "Response.");
  if (op.rpcEncoded) {
    // The first child may be white space or a comment, so the loop moves on to the first element.
    pugi::xml_node primeiro = resposta.first_child();
    while (primeiro && primeiro.type() != pugi::node_element) primeiro = primeiro.next_sibling();
    reply.result = primeiro ? Dereference(primeiro) : pugi::xml_node();
  } else {
    reply.result = ChildByLocalName(resposta, op.resultElement.empty() ? op.name + "Result" : op.resultElement);
  }
  // Moved last, since the error paths above still read the body.
  reply.text = std::move(resp.body);
  return reply;
}

}  // namespace net
