// The duplicates of invoiced notes through the issued-invoice list's
// "&Duplicata": the printer files byte for byte and what they mark, and the
// dot-matrix duplicates title by title with their set-up answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/print/EnvioBruto.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_ImpressaoDuplicata.h"
#include "printing/U_ImpressaoDuplicataMatricial.h"
#include "printing/tests/CobrancaTeste.h"

namespace cobranca_teste {
namespace {

// Output is observed in two places: printer files arrive as bytes in enviados, while previews and
// dot-matrix duplicates arrive as jobs in captura.
class Duplicatas : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    RegistraLayoutsDuplicataArquivo();
    RegistraLayoutsDuplicataMatricial();
    // The lambda refers to this fixture, so the former function is kept and put back in TearDown.
    anterior_ = print::DefineEnvioBruto([this](const std::string& b, const print::DestinoBruto&) {
      // Thrown before the bytes are stored, so a refused file leaves enviados empty as well.
      if (falhaEnvio) throw print::ErroImpressao("A impressora recusou o trabalho: fora de linha");
      enviados.push_back(b);
    });
    // Titles of charge kind "CA"; one of invoice 101 already printed.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2");
    // Gives invoice 101 one title to mark and one already marked, so a test sees both cases in a
    // single print.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = 1002");
    // An amount with thousands and cents, so that the printed form, 1.234,56, shows both
    // separators.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = 1234.56 WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
  }
  void TearDown() override {
    print::DefineEnvioBruto(anterior_);
    CobrancaTeste::TearDown();
  }
  // Goes the way the clerk does: the configuration names the export, rows are selected and the
  // button is clicked. The configuration is written first, because the click decides by it which
  // layout runs.
  void Imprime(const char* exportacao, const std::vector<int>& notas = {101}) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = :e", {{"e", exportacao}});
    auto& l = Lista();
    l.DBGrid1->ClearSelection();
    for (int n : notas) {
      // Moves the cursor to the invoice, as the next line selects whichever row is current. A
      // missing invoice is reported here instead of leaving a wrong row selected unnoticed.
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
    // Tells whether this layout sets a generated title to 'I'; the gualtero file leaves it at 'G'.
    bool marca;
  } casos[] = {
      {"ex_impressao_duplicata_dranvik", "printing/tests/fixtures/duplicata-dranvik.prn", true},
      {"ex_impressao_duplicata_ostreva", "printing/tests/fixtures/duplicata-ostreva.prn", true},
      {"ex_impressao_duplicata_gualtero", "printing/tests/fixtures/duplicata-gualtero.prn", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    // The case before may have marked title 1001, so it is set back. Title 1002 stays at 'I'
    // throughout and is printed all the same, which the two blocks show.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
    enviados.clear();
    Imprime(c.exportacao);
    ASSERT_EQ(enviados.size(), 1u);
    const std::string& b = enviados[0];
    EXPECT_TRUE(print::CoincideComGolden(b, c.golden, true));
    // Two titles: two blocks of 36 lines, condensed on at each, off once at the end.
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 2 * 36 + 1);
    EXPECT_EQ(b.substr(0, 2), "\x1b\x0f");
    // The closing line holds just the code that ends condensed print and a line end. It accounts
    // for the one beyond 2 * 36, 73 line ends in total.
    EXPECT_EQ(b.substr(b.size() - 4), "\x1b\x12\r\n");
    EXPECT_EQ(SituacaoDuplicata(1001), c.marca ? "I" : "G");
    EXPECT_EQ(SituacaoDuplicata(1002), "I");
  }
  // An accented city goes out in code page 850.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CIDADE = 'SÃO PAULO'");
  enviados.clear();
  Imprime("ex_impressao_duplicata_dranvik");
  ASSERT_EQ(enviados.size(), 1u);
  // Code page 850 has this letter as the single byte C7, where UTF-8 would send two. The escape
  // ends before the O, which is not a hexadecimal digit.
  EXPECT_NE(enviados[0].find("S\xc7O PAULO"), std::string::npos);
}

