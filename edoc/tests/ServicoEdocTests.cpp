// The managers' side of the document-manager service: the screen's
// connection from the company's (or point of sale's) parameters, the
// certificate-expiry warning, the billing-date control, the return log, the
// closed slaughter appraisal, the look-ups by category, a list row refreshed
// after numbering, the trip check of a load list, and the replication switch
// and emission-form routine of the database.
#include <gtest/gtest.h>

#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_Servico.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace {

using edoc::test::FakeManagerService;

// Keeps the texts shown, for a message whose end comes from the transport.
class GravaMensagens : public ui::MessageService {
public:
  // Each text is kept in order and a default reply goes back, so no box has to be announced first
  // and a test can compare just the start of a text.
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    textos.push_back(r.text);
    return {};
  }
  std::vector<std::string> textos;
};

// Company 1 starts with parameters that point at the fake service. Company 2 has a company row but
// no parameters, and the tests of a refused company rely on that gap.
class ServicoEdoc : public edoc::test::BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // The CGC is stored with its punctuation on purpose: the tests expect the bare digits,
    // 11222333000181, in the cookie and the query. The accent in the town's name serves the test
    // that checks its encoding.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (1, 'FRIGORIFICO A', "
        "'11.222.333/0001-81', 'PR', 'Maringá')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'FRIGORIFICO B', "
        "'44555666000199', 'SC')");
    Parametros(1, fake_.port());
  }
  // The company's row is deleted before it is inserted, so the helper can be called again for the
  // same company without leaving two rows. Without `dias` the notification limit is stored as
  // null.
  void Parametros(int empresa, int porta, const db::Value& dias = {}) {
    Sql("DELETE TALVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :e", {{"e", empresa}});
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
        "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, QTD_DIAS_NOTIFICACAO) "
        "VALUES (:e, 'M', '127.0.0.1', :p, 'FRIGO', 'edoc', 's3nha', '|', :d)",
        {{"e", empresa}, {"p", porta}, {"d", dias}});
  }
  // The expiry as the service answers it, `dias` from today.
  static std::string Vencimento(int dias) {
    // The day comes from the server's clock, the one the fixture counts from, while the time is
    // fixed at 10:30. A certificate with `dias` = 0 must therefore count as expiring today whether
    // the test runs before or after that time.
    return db::FormatDateTime("dd/mm/yyyy", DataHoraServidor() + dias) + " 10:30:00";
  }

  // Declared before the connection, so it is built first and destroyed last: the connection does
  // not outlive the service it points to.
  FakeManagerService fake_;
  TConexaoManagerEdoc conexao_;
};

