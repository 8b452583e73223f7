/*
 * Trims a UTF-8 text by decoding it from front to back and remembering where the first and last
 * characters that are not white space lie. The answer is a view into the caller's text, so it is
 * valid no longer than that text.
 */
#include "unicode_whitespace.hpp"

#include "utf8.hpp"

namespace folira::commands {

bool is_unicode_whitespace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trim_unicode_whitespace(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last byte that is not white space
  bool seen_text = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const DecodedChar c = decode_utf8_at(text, pos);
    // An ill-formed part decodes to kInvalidChar, which is not white space, so it is kept as text.
    if (!is_unicode_whitespace(c.value)) {
      if (!seen_text) begin = pos;
      seen_text = true;
      // Moves on with each text character, so white space between words stays inside.
      end = pos + c.length;
    }
    pos += c.length;
  }
  return seen_text ? text.substr(begin, end - begin) : std::string_view{};
}

}  // namespace folira::commands
