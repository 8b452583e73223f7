/*
 * Holds tasks at a gate to see which ones the pool reports when an exit has waited long enough.
 */
#include "framework/task_pool.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace folira::framework {
namespace {

using namespace std::chrono_literals;

TEST(TaskPool, TheExitWaitNamesTheTasksThatMustFinishAndRanPastItsBound) {
  // Both waiting tasks copy the shared future, so a single set_value releases them together.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  TaskPool& pool = TaskPool::shared();
  pool.spawn([released] { released.wait(); }, ExitPolicy::finish, Lane::quick, "write_folira_file /d/stuck.folira");
  pool.spawn([] {}, ExitPolicy::finish, Lane::quick, "write_text_file /d/done.md");
  // Work the exit may abandon is never named, however long it runs.
  pool.spawn([released] { released.wait(); }, ExitPolicy::abandon, Lane::blocking);

  // The finished write was queued behind the stuck one in the same lane and is still absent here,
  // so one blocked task must not hold up its lane.
  EXPECT_EQ(pool.wait_for_unfinished(3s), std::vector<std::string>{"write_folira_file /d/stuck.folira"});
  release.set_value();
  EXPECT_EQ(pool.wait_for_unfinished(30s), std::vector<std::string>{});
}

}  // namespace
}  // namespace folira::framework
