#include "platform/fiscal/XmlSupport.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <xmlsec/crypto.h>
#include <xmlsec/base64.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/fiscal/FiscalError.h"

namespace fiscal {

namespace {
std::once_flag g_xmlOnce;

bool isXs(xmlNode* n, const char* local) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST local);
}
std::string attr(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, BAD_CAST name);
  if (!v) return {};
  std::string r(reinterpret_cast<char*>(v));
  xmlFree(v);
  return r;
}
std::string localPart(const std::string& q) {
  auto p = q.find(':');
  return p == std::string::npos ? q : q.substr(p + 1);
}
}  // namespace

void ensureXmlRuntime() {
  std::call_once(g_xmlOnce, [] {
    xmlInitParser();
    LIBXML_TEST_VERSION;
    // Failures reach the caller as FiscalError; the library's own printing stays off.
    xmlSecErrorsDefaultCallbackEnableOutput(0);
    if (xmlSecInit() < 0) throw FiscalError("Falha ao iniciar a biblioteca de assinatura XML");
    if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
      throw FiscalError("Falha ao iniciar o motor criptográfico da assinatura XML");
  });
}

XmlDoc parseXml(const std::string& text, const std::string& what) {
  ensureXmlRuntime();
  xmlDoc* d = xmlReadMemory(text.data(), static_cast<int>(text.size()), "noname.xml", "UTF-8",
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!d) {
    const xmlError* e = xmlGetLastError();
    throw FiscalError(what + ": XML inválido" +
                      (e && e->message ? std::string(" (") + e->message + ")" : std::string()));
  }
  // No fiscal document nor service answer has one; its entities would change what is read.
  if (d->intSubset || d->extSubset) {
    xmlFreeDoc(d);
    throw FiscalError(what + ": XML recusado: traz uma declaração DOCTYPE, que um documento fiscal não tem");
  }
  return XmlDoc(d);
}

std::string nodeToString(xmlNode* node) {
  xmlBuffer* buf = xmlBufferCreate();
  xmlSaveCtxt* ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
  xmlSaveTree(ctx, node);
  xmlSaveClose(ctx);
  std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string elementXml(xmlNode* node) {
  std::string s = nodeToString(node);
  if (node->ns && !node->ns->prefix && node->ns->href) {
    for (xmlNs* d = node->nsDef; d; d = d->next)
      if (!d->prefix) return s;
    const size_t at = 1 + std::strlen(reinterpret_cast<const char*>(node->name));
    s.insert(at, std::string(" xmlns=\"") + reinterpret_cast<const char*>(node->ns->href) + "\"");
  }
  return s;
}

std::string docToString(xmlDoc* doc) { return nodeToString(xmlDocGetRootElement(doc)); }

xmlNode* childElement(xmlNode* parent, const char* name) {
  if (!parent) return nullptr;
  for (xmlNode* c = parent->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) return c;
  return nullptr;
}

xmlNode* findElement(xmlNode* node, const char* name) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, BAD_CAST name)) return n;
    if (xmlNode* f = findElement(n->children, name)) return f;
  }
  return nullptr;
}

std::string elementText(xmlNode* node) {
  if (!node) return {};
  xmlChar* c = xmlNodeGetContent(node);
  std::string r = c ? reinterpret_cast<char*>(c) : "";
  xmlFree(c);
  return r;
}

std::string textOf(xmlNode* node, const char* name) {
  if (!node) return {};
  xmlNode* save = node->next;
  node->next = nullptr;  // search this subtree only
  xmlNode* f = findElement(node, name);
  node->next = save;
  return elementText(f);
}

// --- schema validation ------------------------------------------------------------

namespace {
std::mutex g_schemaMutex;
std::map<std::string, xmlSchema*> g_schemas;

xmlSchema* loadSchema(const std::string& file) {
  std::lock_guard<std::mutex> lock(g_schemaMutex);
  auto it = g_schemas.find(file);
  if (it != g_schemas.end()) return it->second;
  ensureXmlRuntime();
  xmlSchemaParserCtxt* pc = xmlSchemaNewParserCtxt(file.c_str());
  xmlSchema* s = pc ? xmlSchemaParse(pc) : nullptr;
  if (pc) xmlSchemaFreeParserCtxt(pc);
  if (!s) throw FiscalError("Não foi possível carregar o esquema " + file);
  g_schemas[file] = s;
  return s;
}

struct IssueSink {
  std::vector<SchemaIssue> issues;
};

void collect(void* ctx, xmlErrorPtr err) {
  auto* sink = static_cast<IssueSink*>(ctx);
  SchemaIssue i;
  i.node = static_cast<xmlNode*>(err->node);
  i.line = err->line;
  i.message = err->message ? err->message : "";
  while (!i.message.empty() && i.message.back() == '\n') i.message.pop_back();
  sink->issues.push_back(std::move(i));
}
}  // namespace

