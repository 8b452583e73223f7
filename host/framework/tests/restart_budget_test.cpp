/*
 * Steps a restart limiter through invented clock times, so nothing sleeps. Each call asks whether
 * one more restart fits into the sliding window and, if so, records it.
 */
#include "framework/restart_budget.hpp"

#include <gtest/gtest.h>

namespace folira::framework {
namespace {

using std::chrono::seconds;

TEST(RestartBudgetTest, AllowsAFewRestartsInAShortWhileThenNoMore) {
  RestartBudget budget(3, seconds(60));
  const auto start = RestartBudget::Clock::time_point{};
  EXPECT_TRUE(budget.allow(start));
  EXPECT_TRUE(budget.allow(start + seconds(1)));
  EXPECT_TRUE(budget.allow(start + seconds(2)));
  EXPECT_FALSE(budget.allow(start + seconds(3)));
  EXPECT_FALSE(budget.allow(start + seconds(59)));
}

TEST(RestartBudgetTest, RestartsFarApartAreAlwaysAllowed) {
  RestartBudget budget(3, seconds(60));
  const auto start = RestartBudget::Clock::time_point{};
  // With 30 seconds between restarts, no 60-second window ever collects more than the three
  // allowed.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(budget.allow(start + seconds(30) * i)) << i;
}

TEST(RestartBudgetTest, ARefusedRestartDoesNotCount) {
  // At 10 seconds the restart at 0 is exactly as old as the window and no longer counts, leaving
  // only the one at 1.
  RestartBudget budget(2, seconds(10));
  const auto start = RestartBudget::Clock::time_point{};
  EXPECT_TRUE(budget.allow(start));
  EXPECT_TRUE(budget.allow(start + seconds(1)));
  EXPECT_FALSE(budget.allow(start + seconds(5)));
  // The first restart has left the window; the refused one never entered it.
  EXPECT_TRUE(budget.allow(start + seconds(10)));
}

}  // namespace
}  // namespace folira::framework
