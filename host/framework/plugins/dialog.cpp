/*
 * Serves the page's open, save and message commands by translating their JSON arguments into
 * option structs and passing these to the window. The readers are lenient: a member that is
 * missing or of the wrong type falls back to a default and does not fail the call. Each dialog
 * callback holds its own copy of the call's Responder and settles the page's promise once the user
 * has finished.
 */
#include "plugins.hpp"

#include <cstdint>

#include "../command_args.hpp"
#include "../scripts/embedded_scripts.hpp"
#include "posix/c_string.hpp"

namespace folira::framework::plugins {
namespace {

// Gives an empty string for a missing member, a value of another type and a non-object alike, so
// callers cannot tell these apart.
std::string string_member(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A value of another type also yields `absent`: the string "true" does not count as true.
bool bool_member(const Json& object, const char* key, bool absent = false) {
  if (!object.is_object()) return absent;
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : absent;
}

/** The call's `options` object, or an empty one. */
Json options_of(const Json& args) {
  // A member that is present is returned whatever its type, which is why the readers test
  // is_object again.
  return args.is_object() && args.contains("options") ? args["options"] : Json::object();
}

FileDialogOptions read_options(const Json& options) {
  FileDialogOptions result;
  result.title = string_member(options, "title");
  result.default_path = string_member(options, "defaultPath");
  result.multiple = bool_member(options, "multiple");
  result.directory = bool_member(options, "directory");
  result.confirm_overwrite = bool_member(options, "confirmOverwrite", true);
  // The sign is tested on a signed 64-bit read first, so -1 is ignored and never becomes a huge
  // unsigned index.
  if (options.is_object() && options.contains("selectedFilter") && options["selectedFilter"].is_number_integer() &&
      options["selectedFilter"].get<std::int64_t>() >= 0) {
    result.selected_filter = options["selectedFilter"].get<std::size_t>();
  }
  if (options.is_object() && options.contains("filters") && options["filters"].is_array()) {
    for (const auto& filter : options["filters"]) {
      FileFilter entry{string_member(filter, "name"), {}};
      if (filter.is_object() && filter.contains("extensions") && filter["extensions"].is_array()) {
        for (const auto& extension : filter["extensions"]) {
          if (extension.is_string()) entry.extensions.push_back(extension.get<std::string>());
        }
      }
      // A filter without a name or extensions is kept as well; dropping it would shift the places
      // by which selectedFilter and the save answer refer to the list.
      result.filters.push_back(std::move(entry));
    }
  }
  return result;
}

MessageKind read_kind(const std::string& kind) {
  if (kind == "warning") return MessageKind::warning;
  if (kind == "error") return MessageKind::error;
  return MessageKind::info;
}

class DialogPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "dialog"; }
  std::string page_script() const override { return scripts::dialog_plugin; }

  void handle(PluginCall call) override {
    // Refers into `call`, so it must not be read once the call has been moved to the base class
    // below.
    const Json& args = call.payload.object;
    if (call.command == "open" || call.command == "save") {
      show_file_dialog(call, options_of(args));
    } else if (call.command == "message") {
      MessageOptions options{string_member(args, "message"), string_member(args, "title"),
                             read_kind(string_member(args, "kind"))};
      // The box reports no choice, only that it was closed, so the answer is a fixed true.
      call.window.show_message(options, [respond = call.respond] { respond(Answer::of(true)); });
    } else {
      Plugin::handle(std::move(call));
    }
  }

 private:
  // The callbacks copy what they need from `call` and `dialog`, because both may be gone by the
  // time the user answers.
  static void show_file_dialog(const PluginCall& call, const Json& options) {
    const FileDialogOptions dialog = read_options(options);
    if (posix::holds_nul(dialog.default_path)) {
      // The dialog would start in the folder the name names up to the NUL, not the one the page asked for.
      return call.respond(Answer::failure("invalid args `options` for command `" + call.command + "`: " +
                                          std::string(kNulInPath)));
    }
    if (call.command == "open") {
      call.window.show_open_dialog(dialog, [respond = call.respond, multiple = dialog.multiple](auto paths) {
        if (!paths) return respond(Answer::of(nullptr));
        // With `multiple` the page gets an array even for one path, ["/a"]; without it, the bare
        // string "/a".
        if (multiple) return respond(Answer::of(Json(*paths)));
        // Calling front() on an empty vector is undefined, so an empty list answers null, just as
        // a cancelled dialog does.
        respond(Answer::of(paths->empty() ? Json(nullptr) : Json(paths->front())));
      });
      return;
    }
    // Asked with `reportFilter`, the answer also names the filter selected, by its place in `filters`.
    const bool report_filter = bool_member(options, "reportFilter");
    call.window.show_save_dialog(dialog, [respond = call.respond, report_filter](auto choice) {
      if (!choice) return respond(Answer::of(nullptr));
      if (!report_filter) return respond(Answer::of(Json(choice->path)));
      // The filter member is present even when none is known: {"path": "/a.txt", "filter": 1} for
      // the second filter, otherwise with null in place of the 1.
      respond(Answer::of(Json{{"path", choice->path}, {"filter", choice->filter ? Json(*choice->filter) : Json(nullptr)}}));
    });
  }
};

}  // namespace

std::unique_ptr<Plugin> dialog() { return std::make_unique<DialogPlugin>(); }

}  // namespace folira::framework::plugins
