// The manager screen's entries on both managers: the load-list page of billed
// load lists (its columns, default ticks, the trip and MDF-e tabs that appear
// as load lists are visited, scratch key 14 handed back empty), print-only
// mode, one NF-e with its cancellation group, and an imported purchase
// invoice on the DF-e tab.
#include <gtest/gtest.h>

#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Opens the manager screen through its entries and inspects tabs, columns, buttons and sizes while
// the form is modal. The checks sit in a handler run by the form's opening, and the handler's
// cancel lets the entry return its result and clean up. The shared data are two load lists: 10
// with three notes and 11 with two, in four different statuses. Both lists wait under scratch key
// 14, which the load-list entry uses up, so a test that opens it again must fill the key again.
class Entradas : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Romaneio(10);
    Romaneio(11);
    Nota(101, 10, 5001, "D");
    Nota(102, 10, 5002, "A");
    Nota(103, 10, 5003, "P");
    Nota(104, 11, 5004, "C");
    // The last argument makes this note a redelivery; the first test reads "Sim" and a count of 1
    // from it.
    Nota(105, 11, 5005, "D", 1, true);
    Lista(10);
    Lista(11);
  }
};

TEST_F(Entradas, LoadListPageShowsTheBilledNotesWithTheirColumnsAndDefaultTicks) {
  for (bool servico : {false, true}) {
    SCOPED_TRACE(servico ? "service" : "native");
    if (servico) {
      // The native round has emptied key 14, so the service round has to enter both lists again.
      Lista(10);
      Lista(11);
      ServicoNoAr();
    }
    TF_eDoc_Frame* f = servico ? static_cast<TF_eDoc_Frame*>(Servico()) : Nativo();
    // The checks run only if the form opens; without this flag, a form that did not open would
    // pass unnoticed.
    bool mostrada = false;
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      mostrada = true;
      EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetRomaneio);
      for (ui::TabSheet* p : {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra,
                              f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetDFe})
        EXPECT_FALSE(p->TabVisible()) << p->Caption();
      EXPECT_TRUE(f->btnExportaRomaneioExcel->Visible());
      EXPECT_TRUE(f->Panel1->Visible());
      EXPECT_FALSE(f->Pnl_Impressao->Visible());
      std::vector<std::string> titulos;
      // Hidden columns are skipped, so the list compares both the visible captions and their
      // order.
      for (ui::GridColumn* c : f->DBTVRomaneio->Columns())
        if (c->Visible()) titulos.push_back(c->Caption());
      EXPECT_EQ(titulos, (std::vector<std::string>{"", "Mod", "Esp", "Série", "Documento", "Romaneio", "Situação",
                                                   "Modo", "Pedido", "Reentrega", "Destinatário", "Razão Social",
                                                   "Emissão", "Movimento", "Valor Total", "Esp. Cob", "Banco",
                                                   "Categoria", "Usuário Criação", "Chave de Acesso", "Peso Bruto",
                                                   "Transportadora"}));
      // Typing and processing notes start ticked, the others not.
      EXPECT_EQ(ManagerScreenTest::Marcas(f->Q_Romaneio), "10101");
      // Display text is compared, not the number: 1500.5 shows as "1.500,50", with a point for
      // thousands and two decimals, while the weight below shows three.
      EXPECT_EQ(f->Q_Romaneio.FieldByName("VALOR_TOTAL").DisplayText(), "1.500,50");
      // Moves to note 105, the redelivery, whose columns are checked next.
      f->Q_Romaneio.Last();
      EXPECT_EQ(f->Q_Romaneio.FieldByName("REENTREGA").AsString(), "Sim");
      EXPECT_EQ(f->Q_Romaneio.FieldByName("QTDE_REENTREGA").AsInteger(), 1);
      EXPECT_EQ(f->Q_Romaneio.FieldByName("PESO_BRUTO").DisplayText(), "1.234,500");
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Chave(14), "") << "the caller's list is handed back empty";
    messages->VerifyDone();
  }
}

TEST_F(Entradas, AnEmptyLoadListShowsNothingAndStillClearsKey14) {
  // Removes the lists entered by SetUp, so load list 99 is the only one and the query finds no
  // notes.
  Sql("DELETE TALVO.CLAUSULA_IN WHERE CHAVE = 14");
  Lista(99);  // a load list without notes
  auto* f = Nativo();
  f->gerenciarRomaneio();
  // The entry returns without opening the form, yet must still clear the key, since no later step
  // would do so.
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 0);
  EXPECT_EQ(Chave(14), "");
}

