// Bodies that have not been written yet answer a plain error, so the command
// table is whole while they are being built.

#include "current_path.hpp"
#include "file_commands.hpp"
#include "last_dirs.hpp"
#include "recent_files.hpp"
#include "shell_actions.hpp"

namespace folira::commands {
namespace {
// Returns a Failure rather than a Result, so one helper serves the different Result types below;
// "read file" gives "could not read file: not built yet".
Failure not_built(const char* what) { return fail(std::string("could not ") + what + ": not built yet"); }
}  // namespace

// The file commands ignore their arguments, so the error names the action but no path.
Result<std::string> read_folira_file(const std::string&) { return not_built("read file"); }
Result<Bytes> read_docx_file(const std::string&) { return not_built("read file"); }
Result<std::string> read_text_file(const std::string&) { return not_built("read file"); }
Result<Unit> write_folira_file(const std::string&, const std::string&) { return not_built("write file"); }
Result<Unit> write_docx_file(const std::string&, const Bytes&) { return not_built("write file"); }
Result<Unit> write_text_file(const std::string&, const std::string&) { return not_built("write file"); }
Result<Bytes> read_image_file(const std::string&) { return not_built("read image"); }
// A bool leaves no room for an error, so each path is reported as absent.
bool path_exists(const std::string&) { return false; }

// The folder is not resolved before these calls fail, so they create nothing on disk.
Result<RecentList> recent_files_get(const AppDataDir&) { return not_built("read recent files"); }
Result<RecentList> recent_files_add(const AppDataDir&, const std::string&) { return not_built("write recent files"); }
Result<RecentList> recent_files_remove(const AppDataDir&, const std::string&) { return not_built("write recent files"); }
Result<Unit> recent_files_clear(const AppDataDir&) { return not_built("write recent files"); }

Result<std::optional<std::string>> last_dir_get(const AppDataDir&, const std::string&) { return not_built("read last dirs"); }
Result<Unit> last_dir_set(const AppDataDir&, const std::string&, const std::string&) { return not_built("write last dirs"); }

// Unlike its neighbours this one does its work: the mutex is held while the path is moved in, so a
// reader sees either the old path or the new one.
Result<Unit> AppState::set_current_path(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  current_path_ = std::move(path);
  return Unit{};
}
Result<std::optional<std::string>> AppState::current_path() const {
  std::lock_guard lock(mutex_);
  // The copy is made before the lock is released, so the caller's value does not change with later
  // sets.
  return current_path_;
}
Result<Unit> set_current_path(AppState& state, std::optional<std::string> path) { return state.set_current_path(std::move(path)); }
Result<std::optional<std::string>> get_current_path(const AppState& state) { return state.current_path(); }

Result<Unit> print_file(const std::string&) { return not_built("invoke print"); }
Result<Unit> open_url(const std::string&) { return not_built("invoke shell open"); }

}  // namespace folira::commands