TEST_F(ServicoEdoc, TheServiceScreenConnectsWithTheCompanysParameters) {
  // With an empty second argument the CNPJ in the cookie is the company's own, stripped of
  // punctuation. A number passed there takes its place, as the second half of the test shows,
  // while group, user and password still come from the parameters.
  ASSERT_TRUE(conexao_.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  EXPECT_EQ(conexao_.ServerURL(), "http://127.0.0.1:" + std::to_string(fake_.port()));
  conexao_.Consulta("/ManagerAPIWeb/nfe/status");
  EXPECT_EQ(fake_.last("/ManagerAPIWeb/nfe/status").cookie,
            "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO&usuario=edoc&senha=s3nha;");
  // The trip page passes its issuer's number.
  ASSERT_TRUE(conexao_.ConfiguraConexaoManager(1, "99888777000166", "Gerenciador e-Doc"));
  conexao_.Consulta("/ManagerAPIWeb/cte/status");
  EXPECT_EQ(fake_.last("/ManagerAPIWeb/cte/status").cookie,
            "ManagerAPIWeb=cnpj=99888777000166&grupo=FRIGO&usuario=edoc&senha=s3nha;");
}

TEST_F(ServicoEdoc, BodiesReachTheServiceAsTyped) {
  ASSERT_TRUE(conexao_.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  fake_.on("POST", "/ManagerAPIWeb/nfe/cancela", [](const edoc::test::ManagerRequest&) {
    return "135270000000001|135|Evento registrado e vinculado a NF-e";
  });
  fake_.on("POST", "/ManagerAPIWeb/nfe/email", [](const edoc::test::ManagerRequest&) { return "E-mail enviado"; });
  const std::string chave = "41270311222333000181550010000015021000015020";
  // The joined line: an "&" and the accents of the justification arrive whole.
  std::vector<std::string> linhas{net::LinhaJunta({{"ChaveNota", chave}, {"Justificativa", "Preço & peso errados"}})};
  // The joined line and plain name=value lines travel in the same list. The check on Grupo below
  // proves that the plain ones arrive as fields of their own.
  linhas.push_back("CNPJ=11222333000181");
  linhas.push_back("Grupo=FRIGO");
  const std::string retorno = conexao_.Envia("/ManagerAPIWeb/nfe/cancela", linhas);
  const edoc::test::ManagerRequest r = fake_.last("/ManagerAPIWeb/nfe/cancela");
  // In a form body a raw "&" ends a field, so without encoding this value would stop at "Preço "
  // and the rest would be read as another field.
  EXPECT_EQ(r.fields.at("Justificativa"), "Preço & peso errados");
  EXPECT_EQ(r.fields.at("ChaveNota"), chave);
  EXPECT_EQ(r.fields.at("Grupo"), "FRIGO");
  EXPECT_EQ(r.headers.at("content-type"), "application/x-www-form-urlencoded");
  // The reply is cut at the delimiter taken from the company's parameters, in the order protocol,
  // code, description. A cancellation fills protocoloCancelamento, whereas the routine used below
  // fills protocolo in a structure the caller supplies.
  const TRetornoManager cancelamento = DivideRetornoCancelamento(retorno, conexao_.delimitador());
  EXPECT_EQ(cancelamento.protocoloCancelamento, "135270000000001");
  EXPECT_EQ(cancelamento.codigoRetorno, "135");
  EXPECT_EQ(cancelamento.descricaoRetorno, "Evento registrado e vinculado a NF-e");
  TRetornoManager envio;
  DivideRetornoProtocolo("141270000000002|100|Autorizado o uso da NF-e", envio, "|");
  EXPECT_EQ(envio.protocolo + "/" + envio.codigoRetorno + "/" + envio.descricaoRetorno,
            "141270000000002/100/Autorizado o uso da NF-e");

  // The packed body: one encoded line that the service reads as name=value lines.
  conexao_.Envia("/ManagerAPIWeb/nfe/email", net::CorpoEmpacotado({{"EmailDestinatario", "compras@cliente.com.br"},
                                                                    {"ChaveNota", chave},
                                                                    {"Assunto", "NF-e nº 1502 & boleto"}}));
  const edoc::test::ManagerRequest e = fake_.last("/ManagerAPIWeb/nfe/email");
  // Even the "=" signs are encoded in a packed body, so the receiver has to decode the whole line
  // before it can separate names from values. The decoded text ends every pair with CR LF, the
  // last one included.
  EXPECT_EQ(e.body.find('='), std::string::npos);
  EXPECT_EQ(e.fields.at("Assunto"), "NF-e nº 1502 & boleto");
  EXPECT_EQ(e.decodedBody, "EmailDestinatario=compras@cliente.com.br\r\nChaveNota=" + chave +
                               "\r\nAssunto=NF-e nº 1502 & boleto\r\n");

  // An error reply put on a path by the test.
  fake_.setErro("/ManagerAPIWeb/nfe/cancela", "EspdManNFeHandleNotFoundException", "Nota não encontrada");
  // Envia hands an error reply back as ordinary text and does not throw. A caller has to test it
  // with RespostaDeErro or pass it to ValidaExcecao, which throws; otherwise the error would be
  // split as if it were a normal answer.
  const std::string erro = conexao_.Envia("/ManagerAPIWeb/nfe/cancela", linhas);
  EXPECT_TRUE(net::RespostaDeErro(erro));
  EXPECT_THROW(conexao_.IdHTTP1.ValidaExcecao(erro), net::ManagerEdocExcecao);
}

TEST_F(ServicoEdoc, ASlowServiceEndsInATimeOutFromTheSettings) {
  // The setting is in seconds and is read while the connection is being built: "1" becomes 1000 ms
  // here, while conexao_, built earlier by the fixture, keeps its 120000 ms.
  setenv("TALVO_TEMPO_ESPERA_MANAGER_EDOC", "1", 1);
  TConexaoManagerEdoc conexao;
  // Removed right after the construction, so that connections built by later tests in the same
  // process get the default again.
  unsetenv("TALVO_TEMPO_ESPERA_MANAGER_EDOC");
  EXPECT_EQ(conexao.IdHTTP1.TempoTotalMs, 1000);
  EXPECT_EQ(conexao_.IdHTTP1.TempoTotalMs, 120000);  // the default
  EXPECT_EQ(conexao_.IdHTTP1.TempoConexaoMs, 10000);
  ASSERT_TRUE(conexao.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  // The delay lies between the two limits: 2500 ms is past the 1000 ms just set but far below the
  // default of 120000 ms. A time-out here can only come from the setting.
  fake_.setDelayMs(2500);
  try {
    conexao.Consulta("/ManagerAPIWeb/nfe/status");
    ADD_FAILURE() << "answered";
  } catch (const net::ManagerEdocError& e) {
    EXPECT_NE(std::string(e.what()).find("Tempo de espera esgotado"), std::string::npos) << e.what();
  }
  fake_.setDelayMs(0);
}

TEST_F(ServicoEdoc, AMissingValueIsShownAndTheConnectionKept) {
  ASSERT_TRUE(conexao_.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  // The host changes together with the missing port. If the new values were copied before all of
  // them were checked, "outro" would show up in ServerURL after the refusal.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET EDOC_PORTA = NULL, EDOC_HOST = 'outro'");
  messages->ExpectBox("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r"
                      "Atenção! Porta não configurada!",
                      "Gerenciador e-Doc");
  EXPECT_FALSE(conexao_.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  EXPECT_EQ(conexao_.ServerURL(), "http://127.0.0.1:" + std::to_string(fake_.port()));
}

TEST_F(ServicoEdoc, ACompanyWithoutParametersNeverReachesThePreviousCompanysService) {
  // The first company's settings are loaded and used once, so a valid address is in place that a
  // faulty switch could go on using.
  conexao_.setarParametrosEDocNFCe(1, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oePDV);
  conexao_.Consulta("/ManagerAPIWeb/nfce/status");
  // Emptied here so that the later check on the list counts only what is sent after the switch to
  // company 2.
  fake_.clearRequests();
  // Loading a company without parameters does not throw at this point, and the origin of the
  // sending is still recorded. The refusal comes with the first request, before anything reaches
  // the network.
  conexao_.setarParametrosEDocNFCe(2, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oeThreadEnvio);
  EXPECT_EQ(conexao_.fOrigemEnvioNota, TOrigemEnvio_Log::oeThreadEnvio);
  try {
    conexao_.Consulta("/ManagerAPIWeb/nfce/status");
    ADD_FAILURE() << "sent";
  } catch (const net::ManagerEdocError& e) {
    EXPECT_EQ(e.what(), MensagemSemParametrosEdoc(2));
  }
  EXPECT_TRUE(fake_.requests().empty());
  // The service screen shows the same refusal.
  messages->ExpectBox("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r" +
                          MensagemSemParametrosEdoc(2),
                      "Gerenciador e-Doc");
  // Unlike the routine above, this one refuses at once: it shows the box and returns false, with
  // no request needed to bring the error out.
  EXPECT_FALSE(conexao_.ConfiguraConexaoManager(2, "", "Gerenciador e-Doc"));
}

TEST_F(ServicoEdoc, ThePointOfSaleReadsItsOwnParametersAndChecksThem) {
  // The point of sale's own company row gives the CNPJ.
  Sql("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ) VALUES (1, '11.222.333/0001-81')");
  Sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA) VALUES (3, 1)");
  // The delimiter, group and user differ from those the fixture stored for the same company in
  // TALVO_NFE. Reading ";" back therefore proves that the values came from the point of sale's
  // table.
  Sql("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
      "EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', :p, 'LOJA', 'pdv', 'x', ';')",
      {{"p", std::to_string(fake_.port())}});
  // Point of sale 0, which has no row, and number 3, which belongs to company 1, must both end at
  // the same parameters.
  for (double pdv : {0.0, 3.0}) {
    conexao_.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, pdv, TOrigemEnvio_Log::oePDV);
    EXPECT_EQ(conexao_.delimitador(), ";");
    EXPECT_EQ(conexao_.FtipoConexao, TTipoConexao::tcDBE);
  }
  // A user made only of blanks counts as not configured, just as a missing one would.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET EDOC_USUARIO = '  '");
  try {
    conexao_.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 3, TOrigemEnvio_Log::oePDV);
    ADD_FAILURE() << "accepted";
  } catch (const net::ManagerEdocError& e) {
    EXPECT_STREQ(e.what(), "Atenção! Usuario não configurado!");
  }
  // The refused load has not cleared the delimiter that was in use.
  EXPECT_EQ(conexao_.delimitador(), ";");
}

TEST_F(ServicoEdoc, TheCertificateWarningCountsTheDaysLeft) {
  ASSERT_TRUE(conexao_.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  // The limit itself does not warn, only fewer days do: with a limit of 50, 50 days left give no
  // text and 49 do; with a limit of 10, 10 days are silent. Zero and negative counts have texts of
  // their own, without a number.
  const struct {
    db::Value qtdDias;  // null counts as 50
    int dias;
    std::string aviso;
  } casos[] = {
      {db::Value(), 50, ""},
      {db::Value(), 49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
      {db::Value(10), 10, ""},
      {db::Value(10), 1, "Faltam 1 Dia(s) para vencer o Certificado Digital!"},
      {db::Value(), 0, "O Certificado Digital Vence Hoje!"},
      {db::Value(), -3, "O Certificado Digital expirou!"},
  };
  for (const auto& k : casos) {
    // The limit is changed after the connection was configured and still takes effect, so it is
    // read on every check and not kept with the connection's settings.
    Sql("UPDATE TALVO_NFE.PARAMETROS SET QTD_DIAS_NOTIFICACAO = :d", {{"d", k.qtdDias}});
    fake_.setVencimentoCertificado("nfe", Vencimento(k.dias));
    const TAvisoCertificado a = VerificaVencimentoCertificado(conexao_, "nfe", 1);
    EXPECT_EQ(a.aviso, k.aviso) << k.dias;
    // The expiry is returned as the service sent it, time included, even when there is no warning
    // to show. The red flag follows the warning: it is set exactly when the text is not empty.
    EXPECT_EQ(a.dataCertificado, Vencimento(k.dias));
    EXPECT_EQ(a.vermelho, !k.aviso.empty());
  }
  EXPECT_EQ(fake_.last("/ManagerAPIWeb/nfe/modo").query, "GETVENCIMENTOCERTIFICADO&Grupo=FRIGO&CNPJ=11222333000181");

  // An empty answer is not treated as a failure: it yields a warning text of its own and no
  // message box.
  fake_.setVencimentoCertificado("cte", "");
  EXPECT_EQ(VerificaVencimentoCertificado(conexao_, "cte", 1).aviso, "Data de Validade do Certificado não encontrada!");
}

TEST_F(ServicoEdoc, TheServiceInvoiceSendsTheTownAndFailuresNeverStopTheOpening) {
  ASSERT_TRUE(conexao_.ConfiguraConexaoManager(1, "", "Gerenciador e-Doc"));
  // At 200 days the expiry is well past the default limit of 50, so the empty warning is the
  // normal result and the test can look at the query alone. Only this document kind is shown
  // sending the town, taken from the company's row.
  fake_.setVencimentoCertificado("nfse", Vencimento(200));
  EXPECT_EQ(VerificaVencimentoCertificado(conexao_, "nfse", 1).aviso, "");
  EXPECT_EQ(fake_.last("/ManagerAPIWeb/nfse/modo").query,
            "GETVENCIMENTOCERTIFICADO&nomecidade=Maring%C3%A1&Grupo=FRIGO&CNPJ=11222333000181")
      << "the town encoded: one with a blank must reach the service too";

  // The service's error reply ends up in a box, with its class name and text after the fixed
  // opening line. The call itself returns an empty warning and does not throw, so the screen can
  // go on opening.
  fake_.setErro("/ManagerAPIWeb/mdfe/modo", "EspdManMDFeException", "Certificado não cadastrado");
  messages->ExpectBox("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r"
                      "EspdManMDFeException Certificado não cadastrado",
                      "Gerenciador e-Doc");
  EXPECT_EQ(VerificaVencimentoCertificado(conexao_, "mdfe", 1).aviso, "");

  // The service down: the transport's own text follows the same opening line.
  fake_.setFora(true);
  {
    auto gravador = std::make_shared<GravaMensagens>();
    // Within this block the recorder stands in for the usual message service, which wants the
    // exact text announced beforehand. The end of this text belongs to the transport and cannot be
    // written out here.
    ui::ScopedMessageService escopo(gravador);
    EXPECT_EQ(VerificaVencimentoCertificado(conexao_, "nfe", 1).aviso, "");
    ASSERT_EQ(gravador->textos.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". What follows the address is left unchecked.
    EXPECT_EQ(gravador->textos[0].rfind("Não foi possível localizar o certificado digital. Favor verifique o cadastro "
                                        "no Manager eDoc!\rFalha de comunicação com http://127.0.0.1:",
                                        0),
              0u)
        << gravador->textos[0];
  }
  fake_.setFora(false);
  // The same connection works again once the service is back, with no new configuration: a failed
  // check leaves its settings usable.
  EXPECT_EQ(VerificaVencimentoCertificado(conexao_, "nfse", 1).aviso, "");
}

TEST_F(ServicoEdoc, TheBillingDateMustBeOpenAndTheNotesOwn) {
  // The three rows give one day for each status: the 10th is open (A), the 11th closed (F) and the
  // 12th not yet opened (P). The 13th has no row, and company 2 has none at all.
  Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
      "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('10/03/2027', 'DD/MM/YYYY'), 'A')");
  Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
      "DATA_FATURAMENTO, SITUACAO) VALUES (2, 1, TO_DATE('11/03/2027', 'DD/MM/YYYY'), 'F')");
  Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
      "DATA_FATURAMENTO, SITUACAO) VALUES (3, 1, TO_DATE('12/03/2027', 'DD/MM/YYYY'), 'P')");
  // On the open 10th, a note that left on the 9th belongs to another date and one of the 11th is
  // later than the billing date; each has its own text. Status P, a missing day and another
  // company's calendar share the "não foi aberta" text, so an open day of company 1 does not help
  // company 2.
  const struct {
    const char* faturamento;
    const char* saida;
    int empresa;
    std::string mensagem;  // empty: passes
  } casos[] = {
      {"10/03/2027", "10/03/2027", 1, ""},
      {"10/03/2027", "09/03/2027", 1,
       "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
       "principal! (Data Saída Nota: 09/03/2027 Data de Faturamento: 10/03/2027)"},
      {"10/03/2027", "11/03/2027", 1, "A Data Movimento 11/03/2027 maior que a Data do Faturamento 10/03/2027"},
      {"11/03/2027", "11/03/2027", 1, "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
      {"12/03/2027", "12/03/2027", 1, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
      {"13/03/2027", "13/03/2027", 1, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
      {"10/03/2027", "10/03/2027", 2, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
  };
  for (const auto& k : casos) {
    if (k.mensagem.empty()) {
      EXPECT_NO_THROW(validarDataFaturamento(nullptr, k.faturamento, k.saida, k.empresa));
      continue;
    }
    messages->ExpectBox(k.mensagem, "Gerenciador e-Doc");
    // The user sees the box first and then the routine aborts, so code after the call does not run
    // for a refused note.
    EXPECT_THROW(validarDataFaturamento(nullptr, k.faturamento, k.saida, k.empresa), ui::EAbort) << k.mensagem;
  }
}

TEST_F(ServicoEdoc, TheReturnLogStoresItsTextsAsTyped) {
  // The quote, the semicolon and the double dash would break or cut short a statement with the
  // text pasted into it. They must come back unchanged.
  Registra_Log_Retorno("F_eDoc", "insert", "Retorno MDFE - O'Brien; DROP TABLE x -- \"ok\"");
  EXPECT_EQ(Valor("SELECT FORM || '/' || ACTION || '/' || OBSERVACAO FROM TALVO.LOG_TALVO").AsString(),
            "F_eDoc/insert/Retorno MDFE - O'Brien; DROP TABLE x -- \"ok\"");
  // The caller passes no date, yet the row has one.
  EXPECT_FALSE(Valor("SELECT DATA FROM TALVO.LOG_TALVO").IsNull());
}

TEST_F(ServicoEdoc, AClosedAppraisalOfTheOrdersLotsIsFound) {
  // The look-up runs from the purchase order to its settlement, on to the slaughter lot and from
  // there to the appraisal. Order 50 leads through lot 7 to appraisal 1, which is closed; order 60
  // leads through lot 8 to appraisal 2, which is open.
  Sql("INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (1, 50)");
  Sql("INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (2, 60)");
  Sql("INSERT INTO TALVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (7, TO_DATE('05/03/2027','DD/MM/YYYY'))");
  Sql("INSERT INTO TALVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (8, TO_DATE('06/03/2027','DD/MM/YYYY'))");
  Sql("INSERT INTO TALVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 1, 7)");
  Sql("INSERT INTO TALVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (2, 2, 8)");
  Sql("INSERT INTO TALVO_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA, SITUACAO, FECHAMENTO_DATA) "
      "VALUES (1, TO_DATE('05/03/2027','DD/MM/YYYY'), 'F', TO_DATE('06/03/2027','DD/MM/YYYY'))");
  // This open appraisal has a closing date too, so the date alone must not make it count as
  // closed.
  Sql("INSERT INTO TALVO_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA, SITUACAO, FECHAMENTO_DATA) "
      "VALUES (2, TO_DATE('06/03/2027','DD/MM/YYYY'), 'A', TO_DATE('07/03/2027','DD/MM/YYYY'))");
  Sql("INSERT INTO TALVO_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE_LOTE, ID_SIGSIF_APURACAO_ABATE, "
      "ID_LOTE_ABATE) VALUES (1, 1, 7)");
  Sql("INSERT INTO TALVO_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE_LOTE, ID_SIGSIF_APURACAO_ABATE, "
      "ID_LOTE_ABATE) VALUES (2, 2, 8)");
  EXPECT_TRUE(possuiApuracaoAbateFechada(50));
  EXPECT_FALSE(possuiApuracaoAbateFechada(60));  // its appraisal is still open
  EXPECT_FALSE(possuiApuracaoAbateFechada(70));
  // Now the status is still F but the date is gone, and the answer turns false: both are needed.
  Sql("UPDATE TALVO_PCP.SIGSIF_APURACAO_ABATE SET FECHAMENTO_DATA = NULL WHERE ID_SIGSIF_APURACAO_ABATE = 1");
  EXPECT_FALSE(possuiApuracaoAbateFechada(50));
}

// The coupon's intermediary read at once is what the category look-ups give one by one: its
// category's, category 0's for a coupon without one, nothing for a category without a row.
TEST_F(ServicoEdoc, TheCouponsIntermediaryIsWhatTheCategoryLookUpsGive) {
  Sql("INSERT INTO TALVO_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL) "
      "VALUES (4, '12345678000190', 'LOJA-VIRTUAL'), (0, '11111111000111', 'SEM-CATEGORIA')");
  // The three coupons cover the three cases: coupon 1 has category 4, coupon 3 points to category
  // 7, which has no row, and coupon 2, inserted next, has no category and falls back to 0.
  Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 2, 4), "
      "(3, 1, 7)");
  Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (2, 1)");
  for (const double cupom : {1.0, 2.0, 3.0}) {
    const IntermediadorCategoria i = IntermediadorCupom(cupom);
    EXPECT_EQ(i.cnpj, CnpjIntermediadorCategoria(CategoriaCupom(cupom))) << cupom;
    EXPECT_EQ(i.perfil, PerfilCategoria(CategoriaCupom(cupom))) << cupom;
  }
  // Fixed values are checked as well, because the loop would also pass if both ways of reading
  // returned nothing.
  EXPECT_EQ(IntermediadorCupom(2).perfil, "SEM-CATEGORIA");
  EXPECT_EQ(IntermediadorCupom(3).cnpj, "");
}

TEST_F(ServicoEdoc, LookUpsByCategoryGiveEmptyValuesWithoutARow) {
  Sql("INSERT INTO TALVO_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL) "
      "VALUES (4, '12345678000190', 'LOJA-VIRTUAL')");
  Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 2, 4)");
  Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (2, 1)");
  // Notes take their category from TALVO_VEN and coupons from TALVO_PDV, so the two tables hold
  // different numbers and a look-up in the wrong one would be noticed.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CNPJ_INTERMEDIADOR, "
      "IDENTIFICACAO_PERFIL) VALUES (9, 'MARKETPLACE', '98765432000110', 'PERFIL-9')");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (10, 'BALCAO')");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA) VALUES (21, 1, 9)");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA) VALUES (22, 1, 10)");
  EXPECT_EQ(CategoriaCupom(1), 4);
  EXPECT_EQ(CategoriaCupom(2), 0);
  EXPECT_EQ(CnpjIntermediadorCategoria(CategoriaCupom(1)), "12345678000190");
  EXPECT_EQ(PerfilCategoria(4), "LOJA-VIRTUAL");
  // Coupon 2 resolves to category 0 as in the test above, but here no row 0 exists, so the result
  // is empty.
  EXPECT_EQ(CnpjIntermediadorCategoria(CategoriaCupom(2)), "");
  EXPECT_EQ(EmpresaCupom(1), 2);
  EXPECT_EQ(EmpresaCupom(99), 0);
  EXPECT_EQ(CnpjIntermediadorNota(21), "98765432000110");
  EXPECT_EQ(PerfilNota(21), "PERFIL-9");
  // Category 10 exists with a null CNPJ, while note 23 below does not exist at all. Both cases
  // give the same empty text, so a caller cannot tell them apart.
  EXPECT_EQ(CnpjIntermediadorNota(22), "");
  EXPECT_EQ(PerfilNota(23), "");
}

