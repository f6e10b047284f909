// The repository explains itself: the README's links lead to files inside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

TEST(RepositoryDocs, ReadmeLinksResolveInsideTheRepository) {
  const fs::path root = TALVO_SOURCE_DIR;
  ASSERT_TRUE(fs::is_regular_file(root / "docs" / "ARCHITECTURE.md"));
  std::ifstream in(root / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  EXPECT_EQ(readme.find("../"), std::string::npos) << "the README points outside the repository";
  const std::regex link(R"(\]\(([^)#\s]+)[^)]*\))");
  int links = 0;
  for (std::sregex_iterator it(readme.begin(), readme.end(), link), end; it != end; ++it) {
    const std::string target = (*it)[1];
    if (target.find("://") != std::string::npos) continue;
    ++links;
    const fs::path resolved = fs::weakly_canonical(root / target);
    EXPECT_TRUE(fs::exists(resolved)) << target;
    EXPECT_EQ(resolved.string().rfind(fs::weakly_canonical(root).string(), 0), 0u) << target;
  }
  EXPECT_GE(links, 1) << "the README links the architecture page";
  EXPECT_NE(readme.find("(docs/ARCHITECTURE.md)"), std::string::npos);
}
