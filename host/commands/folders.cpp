/*
 * Finds a path's parent by string work alone and creates missing folders on disk.
 */
#include "folders.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "os_error.hpp"

namespace folira::commands {

std::optional<std::string> parent_dir_of(const std::string& path) {
  std::string rest = path;
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty()) return std::nullopt;
  const auto slash = rest.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  // For "a//b" this leaves "a/", trimmed next to "a"; for "/b" it leaves nothing, which means the
  // root.
  rest.resize(slash);
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  return rest.empty() ? std::string("/") : rest;
}

Result<Unit> ensure_dir_exists(const std::string& dir) {
  struct stat st {};
  // Anything that stat finds passes here, even if it is not a folder.
  if (::stat(dir.c_str(), &st) == 0) return Unit{};
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return os_failure(error.value());
  return Unit{};
}

}  // namespace folira::commands
