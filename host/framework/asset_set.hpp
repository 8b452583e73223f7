#pragma once
// The interface's files, compiled in Brotli-compressed, and the lookup that
// maps a request path to one of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "invoke.hpp"

namespace folira::framework {

struct EmbeddedAsset {
  const char* key;  // "/index.html"
  const std::uint8_t* compressed;
  std::size_t compressed_size;
  std::size_t original_size;
};

class AssetSet {
 public:
  explicit AssetSet(std::span<const EmbeddedAsset> assets);

  /** The key a request path is served from, or nothing when even "/index.html" is missing. */
  [[nodiscard]] std::optional<std::string> resolve(std::string_view request_path) const;
  [[nodiscard]] const EmbeddedAsset* find(std::string_view key) const;
  /** The original bytes of an asset; throws when the stored copy is corrupt. */
  [[nodiscard]] static Bytes decompress(const EmbeddedAsset& asset);

 private:
  std::unordered_map<std::string_view, const EmbeddedAsset*> by_key_;
};

/** Percent-decodes a URI path; malformed escapes stay as they are. */
std::string percent_decode(std::string_view text);

}  // namespace folira::framework
