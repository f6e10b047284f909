// The return reasons: a new reason's defaults and key, the list of the active
// or inactive ones, a weight-loss reason that stays one, an inactivated reason
// moving lists once its dialog closes, deleting; review pictures.
#include <gtest/gtest.h>

#include "orders/U_MotivoDevolucao.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace {

// Drives the list of return reasons and its detail dialog through their own controls, on a
// database seeded with three reasons and two sectors. A test opens the list with Lista, registers
// what the modal dialog or the message box will do, and only then clicks the button that opens it.
// The result is read in two places: what the list shows, through Codigos, and what the table
// holds, through Linhas. Codigos and Localiza work on the form Lista stored, so Lista comes first.
class MotivoDevolucao : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    Sql("INSERT INTO TALVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO VALUES (1, 'EXPEDICAO')");
    Sql("INSERT INTO TALVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO VALUES (2, 'COMERCIAL')");
    // The three reasons differ in their marks: 1 needs confirming, 2 is a weight loss, 3 has
    // neither and is the inactive one. The expected texts of the tests rest on these values.
    Sql("INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO,"
        " CONFIRMAR_MOTIVO, ATIVO) VALUES (1, 'AVARIA NO TRANSPORTE', 0, 1, 1)");
    Sql("INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO,"
        " CONFIRMAR_MOTIVO, ATIVO) VALUES (2, 'QUEBRA DE PESO NA BALANCA', 1, 0, 1)");
    Sql("INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO,"
        " CONFIRMAR_MOTIVO, ATIVO) VALUES (3, 'PEDIDO EM DUPLICIDADE', 0, 0, 0)");
  }
  void TearDown() override {
    // The list is freed before the base fixture tears down; the pointer stays null in a test that
    // never opened it.
    if (lista_) ui::Free(lista_);
    TelaDevolucao::TearDown();
  }
  TF_MotivoDevolucao* Lista() {
    // Call this once per test: a second call would overwrite the pointer, and TearDown would free
    // just the later form.
    lista_ = app->CreateForm<TF_MotivoDevolucao>();
    lista_->Show();
    ui::Application::ProcessMessages();
    return lista_;
  }
  // Gives each listed row as code:weight loss/confirm, so reason 1 reads "1:Não/Sim". The walk
  // moves the list's own cursor to the end, so call Localiza after it, not before, when a button
  // is to act on a row.
  std::string Codigos() {
    std::string out;
    db::Query& q = lista_->Q_MotivoDevolucao;
    for (q.First(); !q.Eof(); q.Next())
      out += (out.empty() ? "" : " ") + q.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").AsString() + ":" +
             q.FieldByName("DESCRICAO_QUEBRA_PESO").AsString() + "/" + q.FieldByName("DESCRICAO_CONFIRMAR").AsString();
    return out;
  }
  // Puts the list's cursor on the reason that B_Altera or B_Exclui will then act on.
  bool Localiza(int codigo) { return lista_->Q_MotivoDevolucao.Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(codigo)); }
  TF_MotivoDevolucao* lista_ = nullptr;
};

TEST_F(MotivoDevolucao, ListsTheActiveOrTheInactiveReasonsWithTheirMarksSpelledOut) {
  Lista();
  EXPECT_EQ(Codigos(), "1:Não/Sim 2:Sim/Não");
  // Index 1 of the group shows the inactive reasons, which leaves reason 3 alone in the list.
  lista_->rdgAtivos->SetItemIndex(1);
  EXPECT_EQ(Codigos(), "3:Não/Não");
}

