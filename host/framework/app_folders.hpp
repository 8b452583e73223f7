#pragma once
// The per-user folders named by the application identifier.

#include <filesystem>
#include <string>

#include "capability.hpp"

namespace folira::framework {

struct AppFolders {
  std::filesystem::path config;      // app-data files and the window state
  std::filesystem::path data;
  std::filesystem::path cache;
  std::filesystem::path log;
  std::filesystem::path webview_data;   // the browser view's profile (browser storage)
  std::filesystem::path webview_cache;

  /** The desktop's conventions: configuration, data and cache folders joined with the identifier. */
  static AppFolders for_identifier(const std::string& identifier);
  /** The folder variables the file-system scope is written in. */
  [[nodiscard]] FolderVariables variables() const;
};

}  // namespace folira::framework
