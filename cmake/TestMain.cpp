// The main of every test binary. Each test process works in a temporary folder of its own
// (TMPDIR, which Qt and std::filesystem read): ctest runs a test on both back-ends at the same
// time, and files a screen writes under a fixed or time-stamped name in the temporary folder
// must not meet its twin's. The folder is removed when the tests end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "talvo-test-XXXXXX").string();
  std::string own;
  if (const char* made = ::mkdtemp(pattern.data())) {
    own = made;
    // Open to other users as the system's temporary folder is: tests start the host as another one.
    std::error_code ignored;
    fs::permissions(own, fs::perms::all | fs::perms::sticky_bit, ignored);
    ::setenv("TMPDIR", made, 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (!own.empty()) {
    std::error_code ec;
    fs::remove_all(own, ec);
  }
  return result;
}
