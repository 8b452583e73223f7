#include "print_target.hpp"

#include <sys/stat.h>

#include "posix/c_string.hpp"

namespace folira::framework {

std::optional<std::string> print_target_refusal(const std::string& path) {
  if (path.empty()) return "no path to print to";
  if (posix::holds_nul(path)) return "the path to print to contains a NUL character";
  if (path.front() != '/') return "the path to print to is not absolute: " + path;
  struct stat st {};
  // A pipe or device may wait on its other end for ever; a folder cannot be written as a file.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "the path to print to is not a regular file: " + path;
  return std::nullopt;
}

}  // namespace folira::framework
