#pragma once
// The last folder used per file type, kept in last_dirs.json.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app_data_dir.hpp"
#include "result.hpp"

namespace folira::commands {

/** File-type key to folder. */
using LastDirs = std::map<std::string, std::string>;

Result<std::optional<std::string>> last_dir_get(const AppDataDir& dir, const std::string& extension);
Result<Unit> last_dir_set(const AppDataDir& dir, const std::string& extension, const std::string& folder);

/**
 * The key for a file type: white space trimmed, leading full stops dropped, ASCII
 * capitals lowered; "default" when nothing is left. ".FOLIRA " and "folira" meet.
 */
std::string normalize_dir_key(std::string_view extension);

/** The map that the file's text holds, or the empty map when it holds none. */
LastDirs parse_last_dirs(std::string_view text);
LastDirs load_last_dirs(const std::filesystem::path& file);
Result<Unit> save_last_dirs(const std::filesystem::path& file, const LastDirs& dirs);

}  // namespace folira::commands
