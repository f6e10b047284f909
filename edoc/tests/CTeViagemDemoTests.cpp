// The demo's trip on load list 3: its three CT-e on the "Viagem" tab with their endorsement
// states, the insured one endorsed at an insurer answering as the demo's service does, the
// page's review picture, the one in typing undone, and the two freight letters (one with a CIOT).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "edoc/U_eDoc_CartaFrete.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/FakeAverbacaoSeguro.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/ui/Screenshot.h"

namespace {

class ViagemDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    unsetenv("TALVO_HOST_AVERBACAO_SEGURO");
    DemoSessionTest::TearDown();
  }
};

std::string Linhas(db::DataSet& q) {
  std::string s;
  for (q.First(); !q.Eof(); q.Next())
    s += (s.empty() ? "" : " ") + q.FieldByName("NUMERO_DOCUMENTO").AsString() + ":" +
         q.FieldByName("NUMERO_AVERBACAO").AsString() + "/" + q.FieldByName("SITUACAO_AVERBACAO").AsString();
  q.First();
  return s;
}

TEST_F(ViagemDemo, LoadList3sTripEndorsesItsInsuredCTeAndHasTwoFreightLetters) {
  edoc::test::FakeAverbacao seguradora;
  seguradora.RespondeCom([](const std::string& corpo) {
    return edoc::test::RetornoAverbadoDemo(corpo, "060000000000001", "19/12/2026", "10:15:00");
  });
  setenv("TALVO_HOST_AVERBACAO_SEGURO", seguradora.Host().c_str(), 1);
  InsereClausulaIn(14, TVariant::Float(3));
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  std::string antes, depois, log, desfeito;
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form& form) {
    f->PageControl1->setCurrentWidget(f->TabSheetViagem);
    antes = Linhas(f->Q_Viagem);
    // Only 3103 ticked.
    for (f->Q_Viagem.First(); !f->Q_Viagem.Eof(); f->Q_Viagem.Next()) {
      f->Q_Viagem.Edit();
      f->Q_Viagem.FieldByName("SEL").SetAsInteger(f->Q_Viagem.FieldByName("NUMERO_DOCUMENTO").AsInteger() == 3103);
      f->Q_Viagem.Post();
    }
    f->btnAverbarSeguro->Click();
    depois = Linhas(f->Q_Viagem);
    for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_eDoc_Nativo-viagem").empty());
    // "Desfazer Manifestação" on 3101, the one in typing (the demo user may bill CT-e).
    for (f->Q_Viagem.First(); !f->Q_Viagem.Eof(); f->Q_Viagem.Next()) {
      f->Q_Viagem.Edit();
      f->Q_Viagem.FieldByName("SEL").SetAsInteger(f->Q_Viagem.FieldByName("NUMERO_DOCUMENTO").AsInteger() == 3101);
      f->Q_Viagem.Post();
    }
    messages->ExpectDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mtConfirmation,
                        ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
    f->btnDesfazerFaturamentoCTe->Click();
    desfeito = Linhas(f->Q_Viagem);
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_EQ(antes, "3101:/ 3103:/ 3104:060000000009001/Aut");
  EXPECT_EQ(depois, "3101:/ 3103:060000000000001/Aut 3104:060000000009001/Aut");
  EXPECT_NE(log.find("Averbação Seguro. CTe 3103 Averbado com Sucesso! Protocolo Averbação: 060000000000001"),
            std::string::npos)
      << log;
  // The load list's form of the list keeps the CT-e of its invoices, closed or not.
  EXPECT_EQ(desfeito, depois);
  EXPECT_EQ(session_->QueryValue("SELECT FECHADO FROM TALVO_FIS.CTE WHERE ID_CTE = 1").AsInteger(), 0);
  ASSERT_EQ(seguradora.Pedidos().size(), 1u);
  EXPECT_EQ(seguradora.Pedidos()[0].body.find(">demo</senha>") != std::string::npos, true);
  EXPECT_EQ(session_->QueryValue("SELECT NUMERO_AVERBACAO FROM TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO "
                                 "WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 5")
                .AsString(),
            "060000000000001");

  // The freight letters of the two subcontracted CT-e, previewed: one with a CIOT registration.
  TCartaFrete::Interface ui;
  ui.aviso = [](const std::string& t) { ADD_FAILURE() << t; };
  ui.confirmaReimpressao = [](const std::string&, bool&) { return false; };
  std::vector<std::string> cartas;
  ui.imprime = [&](const std::vector<TCartaFreteLinha>& linhas, bool semValor, bool) {
    EXPECT_FALSE(semValor);
    for (const auto& l : linhas) cartas.push_back(l.numero + " " + l.registroCiot);
  };
  TCartaFrete carta(ui, &module_.Database1);
  carta.imprimeCartaFrete({{5, "3103", "A", 1}, {6, "3104", "A", 1}}, false);
  EXPECT_EQ(cartas, (std::vector<std::string>{"0000000013103 000123456789", "0000000013104 "}));
}

}  // namespace
