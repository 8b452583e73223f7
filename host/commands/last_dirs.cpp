/*
 * Remembers one folder per file type in a JSON object. Get and set both resolve the file,
 * normalize the key, take the file's lock and load the whole map; set then changes one entry and
 * saves the map again. Text that is missing or does not parse as an object of strings counts as an
 * empty map.
 */
#include "last_dirs.hpp"

#include "app_data_store.hpp"
#include "strict_json.hpp"
#include "unicode_whitespace.hpp"

namespace folira::commands {
namespace {

constexpr std::string_view kFileName = "last_dirs.json";

}  // namespace

std::string normalize_dir_key(std::string_view extension) {
  std::string_view key = trim_unicode_whitespace(extension);
  while (!key.empty() && key.front() == '.') key.remove_prefix(1);
  if (key.empty()) return "default";
  std::string lowered(key);
  // Only A to Z change, so the bytes of multi-byte UTF-8 characters stay as they are.
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

LastDirs parse_last_dirs(std::string_view text) {
  // A repeated key has already been settled by the reader: the later member wins.
  const std::optional<StrictJson> document = parse_strict_json(text);
  if (!document || !document->value.is_object()) return {};
  LastDirs dirs;
  for (const auto& [key, folder] : document->value.items()) {
    // One value that is not a string discards the whole map, including entries already collected.
    if (!folder.is_string()) return {};
    dirs.emplace(key, folder.get<std::string>());
  }
  return dirs;
}

LastDirs load_last_dirs(const std::filesystem::path& file) { return parse_last_dirs(load_app_data_text(file)); }

Result<Unit> save_last_dirs(const std::filesystem::path& file, const LastDirs& dirs) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [key, folder] : dirs) document[key] = folder;
  return save_app_data_json(file, document, "last dirs");
}

Result<std::optional<std::string>> last_dir_get(const AppDataDir& dir, const std::string& extension) {
  Result<std::filesystem::path> file = app_data_file_path(dir, kFileName);
  if (!file.ok()) return fail(file.error());
  const std::string key = normalize_dir_key(extension);
  auto lock = lock_app_data_file(file.value());
  const LastDirs dirs = load_last_dirs(file.value());
  const auto found = dirs.find(key);
  // An unknown key is a success without a value, not a failure.
  if (found == dirs.end()) return std::optional<std::string>();
  return std::optional<std::string>(found->second);
}

Result<Unit> last_dir_set(const AppDataDir& dir, const std::string& extension, const std::string& folder) {
  Result<std::filesystem::path> file = app_data_file_path(dir, kFileName);
  if (!file.ok()) return fail(file.error());
  const std::string key = normalize_dir_key(extension);
  // Held from load to save; otherwise two sets at once could both load the old map and one entry
  // would be lost.
  auto lock = lock_app_data_file(file.value());
  LastDirs dirs = load_last_dirs(file.value());
  dirs[key] = folder;
  return save_last_dirs(file.value(), dirs);
}

}  // namespace folira::commands
