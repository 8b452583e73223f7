/*
 * Checks path functions that work on the text of a path alone, with the forward slash as
 * separator. Tables pair inputs with expected results for folding, joining and splitting;
 * resolving takes the current directory as an argument, so results don't depend on where the tests
 * run.
 */
#include "framework/plugins/path_functions.hpp"

#include <gtest/gtest.h>

namespace folira::framework::paths {
namespace {

TEST(PathFunctions, NormalizeFoldsDotsAndSeparators) {
  // In "a/b/../../.." two steps up cancel b and a, and the third has nothing left to cancel, so it
  // stays. At the root such a step is dropped instead. A trailing slash is kept, but a trailing
  // dot goes together with its slash.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"/docs//./old/../report.folira", "/docs/report.folira"},
      {"a/b/../../..", ".."},
      {"/../x", "/x"},
      {"", "."},
      {"./", "./"},
      {"a/b/", "a/b/"},
      {"/", "/"},
      {"a/./b/.", "a/b"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(normalize(path), expected) << path;
}

TEST(PathFunctions, JoinAndResolve) {
  EXPECT_EQ(join({"docs", "drafts/../final", "report.folira"}), "docs/final/report.folira");
  EXPECT_EQ(join({"a/", "", "/b"}), "a/b");
  EXPECT_EQ(join({}), ".");
  // Unlike normalize, resolve drops the trailing slash.
  EXPECT_EQ(resolve({"/docs", "a", "../b/"}, "/home/u"), "/docs/b");
  EXPECT_EQ(resolve({"notes", "x.txt"}, "/home/u"), "/home/u/notes/x.txt");
  // A later absolute part discards what came before it.
  EXPECT_EQ(resolve({"/a", "/b", "c"}, "/home/u"), "/b/c");
  EXPECT_EQ(resolve({}, "/home/u"), "/home/u");
  EXPECT_EQ(resolve({".."}, "/"), "/");
}

TEST(PathFunctions, PartsOfAPath) {
  struct Case {
    const char* path;
    std::optional<std::string> dir, base, ext;
  };
  // A leading dot starts a hidden name, not an extension, and ".." counts as no base name at all.
  const std::vector<Case> cases = {
      {"/docs/report.folira", "/docs", "report.folira", "folira"},
      {"/docs/archive.tar.gz", "/docs", "archive.tar.gz", "gz"},
      {"docs/", ".", "docs", std::nullopt},
      {"report", ".", "report", std::nullopt},
      {"/home/.bashrc", "/home", ".bashrc", std::nullopt},
      {"/a/..", "/a", std::nullopt, std::nullopt},
      {"/", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dirname(c.path), c.dir) << c.path;
    EXPECT_EQ(basename(c.path), c.base) << c.path;
    EXPECT_EQ(extname(c.path), c.ext) << c.path;
  }
  EXPECT_EQ(basename("/docs/report.folira", ".folira"), "report");
  // A suffix that is the entire name is not stripped, since nothing would remain.
  EXPECT_EQ(basename("/docs/.folira", ".folira"), ".folira");
  EXPECT_EQ(basename("/docs/report.md", ".folira"), "report.md");
  EXPECT_TRUE(is_absolute("/x"));
  EXPECT_FALSE(is_absolute("x/y"));
  EXPECT_FALSE(is_absolute("C:\\x"));
}

}  // namespace
}  // namespace folira::framework::paths
