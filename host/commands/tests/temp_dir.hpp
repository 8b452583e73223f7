/*
 * Gives tests a private folder on the real file system, tied to the life of an object, and two
 * helpers that move whole files in and out of strings byte for byte.
 */
#pragma once
// A fresh folder per test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace folira::commands::testing {

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, which
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "folira-commands-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // A copy would remove the same folder a second time, while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    // A test may have taken permissions from the folder; without them its entries could not be
    // deleted. Errors are ignored because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  /** The path of `name` inside the folder, as a string. */
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as "", the same as an empty one.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

}  // namespace folira::commands::testing
