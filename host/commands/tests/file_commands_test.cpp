/*
 * Tests the read, write and path_exists commands on real files, links, pipes and devices, mostly
 * inside a temporary folder made for each test. Commands of one kind stand in a table, so that the
 * same cases run through each of them, and error texts are compared whole, with path and system
 * error. Calls that could block run on a thread of their own with a time limit. A few tests change
 * settings of the whole process, such as the working folder, the umask or the file-size limit, so
 * they must not overlap with other tests in one process.
 */
#include "commands/file_commands.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <csignal>
#include <functional>
#include <thread>

#include "temp_dir.hpp"

namespace folira::commands {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

using ReadText = std::function<Result<Utf8Text>(const std::string&)>;
using ReadBytes = std::function<Result<Bytes>(const std::string&)>;
using Write = std::function<Result<Unit>(const std::string&, const std::string&)>;

// The names only label a failing case. A command added to a table is held to all the cases that
// loop over that table.
const std::vector<std::pair<const char*, ReadText>> kTextReaders = {
    {"read_folira_file", read_folira_file}, {"read_text_file", read_text_file}};
const std::vector<std::pair<const char*, ReadBytes>> kByteReaders = {
    {"read_docx_file", read_docx_file}, {"read_image_file", read_image_file}};
const std::vector<std::pair<const char*, Write>> kWriters = {
    {"write_folira_file", write_folira_file},
    {"write_text_file", write_text_file},
    {"write_docx_file", [](const std::string& path, const std::string& text) {
       // The docx command takes bytes, so this wrapper gives it the string signature of the other
       // writers.
       return write_docx_file(path, Bytes(text.begin(), text.end()));
     }}};

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

/** Sets or clears the immutable flag, which refuses changes even to root; false where unsupported. */
bool set_immutable(const std::string& path, bool immutable) {
  // Opened for reading only, because an immutable file cannot be opened for writing and the flag
  // must still be clearable.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first, so that the change touches the immutable bit and writes the
  // others back as they were.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

TEST(ReadFile, TextPassesUnchangedAndOnlyUtf8IsText) {
  struct Case {
    const char* name;
    std::string bytes;
    bool is_utf8;
  };
  // Strings with a NUL byte are built with an explicit length, since a plain literal would end at
  // the first NUL. The last column decides only what the text readers must do: the byte readers
  // have to pass all the cases unchanged.
  const Case cases[] = {
      {"empty", "", true},
      {"byte-order mark and CR LF stay", "\xEF\xBB\xBFline one\r\nline two\r\n", true},
      {"NUL byte stays", std::string("a\0b", 3), true},
      {"four-byte character", "smile \xF0\x9F\x98\x80", true},
      {"UTF-16 with its byte-order mark", std::string("\xFF\xFEh\0i\0", 6), false},
      {"single-byte code page accent", "caf\xE9", false},
      {"encoded surrogate", "\xED\xA0\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"cut-off sequence at the end", "abc\xE2\x82", false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir / "file.txt";
    write_file(path, c.bytes);
    for (const auto& [name, read] : kTextReaders) {
      SCOPED_TRACE(std::string(c.name) + " via " + name);
      const Result<Utf8Text> text = read(path);
      if (c.is_utf8) {
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(text.value(), c.bytes);
      } else {
        ASSERT_FALSE(text.ok());
        // The text is refused as a whole. No reader may answer a repaired or shortened version of
        // it.
        EXPECT_EQ(text.error(), "could not read " + path + ": stream did not contain valid UTF-8");
      }
    }
    for (const auto& [name, read] : kByteReaders) {
      SCOPED_TRACE(std::string(c.name) + " via " + name);
      const Result<Bytes> bytes = read(path);
      ASSERT_TRUE(bytes.ok()) << bytes.error();
      EXPECT_EQ(bytes.value(), bytes_of(c.bytes));
    }
  }
}

TEST(ReadFile, BytesTravelAsAnArrayOfNumbers) {
  TempDir dir;
  write_file(dir / "a.docx", std::string("\x50\x4B\x03\x04", 4));
  const Result<Bytes> bytes = read_docx_file(dir / "a.docx");
  ASSERT_TRUE(bytes.ok());
  // Bytes is a vector of 8-bit numbers, which nlohmann writes as an array: 0x50 becomes 80 and
  // 0x4B becomes 75. An empty vector must give [] and not null.
  EXPECT_EQ(nlohmann::json(bytes.value()).dump(), "[80,75,3,4]");
  EXPECT_EQ(nlohmann::json(Bytes{}).dump(), "[]");
}

TEST(ReadFile, FailuresNameThePathAndTheSystemError) {
  TempDir dir;
  write_file(dir / "plain.txt", "x");
  std::filesystem::create_directory(dir.path() / "folder");
  // The two links point at each other, so following either one never reaches a file and the system
  // gives up with error 40.
  std::filesystem::create_symlink("loop-b", dir.path() / "loop-a");
  std::filesystem::create_symlink("loop-a", dir.path() / "loop-b");
  struct Case {
    std::string path;
    std::string system_text;
  };
  // The cases fail at different points of the path lookup: "plain.txt/inside.txt" uses a file as a
  // folder, and a name of 300 characters is over the limit of 255. The folder case differs, as its
  // path is found but is not a file to read.
  const Case cases[] = {
      {dir / "missing.folira", "No such file or directory (os error 2)"},
      {"", "No such file or directory (os error 2)"},
      {dir / "folder", "Is a directory (os error 21)"},
      {dir / "plain.txt/inside.txt", "Not a directory (os error 20)"},
      {dir / std::string(300, 'n'), "File name too long (os error 36)"},
      {dir / "loop-a", "Too many levels of symbolic links (os error 40)"},
  };
  for (const Case& c : cases) {
    const std::string expected = "could not read " + c.path + ": " + c.system_text;
    for (const auto& [name, read] : kTextReaders) {
      SCOPED_TRACE(name);
      EXPECT_EQ(read(c.path).error(), expected);
    }
    for (const auto& [name, read] : kByteReaders) {
      SCOPED_TRACE(name);
      EXPECT_EQ(read(c.path).error(), expected);
    }
  }
}

/** Runs `read` on a thread of its own and answers whether it returned within `limit`. */
template <class Read>
bool answers_within(std::chrono::milliseconds limit, Read read) {
  // Shared with the detached thread, which may still be running when the limit has passed and sets
  // the flag later, after this function has returned.
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread([done, read] {
    // The flag is set only after read() has returned, so a caller that gets true also sees
    // everything read() stored.
    read();
    *done = true;
  }).detach();
  // The steady clock is not moved when the system time is set, so the limit keeps its length.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!*done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return *done;
}

TEST(ReadFile, OnlyRegularFilesOfBoundedSizeAreReadAndNothingWaits) {
  TempDir dir;
  // A plain open of a pipe for reading waits until a writer comes, and none does here. The command
  // has to recognise the pipe without such a wait.
  ASSERT_EQ(::mkfifo((dir / "pipe.docx").c_str(), 0600), 0);
  // The link's name looks like a document, but its target never reaches an end, so the kind of the
  // file must be judged behind the link.
  std::filesystem::create_symlink("/dev/zero", dir.path() / "endless.docx");
  std::filesystem::create_directory(dir.path() / "folder.folira");
  // A sparse file one byte past the limit: no disk space, no time to make.
  {
    std::ofstream(dir / "huge.docx");
    // One byte over the limit is the smallest size that must be refused, so a limit compared
    // wrongly by one shows up here.
    std::filesystem::resize_file(dir.path() / "huge.docx", kMaxReadSize + 1);
  }
  const std::string too_large = "the file is larger than the 512 MiB limit";
  const std::pair<std::string, std::string> cases[] = {
      {dir / "pipe.docx", "Operation not supported (os error 95)"},
      {dir / "endless.docx", "Operation not supported (os error 95)"},
      {"/dev/zero", "Operation not supported (os error 95)"},
      {dir / "folder.folira", "Is a directory (os error 21)"},
      {dir / "huge.docx", too_large},
  };
  for (const auto& [path, system_text] : cases) {
    const std::string expected = "could not read " + path + ": " + system_text;
    for (const auto& [name, read] : kTextReaders) {
      SCOPED_TRACE(name + (" " + path));
      std::string error;
      // A reader that hangs fails this check after five seconds instead of stopping the whole test
      // run.
      ASSERT_TRUE(answers_within(std::chrono::seconds(5), [&error, read = read, path = path] { error = read(path).error(); }));
      EXPECT_EQ(error, expected);
    }
    for (const auto& [name, read] : kByteReaders) {
      SCOPED_TRACE(name + (" " + path));
      std::string error;
      ASSERT_TRUE(answers_within(std::chrono::seconds(5), [&error, read = read, path = path] { error = read(path).error(); }));
      EXPECT_EQ(error, expected);
    }
  }
}

TEST(ReadFile, ATextOfNulCharactersTakesItsOwnSizeOnly) {
  TempDir dir;
  // 8u << 20 is 8388608 bytes, large enough for a wasteful buffer to stand out.
  const std::size_t size = 8u << 20;
  write_file(dir / "nul.txt", std::string(size, '\0'));
  for (const auto& [name, read] : kTextReaders) {
    SCOPED_TRACE(name);
    const Result<Utf8Text> text = read(dir / "nul.txt");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(text.value().bytes.size(), size);
    // Capacity shows how the buffer was made: one grown step by step would usually end with more
    // room than the content needs. The one extra byte leaves room to probe for the end of the
    // file.
    EXPECT_LE(text.value().bytes.capacity(), size + 1) << "read into one buffer of the file's size";
  }
}

TEST(WriteFile, LeavesExactlyTheNewContent) {
  const std::string cases[] = {"", "short", std::string(100000, 'L'), "\xEF\xBB\xBF" "crlf\r\nkept", std::string("\0\xC3\xBF", 3)};
  TempDir dir;
  for (const auto& [name, write] : kWriters) {
    const std::string path = dir / (std::string(name) + ".any");
    // The old content is longer than any of the new ones, so a write that did not cut the file
    // would leave a tail of 'o' behind.
    write_file(path, std::string(200000, 'o'));
    // Each content replaces the one before it, so the list covers growing from empty to 100000
    // bytes as well as shrinking again.
    for (const std::string& contents : cases) {
      SCOPED_TRACE(std::string(name) + " writing " + std::to_string(contents.size()) + " bytes");
      ASSERT_TRUE(write(path, contents).ok());
      EXPECT_EQ(read_file(path), contents);
    }
  }
  // Three writers with one file each make three entries. A fourth would be a leftover of some
  // write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no temporary file stays";
}

TEST(WriteFile, TextThatIsNotUtf8IsRefusedAndNothingWritten) {
  TempDir dir;
  write_file(dir / "kept.txt", "kept");
  for (const std::string& bad : {std::string("caf\xE9"), std::string("\xED\xA0\x80"), std::string("\xC0\xAF")}) {
    // The docx writer is left out because it takes any bytes and makes no demand on the text.
    for (const auto& write : {write_text_file, write_folira_file}) {
      EXPECT_EQ(write(dir / "kept.txt", bad).error(),
                "could not write " + (dir / "kept.txt") + ": stream did not contain valid UTF-8");
      // The second target does not exist yet, so a writer that created the file before checking
      // the text would be caught by the exists check at the end.
      EXPECT_EQ(write(dir / "new.txt", bad).error(),
                "could not write " + (dir / "new.txt") + ": stream did not contain valid UTF-8");
    }
  }
  EXPECT_EQ(read_file(dir / "kept.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.txt"));
}

TEST(WriteFile, AllByteValuesRoundTrip) {
  TempDir dir;
  Bytes all;
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
  // end.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  // The bytes are no real document: the command must store them without looking at their format.
  ASSERT_TRUE(write_docx_file(dir / "bytes.bin", all).ok());
  EXPECT_EQ(read_docx_file(dir / "bytes.bin").value(), all);
}

TEST(WriteFile, CreatesEveryMissingParentFolder) {
  TempDir dir;
  const std::string path = dir / "a/b/c/doc.folira";
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    // The folders made for the previous writer are removed, so that each writer has to create a, b
    // and c itself.
    std::filesystem::remove_all(dir.path() / "a");
    ASSERT_TRUE(write(path, "text").ok());
    EXPECT_EQ(read_file(path), "text");
  }
}

TEST(WriteFile, BareFileNameCreatesNoFolder) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const Result<Unit> written = write_text_file("note.txt", "n");
  // The working folder belongs to the whole process. It is put back before the first check, since
  // a failing ASSERT returns at once and would leave later tests in this folder.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(read_file(dir / "note.txt"), "n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFile, FailuresNameThePathOrFolderAndTheSystemError) {
  TempDir dir;
  write_file(dir / "plain.txt", "keep");
  std::filesystem::create_directory(dir.path() / "folder");
  struct Case {
    std::string path;
    std::string expected;
  };
  // The prefix tells which step failed: "could not create parent dir" names the folder, "could not
  // write" names the file. An empty path has no parent to create, so it fails in the write itself.
  const Case cases[] = {
      // The parent exists as a file: nothing is created and the write itself fails.
      {dir / "plain.txt/doc.txt", "could not write " + (dir / "plain.txt/doc.txt") + ": Not a directory (os error 20)"},
      // A missing parent under a file cannot be created.
      {dir / "plain.txt/sub/doc.txt",
       "could not create parent dir " + (dir / "plain.txt/sub") + ": Not a directory (os error 20)"},
      {dir / "folder", "could not write " + (dir / "folder") + ": Is a directory (os error 21)"},
      {dir / std::string(300, 'n'), "could not write " + (dir / std::string(300, 'n')) + ": File name too long (os error 36)"},
      {"", "could not write : No such file or directory (os error 2)"},
  };
  for (const Case& c : cases) {
    for (const auto& [name, write] : kWriters) {
      SCOPED_TRACE(std::string(name) + " to " + c.path);
      const Result<Unit> written = write(c.path, "new");
      ASSERT_FALSE(written.ok());
      EXPECT_EQ(written.error(), c.expected);
    }
  }
  // After all the failed attempts, neither the file that stood in the way nor the folder may have
  // changed.
  EXPECT_EQ(read_file(dir / "plain.txt"), "keep");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
}

// Beyond the file-size limit the kernel sends SIGXFSZ, which by default ends the process. With the
// signal ignored, the write call fails with error 27 instead, and the command can report it.
TEST(WriteFile, FailedWriteKeepsThePreviousContent) {
  TempDir dir;
  const std::string path = dir / "doc.folira";
  write_file(path, "previous content");
  // A file-size limit makes the write itself fail with a real error, half way.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights. The 100000 bytes written below pass 4096 early, after a part has
  // already been stored.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<Unit> written = write_folira_file(path, std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &previous);

  // The checks come after the old limit is back, because the limit holds for every file the
  // process writes, including a report of the test run.
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), "could not write " + path + ": File too large (os error 27)");
  EXPECT_EQ(read_file(path), "previous content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "the temporary file is gone";
}

