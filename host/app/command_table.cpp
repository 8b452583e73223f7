/*
 * Maps command names to bodies and runs the matching one on the shared worker pool. A request
 * enters command_dispatcher, which looks its name up in the table and moves the request into a
 * pool task. There the record's lambda reads the arguments through CommandArgs, calls the function
 * in commands and turns its result into an Answer, mostly through answer and to_json. Standard
 * exceptions thrown on the way become failure answers, so the page hears of them. The table is
 * constant; what changes from call to call travels inside the request.
 */
#include "command_table.hpp"

#include <array>

#include "commands/current_path.hpp"
#include "commands/file_commands.hpp"
#include "commands/last_dirs.hpp"
#include "commands/recent_files.hpp"
#include "commands/shell_actions.hpp"
#include "framework/app_folders.hpp"
#include "framework/command_args.hpp"
#include "framework/managed_state.hpp"

namespace folira::app {
namespace {

using framework::Answer;
using framework::CommandArgs;
using framework::ExitPolicy;
using framework::InvokeRequest;
using framework::Json;
namespace cmd = commands;

// These overloads are picked by the type of the result in answer below; a command with a new
// result type needs one here, or answer does not compile for it.
Json to_json(cmd::Unit) { return nullptr; }
// An absent text becomes JSON null, which the page can tell from an empty string.
Json to_json(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }
// The list keeps its order, and an empty one gives [] rather than null.
Json to_json(const cmd::RecentList& list) {
  Json entries = Json::array();
  for (const auto& entry : list) entries.push_back({{"path", entry.path}, {"ts", entry.ts}});
  return entries;
}

// Turns a command's result into the form the page receives. The error is tested first, because
// value() is meant for a successful result.
template <class T>
Answer answer(cmd::Result<T> result) {
  if (!result.ok()) return Answer::failure(result.error());
  // Bytes and Utf8Text are moved out of the result and sent in their own answer kinds, not as
  // JSON, so a large file is not copied into a JSON value.
  if constexpr (std::is_same_v<T, cmd::Bytes>) {
    return Answer::of_bytes(std::move(result).value());
  } else if constexpr (std::is_same_v<T, cmd::Utf8Text>) {
    return Answer::of_text(std::move(result).value().bytes);
  } else {
    return Answer::of(to_json(result.value()));
  }
}

// The folder is copied into the closure, so the returned object does not depend on the request
// staying alive.
cmd::AppDataDir app_data_dir(const InvokeRequest& request) {
  return {[folder = request.folders.config]() -> cmd::Result<std::filesystem::path> { return folder; }};
}

// The command name goes along because argument errors quote it, as in "invalid args `path` for
// command ...".
CommandArgs args(InvokeRequest& request) { return CommandArgs(request.name, request.payload); }

/** How a call that must finish is named if the exit abandons it: the command, and the file named by its path. */
std::string description_of(const InvokeRequest& request) {
  // For write_text_file with path /a/b.txt this gives "write_text_file /a/b.txt". A payload that
  // is not an object, or has no string under "path", leaves the bare name; last_dir_set is such a
  // case, as its key is "dir".
  std::string what = request.name;
  const Json& object = request.payload.object;
  if (!object.is_object()) return what;
  if (auto path = object.find("path"); path != object.end() && path->is_string()) what += " " + path->get<std::string>();
  return what;
}

// In the order the commands are listed for the interface.
const std::array<CommandRecord, 18> table{{
    {"read_folira_file", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::read_folira_file(args(r).path("path"))); }},
    {"read_docx_file", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::read_docx_file(args(r).path("path"))); }},
    {"read_text_file", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::read_text_file(args(r).path("path"))); }},
    {"write_folira_file", ExitPolicy::finish,
     [](InvokeRequest& r) {
       // The path is read in a statement of its own because C++ does not fix the order in which
       // call arguments are evaluated. Read inside the call, a request with both arguments wrong
       // could report contents instead of path.
       auto a = args(r);
       auto path = a.path("path");
       return answer(cmd::write_folira_file(path, a.take_string("contents")));
     }},
    {"write_docx_file", ExitPolicy::finish,
     [](InvokeRequest& r) {
       // The same order as in write_folira_file: path is checked before contents.
       auto a = args(r);
       auto path = a.path("path");
       return answer(cmd::write_docx_file(path, a.bytes("contents")));
     }},
    {"write_text_file", ExitPolicy::finish,
     [](InvokeRequest& r) {
       auto a = args(r);
       auto path = a.path("path");
       return answer(cmd::write_text_file(path, a.take_string("contents")));
     }},
    {"read_image_file", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::read_image_file(args(r).path("path"))); }},
    {"recent_files_get", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::recent_files_get(app_data_dir(r))); }},
    {"recent_files_add", ExitPolicy::finish,
     [](InvokeRequest& r) { return answer(cmd::recent_files_add(app_data_dir(r), args(r).path("path"))); }},
    {"recent_files_clear", ExitPolicy::finish,
     [](InvokeRequest& r) { return answer(cmd::recent_files_clear(app_data_dir(r))); }},
    {"recent_files_remove", ExitPolicy::finish,
     [](InvokeRequest& r) { return answer(cmd::recent_files_remove(app_data_dir(r), args(r).path("path"))); }},
    {"path_exists", ExitPolicy::abandon,
     [](InvokeRequest& r) { return Answer::of(cmd::path_exists(args(r).path("path"))); }},
    {"last_dir_get", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::last_dir_get(app_data_dir(r), args(r).string("extension"))); }},
    {"last_dir_set", ExitPolicy::finish,
     [](InvokeRequest& r) {
       // The extension is read before dir, so it is the one reported when both are missing.
       auto a = args(r);
       auto extension = a.string("extension");
       return answer(cmd::last_dir_set(app_data_dir(r), extension, a.path("dir")));
     }},
    {"set_current_path", ExitPolicy::abandon,
     [](InvokeRequest& r) {
       // A missing or null path is accepted here and clears the current path.
       return answer(cmd::set_current_path(r.state.get<cmd::AppState>(), args(r).optional_path("path")));
     }},
    {"get_current_path", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::get_current_path(r.state.get<cmd::AppState>())); }},
    {"print_file", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::print_file(args(r).path("path"))); },
     framework::Lane::blocking},
    {"open_url", ExitPolicy::abandon,
     [](InvokeRequest& r) { return answer(cmd::open_url(args(r).string("url"))); }},
}};

}  // namespace

