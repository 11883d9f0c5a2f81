// PNG files for pictures: straight-alpha RGBA8, row 0 at the bottom (PNG stores the top row first,
// so rows are flipped on the way in and out).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "platform/storage/result.h"

namespace kb {

// The default size cap for LoadPng: larger than any texture the game uses.
inline constexpr int kMaxPngSide = 8192;
// The file-size cap for LoadPng, in bytes.
inline constexpr size_t kMaxPngFileBytes = 256u * 1024u * 1024u;

// Encodes as 8-bit RGBA. An empty picture gives an empty vector (PNG has no zero-size images).
std::vector<uint8_t> EncodePng(const Picture& picture);

// Decodes any PNG libpng reads into RGBA8. The header is checked against the caps before any
// pixel memory is allocated, so a file claiming a huge size costs nothing.
Result<Picture> DecodePng(std::span<const uint8_t> bytes, int maxWidth = kMaxPngSide,
                          int maxHeight = kMaxPngSide);

// The size a PNG's header gives, read without decoding the pixels, so that a caller can refuse a
// picture by its size before paying for it.
struct PngSize {
  int width = 0;
  int height = 0;
};
Result<PngSize> ReadPngSize(std::span<const uint8_t> bytes);

Status SavePng(const std::string& path, const Picture& picture);
Result<Picture> LoadPng(const std::string& path, int maxWidth = kMaxPngSide, int maxHeight = kMaxPngSide);

}  // namespace kb
