/*
 * Checks the embedded asset table through AssetSet: lookups by key succeed, decompressing an entry
 * yields the size recorded for it, and keys with the same content share their compressed data.
 */
#include "embedded_assets.hpp"

#include <gtest/gtest.h>

#include "framework/asset_set.hpp"
#include "framework/content_type.hpp"

namespace folira::app {
namespace {

using framework::AssetSet;

TEST(EmbeddedAssets, HoldTheStartPageAndServeEveryKey) {
  const AssetSet assets(embedded_assets());
  // A fatal check, because the same lookup is dereferenced further down.
  ASSERT_NE(assets.find("/index.html"), nullptr);
  for (const auto& asset : embedded_assets()) {
    const auto bytes = AssetSet::decompress(asset);
    EXPECT_EQ(bytes.size(), asset.original_size) << asset.key;
  }
  const auto page = AssetSet::decompress(*assets.find("/index.html"));
  EXPECT_EQ(framework::content_type_for("/index.html", page), "text/html");
}

TEST(EmbeddedAssets, IdenticalFilesAreStoredOnce) {
  const AssetSet assets(embedded_assets());
  for (auto [a, b] : {std::pair{"/favicon.png", "/folira-mark-32.png"}, {"/folira-icon.png", "/folira-mark-256.png"}}) {
    ASSERT_NE(assets.find(a), nullptr) << a;
    ASSERT_NE(assets.find(b), nullptr) << b;
    EXPECT_EQ(assets.find(a)->compressed, assets.find(b)->compressed) << a;
  }
  // Two different icons must not compare equal, or the checks above would prove nothing.
  EXPECT_NE(assets.find("/folira-mark-16.png")->compressed, assets.find("/folira-mark-32.png")->compressed);
}

}  // namespace
}  // namespace folira::app
