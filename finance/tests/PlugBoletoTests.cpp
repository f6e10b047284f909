// The slip registration client against an HTTPS fake of the service: the
// round trip from registration to the stored and printed PDF, what a
// request carries, how each kind of reply is reported, and the text helpers.
#include <nlohmann/json.hpp>

#include "finance/U_PlugBoleto.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/tests/BoletoTestSupport.h"
#include "finance/tests/FakePlugBoleto.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Controls.h"

using namespace boleto_teste;
using namespace plugboleto_teste;

namespace {

// Runs the client against the fake, with its settings source and its wait replaced. Both
// replacements capture the fixture, so TearDown must put the former ones back before the object
// goes away.
class PlugBoleto : public BoletoFixture {
protected:
  void SetUp() override {
    BoletoFixture::SetUp();
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM', TIPO_IMPRESSAO_PLUGBOLETO = 2");
    // The source returns config as it is at the moment of the call, so a test may change config
    // after SetUp and the client still sees it.
    configAnterior_ = DefineConfiguracaoPlugBoleto([this] { return config; });
    // Waits are recorded instead of slept, which lets a test count them and keeps the timeout case
    // quick.
    esperaAnterior_ = DefineEsperaPlugBoleto([this](int ms) { esperas.push_back(ms); });
    config = fake.Configuracao();
  }
  void TearDown() override {
    // The queries go first, so that none is still open when the base fixture tears down.
    consultas_.reset();
    DefineConfiguracaoPlugBoleto(configAnterior_);
    DefineEsperaPlugBoleto(esperaAnterior_);
    BoletoFixture::TearDown();
  }

  // A title of the registering account with its nosso número.
  int TituloPM(const std::string& nosso, double valor = 1234.50) {
    // The default value of 1234.50 comes back in other tests as "1.234,50" in the request and as
    // 1234.5 in the stored row.
    const int t = Titulo(237, valor);
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :n, SEQUENCIAL_CONTA_CORRENTE = 237 "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :t",
        {{"n", nosso}, {"t", t}});
    return t;
  }

  // The slip data of one title as the slip dialog reads it, and the bank's observation.
  struct Consultas {
    explicit Consultas(db::Database* base) : titulos(base), obs(base), solicita(base) {
      titulos.SQL().SetText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto(false));
      obs.SQL().SetText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco());
      // The observation depends on the current row of titulos, so its parameters are filled at
      // each opening and titulos must be open by then. The handler captures this, so the object
      // has to stay where it was built; Q holds it by unique_ptr.
      obs.BeforeOpen = [this](db::DataSet&) {
        obs.ParamByName("BANCO").SetValue(titulos.FieldByName("CODIGO_BANCO").Value());
        obs.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(titulos.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
      };
      // There is no filter: solicita covers every title in the table, whichever one Abre was
      // given.
      solicita.SQL().SetText(
          "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM TALVO_FIN.TITULO_RECEBER "
          "ORDER BY SEQUENCIAL_TITULO_RECEBER");
    }
    // Closing before opening makes both queries read the table again, which is how a test sees an
    // integration id stored since the last call. The observation query is left for the client to
    // open.
    void Abre(int titulo, double dataBase) {
      titulos.Close();
      titulos.ParamByName("OPCAO_VALOR").SetAsInteger(0);
      titulos.ParamByName("DATA_BASE").SetAsDateTime(dataBase);
      titulos.ParamByName("TITULO_RECEBER").SetAsInteger(titulo);
      titulos.Open();
      solicita.Close();
      solicita.Open();
    }
    db::Query titulos, obs, solicita;
  };
  // Each call destroys the previous set, so a reference from an earlier Q must not be used after a
  // new one.
  Consultas& Q(int titulo) {
    consultas_ = std::make_unique<Consultas>(&DataModule_Library->Database1);
    consultas_->Abre(titulo, hoje);
    return *consultas_;
  }

  std::string Blob(const std::string& sql) {
    // A null column comes back as "<null>", which keeps it apart from an empty blob.
    const db::Value v = Valor(sql);
    return v.IsNull() ? std::string("<null>") : std::string(v.AsBlob().begin(), v.AsBlob().end());
  }

  FakePlugBoleto fake;
  TConfiguracaoPlugBoleto config;
  std::vector<int> esperas;

