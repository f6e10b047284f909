// Emission modes and status beyond the lists of the mode box: the SVC
// allocation by state, the FS-DA entry a company may not use, the mode
// change from the box, the one reader of the service's status texts, the
// MDF-e status, and the point-of-sale operations with the terminals' log.
#include <gtest/gtest.h>

#include <QAbstractItemView>

#include "edoc/U_eDoc_Modos.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Drives the emission mode box and the status readers of the NF-e screens against a fake service,
// a test database and scripted dialogs. The fixture lays down delivery note 10 with note 101, and
// Abre runs a test's checks while the screen is open as a dialog. Box tests queue the expected
// messages first and then pick an entry, since the messages appear during the pick. The status
// tests feed literal texts to the readers and compare the parsed parts. The point-of-sale tests
// call the frame's methods directly and look at the requests sent or the rows written.
class ModosNFe : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Romaneio(10);
    Nota(101, 10, 5001, "D");
  }
  // The screen is entered through gerenciarRomaneio, and the handler registered under its class
  // name runs naTela before closing it with cancel. The handler holds naTela by reference, so it
  // has to run before Abre returns.
  void Abre(TF_eDoc_Frame* f, const std::function<void()>& naTela) {
    Lista(10);
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      naTela();
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
  }
};

TEST_F(ModosNFe, EveryStateTakesTheContingencyServiceOfTheSvcAllocationOnBothLists) {
  const std::pair<const char*, const char*> casos[] = {{"SP", "SVC-AN"}, {"MG", "SVC-AN"}, {"CE", "SVC-RS"},
                                                       {"PA", "SVC-RS"}, {"PI", "SVC-RS"}, {"BA", "SVC-RS"}};
  auto* f = Nativo();
  for (const auto& [uf, svc] : casos) {
    SCOPED_TRACE(uf);
    EXPECT_EQ(SvcDoEstado(uf), svc);
    // The state has to be set before MontaModosNFe, because the middle entry and the caption are
    // built from it: SP gives Normal, SVC-AN, EPEC, while BA gives Normal, SVC-RS, EPEC.
    f->spdNFe->setUF(uf);
    f->MontaModosNFe();
    EXPECT_EQ(f->comboModo->Items(), (std::vector<std::string>{"Normal", svc, "EPEC"}));
    EXPECT_EQ(f->Label22->Caption(), std::string("Situação ") + svc);
    // The company parameter the service screen's list reads says the same.
    Sql("UPDATE TALVO_FIS.EMPRESA SET UF = :uf", {{"uf", uf}});
    // The query is closed and opened again because an open result would still show the previous
    // state's row.
    f->Q_Parametros.Close();
    f->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    f->Q_Parametros.Open();
    EXPECT_EQ(f->Q_Parametros.FieldByName("SVC").AsString(), svc);
  }
}

