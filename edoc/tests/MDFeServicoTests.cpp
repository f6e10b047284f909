// The MDF-e page of the service manager against the fake document-manager
// service: one lot and its key queries with their audit rows, the results
// applied line by line, the resolve (settled, rejected, unknown), the XML
// fetch, cancellation, closing, driver inclusion, e-mail per party and the
// XML export.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/U_eDocCancelamento.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "edoc/tests/FakeManagerMDFe.h"
#include "edoc/tests/MDFeGerenciadorTestSupport.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// This path answers two kinds of request, the status of a key and the fetch of its XML, so counts
// on it add both.
constexpr const char* kConsulta = "/ManagerAPIWeb/mdfe/consulta";

// Runs the service manager's screen against a fake document-manager service. servico is the HTTP
// side, which records requests, and mdfe holds the manifests it knows and the replies it is
// scripted to give; a test sets up the database row and, where needed, the service's side of the
// same key before it opens the page with Na.
class MDFeServico : public MDFeGerenciadorTeste {
protected:
  void SetUp() override {
    MDFeGerenciadorTeste::SetUp();
    ServicoNoAr();
    servico->setVencimentoCertificado("mdfe", "31/12/2099 23:59:59");
    mdfe = std::make_unique<FakeManagerMDFe>(*servico);
  }
  std::string Na(const std::function<void(TF_eDoc*)>& acao) {
    auto* f = Servico();
    return NaPagina(f, [&] { acao(f); });
  }
  // A manifest the service knows in the state given.
  FakeManagerMDFe::Manifesto NoServico(int id, const std::string& situacao, const std::string& cstat,
                                       const std::string& motivo) {
    FakeManagerMDFe::Manifesto m;
    // The key is read from the table, so Manifesto must have seeded the id first.
    m.chave = ChaveDe(id);
    m.situacao = situacao;
    m.cstat = cstat;
    m.motivo = motivo;
    // For id 1 this is 950260000009101, while a row seeded in state 'A' holds 950260000000101; the
    // two tell a protocol taken from the service from one already in the table.
    m.protocolo = "950260000009" + std::to_string(100 + id);
    m.dataAutorizacao = "10/12/2026 09:00:00";
    m.xml = "<MDFe><chave>" + m.chave + "</chave></MDFe>";
    // The returned copy can be changed and registered again, as the test of a cancellation found
    // by the resolve does.
    mdfe->adiciona(m);
    return m;
  }
  int64_t Auditoria(const std::string& inicio) {
    // Matches the start of the text, so the trailing dash in a prefix such as 'Retorno MDFE - 16 -
    // ' keeps number 16 apart from 160.
    return session
        ->QueryValue("SELECT COUNT(*) FROM TALVO.LOG_TALVO WHERE FORM = 'F_eDoc' AND OBSERVACAO LIKE :p",
                     {{"p", inicio + "%"}})
        .AsInteger();
  }
  std::unique_ptr<FakeManagerMDFe> mdfe;
};

TEST_F(MDFeServico, OneLotForTheSelectionItsKeysQueriedAuditedAndEachResultApplied) {
  Manifesto(1, 15);
  Manifesto(2, 16);
  // One outcome per manifest, in the order of the lot: 1 is authorised, 2 is rejected.
  mdfe->setRoteiro({"autorizada", "rejeitada"});
  const std::string log = Na([](TF_eDoc* f) { f->btnEnvia->Click(); });
  ASSERT_EQ(mdfe->lotes().size(), 1u) << log;
  const std::string lote = mdfe->lotes().front();
  const size_t a = lote.find("idLote=");
  ASSERT_NE(a, std::string::npos);
  // Cuts the field name together with its value up to the line end. The search below starts at a +
  // 1, past this first hit, so it succeeds just when a second manifest repeats the same lot.
  const std::string idLote = lote.substr(a, lote.find_first_of("\r\n", a) - a);
  EXPECT_NE(lote.find(idLote, a + 1), std::string::npos) << "both manifests carry the lot";
  EXPECT_EQ(Situacao(1), "A") << log;
  EXPECT_EQ(Coluna(1, "NUMERO_PROTOCOLO").size(), 14u);
  EXPECT_NE(Coluna(1, "ARQUIVO_MDFE").find("<MDFe"), std::string::npos) << "fetched by its key";
  EXPECT_EQ(Situacao(2), "P") << "a send does not undo a rejection";
  EXPECT_EQ(servico->count(kConsulta), 2 + 2) << "each key queried, each XML fetched";
  EXPECT_EQ(Auditoria("Retorno MDFE - 16 - "), 1);
  EXPECT_EQ(Auditoria("Consulta MDFE - 16 - "), 2);
  EXPECT_NE(log.find("MDFe: 15 : Resultado: 100  Autorizado o uso do MDF-e"), std::string::npos) << log;
}