std::span<const CommandRecord> command_table() { return table; }

bool command_dispatcher(InvokeRequest& request) {
  for (const auto& command : table) {
    // The comparison is exact: case and blanks count.
    if (command.name != request.name) continue;
    // Capturing the record by reference outlives this function safely only because the table has
    // static storage. The parameter hides the outer request, which has been moved from by the time
    // this runs.
    auto run = [&command](InvokeRequest& request) {
      Answer result;
      // InvalidArgs comes first because its text is already complete; other exceptions get a
      // prefix such as "could not run print_file: ".
      try {
        result = command.run(request);
      } catch (const framework::InvalidArgs& error) {
        result = Answer::failure(error.what());
      } catch (const std::exception& error) {
        result = Answer::failure(std::string("could not run ") + std::string(command.name) + ": " + error.what());
      }
      // Success and failure meet here, outside the try block, so there is one place that responds.
      request.respond(std::move(result));
    };
    // Must be built before the spawn below, which moves the name and payload out of the request.
    // Commands that may be abandoned get an empty description.
    std::string what = command.exit_policy == ExitPolicy::finish ? description_of(request) : std::string();
    framework::TaskPool::shared().spawn([run, request = std::move(request)]() mutable { run(request); },
                                        command.exit_policy, command.lane, std::move(what));
    // True means started, not finished: the answer comes later through the request's responder.
    return true;
  }
  // No name matched, so the request has not been moved from and the caller can still answer it.
  return false;
}

}  // namespace folira::app
