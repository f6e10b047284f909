// The MDF-e page of the native manager, through the MDF-e engine and the fake
// tax authority: the load-list check, sending in normal and contingency mode,
// the resolve's refusal in contingency, cancellation (only 135 cancels),
// closing, e-mail without recipients, the DAMDFE preview, the status read at
// opening and the driver inclusion through the document-manager service.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "edoc/tests/FakeManagerMDFe.h"
#include "edoc/tests/MDFeGerenciadorTestSupport.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

using namespace fiscal::test;

constexpr const char* kMotivo = "SEFAZ FORA DO AR HA MAIS DE UMA HORA";

// Runs the native screen against a fake authority started for the test. Its addresses go into a
// configuration file that Tela loads into each new screen, so requests counted in sefaz_ add up
// over all the screens a test opens.
class MDFeNativo : public MDFeGerenciadorTeste {
protected:
  void SetUp() override {
    MDFeGerenciadorTeste::SetUp();
    const auto& pki = TestPki::get();
    // A directory named after the running test keeps its XML, log and configuration apart from
    // those of the other tests.
    dir_ = scratchDir(std::string("mdfe_nativo_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    // The [SVRS_2] heading comes last because the service lines added by the loop below must fall
    // under it. Ambiente=2 is what the page later shows as Homologação.
    std::string ini = "[MDFE]\nUF=MS\nCNPJ=11222333000181\nAmbiente=2\nDiretorioXmlDestinatario=" +
                      (dir_ / "xml").string() + "\nDiretorioLog=" + (dir_ / "log").string() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n[SVRS_2]\n";
    // The addresses come from the running fake, which therefore has to be created first.
    for (const char* s : {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento", "MDFeStatusServico"})
      ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini_ = (dir_ / "mdfeConfig.ini").string();
    writeText(ini_, ini);
    Romaneio(70);
  }
  TF_eDoc_Nativo* Tela() {
    auto* f = Nativo();
    // The configuration has to be loaded before the page opens, since the opening already asks the
    // authority for its status.
    f->spdMDFe->LoadConfig(ini_);
    return f;
  }
  // The page's contingency mode with (or without) a reason.
  static void Contingencia(TF_eDoc_Nativo* f, const std::string& motivo) {
    // The mode is set in the engine as well as in the page's combo, so the two agree. The reason
    // becomes the list's single item and is selected; an empty one stands for a clerk who gave
    // none.
    f->spdMDFe->setModoOperacao(fiscal::MDFe::moContingencia);
    f->comboModo->SetItemIndex(1);
    f->ComboBoxMotivoContingencia->SetItems({motivo});
    f->ComboBoxMotivoContingencia->SetItemIndex(0);
  }
  // Manifest `id` sent and authorised at the fake authority.
  void Autorizado(int id, int numero) {
    Manifesto(id, numero);
    auto* f = Tela();
    // The page opens with all listed manifests ticked, so those from earlier calls must be
    // unticked here or they would go into this send too.
    NaPagina(f, [&] {
      Marca(f, {id});
      f->btnEnvia->Click();
    });
    ASSERT_EQ(Situacao(id), "A");
    ui::Free(f);
  }

  std::filesystem::path dir_;
  std::string ini_;
  std::unique_ptr<FakeSefaz> sefaz_;
};

TEST_F(MDFeNativo, AnInvoiceOfTheLoadListInProcessingBlocksTheSendOneTypedInContingencyDoesNot) {
  Manifesto(1, 15);
  // Both invoices belong to load list 70; the one in state 'P' is what stops manifest 15.
  Nota(1, 70, 101, "A");
  Nota(2, 70, 102, "P");
  messages->ExpectDlg("Atenção! Não foi possível transmitir MDFe: Documento 15\r"
                      "Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.",
                      ui::mtWarning, ui::mbOK);
  auto* f = Tela();
  NaPagina(f, [&] { f->btnEnvia->Click(); });
  EXPECT_EQ(Situacao(1), "D");
  // No request at all shows that the check comes before the transmission, not that the authority
  // refused.
  EXPECT_EQ(sefaz_->requests("MDFeRecepcaoSinc"), 0);

  // The blocking invoice becomes one in typing with emission form 2, and the same manifest now
  // goes through on a new screen.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 2");
  auto* g = Tela();
  const std::string log = NaPagina(g, [&] { g->btnEnvia->Click(); });
  EXPECT_EQ(Situacao(1), "A") << log;
  EXPECT_NE(log.find("MDFe 15 adicionado ao lote."), std::string::npos) << log;
  EXPECT_NE(log.find("MDFe: 15 : Resultado: 100  Autorizado o uso do MDF-e"), std::string::npos) << log;
  EXPECT_EQ(vermelhas_, 0) << log;
  // A send in normal mode stores the authorised document and the text it was converted from, and
  // leaves the contingency date empty.
  EXPECT_NE(Coluna(1, "ARQUIVO_MDFE").find("<mdfeProc"), std::string::npos);
  EXPECT_NE(Coluna(1, "ARQUIVO_TX2").find("incluirenviMDFe"), std::string::npos);
  EXPECT_EQ(Coluna(1, "USUARIO_TRANSMISSAO"), "FATURISTA");
  EXPECT_EQ(Coluna(1, "CONTINGENCIA_DATA"), "(null)");
}

TEST_F(MDFeNativo, ContingencyNeedsItsReasonStoresItAndLeavesTheManifestInProcessingAndResolveIsRefused) {
  Manifesto(1, 15, "D", 70, 2);
  messages->ExpectDlg("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::mtWarning, ui::mbOK);
  auto* f = Tela();
  NaPagina(f, [&] {
    // An empty reason stops the send with the warning, and the manifest stays in typing.
    Contingencia(f, "");
    f->btnEnvia->Click();
  });
  EXPECT_EQ(Situacao(1), "D");

  auto* g = Tela();
  const std::string log = NaPagina(g, [&] {
    Contingencia(g, kMotivo);
    g->btnEnvia->Click();
  });
  // Contingency issues the manifest without contacting the authority: it waits in 'P' with its
  // reason and date stored, and the request count stays at zero.
  EXPECT_EQ(Situacao(1), "P") << log;
  EXPECT_EQ(Coluna(1, "FORMA_EMISSAO"), "2");
  EXPECT_EQ(Coluna(1, "CONTINGENCIA_JUSTIFICATIVA"), kMotivo);
  EXPECT_NE(Coluna(1, "CONTINGENCIA_DATA"), "(null)");
  EXPECT_NE(log.find("MDFe: 15 : Resultado: MDFe emitido em Contingência"), std::string::npos) << log;
  EXPECT_EQ(sefaz_->requests("MDFeRecepcaoSinc"), 0);

  // The resolve is refused on the mode alone, before any query, although manifest 1 is in the
  // state it handles.
  messages->ExpectDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::mtWarning, ui::mbOK);
  auto* h = Tela();
  NaPagina(h, [&] {
    Contingencia(h, kMotivo);
    h->btnResolve->Click();
  });
  EXPECT_EQ(sefaz_->requests("MDFeConsulta"), 0);
}

TEST_F(MDFeNativo, OnlyTheRegisteredEventCancelsAClosedManifestIsSkippedAndClosingGivesE) {
  Autorizado(1, 15);
  Autorizado(2, 16);
  Autorizado(3, 17);
  // Manifest 2 is closed at the authority.
  messages->ExpectDlg("Deseja realmente Encerrar esta(s) MDFe(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  auto* f = Tela();
  std::string log = NaPagina(f, [&] {
    // Manifests 1 and 3 are authorised too and would be closed along with 2 without this.
    Marca(f, {2});
    f->btnEncerra->Click();
  });
  EXPECT_EQ(Situacao(2), "E") << log;
  EXPECT_EQ(Coluna(2, "NUMERO_PROTOCOLO_ENCERRAMENTO").size(), 15u);
  EXPECT_EQ(Coluna(2, "USUARIO_ENCERRAMENTO"), "FATURISTA");

  // 1 is cancelled; 2 passes the selection check and is skipped; 3 has a key the authority never saw.
  Sql("UPDATE TALVO_FIS.MDFE SET CHAVE_ACESSO = :k WHERE ID_MDFE = 3", {{"k", ChaveManifesto(9, 99)}});
  // Two dialogs are expected in this order: the confirmation for the selection, then the warning
  // raised by manifest 2, which does not keep the others from being processed.
  messages->ExpectDlg("Deseja realmente Cancelar esta(s) MDFe(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!", ui::mtWarning,
                      ui::mbOK);
  dialogs->On("TF_eDocNFeCancelamento", [&](ui::Form& d) {
    auto& c = dynamic_cast<TF_eDocCancelamentoComum&>(d);
    c.MemoJustificativaCancelamento->SetText("Manifesto emitido com o veiculo errado");
    c.BotaoOK->Click();
    return ui::mrOk;
  });
  auto* g = Tela();
  // No Marca here, so the three manifests go through one cancellation and end differently: C, E
  // and P.
  log = NaPagina(g, [&] { g->btnCancela->Click(); });
  EXPECT_EQ(Situacao(1), "C") << log;
  EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), "Manifesto emitido com o veiculo errado");
  EXPECT_EQ(Coluna(1, "NUMERO_PROTOCOLO_CANCELAMENTO").size(), 15u);
  EXPECT_EQ(Situacao(2), "E");
  EXPECT_EQ(Situacao(3), "P") << "a refused event leaves it for the resolve";
  EXPECT_GE(vermelhas_, 1) << log;
}

TEST_F(MDFeNativo, MailWithoutRecipientsSendsNothingAndThePreviewWarnsOfTheTypingOneAndOpensTheMerge) {
  Autorizado(1, 15);
  Manifesto(2, 16);
  messages->ExpectDlg("Deseja reenviar o email da MDFe?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  auto* f = Tela();
  std::string log = NaPagina(f, [&] {
    Marca(f, {1});
    f->btnReenvia->Click();
  });
  // No e-mail address is seeded, so the page finishes with neither a recipient line nor an error
  // in red.
  EXPECT_EQ(vermelhas_, 0) << log;
  EXPECT_EQ(log.find("Destinatário"), std::string::npos) << log;

  // The recorder keeps the calls instead of starting a PDF viewer, and it stays in force until
  // escopo goes out of scope.
  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  messages->ExpectDlg("Os Documentos 16 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                      "Denegados!\rOS outros Documentos Selecionados foram impressos!",
                      ui::mtWarning, ui::mbOK);
  auto* g = Tela();
  log = NaPagina(g, [&] { g->btnPreview->Click(); });
  // One call for the whole selection: the merged file is opened, not a PDF per manifest. ASSERT_EQ
  // guards the calls[0] reads that follow.
  ASSERT_EQ(shell->calls.size(), 1u) << log;
  EXPECT_EQ(shell->calls[0].action, "open");
  const QFileInfo junto(QString::fromStdString(shell->calls[0].target));
  EXPECT_TRUE(junto.exists());
  EXPECT_TRUE(junto.fileName().startsWith("MDFe"));
  EXPECT_TRUE(junto.fileName().endsWith(".pdf"));
}

TEST_F(MDFeNativo, ThePageAsTheClerkSeesItAndAnEmptyListIsNotShown) {
  Manifesto(1, 15);
  Manifesto(2, 16, "A");
  Manifesto(3, 17, "C");
  Manifesto(4, 18, "D");  // the same number in another series: rows are found by their identifier
  Sql("UPDATE TALVO_FIS.MDFE SET SERIE = '2', NUMERO_MDFE = 15 WHERE ID_MDFE = 4");
  Sql("UPDATE TALVO_FIS.MDFE SET USUARIO_CANCELAMENTO = 'FATURISTA', DATA_CANCELAMENTO = SYSDATE WHERE ID_MDFE = 3");
  auto* f = Tela();
  // Handled directly and not through NaPagina, because the screenshot needs the form itself.
  dialogs->On(f->ClassName(), [&](ui::Form& form) {
    EXPECT_EQ(f->LblDanfeDacte->Caption(), "DAMDFE");
    EXPECT_TRUE(f->btnEncerra->Visible());
    EXPECT_FALSE(f->TabSheetRomaneio->TabVisible());
    EXPECT_EQ(Marcas(f->Q_MDFe), "1111");
    EXPECT_EQ(f->Q_MDFe.FieldByName("DESCRICAO_SITUACAO").AsString(), "Em Digitação");
    EXPECT_EQ(f->Q_MDFe.FieldByName("TOTAL_QUANTIDADE_DOC").AsInteger(), 1);
    f->inverterSelecaoMDFes();
    EXPECT_EQ(Marcas(f->Q_MDFe), "0000");
    f->marcarMDFes(1);
    EXPECT_EQ(Marcas(f->Q_MDFe), "1111");
    // Re-ticking a selection leaves a transaction the host's connection has open alone.
    db::Database& banco = module.Database1;
    // The insert stays uncommitted while the selection is ticked again. If that step committed,
    // the row would survive the Rollback and the count would be 1; if it rolled back,
    // InTransaction would be false.
    banco.StartTransaction();
    Sql("INSERT INTO TALVO.LOG_TALVO (USUARIO, FORM, ACTION, OBSERVACAO) VALUES ('X', 'host', 'x', 'em aberto')");
    Marca(f, {2});
    f->RemarcaMDFeProcessados(f->selecionarMDFe());
    EXPECT_TRUE(banco.InTransaction());
    banco.Rollback();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.LOG_TALVO WHERE FORM = 'host'"), 0);
    f->marcarMDFes(1);
    f->exibirLog("Montando lote de envio MDFe...", clLogPreto);
    f->exibirLog("MDFe 15 adicionado ao lote.", clLogPreto);
    f->exibirLog("MDFe: 15 : Resultado: 100  Autorizado o uso do MDF-e", clLogVerde);
    f->marcarMDFes(0);
    Marca(f, {1, 2, 3});
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_eDoc_Nativo-mdfe").empty());
    return ui::mrCancel;
  });
  f->gerenciarMDFe();

  // With key 16 emptied, the second screen warns and its page never appears: the count for the
  // class, which f and g share, stays at 1 from the first.
  Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16");
  messages->ExpectDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
  auto* g = Tela();
  g->gerenciarMDFe();
  EXPECT_EQ(dialogs->Count(g->ClassName()), 1);
}


TEST_F(MDFeNativo, OpeningReadsTheEngineStatusAndTheEnvironment) {
  Manifesto(1, 15);
  auto* f = Tela();
  NaPagina(f, [&] {
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em operação");
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
  });
  EXPECT_GE(sefaz_->requests("MDFeStatusServico"), 1) << "asked at opening, not only by Atualiza";

  // "Atualiza" asks once, then waits for its timer (the certificate is valid).
  auto* g = Tela();
  int antes = 0, depois = 0;
  const std::string log = NaPagina(g, [&] {
    antes = sefaz_->requests("MDFeStatusServico");
    g->btnAtualizaStatus->Click();
    depois = sefaz_->requests("MDFeStatusServico");
    EXPECT_FALSE(g->btnAtualizaStatus->Enabled());
    EXPECT_TRUE(g->TimerAtualizaStatus->Enabled());
    // The handler is called directly because the button is already disabled; it must not ask the
    // authority a second time.
    g->btnAtualizaStatusClick(g->btnAtualizaStatus);
  });
  EXPECT_GT(depois, antes);
  EXPECT_NE(log.find("Consultando Status do Serviço..."), std::string::npos) << log;
  EXPECT_EQ(sefaz_->requests("MDFeStatusServico"), depois) << "not again while the button is off";
}

// The native screen adds a driver through the document-manager service, as the service screen does.
TEST_F(MDFeNativo, TheDriverIsAddedThroughTheDocumentManagerService) {
  ServicoNoAr();
  FakeManagerMDFe manager(*servico);
  Manifesto(1, 15, "A");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (31, 'PEDRO MOTORISTA', '98765432100')");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, CODIGO_FUNCIONARIO) "
      "VALUES (5, 'PEDRO MOTORISTA', 31, 77)");
  auto* f = Tela();
  // 77 is the employee code, neither the employee's id 5 nor the entity 31; the CPF in the request
  // comes from that entity.
  const std::string log = NaPagina(f, [&] { f->inserirCondutorMDFe(db::Value(77)); });
  ASSERT_EQ(servico->count("/ManagerAPIWeb/mdfe/inccond"), 1) << log;
  const std::string corpo = servico->last("/ManagerAPIWeb/mdfe/inccond").body;
  EXPECT_NE(corpo.find("ChaveNota=" + ChaveDe(1) + "&DHEvento="), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("&Documento=ICO&NomeCondutor=PEDRO MOTORISTA&CPFCondutor=98765432100"), std::string::npos)
      << corpo;
  // The seeded driver has no ID_ENTIDADE, so this counts the added one alone.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 1 AND ID_ENTIDADE = 31"), 1);
  EXPECT_EQ(sefaz_->requests("MDFeRecepcaoEvento"), 0) << "nothing goes to the authority directly";
}

}  // namespace
}  // namespace edoc::test