TEST_F(Duplicatas, ThePrinterFileIsPreviewedAsItPrintsAndAPreviewClosedUnprintedSendsAndMarksNothing) {
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
  captura->ImprimeDoPreview(false);
  Imprime("ex_impressao_duplicata_dranvik");
  EXPECT_TRUE(enviados.empty());
  EXPECT_EQ(SituacaoDuplicata(1001), "G");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  // A copy, because the second print below goes into the same capture and may move the stored
  // jobs.
  const print::Trabalho tela = captura->Trabalhos()[0];
  EXPECT_TRUE(tela.preview);
  EXPECT_TRUE(tela.botaoImprimir);

  // Printed from the preview: the file sent holds, line by line, what the preview showed,
  // one duplicate a page.
  captura->ImprimeDoPreview(true);
  Imprime("ex_impressao_duplicata_dranvik");
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_EQ(SituacaoDuplicata(1001), "I");
  std::vector<std::string> linhas;
  std::string linha;
  // Turns the bytes back into plain lines: an escape code is dropped with the byte after it, and
  // trailing blanks and carriage returns are cut so the lines compare with the page text.
  for (size_t i = 0; i < enviados[0].size(); ++i) {
    const char c = enviados[0][i];
    if (c == '\x1b') {
      ++i;  // condensed on or off
    } else if (c == '\n') {
      while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ')) linha.pop_back();
      linhas.push_back(linha);
      linha.clear();
    } else {
      linha += c;
    }
  }
  ASSERT_EQ(tela.paginas.size(), 2u);
  ASSERT_EQ(linhas.size(), 2 * 36 + 1u);
  for (size_t p = 0; p < 2; ++p)
    for (int l = 1; l <= 36; ++l)
      EXPECT_EQ(tela.paginas[p].Texto(l), linhas[p * 36 + static_cast<size_t>(l) - 1]) << "page " << p + 1 << " line " << l;
}

TEST_F(Duplicatas, ARefusedPrinterFileMarksNothing) {
  falhaEnvio = true;
  // The refusal passes through the button's handler up to the caller. The status still being 'G'
  // shows that titles are marked after the sending, not before.
  EXPECT_THROW(Imprime("ex_impressao_duplicata_dranvik"), print::ErroImpressao);
  EXPECT_EQ(SituacaoDuplicata(1001), "G");
}

TEST_F(Duplicatas, WithoutThePrintServiceTheMessageSaysWhatToSetAndTheConfiguredPortTakesTheFile) {
  print::DefineEnvioBruto(nullptr);  // the real sending
  const QByteArray path = qgetenv("PATH");
  // With no usable search path the print command cannot be found, whatever is installed on the
  // machine. The old value is kept to be restored below.
  qputenv("PATH", "/nonexistent");
  // A port set on the machine running the test would take the file and hide the missing service.
  qunsetenv("TALVO_PORTA_DUPLICATA");
  // Caught by hand because the text matters: it has to name the package, the setting and the
  // environment variable that would help.
  try {
    Imprime("ex_impressao_duplicata_dranvik");
    ADD_FAILURE() << "no print service, yet printed";
  } catch (const print::ErroImpressao& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("cups-client"), std::string::npos) << m;
    EXPECT_NE(m.find("portaDuplicata"), std::string::npos) << m;
    EXPECT_NE(m.find("TALVO_PORTA_DUPLICATA"), std::string::npos) << m;
  }
  EXPECT_EQ(SituacaoDuplicata(1001), "G") << "nothing went out";

  // A port (here a file standing for the device) needs no print service.
  const std::string porta = (QDir::tempPath() + "/dup-porta-" + QString::number(QCoreApplication::applicationPid())).toStdString();
  // PATH still points nowhere, so success here shows that the port route does not use the print
  // command. The process number in the file name keeps parallel runs apart.
  qputenv("TALVO_PORTA_DUPLICATA", QByteArray::fromStdString(porta));
  Imprime("ex_impressao_duplicata_dranvik");
  // Both variables belong to the whole process, so they are put back before the checks and do not
  // reach later tests.
  qunsetenv("TALVO_PORTA_DUPLICATA");
  qputenv("PATH", path);
  // Opened as binary so that the carriage returns and printer codes are read unchanged.
  std::ifstream entrada(porta, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  std::remove(porta.c_str());
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2 * 36 + 1);
  EXPECT_EQ(SituacaoDuplicata(1001), "I");
}

TEST_F(Duplicatas, TheAmountInWordsIsCutInSlicesOf90) {
  auto& l = Lista();
  // Closed before its statement is replaced. The new one returns a single made-up row, so the
  // block depends on the amount and not on the fixture's titles.
  l.Q_Impressao_Duplicata.Close();
  l.Q_Impressao_Duplicata.SQL().SetText(
      "SELECT 1 SEQUENCIAL_TITULO_RECEBER, '9-1' NUMERO_TITULO, 9 NOTA_SAIDA, 987654.32 VALOR FROM DUAL");
  l.Q_Impressao_Duplicata.Open();
  const auto bloco = BlocoDuplicataDranvik(l);
  ASSERT_EQ(bloco.size(), 36u);
  EXPECT_GT(l.extenso.size(), 90u);
  // Counted in characters through QString, since an accented letter takes more than one byte in
  // the string. A cut made by bytes could split such a letter.
  EXPECT_EQ(QString::fromStdString(l.texto1).size(), 90);
  EXPECT_EQ(bloco[24], std::string(47, ' ') + QString::fromStdString(l.texto1).toUpper().toStdString());
  EXPECT_EQ(bloco[26], std::string(47, ' ') + QString::fromStdString(l.texto3).toUpper().toStdString());
}

