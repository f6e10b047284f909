// The taxpayer-registry lookup: the request through the document-manager
// service (a loopback fake) or the engine, the day-long cache, the reading of
// single and several registrations, failures in the record, and the dialog
// with its postal-code check.
#include <gtest/gtest.h>

#include <QApplication>

#include "database/Schema.h"
#include "edoc/U_SEFAZ.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

using edoc::test::FakeManagerService;

// Runs the registry lookup against a loopback service, with the cache, company and city tables in
// a test database and a fake postal-code lookup. The fixture puts its own module and factory in
// shared places, keeps the earlier ones and restores them in TearDown. A lookup returns 0 for an
// active registration, 1 for an inactive one and -1 for a failure, and leaves details in
// XMLCadastro and the labels. Replies with a status are cached by number and state, so a test that
// needs a new request must use an uncached pair.
const std::string kCNPJ = "12345678000195";
const std::string kSenhaServico = "S3nha-Servico!";
// Both passwords are distinctive texts, so a search through messages cannot hit them by chance.
const std::string kSenhaCertificado = "Cert#Segredo9";

// One registration block of a retConsCad reply.
struct Bloco {
  std::string IE = "110042490114";
  std::string cSit = "1";
  std::string xNome = "FRIGORIFICO BOA CARNE LTDA";
  std::string xFant = "BOA CARNE";
  std::string xRegApur = "NORMAL - REGIME PERIODICO DE APURACAO";
  std::string CNAE = "1011201";
  std::string UF = "SP";
  // False leaves out the whole address element, not just its contents.
  bool ender = true;
  std::string xLgr = "AV PAULISTA";
  std::string nro = "1000";
  std::string xCpl = "";
  std::string xBairro = "BELA VISTA";
  // This code matches the rows of the city table, which supplies the name when the reply has no
  // usable one.
  std::string cMun = "3550308";
  // No value omits the tag, while "-" sends a dash. These are two different replies, and both must
  // lead to the city table.
  std::optional<std::string> xMun = std::string("SAO PAULO");
  std::string CEP = "01310100";
};

// Values are pasted in without escaping, so a test can pass entities such as &Atilde; and see them
// arrive encoded. A caller that wants a plain & has to write &amp;. The reply carries kCNPJ even
// when another number is asked for.
std::string RetConsCad(const std::string& cStat, const std::string& xMotivo, const std::vector<Bloco>& blocos = {}) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                  "versao=\"2.00\"><infCons><verAplic>SP_NFE_PL009_V4</verAplic><cStat>" +
                  cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><UF>SP</UF><CNPJ>" + kCNPJ +
                  "</CNPJ><dhCons>2024-03-05T14:07:09-03:00</dhCons><cUF>35</cUF>";
  for (const Bloco& b : blocos) {
    s += "<infCad><IE>" + b.IE + "</IE><CNPJ>" + kCNPJ + "</CNPJ><UF>" + b.UF + "</UF><cSit>" + b.cSit +
         "</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>" + b.xNome + "</xNome>";
    if (!b.xFant.empty()) s += "<xFant>" + b.xFant + "</xFant>";
    s += "<xRegApur>" + b.xRegApur + "</xRegApur><CNAE>" + b.CNAE + "</CNAE><dIniAtiv>2001-05-10</dIniAtiv>";
    if (b.ender) {
      s += "<ender><xLgr>" + b.xLgr + "</xLgr><nro>" + b.nro + "</nro>";
      if (!b.xCpl.empty()) s += "<xCpl>" + b.xCpl + "</xCpl>";
      s += "<xBairro>" + b.xBairro + "</xBairro><cMun>" + b.cMun + "</cMun>";
      if (b.xMun) s += "<xMun>" + *b.xMun + "</xMun>";
      s += "<CEP>" + b.CEP + "</CEP></ender>";
    }
    s += "</infCad>";
  }
  return s + "</infCons></retConsCad>";
}

// The postal-code lookup of the dialog: its answer and address set by the test.
class CEPFalso : public IConsultaCEP {
public:
  CEPFalso() {
    Dados.Endereco = "RUA AUGUSTA";
    Dados.Bairro = "CONSOLACAO";
    Dados.Municipio = "SAO PAULO";
    Dados.UF = "SP";
  }
  // Keeps each postal code it is asked for, so a test can check the format passed on. The default
  // answer 0 means found.
  int Consulta(const std::string& cep) override {
    consultados.push_back(cep);
    return resposta;
  }
  int Pesquisa() override { return -2; }
  int resposta = 0;
  std::vector<std::string> consultados;
};