TEST_F(MDFeServico, TwoLinesForOneKeyAreAppliedInOrderAndAFailedXmlFetchStoresNothing) {
  Manifesto(1, 15);
  const std::string chave = ChaveDe(1);
  // The first line has no protocol and status 103, the second brings the authorisation, 100. The
  // final state has to come from the second.
  mdfe->setLinhasConsulta(chave, {"|" + chave + "|103|Lote em processamento|ENVIADA|0||||15|1|||",
                                  "950260000009101|" + chave + "|100|Autorizado o uso do MDF-e|AUTORIZADA|0|||" +
                                      "10/12/2026 09:00:00|15|1|||"});
  // The reply to the XML fetch is an error line, which must reach the log and not ARQUIVO_MDFE.
  mdfe->setRespostaXml("Erro|EspdManMDFeException|XML indisponível");
  const std::string log = Na([](TF_eDoc* f) { f->btnEnvia->Click(); });
  EXPECT_EQ(Situacao(1), "A") << log;
  const size_t p = log.find("MDFe: 15 : Resultado: 103"), q = log.find("MDFe: 15 : Resultado: 100");
  ASSERT_NE(p, std::string::npos) << log;
  ASSERT_NE(q, std::string::npos) << log;
  EXPECT_LT(p, q);
  EXPECT_EQ(Coluna(1, "ARQUIVO_MDFE"), "(null)") << "an error reply is no XML";
  EXPECT_NE(log.find("XML indisponível"), std::string::npos) << log;
}

TEST_F(MDFeServico, ResolveSettledRejectedAndUnknownManifests) {
  Manifesto(1, 15, "P");
  Manifesto(2, 16, "P");
  Manifesto(3, 17, "P");
  NoServico(1, "AUTORIZADA", "100", "Autorizado o uso do MDF-e");
  // Known but not settled: it takes a resolve request, and the rejection scripted below then leads
  // to a discard and back to typing.
  NoServico(2, "ENVIADA", "103", "Arquivo recebido com sucesso");
  // 3 the service does not know.
  mdfe->setResolve("rejeitada");
  const std::string log = Na([](TF_eDoc* f) { f->btnResolve->Click(); });
  EXPECT_EQ(Situacao(1), "A") << log;
  EXPECT_EQ(Situacao(2), "D");
  EXPECT_EQ(Coluna(2, "FORMA_EMISSAO"), "1");
  EXPECT_TRUE(mdfe->manifesto(ChaveDe(2)).descartado);
  EXPECT_EQ(Situacao(3), "D") << "the not-found answer puts it back in typing";
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/resolve"), 2) << "the settled one is applied without a request";
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/descarta"), 1) << "nothing to discard for the unknown one";
  EXPECT_EQ(Auditoria("Resolve MDFE - "), 2);
}

TEST_F(MDFeServico, ACancellationFoundByTheResolveKeepsTheWholeEventXml) {
  Manifesto(1, 15, "P");
  // The cancellation's protocol and date are added to the returned copy, which is then registered
  // again under the same key.
  auto m = NoServico(1, "CANCELADA", "101", "Cancelamento de MDF-e homologado");
  m.protocoloCancelamento = "950260000007777";
  m.dataCancelamento = "11/12/2026 10:00:00";
  mdfe->adiciona(m);
  Na([](TF_eDoc* f) { f->btnResolve->Click(); });
  EXPECT_EQ(Situacao(1), "C");
  EXPECT_EQ(Coluna(1, "XML_CANCELAMENTO"), "<procCancMDFe><chMDFe>" + m.chave +
                                               "</chMDFe><nProt>950260000007777</nProt></procCancMDFe>");
}

