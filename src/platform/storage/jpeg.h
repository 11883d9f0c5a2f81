// JPEG pictures, and decoding a picture file of either kind the game reads (PNG or JPEG).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/picture.h"
#include "platform/storage/png.h"
#include "platform/storage/result.h"

namespace kb {

// The default size cap for decoding, as for PNG.
inline constexpr int kMaxJpegSide = kMaxPngSide;
inline constexpr int kDefaultJpegQuality = 90;

// Decodes a baseline or progressive JPEG into an opaque RGBA8 picture, row 0 at the bottom. The
// header's size is checked against the caps before any pixel memory is allocated. Data damaged
// after the header decodes with a warning in the log (the damaged part comes out grey); a JPEG
// that cannot be decoded at all is an error.
Result<Picture> DecodeJpeg(std::span<const uint8_t> bytes, int maxWidth = kMaxJpegSide,
                           int maxHeight = kMaxJpegSide);

// Encodes with 4:2:0 chroma at `quality` (clamped to 1..100). Alpha is dropped: JPEG has none.
// An empty or inconsistent picture gives an empty vector.
std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality = kDefaultJpegQuality);

// Decodes PNG or JPEG, told apart by their signatures; anything else is an error.
Result<Picture> DecodeImage(std::span<const uint8_t> bytes, int maxWidth = kMaxPngSide,
                            int maxHeight = kMaxPngSide);

}  // namespace kb