private:
  FonteConfiguracaoPlugBoleto configAnterior_;
  EsperaPlugBoleto esperaAnterior_;
  std::unique_ptr<Consultas> consultas_;
};

// The ordered type keeps the keys as they were sent; plain nlohmann::json would sort them and the
// check of their order would mean nothing.
nlohmann::ordered_json Corpo(const Pedido& p) { return nlohmann::ordered_json::parse(p.corpo); }

}  // namespace

TEST_F(PlugBoleto, RegisteredQueriedStoredAndPrintedWithTheServedBytes) {
  const int t = TituloPM("501");
  Consultas& q = Q(t);
  IncluirBoletosPlugBoleto(q.titulos, q.obs, nullptr);
  EXPECT_EQ(Valor("SELECT ID_INTEGRACAO_PLUGBOLETO || '|' || TIPO_REMESSA FROM TALVO_FIN.TITULO_RECEBER").AsString(),
            "ID-501|PM");
  // A title the service knows is never registered again.
  q.Abre(t, hoje);
  // The query was reopened, so the client now sees ID-501 on the title. The count of one request
  // below covers both calls.
  IncluirBoletosPlugBoleto(q.titulos, q.obs, nullptr);
  EXPECT_EQ(fake.Pedidos("POST", "/api/v1/boletos/lote").size(), 1u);

  fake.pronto = 2;  // the PDF is there at the third look
  q.Abre(t, hoje);
  ConsultarBoletosPlugBoleto(q.solicita, "FINANCEIRO", "TITULOS_RECEBER", "Cliente pediu segunda via");
  // With pronto at 2 the first two looks find nothing and each is followed by a wait; the third
  // succeeds, so there are two intervals and not three.
  EXPECT_EQ(esperas, (std::vector<int>{kIntervaloDownloadPlugBoletoMs, kIntervaloDownloadPlugBoletoMs}));
  ASSERT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 1);
  EXPECT_EQ(Blob("SELECT BOLETO_IMPRESSO FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), fake.pdf);
  // Origin M belongs to this road, FINANCEIRO with TITULOS_RECEBER; the document manager's road in
  // the next test stores A.
  EXPECT_EQ(Valor("SELECT NOME_ARQUIVO || '|' || ORIGEM || '|' || VALOR_BOLETO || '|' || JUSTIFICATIVA "
                  "FROM TALVO_FIN.TITULO_RECEBER_BOLETO")
                .AsString(),
            "pb_" + db::FormatDateTime("dd-mm-yyyy", hoje) + "_ID-501.pdf|M|1234.5|Cliente pediu segunda via");
  // The requests are taken before ImprimirBoletosPlugBoleto runs, so the single one counted comes
  // from the query step.
  const auto pedidoImpressao = fake.Pedidos("POST", "/api/v1/boletos/impressao/lote");
  ASSERT_EQ(pedidoImpressao.size(), 1u);
  // The whole body is compared, key order and spacing included. TipoImpressao is 0 here although
  // SetUp gave the account 2.
  EXPECT_EQ(pedidoImpressao[0].corpo, R"({"TipoImpressao":0,"Boletos":["ID-501"]})");

  ImprimirBoletosPlugBoleto(q.solicita, "Print", "", nullptr);
  EXPECT_EQ(desktop, (std::vector<std::string>{"print VELMORRAPlugBoleto.pdf"}));
  EXPECT_EQ(Ler(ultimoArquivo), fake.pdf);
  const auto consultas = fake.Pedidos("GET", "/api/v1/boletos");
  EXPECT_EQ(consultas.back().consulta, "IdIntegracao=ID-501");
}

TEST_F(PlugBoleto, TheDocumentManagersRoadStoresOnlyForTitlesWithoutASlip) {
  const int comBoleto = TituloPM("601"), semBoleto = TituloPM("602");
  // The ids are written directly, so this test needs no registration request.
  GravaIdIntegracaoPlugBoleto("ID-601", comBoleto, "PM");
  GravaIdIntegracaoPlugBoleto("ID-602", semBoleto, "PM");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
      "ORIGEM) VALUES (90, :t, 'antigo.pdf', 'A')",
      {{"t", comBoleto}});
  // Q opens titulos for comBoleto alone, but solicita lists both titles, so both pass through the
  // call below.
  Consultas& q = Q(comBoleto);
  ConsultarBoletosPlugBoleto(q.solicita, "GESTAO_VENDAS", "E-DOC", "");
  auto linhas = [this](int titulo) {
    // Count, name and origin in one string show at once whether a row was added or replaced:
    // "1:antigo.pdf:A" means the old slip stayed as it was.
    return Valor("SELECT COUNT(*) || ':' || MAX(NOME_ARQUIVO) || ':' || MAX(ORIGEM) FROM TALVO_FIN.TITULO_RECEBER_BOLETO "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                 {{"t", titulo}})
        .AsString();
  };
  EXPECT_EQ(linhas(comBoleto), "1:antigo.pdf:A");
  EXPECT_EQ(linhas(semBoleto), "1:pb_" + db::FormatDateTime("dd-mm-yyyy", hoje) + "_ID-602.pdf:A");
}

