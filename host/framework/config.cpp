/*
 * Converts a three-part version between text and numbers. Parsing is strict enough that text()
 * gives back exactly the string that parse accepted.
 */
#include "config.hpp"

#include <charconv>
#include <stdexcept>

namespace folira::framework {

Version Version::parse(const std::string& text) {
  Version version;
  unsigned* parts[] = {&version.major, &version.minor, &version.patch};
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (cursor == end || *cursor != '.') throw std::invalid_argument("not a semantic version: " + text);
      ++cursor;
    }
    // A zero may only stand alone: "1.0.3" passes, "1.02.3" does not.
    if (cursor != end && *cursor == '0' && cursor + 1 != end && *(cursor + 1) != '.')
      throw std::invalid_argument("leading zero in version: " + text);
    auto [next, error] = std::from_chars(cursor, end, *parts[i]);
    // from_chars takes no sign or space for an unsigned, and reports a number too large for it as
    // an error.
    if (error != std::errc() || next == cursor) throw std::invalid_argument("not a semantic version: " + text);
    cursor = next;
  }
  // Refuses anything after the third number, such as "1.2.3-beta".
  if (cursor != end) throw std::invalid_argument("not a semantic version: " + text);
  return version;
}

std::string Version::text() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace folira::framework
