// The failure texts of the recent-files and last-folder commands, with real system errors.

#include <gtest/gtest.h>

#include <functional>

#include "commands/last_dirs.hpp"
#include "commands/recent_files.hpp"
#include "temp_dir.hpp"

namespace folira::commands {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

/** A store command reduced to its failure text, or "" when it succeeded. */
using StoreCommand = std::function<std::string(const AppDataDir&)>;

// Flattens a result to plain text, so that commands answering lists, folders or nothing can share
// one table and be compared by their message alone.
template <class T>
std::string error_of(const Result<T>& result) {
  return result.ok() ? "" : result.error();
}

// Each command runs with valid arguments, so a failure can come only from the store beneath it.
// The names label a failed check and are also looked up as keys in FileThatCannotBeWritten, so a
// new entry here needs its expected text there.
const std::vector<std::pair<const char*, StoreCommand>> kStoreCommands = {
    {"recent_files_get", [](const AppDataDir& d) { return error_of(recent_files_get(d)); }},
    {"recent_files_add", [](const AppDataDir& d) { return error_of(recent_files_add(d, "/a.folira")); }},
    {"recent_files_remove", [](const AppDataDir& d) { return error_of(recent_files_remove(d, "/a.folira")); }},
    {"recent_files_clear", [](const AppDataDir& d) { return error_of(recent_files_clear(d)); }},
    {"last_dir_get", [](const AppDataDir& d) { return error_of(last_dir_get(d, "md")); }},
    {"last_dir_set", [](const AppDataDir& d) { return error_of(last_dir_set(d, "md", "/notes")); }},
};

// The lambda holds its own copy of the folder, so the resolver stays valid after this function's
// argument is gone.
AppDataDir fixed(std::filesystem::path folder) {
  return AppDataDir{[folder]() -> Result<std::filesystem::path> { return folder; }};
}

TEST(StoreFailures, UnresolvableFolder) {
  // The resolver's own text must come through after the prefix, for reading commands as well as
  // writing ones.
  const AppDataDir nowhere{[]() -> Result<std::filesystem::path> { return fail("unknown path"); }};
  for (const auto& [name, command] : kStoreCommands) {
    EXPECT_EQ(command(nowhere), "could not resolve app data dir: unknown path") << name;
  }
}

TEST(StoreFailures, FolderThatCannotBeCreated) {
  TempDir dir;
  // A path that runs through a regular file fails with ENOTDIR for any user, whereas missing
  // permissions would not stop a test run as root.
  write_file(dir / "config", "a file where a folder belongs");
  const std::string folder = dir / "config/app.qirokelvane.qirofolira";
  for (const auto& [name, command] : kStoreCommands) {
    EXPECT_EQ(command(fixed(folder)), "could not create app data dir " + folder + ": Not a directory (os error 20)")
        << name;
  }
}

TEST(StoreFailures, FileThatCannotBeWritten) {
  TempDir dir;
  // Folders stand where the two files belong, so opening them for writing gives EISDIR.
  std::filesystem::create_directories(dir.path() / "recent_files.json");
  std::filesystem::create_directories(dir.path() / "last_dirs.json");
  // The two get commands expect no failure: a store that cannot be read still answers. Removing a
  // path that was never stored expects the write error, so the write is attempted even then.
  const std::map<std::string, std::string> expected = {
      {"recent_files_get", ""},
      {"recent_files_add", "could not write recent files: Is a directory (os error 21)"},
      {"recent_files_remove", "could not write recent files: Is a directory (os error 21)"},
      {"recent_files_clear", "could not write recent files: Is a directory (os error 21)"},
      {"last_dir_get", ""},
      {"last_dir_set", "could not write last dirs: Is a directory (os error 21)"},
  };
  // at() throws for a name the map lacks, which catches a command added without an expectation.
  for (const auto& [name, command] : kStoreCommands) EXPECT_EQ(command(fixed(dir.path())), expected.at(name)) << name;
}

TEST(StoreFailures, TextThatCannotBeSerialisedLeavesTheFileAlone) {
  TempDir dir;
  const AppDataDir app_data = fixed(dir.path());
  // Both files need contents first, otherwise an untouched file and a missing one would look alike
  // below.
  ASSERT_TRUE(recent_files_add(app_data, "/kept.folira").ok());
  ASSERT_TRUE(last_dir_set(app_data, "md", "/kept").ok());
  const std::string recent_before = read_file(dir / "recent_files.json");
  const std::string dirs_before = read_file(dir / "last_dirs.json");

  // "/bad" fills bytes 0 to 3, so the stray byte is reported at index 4.
  EXPECT_EQ(error_of(recent_files_add(app_data, "/bad\xFF.folira")),
            "could not serialize recent files: [json.exception.type_error.316] invalid UTF-8 byte at index 4: 0xFF");
  EXPECT_EQ(error_of(last_dir_set(app_data, "md", "/bad\xFF")),
            "could not serialize last dirs: [json.exception.type_error.316] invalid UTF-8 byte at index 4: 0xFF");
  // The bytes must match exactly: a failed serialisation may neither truncate nor replace the
  // stored file.
  EXPECT_EQ(read_file(dir / "recent_files.json"), recent_before);
  EXPECT_EQ(read_file(dir / "last_dirs.json"), dirs_before);
}

}  // namespace
}  // namespace folira::commands
