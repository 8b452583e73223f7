/*
 * Decides whether a path lies in a scope and whether a window may call a plug-in command. For
 * paths, each scope entry has its folder variable expanded, and entry and requested path are then
 * brought to the same canonical form before they are compared. Whatever no entry names is refused.
 */
#include "capability.hpp"

#include <algorithm>
#include <system_error>

namespace folira::framework {
namespace {

std::filesystem::path expand(const std::string& entry, const FolderVariables& folders, bool& recursive) {
  std::string pattern = entry;
  recursive = pattern.ends_with("/**");
  if (recursive) pattern.resize(pattern.size() - 3);
  for (const auto& [variable, folder] : folders) {
    if (pattern == variable || pattern.starts_with(variable + "/")) {
      // The min keeps substr in range when the pattern is the bare variable, where variable.size()
      // + 1 is one past its end; the rest is then empty.
      return (folder / pattern.substr(std::min(pattern.size(), variable.size() + 1))).lexically_normal();
    }
  }
  return std::filesystem::path(pattern).lexically_normal();
}

bool is_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path components, not characters, so "/data/app" does not contain "/data/apple".
  // The folder itself is not within itself: at least one component must follow.
  auto [folder_end, path_it] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_end == folder.end() && path_it != path.end();
}

/** Resolves symbolic links where the path exists, so a link cannot lead out of scope. */
std::filesystem::path canonical_form(const std::filesystem::path& path) {
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(path, error);
  auto normal = (error ? path : resolved).lexically_normal();
  // "/a/b/" ends in an empty file name and would not equal "/a/b", so the trailing separator is
  // dropped.
  if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();
  return normal;
}

/** A denial of everything below a folder also denies the folder itself: listing it would name what it holds. */
bool matches(const std::string& entry, const std::filesystem::path& path, const FolderVariables& folders,
             bool denying) {
  bool recursive = false;
  const auto base = canonical_form(expand(entry, folders, recursive));
  return recursive ? is_within(path, base) || (denying && path == base) : path == base;
}

}  // namespace

PathScope::PathScope(std::vector<std::string> allow, std::vector<std::string> deny)
    : allow_(std::move(allow)), deny_(std::move(deny)) {}

bool PathScope::allows(const std::filesystem::path& requested, const FolderVariables& folders) const {
  if (!requested.is_absolute()) return false;
  const auto path = canonical_form(requested);
  // Denials are checked first, so a matching one wins over every allow entry.
  for (const auto& entry : deny_) {
    if (matches(entry, path, folders, true)) return false;
  }
  for (const auto& entry : allow_) {
    if (matches(entry, path, folders, false)) return true;
  }
  return false;
}

bool Capability::grants(std::string_view plugin, std::string_view command, std::string_view label,
                        bool page_is_local) const {
  if (!page_is_local || label != window_label) return false;
  std::string key(plugin);
  key += '|';
  key += command;
  return commands.contains(key);
}

}  // namespace folira::framework
