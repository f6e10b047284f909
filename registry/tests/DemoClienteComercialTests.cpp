// The demo company's commercial client data as the client form shows it, and
// the review pictures of the form's commercial tabs and of their dialogs.
#include "foundation/tests/DemoSessionTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Agente.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "registry/U_PropriedadeRuralFilhos.h"

namespace {

// Fixture that keeps a detail form and the client form opened over it. Abre fills d_ and c_, Foto
// and FotoDialogo work on c_, and Fecha releases both. There is one pair of pointers, so a test
// calls Fecha before it calls Abre for another entity.
class DemoClienteComercial : public DemoSessionTest {
protected:
  // Sets the company in the session before any form exists, because what the client form shows
  // depends on it: the property tab is hidden for company 1 and visible for company 2.
  TF_Entidade2_Cliente* Abre(int empresa, int entidade) {
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(" + std::to_string(empresa) + "); END;");
    d_ = app->CreateForm<TF_Entidade2_Detalhe>();
    d_->PreparaDetalhe(entidade, false);
    d_->situacao = "A";
    // The client form is given no entity, so the detail form must already be prepared with it
    // here.
    c_ = app->CreateForm<TF_Entidade2_Cliente>();
    c_->DoShowing();
    c_->Show();
    return c_;
  }
  // Releases the client form before the detail form it was opened over, then rolls back what the
  // forms left pending, so the next Abre starts without an open transaction.
  void Fecha() {
    c_->Hide();
    ui::Free(c_);
    ui::Free(d_);
    if (session_->InTransaction()) session_->Rollback();
  }
  void Foto(ui::TabSheet* aba, const std::string& nome) {
    c_->PageControl1->SetActivePage(aba);
    // Pending events are handled first so that the newly active tab is drawn before its picture is
    // taken.
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(c_, "TF_Entidade2_Cliente-" + nome).empty()) << nome;
  }
  // Opens a dialog through its button and takes its picture, leaving it unchanged.
  void FotoDialogo(const std::string& classe, ui::SpeedButton* botao, int resposta = ui::mrCancel) {
    // The handler is registered before the click because the dialog opens during it. It holds
    // copies of its arguments, so it does not depend on the parameters of this call.
    dialogs->On(classe, [this, classe, resposta](ui::Form& form) {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&form, classe).empty()) << classe;
      // A detail dialog may already hold its row in edit or insert. Cancelling it here keeps the
      // picture from changing data; for a form of another class the cast gives null and the step
      // is skipped.
      if (auto* b = dynamic_cast<TDetailGridBase*>(&form); b && b->MainTable &&
          (b->MainTable->State() == db::DataSetState::Edit || b->MainTable->State() == db::DataSetState::Insert))
        b->MainTable->Cancel();
      return resposta;
    });
    botao->Click();
    ui::Application::ProcessMessages();
    // The count adds up over the whole test, so expecting 1 means this helper can be used once per
    // dialog class in a test.
    EXPECT_EQ(dialogs->Count(classe), 1) << classe;
  }
  TF_Entidade2_Detalhe* d_ = nullptr;
  TF_Entidade2_Cliente* c_ = nullptr;
};

}  // namespace

TEST_F(DemoClienteComercial, TheSupermarketsCommercialTabsAndTheirDialogs) {
  auto* c = Abre(1, 1);
  EXPECT_EQ(c->qryCliente.FieldByName("DESCRICAO_TIPO_CLIENTE").AsString(), "MERCEARIA DE BAIRRO");
  EXPECT_EQ(c->qryCliente.FieldByName("DESCRICAO_CANAL_VENDAS").AsString(), "VAREJO");
  EXPECT_TRUE(c->Q_ClienteRepresentante.Locate("CODIGO_REPRESENTANTE", db::Value(24)));
  EXPECT_FALSE(c->Q_ClienteRepresentante.Locate("CODIGO_REPRESENTANTE", db::Value(25))) << "the excluded link is not listed";
  // Goes back to link 24 after the failed search for 25, so the agent dialog opened further down
  // has a definite current row.
  ASSERT_TRUE(c->Q_ClienteRepresentante.Locate("CODIGO_REPRESENTANTE", db::Value(24)));
  EXPECT_EQ(c->Q_Ocorrencia.RecordCount(), 4);
  EXPECT_GE(c->Q_Bloqueio.RecordCount(), 2);
  EXPECT_EQ(c->qryContatoCliente.RecordCount(), 2);
  EXPECT_EQ(c->Q_Entidade2_Fornecedor.RecordCount(), 2);
  EXPECT_EQ(c->qryCND.RecordCount(), 2);
  EXPECT_TRUE(c->tsECF->TabVisible());
  EXPECT_FALSE(c->tsPropriedades->TabVisible()) << "company 1 is no agribusiness";
  // The property tab is left out because company 1 does not show it. The network and dependants
  // tabs are pictured below with entities that have such rows.
  const std::pair<ui::TabSheet*, const char*> abas[] = {
      {c->tsInformacoesComerciais, "InformacoesComerciais"}, {c->tsAgentes, "Agentes"},
      {c->tsOcorrencias, "Ocorrencias"}, {c->tsBloqueios, "Bloqueios"}, {c->tsContatos, "Contatos"},
      {c->tsSuframa, "Suframa"}, {c->tsECF, "ECF"}, {c->tsObservacoes, "Observacoes"}, {c->tsInformacoes, "Informacoes"},
      {c->tsSecoes, "Secoes"}, {c->tsCND, "CND"}};
  for (const auto& [aba, nome] : abas) Foto(aba, nome);
  c->PageControl1->SetActivePage(c->tsAgentes);
  FotoDialogo("TF_Entidade2_Cliente_Agente", c->SpeedButton8);
  c->PageControl1->SetActivePage(c->tsCND);
  FotoDialogo("TF_Entidade2_Cliente_CND", c->btnAlterarCND);
  Fecha();

  // The head office with its branches, and a person's dependants.
  c = Abre(1, 5);
  // Entity 5 is the one with branches and entity 33 the one with dependants, so each is opened
  // anew for its single picture.
  EXPECT_EQ(c->qryFilial.RecordCount(), 2);
  Foto(c->tsRede, "Rede");
  Fecha();
  c = Abre(1, 33);
  EXPECT_EQ(c->Q_Dependentes.RecordCount(), 3);
  Foto(c->tsDependentes, "Dependentes");
  Fecha();
}

