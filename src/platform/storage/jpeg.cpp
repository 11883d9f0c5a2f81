/*
 * Decodes and encodes JPEG through TurboJPEG, and picks the decoder for a picture of unknown kind
 * from its first bytes. A decode takes two steps on one handle: the header gives the size, which
 * must pass the caller's caps, and then the pixels are written straight into the new picture.
 * Decoding reports failure as an error text, encoding as an empty vector.
 */
#include "platform/storage/jpeg.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>
#include <turbojpeg.h>

#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr int kChannels = 4;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

// Row 0 of a picture is the bottom one; BOTTOMUP makes TurboJPEG read and write that order.
// LIMITSCANS refuses progressive files with absurd scan counts, which cost minutes to decode.
constexpr int kDecodeFlags = TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS;
constexpr int kEncodeFlags = TJFLAG_BOTTOMUP;

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The length test has to come first: std::equal walks the whole signature, so a 2-byte input would
// be read past its end when compared with the 3-byte JPEG one.
bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

Result<Picture> DecodeJpeg(std::span<const uint8_t> bytes, int maxWidth, int maxHeight) {
  if (bytes.empty()) return Error{"JPEG: no data"};
  Handle handle(tjInitDecompress());
  if (!handle) return Error{fmt::format("JPEG: {}", tjGetErrorStr2(nullptr))};
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) != 0)
    return Error{fmt::format("JPEG: {}", tjGetErrorStr2(handle.get()))};
  if (width <= 0 || height <= 0 || width > maxWidth || height > maxHeight)
    return Error{fmt::format("JPEG: {} x {} is outside the allowed 1..{} x 1..{}", width, height, maxWidth,
                             maxHeight)};
  Picture picture(width, height);
  auto* pixels = reinterpret_cast<unsigned char*>(picture.pixels.data());
  static_assert(sizeof(Color32) == kChannels, "pictures are tightly packed RGBA8");
  if (tjDecompress2(handle.get(), bytes.data(), size, pixels, width, width * kChannels, height, TJPF_RGBA,
                    kDecodeFlags) != 0) {
    // A nonzero result covers warnings as well as failures. Only TJERR_FATAL gives up the picture;
    // anything milder is logged and the picture is still returned.
    if (tjGetErrorCode(handle.get()) == TJERR_FATAL)
      return Error{fmt::format("JPEG: {}", tjGetErrorStr2(handle.get()))};
    Log::Warningf("JPEG: decoded with damage: {}", tjGetErrorStr2(handle.get()));
  }
  return picture;
}

std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality) {
  // TurboJPEG is told only the width, height and row length, so a pixel vector shorter than width
  // x height would be read past its end.
  if (picture.Empty() || picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) return {};
  Handle handle(tjInitCompress());
  if (!handle) return {};
  // Starting from null makes TurboJPEG allocate the output itself. That buffer belongs to this
  // function, so the bytes are copied out before tjFree, which also runs when compression failed.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const auto* pixels = reinterpret_cast<const unsigned char*>(picture.pixels.data());
  int result = tjCompress2(handle.get(), pixels, picture.width, picture.width * kChannels, picture.height,
                           TJPF_RGBA, &jpeg, &size, TJSAMP_420, std::clamp(quality, 1, 100), kEncodeFlags);
  std::vector<uint8_t> bytes;
  if (result == 0) bytes.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  return bytes;
}

Result<Picture> DecodeImage(std::span<const uint8_t> bytes, int maxWidth, int maxHeight) {
  if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes, maxWidth, maxHeight);
  if (StartsWith(bytes, kJpegSignature)) return DecodeJpeg(bytes, maxWidth, maxHeight);
  return Error{"image: neither PNG nor JPEG"};
}

}  // namespace kb
