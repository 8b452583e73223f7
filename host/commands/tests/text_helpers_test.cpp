/*
 * Table-driven checks of the small text functions beneath the commands: system error texts, UTF-8
 * checking and repair, trimming, and cutting a path to its folder. Each table pairs an input with
 * its exact answer, and the inputs sit on the edges where a range or rule changes.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "commands/folders.hpp"
#include "commands/os_error.hpp"
#include "commands/unicode_whitespace.hpp"
#include "commands/utf8.hpp"

namespace folira::commands {
namespace {

// Codes go in by name but the numbers in the texts are written out, so the test holds where the
// platform numbers its errors this way, as Linux does.
TEST(OsErrorText, SystemMessageThenCode) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "No such file or directory (os error 2)"},
      {EACCES, "Permission denied (os error 13)"},
      {EISDIR, "Is a directory (os error 21)"},
      {ENOSPC, "No space left on device (os error 28)"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(os_error_text(code), text);
}

// Valid and invalid neighbours are paired: U+10FFFF passes, while the next value, F4 90 80 80,
// fails on its second byte.
TEST(Utf8, ValidityFollowsTheStandard) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},                  // é
      {"\xEF\xBF\xBF", true},              // U+FFFF
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF
      {"\xC3", false},                     // cut off
      {"\xC1\xBF", false},                 // overlong two-byte
      {"\xE0\x80\xAF", false},             // overlong three-byte
      {"\xED\xBF\xBF", false},             // surrogate
      {"\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},     // five-byte form
      {"\x80", false},                     // lone continuation byte
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(is_valid_utf8(bytes), valid) << ::testing::PrintToString(bytes);
}

TEST(Utf8, ValidityHoldsWhereverACharacterFallsInALongAsciiRun) {
  const std::pair<std::string, bool> cases[] = {
      {"\xC3\xA9", true}, {"\xF0\x9F\x98\x80", true}, {"\xC3", false}, {"\xED\xBF\xBF", false}, {"\x80", false},
  };
  // The checker skips ASCII eight bytes at a time, so 0 to 17 leading letters place the character
  // at each offset within a word, after none, one or two whole words.
  for (std::size_t before = 0; before < 18; ++before) {
    for (const auto& [character, valid] : cases) {
      // Nine letters behind the character leave room for another full word, so the fast path has
      // to resume correctly after a decoded character.
      const std::string text = std::string(before, 'a') + character + std::string(9, 'b');
      EXPECT_EQ(is_valid_utf8(text), valid) << before << " " << ::testing::PrintToString(character);
      // Cut off at the very end, after the run.
      if (character.size() > 1) {
        // The first byte of each longer case announces more bytes, so alone at the end of the text
        // it must fail, even where the whole character is valid.
        EXPECT_FALSE(is_valid_utf8(std::string(before, 'a') + character.substr(0, 1)));
      }
    }
  }
}

TEST(Utf8, IllFormedPartsBecomeReplacementCharacters) {
  // In E2 82 x the first two bytes begin a three-byte character and x breaks it, so both fall
  // under one replacement and x is kept. In ED A0 80 the second byte is already out of range, so
  // each byte is replaced by itself.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Docs\\\xC3\xA9.folira", "C:\\Docs\\\xC3\xA9.folira"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE2\x82" "x", "\xEF\xBF\xBD" "x"},                      // one well-formed start, one replacement
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is three bad bytes
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(to_valid_utf8(bytes), text);
}

TEST(UnicodeWhitespace, TrimsEveryWhiteSpaceCharacterAtBothEnds) {
  // All 25 characters with the White_Space property, from one to three bytes long, so trimming
  // must step by characters and not by bytes.
  const std::string every_space =
      "\t\n\v\f\r \xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x81\xE2\x80\x82\xE2\x80\x83\xE2\x80\x84"
      "\xE2\x80\x85\xE2\x80\x86\xE2\x80\x87\xE2\x80\x88\xE2\x80\x89\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9"
      "\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80";
  const std::pair<std::string, std::string> cases[] = {
      {every_space + "a b" + every_space, "a b"},
      {every_space, ""},
      {"\xE2\x80\x8B" "x", "\xE2\x80\x8B" "x"},  // zero-width space is not white space
      {"\xE1\xA0\x8E" "x", "\xE1\xA0\x8E" "x"},  // nor is the Mongolian vowel separator
      {" \xFF ", "\xFF"},                        // a stray byte counts as text
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim_unicode_whitespace(text), trimmed);
}

TEST(ParentDir, CutsTheLastComponent) {
  // An empty parent and no parent differ: a bare file name has the parent "", while the root and
  // the empty path have none. Repeated and trailing slashes do not count as components.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"/home/u/Docs/New/a.folira", "/home/u/Docs/New"},
      {"a.folira", ""},
      {"docs/a.folira", "docs"},
      {"/a.folira", "/"},
      {"docs//a.folira", "docs"},
      {"docs/sub/", "docs"},
      {"/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(parent_dir_of(path), parent) << path;
}

}  // namespace
}  // namespace folira::commands
