#pragma once
// The last folder used per file type, kept in last_dirs.json.

#include <optional>
#include <string>

#include "app_data_dir.hpp"
#include "result.hpp"

namespace folira::commands {

Result<std::optional<std::string>> last_dir_get(const AppDataDir& dir, const std::string& extension);
Result<Unit> last_dir_set(const AppDataDir& dir, const std::string& extension, const std::string& folder);

}  // namespace folira::commands
