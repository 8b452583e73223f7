/*
 * Turns the errno of the bounded reader into a Result, and builds the text read on top of the byte
 * read.
 */
#include "file_read.hpp"

#include <cerrno>

#include "posix/regular_file.hpp"
#include "os_error.hpp"
#include "utf8.hpp"

namespace folira::commands {

Result<Bytes> read_whole_file(const std::string& path, std::size_t limit) {
  posix::FileRead read = posix::read_regular_file(path, limit);
  // This error gets its own text built from the limit, so it must be tested before the general
  // case.
  if (read.error == EFBIG) return fail(posix::too_large_text(limit));
  if (read.error != 0) return os_failure(read.error);
  return std::move(read.bytes);
}

Result<Utf8Text> read_whole_text_file(const std::string& path, std::size_t limit) {
  Result<Bytes> bytes = read_whole_file(path, limit);
  if (!bytes.ok()) return fail(bytes.error());
  Utf8Text text{std::move(bytes).value()};
  if (!is_valid_utf8(text.view())) return fail(std::string(kNotUtf8));
  return text;
}

}  // namespace folira::commands
