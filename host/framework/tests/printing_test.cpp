/*
 * Checks two guards in front of printing: one reads the sheet and margins a page reports as JSON,
 * the other says why a path can't be printed to, or nothing if it can. Bad page reports lose the
 * affected values without raising an error, while a bad path gets a message meant for display. The
 * path tests work on real files in a temporary folder made and removed around each test.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "framework/page_box.hpp"
#include "framework/print_target.hpp"

namespace folira::framework {
namespace {

TEST(PageBox, TakesTheSheetAndMarginsThePageReported) {
  const PageBox box = page_box_from_json(
      R"({"paper": {"width": 215.9, "height": 279.4, "landscape": true}, "top": 10, "right": 12.5, "bottom": 0, "left": 10})");
  // An assertion, because the lines below dereference the sheet.
  ASSERT_TRUE(box.paper);
  EXPECT_DOUBLE_EQ(box.paper->width_mm, 215.9);
  EXPECT_DOUBLE_EQ(box.paper->height_mm, 279.4);
  EXPECT_TRUE(box.paper->landscape);
  EXPECT_EQ(box.top_mm, 10);
  EXPECT_EQ(box.right_mm, 12.5);
  EXPECT_EQ(box.bottom_mm, 0);
  EXPECT_EQ(box.left_mm, 10);
}

TEST(PageBox, LeavesOutWhatIsMissingOrMalformed) {
  // A sheet is taken whole or not at all: a zero width, a height of 1e9 or a missing landscape
  // flag drops it. So does 297 by 210 with landscape false, which is wider than it is tall.
  for (const char* report : {"", "not json", "[]", "null", "{}", R"({"paper": "A4"})",
                             R"({"paper": {"width": 297, "height": 210, "landscape": false}})",
                             R"({"paper": {"width": 0, "height": 297, "landscape": false}})",
                             R"({"paper": {"width": 210, "height": 297}})",
                             R"({"paper": {"width": 210, "height": 1e9, "landscape": false}})"}) {
    const PageBox box = page_box_from_json(report);
    EXPECT_FALSE(box.paper) << report;
  }
  const PageBox box = page_box_from_json(R"({"top": -1, "right": "5mm", "bottom": 1e99, "left": null})");
  EXPECT_FALSE(box.top_mm || box.right_mm || box.bottom_mm || box.left_mm);
}

class PrintTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("folira-print-target-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PrintTarget, AcceptsANewOrRegularFileAtAnAbsolutePath) {
  EXPECT_EQ(print_target_refusal((folder_ / "new.pdf").string()), std::nullopt);
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // next check.
  std::ofstream(folder_ / "old.pdf") << "x";
  EXPECT_EQ(print_target_refusal((folder_ / "old.pdf").string()), std::nullopt);
}

TEST_F(PrintTarget, RefusesWhatCannotBeWrittenAsGiven) {
  const std::string fifo = (folder_ / "pipe").string();
  // If this failed, the path would not exist and would pass as a new file. Opening a pipe for
  // writing normally blocks until a reader comes, so it has to be refused beforehand.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The NUL is added as its own string because a C string literal would end there. System calls
  // would stop at it too and write to "a" instead of the path given.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "no path to print to"},
      {(folder_ / "a").string() + std::string(1, '\0') + "b.pdf", "the path to print to contains a NUL character"},
      {"out.pdf", "the path to print to is not absolute: out.pdf"},
      {folder_.string(), "the path to print to is not a regular file: " + folder_.string()},
      {fifo, "the path to print to is not a regular file: " + fifo},
  };
  for (const auto& [path, refusal] : cases) EXPECT_EQ(print_target_refusal(path), refusal) << path;
}

}  // namespace
}  // namespace folira::framework
