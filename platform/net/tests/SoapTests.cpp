// SOAP 1.1 calls against a fake service over HTTPS on loopback, its
// certificate made when the tests start.
#include <httplib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"

namespace fs = std::filesystem;

namespace {

// Serves both as the operation's namespace and as the start of its action, so the final slash
// matters: "ICargas/FecharCarga" is appended directly to it.
constexpr const char* kServico = "http://tempuri.org/";

// An HTTPS service on a free loopback port answering every POST with the
// reply the test sets, keeping the last request.
class ServicoFalso {
public:
  // The process id in the folder name keeps test programs running side by side apart. Within one
  // process the name is the same each time, so one object must be gone before the next is made.
  ServicoFalso() {
    dir_ = fs::temp_directory_path() / ("talvo_soap_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const std::string d = dir_.string();
    // The certificate is self-signed, so the client can be given this same file as its authority.
    // The address is listed as an IP in subjectAltName because the client connects by number and
    // host checks look there. "-nodes" leaves the key without a passphrase, which the server could
    // not ask for. The openssl command must be on the PATH.
    const int rc = std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout " + d + "/key.pem -out " + d +
                                "/cert.pem >/dev/null 2>&1")
                                   .c_str());
    if (rc != 0) throw std::runtime_error("openssl falhou");
    srv_ = std::make_unique<httplib::SSLServer>((d + "/cert.pem").c_str(), (d + "/key.pem").c_str());
    srv_->Post("/Servico.svc", [this](const httplib::Request& r, httplib::Response& res) {
      // Held for the whole handler, so that the saved request and the reply sent belong to the
      // same call.
      std::lock_guard<std::mutex> g(m_);
      pedido = r;
      res.status = status;
      res.set_content(resposta, tipo);
    });
    // Binding first gives a free port before the thread starts, so Ajustes can build the address
    // once the constructor returns.
    porta_ = srv_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_->listen_after_bind(); });
    while (!srv_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ServicoFalso() {
    // The order matters: stop makes the listening call return, the join waits for the thread to
    // end, and only then is the folder with the key and certificate removed.
    srv_->stop();
    thread_.join();
    fs::remove_all(dir_);
  }
  net::SoapSettings Ajustes() const {
    net::SoapSettings s;
    s.url = "https://127.0.0.1:" + std::to_string(porta_) + "/Servico.svc";
    // Makes the test certificate the trusted authority, so calls run with certificate checks on
    // instead of switched off.
    s.caFile = (dir_ / "cert.pem").string();
    s.totalTimeoutMs = 10000;
    return s;
  }

  // Overwritten by each request. The tests read it after Call has returned or thrown, when the
  // handler has already stored it.
  httplib::Request pedido;
  int status = 200;
  std::string resposta;
  std::string tipo = "text/xml; charset=utf-8";

private:
  fs::path dir_;
  std::unique_ptr<httplib::SSLServer> srv_;
  int porta_ = 0;
  std::thread thread_;
  std::mutex m_;
};

// Builds the operation most tests use. The parameter writer runs later, inside Call, so it
// captures the number by value; a reference would be dangling by then.
net::SoapOperation FecharCarga(int protocolo) {
  net::SoapOperation op;
  op.serviceNamespace = kServico;
  op.name = "FecharCarga";
  op.soapAction = std::string(kServico) + "ICargas/FecharCarga";
  op.writeParameters = [protocolo](pugi::xml_node o) {
    // The element is given no namespace of its own; the request test checks that it ends up in the
    // service's namespace, taken from the operation element around it.
    o.append_child("protocoloIntegracaoCarga").text() = protocolo;
  };
  return op;
}

