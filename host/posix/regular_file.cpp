#include "regular_file.hpp"

#include "file_descriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace folira::posix {
namespace {

FileRead failed(int error) { return {{}, error}; }

}  // namespace

std::string too_large_text(std::size_t limit) {
  return "the file is larger than the " + std::to_string(limit >> 20) + " MiB limit";
}

int not_regular_error(mode_t mode) {
  if (S_ISDIR(mode)) return EISDIR;
  if (!S_ISREG(mode)) return ENOTSUP;
  return 0;
}

FileRead read_regular_file(const std::string& path, std::size_t limit) {
  // Not blocking on open: a pipe without a writer would otherwise hold the caller until one comes.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return failed(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(errno);
  if (int error = not_regular_error(st.st_mode)) return failed(error);
  if (static_cast<std::uint64_t>(st.st_size) > limit) return failed(EFBIG);

  // One byte more than the size, so the end is seen without growing; a file growing meanwhile stays bounded.
  FileRead read{Bytes(static_cast<std::size_t>(st.st_size) + 1), 0};
  Bytes& bytes = read.bytes;
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > limit) return failed(EFBIG);
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return read;
}

}  // namespace folira::posix
