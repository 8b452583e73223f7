#pragma once
// The recent-files list, newest first, kept in recent_files.json.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_data_dir.hpp"
#include "result.hpp"

namespace folira::commands {

struct RecentEntry {
  std::string path;
  std::string ts;
  bool operator==(const RecentEntry&) const = default;
};

using RecentList = std::vector<RecentEntry>;

/** An add keeps at most this many entries. */
inline constexpr std::size_t kMaxRecentEntries = 10;

/** The form on the bridge: {"path":...,"ts":...}; a list becomes a compact array. */
void to_json(nlohmann::json& out, const RecentEntry& entry);

Result<RecentList> recent_files_get(const AppDataDir& dir);
Result<RecentList> recent_files_add(const AppDataDir& dir, const std::string& path);
Result<RecentList> recent_files_remove(const AppDataDir& dir, const std::string& path);
Result<Unit> recent_files_clear(const AppDataDir& dir);

/** The list that the file's text holds, or the empty list when it holds none. */
RecentList parse_recent_files(std::string_view text);
RecentList load_recent_files(const std::filesystem::path& file);
Result<Unit> save_recent_files(const std::filesystem::path& file, const RecentList& list);
/** Removes every entry whose path has exactly the bytes of `path`. */
void remove_path_entries(RecentList& list, const std::string& path);

}  // namespace folira::commands