TEST_F(MotivoDevolucao, ANewReasonTakesTheSequenceAndItsDefaults) {
  Lista();
  dialogs->On("TF_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
    EXPECT_TRUE(d.ckbQuebraPeso->Enabled()) << "a new reason may be a weight loss";
    EXPECT_EQ(d.cmbSetorOcorrenciaDevolucao->List().size(), 2u);
    // A failed EXPECT does not stop the handler, so an empty list has to leave here before its
    // first element is read.
    if (d.cmbSetorOcorrenciaDevolucao->List().empty()) return ui::mrCancel;
    // COMERCIAL has the higher code and was inserted last, so finding it first shows the list does
    // not follow the codes.
    EXPECT_EQ(d.cmbSetorOcorrenciaDevolucao->List()[0].display, "COMERCIAL");
    d.MainTable->FieldByName("DESCRICAO").SetAsString("PRODUTO FORA DA TEMPERATURA");
    d.MainTable->FieldByName("ID_SETOR_OCORRENCIA_DEVOLUCAO").SetAsInteger(1);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  lista_->B_Novo->Click();
  ui::Application::ProcessMessages();
  // The dialog filled in just the description and the sector. The key 1000, no weight loss (0),
  // confirmation (1) and active (1) come from the defaults. The condition leaves out the seeded
  // codes 1 to 3.
  EXPECT_EQ(Linhas("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO,"
                   " ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO FROM TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA"
                   " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA > 3"),
            "1000:PRODUTO FORA DA TEMPERATURA:0:1:1:1");
  EXPECT_EQ(Codigos(), "1:Não/Sim 2:Sim/Não 1000:Não/Sim");
}

// A weight-loss reason's box is locked; an ordinary reason becomes one and
// keeps the mark from then on.
TEST_F(MotivoDevolucao, AWeightLossStaysOneAnOrdinaryReasonMayBecomeOne) {
  Lista();
  // The order matters: reason 1 is first open and gets marked, and the third pass finds it locked
  // because the second one saved the mark.
  const struct {
    int codigo;
    bool travada;
  } casos[] = {{2, true}, {1, false}, {1, true}};
  for (const auto& k : casos) {
    ASSERT_TRUE(Localiza(k.codigo));
    dialogs->On("TF_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
      auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
      EXPECT_EQ(d.ckbQuebraPeso->Enabled(), !k.travada) << k.codigo;
      if (!k.travada) {
        // The mark is set on the field itself, not through the check box, and B_Grava then stores
        // it.
        d.MainTable->FieldByName("QUEBRA_PESO").SetAsInteger(1);
        d.B_Grava->Click();
      }
      return ui::mrOk;
    });
    lista_->B_Altera->Click();
    ui::Application::ProcessMessages();
  }
  EXPECT_EQ(Linhas("SELECT QUEBRA_PESO FROM TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 1"), "1");
  // Only the weight-loss half of reason 1 changed; its confirmation mark is still Sim.
  EXPECT_EQ(Codigos(), "1:Sim/Sim 2:Sim/Não");
}

TEST_F(MotivoDevolucao, AnInactivatedReasonMovesToTheInactiveListWhenItsDialogCloses) {
  Lista();
  ASSERT_TRUE(Localiza(1));
  dialogs->On("TF_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
    d.ckbAtivo->SetChecked(false);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  lista_->B_Altera->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Codigos(), "2:Sim/Não");
  // The dialog's form can still be reached through the list after closing, but its sector query
  // must be closed by then.
  EXPECT_FALSE(lista_->F_MotivoDevolucaoDetalhe->qrySetorOcorrenciaDevolucao.Active());
  lista_->rdgAtivos->SetItemIndex(1);
  EXPECT_EQ(Codigos(), "1:Não/Sim 3:Não/Não");
}

TEST_F(MotivoDevolucao, DeletingAsksAndRemovesTheReason) {
  Lista();
  ASSERT_TRUE(Localiza(2));
  // The expected question also carries the answer, Yes, so it has to be registered before the
  // click; VerifyDone then checks that it was really asked.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  lista_->B_Exclui->Click();
  ui::Application::ProcessMessages();
  messages->VerifyDone();
  EXPECT_EQ(Linhas("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA FROM TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA"
                   " ORDER BY CODIGO_MOTIVO_DEVOLUCAO_VENDA"),
            "1 3");
}

TEST_F(MotivoDevolucao, ReviewPictures) {
  Lista();
  EXPECT_FALSE(ui::SaveReviewShot(lista_, "TF_MotivoDevolucao").empty());
  ASSERT_TRUE(Localiza(2));
  dialogs->On("TF_MotivoDevolucaoDetalhe", [](ui::Form& f) {
    // Pending messages are handled first, so that the picture is taken of a dialog that has
    // settled.
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_MotivoDevolucaoDetalhe").empty());
    return ui::mrCancel;
  });
  lista_->B_Altera->Click();
  ui::Application::ProcessMessages();
}

}  // namespace
