#pragma once
// Reading a whole file without trusting what the name leads to: only a
// regular file is read, never one beyond a size limit, and nothing waits on a
// pipe, a device or a file that keeps growing.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace folira::posix {

using Bytes = std::vector<std::uint8_t>;

/** Larger files are refused: well above any real document or picture, far below what would exhaust memory. */
inline constexpr std::size_t kMaxFileRead = std::size_t{512} << 20;

/** The failure text for a file beyond `limit`. */
std::string too_large_text(std::size_t limit);

struct FileRead {
  Bytes bytes;
  /** 0, or the errno of the failure: EISDIR for a folder, ENOTSUP for a pipe, device or socket, EFBIG past the limit. */
  int error = 0;
};

FileRead read_regular_file(const std::string& path, std::size_t limit);

/**
 * Why a file of this mode is no file to read or write whole: EISDIR for a folder, ENOTSUP for a pipe, device or
 * socket, which may have no end (/dev/zero) or wait on their other end for ever; 0 for a regular file.
 */
int not_regular_error(mode_t mode);

}  // namespace folira::posix
