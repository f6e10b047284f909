// The tests' main: a fatal assertion in a helper ends its test there, reported, with no crash
// of the program after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

void Acha(const int* linha) { ASSERT_NE(linha, nullptr) << "the row was not found"; }

// Run only by the test below, in a program of its own: it fails on purpose.
TEST(TestMainFilho, DISABLED_AFailedHelperEndsItsTest) {
  const int* nada = nullptr;
  Acha(nada);
  std::printf("went on after the failed helper: %d\n", *nada);  // what a failed lookup used to crash on
}

TEST(TestMain, AFatalFailureInAHelperEndsItsTestWithoutACrash) {
  // Shard settings of the ctest entry would filter the child's test out.
  const std::string comando =
      "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS -u GTEST_OUTPUT /proc/" + std::to_string(::getpid()) +
      "/exe --gtest_also_run_disabled_tests --gtest_filter=TestMainFilho.* 2>&1";
  FILE* programa = ::popen(comando.c_str(), "r");
  ASSERT_NE(programa, nullptr);
  std::string saida;
  std::array<char, 4096> bloco{};
  while (const size_t n = std::fread(bloco.data(), 1, bloco.size(), programa)) saida.append(bloco.data(), n);
  const int estado = ::pclose(programa);
  ASSERT_TRUE(WIFEXITED(estado)) << "the program died of a signal:\n" << saida;
  EXPECT_EQ(WEXITSTATUS(estado), 1) << saida;
  EXPECT_NE(saida.find("the row was not found"), std::string::npos) << saida;
  EXPECT_NE(saida.find("[  FAILED  ] TestMainFilho.DISABLED_AFailedHelperEndsItsTest"), std::string::npos) << saida;
  EXPECT_EQ(saida.find("went on after the failed helper"), std::string::npos) << saida;
}

}  // namespace
