// The document-manager client: value encoding, the three body shapes, error
// and protocol replies, and the connection against a loopback server (checks
// of the values, the identification cookie and the service's own cookies,
// time-outs, a host that names its scheme, a company without parameters).
#include <httplib.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/net/ManagerEdoc.h"

namespace {

using net::ManagerEdocClient;
using net::ManagerEdocError;

// Each row runs one value through the encoder. A space becomes "+", so a literal "+" has to become
// %2B to stay distinct. Encoding works on UTF-8 bytes: "ç" is C3 A7 and comes out as %C3%A7, two
// escapes for one letter. The second row pins the punctuation that passes untouched, and an empty
// value stays empty.
TEST(ManagerEdoc, ValuesAreFormEncoded) {
  const struct {
    const char* valor;
    const char* codificado;
  } casos[] = {
      {"AZaz09", "AZaz09"},
      {"!$'()*-.@_", "!$'()*-.@_"},
      {"a b", "a+b"},
      {"a=b&c", "a%3Db%26c"},
      {"\r\n", "%0D%0A"},
      {"digitação", "digita%C3%A7%C3%A3o"},
      {"~/+%", "%7E%2F%2B%25"},
      {"", ""},
  };
  for (const auto& k : casos) EXPECT_EQ(net::CodificaValorManager(k.valor), k.codificado) << k.valor;
}

// The builders return lines and TextoCorpo turns them into the body, joining with "&" and dropping
// blank lines at the ends. Encoding is therefore the builders' job: in CorpoCampos the third
// member of a field chooses it per value. In the packed shape the whole text is encoded, "=" and
// line breaks included, so "ChaveNota=123" plus its CR LF becomes ChaveNota%3D123%0D%0A and the
// body holds no bare "&" or "=".
TEST(ManagerEdoc, BodiesGoOutInTheirThreeShapes) {
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    const char* corpo;
  } casos[] = {
      {"fields", net::CorpoCampos({{"chaveNota", "35200", true}}), "chaveNota=35200"},
      {"fields, some encoded", net::CorpoCampos({{"NomeCidade", "São Paulo", true}, {"handle", "7", false}}),
       "NomeCidade=S%C3%A3o+Paulo&handle=7"},
      {"packed", net::CorpoEmpacotado({{"EmailDestinatario", "ana"}, {"ChaveNota", "123"}}),
       "EmailDestinatario%3Dana%0D%0AChaveNota%3D123%0D%0A"},
      // The joined line's values are encoded too: the accent arrives, and an "&"
      // inside the justification does not cut it.
      {"joined line",
       [] {
         // LinhaJunta encodes each value before it joins the fields, so the "&" of the text is
         // already %26 while the "&" between fields stays bare. The plain lines pushed after it
         // are then joined in the same way.
         std::vector<std::string> l{net::LinhaJunta({{"ChaveNota", "1"}, {"Justificativa", "erro de digitação & valor"}})};
         l.push_back("CNPJ=2");
         l.push_back("Grupo=g");
         return l;
       }(),
       "ChaveNota=1&Justificativa=erro+de+digita%C3%A7%C3%A3o+%26+valor&CNPJ=2&Grupo=g"},
      // A value sent as it is keeps 7 bits: each character outside them is one "?".
      {"unencoded accent", net::CorpoCampos({{"Grupo", "ação", false}}), "Grupo=a??o"},
      {"trimmed ends", {" ", "Ano=26", "Serie=1", ""}, "Ano=26&Serie=1"},
  };
  for (const auto& k : casos) EXPECT_EQ(net::TextoCorpo(k.linhas), k.corpo) << k.caso;
}