TEST_F(DemoClienteComercial, TheTenantsPropertyWithItsLeaseCropsAndPlots) {
  auto* c = Abre(2, 40);
  ASSERT_TRUE(c->tsPropriedades->TabVisible());
  // With exactly one property, the change button below has no choice of row to make.
  ASSERT_EQ(c->Q_Propriedade.RecordCount(), 1);
  Foto(c->tsPropriedades, "Propriedades");
  // The handler runs while the property dialog is open. It takes the pictures, then opens the
  // child dialogs from inside it, so their handlers are registered here too.
  dialogs->On("TF_PropriedadeRuralDetalhe", [this](ui::Form& form) {
    auto& p = static_cast<TF_PropriedadeRuralDetalhe&>(form);
    EXPECT_TRUE(p.tsArrendatario->TabVisible()) << "a tenant";
    EXPECT_EQ(p.Q_CulturaSafra.RecordCount(), 2);
    EXPECT_EQ(p.Q_Talhao.RecordCount(), 2);
    EXPECT_EQ(p.Q_Arrendatario.RecordCount(), 1);
    // The second value is a suffix to the picture name: the general tab gives
    // "TF_PropriedadeRuralDetalhe", the crop tab "TF_PropriedadeRuralDetalhe-Cultura".
    const std::pair<ui::TabSheet*, const char*> abas[] = {
        {p.tsGeral, ""}, {p.tsDadosTecnicos, "-DadosTecnicos"}, {p.tsCultura, "-Cultura"}, {p.tsTalhao, "-Talhao"}};
    for (const auto& [aba, nome] : abas) {
      p.PageControl1->SetActivePage(aba);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&form, std::string("TF_PropriedadeRuralDetalhe") + nome).empty());
    }
    // Pairs each child dialog's class with the list whose change button opens it. All five lists
    // need at least one row, or the button would have nothing to open.
    const std::pair<const char*, TF_PropriedadeRuralDetalhe::Lista*> filhos[] = {
        {"TF_PropriedadeRuralCulturaDetalhe", &p.Culturas},
        {"TF_PropriedadeRuralTalhaoDetalhe", &p.Talhoes},
        {"TF_PropriedadeRuralDetalheArrendatario", &p.Arrendatarios},
        {"TF_PropriedadeRuralDetalheMatricula", &p.Matriculas},
        {"TF_PropriedadeRuralSocioDetalhe", &p.Socios}};
    for (const auto& [classe, lista] : filhos) {
      const std::string nome = classe;
      dialogs->On(nome, [nome](ui::Form& f2) {
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&f2, nome).empty()) << nome;
        auto& b = static_cast<TDetailGridBase&>(f2);
        if (b.MainTable && b.MainTable->State() == db::DataSetState::Edit) b.MainTable->Cancel();
        return ui::mrCancel;
      });
      lista->modifica->Click();
      ui::Application::ProcessMessages();
      EXPECT_EQ(dialogs->Count(nome), 1) << nome;
    }
    // Drops the property's own edit before the dialog closes, so nothing is left to save.
    p.MainTable->Cancel();
    return ui::mrCancel;
  });
  c->b_mod_propriedade->Click();
  ui::Application::ProcessMessages();
  Fecha();
}
