/*
 * Tests how the dispatcher matches names, runs bodies on other threads, reports bad arguments and
 * keeps waiting programs away from the workers. The fixture's dispatch waits for the answer and
 * notes the thread that gave it, while start further down returns a future, so that many calls can
 * be pending at once. Both hand the dispatcher references to state and folders that must outlive
 * the running commands.
 */
#include "command_table.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "commands/current_path.hpp"
#include "framework/app_folders.hpp"
#include "framework/managed_state.hpp"

namespace folira::app {
namespace {

using framework::Answer;
using framework::Json;

// Each test gets a fresh state, so a current path set in one is not seen in another.
class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() { state_.manage<commands::AppState>(); }

  // When handled is false, the answer and the thread id are just default values.
  struct Outcome {
    bool handled;
    Answer answer;
    std::thread::id thread;
  };

  Outcome dispatch(const std::string& name, Json args) {
    auto promise = std::make_shared<std::promise<std::pair<Answer, std::thread::id>>>();
    auto future = promise->get_future();
    framework::InvokeRequest request{name,
                                     framework::InvokePayload{std::move(args), std::nullopt, {}, false},
                                     framework::Responder([promise](Answer answer) {
                                       // The id is taken inside the responder, so it names the
                                       // thread that answered and not the one that waits.
                                       promise->set_value({std::move(answer), std::this_thread::get_id()});
                                     }),
                                     state_, folders_};
    // Must return before the wait below: this request still holds the promise, and with no command
    // started get() would block forever.
    if (!command_dispatcher(request)) return {false, {}, {}};
    auto [answer, thread] = future.get();
    return {true, std::move(answer), thread};
  }

  framework::StateRegistry state_;
  framework::AppFolders folders_;
};

// The list is exact and ordered, so adding, removing or moving a command means changing it here as
// well.
TEST_F(DispatcherTest, TheTableHoldsTheEighteenCommands) {
  std::vector<std::string_view> names;
  for (const auto& command : command_table()) names.push_back(command.name);
  EXPECT_EQ(names, (std::vector<std::string_view>{
                       "read_folira_file", "read_docx_file", "read_text_file", "write_folira_file", "write_docx_file",
                       "write_text_file", "read_image_file", "recent_files_get", "recent_files_add",
                       "recent_files_clear", "recent_files_remove", "path_exists", "last_dir_get", "last_dir_set",
                       "set_current_path", "get_current_path", "print_file", "open_url"}));
}

TEST_F(DispatcherTest, MatchesNamesExactly) {
  // In turn: other case, a trailing blank, a mere prefix, an empty name and a plug-in call.
  for (const char* name : {"Read_Text_File", "read_text_file ", "read_text", "", "plugin:dialog|open"}) {
    EXPECT_FALSE(dispatch(name, Json::object()).handled) << name;
  }
}

TEST_F(DispatcherTest, RunsBodiesOnAWorkerAndAnswersOnce) {
  auto set = dispatch("set_current_path", Json{{"path", "C:\\Docs\\A.folira"}});
  ASSERT_TRUE(set.handled);
  EXPECT_NE(set.thread, std::this_thread::get_id());
  EXPECT_EQ(set.answer.value, nullptr);
  // The second call sees the path stored by the first, since both use the fixture's state.
  EXPECT_EQ(dispatch("get_current_path", Json::object()).answer.value, "C:\\Docs\\A.folira");
  // Leaving the key out counts as null and clears the path, which the next call confirms.
  EXPECT_EQ(dispatch("set_current_path", Json::object()).answer.value, nullptr);
  EXPECT_EQ(dispatch("get_current_path", Json::object()).answer.value, nullptr);
}

TEST_F(DispatcherTest, TheFirstFailingArgumentDecidesAndTheBodyDoesNotRun) {
  // Both keys are missing, yet the error names extension alone, because it is read first.
  auto both_missing = dispatch("last_dir_set", Json::object());
  EXPECT_EQ(both_missing.answer.kind, Answer::Kind::error);
  EXPECT_EQ(both_missing.answer.error,
            "invalid args `extension` for command `last_dir_set`: command last_dir_set missing required key extension");

  const auto target = std::filesystem::temp_directory_path() / "dispatcher-never-written.docx";
  // The path is valid, so contents decides. A byte holds 0 to 255: the 1 passes and 256 is the
  // first value too large.
  auto bad_bytes = dispatch("write_docx_file", Json{{"path", target.string()}, {"contents", {1, 256}}});
  EXPECT_EQ(bad_bytes.answer.error,
            "invalid args `contents` for command `write_docx_file`: invalid value: integer `256`, expected u8");
  // The missing file shows that the write was not reached after the bad argument.
  EXPECT_FALSE(std::filesystem::exists(target));

  // The path may be absent, but a value of the wrong type is still an error.
  auto bad_path = dispatch("set_current_path", Json{{"path", 5}});
  EXPECT_EQ(bad_path.answer.kind, Answer::Kind::error);
}

}  // namespace
}  // namespace folira::app