TEST_F(MDFeServico, CancelOnly135CancelsAndClosingEndsEncerrada) {
  Manifesto(1, 15, "A");
  Manifesto(2, 16, "A");
  NoServico(1, "AUTORIZADA", "100", "Autorizado o uso do MDF-e");
  NoServico(2, "AUTORIZADA", "100", "Autorizado o uso do MDF-e");
  // Cancels a single manifest through a new page and returns its log. The confirmation and the
  // reason form are set up on each call, since the test uses it for an accepted and for a refused
  // cancellation.
  auto cancela = [&](int id) {
    messages->ExpectDlg("Deseja realmente Cancelar esta(s) MDFe(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    dialogs->On("TF_eDocCancelamento", [&](ui::Form& d) {
      auto& c = dynamic_cast<TF_eDocCancelamento&>(d);
      c.MemoJustificativaCancelamento->SetText("Manifesto emitido com o veiculo errado");
      c.SpeedButton3->Click();
      return ui::mrOk;
    });
    return Na([&](TF_eDoc* f) {
      // Both manifests are authorised at first, so the other one must be unticked or it would be
      // cancelled as well.
      Marca(f, {id});
      f->btnCancela->Click();
    });
  };
  std::string log = cancela(1);
  EXPECT_EQ(Situacao(1), "C") << log;
  EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), "Manifesto emitido com o veiculo errado");
  const ManagerRequest pedido = servico->last("/ManagerAPIWeb/mdfe/cancela");
  EXPECT_NE(pedido.body.find("ChaveNota=" + ChaveDe(1) + "&Justificativa="), std::string::npos) << pedido.body;

  // From here on the service answers a cancellation with 220. The manifest must not become 'C': it
  // goes to 'P' and the reason appears in the log.
  mdfe->setRetornoCancelamento("220", "Rejeição: Prazo de cancelamento superior ao previsto");
  log = cancela(2);
  EXPECT_EQ(Situacao(2), "P") << log;
  EXPECT_NE(log.find("Prazo de cancelamento superior ao previsto"), std::string::npos) << log;

  // The refused cancellation left the manifest in 'P', so it is put back to authorised for the
  // closing.
  Sql("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 2");
  messages->ExpectDlg("Deseja realmente Encerrar esta(s) MDFe(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  log = Na([&](TF_eDoc* f) {
    Marca(f, {2});
    f->btnEncerra->Click();
  });
  EXPECT_EQ(Situacao(2), "E") << log;
  EXPECT_EQ(Coluna(2, "NUMERO_PROTOCOLO_ENCERRAMENTO"), mdfe->manifesto(ChaveDe(2)).protocoloEncerramento);
  const std::string corpo = servico->last("/ManagerAPIWeb/mdfe/encerra").body;
  // The protocol sent is the one in the manifest's row, 950260000000 followed by 100 + 2, not the
  // 950260000009102 that NoServico registered.
  EXPECT_NE(corpo.find("&NumProtocolo=950260000000102&SequenciaEvento=1&DataEncerramento="), std::string::npos)
      << corpo;
  // The closing names Campo Grande, the town of loading and of the issuer, and not Dourados
  // (5003702), where the invoice is unloaded.
  EXPECT_NE(corpo.find("&CodUfEncerramento=50&CodMunicipioEncerramento=5002704"), std::string::npos) << corpo;
}

TEST_F(MDFeServico, TheDriverIsAddedWithItsEventBody) {
  Manifesto(1, 15, "A");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (31, 'PEDRO MOTORISTA', '98765432100')");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, CODIGO_FUNCIONARIO) "
      "VALUES (5, 'PEDRO MOTORISTA', 31, 77)");
  // The argument is the employee code. It leads to employee 5 and from there to entity 31, whose
  // CPF goes into both the event and the new driver row.
  Na([](TF_eDoc* f) { f->inserirCondutorMDFe(db::Value(77)); });
  const std::string corpo = servico->last("/ManagerAPIWeb/mdfe/inccond").body;
  EXPECT_NE(corpo.find("ChaveNota=" + ChaveDe(1) + "&DHEvento="), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("&NumProtocolo=950260000000101&SequenciaEvento=1&Documento=ICO&NomeCondutor=PEDRO"),
            std::string::npos)
      << corpo;
  EXPECT_NE(corpo.find("&CPFCondutor=98765432100"), std::string::npos) << corpo;
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 1 AND ID_ENTIDADE = 31 "
                  "AND CPF = '98765432100'"),
            1);
}

