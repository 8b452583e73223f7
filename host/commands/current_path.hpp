#pragma once
// The path of the open document, mirrored from the interface.

#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "result.hpp"

namespace folira::commands {

inline constexpr const char* kPoisonedLockText = "poisoned lock: another task failed inside";

/**
 * The host's managed state: the current document path behind a mutex. A task that
 * ends by an exception while it holds the lock marks the state as failed for the rest
 * of the run, since the path may then be half changed.
 */
class AppState {
 public:
  Result<Unit> set_current_path(std::optional<std::string> path);
  Result<std::optional<std::string>> current_path() const;

  /**
   * Runs `action` on the path under the lock and answers what it returns, or the
   * poisoned-lock failure once the mark is set. An exception from `action` sets the
   * mark and goes on to the caller.
   */
  template <class Action>
  auto with_path(Action&& action) {
    return locked(*this, current_path_, std::forward<Action>(action));
  }
  template <class Action>
  auto with_path(Action&& action) const {
    return locked(*this, current_path_, std::forward<Action>(action));
  }

 private:
  template <class Self, class Path, class Action>
  static auto locked(Self& self, Path& path, Action&& action) -> Result<std::invoke_result_t<Action, Path&>> {
    std::lock_guard lock(self.mutex_);
    if (self.poisoned_) return fail(kPoisonedLockText);
    try {
      return std::forward<Action>(action)(path);
    } catch (...) {
      self.poisoned_ = true;
      throw;
    }
  }

  mutable std::mutex mutex_;
  mutable bool poisoned_ = false;
  std::optional<std::string> current_path_;
};

Result<Unit> set_current_path(AppState& state, std::optional<std::string> path);
Result<std::optional<std::string>> get_current_path(const AppState& state);

}  // namespace folira::commands
