// The CT-e page of the native manager, end to end through the CT-e engine and
// the fake tax authority: send one by one in the grid's order, the checks
// before it, the replies applied, resolve, the cancellation with its refusals,
// XML export and e-mail of the DACTE and XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "edoc/tests/CTeEnvioTestSupport.h"
#include "platform/fiscal/tests/FakeSmtp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

using namespace fiscal::test;

// Runs the native manager's CT-e page from button click to stored row, with the CT-e engine
// talking to a fake tax authority. A test first stores its CT-e, then opens the page through
// NativoCTe and NaPaginaCTe and clicks inside the callback. Expected messages are queued before
// the click that raises them. Once the page closes, the test reads the row's columns, the log text
// split by colour and the number of requests that reached each service.
class CTeNativo : public CTeEnvioTeste {
protected:
  // The fake authority's synchronous reception answering this status for every CT-e.
  void RecepcaoResponde(const std::string& cStat, const std::string& xMotivo) {
    // The handler captures both strings by copy because it runs on a later request, when this
    // method's arguments no longer exist.
    sefaz_->addService("CTeRecepcaoSincV4", [=](const std::string&) {
      return "<retCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
             "<verAplic>FAKE</verAplic><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo></retCTe>";
    });
  }
  // Picks the mode by its caption and then calls alterarModoCTe itself, with the message expected
  // beforehand. The reason is filled in after the change; left out, it leaves the box blank, which
  // the FS-DA test uses to provoke the refusal.
  void Modo(TF_eDoc_Frame* f, const std::string& nome, const std::string& motivo = {}) {
    const auto itens = f->comboModo->Items();
    const int i = static_cast<int>(std::find(itens.begin(), itens.end(), nome) - itens.begin());
    // A caption not in the list gives an index equal to the size. The assertion then leaves only
    // this helper, and the calling test carries on.
    ASSERT_LT(i, static_cast<int>(itens.size())) << nome;
    f->comboModo->SetItemIndex(i);
    messages->ExpectDlg(nome == "Normal" ? "Modo de Emissão alterado com sucesso para Normal"
                                         : "Modo de Emissão alterado com sucesso para Contingência " + nome +
                                               "\rInforme o Motivo da Contingência.",
                        ui::mtInformation, ui::mbOK);
    f->alterarModoCTe(nome);
    f->ComboBoxMotivoContingencia->SetText(motivo);
  }
  // "Cancela" confirmed; `depois` the messages that follow the confirmation.
  void Cancela(TF_eDoc_Frame* f, const std::string& depois = {}, ui::MsgDlgType tipo = ui::mtWarning) {
    // The expectations stand in the order the screen raises them: the question answered with Yes,
    // then the refusal or error if one is due. An empty `depois` means that no message should
    // follow.
    messages->ExpectDlg("Deseja realmente Cancelar esta(s) CTe(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    if (!depois.empty()) messages->ExpectDlg(depois, tipo, ui::mbOK);
    f->btnCancela->Click();
  }
};

TEST_F(CTeNativo, ThreeCTeGoOneByOneAndTheOneFailingItsChecksStaysInTyping) {
  CTeEnviavel(11, 301);
  CTeEnviavel(12, 302);
  CTeEnviavel(13, 303);
  // The capacity has seven digits where the check allows six, so CT-e 12 is the one that fails.
  Sql("INSERT INTO TALVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA_VEICULO, CAPACIDADE_KG, UF) "
      "VALUES (1, 12, 'BBB2B22', 1234567, 'MS')");
  // Vehicles are fields of the 2.00 layout.
  Sql("UPDATE TALVO_FIS.CTE SET VERSAO_MODAL = '2.00' WHERE ID_CTE = 12");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    // CT-e in typing arrive already ticked, so the send needs no selection first.
    EXPECT_EQ(Marcas(f->Q_Cte), "111");
    f->btnEnvia->Click();
  });
  for (int id : {11, 13}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Coluna(id, "SITUACAO"), "A") << log_;
    EXPECT_EQ(Coluna(id, "NUMERO_PROTOCOLO").size(), 15u);
    EXPECT_NE(Coluna(id, "DATA_AUTORIZACAO"), "(null)");
    EXPECT_EQ(Coluna(id, "USUARIO_TRANSMISSAO"), "FATURISTA");
    EXPECT_NE(Coluna(id, "ARQUIVO_CTE").find("<cteProc"), std::string::npos);
    EXPECT_EQ(Coluna(id, "FORMA_EMISSAO"), "1");
  }
  // CT-e 12 is dropped before its text is built: three rows give two assembled texts and two
  // requests. The failure does not end the run, since 13 comes after it and is authorised.
  EXPECT_EQ(Coluna(12, "SITUACAO"), "D");
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoSincV4"), 2);
  EXPECT_EQ(montagens_, 2);
  for (const char* linha : {"CTe 301 enviado a SEFAZ.", "CTe 301 aguardando retorno da SEFAZ",
                            "CTe 303 enviado a SEFAZ.", "Autorizado o uso do CT-e"})
    EXPECT_TRUE(NoLog(linha)) << linha << "\n" << log_;
  // No line for 302 confirms that it was stopped before the sending step, not refused by the
  // authority.
  EXPECT_FALSE(NoLog("CTe 302 enviado a SEFAZ."));
  // Without vehicle a CT-e is noted in black and still sent.
  EXPECT_TRUE(NoLog("ERRO CTE: " + Coluna(11, "CHAVE_ACESSO") + ". É necessário informar um veículo.")) << log_;
  // The native check names the CT-e by its key.
  EXPECT_NE(vermelhas_.find("ERRO TAG CTe " + Coluna(12, "CHAVE_ACESSO") +
                            ".O campo Capacidade (KG) do Veículo BBB2B22 ultrapassou 6 caracteres."),
            std::string::npos)
      << vermelhas_;
}