// "Inserir Condutor": the lookup offers the employees of the configuration's driver function; no choice, no event.
TEST_F(MDFeServico, TheDriverLookupOffersTheDriversAndItsChoiceIsAdded) {
  Manifesto(1, 15, "A");
  // Function 9 marks the drivers: Pedro and Carlos have it, Ana has 3 and must not be offered.
  Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_FUNCAO_MOTORISTA) VALUES (9)");
  const struct {
    int id, codigo, funcao;
    const char* nome;
    const char* cpf;
  } pessoas[] = {{31, 77, 9, "PEDRO MOTORISTA", "98765432100"},
                 {32, 78, 3, "ANA CONFERENTE", "11122233344"},
                 {33, 12, 9, "CARLOS CARRETEIRO", "55566677788"}};
  for (const auto& p : pessoas) {
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (:e, :n, :c)",
        {{"e", p.id}, {"n", std::string(p.nome)}, {"c", std::string(p.cpf)}});
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, CODIGO_FUNCIONARIO, CODIGO_FUNCAO) "
        "VALUES (:e, :n, :e, :k, :f)",
        {{"e", p.id}, {"n", std::string(p.nome)}, {"k", p.codigo}, {"f", p.funcao}});
  }
  std::vector<std::string> oferecidos;
  // The handler below serves two runs. While this is false it lists what is offered and cancels;
  // once true it also chooses Pedro.
  bool escolhe = false;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& d) {
    db::Query& q = static_cast<TF_PesquisaGlobal5&>(d).Query;
    if (escolhe) {
      static_cast<TF_PesquisaGlobal5&>(d).DBGrid1->Flush();
      EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_PesquisaGlobal5-condutor").empty());
    }
    oferecidos.clear();
    for (q.First(); !q.Eof(); q.Next())
      oferecidos.push_back(q.Fields(0).AsString() + " " + q.Fields(1).AsString() + " " + q.Fields(2).AsString());
    if (!escolhe) return ui::mrCancel;
    // The first column holds the employee code. If 77 were not found, the dialog would end as
    // cancelled and the request count below would fail.
    return q.Locate(q.Fields(0).FieldName(), db::Value(77)) ? ui::mrOk : ui::mrCancel;
  });
  Na([](TF_eDoc* f) { f->btnInserirCondutorClick(nullptr); });
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"12 55566677788 CARLOS CARRETEIRO", "77 98765432100 PEDRO MOTORISTA"}));
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/inccond"), 0) << "no choice, no event";

  escolhe = true;
  const std::string log = Na([](TF_eDoc* f) { f->btnInserirCondutorClick(nullptr); });
  ASSERT_EQ(servico->count("/ManagerAPIWeb/mdfe/inccond"), 1) << log;
  EXPECT_NE(servico->last("/ManagerAPIWeb/mdfe/inccond").body.find("&NomeCondutor=PEDRO MOTORISTA&CPFCondutor=98765432100"),
            std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 1 AND ID_ENTIDADE = 31"), 1);
}

// A manifest not authorised stops the inclusion before any request; an error reply adds no driver row.
TEST_F(MDFeServico, TheDriverIsRefusedForAManifestNotAuthorisedAndAFailedEventAddsNothing) {
  Manifesto(1, 15, "E");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (31, 'PEDRO MOTORISTA', '98765432100')");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, CODIGO_FUNCIONARIO) "
      "VALUES (5, 'PEDRO MOTORISTA', 31, 77)");
  messages->ExpectDlg("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!",
                      ui::mtWarning, ui::mbOK);
  Na([](TF_eDoc* f) { f->inserirCondutorMDFe(db::Value(77)); });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/inccond"), 0);

  // No dialog is expected although the manifest is still closed: an unknown employee code ends the
  // inclusion with one red line in the log.
  std::string log = Na([](TF_eDoc* f) { f->inserirCondutorMDFe(db::Value(404)); });
  EXPECT_NE(log.find("Condutor 404não localizado..."), std::string::npos) << log;
  EXPECT_EQ(vermelhas_, 1);

  Sql("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'A'");
  // Replaces the fake's own answer. The error's class and text, the second and third fields, form
  // the message that the dialog shows.
  servico->on("POST", "/ManagerAPIWeb/mdfe/inccond", [](const ManagerRequest&) {
    return std::string("EXCEPTION|EventoException|Evento de inclusão de condutor rejeitado");
  });
  messages->ExpectDlg("EventoException Evento de inclusão de condutor rejeitado", ui::mtError, ui::mbOK);
  // The exception is caught inside the action, so it does not leave it and NaPagina can still read
  // the log and close the page.
  Na([](TF_eDoc* f) { EXPECT_ANY_THROW(f->inserirCondutorMDFe(db::Value(77))); });
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.MDFE_MOTORISTA WHERE ID_ENTIDADE = 31"), 0);
}

