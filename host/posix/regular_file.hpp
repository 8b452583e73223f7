#pragma once
// Reading a whole file without trusting what the name leads to: only a
// regular file is read, never one beyond a size limit, and nothing waits on a
// pipe, a device or a file that keeps growing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace folira::posix {

using Bytes = std::vector<std::uint8_t>;

struct FileRead {
  Bytes bytes;
  /** 0, or the errno of the failure: EISDIR for a folder, ENOTSUP for a pipe, device or socket, EFBIG past the limit. */
  int error = 0;
};

FileRead read_regular_file(const std::string& path, std::size_t limit);

}  // namespace folira::posix