TEST(Soap, TheRequestCarriesActionTypeHeadersAndTheWrappedParameters) {
  ServicoFalso f;
  // Another prefix, the default namespace declared again and a line break
  // kind servers use: the result is found all the same.
  f.resposta =
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">\r\n<s:Body>"
      "<FecharCargaResponse xmlns=\"http://tempuri.org/\"><FecharCargaResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\"><a:Objeto>true</a:Objeto>"
      "</FecharCargaResult></FecharCargaResponse></s:Body></s:Envelope>";
  net::SoapClient c(f.Ajustes());
  // Runs while the envelope is being built and receives the Header node, so whatever it appends
  // travels inside Header.
  c.writeHeaders = [](pugi::xml_node h) { h.append_child("Token").text() = "tok-123"; };
  std::string visto;
  c.afterReceive = [&](const std::string& r) { visto = r; };
  const net::SoapReply r = c.Call(FecharCarga(4711));

  // The quotation marks are part of the header's value in SOAP 1.1; the operation holds the action
  // without them.
  EXPECT_EQ(f.pedido.get_header_value("SOAPAction"), "\"http://tempuri.org/ICargas/FecharCarga\"");
  EXPECT_EQ(f.pedido.get_header_value("Content-Type"), "text/xml; charset=utf-8");
  // One XML declaration, at the start: a second one would make the request malformed.
  EXPECT_EQ(f.pedido.body.rfind("<?xml", std::string::npos), 0u) << f.pedido.body;
  pugi::xml_document pedido;
  // parse_declaration keeps the XML declaration in the tree, which the default options drop.
  // document_element still skips it and gives the envelope.
  ASSERT_TRUE(pedido.load_string(f.pedido.body.c_str(), pugi::parse_default | pugi::parse_declaration)) << f.pedido.body;
  const pugi::xml_node env = pedido.document_element();
  EXPECT_EQ(net::LocalName(env), "Envelope");
  EXPECT_EQ(net::NamespaceOf(env), net::kSoapEnvelopeNamespace);
  // The lookups go by local name, so the test does not depend on the prefix the client chooses for
  // the envelope.
  EXPECT_STREQ(net::ChildByLocalName(net::ChildByLocalName(env, "Header"), "Token").text().get(), "tok-123");
  const pugi::xml_node op = net::ChildByLocalName(net::ChildByLocalName(env, "Body"), "FecharCarga");
  ASSERT_TRUE(op) << f.pedido.body;
  EXPECT_EQ(net::NamespaceOf(op), kServico);
  const pugi::xml_node par = op.first_child();
  EXPECT_STREQ(par.name(), "protocoloIntegracaoCarga");
  EXPECT_EQ(net::NamespaceOf(par), kServico);
  EXPECT_STREQ(par.text().get(), "4711");
  // Nothing but the one parameter may be inside the operation element.
  EXPECT_FALSE(par.next_sibling());

  ASSERT_TRUE(r.result);
  EXPECT_EQ(net::LocalName(r.result), "FecharCargaResult");
  EXPECT_STREQ(net::ChildByLocalName(r.result, "Objeto").text().get(), "true");
  // The hook and the reply both carry the text exactly as received, with its line break, and not a
  // rewritten form of the parsed tree.
  EXPECT_EQ(visto, f.resposta);
  EXPECT_EQ(r.text, f.resposta);
}

TEST(Soap, TheBeforeSendRewriteIsWhatTheServiceReceives) {
  ServicoFalso f;
  f.resposta = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<FecharCargaResponse xmlns=\"http://tempuri.org/\"/></soap:Body></soap:Envelope>";
  net::SoapClient c(f.Ajustes());
  c.writeHeaders = [](pugi::xml_node h) { h.append_child("SOAP-ENV:Token").text() = "t"; };
  std::string antes;
  // The hook receives the finished text by reference, and what it leaves there is what goes out.
  // It runs after the headers are written, so the token is already in the text.
  c.beforeSend = [&](std::string& texto) {
    antes = texto;
    const std::string de = "<SOAP-ENV:Token>", para = "<Token xmlns=\"Token\">";
    texto.replace(texto.find(de), de.size(), para);
    // 17 is the length of "</SOAP-ENV:Token>". Both searches must succeed: replace throws
    // std::out_of_range when find returns npos.
    texto.replace(texto.find("</SOAP-ENV:Token>"), 17, "</Token>");
  };
  const net::SoapReply r = c.Call(FecharCarga(1));
  EXPECT_NE(antes.find("<SOAP-ENV:Token>t</SOAP-ENV:Token>"), std::string::npos) << antes;
  EXPECT_NE(f.pedido.body.find("<Token xmlns=\"Token\">t</Token>"), std::string::npos) << f.pedido.body;
  EXPECT_EQ(f.pedido.body.find("SOAP-ENV:Token"), std::string::npos);
  EXPECT_FALSE(r.result);  // no result element: no error here, the caller judges
}

