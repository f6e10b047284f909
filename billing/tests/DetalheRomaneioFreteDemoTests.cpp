// The freight mode of the load-list detail on the demo: load list 41 of
// company 1 (automatic, the fixed-with-bonus table) and load list 42 of
// company 4 (manual, ICMS withheld on the interstate order); the review
// pictures of the "Frete" tab, the manual grid and the freight-value dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

// Two ways lead into freight mode here: AbreFrete sets the flag on the billing screen and builds
// the detail itself, while the Ctrl+T test lets the billing screen do both and meets the detail in
// a dialog handler. Only the first way fills d.
class FreteRomaneioDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    // The detail is freed before the billing screen whose query it edits, and the global is
    // cleared before the base class tears down.
    if (d) ui::Free(d);
    if (f) ui::Free(f);
    F_Faturamento = nullptr;
    DemoSessionTest::TearDown();
  }
  void AbreFrete(int empresa, int romaneio) {
    session_->ExecuteWith("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", empresa}});
    f = app->CreateForm<TF_Faturamento>();
    F_Faturamento = f;
    f->Show();
    f->SelecionaEmpresa(empresa);
    for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->b_executaClick(f);
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)));
    // The flag has to be set before the detail is created and shown, because the detail takes its
    // freight mode from the billing screen.
    f->frete = true;
    d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
    d->MainTable = &f->Q_Romaneio;
    f->Q_Romaneio.Edit();
    d->Show();
    d->showNormal();
    d->resize(1240, 800);
    ui::Application::ProcessMessages();
  }
  static std::string Foto(QWidget* w, const std::string& nome) {
    ui::Application::ProcessMessages();
    if (QWidget* foco = w->focusWidget()) foco->clearFocus();
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                 : ui::ReviewShotPath(nome);
    return ui::GrabToPng(w, path) ? path : std::string();
  }

  TF_Faturamento* f = nullptr;
  TF_Faturamento_Detalhe_Romaneio* d = nullptr;
};

TEST_F(FreteRomaneioDemo, AutomaticFreightWithBonusTable) {
  AbreFrete(1, 41);
  EXPECT_TRUE(d->TBS_frete->TabVisible());
  EXPECT_TRUE(d->TabFreteAutomatico->TabVisible());
  EXPECT_TRUE(d->pnlBonus->Visible()) << "the carrier's table is fixed with bonus";
  EXPECT_TRUE(d->b_CalcularFrete->Enabled());
  // Both answers are queued before the click: the question gets Yes, then the notice of success is
  // acknowledged. The handler runs to its end inside the call, so there is no later moment to
  // answer.
  messages->ExpectDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Frete Calculado !", ui::mtInformation, ui::mbOK);
  d->b_CalcularFreteClick(d);
  // A lower bound is enough here: it shows that the query holds a calculated total after the
  // click, without tying the test to the exact demo price.
  EXPECT_GT(d->Q_FretePedidoAutomatico.FieldByName("VALOR_FRETE_PAGAR_TOTAL").AsFloat(), 3800);
  d->pgc_dados_gerais->SetActivePage(d->TBS_frete);
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-Frete").empty());
  // The freight tab and the per-order tab sit in different page controls. The general page has to
  // come back to the front before the second picture can show PageControl1.
  d->pgc_dados_gerais->SetActivePage(d->TBS_dados_gerais);
  d->PageControl1->SetActivePage(d->TabFreteAutomatico);
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-FretePedidos").empty());

  // "Alterar": a confirmed user with the right changes the values with a justification.
  dialogs->On("TF_Login_Confirmacao", [this](ui::Form& form) {
    auto& l = static_cast<TF_Login_Confirmacao&>(form);
    // The handler leaves what a confirmed login leaves, the flag and the user name. The name is
    // the session's own database user.
    l.conectou = true;
    l.current_user = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    return ui::mrOk;
  });
  // The string is filled only inside the dialog handler, so finding it empty after the click means
  // that the dialog did not open or that its picture failed.
  std::string foto;
  dialogs->On("TF_Faturamento_Detalhe_Romaneio_Frete", [&foto](ui::Form& form) {
    foto = Foto(&form, "TF_Faturamento_Detalhe_Romaneio_Frete");
    auto& t = static_cast<TF_Faturamento_Detalhe_Romaneio_Frete&>(form);
    EXPECT_FALSE(t.dbeValorPedagio->ReadOnly()) << "the calculation lets the toll change";
    EXPECT_TRUE(t.dbeValorSeguro->ReadOnly());
    return ui::mrCancel;
  });
  d->b_AlterarFreteClick(d);
  EXPECT_FALSE(foto.empty());
  // Cancelling the dialog still has to end the saving state and hand the row back in editing, as
  // it was before the click.
  EXPECT_FALSE(f->GravandoFreteRomaneio);
  EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Edit);
  f->Q_Romaneio.Cancel();
}

