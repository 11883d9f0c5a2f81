#include "platform/storage/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

namespace kb {
namespace {

// A 3 x 2 picture whose every pixel differs, including a transparent one that keeps its colour
// (straight alpha must not be premultiplied away) and a half-transparent one.
Picture Sample() {
  Picture picture(3, 2);
  picture.Set(0, 0, {255, 0, 0, 255});
  picture.Set(1, 0, {0, 255, 0, 128});
  picture.Set(2, 0, {0, 0, 255, 0});
  picture.Set(0, 1, {10, 20, 30, 255});
  picture.Set(1, 1, {200, 100, 50, 1});
  picture.Set(2, 1, {255, 255, 255, 255});
  return picture;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; i++) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; i++) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The PNG signature is 8 bytes, then IHDR: length (4), "IHDR" (4), width (4), height (4), ...
constexpr size_t kWidthOffset = 16, kHeightOffset = 20, kIhdrTypeOffset = 12, kIhdrDataSize = 13;

std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  PutBigEndian(&png[kWidthOffset], width);
  PutBigEndian(&png[kHeightOffset], height);
  // A valid CRC, so only the size check can refuse it.
  PutBigEndian(&png[kIhdrTypeOffset + 4 + kIhdrDataSize], Crc32(&png[kIhdrTypeOffset], 4 + kIhdrDataSize));
  return png;
}

TEST(PngTest, RoundTripsStraightAlphaWithTheTopRowFirstInTheFile) {
  Picture picture = Sample();
  std::vector<uint8_t> png = EncodePng(picture);
  ASSERT_FALSE(png.empty());
  auto decoded = DecodePng(png);
  ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
  EXPECT_EQ(decoded.Value().width, 3);
  EXPECT_EQ(decoded.Value().height, 2);
  EXPECT_EQ(decoded.Value().pixels, picture.pixels);

  // Read the file as other programs do, top row first: it must start with the picture's top row.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> topDown(6);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr));
  EXPECT_EQ(topDown[0], picture.At(0, 1));
  EXPECT_EQ(topDown[3], picture.At(0, 0));
}

TEST(PngTest, SavesAtomicallyAndLoads) {
  auto folder = std::filesystem::temp_directory_path() / ("kb_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string path = (folder / "sample.png").string();
  ASSERT_TRUE(SavePng(path, Sample()).Ok());
  ASSERT_TRUE(SavePng(path, Sample()).Ok());  // over an existing file
  auto loaded = LoadPng(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(loaded.Value().pixels, Sample().pixels);
  // Only the final file remains: the temporary was renamed, not left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);

  EXPECT_FALSE(SavePng(path, Picture()).Ok());
  EXPECT_FALSE(SavePng((folder / "missing" / "x.png").string(), Sample()).Ok());
  auto missing = LoadPng((folder / "absent.png").string());
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.ErrorMessage().find("absent.png"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(PngTest, BadDataGivesErrorsNotCrashes) {
  const std::vector<uint8_t> good = EncodePng(Sample());
  std::vector<uint8_t> corrupt = good;
  corrupt[corrupt.size() / 2 + 8] ^= 0x5a;  // inside the compressed pixels, so a CRC fails
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not a PNG", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"corrupt", corrupt},
      {"zero width", WithClaimedSize(good, 0, 2)},
  };
  for (const auto& [what, bytes] : cases) {
    auto decoded = DecodePng(bytes);
    EXPECT_FALSE(decoded.Ok()) << what;
    EXPECT_FALSE(decoded.ErrorMessage().empty()) << what;
  }
  EXPECT_TRUE(EncodePng(Picture()).empty());
}

TEST(PngTest, SizeIsCheckedBeforeDecoding) {
  // 100000 x 100000 would need 40 GB: it must be refused from the header alone.
  auto huge = DecodePng(WithClaimedSize(EncodePng(Sample()), 100000, 100000));
  ASSERT_FALSE(huge.Ok());
  EXPECT_NE(huge.ErrorMessage().find("100000 x 100000"), std::string::npos) << huge.ErrorMessage();
  // Caller-given caps apply to each side.
  EXPECT_FALSE(DecodePng(EncodePng(Sample()), 2, 2).Ok());
  EXPECT_TRUE(DecodePng(EncodePng(Sample()), 3, 2).Ok());
}

}  // namespace
}  // namespace kb