TEST_F(PlugBoleto, APdfThatNeverComesFailsAfterTheWaitAndStoresNothing) {
  const int t = TituloPM("701");
  GravaIdIntegracaoPlugBoleto("ID-701", t, "PM");
  // Far more looks than the wait allows, so the PDF stays unready until the client gives up.
  fake.pronto = 1000;
  config.TempoEsperaMs = 3000;
  Consultas& q = Q(t);
  try {
    ConsultarBoletosPlugBoleto(q.solicita, "FINANCEIRO", "TITULOS_RECEBER", "");
    // Reached only if the call returns without an error.
    FAIL() << "sem erro";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "O PDF dos boletos (protocolo PROT1) não ficou pronto no serviço em 3 segundos. Tente novamente.");
  }
  // Since nothing really sleeps, the 3000 ms have to be added up from the intervals asked for. A
  // limit taken from the clock would let the loop go round many more times than three.
  EXPECT_EQ(esperas.size(), 3u);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 0);
}

TEST_F(PlugBoleto, AnUnconfiguredServiceNamesTheMissingSettingsAndSendsNothing) {
  // A fresh configuration drops what SetUp took from the fake. Only UrlApiPlugBoleto is then
  // filled in, so the message must list the other four settings and leave that one out.
  config = TConfiguracaoPlugBoleto{};
  config.UrlApiPlugBoleto = "https://127.0.0.1:1";
  const int t = TituloPM("801");
  Consultas& q = Q(t);
  try {
    IncluirBoletosPlugBoleto(q.titulos, q.obs, nullptr);
    FAIL() << "sem erro";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "O serviço de registro de boletos (PlugBoleto) não está configurado nesta instalação. Informe nas "
              "configurações: UrlDownloadPlugBoleto, CnpjIntegradorPlugBoleto, TokenIntegradorPlugBoleto, "
              "CnpjCedentePlugBoleto.");
  }
  EXPECT_TRUE(fake.Pedidos().empty());
}

