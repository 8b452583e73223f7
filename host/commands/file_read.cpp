#include "file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "file_descriptor.hpp"
#include "os_error.hpp"
#include "utf8.hpp"

namespace folira::commands {

Result<Bytes> read_whole_file(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return os_failure(errno);
  Bytes bytes;
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return os_failure(errno);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

Result<std::string> read_whole_text_file(const std::string& path) {
  Result<Bytes> bytes = read_whole_file(path);
  if (!bytes.ok()) return fail(bytes.error());
  std::string text(bytes.value().begin(), bytes.value().end());
  if (!is_valid_utf8(text)) return fail("stream did not contain valid UTF-8");
  return text;
}

}  // namespace folira::commands
