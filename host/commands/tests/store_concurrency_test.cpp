// Many commands at once on the two stores: no change may overlap another.

#include <gtest/gtest.h>

#include <thread>

#include "commands/last_dirs.hpp"
#include "commands/recent_files.hpp"
#include "temp_dir.hpp"

namespace folira::commands {
namespace {

using testing::TempDir;

TEST(StoreConcurrency, TwoHundredAddsAndSetsLoseNothing) {
  TempDir dir;
  const AppDataDir app_data{[folder = dir.path() / "app"]() -> Result<std::filesystem::path> { return folder; }};
  constexpr int kCommands = 200;

  std::vector<std::size_t> answer_sizes(kCommands);
  std::vector<std::string> failures(kCommands);
  std::vector<std::thread> tasks;
  for (int i = 0; i < kCommands; ++i) {
    tasks.emplace_back([&, i] {
      const Result<RecentList> added = recent_files_add(app_data, "/docs/doc" + std::to_string(i) + ".folira");
      const Result<Unit> set = last_dir_set(app_data, ".Type" + std::to_string(i), "/dir" + std::to_string(i));
      if (!added.ok()) failures[i] += added.error();
      if (!set.ok()) failures[i] += set.error();
      if (added.ok()) answer_sizes[i] = added.value().size();
    });
  }
  for (auto& task : tasks) task.join();
  for (const std::string& failure : failures) ASSERT_EQ(failure, "");

  // Serialised adds of distinct paths answer lists of 1, 2, ... 9 entries once each, then 10.
  std::sort(answer_sizes.begin(), answer_sizes.end());
  for (int i = 0; i < kCommands; ++i) EXPECT_EQ(answer_sizes[i], std::min<std::size_t>(i + 1, 10));

  const RecentList recent = load_recent_files(dir.path() / "app/recent_files.json");
  ASSERT_EQ(recent.size(), 10u);
  std::set<std::string> distinct;
  for (const auto& entry : recent) distinct.insert(entry.path);
  EXPECT_EQ(distinct.size(), 10u);

  // Every set survived: none read the file before another's write and wrote over it.
  const LastDirs dirs = load_last_dirs(dir.path() / "app/last_dirs.json");
  ASSERT_EQ(dirs.size(), static_cast<std::size_t>(kCommands));
  for (int i = 0; i < kCommands; ++i) EXPECT_EQ(dirs.at("type" + std::to_string(i)), "/dir" + std::to_string(i));
}

}  // namespace
}  // namespace folira::commands