class SEFAZ : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) "
        "VALUES (1, 'FRIGORIFICO MODELO', '98765432000198', 'SP')");
    // Messenger "M" goes through the service with extra headers and basic authentication. Port 0,
    // the default, stands for the fake's own port.
    Parametros("M", "127.0.0.1");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 1, 'SÃO PAULO', 'SP', 3550308)");
    // This row has the same city code in another state, so a lookup by code alone could return the
    // wrong name.
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (2, 2, 'OUTRA UF', 'MG', 3550308)");
    module_.SetEmpresa(1);
    fake_.setCredentials("edoc", kSenhaServico);
    motorAnterior_ = TF_SEFAZ::CriaMotorCadastro;
    cepAnterior_ = TF_SEFAZ::CriaConsultaCEP();
    TF_SEFAZ::CriaConsultaCEP() = [this] {
      auto c = std::make_unique<CEPFalso>();
      // The returned pointer gives ownership to the caller, and cep_ merely observes the object.
      // It is valid while its owner keeps it.
      cep_ = c.get();
      return c;
    };
    // The form is made last, once company, parameters and the postal factory are in place. A test
    // that changes that factory makes a new form.
    f = ui::Form::Create<TF_SEFAZ>(app.get());
  }
  // The form is freed first, while the module and the session it may use still exist. The handle
  // is detached before the session is destroyed along with the fixture.
  void TearDown() override {
    ui::Free(f);
    TF_SEFAZ::CriaMotorCadastro = motorAnterior_;
    TF_SEFAZ::CriaConsultaCEP() = cepAnterior_;
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // Replaces the row of company 1 instead of adding one, so a test can switch messenger, host or
  // port at any point.
  void Parametros(const std::string& mensageiro, const std::string& host, int porta = 0) {
    Sql("DELETE TALVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    session_->ExecuteWith(
        "INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
        "EDOC_SENHA, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO) VALUES (1, :m, :h, :p, 'FRIGO', 'edoc', :s, "
        "'/certificados/frigo.pfx', :c)",
        {{"m", db::Value(mensageiro)},
         {"h", db::Value(host)},
         {"p", db::Value(static_cast<int64_t>(porta ? porta : fake_.port()))},
         {"s", db::Value(kSenhaServico)},
         {"c", db::Value(kSenhaCertificado)}});
  }
  int64_t Count(const std::string& sql) { return session_->QueryValue(sql).AsInteger(); }
  int Consultas() { return fake_.count(FakeManagerService::kConsCad); }
  // A loopback port nothing listens on (a fake that has already stopped).
  static int PortaFechada() {
    // The initialiser runs once, so repeated calls give the same port. A test can therefore store
    // it in the parameters and also build the expected message from it.
    static const int porta = [] { return FakeManagerService().port(); }();
    return porta;
  }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  FakeManagerService fake_;
  std::function<TConsultaCadastroMotor(const TParametrosConsultaCadastro&)> motorAnterior_;
  std::function<std::unique_ptr<IConsultaCEP>()> cepAnterior_;
  CEPFalso* cep_ = nullptr;
  TF_SEFAZ* f = nullptr;
};

