#pragma once
// How often a page that keeps failing is started again: a few times in a short while, then no more,
// so a page that fails as it starts does not keep the machine busy restarting it for ever.

#include <chrono>
#include <deque>

namespace folira::framework {

class RestartBudget {
 public:
  using Clock = std::chrono::steady_clock;

  RestartBudget(int restarts, Clock::duration within) : restarts_(restarts), within_(within) {}

  /** Whether a restart at `now` is allowed; an allowed one counts against the budget. */
  bool allow(Clock::time_point now) {
    while (!recent_.empty() && now - recent_.front() >= within_) recent_.pop_front();
    if (static_cast<int>(recent_.size()) >= restarts_) return false;
    recent_.push_back(now);
    return true;
  }

 private:
  int restarts_;
  Clock::duration within_;
  std::deque<Clock::time_point> recent_;
};

}  // namespace folira::framework