std::vector<SchemaIssue> validateAgainst(xmlDoc* doc, const std::string& xsdFile,
                                         const std::function<bool(const SchemaIssue&)>& ignore) {
  xmlSchema* schema = loadSchema(xsdFile);
  xmlSchemaValidCtxt* vc = xmlSchemaNewValidCtxt(schema);
  IssueSink sink;
  xmlSchemaSetValidStructuredErrors(vc, collect, &sink);
  xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  if (!ignore) return sink.issues;
  std::vector<SchemaIssue> kept;
  for (auto& i : sink.issues)
    if (!ignore(i)) kept.push_back(std::move(i));
  return kept;
}

// --- element order ------------------------------------------------------------------

struct SchemaOrder::Impl {
  std::vector<XmlDoc> docs;
  std::unordered_map<std::string, xmlNode*> types;  // named complex types
  xmlNode* infNFe = nullptr;                          // declaration of infNFe
  struct Child {
    size_t index;
    xmlNode* decl;
  };
  mutable std::mutex mutex;
  mutable std::unordered_map<xmlNode*, std::unordered_map<std::string, Child>> kids;

  void load(const std::string& file) {
    docs.push_back(parseXml(readFile(file), file));
    for (xmlNode* n = xmlDocGetRootElement(docs.back().get())->children; n; n = n->next)
      if (isXs(n, "complexType")) types[attr(n, "name")] = n;
  }
  static std::string readFile(const std::string& file);

  xmlNode* contentOf(xmlNode* decl) const {
    for (xmlNode* c = decl->children; c; c = c->next)
      if (isXs(c, "complexType")) return c;
    std::string t = localPart(attr(decl, "type"));
    auto it = types.find(t);
    return it == types.end() ? nullptr : it->second;
  }
  void gather(xmlNode* model, std::unordered_map<std::string, Child>& out, size_t& idx) const {
    for (xmlNode* c = model->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      if (isXs(c, "element")) {
        std::string name = attr(c, "name");
        if (name.empty()) name = localPart(attr(c, "ref"));
        out.emplace(name, Child{idx++, c});
      } else if (isXs(c, "sequence") || isXs(c, "choice") || isXs(c, "all") ||
                 isXs(c, "complexContent") || isXs(c, "extension")) {
        gather(c, out, idx);
      }
    }
  }
  const std::unordered_map<std::string, Child>& childrenOf(xmlNode* decl) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = kids.find(decl);
    if (it != kids.end()) return it->second;
    auto& m = kids[decl];
    if (xmlNode* ct = contentOf(decl)) {
      size_t idx = 0;
      gather(ct, m, idx);
    }
    return m;
  }
};

std::string SchemaOrder::Impl::readFile(const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) throw FiscalError("Esquema não encontrado: " + file);
  std::string s;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

const SchemaOrder& SchemaOrder::forFolder(const std::string& schemaDir) {
  static std::mutex m;
  static std::map<std::string, SchemaOrder> cache;
  std::lock_guard<std::mutex> lock(m);
  auto it = cache.find(schemaDir);
  if (it != cache.end()) return it->second;
  auto impl = std::make_shared<Impl>();
  impl->load(schemaDir + "/leiauteNFe_v4.00.xsd");
  impl->load(schemaDir + "/tiposBasico_v4.00.xsd");
  auto tnfe = impl->types.find("TNFe");
  if (tnfe == impl->types.end()) throw FiscalError("Esquema NF-e 4.00 sem o tipo TNFe em " + schemaDir);
  std::unordered_map<std::string, Impl::Child> top;
  size_t idx = 0;
  impl->gather(tnfe->second, top, idx);
  if (!top.count("infNFe")) throw FiscalError("Esquema NF-e 4.00 sem infNFe em " + schemaDir);
  impl->infNFe = top["infNFe"].decl;
  SchemaOrder o;
  o.impl_ = impl;
  return cache.emplace(schemaDir, o).first->second;
}

void SchemaOrder::sort(xmlNode* node, const std::function<bool(xmlNode*)>& unknown) const {
  const Impl& im = *impl_;
  std::function<void(xmlNode*, xmlNode*)> rec = [&](xmlNode* n, xmlNode* decl) {
    const auto& allowed = im.childrenOf(decl);
    std::vector<std::pair<size_t, xmlNode*>> kids;
    std::vector<xmlNode*> drop;
    for (xmlNode* c = n->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      auto it = allowed.find(reinterpret_cast<const char*>(c->name));
      if (it == allowed.end()) {
        if (unknown(c)) drop.push_back(c);
        else kids.emplace_back(SIZE_MAX, c);
        continue;
      }
      kids.emplace_back(it->second.index, c);
      rec(c, it->second.decl);
    }
    for (xmlNode* d : drop) {
      xmlUnlinkNode(d);
      xmlFreeNode(d);
    }
    std::stable_sort(kids.begin(), kids.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& k : kids) {
      xmlUnlinkNode(k.second);
      xmlAddChild(n, k.second);
    }
  };
  rec(node, im.infNFe);
}

}  // namespace fiscal
