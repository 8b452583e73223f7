/*
 * Keeps a list of paths with their times in one JSON file. An add or a remove goes through
 * change_recent_files, which loads, changes and saves the list under a single lock, while a get
 * only loads and a clear only saves, each under the same file's lock. The load, save and parse
 * functions take no lock themselves. Reading goes through the strict parser and answers either the
 * whole list or an empty one.
 */
#include "recent_files.hpp"

#include <algorithm>
#include <optional>

#include "app_data_store.hpp"
#include "strict_json.hpp"
#include "utc_timestamp.hpp"

namespace folira::commands {
namespace {

using nlohmann::json;

constexpr std::string_view kFileName = "recent_files.json";

// The location is taken by value, so the caller's own copy stays as it was and can serve for the
// next child.
JsonLocation child(JsonLocation at, std::string token) {
  at.push_back(std::move(token));
  return at;
}

/** An entry is {"path": string, "ts": string, ...} or [path, ts]. */
std::optional<RecentEntry> entry_from(const json& node, const StrictJson& document, const JsonLocation& at) {
  if (node.is_array()) {
    if (node.size() != 2 || !node[0].is_string() || !node[1].is_string()) return std::nullopt;
    return RecentEntry{node[0].get<std::string>(), node[1].get<std::string>()};
  }
  if (!node.is_object()) return std::nullopt;
  const auto path = node.find("path");
  const auto ts = node.find("ts");
  if (path == node.end() || ts == node.end() || !path->is_string() || !ts->is_string()) return std::nullopt;
  // The parser keeps the last of two equal members, so a doubled "path" or "ts" leaves it open
  // which value was meant. Other repeated members of the entry do not matter.
  if (document.is_repeated(child(at, "path")) || document.is_repeated(child(at, "ts"))) return std::nullopt;
  return RecentEntry{path->get<std::string>(), ts->get<std::string>()};
}

/** The root is {"entries": [...], ...} or [[...]]; answers the entries list and where it sits. */
std::optional<std::pair<const json*, JsonLocation>> entries_node(const StrictJson& document) {
  const json& root = document.value;
  if (root.is_array()) {
    if (root.size() != 1) return std::nullopt;
    // The token "0" is the index the strict parser records for the first element, so locations
    // built on it match its repeated members.
    return std::pair{&root[0], JsonLocation{"0"}};
  }
  if (!root.is_object()) return std::nullopt;
  const auto entries = root.find("entries");
  if (entries == root.end() || document.is_repeated({"entries"})) return std::nullopt;
  // The pointer leads into the document's value, so the document must outlive the answer.
  return std::pair{&*entries, JsonLocation{"entries"}};
}

/** One read, change and write of the file under its lock; answers the list as saved. */
template <class Change>
Result<RecentList> change_recent_files(const AppDataDir& dir, Change&& change) {
  Result<std::filesystem::path> file = app_data_file_path(dir, kFileName);
  if (!file.ok()) return fail(file.error());
  // Held until the function returns, so that no other holder of the lock can save between this
  // load and this save and have its change overwritten.
  auto lock = lock_app_data_file(file.value());
  // Text that holds no valid list counts as an empty list here, and the save below then replaces
  // it.
  RecentList list = load_recent_files(file.value());
  change(list);
  Result<Unit> saved = save_recent_files(file.value(), list);
  if (!saved.ok()) return fail(saved.error());
  return list;
}

}  // namespace

void to_json(nlohmann::json& out, const RecentEntry& entry) { out = json{{"path", entry.path}, {"ts", entry.ts}}; }

RecentList parse_recent_files(std::string_view text) {
  const std::optional<StrictJson> document = parse_strict_json(text);
  if (!document) return {};
  const auto entries = entries_node(*document);
  if (!entries || !entries->first->is_array()) return {};

  RecentList list;
  const json& items = *entries->first;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::optional<RecentEntry> entry = entry_from(items[i], *document, child(entries->second, std::to_string(i)));
    if (!entry) return {};  // one bad entry spoils the whole file
    list.push_back(std::move(*entry));
  }
  return list;
}

RecentList load_recent_files(const std::filesystem::path& file) { return parse_recent_files(load_app_data_text(file)); }

Result<Unit> save_recent_files(const std::filesystem::path& file, const RecentList& list) {
  // Starting from an explicit array makes an empty list come out as [] and not as null, which the
  // parser would take for no list.
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const RecentEntry& entry : list) entries.push_back({{"path", entry.path}, {"ts", entry.ts}});
  return save_app_data_json(file, {{"entries", std::move(entries)}}, "recent files");
}

void remove_path_entries(RecentList& list, const std::string& path) {
  std::erase_if(list, [&](const RecentEntry& entry) { return entry.path == path; });
}

Result<RecentList> recent_files_get(const AppDataDir& dir) {
  Result<std::filesystem::path> file = app_data_file_path(dir, kFileName);
  if (!file.ok()) return fail(file.error());
  auto lock = lock_app_data_file(file.value());
  return load_recent_files(file.value());
}

Result<RecentList> recent_files_add(const AppDataDir& dir, const std::string& path) {
  return change_recent_files(dir, [&](RecentList& list) {
    // Removing first makes a repeated add a move to the front with a new time: adding c to a, b, c
    // gives c, a, b.
    remove_path_entries(list, path);
    list.insert(list.begin(), RecentEntry{path, utc_timestamp()});
    // With 10 entries and a new path the list has 11, and the last one, the oldest add, drops off.
    if (list.size() > kMaxRecentEntries) list.resize(kMaxRecentEntries);
  });
}

Result<RecentList> recent_files_remove(const AppDataDir& dir, const std::string& path) {
  return change_recent_files(dir, [&](RecentList& list) { remove_path_entries(list, path); });
}

Result<Unit> recent_files_clear(const AppDataDir& dir) {
  Result<std::filesystem::path> file = app_data_file_path(dir, kFileName);
  if (!file.ok()) return fail(file.error());
  auto lock = lock_app_data_file(file.value());
  // The old content is not read. The file stays, with an empty entries list.
  return save_recent_files(file.value(), {});
}

}  // namespace folira::commands
