#pragma once
// The path of the open document, mirrored from the interface.

#include <mutex>
#include <optional>
#include <string>

#include "result.hpp"

namespace folira::commands {

/** The host's managed state: the current document path behind a mutex. */
class AppState {
 public:
  Result<Unit> set_current_path(std::optional<std::string> path);
  Result<std::optional<std::string>> current_path() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> current_path_;
};

Result<Unit> set_current_path(AppState& state, std::optional<std::string> path);
Result<std::optional<std::string>> get_current_path(const AppState& state);

}  // namespace folira::commands