// Three outcomes are told apart. A fault inside an envelope gives SoapFault even under status 500;
// an error status with any other body gives HttpError; a success status with an unusable body
// gives SoapError. In each case the message keeps enough for the user to see what the service
// said.
TEST(Soap, FaultsErrorStatusesAndForeignRepliesReachTheCallerWithTheirText) {
  ServicoFalso f;
  net::SoapClient c(f.Ajustes());
  std::string visto;
  c.afterReceive = [&](const std::string& r) { visto = r; };

  f.status = 500;
  f.resposta = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
               "<faultcode xmlns:a=\"urn:x\">a:InternalServiceFault</faultcode>"
               "<faultstring xml:lang=\"pt-BR\">Carga não encontrada: protocolo 9.</faultstring>"
               "</s:Fault></s:Body></s:Envelope>";
  try {
    c.Call(FecharCarga(9));
    FAIL() << "sem falha";
  } catch (const net::SoapFault& e) {
    EXPECT_STREQ(e.what(), "Carga não encontrada: protocolo 9.");
    // The code keeps its prefix as written; it is not resolved to the namespace behind it.
    EXPECT_EQ(e.code(), "a:InternalServiceFault");
  }
  // The hook ran although Call threw, so a log built on it also holds the failed replies.
  EXPECT_EQ(visto, f.resposta);

  f.resposta = "<html><head><title>Runtime Error</title></head><body><h1>Server Error in '/' Application.</h1>"
               "<p>O servi&ccedil;o   est&aacute;\r\n indispon&iacute;vel.</p></body></html>";
  f.tipo = "text/html";
  try {
    c.Call(FecharCarga(9));
    FAIL() << "sem erro";
  } catch (const net::HttpError& e) {
    // The message is the status line followed by the page's readable text: tags removed, entities
    // decoded and runs of white space reduced to one space, so "est&aacute;\r\n
    // indispon&iacute;vel" reads "está indisponível".
    EXPECT_EQ(std::string(e.what()), "HTTP/1.1 500 Internal Server Error: Runtime Error Server Error in '/' "
                                     "Application. O serviço está indisponível.");
    EXPECT_EQ(e.status(), 500);
    // The exception also keeps the page untouched, for a caller that needs more than the shortened
    // message.
    EXPECT_EQ(e.body(), f.resposta);
  }

  struct Caso {
    const char* resposta;
    const char* mensagem;
  } casos[] = {
      {"<html><body>Manuten&ccedil;&atilde;o</body></html>",
       "A resposta de FecharCarga não é um envelope SOAP."},
      {"servidor ocupado", "A resposta de FecharCarga não é um envelope SOAP: servidor ocupado"},
      {"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><OutraResponse/></s:Body>"
       "</s:Envelope>",
       "A resposta não traz o elemento FecharCargaResponse."},
      // The SOAP 1.2 envelope is not this protocol's.
      {"<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><FecharCargaResponse/></s:Body>"
       "</s:Envelope>",
       "A resposta de FecharCarga não é um envelope SOAP."},
  };
  // With a success status the body alone decides. Plain text is quoted after the colon, while
  // markup is not. A proper envelope without the expected response element gets a message naming
  // that element.
  f.status = 200;
  for (const Caso& k : casos) {
    f.resposta = k.resposta;
    try {
      c.Call(FecharCarga(9));
      ADD_FAILURE() << k.resposta;
    } catch (const net::SoapError& e) {
      EXPECT_STREQ(e.what(), k.mensagem);
    }
  }
}

