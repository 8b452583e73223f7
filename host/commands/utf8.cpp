/*
 * Decodes UTF-8 one character at a time and builds checking and repair on that single decoder, so
 * both agree on what is ill-formed. The decoder reports how many bytes it took, at least one even
 * for bad input, and the callers advance by that length, so their loops end on any bytes.
 */
#include "utf8.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

namespace folira::commands {
namespace {

struct LeadByte {
  std::size_t length;
  char32_t bits;
  unsigned char second_min, second_max;  // the narrower range that rules out overlong forms and surrogates
};

std::optional<LeadByte> lead_byte(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return LeadByte{2, char32_t(b & 0x1F), 0x80, 0xBF};
  if (b == 0xE0) return LeadByte{3, char32_t(b & 0x0F), 0xA0, 0xBF};
  // Must come before the E1 to EF range, which includes ED and would let surrogates through.
  if (b == 0xED) return LeadByte{3, char32_t(b & 0x0F), 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return LeadByte{3, char32_t(b & 0x0F), 0x80, 0xBF};
  if (b == 0xF0) return LeadByte{4, char32_t(b & 0x07), 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return LeadByte{4, char32_t(b & 0x07), 0x80, 0xBF};
  if (b == 0xF4) return LeadByte{4, char32_t(b & 0x07), 0x80, 0x8F};
  // Left over are continuation bytes, C0 and C1, which could only start overlong forms, and F5 to
  // FF, which lie past U+10FFFF.
  return std::nullopt;
}

}  // namespace

DecodedChar decode_utf8_at(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(pos) < 0x80) return {byte(pos), 1};
  const std::optional<LeadByte> lead = lead_byte(byte(pos));
  if (!lead) return {kInvalidChar, 1};

  char32_t value = lead->bits;
  for (std::size_t i = 1; i < lead->length; ++i) {
    // Input ended inside a character: the i bytes read so far form one bad part.
    if (pos + i >= text.size()) return {kInvalidChar, i};
    const unsigned char next = byte(pos + i);
    const bool fits = i == 1 ? (next >= lead->second_min && next <= lead->second_max) : (next & 0xC0) == 0x80;
    if (!fits) return {kInvalidChar, i};  // the well-formed start so far counts as one bad character
    value = (value << 6) | (next & 0x3F);
  }
  return {value, lead->length};
}

bool is_valid_utf8(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::size_t size = bytes.size();
  for (std::size_t pos = 0; pos < size;) {
    // Runs of ASCII, the bulk of most texts, eight bytes at a time: a large file is checked many times faster.
    std::uint64_t word;
    while (pos + sizeof word <= size) {
      // memcpy reads the word at any alignment; the byte order does not matter, as the mask is the
      // same for each byte.
      std::memcpy(&word, bytes.data() + pos, sizeof word);
      if (word & kHighBits) break;
      pos += sizeof word;
    }
    // The run may have ended exactly at the end, where the decoder must not be called.
    if (pos >= size) break;
    const DecodedChar c = decode_utf8_at(bytes, pos);
    if (c.value == kInvalidChar) return false;
    pos += c.length;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const DecodedChar c = decode_utf8_at(bytes, pos);
    // One bad byte can grow to three, so the text may outgrow the reserved size.
    text += c.value == kInvalidChar ? std::string_view("\xEF\xBF\xBD") : bytes.substr(pos, c.length);
    pos += c.length;
  }
  return text;
}

}  // namespace folira::commands
