// Replays the fuzz corpus, and cut and flipped versions of it, through the
// fuzz target; this binary is built with AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Feed(const std::string& s) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(FuzzCorpus, EveryCutAndFlipEndsCleanly) {
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(XMLBINDING_FUZZ_CORPUS)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    ++files;
    Feed(text);
    for (size_t cut = 0; cut < text.size(); cut += 13) Feed(text.substr(0, cut));
    for (size_t at = 0; at < text.size(); at += 29) {
      std::string flipped = text;
      flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
      Feed(flipped);
      flipped[at] = '\0';
      Feed(flipped);
    }
  }
  EXPECT_GE(files, 3);
}

}  // namespace
