// The Quendar invoice as a printer file: its bytes, its pages and carried
// totals, and the send before the write-back.
#include <gtest/gtest.h>

#include <filesystem>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/EnvioBruto.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pagina.h"
#include "printing/U_ImpressaoNotaAvulsaQuendar.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

class Quendar : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutNotaAvulsaQuendar();
    // Each test writes its own Nota.txt: both back-ends' runs may go at once.
    anteriorPasta_ = QDir::currentPath();
    ASSERT_TRUE(pasta_.isValid());
    QDir::setCurrent(pasta_.path());
    anteriorEnvio_ = print::DefineEnvioBruto([this](const std::string& bytes, const print::DestinoBruto& d) {
      if (falhaEnvio) throw print::ErroImpressao("Não foi possível abrir a porta da impressora: " + d.porta);
      enviados.push_back(bytes);
      destinos.push_back(d);
    });
    Sql("UPDATE TALVO_FIN.CLIENTE SET CEP = '01001000', ENDERECO = 'RUA DAS FLORES', NUMERO = '120',"
        " BAIRRO = 'CENTRO', CIDADE = 'SAO PAULO', INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_CLIENTE = 100");
    // 230: three items, a discount and two titles, no note.
    Nota(230, 1, 4321, 3);
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO_DESCONTO,"
        " PERCENTUAL, VALOR) VALUES (1, 230, 'PR', 10, 3)");
    Titulo(230, 31, "DATE", 15);
    Titulo(230, 32, "DATE + 30", 15);
  }
  void TearDown() override {
    print::DefineEnvioBruto(anteriorEnvio_);
    QDir::setCurrent(anteriorPasta_);
    RemoveLayoutImpressao("ImprimeNotaAvulsaQuendar");
    NotaAvulsaTeste::TearDown();
  }
  // A title of the invoice due on the day the SQL gives ("NULL": on sight).
  void Titulo(int nota, int chave, const std::string& vencimento, double valor) {
    const std::string data = vencimento == "NULL" ? "NULL" : "TO_DATE('01/04/2026', 'DD/MM/YYYY')" +
                                                                 vencimento.substr(4);
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, 1, :n, :v, " + data + ", :k)",
        {{"t", chave}, {"n", std::to_string(chave) + "-1"}, {"v", valor}, {"k", nota}});
  }
  std::string Arquivo() {
    std::ifstream in((pasta_.path() + "/Nota.txt").toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The file's lines without their CR LF.
  std::vector<std::string> Linhas(const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t i = 0; i < bytes.size();) {
      const size_t f = bytes.find("\r\n", i);
      if (f == std::string::npos) {
        out.push_back(bytes.substr(i) + "<sem CR LF>");
        break;
      }
      out.push_back(bytes.substr(i, f - i));
      i = f + 2;
    }
    return out;
  }

  std::vector<std::string> enviados;
  std::vector<print::DestinoBruto> destinos;
  bool falhaEnvio = false;
  QTemporaryDir pasta_;

private:
  QString anteriorPasta_;
  print::EnvioBrutoFn anteriorEnvio_;
};

// One page, byte for byte: the form's sequences, CR LF on every line, the
// rows in order and the total on the third lower line.
TEST_F(Quendar, OnePageByteForByte) {
  Seleciona({230});
  // A link left at Nota.txt is replaced, the file it names untouched.
  const std::string alvo = (pasta_.path() + "/outro.txt").toStdString();
  { std::ofstream(alvo) << "de outro"; }
  std::filesystem::create_symlink(alvo, (pasta_.path() + "/Nota.txt").toStdString());
  Imprime("ImprimeNotaAvulsaQuendar");
  EXPECT_FALSE(std::filesystem::is_symlink((pasta_.path() + "/Nota.txt").toStdString()));
  {
    std::ifstream in(alvo);
    std::string resto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(resto, "de outro");
  }
  ASSERT_EQ(enviados.size(), 1u);
  const std::string bytes = enviados[0];
  EXPECT_EQ(bytes, Arquivo()) << "the file is what went out";
  EXPECT_TRUE(print::CoincideComGolden(bytes, "printing/tests/fixtures/nota-avulsa-quendar.prn", true));
  const auto l = Linhas(bytes);
  ASSERT_EQ(l.size(), 36u);
  EXPECT_EQ(l[0], "\x1b" "0");
  EXPECT_EQ(l[3].substr(0, 2), "\x1b\x12");
  EXPECT_EQ(l[3].substr(2), std::string(69, ' ') + "    4321");
  EXPECT_EQ(l[16].substr(0, 19), std::string(8, ' ') + "1 PRODUTO 1");
  EXPECT_EQ(l[19], "  DESCONTO PROMOCIONAL ( 10,00% )" + std::string(9 + 16 + 8, ' ') + "3,00");
  EXPECT_EQ(l[20], std::string(12, ' ') + "VENCIMENTO(s):");
  EXPECT_EQ(l[21], std::string(13, ' ') + "01/04/2026  -         15,00");
  EXPECT_EQ(l[32], std::string(58, ' ') + "       30,00");
  EXPECT_EQ(destinos[0].porta, "LPT1");
  EXPECT_EQ(Situacao(230), "I");
}