TEST_F(SEFAZ, OneActiveRegistrationFillsEveryFieldThroughTheService) {
  Bloco b;
  // Named and numeric entities both have to be decoded. &#227; is the small ã, which is why the
  // district is expected as "SãO" in the midst of capitals.
  b.xNome = "FRIGOR&Iacute;FICO BOA CARNE &amp; CIA LTDA";
  b.xFant = "BOA CARNE &#8211; MATRIZ";
  b.xLgr = "AV. S&Atilde;O JO&Atilde;O";
  b.xCpl = "GALP&Atilde;O 2";
  b.xBairro = "JARDIM S&#227;O PAULO";
  b.xMun = "S&Atilde;O PAULO";
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Consulta cadastro com uma ocorrência", {b}));
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  const TXMLCadastro& c = f->XMLCadastro;
  EXPECT_EQ(c.SituacaoRetorno, "111");
  EXPECT_EQ(c.MotivoRetorno, "Consulta cadastro com uma ocorrência");
  EXPECT_EQ(c.SituacaoCadastro, "1");
  EXPECT_EQ(c.Nome, "FRIGORÍFICO BOA CARNE & CIA LTDA");
  EXPECT_EQ(c.Fantasia, "BOA CARNE – MATRIZ");
  EXPECT_EQ(c.CNPJ, kCNPJ);
  EXPECT_EQ(c.IE, "110042490114");
  // The complement is added to the street after a comma, not kept in a field of its own.
  EXPECT_EQ(c.Endereco, "AV. SÃO JOÃO, GALPÃO 2");
  EXPECT_EQ(c.Numero, "1000");
  EXPECT_EQ(c.Bairro, "JARDIM SãO PAULO");
  EXPECT_EQ(c.Cidade, "SÃO PAULO");
  EXPECT_EQ(c.CEP, "01310-100");
  EXPECT_EQ(c.UF, "SP");
  EXPECT_EQ(c.RegimeApuracao, "NORMAL - REGIME PERIODICO DE APURACAO");
  EXPECT_EQ(c.CNAE, "1011201");
  // The raw reply is kept as received, with its entities still encoded, although the fields above
  // are decoded.
  EXPECT_EQ(c.XML, RetConsCad("111", "Consulta cadastro com uma ocorrência", {b}));
  EXPECT_EQ(f->L_nome->Caption(), c.Nome);
  EXPECT_EQ(f->R_endereco1->Caption(), "AV. SÃO JOÃO, GALPÃO 2 1000 JARDIM SãO PAULO SÃO PAULO-SP");
  EXPECT_EQ(f->L_cep->Caption(), "01310-100");
  EXPECT_EQ(f->LProgresso->Caption(), "Retorno: 111 - Consulta cadastro com uma ocorrência");

  // What went to the service: its path and fields, the headers, basic authentication.
  ASSERT_EQ(fake_.requests().size(), 1u);
  const auto r = fake_.requests()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/conscad");
  // Two numbers travel: cnpj is the company that asks, and CNPJConsCad is the taxpayer asked
  // about.
  EXPECT_EQ(r.params, (std::map<std::string, std::string>{
                          {"grupo", "FRIGO"}, {"cnpj", "98765432000198"}, {"CNPJConsCad", kCNPJ}, {"UF", "SP"}}));
  EXPECT_EQ(r.headers.at("encode"), "true");
  EXPECT_EQ(r.headers.at("cnpj"), "98765432000198");
  EXPECT_EQ(r.headers.at("grupo"), "FRIGO");
  EXPECT_EQ(r.user, "edoc");
  EXPECT_EQ(r.password, kSenhaServico);
}