TEST_F(ServicoEdoc, ANumberedNoteShowsInTheListAndTheSelectionWithoutReopening) {
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (31, 1)");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (32, 1)");
  // Page lists keep their edits in the cache until they are applied.
  db::UpdateSQL upd1, upd2;
  auto lista = [&](db::Query& q, db::UpdateSQL& upd) {
    q.SetUpdateObject(&upd);
    q.SQL().SetText(
        "SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, TO_NUMBER(SERIE_DOCUMENTO) SERIE, CHAVE_ACESSO "
        "FROM TALVO_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL");
    q.SetCachedUpdates(true);
    q.Open();
  };
  db::Query documentoCorrente(&module_.Database1), selecao(&module_.Database1);
  lista(documentoCorrente, upd1);
  lista(selecao, upd2);
  selecao.Last();  // the selection's row of note 32; the page list stands on note 31
  // The row changes in the database behind two lists that are already open, so they still show the
  // note without a number until the routine below refreshes them.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 1502, SERIE_DOCUMENTO = '3', CHAVE_ACESSO = :c "
      "WHERE ID_NOTA_FISCAL = 32",
      {{"c", "41270311222333000181550030000015021000015020"}});
  // The note is taken from the selection's current row and then has to be found in the page list,
  // which stands on another note. Writing to the page list's current row would put number 1502 on
  // note 31; the check on that row below guards against it.
  AtualizaNumeracaoNota(selecao, documentoCorrente);
  EXPECT_EQ(selecao.FieldByName("NUMERO_DOCUMENTO").AsInteger(), 1502);
  EXPECT_EQ(selecao.FieldByName("SERIE").AsInteger(), 3);
  ASSERT_TRUE(documentoCorrente.Locate("ID_NOTA_FISCAL", db::Value(32)));
  EXPECT_EQ(documentoCorrente.FieldByName("NUMERO_DOCUMENTO").AsInteger(), 1502);
  EXPECT_EQ(documentoCorrente.FieldByName("CHAVE_ACESSO").AsString(), "41270311222333000181550030000015021000015020");
  ASSERT_TRUE(documentoCorrente.Locate("ID_NOTA_FISCAL", db::Value(31)));
  EXPECT_TRUE(documentoCorrente.FieldByName("NUMERO_DOCUMENTO").IsNull());
  // A note that is gone changes nothing.
  Sql("DELETE TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 32");
  // The 7 exists only in the list, since the row is already deleted. If the routine copied empty
  // values for a note it cannot find, this number would be lost.
  selecao.Edit();
  selecao.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(7);
  selecao.Post();
  AtualizaNumeracaoNota(selecao, documentoCorrente);
  EXPECT_EQ(selecao.FieldByName("NUMERO_DOCUMENTO").AsInteger(), 7);
}

