// Cancelling NF-e from both managers: the selection's checks, the dialog, the
// database cancellation in the transaction that the authority's answer
// commits or rolls back, the recording of the cancelled note, and the boxes
// moved for a cancellation that did not complete.
#include <gtest/gtest.h>

#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/db/Routines.h"

namespace edoc::test {
namespace {

// Passed to the dialog's reply and later compared with JUSTIFICATIVA_CANCELAMENTO, so the text
// typed and the text stored are checked against one constant.
constexpr const char* kJustificativa = "Pedido cancelado pelo cliente";
constexpr const char* kConfirma = "Deseja realmente Cancelar esta(s) NFe(s)?";

// Replaces the real box transfer and reports success both ways. Only Desfaz records its call, so
// an entry in chamadas means boxes were sent back, and an empty list says nothing about Transfere.
class TransferenciaGravada : public TTransferenciaExpedicao {
public:
  bool Transfere(ui::Component*, double, double, bool& movidas) override {
    movidas = true;
    return true;
  }
  bool Desfaz(ui::Component*, double destino, double origem) override {
    // The order numbers arrive as double; the cast to an integer keeps decimals out of the text,
    // so 900.0 and 101.0 are recorded as "900 <- 101" and not "900.000000 <- 101.000000".
    chamadas.push_back(std::to_string(static_cast<long long>(destino)) + " <- " +
                       std::to_string(static_cast<long long>(origem)));
    return true;
  }
  std::vector<std::string> chamadas;
};

// Runs each TEST_P once per manager screen, with the recording transfer installed for the length
// of the test.
class CancelamentoNFe : public EventosNFeTeste, public ::testing::WithParamInterface<Tela> {
protected:
  void SetUp() override {
    EventosNFeTeste::SetUp();
    UsaTela(GetParam());
    // The transfer in force until now is kept, because TearDown has to put it back.
    anterior_ = DefineTransferenciaExpedicao(&transferencias_);
  }
  void TearDown() override {
    // Must happen before the fixture is destroyed: transferencias_ is a member, and the pointer
    // registered in SetUp would otherwise outlive it.
    DefineTransferenciaExpedicao(anterior_);
    EventosNFeTeste::TearDown();
  }
  void Cancela() {
    NaTela([](TF_eDoc_Frame* f) { f->btnCancela->Click(); });
  }
  std::string SituacaoSaida(int id) {
    // NVL turns a null situation into "-", so the tests can compare the result with "C" without
    // handling null.
    const db::Value v = session->QueryValue(
        "SELECT NVL(SITUACAO, '-') FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :id", {{"id", id}});
    return v.AsString();
  }