// Thirteen items: the first page closes with the twelve's total, the second
// opens with it, 13 blanks before the postal code; every page 36 lines.
TEST_F(Quendar, ThirteenItemsCarryTheTotalToASecondPage) {
  Nota(231, 1, 77, 13);
  Seleciona({231});
  Imprime("ImprimeNotaAvulsaQuendar");
  ASSERT_EQ(enviados.size(), 1u);
  const auto l = Linhas(enviados[0]);
  ASSERT_EQ(l.size(), 72u);
  EXPECT_EQ(l[28], "\x1b\x12" + std::string(5, ' ') + "A TRANSPORTAR" + std::string(40, ' ') + "      120,00");
  EXPECT_EQ(l[36], "\x1b" "0");
  EXPECT_EQ(l[46].substr(8 + 44), std::string(13, ' ') + "01001000");
  EXPECT_EQ(l[10].substr(8 + 44), std::string(4, ' ') + "01001000");
  EXPECT_EQ(l[52], std::string(7, ' ') + "DE TRANSPORTE" + std::string(40, ' ') + "      120,00");
  EXPECT_NE(l[53].find("PRODUTO 13"), std::string::npos);
  EXPECT_EQ(l[36 + 32], std::string(58, ' ') + "      130,00");
}

// The item area breaks whenever it is full: eleven items put the titles'
// heading and the first title on the next page, and no page runs past 36
// lines however many titles follow.
TEST_F(Quendar, EveryPageKeepsItsThirtySixLines) {
  const struct {
    int itens, titulos;
    size_t paginas;
  } casos[] = {{11, 1, 2}, {10, 1, 2}, {11, 14, 3}, {30, 0, 3}, {12, 0, 2}, {9, 1, 1}};
  int chave = 240;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + " itens, " + std::to_string(c.titulos) + " títulos");
    ++chave;
    Nota(chave, 1, chave, c.itens);
    for (int t = 0; t < c.titulos; ++t) Titulo(chave, chave * 100 + t, "DATE + " + std::to_string(t), 10);
    Seleciona({chave});
    enviados.clear();
    Imprime("ImprimeNotaAvulsaQuendar");
    ASSERT_EQ(enviados.size(), 1u);
    const auto l = Linhas(enviados[0]);
    ASSERT_EQ(l.size(), 36 * c.paginas);
    for (size_t p = 0; p < c.paginas; ++p) EXPECT_EQ(l[p * 36], "\x1b" "0") << p;
    int titulos = 0;
    for (const auto& linha : l) titulos += linha.find("  -  ") != std::string::npos;
    EXPECT_EQ(titulos, c.titulos);
    if (c.itens == 11 && c.titulos == 1) {
      EXPECT_EQ(l[36 + 16].find("DE TRANSPORTE"), 7u);
      EXPECT_EQ(l[36 + 17], std::string(12, ' ') + "VENCIMENTO(s):");
    }
  }
}

// A title on sight, two alike as one line, a long description cut, a note in
// three lines of 55 with the total at the end of the third.
TEST_F(Quendar, RowsAndNoteAsTheFormPrintsThem) {
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :d WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 23001",
      {{"d", std::string(38, 'X') + "CORTADO"}});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = 230",
      {{"o", std::string(55, 'a') + std::string(55, 'b') + std::string(10, 'c')}});
  Titulo(230, 33, "DATE + 30", 15);
  Titulo(230, 34, "NULL", 7);
  Seleciona({230});
  Imprime("ImprimeNotaAvulsaQuendar");
  const auto l = Linhas(enviados.at(0));
  ASSERT_EQ(l.size(), 36u);
  EXPECT_EQ(l[16].substr(10, 38), std::string(38, 'X'));
  EXPECT_EQ(l[16].size(), 70u);
  EXPECT_EQ(l[23], std::string(13, ' ') + "C/APRES  -          7,00");
  EXPECT_EQ(l[24], "") << "the two titles alike print once";
  EXPECT_EQ(l[30], " " + std::string(55, 'a'));
  EXPECT_EQ(l[31], " " + std::string(55, 'b'));
  EXPECT_EQ(l[32], " " + std::string(10, 'c') + std::string(45, ' ') + "        30,00");
}

// Only the first invoice prints; under form control its stored number prints
// and none is written; a person client in the person form.
TEST_F(Quendar, FirstInvoiceOnlyAndNoNumberWrittenUnderFormControl) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 200 WHERE SEQUENCIAL_NOTA_SAIDA = 230");
  Nota(232, 1, 999, 1);
  Seleciona({232, 230});
  Imprime("ImprimeNotaAvulsaQuendar");
  const auto l = Linhas(enviados.at(0));
  EXPECT_EQ(l[3].substr(2), std::string(69, ' ') + "    4321");
  EXPECT_EQ(l[13].substr(8, 23), "123.456.789-09         ");
  EXPECT_EQ(Situacao(230), "I");
  EXPECT_EQ(Situacao(232), "G");
  EXPECT_EQ(session_->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 230")
                .AsFloat(),
            4321);
  EXPECT_EQ(session_->QueryValue("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 230").AsString(),
            "U");
}

// A port that cannot be written: the error reaches the clerk and the invoice
// stays unmarked; an empty selection sends nothing.
TEST_F(Quendar, AFailedSendWritesNothingAndAnEmptySelectionSendsNothing) {
  falhaEnvio = true;
  Seleciona({230});
  try {
    Imprime("ImprimeNotaAvulsaQuendar");
    ADD_FAILURE() << "the failure was not reported";
  } catch (const print::ErroImpressao& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível abrir a porta da impressora: LPT1");
  }
  EXPECT_EQ(Situacao(230), "G");

  falhaEnvio = false;
  Seleciona({});
  Imprime("ImprimeNotaAvulsaQuendar");
  EXPECT_TRUE(enviados.empty());
  EXPECT_EQ(Arquivo(), "") << "the file is recreated empty";
}

}  // namespace
}  // namespace nota_avulsa_teste