TEST_F(CTeNativo, AnEngineFailureOnTheFirstStopsTheRunAndTicksAllAgain) {
  CTeEnviavel(11, 301);
  CTeEnviavel(12, 302);
  CTeEnviavel(13, 303);
  // The reception is out of reach: the first CT-e never gets an answer.
  std::string ini = readText(ini_);
  // The address has to be replaced before NativoCTe, which loads the configuration into the
  // engine. Nothing is expected to listen on port 1 of the loopback, so the connection itself
  // fails.
  ini = replaceLine(ini, "CTeRecepcaoSincV4=", "CTeRecepcaoSincV4=https://127.0.0.1:1/cte");
  writeText(ini_, ini);
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->btnEnvia->Click();
    // The marks are read inside the callback, straight after the failed run, to show that the
    // three rows can be sent again without ticking them by hand.
    EXPECT_EQ(Marcas(f->Q_Cte), "111");
  });
  // The row goes to processing before the answer is known and stays there when none arrives. The
  // two behind it are untouched, and the single assembled text shows that the run stopped before
  // the second CT-e.
  EXPECT_EQ(Coluna(11, "SITUACAO"), "P");
  EXPECT_EQ(Coluna(12, "SITUACAO"), "D");
  EXPECT_EQ(Coluna(13, "SITUACAO"), "D");
  EXPECT_EQ(montagens_, 1);
  EXPECT_FALSE(vermelhas_.empty()) << log_;
  EXPECT_FALSE(NoLog("CTe 302 enviado a SEFAZ."));
}

TEST_F(CTeNativo, ARefusalAfterTheSendChangesNothingAndTheResolveSetsTyping) {
  CTeEnviavel(11, 301);
  RecepcaoResponde("539", "Rejeicao: Duplicidade de CT-e, com diferenca na Chave de Acesso");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] { f->btnEnvia->Click(); });
  // A refusal by the authority leaves the row in P, the state the send gave it; only the red log
  // line tells the clerk about the 539.
  EXPECT_EQ(Coluna(11, "SITUACAO"), "P") << log_;
  EXPECT_NE(vermelhas_.find("CTe: 000000301 : Resultado: 539  Rejeicao: Duplicidade"), std::string::npos)
      << vermelhas_;
  // The authority never received it: the query answers the unknown key and the resolve puts it back in typing.
  Sql("UPDATE TALVO_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 11");
  // A second screen opens the list again with the row now in P. NaPaginaCTe clears log_ on each
  // run, so the query line checked below can only come from this one.
  auto* g = NativoCTe();
  NaPaginaCTe(g, [&] { g->btnResolve->Click(); });
  EXPECT_EQ(Coluna(11, "SITUACAO"), "D") << log_;
  // The row was set to 5 just before the resolve, so reading 1 here shows that the emission type
  // is reset together with the state.
  EXPECT_EQ(Coluna(11, "FORMA_EMISSAO"), "1");
  EXPECT_TRUE(NoLog("Consultando CTe ...")) << log_;
}

