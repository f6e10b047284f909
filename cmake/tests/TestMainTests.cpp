// The tests' main: a fatal assertion in a helper ends its test there, reported, with no crash
// of the program after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

void Acha(const int* linha) { ASSERT_NE(linha, nullptr) << "the row was not found"; }

// Run only by the test below, in a program of its own: it fails on purpose.
TEST(TestMainFilho, DISABLED_AFailedHelperEndsItsTest) {
  const int* nada = nullptr;
  Acha(nada);
  std::printf("went on after the failed helper: %d\n", *nada);  // what a failed lookup used to crash on
}

// A fixture whose set-up throws, as one does when the database it copies cannot be made.
class TestMainFilhoPreparo : public ::testing::Test {
protected:
  void SetUp() override { throw std::runtime_error("the fixture could not be made"); }
};
TEST_F(TestMainFilhoPreparo, DISABLED_AThrowingSetUpFailsItsTestAlone) { std::printf("the body ran\n"); }
TEST(TestMainFilho, DISABLED_ZTheNextTestRuns) { std::printf("the next test ran\n"); }

// The child program's output and exit status.
std::string RodaFilho(int& estado) {
  // Shard settings of the ctest entry would filter the child's test out.
  const std::string comando =
      "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS -u GTEST_OUTPUT /proc/" + std::to_string(::getpid()) +
      "/exe --gtest_also_run_disabled_tests --gtest_filter='TestMainFilho*' 2>&1";
  FILE* programa = ::popen(comando.c_str(), "r");
  if (!programa) return "";
  std::string saida;
  std::array<char, 4096> bloco{};
  while (const size_t n = std::fread(bloco.data(), 1, bloco.size(), programa)) saida.append(bloco.data(), n);
  estado = ::pclose(programa);
  return saida;
}

TEST(TestMain, AFatalFailureInAHelperOrAThrowingSetUpEndsItsTestWithoutACrash) {
  int estado = -1;
  const std::string saida = RodaFilho(estado);
  ASSERT_FALSE(saida.empty());
  ASSERT_TRUE(WIFEXITED(estado)) << "the program died of a signal:\n" << saida;
  EXPECT_EQ(WEXITSTATUS(estado), 1) << saida;
  EXPECT_NE(saida.find("the row was not found"), std::string::npos) << saida;
  EXPECT_NE(saida.find("[  FAILED  ] TestMainFilho.DISABLED_AFailedHelperEndsItsTest"), std::string::npos) << saida;
  EXPECT_EQ(saida.find("went on after the failed helper"), std::string::npos) << saida;
  // The set-up's exception fails that test alone: its body is skipped, the program goes on.
  EXPECT_NE(saida.find("the fixture could not be made"), std::string::npos) << saida;
  EXPECT_NE(saida.find("[  FAILED  ] TestMainFilhoPreparo.DISABLED_AThrowingSetUpFailsItsTestAlone"), std::string::npos)
      << saida;
  EXPECT_EQ(saida.find("the body ran"), std::string::npos) << saida;
  EXPECT_NE(saida.find("the next test ran"), std::string::npos) << saida;
}

}  // namespace