TEST_F(ServicoEdoc, ALoadListWithTripCTeRemembersItsTrip) {
  // Load list 9 reaches trip 77 through order 100, which carries the load list's number and is
  // tied to the trip by CTE_VIAGEM_PEDIDO.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (100, 1, 9)");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (500, 1, 100)");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (77, 1)");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, "
      "SEQUENCIAL_NOTA_SAIDA) VALUES (1, 77, 5, 100, 500)");
  db::Query q(&module_.Database1);
  // Starting at -1 shows that a load list without a trip leaves both variables as they were, so a
  // caller must go by the returned value before using them.
  double viagem = -1, romaneio = -1;
  EXPECT_FALSE(VerificaViagemRomaneio(q, 8, viagem, romaneio));
  EXPECT_EQ(viagem, -1);
  EXPECT_EQ(romaneio, -1);
  EXPECT_TRUE(VerificaViagemRomaneio(q, 9, viagem, romaneio));
  EXPECT_EQ(viagem, 77);
  EXPECT_EQ(romaneio, 9);
  // After a hit the query stays open, so the caller can go on reading from it.
  EXPECT_TRUE(q.Active());
}

TEST_F(ServicoEdoc, ReplicationModeAndEmissionFormInTheDatabase) {
  // Before the first switch the mode reads as null, not 0, so there are three states to handle:
  // null, 1 when enabled and 0 when disabled.
  EXPECT_TRUE(Valor("SELECT TALVO.PKG_RPL.REPLICATION_MODE FROM DUAL").IsNull());
  Sql("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
  EXPECT_EQ(Valor("SELECT TALVO.PKG_RPL.REPLICATION_MODE FROM DUAL").AsInteger(), 1);
  Sql("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
  EXPECT_EQ(Valor("SELECT TALVO.PKG_RPL.REPLICATION_MODE FROM DUAL").AsInteger(), 0);

  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, FORMA_EMISSAO) VALUES (41, 1, 1)");
  // Form 4 stores the justification and also a contingency date, which the caller does not pass.
  Sql("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:p_id_nota, :p_forma_emissao, :p_justificativa); END;",
      {{"p_id_nota", 41}, {"p_forma_emissao", 4}, {"p_justificativa", "Sefaz fora do ar há mais de 1 hora"}});
  EXPECT_EQ(Valor("SELECT FORMA_EMISSAO || '/' || JUSTIFICATIVA_CONTINGENCIA FROM TALVO_NFE.NOTA_FISCAL").AsString(),
            "4/Sefaz fora do ar há mais de 1 hora");
  EXPECT_FALSE(Valor("SELECT DATA_CONTINGENCIA FROM TALVO_NFE.NOTA_FISCAL").IsNull());
  // Going back to form 1 clears both the justification and the date. The text passed with it is
  // dropped, so no reason is left on a note in that form.
  Sql("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(41, 1, 'ignorada'); END;");
  EXPECT_EQ(Valor("SELECT FORMA_EMISSAO || '/' || NVL(JUSTIFICATIVA_CONTINGENCIA, '-') || '/' || "
                  "NVL(TO_CHAR(DATA_CONTINGENCIA), '-') FROM TALVO_NFE.NOTA_FISCAL")
                .AsString(),
            "1/-/-");
  // An unknown note raises an error; the call does not end quietly with nothing updated.
  EXPECT_THROW(Sql("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(99, 4, 'x'); END;"), std::exception);
  EXPECT_TRUE(Valor("SELECT TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(41) FROM DUAL").IsNull());
}

}  // namespace
