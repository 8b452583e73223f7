/*
 * Checks three gates: which commands a window's page may call, which file paths lie in scope, and
 * which version strings parse. The path tests run against a real folder tree, built afresh for
 * each test and removed afterwards, because symbolic links have to exist on disk to be followed.
 */
#include "framework/capability.hpp"
#include "framework/config.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace folira::framework {
namespace {

TEST(Capability, GrantsOnlyListedCommandsToTheNamedWindowsLocalPages) {
  Capability capability{"main", {"dialog|open", "fs|read_file"}, {}};
  EXPECT_TRUE(capability.grants("dialog", "open", "main", true));
  EXPECT_FALSE(capability.grants("dialog", "open", "main", false)) << "a foreign page";
  EXPECT_FALSE(capability.grants("dialog", "open", "other", true)) << "another window";
  EXPECT_FALSE(capability.grants("shell", "open", "main", true));
  EXPECT_FALSE(capability.grants("dialog", "Open", "main", true));
  // Moving the separator into the plug-in name, with an empty command, must not match the listed
  // entry.
  EXPECT_FALSE(capability.grants("dialog|open", "", "main", true));
}

class PathScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's tree.
    root_ = std::filesystem::temp_directory_path() / ("scope-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "config" / "app" / "sub");
    std::filesystem::create_directories(root_ / "data" / "app" / "webview");
    std::filesystem::create_directories(root_ / "Documents");
    // By its text a path through this link lies inside the config folder, but it leads to
    // Documents, which is out of scope.
    std::filesystem::create_directory_symlink(root_ / "Documents", root_ / "config" / "app" / "escape");
    folders_ = {{"$APPCONFIG", root_ / "config" / "app"}, {"$APPLOCALDATA", root_ / "data" / "app"}};
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  FolderVariables folders_;
};

TEST_F(PathScopeTest, AllowsTheAppFoldersAndRefusesTheRest) {
  PathScope scope({"$APPCONFIG", "$APPCONFIG/**", "$APPLOCALDATA", "$APPLOCALDATA/**"}, {"$APPLOCALDATA/webview/**"});
  const auto config = root_ / "config" / "app";
  // "app-other" shares the leading text of "app" but is a different folder, so a bare prefix
  // comparison would fail here. "sub/deeper/x" does not exist and is still allowed.
  const std::vector<std::pair<std::filesystem::path, bool>> cases = {
      {config, true},
      {config / "recent_files.json", true},
      {config / "sub" / "deeper" / "x", true},
      {root_ / "data" / "app" / "notes.txt", true},
      {root_ / "data" / "app" / "webview" / "localstorage", false},
      {root_ / "data" / "app" / "webview", false},
      {root_ / "data" / "app" / "webview" / ".." / "webview", false},
      {root_ / "Documents" / "report.docx", false},
      {config / ".." / ".." / "Documents" / "report.docx", false},
      {config / "escape" / "report.docx", false},
      {root_ / "config" / "app-other" / "x", false},
      {"relative/recent_files.json", false},
  };
  for (const auto& [path, allowed] : cases) EXPECT_EQ(scope.allows(path, folders_), allowed) << path;
}

TEST(Version, ReadsOnlySemanticVersions) {
  EXPECT_EQ(Version::parse("1.2.0").text(), "1.2.0");
  // "1.02.0" fails for its leading zero and "1.2.0-" for the empty part after the hyphen.
  for (const char* bad : {"", "1.2", "1.2.0.0", "1.02.0", "a.b.c", "1.2.0-", " 1.2.0"}) {
    EXPECT_THROW(Version::parse(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace folira::framework