TEST_F(SEFAZ, RegistryCases) {
  Bloco inativo;
  inativo.cSit = "0";
  Bloco semCidade;
  semCidade.xMun = std::string("-");
  Bloco semXMun;
  semXMun.xMun.reset();
  Bloco curto;
  // The hyphen goes after the first five characters. With four there is nothing to put behind it,
  // so "1310" becomes "1310-".
  curto.CEP = "1310";
  // In the exception reply the class name, the closing word, the bars and the semicolon are
  // dropped, which leaves a readable reason and no status. A 112 without any registration block
  // counts as a failure with its own explanation, not as an empty success.
  struct Caso {
    const char* nome;
    std::string retorno;
    int resultado;
    std::string situacaoCadastro, situacaoRetorno, motivo, cidade, cep;
  } casos[] = {
      {"111 inativo", RetConsCad("111", "Consulta cadastro com uma ocorrência", {inativo}), 1, "0", "111",
       "Consulta cadastro com uma ocorrência", "SAO PAULO", "01310-100"},
      {"cidade '-' vem da tabela de cidades da UF", RetConsCad("111", "Uma ocorrência", {semCidade}), 0, "1", "111",
       "Uma ocorrência", "SÃO PAULO", "01310-100"},
      {"sem xMun: a cidade vem da tabela", RetConsCad("111", "Uma ocorrência", {semXMun}), 0, "1", "111",
       "Uma ocorrência", "SÃO PAULO", "01310-100"},
      {"CEP curto: hífen no fim", RetConsCad("111", "Uma ocorrência", {curto}), 0, "1", "111", "Uma ocorrência",
       "SAO PAULO", "1310-"},
      {"outra situação", RetConsCad("259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), -1,
       "", "259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF", "", ""},
      {"exceção do serviço, limpa", "EspdManNFeException|Falha na consulta; Certificado vencido|exception", -1, "", "",
       "Falha na consulta Certificado vencido", "", ""},
      {"112 sem nenhum bloco", RetConsCad("112", "Consulta cadastro com mais de uma ocorrência"), -1, "", "112",
       "A consulta retornou 112 sem nenhum bloco de cadastro (infCad): Consulta cadastro com mais de uma ocorrência",
       "", ""},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case gets its own number, 11111111000100 and upwards, otherwise the first cached reply
    // would answer the cases after it.
    const std::string doc = std::to_string(11111111000100 + n++);
    fake_.setCadastro(doc, "SP", c.retorno);
    EXPECT_EQ(f->ConsultaCNPJ(doc, "SP", 1), c.resultado);
    EXPECT_EQ(f->XMLCadastro.SituacaoCadastro, c.situacaoCadastro);
    EXPECT_EQ(f->XMLCadastro.SituacaoRetorno, c.situacaoRetorno);
    EXPECT_EQ(f->XMLCadastro.MotivoRetorno, c.motivo);
    EXPECT_EQ(f->XMLCadastro.Cidade, c.cidade);
    EXPECT_EQ(f->XMLCadastro.CEP, c.cep);
    EXPECT_EQ(f->XMLCadastro.XML, c.retorno);
  }
}

TEST_F(SEFAZ, SeveralRegistrationsStopAtTheActiveOneOrAtTheClientsRegistration) {
  // The first block is inactive but has an address, the second is active without one, and the
  // third must not be reached. The record ends up with the second block's name and registration
  // and the first block's street.
  Bloco primeiro;
  primeiro.cSit = "0";
  primeiro.IE = "110042490999";
  primeiro.xNome = "FILIAL BAIXADA";
  primeiro.xLgr = "RUA VELHA";
  primeiro.CEP = "04500000";
  Bloco segundo;
  segundo.ender = false;  // no address: the first block's stays
  segundo.xNome = "FRIGORIFICO BOA CARNE LTDA";
  Bloco terceiro;
  terceiro.IE = "110042490333";
  terceiro.xNome = "NUNCA LIDO";
  const std::string retorno = RetConsCad("112", "Consulta cadastro com mais de uma ocorrência", {primeiro, segundo, terceiro});
  fake_.setCadastro(kCNPJ, "SP", retorno);

  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(f->XMLCadastro.SituacaoCadastro, "1");
  EXPECT_EQ(f->XMLCadastro.Nome, "FRIGORIFICO BOA CARNE LTDA");
  EXPECT_EQ(f->XMLCadastro.IE, "110042490114");
  EXPECT_EQ(f->XMLCadastro.Endereco, "RUA VELHA");
  EXPECT_EQ(f->XMLCadastro.CEP, "04500-000");
  EXPECT_EQ(f->XMLCadastro.XML, retorno);
  EXPECT_EQ(f->L_nome->Caption(), "FILIAL BAIXADA");  // only blocks with an address show

  // The client's own registration decides, even when it is not active.
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, CGC, INSCRICAO_ESTADUAL) "
      "VALUES (7, '12.345.678/0001-95', '110.042.490.999')");
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 1);
  EXPECT_EQ(f->XMLCadastro.Nome, "FILIAL BAIXADA");
  EXPECT_EQ(f->XMLCadastro.IE, "110042490999");
}

