#pragma once
#include <memory>
#include <string>

struct _xmlDoc;  // libxml2's document, kept out of this header

namespace fiscal {

// The A1 certificate of the issuer (PKCS#12 file): its key signs the documents and
// authenticates the TLS connection. The password is used to open the file and is then
// forgotten; it never appears in a message.
class Certificate {
 public:
  Certificate(const std::string& pkcs12Path, const std::string& password);
  ~Certificate();
  Certificate(const Certificate&) = delete;
  Certificate& operator=(const Certificate&) = delete;

  const std::string& path() const { return path_; }
  std::string subject() const;
  // Expiry as "dd/mm/yyyy hh:mm:ss" (UTC) and as seconds since the epoch.
  std::string notAfterText() const;
  long long notAfterEpoch() const;

 private:
  friend class XmlSigner;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

// Enveloped XML signature as NF-e 4.00 requires: inclusive C14N, RSA-SHA1, SHA-1 digest,
// the reference pointing at the signed element's Id, the certificate in KeyInfo. The
// Signature element goes right after the signed element, inside the same parent.
class XmlSigner {
 public:
  explicit XmlSigner(const Certificate& cert);
  ~XmlSigner();

  // Signs every element named `element` (infNFe, infEvento, infInut) in `xml`, which may
  // hold several documents side by side (a batch): they are signed one by one.
  std::string sign(const std::string& xml, const char* element) const;
  void signDocument(_xmlDoc* doc, const char* element) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Checks every signature on an element named `element`: the reference must point at
// that element's Id and digest and signature must match. With `trustedCertPem` the
// signing certificate must be that one (or issued by it); without, the certificate in
// KeyInfo is used as it stands (integrity only). `reason` receives why it failed.
bool verifySignatures(const std::string& xml, const char* element, std::string* reason = nullptr,
                      const std::string& trustedCertPem = {});

// RSA-SHA1 of `data` with the key of the PKCS#12 file, in base64: the "sign" of the QR code
// of a CT-e or MDF-e issued in contingency. Throws naming `data` when the file cannot be
// opened or the signature fails.
std::string signWithCertificateKey(const std::string& pkcs12Path, const std::string& password,
                                   const std::string& data);

// Several documents side by side (a batch) are wrapped in a neutral root for the
// operations that need one document; `unwrap` gives the children back as text.
std::string wrapFragment(const std::string& xml);
std::string unwrapFragment(_xmlDoc* doc);

}  // namespace fiscal