TEST_F(CTeNativo, FsdaNeedsAReasonAndThenGivesASuccessLineWithoutCode) {
  // The text is built with emission type 5, which adds the contingency date and reason to it,
  // while the row itself is stored with form 1. The 5 read at the end was therefore written by the
  // send.
  CTeEnviavel(11, 301, "D", 5);
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    // No reason is passed, so the first send below must be refused and leave the CT-e in typing.
    Modo(f, "FS-DA");
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    messages->ExpectDlg("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::mtWarning, ui::mbOK);
    f->btnEnvia->Click();
    EXPECT_EQ(Coluna(11, "SITUACAO"), "D");
    // Resolve is for the normal mode only.
    messages->ExpectDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::mtWarning, ui::mbOK);
    f->btnResolve->Click();
    f->ComboBoxMotivoContingencia->SetText("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
    f->btnEnvia->Click();
  });
  EXPECT_EQ(Coluna(11, "SITUACAO"), "P") << log_;
  EXPECT_EQ(Coluna(11, "FORMA_EMISSAO"), "5");
  EXPECT_EQ(Coluna(11, "CONTINGENCIA_JUSTIFICATIVA"), "SEFAZ FORA DO AR DESDE AS NOVE HORAS");
  EXPECT_NE(Coluna(11, "CONTINGENCIA_DATA"), "(null)");
  // An FS-DA emission is reported in green although it has no authority status code, and the row
  // remains in P because the reception was never called.
  EXPECT_NE(verdes_.find("CTe: 000000301 : Resultado: CTe emitido em Contingência FS-DA"), std::string::npos)
      << log_;
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoSincV4"), 0);
}

TEST_F(CTeNativo, ACTeInProcessingIsNotSentAndOneInTypingIsNotResolved) {
  // Each button wants its whole selection in one state: the send is refused because of 11, in
  // processing, and the resolve because of 12, in typing.
  CTeEnviavel(11, 301, "P");
  CTeEnviavel(12, 302, "D");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    messages->ExpectDlg("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver "
                        "caso tenha CTe em Processamento.",
                        ui::mtWarning, ui::mbOK);
    f->btnEnvia->Click();
    messages->ExpectDlg("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso "
                        "tenha CTe em Digitação.",
                        ui::mtWarning, ui::mbOK);
    f->btnResolve->Click();
  });
  // Both refusals happen before the engine is used, so neither the reception nor the query sees a
  // request.
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoSincV4"), 0);
  EXPECT_EQ(sefaz_->requests("CTeConsultaV4"), 0);
}

// --- cancellation --------------------------------------------------------------------------------

class CTeNativoCancelamento : public CTeNativo {
protected:
  // The CT-e is really authorised at the fake authority, not just stored as A, so the authority
  // knows its key and protocol when the cancellation event arrives. CTeEnviavel must run first, as
  // AutorizaNaSefaz works from the text it keeps.
  void SetUp() override {
    CTeNativo::SetUp();
    CTeEnviavel(11, 301);
    AutorizaNaSefaz(11);
    RespondeCancelamento("Erro no valor do frete do conhecimento");
  }
  // The ids are fixed at 5, so a test that needs a second manifest must delete the first, together
  // with its document row.
  void MDFeCom(const std::string& situacao) {
    Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO_MDFE) "
        "VALUES (5, 1, 5, '1', :s)",
        {{"s", situacao}});
    Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (5, 5, 11)");
  }
};

TEST_F(CTeNativoCancelamento, AManifestStillActiveRefusesItATypedOrCancelledOneDoesNot) {
  // The refused case has to come first. It leaves the CT-e authorised for the second, which really
  // cancels it; in the other order there would be nothing left to refuse.
  const struct {
    const char* mdfe;
    const char* situacao;
  } casos[] = {{"A", "A"}, {"D", "C"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mdfe);
    Sql("DELETE FROM TALVO_FIS.MDFE");
    Sql("DELETE FROM TALVO_FIS.MDFE_DOCUMENTO");
    MDFeCom(c.mdfe);
    auto* f = NativoCTe();
    NaPaginaCTe(f, [&] {
      // An authorised CT-e is not ticked when the page opens, so it must be selected before the
      // cancellation.
      f->b_SelecionarTodos->Click();
      Cancela(f, std::string(c.mdfe) == "A" ? "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe "
                                               "que está com a situação \"Autorizado\"!"
                                             : "");
    });
    EXPECT_EQ(Coluna(11, "SITUACAO"), c.situacao) << log_;
  }
  EXPECT_EQ(Coluna(11, "JUSTIFICATIVA_CANCELAMENTO"), "Erro no valor do frete do conhecimento");
  EXPECT_EQ(Coluna(11, "NUMERO_PROTOCOLO_CANCELAMENTO").size(), 15u);
  EXPECT_EQ(Coluna(11, "USUARIO_CANCELAMENTO"), "FATURISTA");
  EXPECT_NE(Coluna(11, "XML_CANCELAMENTO").find("135"), std::string::npos);
  EXPECT_NE(Coluna(11, "DATA_CANCELAMENTO"), "(null)");
}

