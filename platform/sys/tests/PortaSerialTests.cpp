// The serial port of the cheque reader: the packet splitter on its own, the
// reader parameters, and packets read through a real port (a pseudo-terminal
// pair: the test writes on the master side what a reader would send).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "platform/sys/PortaSerial.h"

namespace {

std::vector<std::string> Divide(std::initializer_list<std::string> pedacos) {
  sys::DivisorPacotes d("\x02<", ":\x03");
  std::vector<std::string> saida;
  for (const std::string& p : pedacos) d.Alimenta(p, [&](const std::string& t) { saida.push_back(t); });
  return saida;
}

}  // namespace

TEST(DivisorPacotes, PacketsArriveWholeWhateverThePieces) {
  struct Caso {
    const char* nome;
    std::initializer_list<std::string> pedacos;
    std::vector<std::string> pacotes;
  };
  const Caso casos[] = {
      {"one packet", {"\x02<23712345:\x03"}, {"23712345"}},
      {"noise before and between", {"xx\x02<1:\x03yy\x02<2:\x03"}, {"1", "2"}},
      {"split inside the text", {"\x02<237", "12345:\x03"}, {"23712345"}},
      {"split inside the start and the stop", {"\x02", "<abc:", "\x03"}, {"abc"}},
      {"no stop yet", {"\x02<abc"}, {}},
      {"a colon inside is kept", {"\x02<a:b:\x03"}, {"a:b"}},
      {"a stop without start is noise", {":\x03\x02<ok:\x03"}, {"ok"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Divide(c.pedacos), c.pacotes);
  }
}

TEST(PortaSerial, TheReaderParametersTakeOnlyKnownValues) {
  using C = sys::ConfiguracaoPorta;
  struct Caso {
    double velocidade, dados, parada;
    const char* paridade;
    const char* fluxo;
    int velocidadeEsperada, dadosEsperados;
    C::Parada paradaEsperada;
    C::Paridade paridadeEsperada;
    C::Fluxo fluxoEsperado;
  };
  const Caso casos[] = {
      {9600, 8, 1, "Nenhum", "Hardware", 9600, 8, C::Parada::Um, C::Paridade::Nenhuma, C::Fluxo::Hardware},
      {1200, 9, 1.5, "Par", "Software", 2400, 7, C::Parada::UmEMeio, C::Paridade::Par, C::Fluxo::Software},
      {38400, 5, 2, "Ímpar", "Xon", 38400, 5, C::Parada::Dois, C::Paridade::Impar, C::Fluxo::Nenhum},
      {14400, 6, 0, "Marca", "Nenhum", 14400, 6, C::Parada::Dois, C::Paridade::Marca, C::Fluxo::Nenhum},
      {4800, 7, 1, "Outra", "", 4800, 7, C::Parada::Um, C::Paridade::Espaco, C::Fluxo::Nenhum},
  };
  for (const Caso& c : casos) {
    C conf;  // as designed: COM2, 2400, 7 bits, no parity, one stop, no flow
    sys::AplicaParametros(conf, "/dev/ttyS1", c.velocidade, c.dados, c.parada, c.paridade, c.fluxo);
    EXPECT_EQ(conf.porta, "/dev/ttyS1");
    EXPECT_EQ(conf.velocidade, c.velocidadeEsperada) << c.velocidade;
    EXPECT_EQ(conf.bitsDados, c.dadosEsperados) << c.dados;
    EXPECT_EQ(conf.parada, c.paradaEsperada) << c.parada;
    EXPECT_EQ(conf.paridade, c.paridadeEsperada) << c.paridade;
    EXPECT_EQ(conf.fluxo, c.fluxoEsperado) << c.fluxo;
  }
}

TEST(PortaSerial, ALineSentInTwoPiecesArrivesAsOnePacketThroughThePort) {
  int argc = 1;
  char nomePrograma[] = "teste";
  char* argv[] = {nomePrograma};
  QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);

  int mestre = -1, escravo = -1;
  char nome[256] = {};
  ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
  termios t{};
  tcgetattr(mestre, &t);
  cfmakeraw(&t);
  tcsetattr(mestre, TCSANOW, &t);

  sys::PortaSerial porta;
  std::vector<std::string> pacotes;
  std::vector<bool> estados;
  porta.OnPacote = [&](const std::string& p) { pacotes.push_back(p); };
  porta.OnEstado = [&](bool aberta) { estados.push_back(aberta); };
  porta.Configuracao.porta = nome;
  porta.Configuracao.velocidade = 9600;
  porta.Configuracao.bitsDados = 8;
  porta.Abre();
  ASSERT_TRUE(porta.Aberta());

  auto espera = [&](size_t n) {
    QElapsedTimer limite;
    limite.start();
    while (pacotes.size() < n && limite.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };
  const std::string linha = "<23712345<0180001234>000000012345:";
  const std::string primeiro = "\x02" + linha.substr(0, 12);
  const std::string segundo = linha.substr(12) + "\x03";
  ASSERT_EQ(write(mestre, primeiro.data(), primeiro.size()), static_cast<ssize_t>(primeiro.size()));
  QCoreApplication::processEvents();
  ASSERT_EQ(write(mestre, segundo.data(), segundo.size()), static_cast<ssize_t>(segundo.size()));
  espera(1);
  ASSERT_EQ(pacotes.size(), 1u);
  EXPECT_EQ(pacotes[0], "23712345<0180001234>000000012345");

  porta.Fecha();
  EXPECT_FALSE(porta.Aberta());
  EXPECT_EQ(estados, (std::vector<bool>{true, false}));
  close(escravo);
  close(mestre);
  delete app;
}

TEST(PortaSerial, APortThatCannotOpenSaysWhich) {
  sys::PortaSerial porta;
  porta.Configuracao.porta = "/dev/nao-existe-talvo";
  try {
    porta.Abre();
    FAIL() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/dev/nao-existe-talvo"), std::string::npos);
  }
  EXPECT_FALSE(porta.Aberta());
}
