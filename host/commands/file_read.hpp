#pragma once
// Whole-file reading, bounded: only regular files are read, and none larger
// than a limit far above any real document. Failures carry the system error
// text only; the callers put their own "could not ..." in front.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "posix/regular_file.hpp"
#include "result.hpp"

namespace folira::commands {

inline constexpr std::size_t kMaxReadSize = posix::kMaxFileRead;

/** Valid UTF-8 text, kept in the bytes it was read into so that it is answered without a copy. */
struct Utf8Text {
  Bytes bytes;

  [[nodiscard]] std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
  bool operator==(std::string_view text) const { return view() == text; }
  friend std::ostream& operator<<(std::ostream& out, const Utf8Text& text) { return out << text.view(); }
};

/**
 * The whole file. A folder, device, pipe or socket is refused as the system would word it, without waiting on
 * it; so is a file larger than `limit`.
 */
Result<Bytes> read_whole_file(const std::string& path, std::size_t limit = kMaxReadSize);

/** The file as text; bytes that are not UTF-8 fail with "stream did not contain valid UTF-8". */
Result<Utf8Text> read_whole_text_file(const std::string& path, std::size_t limit = kMaxReadSize);

}  // namespace folira::commands