// The master load list 6 was sealed with its freight closed: Ctrl+T opens its detail in freight
// mode (the "Fre&te" entry and its button stay hidden) on the closed freight, which the seal keeps
// from being calculated or reopened, and leaving it changes nothing stored.
TEST_F(FreteRomaneioDemo, CtrlTOpensTheSealedMasterLoadListsClosedFreight) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  const auto fechamento = [this] {
    // The four columns are read with a statement of its own instead of the screen's query, so the
    // comparison at the end sees what is stored. A null date becomes an empty string.
    auto q = session_->Prepare("SELECT DATA_FECHAMENTO_FRETE, USUARIO_FECHAMENTO_FRETE, VALOR_FRETE, NUMERO_LACRE"
                               " FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 6");
    EXPECT_TRUE(q.Step());
    return std::vector<std::string>{q.Column(0).IsNull() ? "" : q.Column(0).AsString(), q.Column(1).AsString(),
                                    q.Column(2).AsString(), q.Column(3).AsString()};
  };
  const std::vector<std::string> antes = fechamento();
  EXPECT_FALSE(antes[0].empty()) << "closed before the seal";
  EXPECT_FALSE(antes[3].empty()) << "sealed";
  f = app->CreateForm<TF_Faturamento>();
  F_Faturamento = f;
  f->Show();
  f->SelecionaEmpresa(1);
  for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar}) c->SetChecked(true);
  f->b_executaClick(f);
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(6)));
  // With the button hidden, the shortcut is the way in that this test exercises.
  EXPECT_FALSE(f->b_frete->Visible());
  // The checks inside the handler run only if the detail opens. The counter makes the test fail
  // when it does not, and also when it opens twice.
  int aberto = 0;
  dialogs->On("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& form) {
    auto& t = static_cast<TF_Faturamento_Detalhe_Romaneio&>(form);
    ++aberto;
    EXPECT_TRUE(t.TBS_frete->TabVisible());
    EXPECT_EQ(f->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 6);
    EXPECT_EQ(t.b_FecharFrete->Caption(), "Reabrir Frete");
    EXPECT_FALSE(t.b_FecharFrete->isEnabled()) << "a sealed load list's freight is not reopened";
    EXPECT_FALSE(t.b_CalcularFrete->isEnabled());
    return ui::mrCancel;
  });
  f->SendKey(Qt::Key_T, Qt::ControlModifier);
  ui::Application::ProcessMessages();
  messages->VerifyDone();
  EXPECT_EQ(aberto, 1);
  EXPECT_FALSE(f->frete) << "the freight mode ends with the detail";
  EXPECT_EQ(fechamento(), antes);
}

TEST_F(FreteRomaneioDemo, ManualFreightWithholdsIcmsOfTheInterstateOrder) {
  AbreFrete(4, 42);
  EXPECT_TRUE(d->TabSheet2->TabVisible());
  EXPECT_TRUE(d->vReterICMSFrete);
  // Leaving the table value field is what starts the manual calculation, so its exit handler is
  // called directly. The withheld ICMS is looked up afterwards, on the recalculated orders.
  d->dbeValorFreteTabelaExit(d->dbeValorFreteTabela);
  ASSERT_TRUE(d->Q_PedidoFrete.Locate("SEQUENCIAL_PEDIDO", db::Value(2411)));
  EXPECT_GT(d->Q_PedidoFrete.FieldByName("FRETE_VALOR_ICMS_RETENCAO").AsFloat(), 0);
  d->PageControl1->SetActivePage(d->TabSheet2);
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-FreteManual").empty());
  f->Q_Romaneio.Cancel();
}

// In automatic mode the table value the calculation asks for is read-only on
// the tab and typed in the "Alterar" dialog: it is stored with its
// justification, and the next showing of the detail keeps it instead of the
// carrier's table value.
TEST_F(FreteRomaneioDemo, TableValueTypedInTheChangeDialogIsStoredAndKept) {
  AbreFrete(1, 41);
  ASSERT_TRUE(d->b_AlterarFrete->Enabled());
  EXPECT_TRUE(d->dbeValorFreteTabela->ReadOnly()) << "automatic mode: the tab shows the value, the dialog changes it";
  dialogs->On("TF_Login_Confirmacao", [this](ui::Form& form) {
    auto& l = static_cast<TF_Login_Confirmacao&>(form);
    l.conectou = true;
    l.current_user = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    return ui::mrOk;
  });
  // The state of the edit is noted before anything is typed and checked after the dialog has
  // closed, so it also proves that the handler ran.
  bool editavel = false;
  dialogs->On("TF_Faturamento_Detalhe_Romaneio_Frete", [&](ui::Form& form) {
    auto& t = static_cast<TF_Faturamento_Detalhe_Romaneio_Frete&>(form);
    editavel = !t.dbeValorFreteTabela->ReadOnly() && t.dbeValorFreteTabela->isEnabled();
    // Enter, text, modified mark and exit follow the order of real typing. Without the mark the
    // exit could take the text as unchanged and leave the field alone.
    t.dbeValorFreteTabela->DoEnter();
    t.dbeValorFreteTabela->SetText("4750");
    t.dbeValorFreteTabela->SetModified(true);  // as the clerk's typing marks it
    t.dbeValorFreteTabela->DoExit();
    t.dbmJustificativa->SetText("Tabela sem valor para o setor; combinado com a transportadora");
    t.dbmJustificativa->DoExit();
    t.B_Grava->Click();
    return ui::mrOk;
  });
  d->b_AlterarFreteClick(d);
  EXPECT_TRUE(editavel);
  // The value is read from the table, because the row on screen would show 4750 even if it had not
  // been saved.
  EXPECT_DOUBLE_EQ(session_->QueryValue("SELECT VALOR_FRETE_TABELA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 41")
                       .AsFloat(),
                   4750);
  f->Q_Romaneio.Cancel();
  // The detail is freed and the list queried again, so the second showing starts from stored data.
  // The pointer is cleared at once because TearDown would otherwise free the form again if the
  // Locate below failed.
  ui::Free(d);
  d = nullptr;
  f->b_executaClick(f);
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(41)));
  d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
  d->MainTable = &f->Q_Romaneio;
  f->Q_Romaneio.Edit();
  d->Show();
  EXPECT_DOUBLE_EQ(f->Q_Romaneio.FieldByName("VALOR_FRETE_TABELA").AsFloat(), 4750)
      << "a justified value is not overwritten by the carrier's table";
  f->Q_Romaneio.Cancel();
}

}  // namespace