TEST_F(CTeNativoCancelamento, AReceivedTitleRefusesIt) {
  // The title is worth 1500 and only 500 of it is received below: a partial receipt is enough to
  // block the cancellation.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
      "VALUES (90, 1, 'CT-301-1', 1500)");
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, "
      "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (91, 90, SYSDATE - 1, 500, 500)");
  Sql("INSERT INTO TALVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) "
      "VALUES (1, 11, 90)");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->b_SelecionarTodos->Click();
    Cancela(f, "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
               "baixa do Titulo se quiser continuar o Cancelamento!");
  });
  EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
  // The title is checked before the authority is contacted, so no event is sent that would then
  // have to be undone.
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoEventoV4"), 0);
}

TEST_F(CTeNativoCancelamento, ACTeIssuedOutsideTheSystemIsCancelledWithoutEvent) {
  Sql("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) "
      "VALUES (3, 'Emitido por outro sistema', 1)");
  Sql("UPDATE TALVO_FIS.CTE SET ID_CATEGORIA_CTE = 3 WHERE ID_CTE = 11");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->b_SelecionarTodos->Click();
    Cancela(f);
  });
  // The category flag makes this a change in the database only: state and date are written, and no
  // event reaches the authority.
  EXPECT_EQ(Coluna(11, "SITUACAO"), "C") << log_;
  EXPECT_NE(Coluna(11, "DATA_CANCELAMENTO"), "(null)");
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoEventoV4"), 0);
}

TEST_F(CTeNativoCancelamento, AnAuthorityRefusalRollsTheDatabaseCancellationBack) {
  // The authority knows another protocol: it refuses the event.
  Sql("UPDATE TALVO_FIS.CTE SET NUMERO_PROTOCOLO = '135000000000000' WHERE ID_CTE = 11");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->b_SelecionarTodos->Click();
    Cancela(f,
            "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo "
            "\"Progresso\" !",
            ui::mtError);
  });
  // The row ends in P, not back in A. What is undone are the cancellation date and protocol, both
  // NULL again.
  EXPECT_EQ(Coluna(11, "SITUACAO"), "P") << log_;
  EXPECT_EQ(Coluna(11, "DATA_CANCELAMENTO"), "(null)");
  EXPECT_EQ(Coluna(11, "NUMERO_PROTOCOLO_CANCELAMENTO"), "(null)");
  EXPECT_FALSE(vermelhas_.empty());
}

// A CT-e stored in the special regime (form 3) is cancelled once that regime is
// chosen; the CT-e mode reader gives 3 for NFF (the NF-e one never did).
TEST_F(CTeNativoCancelamento, AnNffCTeIsRefusedInNormalModeAndCancelledWithNffChosen) {
  Sql("UPDATE TALVO_FIS.CTE SET FORMA_EMISSAO = 3 WHERE ID_CTE = 11");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->b_SelecionarTodos->Click();
    messages->ExpectDlg("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                        "transmitida em Contigência SCAN ",
                        ui::mtWarning, ui::mbOK);
    // Clicked directly instead of through Cancela, because the refusal comes before the question
    // and an expected confirmation would never be raised.
    f->btnCancela->Click();
    EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
    Modo(f, "NFF");
    f->b_SelecionarTodos->Click();
    Cancela(f);
  });
  EXPECT_EQ(Coluna(11, "SITUACAO"), "C") << log_;
}

// --- export and e-mail ---------------------------------------------------------------------------