TEST_F(PlugBoleto, ARegistrationCarriesTheHeadersAndEveryKeyInTheServicesForm) {
  // The service reads Brazilian amounts and dates whatever the workstation uses.
  db::FormatSettings& fs = db::DefaultFormatSettings();
  // These settings are shared by the whole process. They are put back right after the call, before
  // the first ASSERT, because a failed ASSERT leaves the test at once and would pass the changed
  // formats on to later tests.
  const db::FormatSettings antes = fs;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  fs.ShortDateFormat = "yyyy-mm-dd";
  // Accents and the euro sign show that the text arrives as UTF-8 with nothing replaced.
  Sql("UPDATE TALVO_FIN.CLIENTE SET RAZAO_SOCIAL = 'Açougue São José € Ltda' WHERE CODIGO_CLIENTE = 1");
  const int t = TituloPM("901");
  Consultas& q = Q(t);
  IncluirBoletosPlugBoleto(q.titulos, q.obs, nullptr);
  fs = antes;

  const auto pedidos = fake.Pedidos("POST", "/api/v1/boletos/lote");
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].contentType, "application/json; charset=utf-8");
  EXPECT_EQ(pedidos[0].cnpjSh, "01001001000113");
  EXPECT_EQ(pedidos[0].tokenSh, "f22b97c0c9a3d41ac0a3875aba69e5aa");
  EXPECT_EQ(pedidos[0].cnpjCedente, "11222333000181");
  const auto corpo = Corpo(pedidos[0]);
  ASSERT_TRUE(corpo.is_array());
  ASSERT_EQ(corpo.size(), 1u);
  const auto& b = corpo[0];
  std::vector<std::string> chaves, esperadas;
  for (const auto& [k, v] : b.items()) chaves.push_back(k);
  // The expected keys come from the field map itself, so a new entry there is followed here in its
  // place; only the total of 58 has to be changed by hand.
  for (size_t i = 0; i < MapaCamposBoleto().Count(); ++i) esperadas.push_back(MapaCamposBoleto()[i].NomeColunaAPI());
  EXPECT_EQ(chaves, esperadas);
  EXPECT_EQ(chaves.size(), 58u);
  // Samples of the conversions: 1234.50 must arrive as "1.234,50" even with the point set as
  // decimal separator above. Each name listed must be a key of the body, because reading an absent
  // key from a const nlohmann object is undefined.
  const std::map<std::string, std::string> valores = {
      {"TituloValor", "1.234,50"},
      {"SacadoNome", "Açougue São José € Ltda"},
      {"SacadoCPFCNPJ", "12345678000195"},
      {"SacadoEnderecoCep", "79002000"},
      {"SacadoEnderecoPais", "Brasil"},
      {"SacadoEnderecoNumero", ""},  // a column the query does not have
      {"SacadoTelefone", ""},
      {"TituloCodDesconto", ""},     // a key without a column
      {"TituloNossoNumero", "901"},
      {"TituloValorMultaTaxa", "2"},
      {"TituloPrazoProtesto", "5"},
      {"TituloDataEmissao", db::FormatDateTime("dd/mm/yyyy", hoje, db::FormatSettings{})},
      {"CedenteContaNumero", "0012345"},
      {"CedenteContaCodigoBanco", "237"},
  };
  for (const auto& [k, v] : valores) EXPECT_EQ(b[k], v) << k;
}

TEST_F(PlugBoleto, TheObservationBecomesUpToEightMessagesBySentence) {
  // The value of 1500 makes the fine easy to follow: at the 2 percent rate, <valor_multa> becomes
  // 30,00.
  const int t = TituloPM("902", 1500);
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) "
      "VALUES (1, 'A', 'N')");
  // The complement '1234.50' is the source of the rebate sentence, where it appears as R$1.234,50
  // in place of <valor abatimento>.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
      "COMPLEMENTO) VALUES (1, :t, 1, '1234.50')",
      {{"t", t}});
  Consultas& q = Q(t);
  // Eighty characters against a limit of 70 per message: the sentence is cut, and the rest is
  // dropped, not carried into the next message.
  const std::string longa(80, 'x');
  struct Caso {
    std::string observacao;
    std::vector<std::string> mensagens;
  } casos[] = {
      {"Nao receber apos o vencimento. Multa de R$ <valor_multa>. Protestar em cinco dias",
       {"Nao receber apos o vencimento.", "Multa de R$ 30,00.", "Protestar em cinco dias"}},
      {longa + ". Fim.", {std::string(70, 'x'), "Fim."}},
      {"Abatimento:<valor abatimento>. Obrigado.",
       {"Abatimento: Conceder Abatimento de R$1.234,50 sobre o Valor do Titulo.", "Obrigado."}},
      {"Atenção: não aceitar cheque.\r\nCobrança bancária.", {"Atencao: nao aceitar cheque.", "Cobranca bancaria."}},
      {"Um. Dois. Tres. Quatro. Cinco. Seis. Sete. Oito. Nove.",
       {"Um.", "Dois.", "Tres.", "Quatro.", "Cinco.", "Seis.", "Sete.", "Oito."}},
      {"   ", {}},
  };
  for (const Caso& c : casos) {
    db::Query obs(&DataModule_Library->Database1);
    // Selecting a parameter from DUAL gives each case its own observation without touching the
    // bank's row, so q.obs is not used here.
    obs.SQL().SetText("SELECT :OBS OBSERVACAO_BOLETO FROM DUAL");
    obs.ParamByName("OBS").SetAsString(c.observacao);
    // The body is built without sending anything, and the same open titulos serves all the cases.
    const auto lista = nlohmann::ordered_json::parse(MontaJsonBoletos(q.titulos, MapaCamposBoleto(), obs));
    std::vector<std::string> mensagens;
    // Going to 9 is what catches a message beyond the eighth, as in the case of nine sentences.
    for (int i = 1; i <= 9; ++i) {
      char chave[32];
      std::snprintf(chave, sizeof chave, "TituloMensagem%02d", i);
      // Absent keys are skipped, while a key with an empty text would be counted. The observation
      // of blanks must therefore produce no message key at all.
      if (lista[0].contains(chave)) mensagens.push_back(lista[0][chave]);
    }
    EXPECT_EQ(mensagens, c.mensagens) << c.observacao;
  }
}

