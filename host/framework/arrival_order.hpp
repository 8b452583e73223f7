#pragma once
// Hands work on in the order it was announced, however long each piece takes to become ready.

#include <cstdint>
#include <functional>
#include <map>

namespace folira::framework {

/** On one thread only (the main loop's). */
class ArrivalOrder {
 public:
  /** Announces a piece of work; its place is the order of the calls. */
  std::uint64_t take_ticket() { return next_ticket_++; }

  /**
   * The work holding `ticket` is ready; runs it, and any later work already waiting, as soon as all
   * earlier work has run. An empty `run` only gives up the place (the work ended without being handed on).
   */
  void ready(std::uint64_t ticket, std::function<void()> run) {
    waiting_.emplace(ticket, std::move(run));
    while (!waiting_.empty() && waiting_.begin()->first == next_to_run_) {
      auto next = std::move(waiting_.begin()->second);
      waiting_.erase(waiting_.begin());
      ++next_to_run_;
      if (next) next();
    }
  }

  /** Whether every announced piece has run (or given up its place). */
  [[nodiscard]] bool settled() const { return next_to_run_ == next_ticket_; }

 private:
  std::uint64_t next_ticket_ = 0;
  std::uint64_t next_to_run_ = 0;
  std::map<std::uint64_t, std::function<void()>> waiting_;
};

}  // namespace folira::framework