// The DAMDFE preview fetches the PDF of each printable manifest from the service (a typing one issued in
// contingency too), warns naming the others and opens the merge; an error reply opens nothing.
TEST_F(MDFeServico, ThePreviewDownloadsThePrintableManifestsAndOpensTheirMerge) {
  // Sent and authorised at the service; manifest 18 is then a typing one issued in contingency.
  Manifesto(1, 15);
  Manifesto(2, 16);
  Manifesto(4, 18);
  Na([](TF_eDoc* f) { f->btnEnvia->Click(); });
  ASSERT_EQ(Situacao(4), "A");
  // Authorised by the send, 4 has its PDF at the service; this update makes its row look like one
  // typed in contingency, which is still printable.
  Sql("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 2 WHERE ID_MDFE = 4");
  // Seeded after the send, so it stays in typing with normal emission and becomes the number 17 of
  // the warning.
  Manifesto(3, 17);
  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  messages->ExpectDlg("Os Documentos 17 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                      "Denegados!\rOS outros Documentos Selecionados foram impressos!",
                      ui::mtWarning, ui::mbOK);
  std::string log = Na([](TF_eDoc* f) { f->previewMDFe(); });
  // 1, 2 and 4 are fetched and 3 is not. The loop below then looks for each key, since the count
  // alone would not show which were asked for.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/imprime"), 3) << log;
  for (int id : {1, 2, 4})
    EXPECT_NE(servico->requests().end(),
              std::find_if(servico->requests().begin(), servico->requests().end(), [&](const ManagerRequest& r) {
                return r.path == "/ManagerAPIWeb/mdfe/imprime" && r.query.find("ChaveNota=" + ChaveDe(id) + "&Url=1") !=
                                                                      std::string::npos;
              }))
        << id;
  ASSERT_EQ(shell->calls.size(), 1u) << log;
  EXPECT_TRUE(QFileInfo(QString::fromStdString(shell->calls[0].target)).exists());

  // Only a typing manifest of normal emission: the first warning, nothing fetched or opened.
  messages->ExpectDlg("Os Documentos 17 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                      "Denegados!",
                      ui::mtWarning, ui::mbOK);
  Na([&](TF_eDoc* f) {
    Marca(f, {3});
    f->previewMDFe();
  });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/imprime"), 3);
  EXPECT_EQ(shell->calls.size(), 1u);

  // The service does not know manifest 5: its error in red, nothing merged or opened.
  Manifesto(5, 19, "A");
  log = Na([&](TF_eDoc* f) {
    // One printable manifest beside the unknown one: a single failed fetch stops the merge for
    // both, and the send button must be enabled again afterwards.
    Marca(f, {1, 5});
    f->previewMDFe();
    EXPECT_TRUE(f->btnEnvia->Enabled());
  });
  EXPECT_NE(log.find("Manifesto não encontrado"), std::string::npos) << log;
  EXPECT_EQ(vermelhas_, 1) << log;
  EXPECT_EQ(shell->calls.size(), 1u);
}

