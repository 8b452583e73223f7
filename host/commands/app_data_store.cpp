/*
 * Gives the JSON stores their common steps: a store asks for its path, takes the lock for that
 * path, loads the text, and saves the changed document while still holding the lock. Loading turns
 * a failure into empty text, whereas path and save failures reach the caller with a prefix.
 */
#include "app_data_store.hpp"

#include <map>
#include <memory>

#include "file_read.hpp"
#include "file_replace.hpp"
#include "folders.hpp"

namespace folira::commands {

Result<std::filesystem::path> app_data_file_path(const AppDataDir& dir, std::string_view file_name) {
  Result<std::filesystem::path> folder = dir.resolve();
  if (!folder.ok()) return fail("could not resolve app data dir: " + folder.error());
  Result<Unit> created = ensure_dir_exists(folder.value().string());
  if (!created.ok()) return fail("could not create app data dir " + folder.value().string() + ": " + created.error());
  return folder.value() / file_name;
}

std::unique_lock<std::mutex> lock_app_data_file(const std::filesystem::path& file) {
  static std::mutex registry_mutex;
  static std::map<std::filesystem::path, std::unique_ptr<std::mutex>> registry;
  std::error_code ignored;
  // Different spellings of one path must reach the same mutex; if resolving fails, the key is
  // empty and the path as given serves.
  std::filesystem::path key = std::filesystem::weakly_canonical(file, ignored);
  if (key.empty()) key = file;

  std::mutex* file_mutex;
  {
    // Held only for the lookup, so waiting for one file's mutex does not block callers that want
    // another file.
    std::lock_guard registry_lock(registry_mutex);
    auto& slot = registry[key];
    if (!slot) slot = std::make_unique<std::mutex>();
    file_mutex = slot.get();  // entries are never removed, so the mutex outlives this scope
  }
  return std::unique_lock(*file_mutex);
}

std::string load_app_data_text(const std::filesystem::path& file) {
  Result<Utf8Text> text = read_whole_text_file(file.string(), kMaxStoreSize);
  return text.ok() ? std::string(text.value().view()) : std::string();
}

Result<Unit> save_app_data_json(const std::filesystem::path& file, const nlohmann::ordered_json& document,
                                std::string_view what) {
  std::string text;
  try {
    // The dump throws on strings that are not UTF-8, and the old file is then left untouched.
    text = document.dump(2);
  } catch (const nlohmann::json::exception& error) {
    return fail("could not serialize " + std::string(what) + ": " + error.what());
  }
  Result<Unit> written = replace_file_contents(file.string(), text);
  if (!written.ok()) return fail("could not write " + std::string(what) + ": " + written.error());
  return Unit{};
}

}  // namespace folira::commands
