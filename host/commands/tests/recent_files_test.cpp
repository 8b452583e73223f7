/*
 * Checks the list of recently used files, an ordered run of path and time pairs with the newest
 * first. The tests climb from parsing text, through loading and saving a file, to the commands
 * that get, add, remove and clear. Each command test works in its own temporary folder and often
 * compares the command's answer with what was left on disk. Reading accepts several JSON shapes,
 * but saving produces just one, so a change also converts the file.
 */
#include "commands/recent_files.hpp"
#include "commands/app_data_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "temp_dir.hpp"

namespace folira::commands {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The callback holds its own copy of the path and does not create the folder, so a test can watch
// a command do it.
AppDataDir app_data_in(const TempDir& dir) {
  return AppDataDir{[folder = dir.path() / "app.qirokelvane.qirofolira"]() -> Result<std::filesystem::path> { return folder; }};
}

// For example, 2 levels give "[[]]". The loader test uses it to reach the nesting limit exactly.
std::string nested_arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

const RecentList kOne = {{"a", "t"}};

// Reading is all or nothing: one bad entry empties the list, even when the entries before it are
// good.
TEST(RecentFilesLoader, AcceptedAndRefusedForms) {
  struct Case {
    const char* name;
    std::string text;
    RecentList list;  // empty: the text reads as no list
  };
  // The depth cases count the root object, the entries array and the entry object as 3 levels, so
  // 124 more make 127, which is accepted, and 125 more make 128, which is refused. Repeated names
  // are refused only where the reader uses them: a second "path" in an entry empties the list, but
  // the same repeat inside a skipped member does no harm.
  const Case cases[] = {
      {"object root", R"({"entries":[{"path":"a","ts":"t"}]})", kOne},
      {"JSON white space around", " \t\r\n{\"entries\":[{\"path\":\"a\",\"ts\":\"t\"}]}\n\r\t ", kOne},
      {"one-element array root", R"([[{"path":"a","ts":"t"}]])", kOne},
      {"two-element entry arrays", R"({"entries":[["a","t"],["b","u"]]})", {{"a", "t"}, {"b", "u"}}},
      {"both entry forms mixed", R"([[["a","t"],{"ts":"u","path":"b"}]])", {{"a", "t"}, {"b", "u"}}},
      {"other members skipped", R"({"x":{"deep":[1,{"y":null}]},"entries":[{"path":"a","n":1,"ts":"t"}],"z":true})", kOne},
      {"repeated skipped members", R"({"x":1,"x":2,"entries":[{"path":"a","ts":"t","q":{"r":1,"r":2},"q":0}]})", kOne},
      {"values taken as they are", R"({"entries":[["","not a time"],["a","t"],["a","t"]]})", {{"", "not a time"}, {"a", "t"}, {"a", "t"}}},
      {"escapes decoded", R"({"entries":[["C:\\Docs\\caf\u00e9 \"1\"","t"]]})", {{"C:\\Docs\\caf\xC3\xA9 \"1\"", "t"}}},
      {"127 levels deep", R"({"entries":[{"path":"a","ts":"t","x":)" + nested_arrays(124) + "}]}", kOne},
      {"128 levels deep", R"({"entries":[{"path":"a","ts":"t","x":)" + nested_arrays(125) + "}]}", {}},
      {"not JSON", "entries: a", {}},
      {"empty text", "", {}},
      {"trailing text", R"({"entries":[["a","t"]]} x)", {}},
      {"second root value", R"({"entries":[["a","t"]]}{})", {}},
      {"byte-order mark", "\xEF\xBB\xBF{\"entries\":[[\"a\",\"t\"]]}", {}},
      {"comment", R"({"entries":[["a","t"]]} /* note */)", {}},
      {"ts missing in one entry", R"({"entries":[["a","t"],{"path":"b"}]})", {}},
      {"ts as a number", R"({"entries":[{"path":"a","ts":5}]})", {}},
      {"path as null", R"({"entries":[{"path":null,"ts":"t"}]})", {}},
      {"two entries members", R"({"entries":[["a","t"]],"entries":[["a","t"]]})", {}},
      {"repeated path", R"({"entries":[{"path":"a","path":"b","ts":"t"}]})", {}},
      {"repeated ts", R"({"entries":[{"path":"a","ts":"t","ts":"u"}]})", {}},
      {"repeated path under an array root", R"([[["a","t"],{"path":"b","ts":"u","path":"c"}]])", {}},
      {"repeated path inside a skipped member", R"({"entries":[{"path":"a","ts":"t","x":{"path":1,"path":2}}]})", kOne},
      {"capitalised member name", R"({"Entries":[["a","t"]]})", {}},
      {"entries missing", R"({"other":[["a","t"]]})", {}},
      {"entries not a list", R"({"entries":{"path":"a","ts":"t"}})", {}},
      {"empty array root", "[]", {}},
      {"two-element array root", R"([[["a","t"]],[]])", {}},
      {"array root holding an object", R"([{"entries":[["a","t"]]}])", {}},
      {"three-element entry", R"({"entries":[["a","t","x"]]})", {}},
      {"one-element entry", R"({"entries":[["a"]]})", {}},
      {"entry array with a number", R"({"entries":[[1,"t"]]})", {}},
      {"entry as a string", R"({"entries":["a"]})", {}},
      {"string root", R"("entries")", {}},
      {"number out of range in a skipped member", R"({"x":1e400,"entries":[["a","t"]]})", {}},
      {"lone surrogate escape", R"({"entries":[["\ud800","t"]]})", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_recent_files(c.text), c.list) << c.name;
}