// Every row counted as an error contains "exception" in some mix of case, whatever its first field
// says; the last row has none. The message drops the first field, then joins the second and the
// remainder with one space. Later delimiters stay in the text, as in "valor|com|barras". Without a
// delimiter the second field is empty, which is where the leading space comes from.
TEST(ManagerEdoc, ErrorRepliesAndTheirMessages) {
  const struct {
    const char* retorno;
    bool erro;
    const char* mensagem;
  } casos[] = {
      {"Erro|EspdManNFeHandleNotFoundException|Nota não encontrada", true,
       "EspdManNFeHandleNotFoundException Nota não encontrada"},
      {"falha|EspdManNFeException|valor|com|barras", true, "EspdManNFeException valor|com|barras"},
      {"erro|Exception de leitura|texto", true, "Exception de leitura texto"},        // lower case counts
      {"uma exception sem delimitador", true, " uma exception sem delimitador"},       // no delimiter at all
      {"<xMotivo>EXCEPTION no XML</xMotivo>", true, " <xMotivo>EXCEPTION no XML</xMotivo>"},
      {"123|100|Autorizado o uso da NF-e", false, ""},
  };
  for (const auto& k : casos) {
    EXPECT_EQ(net::RespostaDeErro(k.retorno), k.erro) << k.retorno;
    // The message is compared for error replies only; the empty text in the last row is a
    // placeholder that is not checked.
    if (k.erro) { EXPECT_EQ(net::MensagemErro(k.retorno, "|"), k.mensagem) << k.retorno; }
  }
  ManagerEdocClient c;
  // The delimiter here is "#" instead of the usual "|", which shows that ValidaExcecao splits with
  // the configured value. No service is needed, since these checks work on text alone.
  c.Configura({"1", "h", "1", "g", "u", "s", "#"});
  EXPECT_NO_THROW(c.ValidaExcecao("135#101#Cancelamento homologado"));
  try {
    c.ValidaExcecao("x#EspdManCTeHandleNotFoundException#sem CT-e");
    ADD_FAILURE() << "no error";
  } catch (const net::ManagerEdocExcecao& e) {
    EXPECT_STREQ(e.what(), "EspdManCTeHandleNotFoundException sem CT-e");
  }
}

// The reply is cut at the first two delimiters only, so the third part keeps any later ones:
// "1;;2;;texto;;com;;mais" gives "1", "2" and "texto;;com;;mais". The delimiter may be longer than
// one character. With two parts the description is empty; with no delimiter the whole text becomes
// the description, so a plain message from the service is not lost.
TEST(ManagerEdoc, ProtocolRepliesSplitOnTheDelimiter) {
  const struct {
    const char* retorno;
    const char* delimitador;
    net::RetornoTriplo esperado;
  } casos[] = {
      {"135200000123456|101|Cancelamento homologado", "|", {"135200000123456", "101", "Cancelamento homologado"}},
      {"1;;2;;texto;;com;;mais", ";;", {"1", "2", "texto;;com;;mais"}},
      {"1|2", "|", {"1", "2", ""}},
      {"Serviço indisponível", "|", {"", "", "Serviço indisponível"}},
  };
  for (const auto& k : casos) {
    const net::RetornoTriplo t = net::DivideRetornoTriplo(k.retorno, k.delimitador);
    EXPECT_EQ(t.protocolo, k.esperado.protocolo) << k.retorno;
    EXPECT_EQ(t.codigo, k.esperado.codigo) << k.retorno;
    EXPECT_EQ(t.descricao, k.esperado.descricao) << k.retorno;
  }
  // The name is matched without regard to case and the value ends before the line break. A name
  // that is absent gives an empty string, not an error.
  EXPECT_EQ(net::ValorConfiguracao("AMBIENTE=2\r\nModoOperacao=EPEC\r\n", "modooperacao"), "EPEC");
  EXPECT_EQ(net::ValorConfiguracao("AMBIENTE=2", "NumeroAutomatico"), "");
}

