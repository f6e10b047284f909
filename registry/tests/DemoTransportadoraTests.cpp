// The demo's carriers as the carrier form shows them, and the review
// pictures of its tabs and dialogs: Transportes Rota Pantanal with its CT-e
// and MDF-e series for two companies, a policy and a certificate; José Carlos
// Pereira paid by automatic CIOT, whose card "Consultar" looks up at the card
// provider played on loopback.
#include "foundation/tests/DemoSessionTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Transportadora.h"
#include "registry/roles/U_Entidade2_Transportadora_Seguro.h"
#include "registry/roles/U_Entidade2_Transportadora_Serie.h"
#include "registry/tests/FakeCartaoFrete.h"

namespace {

// Opens the carrier form over a prepared detail form and takes the pictures. Unlike the tests' own
// dialogs, the two forms stay open until TearDown, so a test calls Abre once.
class DemoTransportadora : public DemoSessionTest {
protected:
  // Company 1 is set and the detail form prepared before the carrier form is created, since the
  // latter receives no entity of its own. Events are handled at the end so that the form is fully
  // shown when the test starts.
  TF_Entidade2_Transportadora* Abre(int entidade) {
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    d_ = app->CreateForm<TF_Entidade2_Detalhe>();
    d_->PreparaDetalhe(entidade, false);
    d_->situacao = "A";
    f_ = app->CreateForm<TF_Entidade2_Transportadora>();
    f_->DoShowing();
    f_->Show();
    ui::Application::ProcessMessages();
    return f_;
  }
  // Hides and frees the carrier form before the detail form, then rolls back what a test left
  // unsaved. The base class comes last because the session is used until then.
  void TearDown() override {
    if (f_) {
      f_->Hide();
      ui::Free(f_);
    }
    if (d_) ui::Free(d_);
    if (session_->InTransaction()) session_->Rollback();
    DemoSessionTest::TearDown();
  }
  // Takes the page control as an argument because the form nests several of them, and a tab has to
  // be activated in the one that holds it.
  void Foto(ui::PageControl* pc, ui::TabSheet* aba, const std::string& nome) {
    pc->SetActivePage(aba);
    if (pc->OnChange) pc->OnChange(pc);  // as the clerk's click on the tab
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(f_, "TF_Entidade2_Transportadora-" + nome).empty()) << nome;
  }
  // Opens a dialog through its button and takes its picture, leaving it unchanged.
  void FotoDialogo(const std::string& classe, const std::string& nome, ui::SpeedButton* botao) {
    // The class selects the dialog to answer and the name is the one given to the picture. The
    // name is copied into the handler so it does not depend on this call's argument.
    dialogs->On(classe, [nome](ui::Form& form) {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&form, nome).empty()) << nome;
      // Cancels a row that the dialog opened in edit or insert, so the picture writes nothing.
      if (auto* b = dynamic_cast<TDetailGridBase*>(&form); b && b->MainTable &&
          (b->MainTable->State() == db::DataSetState::Edit || b->MainTable->State() == db::DataSetState::Insert))
        b->MainTable->Cancel();
      return ui::mrCancel;
    });
    botao->Click();
    ui::Application::ProcessMessages();
    // Openings are counted over the whole test, so each dialog class can be pictured once in it.
    EXPECT_EQ(dialogs->Count(classe), 1) << classe;
  }
  TF_Entidade2_Detalhe* d_ = nullptr;
  TF_Entidade2_Transportadora* f_ = nullptr;
};

}  // namespace

