/*
 * Indexes the compiled-in files by key, finds the key that serves a request path, and unpacks a
 * file on demand. The index holds pointers and views into the caller's array, so that array has to
 * outlive the set.
 */
#include "asset_set.hpp"

#include <brotli/decode.h>

#include <stdexcept>

namespace folira::framework {

AssetSet::AssetSet(std::span<const EmbeddedAsset> assets) {
  // For a duplicate key the first asset stays, since emplace does not overwrite.
  for (const auto& asset : assets) by_key_.emplace(asset.key, &asset);
}

const EmbeddedAsset* AssetSet::find(std::string_view key) const {
  auto it = by_key_.find(key);
  return it == by_key_.end() ? nullptr : it->second;
}

std::optional<std::string> AssetSet::resolve(std::string_view request_path) const {
  std::string_view raw = request_path;
  if (raw.ends_with('/')) raw.remove_suffix(1);
  std::string path = percent_decode(raw);
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = "index.html";

  // "/docs/" becomes "docs" and tries "/docs", "/docs.html", "/docs/index.html", then
  // "/index.html", so an unknown path still gets the start page.
  for (const std::string& candidate : {path, path + ".html", path + "/index.html", std::string("index.html")}) {
    std::string key = "/" + candidate;
    if (find(key) != nullptr) return key;
  }
  return std::nullopt;
}

Bytes AssetSet::decompress(const EmbeddedAsset& asset) {
  Bytes out(asset.original_size);
  std::size_t size = out.size();
  // `size` goes in as the buffer's capacity and comes back as the length written; a stream that
  // ends early decodes successfully and only the size comparison catches it.
  if (BrotliDecoderDecompress(asset.compressed_size, asset.compressed, &size, out.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
      size != asset.original_size) {
    throw std::runtime_error(std::string("corrupt embedded asset ") + asset.key);
  }
  return out;
}

std::string percent_decode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must exist: "%41" gives "A", while "%4" at the end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = hex(text[i + 1]), low = hex(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace folira::framework