  TransferenciaGravada transferencias_;
  TTransferenciaExpedicao* anterior_ = nullptr;
};

// Refusals before anything is written: one row per rule, the notes as the rule needs them.
TEST_P(CancelamentoNFe, SelectionChecksRefuseWithTheirMessagesAndChangeNothing) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    // The messages one press of the button must raise, in order. A rule may raise more than one:
    // the bulletin case refuses the note and then warns that a note must be selected.
    std::vector<std::pair<std::string, ui::MsgDlgType>> mensagens;
  };
  const std::vector<Caso> casos = {
      {"return bulletin",
       [this] {
         // The bulletin names order 101, the same number as the note; that number is what ties the
         // two together.
         NotaAutorizada(101, 7001);
         Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) "
               "VALUES (1, 101)");
         Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
               "ID_BOLETIM_OCORRENCIA_DEV) VALUES (1, 1)");
       },
       {{"Nota fiscal [00007001] \rcontem Ocorrencia de Devolução não podendo ser cancelada!", ui::mtInformation},
        {"Atenção! Selecione uma nota para prosseguir! ", ui::mtWarning}}},
      {"notes in typing",
       [this] {
         // Two notes in typing beside an authorised one: the message must list 7001,7002 and leave
         // out 7003, and the authorised note must not be cancelled on its own either.
         Nota(101, 10, 7001, "D");
         Nota(102, 10, 7002, "D");
         NotaAutorizada(103, 7003);
       },
       {{"Não é permitido o cancelamento da(s) nota(s) 7001,7002 pois somente é permitido o cancelamento de notas "
         "fiscais Autorizadas! ",
         ui::mtWarning}}},
      {"SCAN note in normal mode",
       [this] {
         NotaAutorizada(101, 7001);
         Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 3 WHERE ID_NOTA_FISCAL = 101");
       },
       {{"Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
         "Contigência SCAN ",
         ui::mtWarning}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases reuse note 101 and number 7001, so what the previous case left is deleted first,
    // bulletin items ahead of their bulletins.
    Sql("DELETE FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM");
    Sql("DELETE FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV");
    Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    c.prepara();
    for (const auto& [texto, tipo] : c.mensagens) messages->ExpectDlg(texto, tipo, ui::mbOK);
    Cancela();
    // Checked inside the loop, so that a message that never came is reported under the case named
    // in the trace.
    messages->VerifyDone();
    // Looks for traces of a cancellation instead of expecting "A", since the notes in typing start
    // as "D".
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'C' OR SITUACAO = 'P' "
                    "OR USUARIO_CANCELAMENTO IS NOT NULL"),
              0);
  }
  // Both dialog classes are counted, so the check holds whichever screen runs: a refused selection
  // never gets as far as asking for a justification.
  EXPECT_EQ(dialogs->Count("TF_eDocNFeCancelamento") + dialogs->Count("TF_eDocCancelamento"), 0);
}

TEST_P(CancelamentoNFe, AManifestInTypingOrCancelledAllowsItAnyOtherRefusesWithItsSituation) {
  NotaAutorizada(101, 7001);
  MDFeDoRomaneio(50, 10);
  // This row links manifest 50 to note 101; the two runs below differ only in that manifest's
  // situation.
  Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) VALUES (1, 50, 101)");
  Sql("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'A'");
  RespondeCancelamento(kJustificativa);
  // Unlike the selection's checks, this refusal expects the confirmation question as well,
  // answered yes, and still leaves the note authorised.
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg(
      "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação "
      "\"Autorizado\"!",
      ui::mtWarning, ui::mbOK);
  Cancela();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");

  // Same note and same link, with only the manifest now cancelled. The dialog's reply was set once
  // above and serves this run too.
  Sql("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'C'");
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  Cancela();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "C") << log_;
}

TEST_P(CancelamentoNFe, AConfirmedCancellationRecordsProtocolDateAndXmlAndCancelsTheInvoiceOnce) {
  NotaAutorizada(101, 7001);
  RespondeCancelamento(kJustificativa);
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  Cancela();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "C") << log_;
  EXPECT_EQ(Coluna(101, "PROTOCOLO_CANCELAMENTO").size(), 15u) << Coluna(101, "PROTOCOLO_CANCELAMENTO");
  EXPECT_NE(Coluna(101, "DATA_CANCELAMENTO"), "(null)");
  // The stored XML must carry this note's own access key, which a reply belonging to another note
  // would not.
  EXPECT_NE(Coluna(101, "XML_CANCELAMENTO").find(ChaveDe(101)), std::string::npos) << Coluna(101, "XML_CANCELAMENTO");
  EXPECT_EQ(Coluna(101, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativa);
  // The database cancellation ran once: a second run is refused and would have undone the whole cancellation.
  EXPECT_EQ(Coluna(101, "USUARIO_CANCELAMENTO"), "FATURISTA");
  EXPECT_EQ(SituacaoSaida(101), "C");
  // Searched as one string, so the three steps must appear in this order with nothing logged
  // between them.
  EXPECT_NE(log_.find("Configurando Cancelamento...\nCarregando dados Cancelamento...\nRecebendo Retorno...\n"),
            std::string::npos)
      << log_;
  EXPECT_TRUE(transferencias_.chamadas.empty());
}

