// The billing screen's duplicates and bank slips of a range of load lists:
// each goes to the layout the configuration or the bank names, through the
// dispatch, with the invoices of the range handed over.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QRadioButton>
#include <QtTest/QTest>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "platform/print/EnvioBruto.h"
#include "printing/U_ImpressaoDuplicata.h"
#include "printing/tests/CobrancaTeste.h"

namespace cobranca_teste {
namespace {

class FaturamentoImpressao : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    RegistraLayoutsDuplicataArquivo();
    anterior_ = print::DefineEnvioBruto([this](const std::string& b, const print::DestinoBruto&) { enviados.push_back(b); });
    tela = ui::Form::Create<TF_Faturamento>(app.get());
  }
  void TearDown() override {
    if (tela) ui::Free(tela);
    print::DefineEnvioBruto(anterior_);
    CobrancaTeste::TearDown();
  }
  // The print parameters as the clerk fills them.
  void Parametros(double inicial, double final_, double banco = 0, double primeiro = 0) {
    dialogs->On("TF_Faturamento_Impressao_Parametros", [=](ui::Form& form) {
      auto& p = static_cast<TF_Faturamento_Impressao_Parametros&>(form);
      p.Romaneio_Inicial->SetValue(inicial);
      p.Romaneio_Final->SetValue(final_);
      if (p.CurrencyEdit1->Visible()) {
        p.CurrencyEdit1->SetValue(banco);
        p.boleto_1->SetValue(primeiro);
        p.boleto_2->SetValue(primeiro);
      }
      p.B_OKClick(nullptr);
      return p.GetModalResult();
    });
  }
  TF_Faturamento* tela = nullptr;
  std::vector<std::string> enviados;
  print::EnvioBrutoFn anterior_;
};

TEST_F(FaturamentoImpressao, TheDuplicatesOfTheRangeGoToTheConfiguredLayout) {
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2");
  Parametros(5, 9);
  messages->ExpectDlg("Não há duplicatas a serem impressas !", ui::mtInformation, ui::mbOK);
  tela->b_duplicatas->Click();
  EXPECT_TRUE(enviados.empty());

  Parametros(1, 1);
  tela->b_duplicatas->Click();
  ASSERT_EQ(enviados.size(), 1u) << "Dranvik's printer file";
  EXPECT_EQ(std::count(enviados[0].begin(), enviados[0].end(), '\n'), 4 * 36 + 1) << "both invoices' four titles";
  for (int t : {1001, 1002, 1003, 1004}) EXPECT_EQ(SituacaoDuplicata(t), "I") << t;

  // A layout name no export carries ends in the duplicates' message.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = 'ex_impressao_duplicata_nenhuma'");
  Parametros(1, 1);
  messages->ExpectDlg("Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError, ui::mbOK);
  tela->b_duplicatas->Click();
  EXPECT_EQ(enviados.size(), 1u);
}

TEST_F(FaturamentoImpressao, TheBankSlipsOfTheRangeGoToTheBanksLayoutNumberedFromTheFirst) {
  Parametros(1, 1, 237, 700);
  tela->b_boletos->Click();
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "Bradesco's layout";
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 3u);
  EXPECT_EQ(NossoNumero(1001), "700");
  EXPECT_EQ(NossoNumero(1002), "701");
  EXPECT_EQ(NossoNumero(1003), "702");
  EXPECT_EQ(NossoNumero(1004), "-");

  // Itaú names no layout: the slips' message box, nothing printed.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 341 WHERE SEQUENCIAL_TITULO_RECEBER = 1004");
  Parametros(1, 1, 341, 900);
  messages->ExpectBox("Não foi possível executar a impressão de boletos do banco", "Erro na impressão");
  tela->b_boletos->Click();
  EXPECT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(NossoNumero(1004), "-");
}

