// Printer commands: job set-up, fonts, positions, code page and copies.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/print/EscP.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/tests/Exemplo.h"

namespace print {
namespace {

const std::string ESC = "\x1b";

Trabalho Captura1(const std::function<void(ImpressoraMatricial&)>& prepara,
                  const std::function<void(ImpressoraMatricial&)>& imprime) {
  Captura cap;
  ImpressoraMatricial rd;
  prepara(rd);
  rd.Abrir();
  imprime(rd);
  rd.Fechar();
  return cap.Trabalhos().at(0);
}

size_t Conta(const std::string& s, const std::string& parte) {
  size_t n = 0;
  for (size_t p = s.find(parte); p != std::string::npos; p = s.find(parte, p + 1)) ++n;
  return n;
}

TEST(EscP, ExampleJobCarriesTheExpectedControlCodes) {
  const Trabalho t = Captura1(print_tests::PreparaExemplo, print_tests::ImprimeExemplo);
  const std::string b = ComandosEscP(t);
  EXPECT_EQ(b.rfind(ESC + "@" + ESC + "2" + ESC + "C" + std::string(1, 66), 0), 0u)
      << "reset, 6 lines per inch, 66-line form";
  EXPECT_EQ(Conta(b, "\f"), 2u) << "one form feed per page";
  EXPECT_NE(b.find(ESC + "M\x12" "XX"), std::string::npos) << "12 cpi default";
  EXPECT_NE(b.find(ESC + "P\x0f"), std::string::npos) << "condensed 17 cpi";
  EXPECT_NE(b.find(ESC + "EVENDA DE MERCADORIAS"), std::string::npos) << "bold on";
  EXPECT_NE(b.find(ESC + "W1A TRANSPORTAR"), std::string::npos) << "double width";
  // Column 120 at 12 cpi: 119/12 inch = 595/60.
  EXPECT_NE(b.find(ESC + "$" + std::string{char(595 % 256), char(595 / 256)} + "000123"),
            std::string::npos);
  EXPECT_EQ(b.substr(b.size() - 2), ESC + "@");
}

TEST(EscP, AccentedLettersFollowTheAccentSetting) {
  struct {
    TipoAcentuacao modo;
    std::string bytes;
    bool codePage;
  } casos[] = {
      {TipoAcentuacao::Transliterate, "A\x87\xc6o \xa6", true},  // code page 850
      {TipoAcentuacao::Normal, "A\xe7\xe3o \xaa", false},         // Latin-1
      {TipoAcentuacao::SemAcento, "Acao \xaa", false},            // "ª" has no plain form
  };
  for (const auto& c : casos) {
    const Trabalho t = Captura1([&](ImpressoraMatricial& rd) { rd.Acentuacao = c.modo; },
                                [](ImpressoraMatricial& rd) { rd.Imp(1, 1, "Ação ª"); });
    const std::string b = ComandosEscP(t);
    std::string esperado = c.bytes;
    if (c.modo == TipoAcentuacao::SemAcento) esperado = "Acao ?";
    EXPECT_NE(b.find(esperado), std::string::npos) << static_cast<int>(c.modo);
    EXPECT_EQ(b.find(ESC + "t\x01") != std::string::npos, c.codePage);
  }
  EXPECT_EQ(CodigoPc850(U'Ç'), 0x80);
  EXPECT_EQ(CodigoPc850(U'õ'), 0xE4);
  EXPECT_EQ(CodigoPc850(U'€'), 0);
}

TEST(EscP, TextsInTheAnsiCodePage) {
  EXPECT_EQ(TextoWindows1252("Ação"), "A\xE7\xE3o");
  EXPECT_EQ(TextoWindows1252("€ 10 – ok"), "\x80 10 \x96 ok");
  EXPECT_EQ(TextoWindows1252("ő\x1b" "0"), "?\x1b" "0");
}

TEST(EscP, CharactersOutsideTheCodePageBecomeTheirPlainLetterOrQuestionMark) {
  const Trabalho t = Captura1([](ImpressoraMatricial&) {},
                              [](ImpressoraMatricial& rd) { rd.Imp(1, 1, "ő€x"); });
  EXPECT_NE(ComandosEscP(t).find("o?x"), std::string::npos);
}

TEST(EscP, CopiesRepeatThePagesAndLongFormsArePaddedWithLineFeeds) {
  const Trabalho t = Captura1(
      [](ImpressoraMatricial& rd) {
        rd.TamanhoQteLinhas = 130;
        rd.TamanhoQteLPP = TamanhoLPP::Oito;
        rd.Copias = 2;
      },
      [](ImpressoraMatricial& rd) {
        rd.Imp(1, 1, "a");
        rd.Novapagina();
        rd.Imp(1, 1, "b");
      });
  const std::string b = ComandosEscP(t);
  EXPECT_EQ(b.find(ESC + "C"), std::string::npos) << "no page length past 127 lines";
  EXPECT_EQ(Conta(b, "\f"), 0u);
  EXPECT_EQ(Conta(b, "\r\n"), 4u * 130u);
  EXPECT_EQ(b.substr(0, 4), ESC + "@" + ESC + "0");
}

TEST(EscP, TheLineSpacingIsSetBeforeTheFirstLineItAdvances) {
  // Lines 3 and 4 at 8 lpi on a 6 lpi form of two pages; line 4 of the second too, its last
  // text: the spacing goes back to 6 after it, before the form feed.
  const Trabalho t = Captura1([](ImpressoraMatricial& rd) { rd.TamanhoQteLinhas = 6; },
                              [](ImpressoraMatricial& rd) {
                                rd.MudaLPP(3, TamanhoLPP::Oito);
                                rd.MudaLPP(5, TamanhoLPP::Seis);
                                for (int l = 1; l <= 5; ++l) rd.Imp(l, 1, std::string(1, char('a' + l - 1)));
                                rd.Novapagina();
                                rd.MudaLPP(4, TamanhoLPP::Oito);
                                rd.Imp(4, 1, "z");
                                rd.MudaLPP(5, TamanhoLPP::Seis);
                              });
  const std::string pos = ESC + "$" + std::string(2, '\0') + ESC + "P\x12";  // column 1, the first time
  const std::string b = ComandosEscP(t);
  const std::string esperado = ESC + "@" + ESC + "2" + ESC + "C\x06" + ESC + "(t\x03" + std::string(1, '\0') +
                               "\x01\x03" + std::string(1, '\0') + ESC + "t\x01" + ESC + "6" + pos + "a\r\n" +
                               ESC + "$" + std::string(2, '\0') + "b\r\n" + ESC + "0" + ESC + "$" +
                               std::string(2, '\0') + "c\r\n" + ESC + "$" + std::string(2, '\0') + "d\r\n" +
                               ESC + "2" + ESC + "$" + std::string(2, '\0') + "e\r\n\f" + "\r\n\r\n\r\n" + ESC + "0" +
                               ESC + "$" + std::string(2, '\0') + "z\r\n" + ESC + "2\f" + ESC + "@";
  EXPECT_EQ(b, esperado);

  // A long form padded with line feeds: each feed at the spacing of the line it advances.
  const Trabalho longo = Captura1([](ImpressoraMatricial& rd) { rd.TamanhoQteLinhas = 130; },
                                  [](ImpressoraMatricial& rd) {
                                    rd.Imp(1, 1, "a");
                                    rd.MudaLPP(100, TamanhoLPP::Oito);
                                  });
  const std::string c = ComandosEscP(longo);
  const size_t oito = c.find(ESC + "0");
  ASSERT_NE(oito, std::string::npos);
  EXPECT_EQ(Conta(c.substr(0, oito), "\r\n"), 99u);
  EXPECT_EQ(Conta(c.substr(oito), "\r\n"), 31u);
  EXPECT_EQ(Conta(c, ESC + "2"), 1u) << "only the header's six";
}

TEST(EscP, WritingStopsWhenCancelledAndFailsLoudly) {
  const Trabalho t = Captura1(print_tests::PreparaExemplo, print_tests::ImprimeExemplo);
  QTemporaryDir dir;
  const std::string arquivo = dir.filePath("job.prn").toStdString();
  EXPECT_TRUE(GravaEscP(t, arquivo));
  std::ifstream in(arquivo, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ComandosEscP(t));

  int chamadas = 0;
  EXPECT_FALSE(GravaEscP(t, arquivo, [&](int feitas, int total) {
    ++chamadas;
    EXPECT_EQ(total, 2);
    return feitas < 1;
  }));
  EXPECT_EQ(chamadas, 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(arquivo)));
  EXPECT_THROW(GravaEscP(t, dir.filePath("no/such/dir/x.prn").toStdString()), ErroImpressao);
}

// A port that is not there (LPT2 on a machine without it) fails with its name; nothing is made
// under /dev, where a plain file would pass for the printer.
TEST(EscP, APortThatIsNotThereFailsAndIsNotCreated) {
  const Trabalho t = Captura1(print_tests::PreparaExemplo, print_tests::ImprimeExemplo);
  const std::string porta = "/dev/talvo-porta-inexistente-" + std::to_string(::getpid());
  try {
    GravaEscP(t, porta);
    ADD_FAILURE() << "printed to a port that does not exist";
  } catch (const ErroImpressao& e) {
    EXPECT_NE(std::string(e.what()).find("Impressora não encontrada: a porta " + porta), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(porta));
  std::filesystem::remove(porta);
}

}  // namespace
}  // namespace print