// Each reply of the registration is reported, in the log when there is one,
// else in a message; the loop goes on with the next title.
TEST_F(PlugBoleto, EveryRegistrationReplyIsReported) {
  const std::string falhaJson =
      R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"CedenteContaNumero":"N\u00famero inv\u00e1lido \u20ac"}}}]}})";
  struct Caso {
    const char* nome;
    Resposta resposta;
    bool comLog;
    // Whole lines are compared, including the blank that ends some of them.
    std::vector<std::string> log;            // lines in the log
    std::vector<std::string> mensagens;       // boxes, in order
    bool mostraCorpo = false;                 // a plain box with the reply's body first
    // True for the plain 200 alone. A 200 that carries _falha and a 201 both leave the id empty,
    // so neither the status by itself nor any 2xx counts as success.
    bool registra = false;
  } casos[] = {
      {"200 success, log", {200, ""}, true, {"Boleto com título nosso número 100 foi incluído."}, {}, false, true},
      {"200 _falha, log", {200, falhaJson}, true, {"Ocorreu um erro:\"CedenteContaNumero\":\"Número inválido €\""}, {}},
      {"200 _falha, no log", {200, falhaJson}, false, {},
       {"Boleto 100 não Gerado. Ocorreu um erro:\"CedenteContaNumero\":\"Número inválido €\""}},
      {"400, log", {400, R"({"_mensagem":"campos"})"}, true,
       {"Boleto com o título nosso número 100 não foi incluído. ",
        "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. "},
       {" Boleto 100 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
        "Número. Campos Obrigatórios."}},
      {"400, no log", {400, R"({"_mensagem":"campos"})"}, false, {},
       {" Boleto 100 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
        "Número. Campos Obrigatórios."},
       true},
      {"403, log", {403, "negado"}, true,
       {"Boleto com título nosso número 100 não foi incluído. ", "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "},
       {}},
      {"403, no log", {403, "negado"}, false, {},
       {" Boleto 100 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}},
      {"500, log", {500, "pane"}, true,
       {"Boleto com título nosso número 100 não foi incluído. O serviço respondeu HTTP/1.1 500 Internal Server Error: pane"},
       {}},
      {"500, no log", {500, "pane"}, false, {},
       {"Boleto com título nosso número 100 não foi incluído. O serviço respondeu HTTP/1.1 500 Internal Server Error: pane"}},
      {"201, log", {201, "{}"}, true,
       {"Boleto com título nosso número 100 não foi incluído. O serviço respondeu HTTP/1.1 201 Created: {}"}, {}},
  };
  const int t = TituloPM("100");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Without this reset, the id stored by the first case would make the client skip the title in
    // all the later ones.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, TIPO_REMESSA = NULL");
    fake.registro.clear();
    // Replies are kept by nosso número. With an empty body none is set, and the fake gives its
    // ordinary success.
    if (!c.resposta.corpo.empty()) fake.registro["100"] = c.resposta;
    // The box with the raw body is queued first because it must appear before the warnings.
    if (c.mostraCorpo) messages->ExpectShowMessage(c.resposta.corpo);
    for (const std::string& m : c.mensagens) messages->ExpectDlg(m, ui::mtWarning, ui::mbOK);
    ui::RichLog log(nullptr, "log");
    // Opened after the reset, so the query reads the cleared id.
    Consultas& q = Q(t);
    // A null log is what sends the report to message boxes. With a log, the 400 case still shows a
    // box as well.
    IncluirBoletosPlugBoleto(q.titulos, q.obs, c.comLog ? &log : nullptr);
    messages->VerifyDone();
    EXPECT_EQ(log.Lines(), c.log);
    // The title is the only row in the table, so no filter is needed.
    EXPECT_EQ(Valor("SELECT NVL(ID_INTEGRACAO_PLUGBOLETO, '-') FROM TALVO_FIN.TITULO_RECEBER").AsString(),
              c.registra ? "ID-100" : "-");
  }
}