// Load-list numbers run over every company: a range prints the billing screen's company's
// invoices only (the session's when the screen names none), duplicates and slips alike.
TEST_F(FaturamentoImpressao, ARangePrintsTheBillingScreensCompanysInvoicesOnly) {
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  const struct {
    const char* caso;
    double empresaDaTela;  // 0: the screen names none
    std::vector<int> impressos, intactos;
  } casos[] = {
      {"the session's company", 0, {1001, 1002}, {1003, 1004}},
      {"the company the screen shows, not the session's", 2, {1003, 1004}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    tela->empresa = c.empresaDaTela;
    const size_t antes = enviados.size();
    Parametros(1, 1);
    tela->b_duplicatas->Click();
    ASSERT_EQ(enviados.size(), antes + 1);
    EXPECT_EQ(std::count(enviados.back().begin(), enviados.back().end(), '\n'), 2 * 36 + 1) << "one invoice's two titles";
    for (int t : c.impressos) EXPECT_EQ(SituacaoDuplicata(t), "I") << t;
    for (int t : c.intactos) EXPECT_EQ(SituacaoDuplicata(t), "G") << t;
  }
  // The slips of the range: Bradesco's titles of the screen's company only.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1");
  tela->empresa = 0;
  Parametros(1, 1, 237, 700);
  tela->b_boletos->Click();
  EXPECT_EQ(NossoNumero(1001), "700");
  EXPECT_EQ(NossoNumero(1002), "701");
  EXPECT_EQ(NossoNumero(1003), "-") << "another company's invoice in the range";
}

// "<Todos>" (bank 0) runs bank by bank in code order, each on its bank's layout,
// the numbers going on across banks; a run that does not go out ends it there.
TEST_F(FaturamentoImpressao, AllBanksRunBankByBankWithTheNumbersGoingOn) {
  const struct {
    const char* nome;
    bool setup;  // false: the printer choice is cancelled
    std::vector<size_t> paginas;
    std::vector<std::string> numeros;  // titles 1001..1004
  } casos[] = {
      {"cancelled at Banco do Brasil's run: Bradesco's is not asked", false, {}, {"-", "-", "-", "-"}},
      {"printed", true, {1, 3}, {"701", "702", "703", "700"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const size_t antes = captura->Trabalhos().size();
    captura->RespostaSetup(c.setup);
    Parametros(1, 1, 0, 700);
    if (!c.setup)
      messages->ExpectDlg("Impressão dos boletos cancelada.\nNenhum nosso número foi gravado e nenhum título foi alterado.",
                          ui::mtError, ui::mbOK);
    tela->b_boletos->Click();
    messages->VerifyDone();
    ASSERT_EQ(captura->Trabalhos().size() - antes, c.paginas.size());
    for (size_t i = 0; i < c.paginas.size(); ++i) EXPECT_EQ(captura->Trabalhos()[antes + i].paginas.size(), c.paginas[i]);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(NossoNumero(1001 + t), c.numeros[static_cast<size_t>(t)]) << 1001 + t;
  }
}

}  // namespace
}  // namespace cobranca_teste

namespace cobranca_teste {
namespace {

// The print kind switched back and forth keeps the numbers the clerk typed.
TEST_F(FaturamentoImpressao, SwitchingThePrintKindKeepsTheTypedNumbers) {
  TF_Faturamento_Impressao_Parametros& p = *tela->F_Faturamento_Impressao_Parametros;
  p.MostraBoletos();
  p.FormShow(nullptr);
  p.boleto_1->SetValue(5000);
  p.boleto_2->SetValue(5000);
  for (int tipo : {1, 0, 1, 0}) {
    SCOPED_TRACE(tipo);
    p.rgTipoImpressao->SetItemIndex(tipo);
    p.rgTipoImpressaoClick(p.rgTipoImpressao);
    EXPECT_EQ(p.Metodo_Impressao, tipo == 1 ? "L" : "M");
    EXPECT_EQ(p.boleto_1->Enabled(), tipo == 0);
    EXPECT_EQ(p.boleto_1->Value(), 5000);
    EXPECT_EQ(p.boleto_2->Value(), 5000);
  }
}

// As the clerk does it on the shown dialog: numbers typed into both fields, then a click on
// "Matricial" (already chosen) and on "Laser" and back: the typed numbers stay.
TEST_F(FaturamentoImpressao, ClickingThePrintKindKeepsTheNumbersTypedIntoTheShownDialog) {
  TF_Faturamento_Impressao_Parametros& p = *tela->F_Faturamento_Impressao_Parametros;
  p.MostraBoletos();
  p.Show();
  QApplication::setActiveWindow(&p);
  ui::Application::ProcessMessages();
  for (ui::NumberEdit* e : {p.boleto_1, p.boleto_2}) {
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, e->rect().center());
    QTest::keyClicks(e, "5000");
  }
  for (int tipo : {0, 1, 0}) {
    SCOPED_TRACE(tipo);
    QRadioButton* b = p.rgTipoImpressao->RadioButton(tipo);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
    ui::Application::ProcessMessages();
    EXPECT_EQ(p.Metodo_Impressao, tipo == 1 ? "L" : "M");
    EXPECT_EQ(p.boleto_1->Value(), 5000);
    EXPECT_EQ(p.boleto_2->Value(), 5000);
    EXPECT_EQ(p.boleto_2->Text(), "5000");
  }
  p.Close();
}

}  // namespace
}  // namespace cobranca_teste