TEST_F(CTeNativo, ExportWritesTheAuthorisedAndCancelledByKeyAndRefusesOneInProcessing) {
  CTeEnviavel(11, 301, "A");
  CTeEnviavel(12, 302, "C");
  CTeEnviavel(13, 303, "P");
  // Each stored XML carries its own key, so the exported files can be checked for the right
  // content under the right name.
  Sql("UPDATE TALVO_FIS.CTE SET ARQUIVO_CTE = '<cteProc>' || CHAVE_ACESSO || '</cteProc>'");
  Sql("UPDATE TALVO_FIS.CTE SET FECHADO = 1");
  const std::filesystem::path pasta = dir_ / "exportados";
  std::filesystem::create_directories(pasta);
  // Answers dialogs without showing them: a folder dialog gets the test's folder, and true accepts
  // it. The lambda refers to the local `pasta`, so the previous handler must be put back before
  // the test returns.
  auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* fd = dynamic_cast<ui::FolderDialog*>(&d)) fd->Directory = pasta.string();
    return true;
  });
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->b_SelecionarTodos->Click();
    // One CT-e in processing refuses the whole selection, and the message names just that one,
    // 303. The e-mail button follows the same rule.
    messages->ExpectDlg("A(s) CTe(s) 303 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML "
                        "de CTes Autorizadas ou Canceladas! ",
                        ui::mtWarning, ui::mbOK);
    f->btnExporta->Click();
    messages->ExpectDlg("Para a(s) cte(s) 303 selecionada(s) não é permitido envio de email! Somente é permitido "
                        "enviar e-mail de CTes Autorizadas ou Canceladas! ",
                        ui::mtWarning, ui::mbOK);
    f->btnReenvia->Click();
    // Without the one in processing.
    f->Q_Cte.Locate("ID_CTE", db::Value(13));
    f->Q_Cte.Edit();
    // Unticking 13 leaves 11, authorised, and 12, cancelled. Both may be exported, so the same
    // button now goes on to its question.
    f->Q_Cte.FieldByName("SEL").SetAsInteger(0);
    f->Q_Cte.Post();
    messages->ExpectDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f->btnExporta->Click();
  });
  ui::DefineExecucaoDialogo(anterior);
  for (int id : {11, 12}) {
    const std::string chave = Coluna(id, "CHAVE_ACESSO");
    EXPECT_EQ(readText((pasta / (chave + ".xml")).string()), "<cteProc>" + chave + "</cteProc>");
  }
  // No file for 13 shows that the refused first attempt wrote nothing for it and that the second
  // kept to the ticked rows.
  EXPECT_FALSE(std::filesystem::exists(pasta / (Coluna(13, "CHAVE_ACESSO") + ".xml")));
}

TEST_F(CTeNativo, ResendMailsTheDacteAndXmlToTheTakersInvoiceAddress) {
  FakeSmtp smtp;
  Sql("UPDATE TALVO_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :p, "
      "EMAIL_REMETENTE = 'cte@frigorifico.test'",
      {{"p", smtp.port()}});
  CTeEnviavel(11, 301);
  AutorizaNaSefaz(11);
  // AutorizaNaSefaz updates only the state and protocol. The authorised XML is therefore read from
  // the engine's output folder, where it is named by the key plus "-cte.xml", and stored on the
  // row for the mail to attach.
  Sql("UPDATE TALVO_FIS.CTE SET ARQUIVO_CTE = :x WHERE ID_CTE = 11",
      {{"x", readText((dir_ / "xml" / (Coluna(11, "CHAVE_ACESSO") + "-cte.xml")).string())}});
  // Entity 7 is the recipient that CTeEnviavel writes on its CT-e. It gets two addresses of
  // different types, and only the FA one may receive the mail.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
      "(1, 7, 'FA', 'fretes@mercado.test'), (2, 7, 'CO', 'cobranca@mercado.test')");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->b_SelecionarTodos->Click();
    messages->ExpectDlg("Deseja reenviar o email da CTe?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f->btnReenvia->Click();
  });
  smtp.finish();
  const std::string chave = Coluna(11, "CHAVE_ACESSO");
  // Comparing the whole list also fails if the CO address is mailed as well.
  EXPECT_EQ(smtp.rcptTo, std::vector<std::string>{"<fretes@mercado.test>"}) << log_;
  EXPECT_NE(smtp.data.find("filename=\"" + chave + ".pdf\""), std::string::npos);
  EXPECT_NE(smtp.data.find("filename=\"" + chave + ".xml\""), std::string::npos);
  EXPECT_TRUE(NoLog("! CTe: 301 ! Destinatário :Mercado Central")) << log_;
}

