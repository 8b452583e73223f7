/*
 * Answers a page's file-system commands for paths that the configured scope allows. handle
 * extracts the path, checks it against the scope and hands the rest to a worker, where run_command
 * picks the operation by name and builds the answer. Failures come back as answers whose text
 * names the operation, the path and the system's message. The scope and folder variables come from
 * initialize, which therefore has to run before the first command.
 */
#include <functional>
#include <sstream>
#include <system_error>

#include "../command_args.hpp"
#include "posix/regular_file.hpp"
#include "../task_pool.hpp"
#include "plugins.hpp"

namespace folira::framework::plugins {
namespace {

namespace stdfs = std::filesystem;

Answer failure(const std::string& what, const stdfs::path& path, const std::error_code& error) {
  return Answer::failure("failed to " + what + " " + path.string() + ": " + error.message());
}

/** The app's own folders hold nothing larger that the page could want whole. */
constexpr std::size_t max_read_size = std::size_t{64} << 20;

Answer read_whole(const stdfs::path& path, bool as_text) {
  // The error is an errno value, which is why the generic category can turn it into a message.
  posix::FileRead read = posix::read_regular_file(path.string(), max_read_size);
  if (read.error != 0) return failure("read", path, std::error_code(read.error, std::generic_category()));
  if (as_text) return Answer::of_text(std::move(read.bytes));
  return Answer::of_bytes(std::move(read.bytes));
}

Answer run_command(const std::string& command, const stdfs::path& path, const Json& args,
                   const std::function<bool(const stdfs::path&)>& reachable) {
  std::error_code error;
  // The error code is filled but not reported: a path that cannot be examined answers false, like
  // one that is absent.
  if (command == "exists") return Answer::of(stdfs::exists(path, error));
  if (command == "read_file") return read_whole(path, false);
  if (command == "read_text_file") return read_whole(path, true);
  if (command == "read_text_file_lines") {
    auto whole = read_whole(path, true);
    // A failed read is passed on as it is, before its bytes are taken for text.
    if (whole.kind == Answer::Kind::error) return whole;
    Json lines = Json::array();
    std::istringstream in(std::string(whole.bytes.begin(), whole.bytes.end()));
    // "a\r\nb\n" gives ["a", "b"]: the carriage return is removed below, and a final newline adds
    // no empty line. An empty file gives an empty array.
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return Answer::of(lines);
  }
  if (command == "read_dir") {
    Json entries = Json::array();
    // Opening and advancing both report through error, which ends the loop. The check after it
    // then answers a failure instead of a partial listing.
    for (stdfs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
      if (!reachable(it->path())) continue;
      // The first two tests follow links, so a link to a folder has both isDirectory and isSymlink
      // true.
      entries.push_back({{"name", it->path().filename().string()},
                         {"isDirectory", it->is_directory()},
                         {"isFile", it->is_regular_file()},
                         {"isSymlink", it->is_symlink()}});
    }
    if (error) return failure("read directory", path, error);
    return Answer::of(entries);
  }
  if (command == "mkdir") {
    const Json* options = args.contains("options") ? &args["options"] : nullptr;
    // Stays null when options is absent, is not an object or has no recursive entry. That and an
    // explicit null both mean false; another non-boolean value is refused.
    const Json* flag = options && options->is_object() && options->contains("recursive") ? &(*options)["recursive"]
                                                                                           : nullptr;
    if (flag && !flag->is_null() && !flag->is_boolean()) {
      return Answer::failure("invalid args `options` for command `mkdir`: `recursive` must be a boolean, not " +
                             describe_json(*flag));
    }
    const bool recursive = flag && flag->is_boolean() && flag->get<bool>();
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error alone. create_directory also returns false there without setting an error, and the
    // failure below then supplies file_exists. An existing folder thus succeeds with recursive and
    // fails without it.
    if (recursive ? (stdfs::create_directories(path, error), !error) : stdfs::create_directory(path, error)) {
      return Answer::of(nullptr);
    }
    return failure("create directory", path, error ? error : std::make_error_code(std::errc::file_exists));
  }
  return Answer::failure("command " + command + " not supported");
}

/** File-system reads confined to the app's own folders by the configured scope. */
class FsPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "fs"; }

  void initialize(const PluginContext& context) override {
    // Only a pointer is kept, and worker tasks copy that pointer, so the configuration must
    // outlive the plug-in and its running tasks. The variables are held by value.
    scope_ = &context.config.capability.fs_scope;
    variables_ = context.folders.variables();
  }

  void handle(PluginCall call) override {
    stdfs::path path;
    try {
      path = CommandArgs(call.command, call.payload).path("path");
    } catch (const InvalidArgs& error) {
      return call.respond(Answer::failure(error.what()));
    }
    // Checked before the task is queued, so run_command starts only with a path the scope has
    // allowed.
    if (!scope_->allows(path, variables_)) {
      return call.respond(Answer::failure("forbidden path: " + path.string()));
    }
    // The task owns its command, path, arguments and variables and does not use the plug-in
    // object. The payload can be moved from here because the path has already been read out of it.
    answer_on_worker(call.respond, [command = call.command, path, args = std::move(call.payload.object),
                                    scope = scope_, variables = variables_] {
      // A listing names only what the page may reach: never a denied folder inside an allowed one.
      auto reachable = [scope, &variables](const stdfs::path& entry) { return scope->allows(entry, variables); };
      return run_command(command, path, args, reachable);
    });
  }

 private:
  const PathScope* scope_ = nullptr;
  FolderVariables variables_;
};

}  // namespace

std::unique_ptr<Plugin> fs() { return std::make_unique<FsPlugin>(); }

}  // namespace folira::framework::plugins
