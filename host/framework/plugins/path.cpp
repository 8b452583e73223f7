/*
 * Offers path commands to pages: lexical operations passed on to the functions in paths, and the
 * lookup of well-known folders by number. The table in PathPlugin reads the arguments, calls the
 * matching function and wraps the result, with text_or turning an absent result into a failure.
 * Folder numbers go through folder_of, which draws on GLib, environment variables and the
 * application's own folders copied in initialize. Of the lexical commands, resolve alone also
 * needs the process's current folder.
 */
#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core_plugins.hpp"
#include "path_functions.hpp"

namespace folira::framework::plugins {
namespace {

namespace stdfs = std::filesystem;

/** The desktop folder kinds pages name by number. */
enum class BaseDirectory {
  // The values count up from audio = 1, so cache is 2, resource is 11 and template_ is 23. Pages
  // send these numbers: inserting or reordering an entry would change the meaning of those after
  // it.
  audio = 1, cache, config, data, local_data, document, download, picture, public_share, video, resource, temp,
  app_config, app_data, app_local_data, app_cache, app_log, desktop, executable, font, home, runtime, template_
};

std::optional<stdfs::path> special(GUserDirectory kind) {
  // GLib returns null when the user has no such folder configured. The string belongs to GLib and
  // is copied into the path.
  const char* folder = g_get_user_special_dir(kind);
  return folder ? std::optional<stdfs::path>(folder) : std::nullopt;
}

stdfs::path executable_folder() {
  std::error_code error;
  // On Linux this link points to the running executable. If it cannot be read, the current folder
  // stands in.
  auto self = stdfs::read_symlink("/proc/self/exe", error);
  return error ? stdfs::current_path() : self.parent_path();
}

std::optional<stdfs::path> folder_of(BaseDirectory kind, const AppFolders& app) {
  const stdfs::path data_home = g_get_user_data_dir();
  switch (kind) {
    case BaseDirectory::audio: return special(G_USER_DIRECTORY_MUSIC);
    case BaseDirectory::cache: return stdfs::path(g_get_user_cache_dir());
    case BaseDirectory::config: return stdfs::path(g_get_user_config_dir());
    // Both kinds share one folder here, as app_data and app_local_data do further down.
    case BaseDirectory::data:
    case BaseDirectory::local_data: return data_home;
    case BaseDirectory::document: return special(G_USER_DIRECTORY_DOCUMENTS);
    case BaseDirectory::download: return special(G_USER_DIRECTORY_DOWNLOAD);
    case BaseDirectory::picture: return special(G_USER_DIRECTORY_PICTURES);
    case BaseDirectory::public_share: return special(G_USER_DIRECTORY_PUBLIC_SHARE);
    case BaseDirectory::video: return special(G_USER_DIRECTORY_VIDEOS);
    // The interface's resources are compiled into the executable; its folder is the nearest answer.
    case BaseDirectory::resource: return executable_folder();
    case BaseDirectory::temp: return stdfs::path(g_get_tmp_dir());
    case BaseDirectory::app_config: return app.config;
    case BaseDirectory::app_data:
    case BaseDirectory::app_local_data: return app.data;
    case BaseDirectory::app_cache: return app.cache;
    case BaseDirectory::app_log: return app.log;
    case BaseDirectory::desktop: return special(G_USER_DIRECTORY_DESKTOP);
    case BaseDirectory::executable: {
      const char* bin_home = g_getenv("XDG_BIN_HOME");
      // An empty variable counts as unset. The fallback sits beside the data folder:
      // /home/me/.local/share gives /home/me/.local/bin.
      return bin_home && *bin_home ? stdfs::path(bin_home) : data_home.parent_path() / "bin";
    }
    case BaseDirectory::font: return data_home / "fonts";
    case BaseDirectory::home: return stdfs::path(g_get_home_dir());
    case BaseDirectory::runtime: {
      const char* runtime = g_getenv("XDG_RUNTIME_DIR");
      // Without the variable there is no fallback, and the page receives a failure.
      return runtime && *runtime ? std::optional<stdfs::path>(runtime) : std::nullopt;
    }
    case BaseDirectory::template_: return special(G_USER_DIRECTORY_TEMPLATES);
  }
  // Reached by numbers that match no enumerator, such as 0 or 24, because resolve_directory casts
  // the page's number without a range check.
  return std::nullopt;
}

std::string current_folder() {
  std::error_code error;
  auto folder = stdfs::current_path(error);
  // The current folder can be unavailable, for instance after it was deleted. "/" then keeps the
  // result of resolve absolute.
  return error ? "/" : folder.string();
}

Answer text_or(std::optional<std::string> text, const char* failure) {
  return text ? Answer::of(*text) : Answer::failure(failure);
}

class PathPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "path"; }
  void initialize(const PluginContext& context) override { folders_ = context.folders; }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  AppFolders folders_;
  const CommandBodies bodies_{
      {"join", [](const CommandArgs& a, PluginCall&) { return Answer::of(paths::join(a.paths("paths"))); }},
      {"normalize", [](const CommandArgs& a, PluginCall&) { return Answer::of(paths::normalize(a.path("path"))); }},
      {"resolve",
       [](const CommandArgs& a, PluginCall&) { return Answer::of(paths::resolve(a.paths("paths"), current_folder())); }},
      {"dirname",
       [](const CommandArgs& a, PluginCall&) {
         return text_or(paths::dirname(a.path("path")), "path does not have a parent");
       }},
      {"basename",
       [](const CommandArgs& a, PluginCall&) {
         const auto path = a.path("path");
         // Without ext the empty string is passed, which leaves the name whole.
         return text_or(paths::basename(path, a.optional_string("ext").value_or("")), "path does not have a basename");
       }},
      {"extname",
       [](const CommandArgs& a, PluginCall&) {
         return text_or(paths::extname(a.path("path")), "path does not have an extension");
       }},
      {"is_absolute",
       [](const CommandArgs& a, PluginCall&) { return Answer::of(paths::is_absolute(a.path("path"))); }},
      {"resolve_directory",
       [this](const CommandArgs& a, PluginCall&) {
         const auto kind = a.u32("directory");
         const auto below = a.optional_path("path");
         auto folder = folder_of(static_cast<BaseDirectory>(kind), folders_);
         if (!folder) return Answer::failure("unknown path");
         // join puts a "/" between the two and normalizes, so a leading slash does not start
         // afresh: "/data" with "/x" gives "/data/x". Without a path below it, the folder is
         // answered as it stands, not normalized.
         return Answer::of(below && !below->empty() ? paths::join({folder->string(), *below}) : folder->string());
       }},
  };
};

}  // namespace

std::unique_ptr<Plugin> path() { return std::make_unique<PathPlugin>(); }

}  // namespace folira::framework::plugins
