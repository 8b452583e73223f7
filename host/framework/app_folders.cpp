/*
 * Derives the application's folders from the desktop's per-user base folders, as GLib reports
 * them, and names them for the file-system scope. The paths are only computed here; nothing is
 * created on disk.
 */
#include "app_folders.hpp"

#include <glib.h>

namespace folira::framework {

AppFolders AppFolders::for_identifier(const std::string& identifier) {
  // GLib owns the returned string, so it is copied into a path and not freed.
  const std::filesystem::path config_home = g_get_user_config_dir();
  const std::filesystem::path data_home = g_get_user_data_dir();
  const std::filesystem::path cache_home = g_get_user_cache_dir();
  AppFolders folders;
  folders.config = config_home / identifier;
  folders.data = data_home / identifier;
  folders.cache = cache_home / identifier;
  folders.log = folders.data / "logs";
  folders.webview_data = folders.data / "webview";
  folders.webview_cache = folders.cache / "webview";
  return folders;
}

FolderVariables AppFolders::variables() const {
  // $APPDATA and $APPLOCALDATA name the same folder here.
  return {{"$APPCONFIG", config}, {"$APPDATA", data}, {"$APPLOCALDATA", data}, {"$APPCACHE", cache},
          {"$APPLOG", log}};
}

}  // namespace folira::framework