namespace folira::app {
namespace {

/** Starts a command without waiting; the future gets its answer. */
std::future<Answer> start(framework::StateRegistry& state, const framework::AppFolders& folders, const std::string& name,
                          Json args) {
  auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  framework::InvokeRequest request{name, framework::InvokePayload{std::move(args), std::nullopt, {}, false},
                                   framework::Responder([promise](Answer answer) { promise->set_value(std::move(answer)); }),
                                   state, folders};
  // If nothing is started, the promise dies with the request and the future throws on get()
  // instead of hanging.
  EXPECT_TRUE(command_dispatcher(request));
  return future;
}

// Starts more prints than there are workers, each held by a fake opener, and checks that an
// ordinary command is still answered. Then it releases the openers and expects every print to
// succeed.
TEST(DispatcherLanes, AProgramThatRunsOnLeavesTheWorkersFree) {
  framework::StateRegistry state;
  state.manage<commands::AppState>();
  framework::AppFolders folders;
  const std::string dir = ::testing::TempDir() + "folira-lanes-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // A desktop opener that holds each print until the test lets it go, as a program left open would.
  const std::string release = dir + "/release";
  // Opening a FIFO for reading blocks until someone opens it for writing, which is what holds the
  // scripts.
  ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
  const std::string opener = dir + "/xdg-open";
  {
    // The inner block closes the file before it is run, so its text is flushed and the system does
    // not refuse to execute a file still open for writing.
    std::ofstream script(opener);
    script << "#!/bin/sh\nread line < '" << release << "'\n";
  }
  // A newly written file is not executable; this adds the owner's execute bit.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // Kept for restoring at the end. The test folder goes in front, so its xdg-open is found before
  // an installed one.
  const std::string path_before = ::getenv("PATH");
  ::setenv("PATH", (dir + ":" + path_before).c_str(), 1);
  const std::string printed = dir + "/doc.txt";
  std::ofstream(printed) << "x";

  // More waiting prints than there are workers: none of them may hold one.
  std::vector<std::future<Answer>> waiting;
  // With 8 hardware threads this starts 10 prints. The call may return 0 when the number is
  // unknown, and then there are still 2.
  for (unsigned i = 0; i < std::thread::hardware_concurrency() + 2; ++i) {
    waiting.push_back(start(state, folders, "print_file", {{"path", printed}}));
  }
  auto other = start(state, folders, "path_exists", {{"path", dir}});
  // If the prints held the workers, this call would stay queued, since nothing releases them yet.
  ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "a waiting print held the workers";
  EXPECT_EQ(other.get().value, Json(true));
  // A wait of zero only polls: timeout means the print is still pending, so the check above really
  // ran beside held prints.
  for (auto& print : waiting) EXPECT_EQ(print.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  // Each held opener ends once it reads a line; every print is then answered.
  const int writer = ::open(release.c_str(), O_RDWR | O_CLOEXEC);
  // Opened for reading and writing, the FIFO does not block on Linux even with no reader there.
  // Keeping it open until the prints are answered also keeps unread lines from being dropped.
  ASSERT_GE(writer, 0);
  // One newline per print. The shell's read takes a pipe byte by byte, so a script uses up its own
  // line and leaves the rest for the others.
  const std::string lines(waiting.size(), '\n');
  ASSERT_EQ(::write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  for (auto& print : waiting) {
    // The bound turns a print that never ends into a failure instead of a hanging test.
    ASSERT_EQ(print.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(print.get().value, Json(nullptr));
  }
  ::close(writer);
  ::setenv("PATH", path_before.c_str(), 1);
  // Removed last, because the openers need the script and the FIFO until they have ended.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace folira::app
