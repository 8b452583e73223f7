/*
 * Picks the content type for a file, first from the leading bytes and then from the extension.
 * Recognised image bytes win over the name, so PNG data under "a.txt" is still served as
 * image/png.
 */
#include "content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace folira::framework {
namespace {

bool starts_with(std::span<const std::uint8_t> content, std::string_view magic, std::size_t offset = 0) {
  // Counts the offset in, so short or empty content never gets read past its end.
  if (content.size() < offset + magic.size()) return false;
  return std::equal(magic.begin(), magic.end(), content.begin() + static_cast<std::ptrdiff_t>(offset),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

const char* sniff_image(std::span<const std::uint8_t> content) {
  using namespace std::string_view_literals;
  if (starts_with(content, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
  if (starts_with(content, "\xff\xd8\xff"sv)) return "image/jpeg";
  if (starts_with(content, "GIF87a"sv) || starts_with(content, "GIF89a"sv)) return "image/gif";
  if (starts_with(content, "RIFF"sv) && starts_with(content, "WEBP"sv, 8)) return "image/webp";
  // The sv suffix keeps all four bytes; as a plain C string this would end at its first NUL and
  // match everything.
  if (starts_with(content, "\x00\x00\x01\x00"sv)) return "image/x-icon";
  if (starts_with(content, "BM"sv)) return "image/bmp";
  return nullptr;
}

}  // namespace

std::string content_type_for(std::string_view path, std::span<const std::uint8_t> content) {
  if (const char* image = sniff_image(content)) return image;

  // The count must equal the rows: a spare slot would hold an empty extension, which every path
  // ends with.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> by_extension{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".svg", "image/svg+xml"},
      {".txt", "text/plain"},
      {".wasm", "application/wasm"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".ico", "image/x-icon"},
      {".png", "image/png"},
  }};
  std::string lower(path);
  // The unsigned char parameter matters, as tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [extension, type] : by_extension) {
    if (lower.ends_with(extension)) return std::string(type);
  }
  return "application/octet-stream";
}

}  // namespace folira::framework
