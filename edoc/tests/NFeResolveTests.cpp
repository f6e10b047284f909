// "Resolve" of NF-e left in processing: the native manager's batch by receipt
// and its note-by-note query, the service's resolve with its discard rule, the
// refusal outside the normal mode, and a note the authority reports cancelled.
#include <gtest/gtest.h>

#include "edoc/tests/NFeEventosTestSupport.h"

namespace edoc::test {
namespace {

// Presses the Resolve button on notes left in processing (P) and checks the state each one ends
// in. A test stores a sendable note, tells the fake authority or the fake service what to answer
// about its key, clicks the button on the open screen, and then reads the note's columns, the log
// and the requests made. The native screen settles notes by batch receipt or by key, whereas the
// service screen sends the key to the service's resolve address. UsaTela has to come before the
// notes and the fake service's answers, because it chooses the screen under test.
constexpr const char* kLote = "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?";

class ResolveNFe : public EventosNFeTeste {
protected:
  void Resolve() {
    NaTela([](TF_eDoc_Frame* f) { f->btnResolve->Click(); });
  }
  // Notes sent as one batch to the fake authority and left in processing with its receipt.
  void LoteEmProcessamento(const std::vector<std::pair<int, int>>& notas) {
    std::string texto;
    for (const auto& [id, numero] : notas) {
      NotaEnviavel(id, numero, 1, "P");
      texto += textos_[id];
    }
    fiscal::NFe motor;
    motor.LoadConfig(ini_);
    const TRetornoManager envio =
        LeRetornoEnvio(motor.EnviarNF("1", motor.AssinarNota(motor.ConverterLoteParaXml(texto))));
    for (const auto& [id, numero] : notas)
      Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :r WHERE ID_NOTA_FISCAL = :id",
          {{"r", envio.recibo}, {"id", id}});
  }
};

TEST_F(ResolveNFe, NativeBatchOfTwoNotesIsSettledFromItsProcessedReceipt) {
  LoteEmProcessamento({{101, 7001}, {102, 7002}});
  // The question is expected once for the two notes: a Yes settles both from the single receipt.
  messages->ExpectDlg(kLote, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  Resolve();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log_;
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
  // Note 102 is checked for a full protocol of 15 digits, so its situation did not change on its
  // own.
  EXPECT_EQ(Coluna(102, "PROTOCOLO").size(), 15u);
  EXPECT_EQ(log_.find("Consultando NFe ..."), std::string::npos) << "the batch took the place of the queries";
}

TEST_F(ResolveNFe, NativeBatchIsNotOfferedForOneNoteNorForAReceiptStillInProcessing) {
  LoteEmProcessamento({{101, 7001}});
  // One note under a receipt makes no batch, so no question is queued and the log shows the query
  // by key instead.
  Resolve();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log_;
  EXPECT_NE(log_.find("Consultando NFe ..."), std::string::npos) << log_;

  // The first note is removed so that the screen lists only the new batch of two.
  Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL");
  Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
  Sql("DELETE FROM TALVO_VEN.PEDIDO");
  Sql("DELETE FROM TALVO.CLAUSULA_IN");
  LoteEmProcessamento({{103, 7003}, {104, 7004}});
  // The receipt now answers 105, batch still in processing. This is put in place after the batch
  // was sent, and queries by key go to another service, so they can still find both notes
  // authorised.
  sefaz_->addService("NFeRetAutorizacao4", [](const std::string&) {
    return std::string(
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>FAKE</verAplic><nRec>351000000000777</nRec><cStat>105</cStat><xMotivo>Lote em processamento"
        "</xMotivo><cUF>35</cUF><dhRecbto>2026-12-18T10:00:00-03:00</dhRecbto></retConsReciNFe>");
  });
  Resolve();  // no question: each note queried by its key
  EXPECT_EQ(Coluna(103, "SITUACAO"), "A") << log_;
  EXPECT_EQ(Coluna(104, "SITUACAO"), "A");
}

TEST_F(ResolveNFe, ServiceResolveRefusedForgetsTheNoteUnlessUnknownOrCertificateExpired) {
  UsaTela(Tela::Servico);
  struct Caso {
    const char* classe;
    const char* mensagem;
    bool descarta;
  };
  // The first and third cases share an exception class and differ only in message, so the expired
  // certificate has to be told apart by its text. Discarding is expected only for the first.
  const Caso casos[] = {
      {"EspdManNFeException", "Falha ao resolver a nota", true},
      {"EspdManNFeHandleNotFoundException", "Nota não encontrada", false},
      {"EspdManNFeException", "Certificado vencido em 01/01/2020", false},
  };
  int id = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // A new id for each case gives a new number and access key, for example 101 with number 7101,
    // so the fake service holds nothing about it from the previous case.
    ++id;
    for (const char* t : {"TALVO.CLAUSULA_IN", "TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.PEDIDO"})
      Sql(std::string("DELETE FROM ") + t);
    // The note starts with emission form 4, which makes the reset visible: a discarded note ends
    // with form 1 and one that was not discarded keeps 4.
    NotaEnviavel(id, 7000 + id, 4, "P");
    servico->adicionaNotaNFe(ChaveDe(id), "pendente");
    servico->setErro("/ManagerAPIWeb/nfe/resolve", c.classe, c.mensagem);
    servico->clearRequests();
    Resolve();
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/descarta"), c.descarta ? 1 : 0);
    // All three refusals put the note back in typing (D); whether it was discarded shows only in
    // the request count and the emission form.
    EXPECT_EQ(Coluna(id, "SITUACAO"), "D") << log_;
    EXPECT_EQ(Coluna(id, "FORMA_EMISSAO"), c.descarta ? "1" : "4");
    EXPECT_NE(log_.find(c.mensagem), std::string::npos) << log_;
  }
}

TEST_F(ResolveNFe, ServiceResolveAuthorisesANoteStillOnItsWay) {
  UsaTela(Tela::Servico);
  NotaEnviavel(101, 7001, 1, "P");
  servico->adicionaNotaNFe(ChaveDe(101), "pendente");
  Resolve();
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/resolve").fields.at("chaveNota"), ChaveDe(101));
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log_;
  // The four steps are searched for as one piece, so their order and the absence of other log
  // lines between them are checked too.
  EXPECT_NE(log_.find("Consultando NFe ...\nSetando parâmetros ...\nResolvendo NFe...\nProcessando retorno..."),
            std::string::npos)
      << log_;
}

TEST_F(ResolveNFe, ANoteFoundCancelledGetsItsDatabaseCancellationWithTheDefaultJustification) {
  UsaTela(Tela::Servico);
  NotaEnviavel(101, 7001, 1, "P");
  servico->adicionaNotaNFe(ChaveDe(101), "cancelada");
  // The answers of an earlier cancellation dialog are not this note's.
  NaTela([](TF_eDoc_Frame* f) {
    // These values are left on the screen before the click. If the resolve reused them, the stored
    // justification would be this text instead of the default one.
    f->Cancelamento().justificativa = "Justificativa de outra nota cancelada antes";
    f->Cancelamento().motivo = "N";
    f->btnResolve->Click();
  });
  EXPECT_EQ(Coluna(101, "SITUACAO"), "C") << log_;
  EXPECT_EQ(Coluna(101, "JUSTIFICATIVA_CANCELAMENTO"), "Erro na Digitação da Nota Fiscal");
  EXPECT_EQ(Coluna(101, "USUARIO_CANCELAMENTO"), "FATURISTA");
  // Coluna gives back "(null)" for an empty column, so this asks for a protocol that was really
  // written.
  EXPECT_NE(Coluna(101, "PROTOCOLO_CANCELAMENTO"), "(null)");
  EXPECT_NE(Coluna(101, "XML_CANCELAMENTO").find("<procCancNFe"), std::string::npos) << Coluna(101, "XML_CANCELAMENTO");
}

// A note holding its authorisation protocol (left in processing by a cancellation that never
// finished) is authorised whatever the authority now answers about it: "Resolve" reports the
// answer and keeps it authorised, and "Envia" never sends its key again.
TEST_F(ResolveNFe, ANoteHoldingItsProtocolStaysAuthorisedAndItsKeyIsNeverSentAgain) {
  for (Tela t : {Tela::Nativa, Tela::Servico}) {
    SCOPED_TRACE(NomeTela(t));
    UsaTela(t);
    for (const char* tabela : {"TALVO.CLAUSULA_IN", "TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.PEDIDO"})
      Sql(std::string("DELETE FROM ") + tabela);
    NotaEnviavel(101, 7001, 1, "P");
    // The protocol is added while the note stays in P, the mix of states this test is about.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO = '135000000000042' WHERE ID_NOTA_FISCAL = 101");
    // The native authority never heard of the key (217); the service reports it rejected.
    if (t == Tela::Servico) servico->adicionaNotaNFe(ChaveDe(101), "rejeitada");
    Resolve();
    EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log_;
    EXPECT_EQ(Coluna(101, "PROTOCOLO"), "135000000000042");
    EXPECT_NE(vermelho_.find(t == Tela::Nativa ? "NF-e não consta na base de dados da SEFAZ" : "Falha no Schema"),
              std::string::npos)
        << vermelho_;
    EXPECT_NE(vermelho_.find("A NFe continua Autorizada: possui o protocolo de autorização 135000000000042."),
              std::string::npos)
        << vermelho_;
    if (t == Tela::Servico) { EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/descarta"), 0); }

    // Put back in typing by hand (as an older resolve did): the send still refuses the key.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
    // The fake authority's count is not cleared between passes, so it is noted before the send and
    // compared afterwards.
    const int envios = sefaz_->requests("NFeAutorizacao4");
    // The guard is for the native pass, where there may be no fake service.
    if (servico) servico->clearRequests();
    messages->ExpectDlg("Atenção! A(s) NFe(s) 7001 já possui(em) protocolo de autorização e não pode(m) ser "
                        "enviada(s) novamente!",
                        ui::mtWarning, ui::mbOK);
    NaTela([](TF_eDoc_Frame* f) { f->btnEnvia->Click(); });
    // Checked inside the loop so that a warning missing on one screen is not hidden by the other's
    // pass.
    messages->VerifyDone();
    EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), envios);
    if (servico) { EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/envia"), 0); }
    EXPECT_EQ(Coluna(101, "PROTOCOLO"), "135000000000042");
  }
}

TEST_F(ResolveNFe, OutsideTheNormalModeTheResolveOnlyWarnsOnBothScreens) {
  for (Tela t : {Tela::Nativa, Tela::Servico}) {
    SCOPED_TRACE(NomeTela(t));
    UsaTela(t);
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    // The note is stored once and serves both passes, since a refused resolve leaves it in P.
    if (t == Tela::Nativa) NotaEnviavel(101, 7001, 1, "P");
    messages->ExpectDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::mtWarning, ui::mbOK);
    NaTela([](TF_eDoc_Frame* f) {
      // The last entry is taken by list size because the two screens list different modes before
      // it.
      f->comboModo->SetItemIndex(f->comboModo->Items().size() - 1);  // EPEC
      f->btnResolve->Click();
    });
    EXPECT_EQ(Coluna(101, "SITUACAO"), "P");
  }
}

}  // namespace
}  // namespace edoc::test
