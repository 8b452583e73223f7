/*
 * Sets and reads the document path through with_path, so both take the lock and both fail once the
 * state is poisoned.
 */
#include "current_path.hpp"

#include "utf8.hpp"

namespace folira::commands {

Result<Unit> AppState::set_current_path(std::optional<std::string> path) {
  return with_path([&](std::optional<std::string>& current) {
    current = std::move(path);
    return Unit{};
  });
}

Result<std::optional<std::string>> AppState::current_path() const {
  return with_path([](const std::optional<std::string>& current) -> std::optional<std::string> {
    if (!current) return std::nullopt;
    // Converted only on the way out; the stored path keeps its bytes as they were set.
    return to_valid_utf8(*current);
  });
}

Result<Unit> set_current_path(AppState& state, std::optional<std::string> path) {
  return state.set_current_path(std::move(path));
}

Result<std::optional<std::string>> get_current_path(const AppState& state) { return state.current_path(); }

}  // namespace folira::commands