// The service manager mails authorised and cancelled manifests; any other refuses the selection.
TEST_F(MDFeServico, MailTakesAuthorisedAndCancelledManifestsOnly) {
  Manifesto(1, 15, "C");
  Manifesto(2, 16, "D");
  // The warning names just the manifest in typing, number 16, but the mail is refused for the
  // whole selection.
  messages->ExpectDlg("Para a(s) mdfe(s) 16 selecionada(s) não é permitido envio de email! Somente é permitido "
                      "enviar e-mail de MDFes Autorizadas ou Canceladas! ",
                      ui::mtWarning, ui::mbOK);
  std::string log = Na([&](TF_eDoc* f) {
    Marca(f, {1, 2});
    f->btnReenvia->Click();
  });
  messages->VerifyDone();
  // Answering no ends it here; reaching the question shows that a cancelled manifest is accepted.
  messages->ExpectDlg("Deseja reenviar o email da MDFe?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  log = Na([&](TF_eDoc* f) {
    Marca(f, {1});
    f->btnReenvia->Click();
    // The manifests' page the shared frame builds, as the service manager shows it.
    EXPECT_FALSE(ui::SaveReviewShot(f, "TF_eDoc_Frame").empty());
  });
  messages->VerifyDone();
}

TEST_F(MDFeServico, ThreeRecipientsThreeRequestsAndTheXmlReplacesAnOlderFile) {
  Manifesto(1, 15, "A");
  NoServico(1, "AUTORIZADA", "100", "Autorizado o uso do MDF-e");
  // The three parties are reached by different ways: entity 81 as the addressee of invoice 501, 82
  // directly from the document row, and 90 as the issuer in the manifest's own row.
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ID_ENTIDADE_DEST) VALUES (501, 1, 81)");
  Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL) "
      "VALUES (51, 1, 3, 501)");
  Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, DESTINATARIO_ID_ENTIDADE) "
      "VALUES (52, 1, 4, 82)");
  const std::pair<int, const char*> emails[] = {
      {81, "compras@mercado.test"}, {82, "fiscal@atacado.test"}, {90, "expedicao@frigorifico.test"}};
  int k = 0;
  for (const auto& [entidade, email] : emails)
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (:k, :e, 'FA', :m)",
        {{"k", ++k}, {"e", entidade}, {"m", std::string(email)}});
  // A second address of entity 81, of type 'CO'. It must not get the mail, which goes to the 'FA'
  // addresses.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
      "VALUES (9, 81, 'CO', 'cobranca@mercado.test')");
  messages->ExpectDlg("Deseja reenviar o email da MDFe?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  std::string log = Na([](TF_eDoc* f) { f->btnReenvia->Click(); });
  std::vector<std::string> para;
  for (const ManagerRequest& r : servico->requests())
    if (r.path == "/ManagerAPIWeb/mdfe/email") {
      // The addresses are kept in the order of the requests, and the list expected below is
      // alphabetical: 90's address comes before 82's.
      para.push_back(r.fields.at("EmailDestinatario"));
      EXPECT_EQ(r.fields.count("EmailCC"), 0u);
      EXPECT_EQ(r.fields.at("AnexaPDF"), "1");
    }
  EXPECT_EQ(para, (std::vector<std::string>{"compras@mercado.test", "expedicao@frigorifico.test",
                                            "fiscal@atacado.test"}))
      << log;
  EXPECT_NE(log.find("Email enviado! MDFe: 15 ! Destinatário :fiscal@atacado.test"), std::string::npos) << log;

  QTemporaryDir pasta;
  const std::string arquivo = pasta.path().toStdString() + "/" + ChaveDe(1) + ".xml";
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // export. It has 81 characters and the new XML 72; without truncation the last 9 would remain.
  std::ofstream(arquivo) << "um arquivo antigo e maior que o novo XML do manifesto, que deve sumir por inteiro";
  // Stands in for the user in the common dialogs: the folder dialog gets the temporary directory
  // and is confirmed. The previous handler is put back after the export, or later tests would use
  // this one, whose captured directory is gone by then.
  auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* p = dynamic_cast<ui::FolderDialog*>(&d)) p->Directory = pasta.path().toStdString();
    return true;
  });
  messages->ExpectDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  log = Na([](TF_eDoc* f) { f->btnExporta->Click(); });
  ui::DefineExecucaoDialogo(anterior);
  std::ifstream in(arquivo);
  std::ostringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "<MDFe><chave>" + ChaveDe(1) + "</chave></MDFe>") << log;
}

}  // namespace
}  // namespace edoc::test
