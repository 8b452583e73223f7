/*
 * Checks how a file is sent to print and how an address is opened, with a small shell script in
 * place of the desktop program. The script records its arguments in the test's temporary folder,
 * and the tests compare them with what the caller passed. Printing waits for the program and
 * reports how it ended, while opening an address returns once it has started, so those tests must
 * poll for the record. Refusals and failed starts are told apart by the exact error text.
 */
#include "commands/shell_actions.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "commands/program_launch.hpp"
#include "temp_dir.hpp"

namespace folira::commands {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

/**
 * A stand-in for the desktop opener: records how many arguments it got and the
 * first one, waits a moment, and ends with the given code.
 */
std::string write_opener(const TempDir& dir, const std::string& body_before_exit, int exit_code) {
  // The count goes to a ".part" file, then the argument is written, and only then is the count
  // renamed. Once "arg-count" exists, both records are therefore complete. The extra body runs
  // after the recording, so a sleep or kill in it cannot lose them. Paths are pasted between
  // single quotes, so the folder's own path must not hold one.
  const std::string opener = dir / "opener";
  write_file(opener, "#!/bin/sh\n"
                     "printf '%s' \"$#\" > '" + (dir / "arg-count") + ".part'\n"
                     "printf '%s' \"$1\" > '" + (dir / "arg") + "'\n"
                     "mv '" + (dir / "arg-count") + ".part' '" + (dir / "arg-count") + "'\n" +
                     body_before_exit + "\nexit " + std::to_string(exit_code) + "\n");
  ::chmod(opener.c_str(), 0755);
  return opener;
}

/** The arguments the stand-in recorded, once it has recorded them. */
std::pair<std::string, std::string> wait_for_call(const TempDir& dir) {
  // The limit keeps a program that never started from hanging the test; after it, the files are
  // read whether they exist or not.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(dir / "arg-count") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {read_file(dir / "arg-count"), read_file(dir / "arg")};
}

TEST(PrintFile, HandsThePathOverAsOneArgumentAndWaits) {
  TempDir dir;
  // The name mixes quotes, spaces, a command substitution and a wildcard. A count of 1 and an
  // identical path show that no shell split or expanded it.
  const std::string path = dir / "it's a \"doc\"; $(touch pwned) `x` *.txt";
  write_file(path, "x");
  // The marker appears only after the sleep, so it can exist on return only if the call waited for
  // the program.
  const std::string opener = write_opener(dir, "sleep 0.3; touch '" + (dir / "finished") + "'", 0);

  ASSERT_TRUE(print_file_with(path, opener).ok());
  EXPECT_TRUE(std::filesystem::exists(dir / "finished")) << "print_file answered before the program ended";
  EXPECT_EQ(wait_for_call(dir), std::make_pair(std::string("1"), path));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(PrintFile, ANameLikeAnOptionReachesTheOpenerAsAFile) {
  TempDir dir;
  // The names must be relative to look like options, so the test moves into the folder. The
  // working directory belongs to the whole process and is put back at the end.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  for (const std::string name : {"--help", "-n", "--manual"}) {
    write_file(dir / name, "x");
    // Drops the record of the round before, which would otherwise satisfy wait_for_call at once.
    // In the first round there is none, and remove then just returns false.
    std::filesystem::remove(dir / "arg-count");
    ASSERT_TRUE(print_file_with(name, write_opener(dir, "", 0)).ok()) << name;
    // The added "./" still names the same file but no longer starts with a dash.
    EXPECT_EQ(wait_for_call(dir), std::make_pair(std::string("1"), "./" + name));
  }
  std::filesystem::current_path(previous);
}

TEST(PrintFile, NonZeroEndIsReported) {
  const std::pair<int, const char*> cases[] = {
      {1, "print command exited with exit code: 1"},
      {2, "print command exited with exit code: 2"},
      {255, "print command exited with exit code: 255"},
  };
  for (const auto& [code, text] : cases) {
    TempDir dir;
    write_file(dir / "doc.txt", "x");
    EXPECT_EQ(print_file_with(dir / "doc.txt", write_opener(dir, "", code)).error(), text);
  }
  TempDir dir;
  write_file(dir / "doc.txt", "x");
  // The script kills its own shell before it reaches "exit 0", so the end is reported as a signal
  // and not as a code.
  EXPECT_EQ(print_file_with(dir / "doc.txt", write_opener(dir, "kill -9 $$", 0)).error(),
            "print command exited with signal: 9 (SIGKILL)");
}

TEST(PrintFile, FailureToHandOverIsReported) {
  TempDir dir;
  write_file(dir / "doc.txt", "x");
  const std::string opener = write_opener(dir, "", 0);
  // A missing file and a missing opener give the same text, so the absent "arg-count" is what
  // shows that the file was checked before anything started.
  EXPECT_EQ(print_file_with(dir / "missing.txt", opener).error(),
            "could not invoke print: No such file or directory (os error 2)");
  EXPECT_FALSE(std::filesystem::exists(dir / "arg-count")) << "nothing was started for a missing file";
  EXPECT_EQ(print_file_with(dir / "doc.txt", dir / "no-such-opener").error(),
            "could not invoke print: No such file or directory (os error 2)");
  // Written without the chmod that write_opener does, so the file exists but cannot be executed.
  write_file(dir / "not-executable", "#!/bin/sh\n");
  EXPECT_EQ(print_file_with(dir / "doc.txt", dir / "not-executable").error(),
            "could not invoke print: Permission denied (os error 13)");
}

// The value is taken as unsigned: 0x7FFFFFFF is still printed in decimal, and from 0x80000000 on
// the text is lower-case hexadecimal.
TEST(ExitStatusText, DecimalUnlessTheHighBitIsSet) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1, "exit code: 1"},
      {259, "exit code: 259"},
      {0x7FFFFFFF, "exit code: 2147483647"},
      {0x80000000, "exit code: 0x80000000"},
      {0xC0000005, "exit code: 0xc0000005"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(exit_status_text(code), text);
}