TEST_F(SEFAZ, ARepliedLookupIsServedFromTheCacheForADay) {
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Uma ocorrência", {Bloco()}));
  // The seeded rows surround the limits. Three days old, and exactly the start of the day two days
  // ago, are purged. One and a half days old stays. The row for kCNPJ, 1.2 days old, is too old to
  // serve and is replaced by the new reply.
  Sql("INSERT INTO TALVO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('1', 'SP', '<cStat>111</cStat>', SYSDATE - 3)");
  Sql("INSERT INTO TALVO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('2', 'SP', '<cStat>111</cStat>', TRUNC(SYSDATE) - 2)");
  Sql("INSERT INTO TALVO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('3', 'SP', '<cStat>111</cStat>', SYSDATE - 1.5)");
  Sql("INSERT INTO TALVO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('" + kCNPJ + "', 'SP', 'velho', SYSDATE - 1.2)");

  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(Consultas(), 1);
  // Rows up to the start of the day two days ago are purged; this number keeps only its new reply.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO WHERE CNPJ IN ('1', '2')"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO WHERE CNPJ = '3'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO WHERE CNPJ = '" + kCNPJ + "'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO WHERE CNPJ = '" + kCNPJ +
                  "' AND UF = 'SP' AND DATA > SYSDATE - 0.01 AND XML LIKE '%<cStat>111</cStat>%'"),
            1);

  // The service now answers differently, so the reason text tells whether a result came from the
  // cache or from a new request.
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Outra resposta", {Bloco()}));
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(Consultas(), 1);  // no request
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno, "Uma ocorrência");
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "RS", 1), -1);  // another state is another lookup
  EXPECT_EQ(Consultas(), 2);

  // A cached reply older than a day, or one without cStat, is asked again.
  Sql("UPDATE TALVO.CACHE_CADASTRO SET DATA = SYSDATE - 1.01 WHERE CNPJ = '" + kCNPJ + "' AND UF = 'SP'");
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(Consultas(), 3);
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno, "Outra resposta");
  // This row is fresh, so what forces a new request is the lack of a status in its text.
  Sql("UPDATE TALVO.CACHE_CADASTRO SET XML = 'sem status' WHERE CNPJ = '" + kCNPJ + "' AND UF = 'SP'");
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(Consultas(), 4);
}

TEST_F(SEFAZ, LongRepliesAndRepliesWithoutStatusAreNotCached) {
  Bloco grande;
  // This name alone fills the limit of 4000 characters, so the full reply exceeds it. The lookup
  // must still succeed; the reply is simply not stored.
  grande.xFant = std::string(4000, 'X');
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Uma ocorrência", {grande}));
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(f->XMLCadastro.Fantasia.size(), 4000u);
  fake_.setCadastro("22222222000100", "SP", "EXCEPTION|Serviço indisponível");
  EXPECT_EQ(f->ConsultaCNPJ("22222222000100", "SP", 1), -1);
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno, "Serviço indisponível");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO"), 0);
  // 4000 characters, accents counted once, still fit.
  Bloco justo;
  justo.xFant = "Ã";
  const std::string base = RetConsCad("111", "Uma ocorrência", {justo});
  size_t caracteres = 0;
  // In UTF-8 a byte whose top bits are 10 continues a character, so counting the other bytes
  // counts characters. "Ã" takes two bytes and counts once.
  for (unsigned char ch : base) caracteres += (ch & 0xC0) != 0x80;
  // The base already contains one "Ã", so adding 4000 minus its length in A's gives exactly 4000
  // characters. In bytes it is 4002, because of that letter and the ê of the reason, so a limit
  // measured in bytes would refuse it.
  justo.xFant = std::string(4000 - caracteres, 'A') + "Ã";
  const std::string exato = RetConsCad("111", "Uma ocorrência", {justo});
  fake_.setCadastro("33333333000100", "SP", exato);
  EXPECT_EQ(f->ConsultaCNPJ("33333333000100", "SP", 1), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO WHERE CNPJ = '33333333000100'"), 1);
}