// Each row starts from a good configuration and then applies a bad one. The "group" row leaves
// user, password and delimiter blank as well, yet expects the group's message, which fixes the
// order of the checks. Values made only of spaces count as blank. The last three rows refuse ";",
// "&" and line breaks, the characters that separate fields and cookies in the Cookie header these
// values go into.
TEST(ManagerEdoc, ConfigurationChecksItsValuesInOrderAndKeepsThePreviousOnFailure) {
  const net::ManagerEdocParametros bom{"11222333000181", "edoc.local", "8080", "FRIGO", "edoc", "s3nha", "|"};
  const struct {
    const char* caso;
    net::ManagerEdocParametros p;
    std::string mensagem;
  } casos[] = {
      {"host", {"1", " ", "8080", "g", "u", "s", "|"}, ManagerEdocClient::kHostNaoConfigurado},
      {"port blank", {"1", "h", "  ", "g", "u", "s", "|"}, ManagerEdocClient::kPortaNaoConfigurada},
      {"group", {"1", "h", "1", "", "", "", ""}, ManagerEdocClient::kGrupoNaoConfigurado},
      {"user", {"1", "h", "1", "g", "", "s", "|"}, ManagerEdocClient::kUsuarioNaoConfigurado},
      {"password", {"1", "h", "1", "g", "u", " ", "|"}, ManagerEdocClient::kSenhaNaoConfigurada},
      {"delimiter", {"1", "h", "1", "g", "u", "s", ""}, ManagerEdocClient::kDelimitadorNaoConfigurado},
      {"group with &", {"1", "h", "1", "g&x", "u", "s", "|"},
       "Atenção! O Grupo do Manager eDoc não pode conter \";\", \"&\" nem quebra de linha!"},
      {"user with ;", {"1", "h", "1", "g", "u;senha=x", "s", "|"},
       "Atenção! O Usuario do Manager eDoc não pode conter \";\", \"&\" nem quebra de linha!"},
      {"password with a line break", {"1", "h", "1", "g", "u", "s\r\nX-Outro: 1", "|"},
       "Atenção! A Senha do Manager eDoc não pode conter \";\", \"&\" nem quebra de linha!"},
  };
  for (const auto& k : casos) {
    ManagerEdocClient c;
    c.Configura(bom);
    try {
      c.Configura(k.p);
      ADD_FAILURE() << k.caso << ": accepted";
    } catch (const ManagerEdocError& e) {
      EXPECT_EQ(e.what(), k.mensagem) << k.caso;
      // The client still holds the password of the good configuration at this point, and no
      // message may show it.
      EXPECT_EQ(std::string(e.what()).find("s3nha"), std::string::npos);
    }
    // A refused configuration must leave the earlier one whole; a partly applied one would show
    // here as the address or delimiter of the bad row.
    EXPECT_EQ(c.ServerURL(), "http://edoc.local:8080") << k.caso;
    EXPECT_EQ(c.Delimitador(), "|") << k.caso;
  }
}

TEST(ManagerEdoc, TheBaseAddressKeepsAGivenScheme) {
  const struct {
    const char* host;
    const char* url;
  } casos[] = {{"10.0.0.5", "http://10.0.0.5:8080"},
               {"https://edoc.local", "https://edoc.local:8080"},
               {"HTTP://edoc.local", "HTTP://edoc.local:8080"}};
  for (const auto& k : casos) {
    ManagerEdocClient c;
    c.Configura({"1", k.host, "8080", "g", "u", "s", "|"});
    EXPECT_EQ(c.ServerURL(), k.url);
  }
}