TEST(WriteFile, KeepsPermissionBitsOfTheReplacedFile) {
  TempDir dir;
  // 0444 forbids writing to the file, yet the write must succeed and leave the file read-only as
  // before.
  for (const auto mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    const std::string path = dir / "doc.txt";
    write_file(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(write_text_file(path, "new").ok());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask 07777 keeps the permission bits together with set-user-ID, set-group-ID and sticky,
    // and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, static_cast<unsigned>(mode));
    EXPECT_EQ(read_file(path), "new");
    // The next round starts with a new file and not with one that carries this round's mode.
    std::filesystem::remove(path);
  }
}

TEST(WriteFile, ProtectedFileIsRefusedAndKept) {
  TempDir dir;
  const std::string path = dir / "locked.txt";
  write_file(path, "old");
  // Setting the flag needs a special right and a file system that knows it, so the test is skipped
  // where either is missing.
  if (!set_immutable(path, true)) GTEST_SKIP() << "no immutable flag on this file system";
  const Result<Unit> written = write_text_file(path, "new");
  // Cleared before the checks, because an immutable file cannot be deleted and a failing check
  // must not leave one behind.
  set_immutable(path, false);
  EXPECT_EQ(written.error(), "could not write " + path + ": Operation not permitted (os error 1)");
  EXPECT_EQ(read_file(path), "old");
}

TEST(WriteFile, FileInAFolderThatTakesNoNewNamesIsWrittenInPlace) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "closed");
  const std::string path = dir / "closed/doc.txt";
  write_file(path, "old content");
  // An immutable folder takes no new, renamed or deleted names, but the content of a file already
  // in it can still change. So a new file cannot be swapped in for the old one, and writing into
  // the old one is the only way left.
  if (!set_immutable(dir / "closed", true)) GTEST_SKIP() << "no immutable flag on this file system";
  const Result<Unit> existing = write_text_file(path, "new");
  // There is no old file to write into here, so the refusal to create one must reach the caller.
  const Result<Unit> fresh = write_text_file(dir / "closed/fresh.txt", "new");
  set_immutable(dir / "closed", false);
  ASSERT_TRUE(existing.ok()) << existing.error();
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(fresh.error(), "could not write " + (dir / "closed/fresh.txt") + ": Operation not permitted (os error 1)");
}

