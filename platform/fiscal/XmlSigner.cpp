#include "platform/fiscal/XmlSigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal {

// --- certificate --------------------------------------------------------------------

struct Certificate::Impl {
  X509* cert = nullptr;
  xmlSecKeyPtr key = nullptr;
  ~Impl() {
    if (cert) X509_free(cert);
    if (key) xmlSecKeyDestroy(key);
  }
};

Certificate::Certificate(const std::string& pkcs12Path, const std::string& password)
    : impl_(std::make_unique<Impl>()), path_(pkcs12Path) {
  ensureXmlRuntime();
  const std::string failure = "Não foi possível abrir o certificado digital \"" + pkcs12Path +
                              "\": arquivo ausente, inválido ou senha incorreta";
  FILE* f = std::fopen(pkcs12Path.c_str(), "rb");
  if (!f) throw FiscalError(failure);
  PKCS12* p12 = d2i_PKCS12_fp(f, nullptr);
  std::fclose(f);
  if (!p12) throw FiscalError(failure);
  EVP_PKEY* pkey = nullptr;
  X509* cert = nullptr;
  const int ok = PKCS12_parse(p12, password.c_str(), &pkey, &cert, nullptr);
  PKCS12_free(p12);
  if (pkey) EVP_PKEY_free(pkey);
  if (!ok || !cert) throw FiscalError(failure);
  impl_->cert = cert;
  impl_->key = xmlSecCryptoAppKeyLoad(pkcs12Path.c_str(), xmlSecKeyDataFormatPkcs12,
                                      password.c_str(), nullptr, nullptr);
  if (!impl_->key) throw FiscalError(failure);
}

Certificate::~Certificate() = default;

std::string Certificate::subject() const {
  char buf[512];
  X509_NAME_oneline(X509_get_subject_name(impl_->cert), buf, sizeof buf);
  return buf;
}

long long Certificate::notAfterEpoch() const {
  struct tm t {};
  ASN1_TIME_to_tm(X509_get0_notAfter(impl_->cert), &t);
  return static_cast<long long>(timegm(&t));
}

std::string Certificate::notAfterText() const {
  struct tm t {};
  ASN1_TIME_to_tm(X509_get0_notAfter(impl_->cert), &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &t);
  return buf;
}

// --- fragments ----------------------------------------------------------------------

namespace {
constexpr const char* kWrapOpen = "<talvoLote>";
constexpr const char* kWrapClose = "</talvoLote>";

std::string stripDeclaration(const std::string& xml) {
  size_t b = xml.find_first_not_of(" \t\r\n");
  if (b != std::string::npos && xml.compare(b, 5, "<?xml") == 0) {
    size_t e = xml.find("?>", b);
    return e == std::string::npos ? xml : xml.substr(e + 2);
  }
  return xml;
}
}  // namespace

std::string wrapFragment(const std::string& xml) {
  return std::string(kWrapOpen) + stripDeclaration(xml) + kWrapClose;
}

std::string unwrapFragment(xmlDoc* doc) {
  std::string out;
  for (xmlNode* c = xmlDocGetRootElement(doc)->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out += nodeToString(c);
  return out;
}

// --- signing ------------------------------------------------------------------------

struct XmlSigner::Impl {
  const Certificate* cert;
};

XmlSigner::XmlSigner(const Certificate& cert) : impl_(std::make_unique<Impl>(Impl{&cert})) {}
XmlSigner::~XmlSigner() = default;

namespace {
void collectElements(xmlNode* n, const char* name, std::vector<xmlNode*>& out) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, BAD_CAST name)) out.push_back(n);
    else collectElements(n->children, name, out);
  }
}

std::string idOf(xmlNode* n) {
  xmlChar* v = xmlGetProp(n, BAD_CAST "Id");
  std::string r = v ? reinterpret_cast<char*>(v) : "";
  xmlFree(v);
  return r;
}

// The template's line breaks would end up in the signed document; NF-e wants none.
void compact(xmlNode* n) {
  for (xmlNode* c = n->children; c;) {
    xmlNode* next = c->next;
    if (c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    } else if (c->type == XML_ELEMENT_NODE) {
      compact(c);
    }
    c = next;
  }
}

void registerId(xmlDoc* doc, xmlNode* n) {
  xmlAttr* a = xmlHasProp(n, BAD_CAST "Id");
  if (!a) return;
  const std::string id = idOf(n);
  if (!xmlGetID(doc, BAD_CAST id.c_str())) xmlAddID(nullptr, doc, BAD_CAST id.c_str(), a);
}
}  // namespace