TEST_F(SEFAZ, FailuresEndInTheRecordAndNeverShowAPassword) {
  // Each case breaks one thing, and the end of the loop restores all of them, so the cases do not
  // build on each other. The same number can be reused because failures are not cached.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::string motivo;  // its beginning
  } casos[] = {
      {"senha recusada", [&] { fake_.setCredentials("edoc", "outra"); }, "HTTP/1.1 401 Unauthorized"},
      {"erro do servidor", [&] { fake_.setStatus(500); }, "HTTP/1.1 500 Internal Server Error"},
      {"sem parâmetros", [&] { Sql("DELETE TALVO_NFE.PARAMETROS"); }, "Parametros NFE não configurado para a empresa"},
      {"serviço fora do ar", [&] { Parametros("M", "127.0.0.1", PortaFechada()); },
       "Falha de comunicação com http://127.0.0.1:" + std::to_string(PortaFechada()) + "/ManagerAPIWeb/nfe/conscad: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), -1);
    EXPECT_EQ(f->XMLCadastro.SituacaoRetorno, "");
    // Just the beginning is compared, since the text after the address in a connection failure
    // depends on the system.
    EXPECT_EQ(f->XMLCadastro.MotivoRetorno.substr(0, c.motivo.size()), c.motivo);
    // The two spaces after the colon come from the empty status between them.
    EXPECT_EQ(f->LProgresso->Caption(), "Retorno:  - " + f->XMLCadastro.MotivoRetorno);
    // A password could surface in the reason, in the raw reply or on the label, so all three are
    // searched for both.
    for (const std::string& texto : {f->XMLCadastro.MotivoRetorno, f->XMLCadastro.XML, f->LProgresso->Caption()}) {
      EXPECT_EQ(texto.find(kSenhaServico), std::string::npos) << texto;
      EXPECT_EQ(texto.find(kSenhaCertificado), std::string::npos) << texto;
    }
    fake_.setCredentials("edoc", kSenhaServico);
    fake_.setStatus(0);
    Parametros("M", "127.0.0.1");
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO"), 0);
}

TEST_F(SEFAZ, TheHostKeepsItsSchemeAndABareOneGetsHttp) {
  fake_.setCadastroPadrao(RetConsCad("111", "Uma ocorrência", {Bloco()}));
  // The outer spaces must be trimmed and the scheme not added a second time, otherwise the request
  // would not reach the fake.
  Parametros("M", "  http://127.0.0.1 ");
  EXPECT_EQ(f->ConsultaCNPJ("44444444000100", "SP", 1), 0);
  EXPECT_EQ(Consultas(), 1);
  // The secure scheme is kept: the plain fake cannot answer it, and the reason names the address.
  Parametros("M", "https://127.0.0.1");
  EXPECT_EQ(f->ConsultaCNPJ("55555555000100", "SP", 1), -1);
  EXPECT_EQ(Consultas(), 1);
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno.rfind("Falha de comunicação com https://127.0.0.1:" +
                                                   std::to_string(fake_.port()) + "/ManagerAPIWeb/nfe/conscad: ",
                                               0),
            0u)
      << f->XMLCadastro.MotivoRetorno;
}

TEST_F(SEFAZ, OtherMessengersAskTheServiceWithoutHeadersAndNGoesThroughTheEngine) {
  // The fake's credentials are cleared because a lookup with an empty messenger sends no
  // authorization header.
  fake_.setCredentials("", "");
  fake_.setCadastroPadrao(RetConsCad("111", "Uma ocorrência", {Bloco()}));
  Parametros("", "127.0.0.1");
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  ASSERT_EQ(fake_.requests().size(), 1u);
  EXPECT_EQ(fake_.requests()[0].headers.count("encode"), 0u);
  EXPECT_EQ(fake_.requests()[0].headers.count("authorization"), 0u);

  std::vector<std::string> chamadas;
  TParametrosConsultaCadastro recebidos;
  // The hook refers to local variables of this test, so it must not outlive it; TearDown puts the
  // earlier factory back. The exception for PR shows that an engine failure ends as a -1 with its
  // message as the reason, not as a throw.
  TF_SEFAZ::CriaMotorCadastro = [&](const TParametrosConsultaCadastro& p) -> TConsultaCadastroMotor {
    recebidos = p;
    return [&](const std::string& d, const std::string& t, const std::string& uf) {
      chamadas.push_back(d + "|" + t + "|" + uf);
      if (uf == "PR") throw std::runtime_error("Certificado digital não encontrado: /certificados/frigo.pfx");
      return RetConsCad("111", "Consulta pelo componente", {Bloco()});
    };
  };
  Parametros("N", "127.0.0.1");
  EXPECT_EQ(f->ConsultaCNPJ("66666666000100", "SP", 1), 0);
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno, "Consulta pelo componente");
  EXPECT_EQ(f->ConsultaCNPJ("66666666000100", "PR", 1), -1);
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno, "Certificado digital não encontrado: /certificados/frigo.pfx");
  EXPECT_EQ(chamadas, (std::vector<std::string>{"66666666000100|CNPJ|SP", "66666666000100|CNPJ|PR"}));
  // The engine is set up for the company that asks, not for the number looked up.
  EXPECT_EQ(recebidos.cgc, "98765432000198");
  EXPECT_EQ(recebidos.uf, "SP");
  EXPECT_EQ(recebidos.caminhoCertificado, "/certificados/frigo.pfx");
  EXPECT_EQ(recebidos.senhaCertificado, kSenhaCertificado);
  EXPECT_EQ(fake_.requests().size(), 1u);  // nothing more went to the service
  // Replies from the engine are cached like those of the service. The count is 1 because the
  // failed PR lookup stored nothing.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CACHE_CADASTRO WHERE CNPJ = '66666666000100'"), 1);
}

