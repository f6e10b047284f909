// The CMC-7 line of a cheque: its parts, its three check digits, and a line
// read from a serial reader that sends it in two pieces.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "finance/LinhaCmc7.h"
#include "platform/sys/PortaSerial.h"

namespace {

// Bank 237, agency 1234 (check 2, in position 19), clearing 018, cheque
// 001234, type 5 (check 5, in position 8), account 0000123456 (check 6).
const std::string kValida = "237123450180012345200001234566";

// Works on its own copy, so kValida stays intact. pos counts from 0, one less than the positions
// named above: index 7 is position 8.
std::string Troca(std::string s, size_t pos, char c) {
  s[pos] = c;
  return s;
}

}  // namespace

TEST(LinhaCmc7, OnlyA30DigitLineWhoseCheckDigitsHoldIsTakenApart) {
  struct Caso {
    const char* nome;
    std::string texto;
    bool valida;
  };
  // The variants break one rule at a time: a single check digit, the two first ones exchanged, a
  // misread account digit, the length, a non-digit. The framed line is accepted because 30 digits
  // remain once its "<", ">" and ":" are left out.
  const Caso casos[] = {
      {"valid", kValida, true},
      {"as the reader frames it", "<23712345<0180012345>200001234566:", true},
      {"clearing, number and type check digit wrong", Troca(kValida, 7, '3'), false},
      {"bank and agency check digit wrong", Troca(kValida, 18, '4'), false},
      {"the two first check digits where the other's belongs",
       "237123420180012345500001234566", false},
      {"account check digit wrong", Troca(kValida, 29, '7'), false},
      {"one digit of the account misread", Troca(kValida, 25, '9'), false},
      {"29 characters", kValida.substr(0, 29), false},
      {"31 characters", kValida + "0", false},
      {"a letter", Troca(kValida, 12, 'A'), false},
      {"empty", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto l = LeLinhaCmc7(c.texto);
    ASSERT_EQ(l.has_value(), c.valida);
    // A refused line has no parts to compare.
    if (!l) continue;
    // The framed line must also come out as the bare 30 digits.
    EXPECT_EQ(l->linha, kValida);
    EXPECT_EQ(l->banco, "237");
    EXPECT_EQ(l->agencia, "1234");
    EXPECT_EQ(l->compensacao, "018");
    EXPECT_EQ(l->numero, "001234");
    EXPECT_EQ(l->tipo, "5");
    EXPECT_EQ(l->conta, "0000123456");
  }
  // The check digit of known runs (0 when the sum is a multiple of ten).
  EXPECT_EQ(DigitoModulo10("2371234"), 2);
  // From the right, weights 2 and 1 alternate and the digits of a product are added: 1 + 4 + 6 + 2
  // + 2 + 0 + 0 + 8 + 2 + 0 = 25, and 5 are missing to 30.
  EXPECT_EQ(DigitoModulo10("0180012345"), 5);
  EXPECT_EQ(DigitoModulo10("0000000"), 0);
  EXPECT_EQ(DigitoModulo10("5"), 9);  // 5 x 2 = 10 -> 1 + 0
}

TEST(LinhaCmc7, ALineTheReaderSendsInTwoPacketsIsReadWhole) {
  int argc = 1;
  char programa[] = "teste";
  char* argv[] = {programa};
  // The event loop needs an application object. One is created when none exists yet; otherwise app
  // stays null and the delete at the end does nothing.
  QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  int mestre = -1, escravo = -1;
  char nome[256] = {};
  // A pseudo-terminal stands in for the reader: the test writes to the master end, and the port
  // opens the other end by its name.
  ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
  termios t{};
  tcgetattr(mestre, &t);
  // Raw mode switches off the terminal's own handling. Otherwise input would wait for a line end,
  // and the closing \x03 would be taken as the interrupt character.
  cfmakeraw(&t);
  tcsetattr(mestre, TCSANOW, &t);

  sys::PortaSerial porta;
  sys::AplicaParametros(porta.Configuracao, nome, 9600, 8, 1, "Nenhum", "Nenhum");
  std::optional<TLinhaCmc7> lida;
  int pacotes = 0;
  // Set before the port opens, so the first packet already finds its handler.
  porta.OnPacote = [&](const std::string& p) {
    ++pacotes;
    lida = LeLinhaCmc7(p);
  };
  porta.Abre();
  const std::string enviado = "\x02<23712345<0180012345>200001234566:\x03";
  // The first 15 characters end inside the second group, after "0180", so neither piece is a
  // complete line.
  for (const std::string& pedaco : {enviado.substr(0, 15), enviado.substr(15)}) {
    ASSERT_EQ(write(mestre, pedaco.data(), pedaco.size()), static_cast<ssize_t>(pedaco.size()));
    // Lets the port take in the first piece before the second is written.
    QCoreApplication::processEvents();
  }
  QElapsedTimer limite;
  // The wait ends with the first packet or after 10 seconds, so a port that delivers nothing fails
  // the test instead of hanging it.
  limite.start();
  while (pacotes == 0 && limite.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Exactly one: a packet per piece would give 2 and leave an incomplete line in lida.
  EXPECT_EQ(pacotes, 1);
  ASSERT_TRUE(lida.has_value());
  EXPECT_EQ(lida->numero, "001234");
  // The port lets go of the terminal before both ends are closed under it.
  porta.Fecha();
  close(escravo);
  close(mestre);
  delete app;
}