TEST_P(CancelamentoNFe, AnAuthorityRefusalLeavesTheNoteAuthorisedWithItsProtocolAndMovesTheBoxesBack) {
  std::string recusa;
  if (GetParam() == Tela::Nativa) {
    // A note the authority never authorised: its cancellation is refused there.
    NotaEnviavel(101, 7001);
    // Situation and protocol are written straight to the table, so the manager takes the note as
    // authorised while the authority has no record of it.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', PROTOCOLO = '135000000000001' WHERE ID_NOTA_FISCAL = 101");
    recusa = "NF-e não consta na base de dados da SEFAZ";
  } else {
    NotaAutorizada(101, 7001);
    // Replaces the service's reply with a refusal; the words after "Rejeicao: " are the ones that
    // must reach the user.
    servico->on("POST", "/ManagerAPIWeb/nfe/cancela",
                [](const ManagerRequest&) { return std::string("573|0|Rejeicao: Duplicidade de evento"); });
    recusa = "Duplicidade de evento";
  }
  // Read before the cancellation, since it differs between the two screens and must be found
  // unchanged afterwards.
  const std::string protocolo = Coluna(101, "PROTOCOLO");
  // Fills the dialog's list as if boxes had been moved while it was open. The pair {900, 101} must
  // come back as Desfaz with destination 900 and origin 101.
  RespondeCancelamento(kJustificativa, [](TF_eDocCancelamentoComum& d) {
    d.TransferenciasRealizadas.push_back({900, 101});
  });
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  Cancela();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log_;
  EXPECT_EQ(Coluna(101, "PROTOCOLO"), protocolo);
  EXPECT_EQ(Coluna(101, "PROTOCOLO_CANCELAMENTO"), "(null)");
  EXPECT_EQ(Coluna(101, "USUARIO_CANCELAMENTO"), "(null)") << "the database cancellation was rolled back";
  EXPECT_NE(SituacaoSaida(101), "C");
  // Said in red, with the authority's own text.
  EXPECT_NE(vermelho_.find(recusa), std::string::npos) << vermelho_;
  EXPECT_NE(vermelho_.find("A NFe continua Autorizada: possui o protocolo de autorização " + protocolo + "."),
            std::string::npos)
      << vermelho_;
  EXPECT_EQ(transferencias_.chamadas, std::vector<std::string>{"900 <- 101"});
  EXPECT_NE(log_.find("Cancelamento não concluído: caixas devolvidas do pedido 900 para o pedido 101."),
            std::string::npos)
      << log_;
  // The log row has to be there although the database cancellation was rolled back, so it cannot
  // depend on that transaction being committed.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.LOG_TALVO WHERE ACTION = 'Cancelamento'"), 1);
}

// The authority accepted the cancellation but recording it failed: the database cancellation
// and the cancelled situation are one transaction, so nothing of the cancellation stays.
TEST_P(CancelamentoNFe, ACancellationWhoseRecordingFailsLeavesTheNoteAuthorisedAndNothingCancelled) {
  NotaAutorizada(101, 7001);
  const std::string protocolo = Coluna(101, "PROTOCOLO");
  Sql("CREATE TABLE TALVO.TESTE_CANCELADA (N NUMBER(10) PRIMARY KEY)");
  // The key 1 is taken beforehand, so that the trigger's insert of another 1 breaks the primary
  // key.
  Sql("INSERT INTO TALVO.TESTE_CANCELADA (N) VALUES (1)");
  // Fails only the update that leaves a note as "C": the SELECT then yields a row and the insert
  // collides. For other situations it yields none, so earlier updates of the note pass.
  Sql("CREATE TRIGGER TALVO_NFE.TG_TESTE_CANCELADA AFTER UPDATE ON TALVO_NFE.NOTA_FISCAL FOR EACH ROW "
      "BEGIN INSERT INTO TALVO.TESTE_CANCELADA (N) SELECT 1 FROM DUAL WHERE :NEW.SITUACAO = 'C'; END;");
  RespondeCancelamento(kJustificativa);
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // A failure while recording raises this error dialog, which the test of a refusal by the
  // authority does not expect.
  messages->ExpectDlg("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no "
                      "campo \"Progresso\" !",
                      ui::mtError, ui::mbOK);
  Cancela();
  messages->VerifyDone();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log_;
  EXPECT_EQ(Coluna(101, "PROTOCOLO"), protocolo);
  EXPECT_EQ(Coluna(101, "PROTOCOLO_CANCELAMENTO"), "(null)");
  EXPECT_EQ(Coluna(101, "USUARIO_CANCELAMENTO"), "(null)");
  EXPECT_EQ(Coluna(101, "JUSTIFICATIVA_CANCELAMENTO"), "(null)");
  EXPECT_NE(SituacaoSaida(101), "C");
  EXPECT_NE(vermelho_.find("A NFe continua Autorizada"), std::string::npos) << vermelho_;
}