// The review picture of the CT-e page: typed, authorised and cancelled CT-e, a send's lines in the log.
TEST_F(CTeNativo, ThePageAsTheClerkSeesIt) {
  CTeEnviavel(11, 301, "D");
  CTeEnviavel(12, 302, "A");
  CTeEnviavel(13, 303, "C");
  CTeEnviavel(14, 304, "D");
  Sql("UPDATE TALVO_FIS.CTE SET NUMERO_PROTOCOLO = '135260000000101', DATA_AUTORIZACAO = SYSDATE "
      "WHERE ID_CTE IN (12, 13)");
  auto* f = NativoCTe();
  // The handler is registered here and not through NaPaginaCTe because the picture needs the form,
  // which that helper does not pass on.
  dialogs->On(f->ClassName(), [&](ui::Form& form) {
    // These lines are written by hand to show the three log colours; no CT-e is sent in this test.
    f->exibirLog("Consultando Status do Serviço...", clLogPreto);
    f->exibirLog("CTe 301 enviado a SEFAZ.", clLogPreto);
    f->exibirLog("CTe 301 aguardando retorno da SEFAZ", clLogPreto);
    f->exibirLog("CTe: 000000301 : Resultado: 100  Autorizado o uso do CT-e", clLogVerde);
    f->exibirLog("ERRO TAG CTe 304.O campo UF Placa do Veículo BBB2B22 está incorreto.", clLogVermelho);
    EXPECT_EQ(f->LblDanfeDacte->Caption(), "DACTE");
    // The delivery-list tab must be hidden on the CT-e page.
    EXPECT_FALSE(f->TabSheetRomaneio->TabVisible());
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_eDoc_Nativo-cte").empty());
    return ui::mrCancel;
  });
  f->gerenciarCTe();
}

// The trip page lists the closed CT-e of the trips of key 14 issued by the trip's issuer, and sends them.
TEST_F(CTeNativo, TheTripPageListsTheTripsOwnCTeAndSendsThem) {
  CTeEnviavel(11, 301);
  CTeEnviavel(12, 302);
  CTeEnviavel(13, 303);
  // CTeEnviavel lists its CT-e under key 15. They are removed so that the trip page can find its
  // rows only through the trip stored under key 14.
  Sql("DELETE FROM TALVO.CLAUSULA_IN");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (40, 'Frigorífico Teste', "
      "'11222333000181'), (41, 'Outra Transportadora', '99888777000166')");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_EMITENTE) VALUES (50, 1, 40)");
  // Order 1 names no CT-e, as CT-e 11 points to it from its own row; orders 2 and 3 name theirs.
  // The two directions of the link are thus both covered.
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES "
      "(1, 50, NULL), (2, 50, 12), (3, 50, 13)");
  // 11 by its own trip order, 12 named by a trip order, 13 issued by another carrier.
  Sql("UPDATE TALVO_FIS.CTE SET ID_EMITENTE = 40 WHERE ID_CTE IN (11, 12)");
  // CT-e 13 belongs to the trip through order 3, so its other issuer is the only reason for it to
  // be left out.
  Sql("UPDATE TALVO_FIS.CTE SET ID_EMITENTE = 41 WHERE ID_CTE = 13");
  Sql("UPDATE TALVO_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = 1 WHERE ID_CTE = 11");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 50)");
  auto* f = NativoCTe();
  // NaPaginaCTe would open the page with gerenciarCTe, so the handler is set here and the screen
  // opened with gerenciarViagem.
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    EXPECT_TRUE(f->TabSheetViagem->TabVisible());
    EXPECT_FALSE(f->TabSheetCTe->TabVisible());
    std::string ids;
    for (f->Q_Viagem.First(); !f->Q_Viagem.Eof(); f->Q_Viagem.Next())
      ids += f->Q_Viagem.FieldByName("ID_CTE").AsString() + ",";
    EXPECT_EQ(ids, "11,12,");
    f->btnEnvia->Click();
    return ui::mrCancel;
  });
  f->gerenciarViagem();
  EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(12, "SITUACAO"), "A");
  // CT-e 13 was never listed, so sending the page leaves it in typing.
  EXPECT_EQ(Coluna(13, "SITUACAO"), "D");
}

TEST_F(CTeNativo, AnEmptyListWarnsAndTheScreenIsNotShown) {
  CTeEnviavel(11, 301);
  // Reopening the CT-e empties the list, although its id is still stored under key 15.
  Sql("UPDATE TALVO_FIS.CTE SET FECHADO = 0");
  auto* f = NativoCTe();
  messages->ExpectDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
  f->gerenciarCTe();
  // The warning replaces the screen: the form is never shown, so a handler for it is not needed
  // here.
  EXPECT_EQ(dialogs->Count(f->ClassName()), 0);
}

}  // namespace
}  // namespace edoc::test