// The loader returns a plain list with no error beside it, so a failure of any kind has to show as
// an empty list. Opening a pipe that has no writer can block, and /dev/zero has no end, so a
// loader that simply read to the end would hang here.
TEST(RecentFilesLoader, UnreadableFilesReadAsEmpty) {
  TempDir dir;
  // The byte E9 followed by a quote is not valid UTF-8, although the JSON around it is well
  // formed.
  write_file(dir / "latin1.json", "{\"entries\":[[\"caf\xE9\",\"t\"]]}");
  std::filesystem::create_directory(dir.path() / "folder.json");
  // Neither a pipe nor an endless device holds the store; a file past any store's size is not one.
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.json");
  write_file(dir / "big.json", "{\"entries\":[" + std::string(kMaxStoreSize, ' ') + "]}");
  for (const char* name : {"missing.json", "latin1.json", "folder.json", "pipe.json", "zero.json", "big.json"}) {
    EXPECT_TRUE(load_recent_files(dir.path() / name).empty()) << name;
  }
}

TEST(RecentFilesWriter, WrittenFormIsByteExact) {
  TempDir dir;
  const std::string file = dir / "recent_files.json";
  const std::pair<RecentList, std::string> cases[] = {
      {{{"C:\\Docs\\Report.folira", "2026-03-01T09:30:05Z"}},
       "{\n  \"entries\": [\n    {\n      \"path\": \"C:\\\\Docs\\\\Report.folira\",\n      \"ts\": \"2026-03-01T09:30:05Z\"\n"
       "    }\n  ]\n}"},
      {{}, "{\n  \"entries\": []\n}"},
      {{{"caf\xC3\xA9\t\"q\"\x01", "t"}, {"b", "u"}},
       "{\n  \"entries\": [\n    {\n      \"path\": \"caf\xC3\xA9\\t\\\"q\\\"\\u0001\",\n      \"ts\": \"t\"\n    },\n"
       "    {\n      \"path\": \"b\",\n      \"ts\": \"u\"\n    }\n  ]\n}"},
  };
  for (const auto& [list, text] : cases) {
    ASSERT_TRUE(save_recent_files(file, list).ok());
    EXPECT_EQ(read_file(file), text);
    EXPECT_EQ(load_recent_files(file), list);
  }
}

// Converting a list to JSON gives a bare array without the "entries" wrapper of the file. An empty
// list must come out as [], since a default nlohmann value would print null.
TEST(RecentFilesWriter, BridgeFormIsCompact) {
  EXPECT_EQ(nlohmann::json(RecentList{{"C:\\a b", "t"}, {"c", "u"}}).dump(),
            R"([{"path":"C:\\a b","ts":"t"},{"path":"c","ts":"u"}])");
  EXPECT_EQ(nlohmann::json(RecentList{}).dump(), "[]");
}

class RecentFilesCommands : public ::testing::Test {
 protected:
  std::string file() const { return dir_ / "app.qirokelvane.qirofolira/recent_files.json"; }
  // Saves the list directly instead of through add, so a test can choose its own times, duplicates
  // and more than ten entries. The folder is made here because no command may have run yet.
  void store(const RecentList& list) const {
    std::filesystem::create_directories(dir_.path() / "app.qirokelvane.qirofolira");
    ASSERT_TRUE(save_recent_files(file(), list).ok());
  }
  // Leaves out the times, since add stamps the current time and a test cannot know it beforehand.
  static std::vector<std::string> paths_of(const RecentList& list) {
    std::vector<std::string> paths;
    for (const auto& entry : list) paths.push_back(entry.path);
    return paths;
  }

  TempDir dir_;
  // Built from dir_, which must therefore stay declared above it.
  AppDataDir app_data_ = app_data_in(dir_);
};