void XmlSigner::signDocument(xmlDoc* doc, const char* element) const {
  std::vector<xmlNode*> targets;
  collectElements(xmlDocGetRootElement(doc), element, targets);
  if (targets.empty())
    throw FiscalError(std::string("Nada a assinar: nenhum elemento ") + element + " no XML");
  for (xmlNode* target : targets) {
    const std::string id = idOf(target);
    if (id.empty()) throw FiscalError(std::string("Elemento ") + element + " sem atributo Id");
    // A document signed before is signed again.
    for (xmlNode* s = target->next; s && s->type == XML_ELEMENT_NODE &&
                                    xmlStrEqual(s->name, BAD_CAST "Signature");) {
      xmlNode* next = s->next;
      xmlUnlinkNode(s);
      xmlFreeNode(s);
      s = next;
    }
    registerId(doc, target);
    xmlNode* sig = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId,
                                             xmlSecTransformRsaSha1Id, nullptr);
    if (!sig) throw FiscalError("Falha ao montar a assinatura XML");
    xmlAddNextSibling(target, sig);
    const std::string uri = "#" + id;
    xmlNode* ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr,
                                                   BAD_CAST uri.c_str(), nullptr);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
    xmlNode* keyInfo = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
    xmlNode* x509 = xmlSecTmplKeyInfoAddX509Data(keyInfo);
    xmlSecTmplX509DataAddCertificate(x509);
    compact(sig);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = xmlSecKeyDuplicate(impl_->cert->impl_->key);
    const int rc = ctx->signKey ? xmlSecDSigCtxSign(ctx, sig) : -1;
    xmlSecDSigCtxDestroy(ctx);
    if (rc < 0) throw FiscalError("Falha ao assinar o XML com o certificado digital");
    // Base64 values on one line; they lie outside what the signature covers.
    for (const char* name : {"DigestValue", "SignatureValue", "X509Certificate"}) {
      if (xmlNode* v = findElement(sig->children, name)) {
        std::string t = elementText(v);
        std::string clean;
        for (char c : t)
          if (c != '\n' && c != '\r' && c != ' ') clean += c;
        xmlNodeSetContent(v, BAD_CAST clean.c_str());
      }
    }
  }
}

std::string XmlSigner::sign(const std::string& xml, const char* element) const {
  XmlDoc doc = parseXml(wrapFragment(xml), "Assinatura");
  signDocument(doc.get(), element);
  return unwrapFragment(doc.get());
}

// --- verification -------------------------------------------------------------------

bool verifySignatures(const std::string& xml, const char* element, std::string* reason,
                      const std::string& trustedCertPem) {
  auto fail = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  XmlDoc doc;
  try {
    doc = parseXml(wrapFragment(xml), "Verificação da assinatura");
  } catch (const FiscalError& e) {
    return fail(e.what());
  }
  std::vector<xmlNode*> targets;
  collectElements(xmlDocGetRootElement(doc.get()), element, targets);
  if (targets.empty()) return fail(std::string("nenhum elemento ") + element);
  for (xmlNode* target : targets) {
    registerId(doc.get(), target);
    // Right after the element (NF-e), or after the supplementary QR-code group that
    // follows it (MDF-e, CT-e).
    xmlNode* sig = target->next;
    while (sig && (sig->type != XML_ELEMENT_NODE || !xmlStrEqual(sig->name, BAD_CAST "Signature")))
      sig = sig->next;
    if (!sig || !xmlStrEqual(sig->name, BAD_CAST "Signature"))
      return fail("documento " + idOf(target) + " sem assinatura");
    // The signature must cover this very element, not some other one.
    xmlNode* ref = findElement(sig->children, "Reference");
    xmlChar* uri = ref ? xmlGetProp(ref, BAD_CAST "URI") : nullptr;
    const std::string u = uri ? reinterpret_cast<char*>(uri) : "";
    xmlFree(uri);
    if (u != "#" + idOf(target)) return fail("a assinatura não se refere a " + idOf(target));

    xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
    xmlSecCryptoAppDefaultKeysMngrInit(mngr);
    if (!trustedCertPem.empty() &&
        xmlSecCryptoAppKeysMngrCertLoadMemory(
            mngr, reinterpret_cast<const xmlSecByte*>(trustedCertPem.data()),
            trustedCertPem.size(), xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) < 0) {
      xmlSecKeysMngrDestroy(mngr);
      return fail("certificado confiável inválido");
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
    if (trustedCertPem.empty())
      ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    // Only what NF-e allows: no key by name, no remote key.
    const int rc = xmlSecDSigCtxVerify(ctx, sig);
    const bool ok = rc >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    xmlSecKeysMngrDestroy(mngr);
    if (!ok) return fail("assinatura inválida em " + idOf(target));
  }
  return true;
}

std::string signWithCertificateKey(const std::string& pkcs12Path, const std::string& password,
                                   const std::string& data) {
  const std::string failure = "Não foi possível assinar a chave " + data + " com o certificado digital";
  FILE* f = std::fopen(pkcs12Path.c_str(), "rb");
  if (!f) throw FiscalError(failure);
  PKCS12* p12 = d2i_PKCS12_fp(f, nullptr);
  std::fclose(f);
  EVP_PKEY* pkey = nullptr;
  X509* cert = nullptr;
  const int ok = p12 ? PKCS12_parse(p12, password.c_str(), &pkey, &cert, nullptr) : 0;
  if (p12) PKCS12_free(p12);
  if (cert) X509_free(cert);
  if (!ok || !pkey) {
    if (pkey) EVP_PKEY_free(pkey);
    throw FiscalError(failure);
  }
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t len = 0;
  std::string sig;
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  bool good = EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, pkey) == 1 &&
              EVP_DigestSign(ctx, nullptr, &len, in, data.size()) == 1;
  if (good) {
    sig.resize(len);
    good = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len, in, data.size()) == 1;
    sig.resize(len);
  }
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(pkey);
  if (!good) throw FiscalError(failure);
  std::string out(4 * ((sig.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(sig.data()),
                                static_cast<int>(sig.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace fiscal
