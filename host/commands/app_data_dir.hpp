#pragma once
// Where the app-data files live. The host resolves the per-user folder;
// tests hand in a temporary one.

#include <filesystem>
#include <functional>

#include "result.hpp"

namespace folira::commands {

struct AppDataDir {
  /** Yields the app-data folder (it may not exist yet) or the system's error text. */
  std::function<Result<std::filesystem::path>()> resolve;
};

}  // namespace folira::commands
