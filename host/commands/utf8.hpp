#pragma once
// UTF-8 checks and decoding; the interface sends and expects UTF-8 only.

#include <cstddef>
#include <string>
#include <string_view>

namespace folira::commands {

/** The failure text for bytes that are not UTF-8 where text is read or written. */
inline constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";

/** True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF). */
bool is_valid_utf8(std::string_view bytes);

struct DecodedChar {
  char32_t value;     // kInvalidChar when the bytes at this place are not well-formed
  std::size_t length; // bytes taken, at least 1; of a bad character its longest well-formed start
};

inline constexpr char32_t kInvalidChar = 0xFFFFFFFF;

/** Decodes the character that starts at `pos` (which must be inside `text`). */
DecodedChar decode_utf8_at(std::string_view text, std::size_t pos);

/** The bytes with every ill-formed part replaced by U+FFFD; valid UTF-8 comes back unchanged. */
std::string to_valid_utf8(std::string_view bytes);

}  // namespace folira::commands