TEST_F(ModosNFe, ADisabledFsdaEntryIsGreyedPutsThePreviousBackAndIsRefusedAtCloseUp) {
  ServicoNoAr();
  Sql("UPDATE TALVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0");
  // Note 102 is the one document the alert bar counts further down; note 101 is still in typing
  // (D) and does not enter the count.
  Nota(102, 10, 5002, "P", 4);
  // The interval is in minutes: 5 becomes the 300000 milliseconds checked on TimerStandBy after
  // the mode change.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
  auto* f = Servico();
  Abre(f, [&] {
    f->ListaModosNFeServico();
    // Index and Tag both start at the first entry, so the refused pick of entry 1 has a known
    // place to return to.
    f->comboModo->SetItemIndex(0);
    f->comboModo->Tag = 0;
    f->DesabilitaModoFSDA(1, true);  // a second time changes nothing
    EXPECT_EQ(f->comboModo->Items()[1], "FS-DA (Desabilitado)");
    EXPECT_TRUE(f->comboModo->ItemGreyed(1));
    EXPECT_FALSE(f->comboModo->ItemGreyed(2));
    // Earlier requests are dropped so that the zero count after the refused pick speaks of that
    // pick alone.
    servico->clearRequests();
    messages->ExpectDlg("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.", ui::mtWarning, ui::mbOK);
    f->comboModo->PickItem(1);
    EXPECT_EQ(f->comboModo->ItemIndex(), 0);
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/modo"), 0);
    // The alert bar of the EPEC notes awaiting authorisation, for the review picture.
    f->TrataIndicadoresContingencia(TFormaEmissao{1, "Normal", ""});
    EXPECT_TRUE(f->pnlAlerta->Visible());
    EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 1 (Transmitir)");
    // Pending events are handled before the picture, so the alert bar just made visible is already
    // painted.
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(f, "TF_eDoc-modos");
    // The box's list with the disabled entry greyed.
    f->comboModo->showPopup();
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(f->comboModo->view()->window(), "TF_eDoc-modos-fsda");
    f->comboModo->hidePopup();
    // Another entry is asked, sent by the service's name and told.
    messages->ExpectDlg("Deseja realmente mudar o Modo de Transmissão?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg(
        "Modo de Emissão alterado com sucesso para Contingência SVC-RS\rInforme o Motivo da Contingência.",
        ui::mtInformation, ui::mbOK);
    // Entry 2 is shown as SVC-RS but travels without the hyphen, as SVCRS; the fake service then
    // holds that mode, which shows that the request was applied and not just sent.
    f->comboModo->PickItem(2);
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "Modo=SVCRS");
    EXPECT_EQ(servico->modo("nfe"), "SVCRS");
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_TRUE(f->TimerStandBy->Enabled());
    EXPECT_EQ(f->TimerStandBy->Interval(), 300000);
  });
}