// A loopback service that answers every path with what the test set and keeps the requests.
class Servico {
public:
  // The port is bound before the thread starts, so porta is known as soon as the constructor ends,
  // and the wait makes sure the server is accepting by then. The handler captures this, so the
  // object must stay where it was built.
  Servico() {
    auto h = [this](const httplib::Request& r, httplib::Response& res) {
      {
        // The handler runs on the server's own threads, so the list is shared with the test. The
        // lock ends before the delay below, which lets Ultimo read while a slow reply is still
        // pending.
        std::lock_guard<std::mutex> l(m);
        pedidos.push_back(r);
      }
      if (espera) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
      // The headers form a multimap, so each cookie goes out as its own Set-Cookie line instead of
      // replacing the one before.
      for (const auto& c : setCookies) res.headers.emplace("Set-Cookie", c);
      res.status = status;
      res.set_content(resposta, tipo.c_str());
    };
    srv.Get(".*", h);
    srv.Post(".*", h);
    porta = srv.bind_to_any_port("127.0.0.1");
    t = std::thread([this] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Servico() {
    // The server must stop before the join: listen_after_bind returns only then, and the join
    // would otherwise wait for ever.
    srv.stop();
    t.join();
  }
  // Returns a copy, so a later request cannot change what the test is examining. At least one
  // request must have arrived, since back() on an empty vector is undefined.
  httplib::Request Ultimo() {
    std::lock_guard<std::mutex> l(m);
    return pedidos.back();
  }
  net::ManagerEdocParametros Parametros() const {
    return {"11222333000181", "127.0.0.1", std::to_string(porta), "FRIGO", "edoc", "s3nha", "|"};
  }

  httplib::Server srv;
  std::thread t;
  int porta = 0;
  std::mutex m;
  std::vector<httplib::Request> pedidos;
  // The handler reads this and the settings below anew for each request, so a test can change the
  // next reply without building another service.
  std::string resposta = "OK";
  std::string tipo = "text/plain; charset=utf-8";
  std::vector<std::string> setCookies;
  // Delay before the reply, in milliseconds; zero skips it.
  int espera = 0;
  int status = 200;
};

// The three requests follow the cookies from one reply to the next. Cookies set by a reply can
// only show in the request after it, so each check is about the previous exchange.
TEST(ManagerEdoc, EveryRequestCarriesTheIdentificationCookieAndTheServicesOwn) {
  Servico s;
  ManagerEdocClient c;
  c.Configura(s.Parametros());
  s.setCookies = {"SESSAO=abc; Path=/", "LB=n1"};
  EXPECT_EQ(c.Consulta("/ManagerAPIWeb/nfe/consulta", "limite=1&Campos=chave&Filtro=chave=1+and+situacao=AUTORIZADA"),
            "OK");
  httplib::Request r = s.Ultimo();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=chave&Filtro=chave=1+and+situacao=AUTORIZADA");
  // The service had set nothing before this request, so the identification cookie stands alone and
  // still ends in ";".
  EXPECT_EQ(r.get_header_value("Cookie"), "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO&usuario=edoc&senha=s3nha;");
  EXPECT_EQ(r.get_header_value("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_EQ(r.get_header_value("Accept"), "*/*");
  EXPECT_EQ(r.get_header_value("Content-Language"), "pt-br");
  EXPECT_EQ(r.body, "");

  // These come back with the reply to the next call, so that call still sends the old pair. SESSAO
  // gets a new value, and Max-Age=0 tells the client to drop LB.
  s.setCookies = {"SESSAO=def", "LB=; Max-Age=0"};
  c.Envia("/ManagerAPIWeb/nfe/descarta", net::CorpoCampos({{"chaveNota", "35200", true}}));
  r = s.Ultimo();
  // Only name and value return; the "Path=/" attribute of the first reply is not sent back.
  EXPECT_EQ(r.get_header_value("Cookie"),
            "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO&usuario=edoc&senha=s3nha; SESSAO=abc; LB=n1");
  EXPECT_EQ(r.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.body, "chaveNota=35200");

  c.Consulta("/ManagerAPIWeb/nfe/status");
  EXPECT_EQ(s.Ultimo().get_header_value("Cookie"),
            "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO&usuario=edoc&senha=s3nha; SESSAO=def");
  EXPECT_EQ(s.Ultimo().target, "/ManagerAPIWeb/nfe/status");
}

TEST(ManagerEdoc, BasicAuthenticationGoesOnlyWhenAsked) {
  Servico s;
  ManagerEdocClient c;
  c.Configura(s.Parametros());
  c.Consulta("/ManagerAPIWeb/nfe/imprime", "ChaveNota=1&Url=1");
  EXPECT_FALSE(s.Ultimo().has_header("Authorization"));
  // The flag is read at each call, so it takes effect without configuring the client again.
  c.AutenticacaoBasica = true;
  c.Consulta("/ManagerAPIWeb/nfe/imprime", "ChaveNota=1&Url=1");
  // "edoc:s3nha" in base 64, beside the identification cookie.
  EXPECT_EQ(s.Ultimo().get_header_value("Authorization"), "Basic ZWRvYzpzM25oYQ==");
  EXPECT_EQ(s.Ultimo().get_header_value("Cookie"), "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO&usuario=edoc&senha=s3nha;");
}

TEST(ManagerEdoc, RepliesAreReadInTheCharacterSetTheyDeclare) {
  Servico s;
  ManagerEdocClient c;
  c.Configura(s.Parametros());
  // Eight bytes: five ASCII letters, one byte each for "ç" and "ã", and the final "o". The client
  // must convert them to UTF-8, where the same word takes ten.
  s.resposta = std::string("Situa\xE7\xE3" "o", 8);
  s.tipo = "text/plain; charset=ISO-8859-1";
  EXPECT_EQ(c.Consulta("/ManagerAPIWeb/nfe/status"), "Situação");
  s.resposta = "Situação";
  // With no charset declared, the UTF-8 bytes must come through unchanged.
  s.tipo = "text/plain";
  EXPECT_EQ(c.Consulta("/ManagerAPIWeb/nfe/status"), "Situação");
}

TEST(ManagerEdoc, TransportFailuresAreReportedWithoutThePassword) {
  Servico s;
  s.espera = 1500;
  ManagerEdocClient c;
  c.Configura(s.Parametros());
  // The reply takes 1500 ms against a limit of 200 ms, a gap wide enough for the result not to
  // depend on the machine's speed.
  c.TempoTotalMs = 200;
  try {
    c.Consulta("/ManagerAPIWeb/nfe/status");
    ADD_FAILURE() << "no time-out";
  } catch (const ManagerEdocError& e) {
    EXPECT_NE(std::string(e.what()).find("Tempo de espera esgotado"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("s3nha"), std::string::npos);
  }

  // Before any configuration: the client's transport error, no request leaves.
  ManagerEdocClient novo;
  EXPECT_THROW(novo.Consulta("/ManagerAPIWeb/nfe/status"), ManagerEdocError);

  // An error status is a transport failure with the status line.
  Servico erro;
  erro.status = 503;
  ManagerEdocClient c2;
  c2.Configura(erro.Parametros());
  try {
    c2.Consulta("/ManagerAPIWeb/cte/status");
    ADD_FAILURE() << "no error";
  } catch (const ManagerEdocError& e) {
    EXPECT_NE(std::string(e.what()).find("503"), std::string::npos) << e.what();
  }
}

TEST(ManagerEdoc, ACompanyWithoutParametersClearsTheConnectionAndIsRefused) {
  Servico s;
  ManagerEdocClient c;
  c.Configura(s.Parametros());
  c.Consulta("/ManagerAPIWeb/nfe/status");
  const size_t antes = s.pedidos.size();
  // The text given here is kept and becomes the error of the later calls, until the next Configura
  // lifts the refusal.
  c.SemParametros("Atenção! Sem parâmetros.");
  EXPECT_EQ(c.ServerURL(), "");
  EXPECT_FALSE(c.Configurado());
  try {
    c.Consulta("/ManagerAPIWeb/nfe/status");
    ADD_FAILURE() << "sent";
  } catch (const ManagerEdocError& e) {
    EXPECT_STREQ(e.what(), "Atenção! Sem parâmetros.");
  }
  EXPECT_EQ(s.pedidos.size(), antes);  // the previous company's service heard nothing
  c.Configura(s.Parametros());
  EXPECT_EQ(c.Consulta("/ManagerAPIWeb/nfe/status"), "OK");
}

}  // namespace