// What counts is the namespace the prefix stands for, not the prefix itself. In the second row it
// is declared on the parent, so the search has to climb the ancestors. Both "true" and "1" mean
// nil. An attribute without a prefix belongs to no namespace and does not count.
TEST(Soap, NilIsReadWhateverPrefixNamesTheInstanceNamespace) {
  struct Caso {
    const char* xml;
    bool nil;
  } casos[] = {
      {"<r xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>", true},
      {"<p xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><r xsi:nil=\"1\"/></p>", true},
      {"<r xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"false\"/>", false},
      {"<r xmlns:i=\"urn:outro\" i:nil=\"true\"/>", false},
      {"<r nil=\"true\"/>", false},
  };
  for (const Caso& k : casos) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(k.xml));
    pugi::xml_node r = d.document_element();
    // In the row with a parent, the node under test is the child; elsewhere it is the root.
    if (std::string_view(r.name()) == "p") r = r.first_child();
    EXPECT_EQ(net::IsNil(r), k.nil) << k.xml;
  }
}

// RPC/encoded: typed, unqualified parameters under a prefixed operation with
// its encoding style; the result is the response's first child whatever its
// name, and references are followed to their multiRef elements.
TEST(Soap, RpcEncodedCallsWriteTypedParametersAndFollowReferences) {
  ServicoFalso f;
  f.resposta =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
      "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
      "<NS1:ConsultaResponse xmlns:NS1=\"urn:Servico\"><return href=\"#1\"/></NS1:ConsultaResponse>"
      "<NS2:Lista id=\"1\" xmlns:NS2=\"urn:Tipos\"><item href=\"#2\"/><item><nome>direto</nome></item></NS2:Lista>"
      "<NS2:Item id=\"2\" xmlns:NS2=\"urn:Tipos\"><nome>por referência</nome></NS2:Item>"
      "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  net::SoapOperation op;
  op.serviceNamespace = "urn:Servico";
  op.name = "Consulta";
  op.soapAction = "urn:Servico#Consulta";
  op.rpcEncoded = true;
  op.writeParameters = [](pugi::xml_node o) {
    // The "<" must be escaped on the way out: the parsed request below gives "a<b" back. No type
    // is passed here, which yields xsd:string.
    net::AppendRpcParameter(o, "texto", "a<b");
    net::AppendRpcParameter(o, "limite", "30", "xsd:int");
  };
  net::SoapClient c(f.Ajustes());
  const net::SoapReply r = c.Call(op);

  EXPECT_EQ(f.pedido.get_header_value("SOAPAction"), "\"urn:Servico#Consulta\"");
  pugi::xml_document pedido;
  ASSERT_TRUE(pedido.load_string(f.pedido.body.c_str())) << f.pedido.body;
  const pugi::xml_node o = net::ChildByLocalName(net::ChildByLocalName(pedido.document_element(), "Body"), "Consulta");
  ASSERT_TRUE(o) << f.pedido.body;
  EXPECT_EQ(net::NamespaceOf(o), "urn:Servico");
  EXPECT_STREQ(o.attribute("SOAP-ENV:encodingStyle").value(), net::kSoapEncodingNamespace);
  // A lookup by the full name works because the parameter has no prefix; the operation above it
  // has one and needs ChildByLocalName.
  const pugi::xml_node texto = o.child("texto");
  EXPECT_EQ(net::NamespaceOf(texto), "");  // unqualified
  EXPECT_STREQ(texto.attribute("xsi:type").value(), "xsd:string");
  EXPECT_STREQ(texto.text().get(), "a<b");
  EXPECT_STREQ(o.child("limite").attribute("xsi:type").value(), "xsd:int");

  ASSERT_TRUE(r.result);
  // The response's first child is only a reference to "#1", so the result is already the Lista
  // element it points to.
  EXPECT_EQ(net::LocalName(r.result), "Lista");
  std::vector<std::string> nomes;
  // Dereference can be called on every item: the first follows "#2" to its element, while the
  // second has no href and is returned as it is.
  for (pugi::xml_node i : r.result.children("item")) nomes.push_back(net::Dereference(i).child("nome").text().get());
  EXPECT_EQ(nomes, (std::vector<std::string>{"por referência", "direto"}));
  // A reference to nothing gives an empty node, not the reference itself.
  pugi::xml_document d;
  d.load_string("<a><b href=\"#9\"/></a>");
  EXPECT_FALSE(net::Dereference(d.child("a").child("b")));
}

}  // namespace