TEST_F(Duplicatas, BralmiraPrintsTheOpenTitlesOfTheSelectionOneJobEachAndACancelledSetupPrintsNothing) {
  // The layout asks for this condition during the print, so the answer must be waiting before the
  // click; VerifyDone then confirms that it was asked.
  messages->ExpectInput("Condições Especiais", "", "3,50%");
  Imprime("ex_impressao_duplicata_bralmira", {101, 102});
  messages->VerifyDone();
  // Title 1002, already marked 'I', is among the four: the selection goes by open titles and not
  // by whether a duplicate was printed before.
  ASSERT_EQ(captura->Trabalhos().size(), 4u) << "the four open titles under key 2";
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(captura->Trabalhos()[0], "printing/tests/fixtures/duplicata-bralmira.txt"));
  EXPECT_EQ(SituacaoDuplicata(1001), "I");
  EXPECT_EQ(SituacaoDuplicata(1003), "I");

  // The set-up cancelled: nothing prints and nothing is marked; the condition is asked again.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
  captura->RespostaSetup(false);
  // An answer of blanks counts as none: CondEspeciais must end up empty, keeping neither the
  // blanks nor the earlier 3,50%.
  messages->ExpectInput("Condições Especiais", "", "   ");
  Imprime("ex_impressao_duplicata_bralmira", {101});
  messages->VerifyDone();
  // The capture adds up over the whole test, so four means that the cancelled print added no job.
  EXPECT_EQ(captura->Trabalhos().size(), 4u);
  EXPECT_EQ(SituacaoDuplicata(1001), "G");
  EXPECT_EQ(lista->CondEspeciais, "");
}

TEST_F(Duplicatas, PastriloPrintsEachTitleWithoutIndexRateAtFactorOneAndHonoursTheSetup) {
  // The fixture inserts no rate for index 77. The amount must therefore print unchanged, 1234.56
  // as 1.234,56, and not as zero.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = 77");
  Imprime("ex_impressao_duplicata_pastrilo", {101});
  // One job for each title of invoice 101, 1001 and 1002. The count stays at two after the
  // cancelled set-up below.
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(captura->Trabalhos()[0], "printing/tests/fixtures/duplicata-pastrilo.txt"));
  EXPECT_NE(print::TextoGolden(captura->Trabalhos()[0]).find("R$  1.234,56"), std::string::npos);
  captura->RespostaSetup(false);
  Imprime("ex_impressao_duplicata_pastrilo", {101});
  EXPECT_EQ(captura->Trabalhos().size(), 2u);
}

