// Printer files sent unchanged: every byte reaches a port, and a port that
// cannot be written is an error, not a job reported as sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/EnvioBruto.h"
#include "platform/print/Pagina.h"

namespace {

TEST(EnvioBruto, TheBytesReachThePortUnchangedAndAnUnwritablePortRaises) {
  const auto arquivo = std::filesystem::temp_directory_path() / "envio-bruto-teste.prn";
  const std::string bytes = std::string("\x1b\x0f", 2) + "A\x87\xa0\r\n" + std::string(1, '\0') + "\x1b\x12\r\n";
  print::EnviaBruto(bytes, {arquivo.string(), ""});
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream lido;
  lido << in.rdbuf();
  EXPECT_EQ(lido.str(), bytes);
  std::filesystem::remove(arquivo);

  EXPECT_THROW(print::EnviaBruto(bytes, {"/nao/existe/porta", ""}), print::ErroImpressao);
  // A port the machine does not have is refused, not made as a file under /dev.
  if (!std::filesystem::exists("/dev/lp8")) {
    EXPECT_THROW(print::EnviaBruto(bytes, {"LPT9", ""}), print::ErroImpressao);
    EXPECT_FALSE(std::filesystem::exists("/dev/lp8"));
  }
}

TEST(EnvioBruto, AHookTakesTheBytesInsteadOfThePrinter) {
  std::string recebido;
  print::DestinoBruto destino;
  auto anterior = print::DefineEnvioBruto([&](const std::string& b, const print::DestinoBruto& d) {
    recebido = b;
    destino = d;
  });
  print::EnviaBruto("abc", {"", "matricial"});
  print::DefineEnvioBruto(anterior);
  EXPECT_EQ(recebido, "abc");
  EXPECT_EQ(destino.fila, "matricial");
}

}  // namespace