TEST_F(Entradas, TripAndManifestTabsAppearWhenALoadListWithThemIsVisitedAndStay) {
  // Trip 77 belongs to note 104 and the manifest to load list 11, so nothing of load list 10 can
  // make the tabs appear.
  ViagemDaNota(900, 77, 104);
  MDFeDoRomaneio(300, 11);
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    // The first row is of load list 10, which has neither.
    EXPECT_FALSE(f->TabSheetViagem->TabVisible());
    EXPECT_FALSE(f->TabSheetMDFe->TabVisible());
    // Moving the cursor to a note of load list 11 is enough to show both tabs and to take over
    // trip 77; no button is pressed.
    EXPECT_TRUE(f->Q_Romaneio.Locate("ID_NOTA_FISCAL", db::Value(int64_t{104})));
    EXPECT_TRUE(f->TabSheetViagem->TabVisible());
    EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
    EXPECT_EQ(f->v_id_viagem_romaneio, 77);
    // Back on load list 10, which has neither trip nor manifest, the tabs must not be hidden
    // again.
    f->Q_Romaneio.First();
    EXPECT_TRUE(f->TabSheetViagem->TabVisible()) << "tabs that appeared stay";
    EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
    // The MDF-e page and back: the print label follows, "Encerra" comes and goes.
    // As the user clicks the tabs.
    f->PageControl1->setCurrentWidget(f->TabSheetMDFe);
    EXPECT_EQ(f->LblDanfeDacte->Caption(), "DAMDFE");
    EXPECT_TRUE(f->btnEncerra->Visible());
    f->PageControl1->setCurrentWidget(f->TabSheetRomaneio);
    EXPECT_EQ(f->LblDanfeDacte->Caption(), "DANFE");
    EXPECT_FALSE(f->btnEncerra->Visible());
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 1);
}

TEST_F(Entradas, ACompanyThatDoesNotSendDocumentsOpensInPrintOnlyMode) {
  // This one parameter puts the screen in print-only mode; the load lists and their notes stay the
  // same.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0");
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    EXPECT_FALSE(f->Panel1->Visible());
    EXPECT_FALSE(f->pnlVerificaCertificado->Visible());
    EXPECT_TRUE(f->Pnl_Impressao->Visible());
    // The form loses exactly the height of the hidden operations panel, so no empty strip remains.
    EXPECT_EQ(f->ClientHeight(), 607 - f->Panel1->Height());
    EXPECT_FALSE(f->BtnCancelaFormulario->Enabled());
    EXPECT_TRUE(f->btnImprimeNota->Enabled());
    EXPECT_TRUE(f->comboModo->Items().empty()) << "no emission modes for a print-only company";
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 1);
}

TEST_F(Entradas, OneNoteShowsItsCancellationGroupOnlyWhenCancelled) {
  // 46001 counts days from 30/12/1899 and gives 10/12/2025; the half day is noon. The group must
  // therefore show "10/12/2025 12:00:00" after the protocol.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO_CANCELAMENTO = '150240000012345', USUARIO_CANCELAMENTO = 'ANA', "
      "DATA_CANCELAMENTO = 46001.5 WHERE ID_NOTA_FISCAL = 104");
  struct Caso {
    int nota;
    bool grupo;
    const char* situacao;
    const char* descricao;
  } const casos[] = {{104, true, "C", "Cancelada"}, {102, false, "A", "Autorizada"}, {101, false, "D", "Em Digitação"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nota);
    auto* f = Nativo();
    dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
      EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetNFe);
      EXPECT_EQ(f->GroupCancelamento->Visible(), c.grupo);
      EXPECT_FALSE(f->Panel4->Visible());
      EXPECT_EQ(f->ClientHeight(), 605);
      if (c.grupo) {
        auto* prot = dynamic_cast<ui::DBText*>(f->FindComponent("DBTextProtocoloCancelamento"));
        EXPECT_EQ(prot->Caption(), "150240000012345 - 10/12/2025 12:00:00");
      }
      return ui::mrCancel;
    });
    // The entry returns after the form closes, and its result carries the note's status with its
    // description, cancelled or not.
    const TNFe r = f->gerenciarNFe(c.nota);
    EXPECT_EQ(r.id_nota, c.nota);
    EXPECT_EQ(r.situacao, c.situacao);
    EXPECT_EQ(r.descricao_situacao, c.descricao);
  }
}