INSTANTIATE_TEST_SUITE_P(Telas, CancelamentoNFe, ::testing::Values(Tela::Nativa, Tela::Servico),
                         [](const auto& i) { return std::string(NomeTela(i.param)); });

// Only a bulletin that holds an item of the note's order blocks its cancellation.
TEST_F(EventosNFeTeste, OnlyAReturnBulletinWithItemsBlocksTheCancellation) {
  NotaAutorizada(101, 7001);
  Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 101)");
  NaTela([](TF_eDoc_Frame* f) { EXPECT_FALSE(f->VerificaBO(101)) << "a bulletin without items"; });
  Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV)"
      " VALUES (1, 1)");
  NaTela([](TF_eDoc_Frame* f) { EXPECT_TRUE(f->VerificaBO(101)); });
}

TEST_F(EventosNFeTeste, TheServiceCancellationPostsKeyJustificationCnpjAndGroup) {
  UsaTela(Tela::Servico);
  NotaAutorizada(101, 7001);
  // The spaces and the "&" are there to show the form encoding: they must arrive as "+" and "%26",
  // as a bare "&" would end the field early.
  RespondeCancelamento("Cliente desistiu & pediu");
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  NaTela([](TF_eDoc_Frame* f) { f->btnCancela->Click(); });
  const ManagerRequest r = servico->last("/ManagerAPIWeb/nfe/cancela");
  // The whole body is compared, so the order of the fields counts as well as their values.
  EXPECT_EQ(r.body, "ChaveNota=" + ChaveDe(101) + "&Justificativa=Cliente+desistiu+%26+pediu&CNPJ=11222333000181"
                    "&Grupo=TESTE");
  EXPECT_NE(log_.find("Evento registrado e vinculado a NF-e"), std::string::npos) << log_;
  EXPECT_EQ(Coluna(101, "SITUACAO"), "C");
}

TEST_F(EventosNFeTeste, AServiceInvoiceCancelledAtTheServiceCommitsItsDatabaseCancellationOnly) {
  UsaTela(Tela::Servico);
  NotaAutorizada(101, 7001);
  servico->on("POST", "/ManagerAPIWeb/nfse/cancela",
              [](const ManagerRequest&) { return std::string("100|0|Cancelamento homologado"); });
  RespondeCancelamento(kJustificativa);
  messages->ExpectDlg(kConfirma, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  NaTela([](TF_eDoc_Frame* f) {
    f->TabSheetNFSe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetNFSe);
    // Closed, given the note's id and opened again, so that the query's current row is note 101
    // when the button is pressed.
    f->Q_NFSe.Close();
    f->Q_NFSe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(101);
    f->Q_NFSe.Open();
    f->btnCancela->Click();
  });
  const ManagerRequest r = servico->last("/ManagerAPIWeb/nfse/cancela");
  // NumRPS carries the document number and IDIntegracao the note's id; 7001 and 101 differ, so a
  // swap would show.
  EXPECT_EQ(r.fields.at("NumRPS"), "7001");
  EXPECT_EQ(r.fields.at("IDIntegracao"), "101");
  EXPECT_EQ(r.fields.at("NomeCidade"), "Campo Grande");
  EXPECT_NE(log_.find("Cancelamento de NFSe feito com sucesso!"), std::string::npos) << log_;
  EXPECT_EQ(Coluna(101, "USUARIO_CANCELAMENTO"), "FATURISTA") << "the database cancellation was committed";
  EXPECT_EQ(Coluna(101, "PROTOCOLO_CANCELAMENTO"), "(null)") << "the NF-e recording is not run";
}

