// The main of every test binary. Each test process works in a temporary folder of its own
// (TMPDIR, which Qt and std::filesystem read): ctest runs a test on both back-ends at the same
// time, and files a screen writes under a fixed or time-stamped name in the temporary folder
// must not meet its twin's. The folder is removed when the tests end.
//
// A fatal assertion ends its test where it fails, even inside a helper function: a helper that
// asserts and returns would otherwise let its test go on with what it did not find (a null
// form, an empty list) and crash the whole binary.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QThread>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace {

class FalhaFatalEncerraTeste : public ::testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.fatally_failed()) return;
    // An exception the framework caught itself (thrown by a set-up, a body, a tear-down) is
    // reported without a file and has already left the code it came from: thrown again from
    // inside the framework's handler it would end the program.
    if (result.file_name() == nullptr) return;
    // Only where the exception reaches the test body: not from another thread, not through an
    // event loop of Qt (a slot cannot be unwound through it), not while another is unwinding.
    if (std::this_thread::get_id() != principal_ || std::uncaught_exceptions() > 0) return;
    if (QThread* t = QThread::currentThread(); t && t->loopLevel() > 0) return;
    throw ::testing::AssertionException(result);
  }

 private:
  std::thread::id principal_ = std::this_thread::get_id();
};

}  // namespace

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
  // After the printer, so the failure is reported before its test is left.
  ::testing::UnitTest::GetInstance()->listeners().Append(new FalhaFatalEncerraTeste);
  const int result = RUN_ALL_TESTS();
  if (!own.empty()) {
    std::error_code ec;
    fs::remove_all(own, ec);
  }
  return result;
}
