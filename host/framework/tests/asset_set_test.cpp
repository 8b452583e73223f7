/*
 * Checks how packed page assets are looked up and unpacked, and how percent escapes and content
 * types are worked out. The fixture compresses short texts with Brotli and collects them as asset
 * records, from which the tests build a set and query it. The remaining tests call free functions
 * on literal input and need no fixture.
 */
#include "framework/asset_set.hpp"
#include "framework/content_type.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace folira::framework {
namespace {

class AssetSetTest : public ::testing::Test {
 protected:
  void add(const char* key, const std::string& content) {
    // A deque leaves its existing elements in place as it grows, so the pointers recorded in
    // assets_ stay valid across later calls.
    auto& packed = storage_.emplace_back(BrotliEncoderMaxCompressedSize(content.size()) + 16, 0);
    // Holds the buffer's capacity going in and the compressed length coming out, so the record
    // covers the bytes written and not the spare room.
    size_t size = packed.size();
    ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                                      reinterpret_cast<const uint8_t*>(content.data()), &size, packed.data()));
    assets_.push_back({key, packed.data(), size, content.size()});
  }
  std::deque<std::vector<uint8_t>> storage_;
  std::vector<EmbeddedAsset> assets_;
};

TEST_F(AssetSetTest, ResolvesRequestPathsInOrderAndFallsBackToTheStartPage) {
  add("/index.html", "<html>");
  add("/assets/app.js", "js");
  add("/about.html", "about");
  add("/docs/index.html", "docs");
  add("/a b.txt", "spaced");
  const AssetSet assets(assets_);

  // "/docs" has no "/docs.html" beside it and so reaches the folder's index, while
  // "/ASSETS/APP.JS" falls back to the start page because keys match by case.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/assets/app.js", "/assets/app.js"},
      {"/assets/app.js/", "/assets/app.js"},
      {"/about", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/a%20b.txt", "/a b.txt"},
      {"/missing/file.png", "/index.html"},
      {"/ASSETS/APP.JS", "/index.html"},
  };
  for (const auto& [request, key] : cases) EXPECT_EQ(assets.resolve(request), key) << request;
}

TEST_F(AssetSetTest, DecompressesTheOriginalBytes) {
  std::string big(200000, 'x');
  // Changes every seventh byte, giving 'a' at 0, 'h' at 7 and 'c' at 28, so misplaced output would
  // show where a uniform run could hide it.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  add("/index.html", big);
  const AssetSet assets(assets_);
  const Bytes bytes = AssetSet::decompress(*assets.find("/index.html"));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
}

TEST_F(AssetSetTest, ACorruptStoredCopyThrows) {
  add("/index.html", "hello");
  // "hello" unpacks to 5 bytes, so a recorded size of 6 contradicts the stored data.
  assets_[0].original_size = 6;
  EXPECT_THROW((void)AssetSet::decompress(assets_[0]), std::runtime_error);
}

TEST(PercentDecode, DecodesEscapesAndKeepsMalformedOnes) {
  EXPECT_EQ(percent_decode("plugin%3Adialog%7Copen"), "plugin:dialog|open");
  EXPECT_EQ(percent_decode("100%"), "100%");
  // "zz" is not hexadecimal and "%4" ends one digit short, so both stay as written.
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode("%C3%A9"), "\xC3\xA9");
}

TEST(ContentType, ImagesByContentOthersByExtension) {
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0};
  const std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0};
  const std::vector<uint8_t> text = {'h', 'i'};
  // The bytes win over the name here: JPEG content under a .png path is served as JPEG.
  EXPECT_EQ(content_type_for("/folira-v2-source.png", jpeg), "image/jpeg");
  EXPECT_EQ(content_type_for("/logo.bin", png), "image/png");
  EXPECT_EQ(content_type_for("/index.html", text), "text/html");
  EXPECT_EQ(content_type_for("/assets/index.JS", text), "text/javascript");
  EXPECT_EQ(content_type_for("/assets/index.css", text), "text/css");
  EXPECT_EQ(content_type_for("/assets/index.js.map", text), "application/json");
  EXPECT_EQ(content_type_for("/unknown.xyz", text), "application/octet-stream");
}

}  // namespace
}  // namespace folira::framework
