// The billing screen's duplicates and bank slips of a range of load lists:
// each goes to the layout the configuration or the bank names, through the
// dispatch, with the invoices of the range handed over.
#include <gtest/gtest.h>

#include <algorithm>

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
  // Titles of two banks need the bank named.
  Parametros(1, 1, 0, 700);
  messages->ExpectDlg("Os títulos selecionados são de mais de um banco. Informe o banco.", ui::mtWarning, ui::mbOK);
  tela->b_boletos->Click();
  EXPECT_TRUE(captura->Trabalhos().empty());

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

}  // namespace
}  // namespace cobranca_teste