TEST_F(SEFAZ, TheEngineInProcessWithoutItsSettingsSaysWhy) {
  // The ordinary factory runs here. The reason depends on the engine, so the test asks just that
  // there is one, that it hides the certificate password and that no request goes to the service
  // instead.
  TF_SEFAZ::CriaMotorCadastro = motorAnterior_;
  Parametros("N", "127.0.0.1");
  EXPECT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), -1);
  EXPECT_FALSE(f->XMLCadastro.MotivoRetorno.empty());
  EXPECT_EQ(f->XMLCadastro.MotivoRetorno.find(kSenhaCertificado), std::string::npos);
  EXPECT_EQ(Consultas(), 0);
}

// --- the dialog ---------------------------------------------------------------

class SEFAZDialogo : public SEFAZ {
protected:
  // Shows the dialog for a new company; the step plays the user.
  int Novo(std::function<int(TF_SEFAZ&)> passo) {
    // The handler has to be registered before the lookup opens the dialog. Its return value is the
    // dialog's modal result.
    dialogs->On("TF_SEFAZ", [passo](ui::Form& form) { return passo(static_cast<TF_SEFAZ&>(form)); });
    return f->ConsultaNovoCNPJ(kCNPJ, 1);
  }
};

TEST_F(SEFAZDialogo, FoundPostalCodeOffersBothAddressesAndConfirmTakesTheChosenOne) {
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Uma ocorrência", {Bloco()}));
  const int r = Novo([&](TF_SEFAZ& d) {
    EXPECT_EQ(d.LTipoDocumento->Caption(), "CNPJ");
    EXPECT_EQ(d.edDocumento->Text(), kCNPJ);
    EXPECT_TRUE(d.edDocumento->ReadOnly());
    EXPECT_FALSE(d.Panel1->Visible());
    // Measured while the address panel is hidden. Showing the panel must add its height to the
    // form and nothing more.
    const int baixa = d.ClientHeight();
    EXPECT_EQ(d.cmbUF->Items().size(), 27u);
    d.cmbUF->SetText("SP");
    d.cxButton1->Click();
    // The postal lookup receives the code with its hyphen, as the record holds it and not as the
    // reply sent it.
    EXPECT_EQ(cep_->consultados, std::vector<std::string>{"01310-100"});
    EXPECT_TRUE(d.Panel1->Visible());
    EXPECT_EQ(d.ClientHeight(), baixa + d.Panel1->Height());
    EXPECT_EQ(d.LProgresso->Caption(), "Escolha o endereço e clique em \"Confirmar\".");
    EXPECT_EQ(d.R_endereco1->Caption(), "AV PAULISTA 1000 BELA VISTA SAO PAULO-SP");
    // The postal answer has no house number, and its caption must not leave a gap for it.
    EXPECT_EQ(d.R_endereco2->Caption(), "RUA AUGUSTA CONSOLACAO SAO PAULO-SP");
    EXPECT_TRUE(d.R_endereco2->Enabled());
    EXPECT_TRUE(d.R_endereco1->Checked());
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_SEFAZ").empty());
    if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
      EXPECT_TRUE(ui::GrabToPng(&d, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_SEFAZ.png"));
    }
    d.R_endereco2->SetChecked(true);
    d.b_confirmar->Click();
    return d.GetModalResult();
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(f->XMLCadastro.Endereco, "RUA AUGUSTA");
  EXPECT_EQ(f->XMLCadastro.Bairro, "CONSOLACAO");
  EXPECT_EQ(f->XMLCadastro.Cidade, "SAO PAULO");
  // Taking the postal address clears the registry's number, since 1000 belonged to the other
  // street. The name is not part of the choice and stays.
  EXPECT_EQ(f->XMLCadastro.Numero, "");
  EXPECT_EQ(f->XMLCadastro.Nome, "FRIGORIFICO BOA CARNE LTDA");
}

TEST_F(SEFAZDialogo, PostalCodeOutcomes) {
  Bloco inativo;
  inativo.cSit = "0";
  fake_.setCadastroPadrao(RetConsCad("111", "Uma ocorrência", {inativo}));
  // The registration is inactive, which alone would give 1, so the postal outcome decides the
  // final result: not found gives 3, an unreachable service passes its own 9 on, and found gives
  // 0.
  struct Caso {
    const char* nome;
    int cep;  // the postal-code service's answer
    int resultado;
    bool painel;
    std::string progresso;
  } casos[] = {
      {"não encontrado", -1, 3, true, "CEP não encontrado!"},
      {"serviço fora", 9, 9, false,
       "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar novamente."},
      {"encontrado: o resultado passa a 0", 0, 0, true, "Escolha o endereço e clique em \"Confirmar\"."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The question is expected just where the postal service fails. Answering No closes the dialog
    // with mrCancel, yet the result is still 9.
    if (!c.painel) messages->ExpectDlg("Deseja efetuar nova consulta?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
    const int r = Novo([&](TF_SEFAZ& d) {
      // The answer is set inside the step because the fake belongs to the form; the step changes
      // it before the click that triggers the lookup.
      cep_->resposta = c.cep;
      d.cmbUF->SetText("SP");
      d.cxButton1->Click();
      EXPECT_EQ(d.Panel1->Visible(), c.painel);
      EXPECT_EQ(d.LProgresso->Caption(), c.progresso);
      if (c.cep == -1) {
        EXPECT_EQ(d.R_endereco2->Caption(), "CEP não encontrado!");
        EXPECT_FALSE(d.R_endereco2->Enabled());
      }
      if (c.painel) {
        d.b_confirmar->Click();
        EXPECT_EQ(d.GetModalResult(), ui::mrOk);
      } else {
        EXPECT_EQ(d.GetModalResult(), ui::mrCancel);
      }
      return d.GetModalResult();
    });
    EXPECT_EQ(r, c.resultado);
    EXPECT_EQ(f->XMLCadastro.Endereco, "AV PAULISTA");  // the registry's address was kept
  }
}

TEST_F(SEFAZDialogo, AFailedLookupAsksToTryAgain) {
  fake_.setCadastro(kCNPJ, "RS", RetConsCad("259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Uma ocorrência", {Bloco()}));
  messages->ExpectDlg("Deseja efetuar nova consulta?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  const int r = Novo([&](TF_SEFAZ& d) {
    d.cmbUF->SetText("RS");
    d.cxButton1->Click();
    // Answering Yes keeps the dialog open with the focus on the state, so the second attempt below
    // happens in the same session.
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    EXPECT_EQ(d.ActiveControl(), d.cmbUF);
    EXPECT_EQ(d.LProgresso->Caption(),
              "Retorno: 259 - Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
    d.cmbUF->SetText("SP");
    d.cxButton1->Click();
    d.b_confirmar->Click();
    return d.GetModalResult();
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(f->XMLCadastro.UF, "SP");
}

TEST_F(SEFAZDialogo, ClosingBeforeAnyLookupFindsNothingEvenAfterAnEarlierLookup) {
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Uma ocorrência", {Bloco()}));
  // Leaves a successful result in the form. Cancelling the dialog afterwards must not return that
  // earlier 0.
  ASSERT_EQ(f->ConsultaCNPJ(kCNPJ, "SP", 1), 0);
  EXPECT_EQ(Novo([](TF_SEFAZ&) { return ui::mrCancel; }), -1);
}

TEST_F(SEFAZDialogo, TheStateIsChosenFromTheListOnlyAndWithoutPostalLookupTheRegistryAddressStays) {
  TF_SEFAZ::CriaConsultaCEP() = nullptr;
  // The form from SetUp was made with the fake postal lookup, so it is replaced by one made after
  // the factory was cleared. TearDown frees the new one through f.
  ui::Free(f);
  f = ui::Form::Create<TF_SEFAZ>(app.get());
  fake_.setCadastro(kCNPJ, "SP", RetConsCad("111", "Uma ocorrência", {Bloco()}));
  messages->ExpectDlg("A função \"Validando CEP\" ainda não está disponível nesta versão do sistema.",
                      ui::mtInformation, ui::mbOK);
  const int r = Novo([&](TF_SEFAZ& d) {
    d.cmbUF->SetFocus();
    d.SendKey(Qt::Key_S, Qt::NoModifier, "S");
    EXPECT_EQ(d.cmbUF->ItemIndex(), -1);  // typing does not pick a state
    d.cmbUF->SetText("SP");
    d.cxButton1->Click();
    EXPECT_TRUE(d.Panel1->Visible());
    // The panel still opens so that the user can confirm, but the second address cannot be chosen
    // because there is no lookup to fill it.
    EXPECT_FALSE(d.R_endereco2->Enabled());
    d.b_confirmar->Click();
    return d.GetModalResult();
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(f->XMLCadastro.Endereco, "AV PAULISTA");
}

}  // namespace