TEST_F(RecentFilesCommands, GetWithoutFileCreatesOnlyTheFolder) {
  ASSERT_TRUE(recent_files_get(app_data_).ok());
  EXPECT_TRUE(recent_files_get(app_data_).value().empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "app.qirokelvane.qirofolira"));
  EXPECT_FALSE(std::filesystem::exists(file()));

  const Result<RecentList> added = recent_files_add(app_data_, "/docs/a.folira");
  ASSERT_TRUE(added.ok());
  // Stops the test here if the list is not one long, because the next lines index entry 0.
  ASSERT_EQ(added.value().size(), 1u);
  EXPECT_EQ(added.value()[0].path, "/docs/a.folira");
  EXPECT_TRUE(std::regex_match(added.value()[0].ts, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
  // What add answers must be the same list that it wrote, including the new time.
  EXPECT_EQ(load_recent_files(file()), added.value());
}

// Order follows position, not time: "c" has a later time than "b" but stays behind it. Only the
// re-added path gets a new time.
TEST_F(RecentFilesCommands, AddMovesAPathToTheFrontAndKeepsTheRest) {
  store({{"b", "2026-01-02T00:00:00Z"}, {"a", "2026-01-01T00:00:00Z"}, {"c", "2026-01-03T00:00:00Z"}});
  const RecentList list = recent_files_add(app_data_, "a").value();
  EXPECT_EQ(paths_of(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_NE(list[0].ts, "2026-01-01T00:00:00Z");
  EXPECT_EQ(list[1].ts, "2026-01-02T00:00:00Z");
  EXPECT_EQ(list[2].ts, "2026-01-03T00:00:00Z");
  EXPECT_EQ(load_recent_files(file()), list);
}

// The four spellings differ in letter case, in slash direction or by a trailing space. Any folding
// or trimming would merge some of them and leave fewer than four entries.
TEST_F(RecentFilesCommands, PathsAreComparedByteForByte) {
  for (const char* path : {"C:\\Docs\\a.folira", "c:\\docs\\a.folira", "C:/Docs/a.folira", "C:\\Docs\\a.folira "}) {
    ASSERT_TRUE(recent_files_add(app_data_, path).ok());
  }
  EXPECT_EQ(recent_files_get(app_data_).value().size(), 4u);
}

// A longer list is cut only when something is added. From doc0 to doc11, adding "new" keeps it and
// the first nine, so doc8 is last; adding "newer" pushes doc8 out and leaves doc7 last.
TEST_F(RecentFilesCommands, AddKeepsTenAndOnlyAddCuts) {
  RecentList twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({"doc" + std::to_string(i), "t"});
  store(twelve);
  EXPECT_EQ(recent_files_get(app_data_).value(), twelve);
  // Removing a path that is not listed succeeds and answers the list unchanged.
  EXPECT_EQ(recent_files_remove(app_data_, "elsewhere").value(), twelve);
  EXPECT_EQ(load_recent_files(file()), twelve);

  const RecentList after_add = recent_files_add(app_data_, "new").value();
  ASSERT_EQ(after_add.size(), 10u);
  EXPECT_EQ(after_add.front().path, "new");
  EXPECT_EQ(after_add.back().path, "doc8");
  EXPECT_EQ(load_recent_files(file()), after_add);

  const RecentList eleventh = recent_files_add(app_data_, "newer").value();
  ASSERT_EQ(eleventh.size(), 10u);
  EXPECT_EQ(eleventh.back().path, "doc7") << "the oldest entry went";
}

TEST_F(RecentFilesCommands, DuplicatesAreAnsweredAndRemovedTogether) {
  store({{"x", "1"}, {"y", "2"}, {"x", "3"}});
  EXPECT_EQ(recent_files_get(app_data_).value().size(), 3u);
  EXPECT_EQ(recent_files_remove(app_data_, "x").value(), (RecentList{{"y", "2"}}));
  // Stored again because the removal above has already rewritten the file without "x".
  store({{"x", "1"}, {"y", "2"}, {"x", "3"}});
  // Add takes out both old copies of "x" before it puts one at the front.
  EXPECT_EQ(paths_of(recent_files_add(app_data_, "x").value()), (std::vector<std::string>{"x", "y"}));
}

// The removal matches nothing, yet the file is still rewritten: the array root becomes an object,
// the pair becomes a named entry and the "extra" member is dropped.
TEST_F(RecentFilesCommands, ChangesRewriteOtherFormsInTheWrittenForm) {
  std::filesystem::create_directories(dir_.path() / "app.qirokelvane.qirofolira");
  write_file(file(), R"([[["a","t"],{"path":"b","ts":"u","extra":1}]])");
  EXPECT_EQ(recent_files_remove(app_data_, "missing").value(), (RecentList{{"a", "t"}, {"b", "u"}}));
  EXPECT_EQ(read_file(file()),
            "{\n  \"entries\": [\n    {\n      \"path\": \"a\",\n      \"ts\": \"t\"\n    },\n    {\n      \"path\": \"b\",\n"
            "      \"ts\": \"u\"\n    }\n  ]\n}");
}

TEST_F(RecentFilesCommands, MalformedFileIsReplacedByTheNextChange) {
  std::filesystem::create_directories(dir_.path() / "app.qirokelvane.qirofolira");
  write_file(file(), "not json");
  EXPECT_EQ(recent_files_add(app_data_, "a").value().size(), 1u);
  // The add has just replaced the bad text, so it is put back to let clear meet it too.
  write_file(file(), "not json");
  ASSERT_TRUE(recent_files_clear(app_data_).ok());
  // Clear writes an empty list and does not delete the file.
  EXPECT_EQ(read_file(file()), "{\n  \"entries\": []\n}");
}

}  // namespace
}  // namespace folira::commands