TEST_F(ModosNFe, TheNativeModeChangeSetsTheEngineAndNormalClearsTheReason) {
  auto* f = Nativo();
  // With SP the list is Normal, SVC-AN, EPEC, which fixes what the picks of 2, 1 and 0 below mean.
  f->spdNFe->setUF("SP");
  Abre(f, [&] {
    f->MontaModosNFe();
    f->ComboBoxMotivoContingencia->SetItems({"Sem internet"});
    // A reason is chosen beforehand so that the index of -1 at the end proves that going back to
    // Normal cleared it.
    f->ComboBoxMotivoContingencia->SetItemIndex(0);
    messages->ExpectDlg("Deseja realmente mudar o Modo de Transmissão?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da Contingência.",
                        ui::mtInformation, ui::mbOK);
    f->comboModo->PickItem(2);
    EXPECT_EQ(f->spdNFe->modoOperacao(), fiscal::moEPEC);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    // Answering No to the move to SVC-AN must leave the engine in EPEC. No success message is
    // queued for this pick.
    messages->ExpectDlg("Deseja realmente mudar o Modo de Transmissão?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
    f->comboModo->PickItem(1);
    EXPECT_EQ(f->spdNFe->modoOperacao(), fiscal::moEPEC) << "No changes nothing";
    messages->ExpectDlg("Deseja realmente mudar o Modo de Transmissão?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Modo de Emissão alterado com sucesso para Normal", ui::mtInformation, ui::mbOK);
    // The return to Normal is told without the request for a reason, and the reason box is hidden
    // again.
    f->comboModo->PickItem(0);
    EXPECT_EQ(f->spdNFe->modoOperacao(), fiscal::moNormal);
    EXPECT_EQ(f->ComboBoxMotivoContingencia->ItemIndex(), -1);
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
  });
}

TEST(LeituraStatus, CodeAndTextAreReadUpToTheNextMarkerWhateverTheSeparator) {
  // Each case gives a raw text and the code and description expected for SCAN and NORMAL. The SCAN
  // part ends at the NORMAL marker, and the NORMAL part at [Estatística] or, as in the third case,
  // at the end of the text. Bar, semicolon and spaced hyphen all separate code from description, a
  // semicolon inside the description becomes a space, and a part without a leading number, such as
  // "Não consultado", is kept whole as description.
  struct Caso {
    const char* texto;
    const char *codigoScan, *scan, *codigoNormal, *normal;
  } const casos[] = {
      {"AMBIENTE=2|Homologação MODOATUAL=Normal SCAN=107|Serviço em Operação NORMAL=108|Serviço;Paralisado "
       "[Estatística] x=1",
       "107", "Serviço em Operação", "108", "Serviço Paralisado"},
      {"AMBIENTE=1 MODOATUAL=EPEC SCAN=107 - Serviço em operação NORMAL=999;Rejeição: Erro não catalogado\r\n"
       "[Estatística]",
       "107", "Serviço em operação", "999", "Rejeição: Erro não catalogado"},
      {"AMBIENTE=1 MODOATUAL=SVCAN SCAN=Não consultado NORMAL=107|Em operação", "", "Não consultado", "107",
       "Em operação"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const TStatusServicoEdoc s = LeTextoStatusServico(c.texto);
    EXPECT_EQ(s.codigoScan, c.codigoScan);
    EXPECT_EQ(s.scan, c.scan);
    EXPECT_EQ(s.codigoNormal, c.codigoNormal);
    EXPECT_EQ(s.normal, c.normal);
  }
  TStatusNFCe status;
  // Modo starts at 9, a value no case expects, so the 4 read below can only come from the parser.
  // The same status object goes into the second call, which is how an unlisted mode is seen to
  // keep the earlier 4.
  status.Modo = 9;
  ValidarStatusNFeParametros("AMBIENTE=2|Homologação MODOATUAL=EPEC SCAN=107|A NORMAL=107|B [Estatística]", status);
  EXPECT_EQ(status.Modo, 4) << "EPEC reads as SVCAN";
  EXPECT_EQ(status.Ambiente, "2 Homologação");
  EXPECT_EQ(status.SitScan, "A");
  EXPECT_EQ(status.SitSefaz, "B");
  ValidarStatusNFeParametros("MODOATUAL=normal SCAN=1|A NORMAL=1|B", status);
  EXPECT_EQ(status.Modo, 4) << "letter case counts: an unlisted mode leaves it";
}

TEST_F(ModosNFe, TheMdfeStatusReadsNormalAsWrittenAnythingElseAsContingency) {
  ServicoNoAr();
  auto* f = Servico();
  f->CarregaModosMDFe();
  // Only the exact spelling "Normal" selects item 0. "NORMAL" in capitals selects item 1 just as
  // CONTINGENCIA does, and the reason box follows the item.
  const std::pair<const char*, int> casos[] = {{"Normal", 0}, {"NORMAL", 1}, {"CONTINGENCIA", 1}};
  for (const auto& [modo, item] : casos) {
    SCOPED_TRACE(modo);
    f->lerStatusServicoMDFe(std::string("AMBIENTE=2|Homologação\r\nMODOATUAL=") + modo +
                            "\r\nNORMAL=107|Serviço em Operação\r\n[Estatística]\r\n");
    EXPECT_EQ(f->comboModo->ItemIndex(), item);
    EXPECT_EQ(f->GroupBoxMotivoContingencia->Visible(), item == 1);
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
    EXPECT_EQ(f->lblAmbiente->Caption(), "2 Homologação");
  }
}

TEST_F(ModosNFe, PointOfSaleModesAreSentByTheServicesNames) {
  ServicoNoAr();
  auto* f = Servico();
  f->Conexao.ConfiguraConexaoManager(1, {}, "Atenção");
  // Codes 5 and 9 are translated, to FSDA and 10, while 1 goes through unchanged. Code 2 has no
  // counterpart and is sent with nothing after the equals sign.
  const std::pair<const char*, const char*> casos[] = {{"1", "modo=1"}, {"5", "modo=FSDA"}, {"9", "modo=10"},
                                                       {"2", "modo="}};
  for (const auto& [codigo, consulta] : casos) {
    f->SetarModoManagerNFCe(codigo);
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfce/modo").query, consulta) << codigo;
  }
  // Unlike a change made in the box, this one asks no question first, and its message ends at the
  // carriage return without asking for a reason.
  messages->ExpectDlg("Modo de Emissão alterado com sucesso para Contingência FS-DA\r", ui::mtInformation, ui::mbOK);
  f->AlterarModoNFeParametros("FS-DA");
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "Modo=FSDA");
  // Both queries are made after the change, so they read back the mode the service now holds.
  EXPECT_NE(f->ConsultaFormaEmissaoNFE().find("ModoOperacao=FSDA"), std::string::npos);
  EXPECT_NE(f->ConsultarStatusNFeParametros().find("MODOATUAL=FSDA"), std::string::npos);
}

TEST_F(ModosNFe, TheTerminalsTypeAndItsLogAreBoundAndKeyedByTheSequence) {
  ServicoNoAr();
  for (int t = 1; t <= 4; ++t)
    Sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) VALUES (:t, 1, :a, :m)",
        {{"t", t}, {"a", t == 4 ? 0 : 1}, {"m", "ONLINE"}});
  auto* f = Servico();
  // The apostrophe would break a statement built by joining strings, so finding the reason
  // unchanged in the table shows that it was bound as a parameter.
  const std::string motivo = "Queda do link d'água";
  f->AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, 1, motivo, 46000.5);
  // Four terminals exist but the fourth is inactive, so three are updated.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_PDV.PDV WHERE TIPO_EMISSAO = '9' AND CONTINGENCIA_DATA IS NOT NULL"), 3);
  EXPECT_EQ(session->QueryValue("SELECT CONTINGENCIA_MOTIVO FROM TALVO_PDV.PDV WHERE SEQUENCIAL_PDV = 1").AsString(),
            motivo);
  // One call logs a row for each active terminal. Terminal 2, the one named in the call, keeps the
  // plain reason, while 1 and 3 get the reason preceded by a text naming terminal 2.
  f->InserirLogTipoEmissao(2, 9, 77, 1, motivo, "FATURISTA", "OFFLINE", TTipoConexao::tcDBE);
  db::Query q(&module.Database1);
  q.SQL().SetText("SELECT SEQUENCIAL_PDV, MOTIVO, ID_USUARIO, CONTINGENCIA_FORMA FROM TALVO_PDV.PDV_LOG_TIPO_EMISSAO "
                  "ORDER BY SEQUENCIAL_PDV");
  q.Open();
  std::vector<std::string> linhas;
  for (q.First(); !q.Eof(); q.Next())
    linhas.push_back(q.Fields(0).AsString() + ": " + q.Fields(1).AsString() + " / " + q.Fields(2).AsString() + " " +
                     q.Fields(3).AsString());
  const std::string outro = "Tipo Emissão Alterado pelo PDV:  2 Motivo: " + motivo + " / 77 OFFLINE";
  EXPECT_EQ(linhas, (std::vector<std::string>{"1: " + outro, "2: " + motivo + " / 77 OFFLINE", "3: " + outro}));
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) FROM TALVO_PDV.PDV_LOG_TIPO_EMISSAO"), 3);
  // A later change takes the next keys of the sequence.
  f->InserirLogTipoEmissao(1, 1, 77, 1, "Volta", "FATURISTA", "", TTipoConexao::tcBDE);
  // Three rows from each of the two calls give six distinct keys; a repeated key would lower the
  // count.
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) FROM TALVO_PDV.PDV_LOG_TIPO_EMISSAO"), 6);
  // A date of 0 is stored as null, so going back to type 1 leaves no terminal with a contingency
  // date.
  f->AtualizarTipoEmissaoPDVs("1", TTipoConexao::tcBDE, 1, "", 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_PDV.PDV WHERE CONTINGENCIA_DATA IS NOT NULL"), 0);
}

}  // namespace
}  // namespace edoc::test