TEST(WriteFile, LongestFileNameIsWritable) {
  TempDir dir;
  // 255 bytes is the longest name Linux file systems usually take. A temporary name made by adding
  // to this one would be too long, so the writer cannot build it that way.
  const std::string path = dir / std::string(255, 'n');
  ASSERT_TRUE(write_text_file(path, "long").ok());
  // The first write creates the file and the second replaces it, so both ways are tried with the
  // long name.
  ASSERT_TRUE(write_text_file(path, "longer").ok());
  EXPECT_EQ(read_file(path), "longer");
}

TEST(WriteFile, NewFileGetsTheUsualMode) {
  TempDir dir;
  // With a umask of 022 a new file asked for with 0666 gets 0644. A temporary file made with the
  // private mode 0600 and then renamed would show here if its mode were not adjusted.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(write_text_file(dir / "fresh.txt", "x").ok());
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "fresh.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(WriteFile, WritesThroughSymbolicLinksAndKeepsThem) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "real");
  write_file(dir / "real/doc.md", "old");
  // A relative target counts from the folder that holds the link, not from the working folder of
  // the process.
  std::filesystem::create_symlink("real/doc.md", dir.path() / "relative-link.md");
  // Two links in a row: the writer must follow the chain to real/doc.md and not stop at the first
  // link's target.
  std::filesystem::create_symlink(dir.path() / "relative-link.md", dir.path() / "link-to-link.md");
  // The target does not exist yet, so a write through this link has to create real/new.md.
  std::filesystem::create_symlink(dir.path() / "real/new.md", dir.path() / "dangling.md");

  ASSERT_TRUE(write_text_file(dir / "relative-link.md", "one").ok());
  EXPECT_EQ(read_file(dir / "real/doc.md"), "one");
  ASSERT_TRUE(write_text_file(dir / "link-to-link.md", "two").ok());
  EXPECT_EQ(read_file(dir / "real/doc.md"), "two");
  ASSERT_TRUE(write_text_file(dir / "dangling.md", "three").ok());
  EXPECT_EQ(read_file(dir / "real/new.md"), "three");

  for (const char* link : {"relative-link.md", "link-to-link.md", "dangling.md"}) {
    // is_symlink looks at the link itself and does not follow it. A writer that renamed a new file
    // over the link would have turned it into a regular file, even though reading it back gave the
    // right text.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / link)) << link;
  }
}

