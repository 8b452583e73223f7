// A writer killed in the middle of a large write must leave the old file whole
// and nothing else beside it.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "temp_dir.hpp"

extern char** environ;

namespace folira::commands {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

/** The size of the file the writer holds open in `dir` besides `target`, or 0 while there is none. */
std::uintmax_t temporary_size(pid_t writer, const std::filesystem::path& dir, const std::filesystem::path& target) {
  std::error_code ignored;
  const std::filesystem::path open_files = "/proc/" + std::to_string(writer) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(open_files, ignored)) {
    // An unnamed temporary shows as "<dir>/#<inode> (deleted)".
    const std::string held = std::filesystem::read_symlink(entry.path(), ignored).string();
    if (!held.starts_with(dir.string() + "/") || held == target.string()) continue;
    const auto size = std::filesystem::file_size(entry.path(), ignored);
    if (!ignored) return size;
  }
  return 0;
}

TEST(InterruptedWrite, KilledWriterLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir / "doc.folira";
  const std::string old_content(65536, 'o');
  write_file(path, old_content);

  const std::string size = std::to_string(512u << 20);
  std::string tool = WRITE_TEXT_FILE_TOOL;
  std::string path_arg = path;
  std::string size_arg = size;
  char* argv[] = {tool.data(), path_arg.data(), size_arg.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::uintmax_t partial = 0;
  while ((partial = temporary_size(pid, dir.path(), path)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);

  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it could be killed";
  EXPECT_GT(partial, 0u);
  EXPECT_LT(partial, std::stoull(size)) << "the kill came in the middle of the write";
  EXPECT_EQ(read_file(path), old_content);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"doc.folira"}) << "no temporary file is left beside the document";
}

}  // namespace
}  // namespace folira::commands
