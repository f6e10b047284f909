// The CT-e page of the service manager through the fake document-manager
// service: the batch of layouts before 4.00, one request per CT-e for 4.00,
// the service's numbering refusal, resolve with its stoppage, unknown and
// discard answers, the taker's e-mail line, cancellation and the XML requests.
#include <gtest/gtest.h>

#include "edoc/tests/CTeEnvioTestSupport.h"

namespace edoc::test {
namespace {

// Drives the CT-e page against a fake service and checks both ends of the exchange: the requests
// the fake recorded, and the columns, the log and the red log the page leaves behind. A test seeds
// its CT-e rows and scripts the fake's answers, then clicks a button through NaTela and reads the
// results by request path and CT-e id. The layout in the parameters decides between one batch and
// one request per CT-e. SetUp gives every test a running service and layout 4.00, so the tests of
// the batch change the version before they send.
constexpr const char* kEnvia = "/ManagerAPIWeb/cte/envia";
constexpr const char* kConsulta = "/ManagerAPIWeb/cte/consulta";
constexpr const char* kResolve = "/ManagerAPIWeb/cte/resolve";
constexpr const char* kDescarta = "/ManagerAPIWeb/cte/descarta";

class CTeServico : public CTeEnvioTeste {
protected:
  // The base SetUp has to come first, because the steps after it write to the database and start
  // the service. The certificate date lies far ahead so that its expiry plays no part in the
  // results.
  void SetUp() override {
    CTeEnvioTeste::SetUp();
    ServicoNoAr();
    servico->setVencimentoCertificado("cte", "31/12/2099 23:59:59");
    Versao("4.00");
  }
  // Changes the layout in the parameters for every company, as there is no WHERE. The VERSAO_MODAL
  // of the CT-e rows stays as it is; tests that need another version on a row set it themselves.
  void Versao(const std::string& v) {
    Sql("UPDATE TALVO_NFE.PARAMETROS SET VERSAO_CTE_MODAL = :v", {{"v", v}});
  }
  // Runs the action on the form from Servico() with the CT-e page in front. Rows, parameters and
  // scripted answers are prepared before this call.
  void NaTela(const std::function<void(TF_eDoc*)>& acao) {
    auto* f = Servico();
    NaPaginaCTe(f, [&] { acao(f); });
  }
  // Returns copies of the recorded requests with exactly this path, in the order they arrived, so
  // index 0 is the first one sent. The query string is held apart and does not affect the match.
  std::vector<ManagerRequest> Pedidos(const std::string& caminho) {
    std::vector<ManagerRequest> r;
    for (const ManagerRequest& p : servico->requests())
      if (p.path == caminho) r.push_back(p);
    return r;
  }
};

TEST_F(CTeServico, Layout300GoesAsOneBatchWithoutTheCTeFailingItsChecks) {
  Versao("3.00");
  CTeEnviavel(11, 301);
  CTeEnviavel(12, 302);
  CTeEnviavel(13, 303);
  Sql("INSERT INTO TALVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA_VEICULO, CAPACIDADE_KG, UF) "
      "VALUES (1, 12, 'BBB2B22', 1234567, 'PS')");
  // The parameters say 3.00 and so choose the batch, while this row's own 2.00 brings in the
  // checks on vehicle capacity and state. With 3.00 on the row its vehicle would pass them.
  Sql("UPDATE TALVO_FIS.CTE SET VERSAO_MODAL = '2.00' WHERE ID_CTE = 12");
  NaTela([](TF_eDoc* f) { f->btnEnvia->Click(); });
  // Asserted rather than expected, since the lines below read the last request to this path.
  ASSERT_EQ(servico->count(kEnvia), 1) << log_;
  const std::string arquivo = servico->last(kEnvia).fields["arquivo"];
  // A search from the end that is limited to position 0 matches just a prefix: the batch header
  // has to run straight into the first CT-e.
  EXPECT_EQ(arquivo.rfind("incluirenviCTe\r\nidLote=1\r\nversao=3.00\r\nsalvarenviCTe\r\nFormato=tx2\r\nincluirCTe", 0),
            0u)
      << arquivo.substr(0, 200);
  // Of the three ticked, 301 and 303 arrive; 302 is left out and the batch goes on without it.
  EXPECT_EQ(servico->ctes().size(), 2u);
  // A batch is queried by its number, not by the keys of its CT-e.
  EXPECT_NE(servico->last(kConsulta).query.find("Filtro=lote=1"), std::string::npos);
  EXPECT_EQ(Coluna(11, "SITUACAO"), "A") << log_;
  EXPECT_EQ(Coluna(13, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(12, "SITUACAO"), "D");
  EXPECT_NE(Coluna(11, "ARQUIVO_CTE").find("<cteProc"), std::string::npos);
  for (const char* linha : {"Montando lote de envio CTe...", "CTe 301 adicionado ao lote.", "CTe 303 adicionado ao lote.",
                            "Enviando Lote...aguardando retorno da SEFAZ", "CTe: 301 : Resultado: 100  Autorizado"})
    EXPECT_TRUE(NoLog(linha)) << linha << "\n" << log_;
  // Both faults of the same vehicle are reported, so the checks do not stop at the first one.
  for (const char* linha : {"ERRO TAG CTe 302.O campo Capacidade (KG) do Veículo BBB2B22 ultrapassou 6 caracteres.",
                            "ERRO TAG CTe 302.O campo UF Placa do Veículo BBB2B22 está incorreto."})
    EXPECT_NE(vermelhas_.find(linha), std::string::npos) << linha << "\n" << vermelhas_;
}

// A batch no CT-e entered is not posted (the service would get an empty batch).
TEST_F(CTeServico, ABatchNoCTeEnteredIsNotPosted) {
  Versao("3.00");
  CTeEnviavel(12, 302);
  Sql("INSERT INTO TALVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA_VEICULO, CAPACIDADE_KG) "
      "VALUES (1, 12, 'BBB2B22', 1234567)");
  Sql("UPDATE TALVO_FIS.CTE SET VERSAO_MODAL = '2.00' WHERE ID_CTE = 12");
  NaTela([](TF_eDoc* f) { f->btnEnvia->Click(); });
  EXPECT_EQ(servico->count(kEnvia), 0);
  EXPECT_EQ(servico->count(kConsulta), 0);
  EXPECT_NE(vermelhas_.find("Nenhum CTe entrou no lote 1: nada foi enviado."), std::string::npos) << log_;
}

TEST_F(CTeServico, Layout400SendsEachCTeAndQueriesItByKey) {
  CTeEnviavel(11, 301);
  CTeEnviavel(12, 302);
  CTeEnviavel(13, 303);
  // One answer per CT-e in sending order: 301 authorised, 302 pending, 303 authorised. The pending
  // one sits in the middle to show that the loop carries on after it.
  servico->setRoteiroCTe({"autorizada", "pendente", "autorizada"});
  NaTela([](TF_eDoc* f) { f->btnEnvia->Click(); });
  const auto envios = Pedidos(kEnvia);
  ASSERT_EQ(envios.size(), 3u) << log_;
  for (const ManagerRequest& e : envios)
    EXPECT_EQ(e.fields.at("arquivo").rfind("Formato=tx2\r\nincluirCTe", 0), 0u);
  int porChave = 0;
  // The comparison adds 0 or 1, so this counts the queries made by key. Three means that the
  // pending CT-e is queried once and not polled again.
  for (const ManagerRequest& c : Pedidos(kConsulta)) porChave += c.query.find("Filtro=chave=") != std::string::npos;
  EXPECT_EQ(porChave, 3);
  EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(12, "SITUACAO"), "P");
  EXPECT_EQ(Coluna(13, "SITUACAO"), "A");
  EXPECT_FALSE(NoLog("CTe: 302 : Resultado")) << log_;
  EXPECT_TRUE(NoLog("CTe: 303 : Resultado: 100  Autorizado o uso do CT-e")) << log_;
}

TEST_F(CTeServico, TheServicesOwnNumberingStopsTheSendBeforeAnythingChanges) {
  servico->setNumeroAutomatico("cte", true);
  CTeEnviavel(11, 301);
  NaTela([](TF_eDoc* f) {
    f->btnEnvia->Click();
    // Read while the page is still open: the refusal leaves the row ticked, so the same selection
    // stands for another attempt.
    EXPECT_EQ(Marcas(f->Q_Cte), "1");
  });
  EXPECT_EQ(servico->count(kEnvia), 0);
  EXPECT_EQ(Coluna(11, "SITUACAO"), "D");
  EXPECT_EQ(montagens_, 0);
  EXPECT_NE(vermelhas_.find("O ducumento CT-e está com numeração"), std::string::npos) << log_;
}

TEST_F(CTeServico, ATakerWithoutInvoiceAddressStillSendsTheEmptyRecipientLine) {
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (7, 'Mercado Central')");
  CTeEnviavel(11, 301);
  CTeEnviavel(12, 302);
  // Address 1 has blanks round it and is inserted first, yet the expected line holds both trimmed
  // and address 2 first. Neither the blanks nor the order of the ids reaches the service.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
      "(1, 8, 'FA', ' fretes@atacado.test '), (2, 8, 'FA', 'fiscal@atacado.test')");
  Sql("UPDATE TALVO_FIS.CTE SET DESTINATARIO_ID_ENTIDADE = 8 WHERE ID_CTE = 12");
  NaTela([](TF_eDoc* f) { f->btnEnvia->Click(); });
  const auto envios = Pedidos(kEnvia);
  ASSERT_EQ(envios.size(), 2u) << log_;
  // Gives the last line that has text. The trailing line ends go first, or the search would stop
  // at the final one and return an empty string. Without any line end, npos + 1 wraps to 0 and the
  // whole text comes back.
  const auto ultima = [](const std::string& t) {
    std::string s = t;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s.substr(s.find_last_of('\n') + 1);
  };
  EXPECT_EQ(ultima(envios[0].fields.at("arquivo")), "emaildestinatario=");
  EXPECT_EQ(ultima(envios[1].fields.at("arquivo")), "emaildestinatario=fiscal@atacado.test,fretes@atacado.test");
  for (const char* linha : {"Email não enviado ao Destinatario",
                            "Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"",
                            "Destinatario: 7 - Mercado Central"})
    EXPECT_NE(vermelhas_.find(linha), std::string::npos) << linha << "\n" << vermelhas_;
}

// Each case starts from one pending CT-e (P) and states where a click on resolve leaves it, how
// many discard requests go out and which line is logged.
TEST_F(CTeServico, ResolveAnswersOfTheService) {
  const struct Caso {
    const char* nome;
    // Receives the key as an argument because it is known only once the row of the case exists.
    std::function<void(FakeManagerService&, const std::string& chave)> prepara;
    const char* situacao;
    int descartes;
    const char* linha;
  } casos[] = {
      {"pending at the service becomes authorised",
       [](FakeManagerService& s, const std::string& k) { s.adicionaCTe(k, "pendente"); }, "A", 0,
       "CTe: 301 : Resultado: 100  Autorizado o uso do CT-e"},
      {"paused authority stops silently",
       [](FakeManagerService& s, const std::string& k) {
         s.adicionaCTe(k, "pendente");
         s.on("POST", kResolve, [](const ManagerRequest&) {
           return std::string("|108|Servico Paralisado Momentaneamente (curto prazo)");
         });
       },
       "P", 0, "SEFAZ: Serviço paralizado Momentaneamente"},
      {"unknown at the service: typing without discard",
       [](FakeManagerService& s, const std::string& k) {
         s.adicionaCTe(k, "pendente");
         // The exception name decides: a CT-e the service does not know returns to typing with no
         // discard request, while the other exception in the next case does send one.
         s.setErro(kResolve, "EspdManCTeHandleNotFoundException", "CTe nao localizado");
       },
       "D", 0, "CTe nao localizado"},
      {"another resolve failure discards it",
       [](FakeManagerService& s, const std::string& k) {
         s.adicionaCTe(k, "pendente");
         s.setErro(kResolve, "EspdManCTeException", "Falha de comunicacao com a SEFAZ");
       },
       "D", 1, "Falha de comunicacao com a SEFAZ"},
      {"refused: discarded, and a discard that finds nothing counts as done",
       [](FakeManagerService& s, const std::string& k) {
         s.adicionaCTe(k, "rejeitada");
         s.setErro(kDescarta, "EspdManCTeHandleNotFoundException", "CTe não foi encontrado");
       },
       "D", 1, "CTe: 301 : Resultado: 232  Rejeição: IE do destinatário não informada"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_FIS.CTE");
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    CTeEnviavel(11, 301, "P");
    // A fresh fake drops the answers and request counts of the previous case. It brings its own
    // port and no certificate date, so both are set again before the page is used.
    servico = std::make_unique<FakeManagerService>();
    servico->setVencimentoCertificado("cte", "31/12/2099 23:59:59");
    Sql("UPDATE TALVO_NFE.PARAMETROS SET EDOC_PORTA = :p", {{"p", servico->port()}});
    c.prepara(*servico, Coluna(11, "CHAVE_ACESSO"));
    NaTela([](TF_eDoc* f) { f->btnResolve->Click(); });
    EXPECT_EQ(Coluna(11, "SITUACAO"), c.situacao) << log_;
    EXPECT_EQ(servico->count(kDescarta), c.descartes);
    EXPECT_TRUE(NoLog(c.linha)) << c.linha << "\n" << log_;
    EXPECT_EQ(vermelhas_.find("Problemas ao descartar"), std::string::npos) << vermelhas_;
  }
}

TEST_F(CTeServico, CancellationAtTheServiceKeepsProtocolDateAndEvent) {
  CTeEnviavel(11, 301, "A");
  servico->adicionaCTe(Coluna(11, "CHAVE_ACESSO"), "autorizada");
  RespondeCancelamento("Frete cobrado em duplicidade");
  NaTela([this](TF_eDoc* f) {
    f->b_SelecionarTodos->Click();
    // The expected question and its answer are queued before the click that raises it.
    messages->ExpectDlg("Deseja realmente Cancelar esta(s) CTe(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f->btnCancela->Click();
  });
  EXPECT_EQ(Coluna(11, "SITUACAO"), "C") << log_;
  EXPECT_EQ(Coluna(11, "NUMERO_PROTOCOLO_CANCELAMENTO").size(), 15u);
  EXPECT_EQ(Coluna(11, "JUSTIFICATIVA_CANCELAMENTO"), "Frete cobrado em duplicidade");
  EXPECT_NE(Coluna(11, "DATA_CANCELAMENTO"), "(null)");
  const std::string xml = Coluna(11, "XML_CANCELAMENTO");
  EXPECT_EQ(xml.rfind("<procEventoCTe", 0), 0u) << xml;
  // Guards the next line: with a shorter text the subtraction would wrap round and substr would
  // throw. The closing tag has 16 characters.
  ASSERT_GE(xml.size(), 16u);
  EXPECT_EQ(xml.substr(xml.size() - 16), "</procEventoCTe>");
  const ManagerRequest r = servico->last("/ManagerAPIWeb/cte/cancela");
  // Searched in the decoded body, where the blanks of the justification are readable; the
  // following field name shows that it arrives whole.
  EXPECT_NE(r.decodedBody.find("Justificativa=Frete cobrado em duplicidade&fuso="), std::string::npos) << r.body;
  EXPECT_TRUE(NoLog("Evento registrado e vinculado a CT-e")) << log_;
}

// An authorised line without its XML: the XML is asked for by key; an error
// answer stores nothing (not two blanks) and is told in red.
TEST_F(CTeServico, AFailedAuthorisedXmlRequestStoresNothing) {
  Versao("3.00");
  CTeEnviavel(11, 301);
  servico->setErro("/ManagerAPIWeb/cte/xml", "EspdManCTeException", "XML indisponivel");
  const std::string k = Coluna(11, "CHAVE_ACESSO");
  // The scripted query line reports authorisation with code 100 but carries no XML, which forces
  // the separate request that fails. The key is captured by value, so the answer keeps its own
  // copy.
  servico->on("GET", kConsulta, [k](const ManagerRequest&) {
    return "150000000000001|" + k + "|100|Autorizado o uso do CT-e|AUTORIZADA|0||||301|1|\r\n";
  });
  NaTela([](TF_eDoc* f) { f->btnEnvia->Click(); });
  // The authorisation stands although its XML could not be fetched.
  EXPECT_EQ(Coluna(11, "SITUACAO"), "A") << log_;
  EXPECT_EQ(Coluna(11, "ARQUIVO_CTE"), "(null)");
  EXPECT_NE(vermelhas_.find("XML indisponivel"), std::string::npos) << log_;
}

TEST_F(CTeServico, EmailGoesToEachInvoiceAddressOfTheTaker) {
  CTeEnviavel(11, 301, "A");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
      "(1, 7, 'FA', 'fretes@mercado.test'), (2, 7, 'FA', 'fiscal@mercado.test'), (3, 7, 'CO', 'cob@mercado.test')");
  // Asked first: "No" mails nothing.
  NaTela([&](TF_eDoc* f) {
    f->b_SelecionarTodos->Click();
    messages->ExpectDlg("Deseja reenviar o email da CTe?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
    f->btnReenvia->Click();
    // Both questions have the same text, so the first has to be settled before the second is
    // queued.
    messages->VerifyDone();
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/email").empty());
    messages->ExpectDlg("Deseja reenviar o email da CTe?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f->btnReenvia->Click();
  });
  const auto emails = Pedidos("/ManagerAPIWeb/cte/email");
  // Two of the three addresses are of type FA and get a request each; the CO one gets none. They
  // go out ordered by address, so id 2 comes before id 1.
  ASSERT_EQ(emails.size(), 2u) << log_;
  EXPECT_EQ(emails[0].fields.at("EmailDestinatario"), "fiscal@mercado.test");
  EXPECT_EQ(emails[0].fields.at("Assunto"), "Envio de Conhecimento Transporte Eletrônico CT-e: 301");
  EXPECT_EQ(emails[0].fields.at("AnexaPDF"), "1");
  EXPECT_TRUE(NoLog("Email enviado! CTe: 301 ! Destinatário :Mercado Central")) << log_;
}

}  // namespace
}  // namespace edoc::test
