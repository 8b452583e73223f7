// The command table against the manifest the page is built from: a command or
// argument key renamed on one side only fails here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include <nlohmann/json.hpp>

#include "command_table.hpp"
#include "commands/current_path.hpp"
#include "config_files.hpp"
#include "framework/app_folders.hpp"
#include "framework/managed_state.hpp"

namespace folira::app {
namespace {

using framework::Answer;
using framework::Json;
using Manifest = nlohmann::ordered_json;
namespace stdfs = std::filesystem;

// Parsed once, on the first call. The ordered JSON type matters: the default one sorts keys, which
// would lose the command and argument order that the tests compare.
const Manifest& manifest_commands() {
  static const Manifest commands = Manifest::parse(config_files::commands).at("commands");
  return commands;
}

// Gives each test its own state and a temporary folder holding one sample file. The process id in
// the folder's name keeps test processes running at the same time apart.
class CommandContract : public ::testing::Test {
 protected:
  CommandContract() : folder_(stdfs::temp_directory_path() / ("folira-contract-" + std::to_string(::getpid()))) {
    stdfs::create_directories(folder_);
    std::ofstream(folder_ / "sample.txt") << "text";
    state_.manage<commands::AppState>();
    folders_.config = folder_ / "config";
  }
  ~CommandContract() override { stdfs::remove_all(folder_); }

  // Sends one call through the real dispatcher and blocks until its answer arrives. The promise is
  // shared because it cannot be copied, while the responder runs on another thread. An unknown
  // command returns at once, as nothing would ever fulfil the promise.
  Answer dispatch(const std::string& name, Json args) {
    auto promise = std::make_shared<std::promise<Answer>>();
    auto answer = promise->get_future();
    framework::InvokeRequest request{name, framework::InvokePayload{std::move(args), std::nullopt, {}, false},
                                     framework::Responder([promise](Answer a) { promise->set_value(std::move(a)); }),
                                     state_, folders_};
    if (!command_dispatcher(request)) return Answer::failure("not handled");
    return answer.get();
  }

  /** A value of the type that the body accepts and that starts no program. */
  Json valid_value(const std::string& key, const std::string& type) const {
    // The numbers 104 and 105 are the bytes of "hi".
    if (type == "bytes") return Json::array({104, 105});
    if (type == "string | null") return nullptr;
    if (key == "extension") return "txt";
    if (key == "dir") return folder_.string();
    if (key == "url") return "ftp://example.invalid/";
    // Other string keys, contents included, get the path of the sample file, so commands that read
    // have a file to find.
    return (folder_ / "sample.txt").string();
  }

  // A string is wrong where bytes are expected, and the number 5 is wrong for the string types,
  // the nullable one included.
  static Json wrong_value(const std::string& type) { return type == "bytes" ? Json("not bytes") : Json(5); }

  stdfs::path folder_;
  framework::StateRegistry state_;
  framework::AppFolders folders_;
};

// Comparing vectors checks the order as well as the names, so moving a command on one side fails
// too.
TEST_F(CommandContract, TheTableHoldsTheManifestsCommandsInItsOrder) {
  std::vector<std::string> table, listed;
  for (const auto& command : command_table()) table.emplace_back(command.name);
  for (const auto& [name, spec] : manifest_commands().items()) listed.push_back(name);
  EXPECT_EQ(table, listed);
}

// Builds the arguments up one key at a time. For last_dir_set, an empty object must report
// extension missing, a numeric extension must report its type, and once extension is valid the
// same two checks follow for dir. This works because the first failing argument decides. Every
// call made here has a missing or wrong argument, so no body runs and even print_file can be
// included.
TEST_F(CommandContract, EachCommandReadsTheManifestsKeysInOrderWithTheirTypes) {
  for (const auto& [name, spec] : manifest_commands().items()) {
    Json args = Json::object();
    for (const auto& [key, type_json] : spec.at("args").items()) {
      const std::string type = type_json.get<std::string>();
      const std::string prefix = "invalid args `" + key + "` for command `" + name + "`: ";
      // A nullable key may be left out without an error, so dispatching without it would run the
      // body.
      if (type != "string | null") {
        EXPECT_EQ(dispatch(name, args).error, prefix + "command " + name + " missing required key " + key);
      }
      Json wrong = args;
      wrong[key] = wrong_value(type);
      const std::string error = dispatch(name, wrong).error;
      // The start and the end of the message are compared; the middle, which describes the value
      // found, is left open.
      EXPECT_TRUE(error.starts_with(prefix + "invalid type")) << error;
      EXPECT_TRUE(error.ends_with(type == "bytes" ? "expected a sequence" : "expected a string")) << error;
      args[key] = valid_value(key, type);
    }
  }
}

// Tells whether an answer has the form the manifest names. A failure answer fits none of them.
bool has_form(const Answer& answer, const std::string& form) {
  if (form == "bytes") return answer.kind == Answer::Kind::bytes;
  // A string may travel raw (the page reads it as the same string).
  if (form == "string" && answer.kind == Answer::Kind::text) return true;
  if (answer.kind != Answer::Kind::value) return false;
  const Json& value = answer.value;
  if (form == "null") return value.is_null();
  if (form == "boolean") return value.is_boolean();
  if (form == "string") return value.is_string();
  if (form == "string | null") return value.is_string() || value.is_null();
  if (form == "RecentEntry[]") {
    if (!value.is_array()) return false;
    for (const auto& entry : value) {
      // An entry must have exactly two members. A missing key reads as null here and so fails the
      // string check.
      if (entry.size() != 2 || !entry.value("path", Json()).is_string() || !entry.value("ts", Json()).is_string()) {
        return false;
      }
    }
    return true;
  }
  // A form not handled above is reported by itself, so that a new one in the manifest gets a check
  // here.
  ADD_FAILURE() << "an answer form the manifest should not name: " << form;
  return false;
}

TEST_F(CommandContract, EachCommandAnswersInTheManifestsForm) {
  // The calls share one state and one config folder, so earlier commands can affect what later
  // ones find.
  for (const auto& [name, spec] : manifest_commands().items()) {
    // Their success starts a program; their keys are held above.
    if (name == "print_file" || name == "open_url") continue;
    Json args = Json::object();
    for (const auto& [key, type] : spec.at("args").items()) args[key] = valid_value(key, type.get<std::string>());
    const Answer answer = dispatch(name, args);
    // The error text is printed because a failing command also ends up here, as an answer of the
    // wrong form.
    EXPECT_TRUE(has_form(answer, spec.at("answer").get<std::string>())) << name << ": " << answer.error;
  }
}

}  // namespace
}  // namespace folira::app
