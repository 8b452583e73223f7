#pragma once
// Which plug-in commands a window's pages may call, and which paths the
// file-system plug-in may touch.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace folira::framework {

/** Folder variables ("$APPCONFIG", ...) resolved to real per-user folders. */
using FolderVariables = std::map<std::string, std::filesystem::path>;

class PathScope {
 public:
  PathScope() = default;
  PathScope(std::vector<std::string> allow, std::vector<std::string> deny);

  /** An absolute path is allowed when an allow entry matches and no deny entry does. */
  [[nodiscard]] bool allows(const std::filesystem::path& path, const FolderVariables& folders) const;

 private:
  std::vector<std::string> allow_;
  std::vector<std::string> deny_;
};

struct Capability {
  std::string window_label;
  /** "plugin|command" pairs, e.g. "dialog|open". */
  std::unordered_set<std::string> commands;
  PathScope fs_scope;

  /** The grant check: the command is granted to this window, and the page is one of the app's own. */
  [[nodiscard]] bool grants(std::string_view plugin, std::string_view command, std::string_view window_label,
                            bool page_is_local) const;
};

}  // namespace folira::framework