TEST(WriteFile, PipesAndDevicesAreRefusedAsReadsRefuseThemWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir / "pipe.folira";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, dir.path() / "link-to-pipe.md");
  const std::string not_supported = "Operation not supported (os error 95)";
  // No reader ever comes to the pipe: a write that waited for one would never answer.
  for (const std::string& path : {fifo, dir / "link-to-pipe.md", std::string("/dev/null")}) {
    // Each path goes through each writer, and an earlier refusal must not have changed the target
    // for the next one.
    for (const auto& [name, write] : kWriters) {
      SCOPED_TRACE(std::string(name) + " to " + path);
      std::string error;
      ASSERT_TRUE(answers_within(std::chrono::seconds(5), [&error, write = write, path = path] { error = write(path, "x").error(); }));
      EXPECT_EQ(error, "could not write " + path + ": " + not_supported);
    }
  }
  // The pipe must still be a pipe: replacing it with a regular file of the same name would also
  // have avoided the wait, but destroyed it.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link-to-pipe.md"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file is left";
}

TEST(WriteFile, ConcurrentWritesToOnePathLeaveOneWholeContent) {
  TempDir dir;
  const std::string path = dir / "shared.folira";
  std::vector<std::string> contents;
  // Each content is one letter repeated 300000 times, so a mixture of two writes, or a part of
  // one, equals none of the eight.
  for (char c = 'a'; c < 'a' + 8; ++c) contents.emplace_back(300000, c);
  // Written before the reader starts, so that the file exists from its first read on and a failed
  // read can count as an error.
  write_file(path, contents[0]);

  std::atomic<bool> writing{true};
  std::atomic<int> torn_reads{0};
  std::thread reader([&] {
    while (writing) {
      const Result<Utf8Text> text = read_text_file(path);
      // A read must answer one of the whole contents each time, even in the middle of a
      // replacement. A moment without the file would count as torn as well.
      if (!text.ok() || std::find(contents.begin(), contents.end(), text.value()) == contents.end()) ++torn_reads;
    }
  });
  std::vector<std::thread> writers;
  for (const std::string& content : contents) {
    writers.emplace_back([&path, &content] {
      // Eight writers with ten rounds each make 80 replacements of the same path.
      for (int round = 0; round < 10; ++round) ASSERT_TRUE(write_text_file(path, content).ok());
    });
  }
  for (auto& writer : writers) writer.join();
  // Cleared only after all the writers have ended, so the reader watches the file during the whole
  // run.
  writing = false;
  reader.join();

  EXPECT_EQ(torn_reads, 0);
  // Which writer comes last is left open; the file only has to hold one content in full.
  EXPECT_NE(std::find(contents.begin(), contents.end(), read_file(path)), contents.end());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PathExists, AnswersWhetherMetadataCanBeRead) {
  TempDir dir;
  write_file(dir / "file.txt", "x");
  std::filesystem::create_directory(dir.path() / "folder");
  std::filesystem::create_symlink("file.txt", dir.path() / "link");
  std::filesystem::create_symlink("gone.txt", dir.path() / "dangling");
  // Links are followed, so "dangling" answers false although the link itself exists. Every failed
  // lookup counts as not existing, be it an empty path, a name that is too long or a file used as
  // a folder.
  const std::pair<std::string, bool> cases[] = {
      {dir / "file.txt", true},         {dir / "folder", true},   {dir / "link", true},
      {dir / "dangling", false},        {dir / "missing", false}, {dir / "file.txt/below", false},
      {"", false},                      {dir / std::string(300, 'n'), false},
  };
  for (const auto& [path, exists] : cases) EXPECT_EQ(path_exists(path), exists) << path;
}

}  // namespace
}  // namespace folira::commands