TEST_F(DemoTransportadora, RotaPantanalsTabsAndDialogs) {
  auto* f = Abre(9801);
  EXPECT_EQ(f->qryTransportadora.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 1);
  EXPECT_EQ(f->qryTransportadora_Serie.RecordCount(), 2) << "series of companies 1 and 2";
  EXPECT_EQ(f->Q_SerieEmpresa.RecordCount(), 2);
  EXPECT_EQ(f->qryTransportadora_Seguro.RecordCount(), 1);
  EXPECT_EQ(f->qryCND.RecordCount(), 1);
  EXPECT_FALSE(f->chkGerarConhecimentoTransporte->Checked()) << "its load lists are billed without CT-e";
  EXPECT_TRUE(f->cbxGerarManifesto->Checked());
  Foto(f->PageControl1, f->tsFreteCompra, "FreteCompra");
  Foto(f->PageControl1, f->tsFreteVenda, "FreteVenda");
  Foto(f->PageControl1, f->tsConhecimento, "Conhecimento");
  // Its list buttons act while the CT-e box is ticked (as the clerk would, without saving).
  // Visiting the tab with the box unticked cleared its series, which the clerk types again.
  f->chkGerarConhecimentoTransporte->SetChecked(true);
  ui::Application::ProcessMessages();
  f->qryTransportadora.FieldByName("SERIE_TRANSPORTE").SetAsString("1");
  f->qryTransportadora.FieldByName("SITUACAO_TRIBUTARIA_PIS_COFINS").SetAsString("01");
  // The general tabs, the freight document tabs and the main tabs sit in three different page
  // controls, so the control passed changes with the tab from here on.
  Foto(f->PageControlGeral, f->tsConfigEmpresa, "ConfiguracaoEmpresa");
  FotoDialogo("TF_Entidade2_Transportadora_Serie", "TF_Entidade2_Transportadora_Serie", f->btnAlterarconfempresa);
  Foto(f->PageControlCTe, f->tsSeguro, "Seguro");
  FotoDialogo("TF_Entidade2_Transportadora_Seguro", "TF_Entidade2_Transportadora_Seguro", f->btnAlteraSeguro);
  Foto(f->PageControlCTe, f->tsCND, "CND");
  FotoDialogo("TF_Entidade2_Transportadora_CND", "TF_Entidade2_Transportadora_CND", f->btnAlterarCND);
  Foto(f->PageControl1, f->tsManifesto, "Manifesto");
  Foto(f->PageControl1, f->tsMonitoramento, "Monitoramento");
}

TEST_F(DemoTransportadora, PioneiroIssuesCTeAndMDFeWithSeriesForTwoCompanies) {
  auto* f = Abre(14);
  EXPECT_TRUE(f->chkGerarConhecimentoTransporte->Checked());
  EXPECT_TRUE(f->cbxGerarManifesto->Checked());
  EXPECT_EQ(f->qryTransportadora_Serie.RecordCount(), 2);
  Foto(f->PageControl1, f->tsConhecimento, "ConhecimentoEmissor");
  // The save comes after a visit to the transport document tab. With the box ticked, that visit
  // must leave the series in place or the checks would refuse it.
  ASSERT_TRUE(f->GravaTransportadora()) << "the demo's CT-e and MDF-e settings pass every check";
}

TEST_F(DemoTransportadora, ThePersonOnAutomaticCiotLooksItsCardUp) {
  // The fake provider is created and given its answer before the form is opened, so it is ready
  // when the card button sends its query.
  registro::testing::FakeCartaoFrete fake;
  fake.Responde({{"viagem.mensagem.codigo", "0"}, {"viagem.mensagem.descricao", "Consulta efetuada com sucesso"},
                 {"viagem.cartao.numero", "5041770012345678"}, {"viagem.cartao.portador.nome", "JOSE CARLOS PEREIRA"},
                 {"viagem.cartao.tipo", "1"}, {"viagem.cartao.status.id", "1"},
                 {"viagem.cartao.status.descricao", "ATIVO"}});
  auto* f = Abre(9802);
  EXPECT_EQ(f->rdgTipoSubcontrato->ItemIndex(), 3);
  f->PageControl1->SetActivePage(f->tsFreteVenda);
  f->PageControlFrete->SetActivePage(f->tsSubcontratacao);
  // The handler is called directly, as a click on the tab would do, before the card group's
  // visibility is checked.
  f->PageControlFrete->OnChange(f->PageControlFrete);
  EXPECT_TRUE(f->gbCartao->Visible());
  Foto(f->PageControlFrete, f->tsSubcontratacao, "Subcontratacao");
  Foto(f->PageControl2, f->tsPortador, "Portador");
  // The text expected is the description put in the fake's answer above, which shows that the
  // provider's own message reaches the clerk.
  messages->ExpectDlg("Consulta efetuada com sucesso", ui::mtInformation, ui::mbOK);
  f->SpeedButton2->Click();
  ui::Application::ProcessMessages();
  // Compares the first five characters only, so whatever the form stores after the status word
  // does not matter here.
  EXPECT_EQ(session_->QueryValue("SELECT SUBSTR(STATUS, 1, 5) FROM TALVO_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 9802")
                .AsString(),
            "ATIVO");
  // One query must leave exactly one row in the integration log; a repeated call would make it
  // two.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'FindCard'").AsInteger(), 1);
}
