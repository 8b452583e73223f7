#pragma once
// The recent-files list, newest first, kept in recent_files.json.

#include <string>
#include <vector>

#include "app_data_dir.hpp"
#include "result.hpp"

namespace folira::commands {

struct RecentEntry {
  std::string path;
  std::string ts;
  bool operator==(const RecentEntry&) const = default;
};

using RecentList = std::vector<RecentEntry>;

Result<RecentList> recent_files_get(const AppDataDir& dir);
Result<RecentList> recent_files_add(const AppDataDir& dir, const std::string& path);
Result<RecentList> recent_files_remove(const AppDataDir& dir, const std::string& path);
Result<Unit> recent_files_clear(const AppDataDir& dir);

}  // namespace folira::commands