// The scheme is compared without regard to case, but the address is passed on as typed. Only the
// ends are trimmed, so the space in "q=A B" stays, inside a single argument.
TEST(OpenUrl, AllowedSchemesAreHandedOverTrimmedInTheCallersCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"  HTTPS://Example.COM/Path?q=A B  ", "HTTPS://Example.COM/Path?q=A B"},
      {"\xE3\x80\x80http://x.test/\xC2\xA0", "http://x.test/"},
      {"http:", "http:"},
      {"MailTo:ada@example.com", "MailTo:ada@example.com"},
      {"https://x.test/$(touch pwned);`id`", "https://x.test/$(touch pwned);`id`"},
  };
  for (const auto& [url, handed] : cases) {
    TempDir dir;
    ASSERT_TRUE(open_url_with(url, write_opener(dir, "", 0)).ok()) << url;
    EXPECT_EQ(wait_for_call(dir), std::make_pair(std::string("1"), handed));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  }
}

TEST(OpenUrl, DoesNotWaitForTheProgram) {
  TempDir dir;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(open_url_with("https://x.test", write_opener(dir, "sleep 2", 0)).ok());
  // The script sleeps for 2 seconds, so returning within 1 shows that the call did not wait for
  // it.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(wait_for_call(dir).second, "https://x.test");
}

// The error names the address after trimming but in its own letter case, so blank input leaves
// nothing after the colon and space. "https//x.test" is refused because it has no colon to end a
// scheme.
TEST(OpenUrl, OtherSchemesAreRefusedAndNeverHandedOver) {
  const std::pair<std::string, std::string> cases[] = {
      {"javascript:alert(1)", "javascript:alert(1)"},
      {" ftp://files.test/a ", "ftp://files.test/a"},
      {"example.com", "example.com"},
      {"", ""},
      {" \t\xE2\x80\x83 ", ""},
      {"\xE2\x80\x8Bhttp://x.test", "\xE2\x80\x8Bhttp://x.test"},  // zero-width space is not trimmed
      {"https//x.test", "https//x.test"},
      {"data:text/html,<b>x</b>", "data:text/html,<b>x</b>"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {" FILE:///etc/passwd", "FILE:///etc/passwd"},
      {"\tFile://localhost/etc/passwd\n", "File://localhost/etc/passwd"},
  };
  // With an opener that cannot start, only a refusal before any hand-over gives this text.
  for (const auto& [url, named] : cases) {
    EXPECT_EQ(open_url_with(url, "/nonexistent/opener").error(), "refusing to open URL with disallowed scheme: " + named);
  }
}

// The s suffix keeps the bytes after the NUL, which a plain literal would lose. A NUL is not
// trimmed as white space, and a leading one gets this text and not the one about schemes, so the
// NUL is looked for first.
TEST(OpenUrl, AnAddressHoldingANulIsRefusedAndNeverHandedOver) {
  using namespace std::string_literals;
  // Each would reach the opener cut at the NUL, as an address that passed no check: a file's.
  const std::pair<std::string, std::string> cases[] = {
      {"https://ok\0file:///etc/passwd"s, "https://ok\0file:///etc/passwd"s},
      {" http://x.test/\0 "s, "http://x.test/\0"s},
      {"\0https://x.test"s, "\0https://x.test"s},
  };
  for (const auto& [url, named] : cases) {
    EXPECT_EQ(open_url_with(url, "/nonexistent/opener").error(), "refusing to open URL holding a NUL character: " + named);
  }
}

// Although the call does not wait for the program to end, a failed start still reaches the caller
// as an error.
TEST(OpenUrl, FailureToStartIsReported) {
  TempDir dir;
  EXPECT_EQ(open_url_with("https://x.test", dir / "no-such-opener").error(),
            "could not invoke shell open: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace folira::commands
