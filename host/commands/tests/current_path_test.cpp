/*
 * Tests the path kept in an AppState through its set and get commands and through with_path, which
 * runs a task under the state's lock. The tests cover single values, a task that throws inside the
 * lock, and several threads at once.
 */
#include "commands/current_path.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace folira::commands {
namespace {

TEST(CurrentPath, HoldsWhatWasSentUnchanged) {
  AppState state;
  EXPECT_EQ(get_current_path(state).value(), std::nullopt) << "a fresh state has no path";
  const std::pair<std::optional<std::string>, std::optional<std::string>> steps[] = {
      {"C:\\Users\\Ada\\Docs\\Mixed Case.FOLIRA", "C:\\Users\\Ada\\Docs\\Mixed Case.FOLIRA"},
      {std::nullopt, std::nullopt},
      {"", ""},
      {"/home/ada/caf\xC3\xA9.md", "/home/ada/caf\xC3\xA9.md"},
      {"/broken/\xFF.md", "/broken/\xEF\xBF\xBD.md"},  // only text that is not UTF-8 changes
  };
  // The steps share one state, so each value also has to replace the one before it, and nullopt
  // has to clear a path already set.
  for (const auto& [sent, answered] : steps) {
    ASSERT_TRUE(set_current_path(state, sent).ok());
    EXPECT_EQ(get_current_path(state).value(), answered);
  }
}

TEST(CurrentPath, TaskFailingInsideTheLockPoisonsBothCommands) {
  AppState state;
  ASSERT_TRUE(set_current_path(state, "/kept.folira").ok());
  // The exception leaves the path half changed, so both commands must refuse from then on and not
  // hand out "/half changed".
  EXPECT_THROW(state.with_path([](std::optional<std::string>& path) -> Unit {
    path = "/half changed";
    throw std::runtime_error("task failed");
  }),
               std::runtime_error);
  EXPECT_EQ(set_current_path(state, "/other").error(), "poisoned lock: another task failed inside");
  EXPECT_EQ(get_current_path(state).error(), "poisoned lock: another task failed inside");
}

TEST(CurrentPath, ConcurrentSetsAndGetsSeeWholeValues) {
  AppState state;
  const std::string long_a(4096, 'a');
  const std::string long_b(4096, 'b');
  std::vector<std::thread> tasks;
  std::atomic<int> torn{0};
  for (int t = 0; t < 8; ++t) {
    tasks.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        // Even threads set and odd ones get, four of each.
        if (t % 2 == 0) {
          ASSERT_TRUE(set_current_path(state, i % 2 ? long_a : long_b).ok());
        } else {
          const auto path = get_current_path(state).value();
          // A get may come before the first set, so no path is not counted as torn.
          if (path && *path != long_a && *path != long_b) ++torn;
        }
      }
    });
  }
  for (auto& task : tasks) task.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace folira::commands
