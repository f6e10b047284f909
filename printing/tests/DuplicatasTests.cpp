// The duplicates of invoiced notes through the issued-invoice list's
// "&Duplicata": the printer files byte for byte and what they mark, and the
// dot-matrix duplicates title by title with their set-up answers.
#include <gtest/gtest.h>

#include "platform/print/EnvioBruto.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoDuplicata.h"
#include "printing/U_ImpressaoDuplicataMatricial.h"
#include "printing/tests/CobrancaTeste.h"

namespace cobranca_teste {
namespace {

class Duplicatas : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    RegistraLayoutsDuplicataArquivo();
    RegistraLayoutsDuplicataMatricial();
    anterior_ = print::DefineEnvioBruto([this](const std::string& b, const print::DestinoBruto&) {
      if (falhaEnvio) throw print::ErroImpressao("A impressora recusou o trabalho: fora de linha");
      enviados.push_back(b);
    });
    // Titles of charge kind "CA"; one of invoice 101 already printed.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2");
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = 1002");
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = 1234.56 WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
  }
  void TearDown() override {
    print::DefineEnvioBruto(anterior_);
    CobrancaTeste::TearDown();
  }
  void Imprime(const char* exportacao, const std::vector<int>& notas = {101}) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = :e", {{"e", exportacao}});
    auto& l = Lista();
    l.DBGrid1->ClearSelection();
    for (int n : notas) {
      EXPECT_TRUE(l.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(n)));
      l.DBGrid1->SetCurrentRowSelected(true);
    }
    l.b_imprime_duplicataClick(nullptr);
  }
  std::vector<std::string> enviados;
  bool falhaEnvio = false;
  print::EnvioBrutoFn anterior_;
};

TEST_F(Duplicatas, ThePrinterFilesAreBlocksOf36LinesInTheCodePageAndMarkOnlyGeneratedTitlesOnceSent) {
  const struct {
    const char* exportacao;
    const char* golden;
    bool marca;
  } casos[] = {
      {"ex_impressao_duplicata_dranvik", "printing/tests/fixtures/duplicata-dranvik.prn", true},
      {"ex_impressao_duplicata_ostreva", "printing/tests/fixtures/duplicata-ostreva.prn", true},
      {"ex_impressao_duplicata_gualtero", "printing/tests/fixtures/duplicata-gualtero.prn", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
    enviados.clear();
    Imprime(c.exportacao);
    ASSERT_EQ(enviados.size(), 1u);
    const std::string& b = enviados[0];
    EXPECT_TRUE(print::CoincideComGolden(b, c.golden, true));
    // Two titles: two blocks of 36 lines, condensed on at each, off once at the end.
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 2 * 36 + 1);
    EXPECT_EQ(b.substr(0, 2), "\x1b\x0f");
    EXPECT_EQ(b.substr(b.size() - 4), "\x1b\x12\r\n");
    EXPECT_EQ(SituacaoDuplicata(1001), c.marca ? "I" : "G");
    EXPECT_EQ(SituacaoDuplicata(1002), "I");
  }
  // An accented city goes out in code page 850.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CIDADE = 'SÃO PAULO'");
  enviados.clear();
  Imprime("ex_impressao_duplicata_dranvik");
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_NE(enviados[0].find("S\xc7O PAULO"), std::string::npos);
}

TEST_F(Duplicatas, ARefusedPrinterFileMarksNothing) {
  falhaEnvio = true;
  EXPECT_THROW(Imprime("ex_impressao_duplicata_dranvik"), print::ErroImpressao);
  EXPECT_EQ(SituacaoDuplicata(1001), "G");
}

TEST_F(Duplicatas, TheAmountInWordsIsCutInSlicesOf90) {
  auto& l = Lista();
  l.Q_Impressao_Duplicata.Close();
  l.Q_Impressao_Duplicata.SQL().SetText(
      "SELECT 1 SEQUENCIAL_TITULO_RECEBER, '9-1' NUMERO_TITULO, 9 NOTA_SAIDA, 987654.32 VALOR FROM DUAL");
  l.Q_Impressao_Duplicata.Open();
  const auto bloco = BlocoDuplicataDranvik(l);
  ASSERT_EQ(bloco.size(), 36u);
  EXPECT_GT(l.extenso.size(), 90u);
  EXPECT_EQ(QString::fromStdString(l.texto1).size(), 90);
  EXPECT_EQ(bloco[24], std::string(47, ' ') + QString::fromStdString(l.texto1).toUpper().toStdString());
  EXPECT_EQ(bloco[26], std::string(47, ' ') + QString::fromStdString(l.texto3).toUpper().toStdString());
}

TEST_F(Duplicatas, BralmiraPrintsTheOpenTitlesOfTheSelectionOneJobEachAndACancelledSetupPrintsNothing) {
  messages->ExpectInput("Condições Especiais", "", "3,50%");
  Imprime("ex_impressao_duplicata_bralmira", {101, 102});
  messages->VerifyDone();
  ASSERT_EQ(captura->Trabalhos().size(), 4u) << "the four open titles under key 2";
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(captura->Trabalhos()[0], "printing/tests/fixtures/duplicata-bralmira.txt"));
  EXPECT_EQ(SituacaoDuplicata(1001), "I");
  EXPECT_EQ(SituacaoDuplicata(1003), "I");

  // The set-up cancelled: nothing prints and nothing is marked; the condition is asked again.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
  captura->RespostaSetup(false);
  messages->ExpectInput("Condições Especiais", "", "   ");
  Imprime("ex_impressao_duplicata_bralmira", {101});
  messages->VerifyDone();
  EXPECT_EQ(captura->Trabalhos().size(), 4u);
  EXPECT_EQ(SituacaoDuplicata(1001), "G");
  EXPECT_EQ(lista->CondEspeciais, "");
}

TEST_F(Duplicatas, PastriloPrintsEachTitleWithoutIndexRateAtFactorOneAndHonoursTheSetup) {
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = 77");
  Imprime("ex_impressao_duplicata_pastrilo", {101});
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(captura->Trabalhos()[0], "printing/tests/fixtures/duplicata-pastrilo.txt"));
  EXPECT_NE(print::TextoGolden(captura->Trabalhos()[0]).find("R$  1.234,56"), std::string::npos);
  captura->RespostaSetup(false);
  Imprime("ex_impressao_duplicata_pastrilo", {101});
  EXPECT_EQ(captura->Trabalhos().size(), 2u);
}

TEST(MascaraDuplicata, ByPersonKind) {
  EXPECT_EQ(MascaraDocumentoDuplicata("J", "12.345.678/0001-95"), "12.345.678/0001-95");
  EXPECT_EQ(MascaraDocumentoDuplicata("J", "345678000195"), "00.345.678/0001-95");
  EXPECT_EQ(MascaraDocumentoDuplicata("F", "123.456.789-09"), "123.456.789-09");
  EXPECT_EQ(MascaraDocumentoDuplicata("F", "ISENTO"), "ISENTO");
}

}  // namespace
}  // namespace cobranca_teste
