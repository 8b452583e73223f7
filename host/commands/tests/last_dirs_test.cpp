/*
 * Checks the store that remembers one folder per file type, from the spelling of a key up to the
 * get and set commands. Free tests pin down key normalising, parsing and the saved bytes; the
 * fixture then runs the commands on a file of its own. Parsing keeps keys as they stand, while the
 * commands normalise the type they are given, and several cases below depend on that difference.
 */
#include "commands/last_dirs.hpp"

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace folira::commands {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

// White space goes first, then leading dots, then A-Z turn to lower case, and an empty result
// becomes "default". So " . " trims to ".", loses the dot and ends as "default", while a trailing
// dot as in "md." stays.
TEST(NormalizeDirKey, TrimsDropsLeadingDotsAndLowersAscii) {
  const std::pair<std::string, std::string> cases[] = {
      {".folira", "folira"},
      {"folira", "folira"},
      {"..Folira", "folira"},
      {" .FOLIRA ", "folira"},
      {"\t\xE3\x80\x80.FOLIRA\xC2\xA0\n", "folira"},  // ideographic and no-break spaces
      {"\xC2\x85.md\xE2\x80\xA9", "md"},
      {"", "default"},
      {"   ", "default"},
      {"...", "default"},
      {" . ", "default"},
      {". md", " md"},                           // the blank was not at the start when trimming
      {"TAR.GZ", "tar.gz"},
      {"md.", "md."},
      {"\xC3\x84" "BC", "\xC3\x84" "bc"},        // Ä stays as it is
      {"\xE2\x80\x8B" "md", "\xE2\x80\x8B" "md"},  // zero-width space is not white space
  };
  for (const auto& [extension, key] : cases) EXPECT_EQ(normalize_dir_key(extension), key) << extension;
}

// One bad value refuses the whole text: {"md":"x","txt":5} yields no "md" either. A refusal and a
// valid "{}" both give an empty map, so a caller cannot tell them apart.
TEST(LastDirsLoader, AcceptedAndRefusedForms) {
  struct Case {
    const char* name;
    std::string text;
    LastDirs dirs;
  };
  const Case cases[] = {
      {"object of strings", R"({"folira":"C:\\Docs","docx":"D:\\Work"})", {{"folira", "C:\\Docs"}, {"docx", "D:\\Work"}}},
      {"white space around", "\n {\"md\":\"\"} \r\n", {{"md", ""}}},
      {"repeated key: later wins", R"({"md":"first","txt":"t","md":"second"})", {{"md", "second"}, {"txt", "t"}}},
      {"keys used as they stand", R"({"DOCX":"x"," .md":"y"})", {{"DOCX", "x"}, {" .md", "y"}}},
      {"empty object", "{}", {}},
      {"array root", R"([{"md":"x"}])", {}},
      {"number value", R"({"md":"x","txt":5})", {}},
      {"null value", R"({"md":null})", {}},
      {"object value", R"({"md":{"dir":"x"}})", {}},
      {"trailing text", R"({"md":"x"}])", {}},
      {"byte-order mark", "\xEF\xBB\xBF{\"md\":\"x\"}", {}},
      {"not JSON", "md=x", {}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_last_dirs(c.text), c.dirs) << c.name;
}

// Members are written in key order, so "docx" precedes "folira" although the case lists it second.
// There is no newline after the closing brace.
TEST(LastDirsWriter, WrittenFormIsByteExact) {
  TempDir dir;
  const std::string file = dir / "last_dirs.json";
  const std::pair<LastDirs, std::string> cases[] = {
      {{{"folira", "C:\\Docs"}, {"docx", "D:\\Work"}}, "{\n  \"docx\": \"D:\\\\Work\",\n  \"folira\": \"C:\\\\Docs\"\n}"},
      {{{"default", ""}}, "{\n  \"default\": \"\"\n}"},
      {{}, "{}"},
  };
  for (const auto& [dirs, text] : cases) {
    // The cases share one file, so each save must replace the longer or shorter text of the case
    // before it.
    ASSERT_TRUE(save_last_dirs(file, dirs).ok());
    EXPECT_EQ(read_file(file), text);
    EXPECT_EQ(load_last_dirs(file), dirs);
  }
}

class LastDirsCommands : public ::testing::Test {
 protected:
  std::string file() const { return dir_ / "app.qirokelvane.qirofolira/last_dirs.json"; }
  // A failed command is recorded as a test failure and then answered as nullopt, so value() is not
  // called on an error.
  std::optional<std::string> get(const std::string& extension) const {
    const Result<std::optional<std::string>> folder = last_dir_get(app_data_, extension);
    EXPECT_TRUE(folder.ok());
    return folder.ok() ? folder.value() : std::nullopt;
  }
  // ASSERT_TRUE returns from this helper only; the calling test is marked failed but carries on.
  void set(const std::string& extension, const std::string& folder) const {
    ASSERT_TRUE(last_dir_set(app_data_, extension, folder).ok());
  }

  TempDir dir_;
  // The folder is only named here, not created, which lets a test see the command create it. dir_
  // has to be declared first, because members are initialised in declaration order.
  AppDataDir app_data_{[folder = dir_.path() / "app.qirokelvane.qirofolira"]() -> Result<std::filesystem::path> {
    return folder;
  }};
};

TEST_F(LastDirsCommands, WithoutFileGetAnswersNullAndCreatesOnlyTheFolder) {
  EXPECT_EQ(get("folira"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "app.qirokelvane.qirofolira"));
  EXPECT_FALSE(std::filesystem::exists(file()));
  set("md", "/home/u/notes");
  EXPECT_EQ(read_file(file()), "{\n  \"md\": \"/home/u/notes\"\n}");
}

TEST_F(LastDirsCommands, EverySpellingOfATypeMeetsOneKey) {
  set("folira", "/docs");
  for (const char* spelling : {"folira", ".folira", " .FOLIRA ", "Folira"}) EXPECT_EQ(get(spelling), "/docs") << spelling;
  set(".md", "/notes");
  EXPECT_EQ(get("md"), "/notes");
  set(" .. ", "/anything");
  EXPECT_EQ(get(""), "/anything");
  // Reading the file directly shows that keys are normalised before they are stored: " .. " was
  // saved as "default".
  EXPECT_EQ(load_last_dirs(file()), (LastDirs{{"folira", "/docs"}, {"md", "/notes"}, {"default", "/anything"}}));
}

TEST_F(LastDirsCommands, FolderIsStoredAsSentAndTheLastSetWins) {
  set("txt", "/first");
  set("TXT", "/second");
  EXPECT_EQ(get("txt"), "/second");
  set("docx", "");
  // An empty folder is a stored value and must stay distinct from nullopt, the answer for a type
  // with no entry.
  EXPECT_EQ(get("docx"), std::optional<std::string>(""));
  set("docx", "not a folder at all");
  EXPECT_EQ(get("docx"), "not a folder at all");
}

TEST_F(LastDirsCommands, HandWrittenKeysStayButAreNeverMatched) {
  std::filesystem::create_directories(dir_.path() / "app.qirokelvane.qirofolira");
  write_file(file(), R"({"DOCX":"/hand","md":"/a","md":"/b"})");
  // The lookup is for "docx", which the hand-written "DOCX" does not equal.
  EXPECT_EQ(get("DOCX"), std::nullopt);
  EXPECT_EQ(get("md"), "/b");
  set("txt", "/t");
  // A set rewrites the whole map: the unmatched key survives, and the repeated "md" shrinks to its
  // later value.
  EXPECT_EQ(load_last_dirs(file()), (LastDirs{{"DOCX", "/hand"}, {"md", "/b"}, {"txt", "/t"}}));
}

TEST_F(LastDirsCommands, MalformedFileIsReplacedByAMapOfOneMember) {
  for (const char* text : {R"([{"md":"/a"}])", R"({"md":5})", "garbage"}) {
    std::filesystem::create_directories(dir_.path() / "app.qirokelvane.qirofolira");
    write_file(file(), text);
    EXPECT_EQ(get("md"), std::nullopt) << text;
    set("txt", "/t");
    EXPECT_EQ(read_file(file()), "{\n  \"txt\": \"/t\"\n}") << text;
  }
}

}  // namespace
}  // namespace folira::commands
