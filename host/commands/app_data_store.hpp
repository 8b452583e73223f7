#pragma once
// The shared steps of the stores kept as JSON files in the app-data folder:
// finding the file, serialising changes to it, loading and saving it whole.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app_data_dir.hpp"
#include "result.hpp"

namespace folira::commands {

/** The path of `file_name` in the app-data folder, which is created when missing. */
Result<std::filesystem::path> app_data_file_path(const AppDataDir& dir, std::string_view file_name);

/**
 * The lock that every command of a store holds while it reads, changes and writes
 * that store's file. The host is the only writer of its app-data files and runs as
 * one process, so a mutex per file within the process keeps changes from overlapping.
 */
std::unique_lock<std::mutex> lock_app_data_file(const std::filesystem::path& file);

/** A store file beyond this is not one the host wrote: it reads as empty. */
inline constexpr std::size_t kMaxStoreSize = std::size_t{4} << 20;

/**
 * The file's text, or "" when it is missing, unreadable, not a regular file, larger than kMaxStoreSize or not
 * UTF-8 (which no store reads as valid).
 */
std::string load_app_data_text(const std::filesystem::path& file);

/**
 * Writes `document` as the whole file: two-space indentation, no final line break.
 * Fails with "could not serialize <what>: ..." or "could not write <what>: ...".
 */
Result<Unit> save_app_data_json(const std::filesystem::path& file, const nlohmann::ordered_json& document,
                                std::string_view what);

}  // namespace folira::commands