// The database cancellation is handed the reception and the destination order
// the dialog took, from key 1 on; none (0) goes as Null.
TEST_F(EventosNFeTeste, TheDatabaseCancellationIsHandedTheReceptionAndDestinationFromKeyOne) {
  UsaTela(Tela::Servico);
  NotaAutorizada(101, 7001);
  const std::string rotina = "TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE";
  // the routine records what it is handed; the package's own comes back at the end, whatever happens
  struct Devolve {
    std::string nome;
    db::Routine original;
    // Runs on every way out, including the early return of a failed ASSERT, so later tests find
    // the package's own routine again.
    ~Devolve() { db::RegisterRoutine(nome, original.kind, original.fn); }
  } devolve{rotina, *db::FindRoutine(rotina)};
  std::vector<std::vector<db::Value>> chamadas;
  db::RegisterRoutine(rotina, db::RoutineKind::Procedure, [&](db::Connection&, std::vector<db::Value>& a) {
    chamadas.push_back(a);
    return db::Value();
  });
  // 1 is the lowest key and must not be mistaken for none; the last two rows set one field at a
  // time, so that each is seen to become Null independently.
  const struct {
    int recepcao, destino;
  } casos[] = {{1, 1}, {0, 0}, {301, 0}, {0, 2}};
  NaTela([&](TF_eDoc_Frame* f) {
    for (const auto& c : casos) {
      // Starts from an empty structure, so that no value of the previous case carries over.
      f->Cancelamento() = TDadosCancelamento{};
      f->Cancelamento().justificativa = kJustificativa;
      f->Cancelamento().recepcaoFisica = c.recepcao;
      f->Cancelamento().pedidoDestino = c.destino;
      f->CancelarNFeBanco(101, db::Value());
    }
  });
  // Has to stop the test on a mismatch, because the loop below uses the call's index to read
  // casos.
  ASSERT_EQ(chamadas.size(), std::size(casos));
  auto texto = [](const db::Value& v) { return v.IsNull() ? std::string("(nulo)") : std::to_string(v.AsInteger()); };
  for (size_t i = 0; i < chamadas.size(); ++i) {
    ASSERT_GE(chamadas[i].size(), 7u);
    // Positions count from zero: 5 is the reception and 6 the destination. The case {301, 0} must
    // give "301" and "(nulo)".
    EXPECT_EQ(texto(chamadas[i][5]), casos[i].recepcao ? std::to_string(casos[i].recepcao) : "(nulo)") << i;
    EXPECT_EQ(texto(chamadas[i][6]), casos[i].destino ? std::to_string(casos[i].destino) : "(nulo)") << i;
  }
}

TEST_F(EventosNFeTeste, WithoutProcessControlCancelAndResolveAreRefusedBeforeAnything) {
  UsaTela(Tela::Servico);
  NotaAutorizada(101, 7001);
  // Each button has its own refusal, and neither the confirmation nor a dialog reply is prepared.
  messages->ExpectDlg("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle.",
                      ui::mtWarning, ui::mbOK);
  messages->ExpectDlg("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.",
                      ui::mtWarning, ui::mbOK);
  NaTela([](TF_eDoc_Frame* f) {
    f->FSemControle = true;
    f->btnCancela->Click();
    f->btnResolve->Click();
  });
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
}

}  // namespace
}  // namespace edoc::test