TEST_F(Duplicatas, BralmiraNamesTheAgreementAfterTheRebateAndTheRuralPropertyInsteadOfTheClient) {
  // Title 1001: a rebate instruction on an order sold under an agreement.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ABATIMENTO = 50 WHERE SEQUENCIAL_TITULO_RECEBER IN (1001, 1002)");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
      " CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) VALUES (1, 1, 'ABATIMENTO', 'A', 'N')");
  // The agreement text needs both conditions, and the titles separate them: 1001 has the
  // instruction and an agreement order, 1002 has that order without the instruction, and 1003 has
  // the instruction on an order without agreement. The title key doubles as the instruction's own
  // key, which keeps the two rows distinct.
  for (int t : {1001, 1003})
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
        " COMPLEMENTO) VALUES (:t, :t, 1, '50')",
        {{"t", t}});
  // Order 11 (invoice 101) holds an item under agreement; order 12 one without.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
      " DESCONTO_CONTRATUAL) VALUES (1, 11, 1, 3)");
  // The item exists with a contractual discount of 0, so the test covers a zero value and not
  // merely a missing item.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
      " DESCONTO_CONTRATUAL) VALUES (2, 12, 1, 0)");
  // Title 1003 came from a point-of-sale sale to a rural property.
  Sql("INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF,"
      " INSCRICAO_PRODUTOR) VALUES (9, 'FAZENDA BOA VISTA', 'ESTRADA MS-162 KM 8', 'MARACAJU', '79150000', 'MS',"
      " '283991245')");
  // This sale is what links title 1003 to the property; its address then replaces the client's on
  // that duplicate alone.
  Sql("INSERT INTO TALVO_FIN.VENDA_PDV (ID_VENDA_PDV, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER, ID_PROPRIEDADE_RURAL)"
      " VALUES (1, 1, 1003, 9)");
  messages->ExpectInput("Condições Especiais", "", "5,00%");
  Imprime("ex_impressao_duplicata_bralmira", {101, 102});
  messages->VerifyDone();
  ASSERT_EQ(captura->Trabalhos().size(), 4u);
  // Jobs come in title order, so positions 0, 1 and 2 are titles 1001, 1002 and 1003.
  const std::string t1001 = print::TextoGolden(captura->Trabalhos()[0]);
  const std::string t1002 = print::TextoGolden(captura->Trabalhos()[1]);
  const std::string t1003 = print::TextoGolden(captura->Trabalhos()[2]);
  EXPECT_NE(t1001.find("R$ 50,00 REF. ACORDO COMERCIAL"), std::string::npos) << t1001;
  EXPECT_NE(t1002.find("R$ 50,00"), std::string::npos);
  EXPECT_EQ(t1002.find("ACORDO"), std::string::npos) << "title 1002 has no rebate instruction";
  for (const char* s : {"ESTRADA MS-162 KM 8", "MARACAJU", "79150000", "283991245"})
    EXPECT_NE(t1003.find(s), std::string::npos) << s << "\n" << t1003;
  EXPECT_EQ(t1003.find("RUA DAS FLORES"), std::string::npos);
  EXPECT_EQ(t1003.find("ACORDO"), std::string::npos) << "order 12 has no agreement";
  // Title 1001 has no such sale and keeps the client's address and registration, so the
  // replacement does not carry over between titles.
  EXPECT_NE(t1001.find("RUA DAS FLORES"), std::string::npos);
  EXPECT_NE(t1001.find("283000111"), std::string::npos);
}

TEST_F(Duplicatas, PastriloPrintsAMerchantInvoiceWithoutTitlesAsOneDuplicateOfItsTotal) {
  // Both the links and the titles of invoice 101 go, leaving the invoice alone as a source for the
  // duplicate. Invoice 102 is untouched.
  Sql("DELETE TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("DELETE TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // A payment condition with a single instalment at 28 days, from which the due date must be
  // worked out now that no title holds one: 10/03/2026 plus 28 days is 07/04/2026.
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (28, 1, 28)");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 28, VALOR_TOTAL = 4321.09"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // Without merchant orders an invoice without titles prints nothing.
  Imprime("ex_impressao_duplicata_pastrilo", {101});
  EXPECT_TRUE(captura->Trabalhos().empty());

  // Orders 11 and 12 carry representative 7, so replacing that row turns them into merchant
  // orders. It is deleted first so that the insert cannot meet an existing one. Nothing else
  // changes from the print above, which gave no job.
  Sql("DELETE TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_TIPO_COMISSAO)"
      " VALUES (7, 'MARCHANT', 3)");
  Imprime("ex_impressao_duplicata_pastrilo", {101});
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const std::string t = print::TextoGolden(captura->Trabalhos()[0]);
  EXPECT_NE(t.find("R$  4.321,09"), std::string::npos) << t;
  EXPECT_NE(t.find("07/04/2026"), std::string::npos) << "due 28 days after 10/03/2026\n" << t;
  EXPECT_NE(t.find("ACOUGUE CENTRAL LTDA"), std::string::npos);
}

TEST(MascaraDuplicata, ByPersonKind) {
  EXPECT_EQ(MascaraDocumentoDuplicata("J", "12.345.678/0001-95"), "12.345.678/0001-95");
  // Twelve digits are filled with zeros on the left to the fourteen of a company number:
  // 00345678000195, printed as 00.345.678/0001-95. A number that already has its punctuation, as
  // in the line above, comes back the same.
  EXPECT_EQ(MascaraDocumentoDuplicata("J", "345678000195"), "00.345.678/0001-95");
  EXPECT_EQ(MascaraDocumentoDuplicata("F", "123.456.789-09"), "123.456.789-09");
  // A text without digits is returned as it is, not filled up with zeros.
  EXPECT_EQ(MascaraDocumentoDuplicata("F", "ISENTO"), "ISENTO");
}

}  // namespace
}  // namespace cobranca_teste