TEST_F(Entradas, ANoteThatDoesNotExistIsReportedAndGivesAnEmptyResult) {
  auto* f = Nativo();
  // No note has id 4242: the entry warns, does not open the form and returns a result with id 0
  // and empty status.
  messages->ExpectDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
  const TNFe r = f->gerenciarNFe(4242);
  EXPECT_EQ(r.id_nota, 0);
  EXPECT_EQ(r.situacao, "");
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 0);
}

TEST_F(Entradas, AnImportedPurchaseInvoiceOpensOnTheDFeTabWithItsThreeButtons) {
  // The second species is in small letters and still gives the CT-e caption and the DACTE label,
  // so its case does not matter.
  struct Caso {
    const char* especie;
    const char* aba;
    const char* rotulo;
  } const casos[] = {{"NFE", " NFe ", "DANFE"}, {"cte", " CTe ", "DACTE"}};
  int id = 600;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.especie);
    ++id;
    // The counter is raised before use, so the rows get 601 and 602. The same number fills both id
    // columns and is the one passed to gerenciarNFe.
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
        "ESPECIE, IMPORTADA, SITUACAO) VALUES (:id, 1, 88, :id, :e, 1, 'F')",
        {{"id", id}, {"e", c.especie}});
    auto* f = Nativo();
    f->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
      EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetDFe);
      EXPECT_FALSE(f->TabSheetNFe->TabVisible());
      EXPECT_EQ(f->TabSheetDFe->Caption(), c.aba);
      EXPECT_EQ(f->LblDanfeDacte->Caption(), c.rotulo);
      std::vector<std::string> visiveis;
      // Captions are gathered in the order of this list, not in screen order; the positions are
      // checked separately below.
      for (ui::Button* b : {f->btnEnvia, f->btnResolve, f->btnCancela, f->btnInutiliza, f->btnReenvia, f->btnExporta,
                            f->btnImprime, f->btnPreview, f->BtnCertificados, f->btnDocumentos, f->btnComprovante,
                            f->btnEncerra, f->BtnMonitoramento, f->btnTermoCompromisso})
        if (b->Visible()) visiveis.push_back(b->Caption());
      EXPECT_EQ(visiveis, (std::vector<std::string>{"Exporta XML", "Imprime", "Preview"}));
      // The three remaining buttons are moved together from the left, 79 apart: Imprime at 11,
      // Preview at 90, Exporta at 169.
      EXPECT_EQ(f->btnImprime->Left(), 11);
      EXPECT_EQ(f->btnPreview->Left(), 90);
      EXPECT_EQ(f->btnExporta->Left(), 169);
      EXPECT_FALSE(f->GroupGerenciador->Visible());
      EXPECT_EQ(f->ClientHeight(), 531);
      return ui::mrCancel;
    });
    const TNFe r = f->gerenciarNFe(id);
    EXPECT_EQ(r.id_nota, 0) << "an imported invoice has no NF-e of ours";
  }
}

TEST_F(Entradas, OperationsOfLaterVersionsSaySoWhenClicked) {
  auto* f = Nativo();
  // Trip monitoring, until the outside services are installed.
  for (ui::Button* b : {f->BtnMonitoramento}) {
    // The expected text is built from the button's own caption, so a changed caption does not
    // break the test.
    messages->ExpectDlg(TextoFuncaoNaoDisponivel(b->Caption()), ui::mtInformation, ui::mbOK);
    b->Click();
  }
}

TEST_F(Entradas, TheStatusTimerOnlyEnablesTheRefreshButtonOnce) {
  auto* f = Nativo();
  // Disabled by hand first, as otherwise the tick's effect on the button could not be seen.
  f->btnAtualizaStatus->SetEnabled(false);
  EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
  // The interval is in milliseconds: 180000 is three minutes.
  EXPECT_EQ(f->TimerAtualizaStatus->Interval(), 180000);
  EXPECT_FALSE(f->TimerStandBy->Enabled());
  // Fires the timer without waiting. It then switches itself off, so it cannot fire again until
  // something enables it.
  f->TimerAtualizaStatus->Tick();
  EXPECT_TRUE(f->btnAtualizaStatus->Enabled());
  EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
}

}  // namespace
}  // namespace edoc::test