TEST_F(PlugBoleto, QueryAndPrintRepliesAreReported) {
  const int t = TituloPM("200");
  GravaIdIntegracaoPlugBoleto("ID-200", t, "PM");
  {
    SCOPED_TRACE("the service does not know the slip: a warning, nothing stored");
    // The fake now denies knowing a slip whose id the title already holds, as if the service had
    // lost it.
    fake.desconhecidos = {"ID-200"};
    messages->ExpectDlg("O serviço de registro de boletos não encontrou o boleto ID-200 do título " + std::to_string(t) +
                            ".",
                        ui::mtWarning, ui::mbOK);
    // The warning does not stop the run: no exception is expected here, unlike the slip in failure
    // further down.
    ConsultarBoletosPlugBoleto(Q(t).solicita, "FINANCEIRO", "TITULOS_RECEBER", "");
    messages->VerifyDone();
    ui::RichLog log(nullptr, "log");
    messages->ExpectDlg("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ", ui::mtWarning, ui::mbOK);
    fake.impressao = {404, "{}"};
    // A refused print request does abort, after the box and the log line. For 404 the box gives no
    // status, whereas the 500 below is named in full.
    EXPECT_THROW(ImprimirBoletosPlugBoleto(Q(t).solicita, "Print", "", &log), ui::EAbort);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Não foi possível solicitar os Boletos"}));
    messages->VerifyDone();
    // Cleared so that the blocks below work with a slip the service knows again.
    fake.desconhecidos.clear();
  }
  {
    SCOPED_TRACE("a print request refused with 500 names the status");
    fake.impressao = {500, "fora do ar"};
    messages->ExpectDlg("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. O serviço respondeu "
                        "HTTP/1.1 500 Internal Server Error: fora do ar",
                        ui::mtWarning, ui::mbOK);
    EXPECT_THROW(ImprimirBoletosPlugBoleto(Q(t).solicita, "Open", "", nullptr), ui::EAbort);
    messages->VerifyDone();
    // The default reply is put back, so the refusal does not reach the last block.
    fake.impressao = {};
    // No file was opened, neither by the 404 nor by the 500.
    EXPECT_TRUE(desktop.empty());
  }
  {
    SCOPED_TRACE("a slip in failure: the warning, its reason, and the whole run stops");
    fake.falhas["ID-200"] = "Conta do cedente bloqueada";
    messages->ExpectDlg("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.", ui::mtWarning,
                        ui::mbOK);
    // The reason comes in a second box, as an error, after the general warning.
    messages->ExpectDlg("Conta do cedente bloqueada", ui::mtError, ui::mbOK);
    EXPECT_THROW(ConsultarBoletosPlugBoleto(Q(t).solicita, "FINANCEIRO", "TITULOS_RECEBER", ""), ui::EAbort);
    // No row is deleted anywhere in this test, so zero also proves that the unknown slip at the
    // start stored nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 0);
  }
}

TEST(PlugBoletoTexto, EscapesAreDecodedWhole) {
  const std::pair<const char*, const char*> casos[] = {
      {"\\u20ac 10", "€ 10"},
      {"S\\u00e3o Jos\\u00E9", "São José"},
      {"\\ud83d\\ude00!", "😀!"},
      {"meio \\ud83d par", "meio \\ud83d par"},
      {"\\u12 curto \\uZZZZ", "\\u12 curto \\uZZZZ"},
      {"sem escape", "sem escape"},
  };
  for (const auto& [entrada, saida] : casos) EXPECT_EQ(TFMXUtils::ReplaceHexToString(entrada), saida) << entrada;
}

TEST(PlugBoletoTexto, AccentsGoAndOtherSymbolsBecomeQuestionMarks) {
  // Plain ASCII such as $ and % passes unchanged. The euro sign takes three bytes in UTF-8 but
  // gives a single question mark, so the replacement goes by character, and º becomes the letter
  // o.
  const std::pair<const char*, const char*> casos[] = {
      {"Ação Cobrança ÁÉÍÓÚ ü ñ", "Acao Cobranca AEIOU u n"},
      {"R$ 1.234,50 - 100%", "R$ 1.234,50 - 100%"},
      {"10 € e 5 º", "10 ? e 5 o"},
  };
  for (const auto& [entrada, saida] : casos) EXPECT_EQ(TFMXUtils::RemoveAcento(entrada), saida) << entrada;
}
