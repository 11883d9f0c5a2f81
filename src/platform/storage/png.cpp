/*
 * Converts between pictures and PNG bytes with libpng's simplified png_image interface, in memory;
 * the file versions add reading or atomic writing around that. Reading has a begin step, which
 * parses the header, and a finish step, which decodes the pixels. DecodePng checks the size
 * between the two, and ReadPngSize stops after the first.
 */
#include "platform/storage/png.h"

#include <cstring>

#include <fmt/format.h>
#include <png.h>

#include "platform/storage/file.h"

namespace kb {

namespace {

constexpr int kChannels = 4;

// A negative stride tells libpng that the buffer holds the bottom row first, which is the
// picture's layout, so neither direction needs a copy to flip.
png_int_32 BottomUpStride(int width) {
  // Counted in components, which are one byte each in this format: a picture 100 wide gives -400.
  return -static_cast<png_int_32>(width * kChannels);
}

// Frees libpng's state on every path out of a read that began but did not finish.
struct ImageGuard {
  // Not owned: the png_image must be declared before its guard, so that it is still alive when the
  // destructor runs. Freeing is harmless after a finished read, when libpng has already released
  // its state.
  png_image* image;
  ~ImageGuard() { png_image_free(image); }
};

}  // namespace

std::vector<uint8_t> EncodePng(const Picture& picture) {
  if (picture.Empty() || picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  static_assert(sizeof(Color32) == kChannels, "pictures are tightly packed RGBA8");
  png_alloc_size_t size = 0;
  const void* pixels = picture.pixels.data();
  png_int_32 stride = BottomUpStride(picture.width);
  // With a null buffer libpng only works out the size needed. The second call writes into a vector
  // of that size and updates `size` to the bytes written, hence the final resize.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) return {};
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) return {};
  bytes.resize(size);
  return bytes;
}

Result<Picture> DecodePng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ImageGuard guard{&image};
  if (bytes.empty()) return Error{"PNG: no data"};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return Error{fmt::format("PNG: {}", image.message)};
  // libpng's sizes are unsigned, so a negative cap is raised to 0 before the cast; otherwise -1
  // would turn into 4294967295 and let every size through.
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(std::max(maxWidth, 0)) ||
      image.height > png_uint_32(std::max(maxHeight, 0)))
    return Error{fmt::format("PNG: {} x {} is outside the allowed 1..{} x 1..{}", image.width, image.height,
                             maxWidth, maxHeight)};
  // Set after the begin step, which fills `format` with the file's own. Asking for RGBA here makes
  // the finish step convert grey, palette and 16-bit files to the four bytes per pixel that
  // Picture holds.
  image.format = PNG_FORMAT_RGBA;
  Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), BottomUpStride(picture.width), nullptr))
    return Error{fmt::format("PNG: {}", image.message)};
  return picture;
}

Result<PngSize> ReadPngSize(std::span<const uint8_t> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Needed on success too: the finish step that would release the read state is not called here.
  ImageGuard guard{&image};
  if (bytes.empty()) return Error{"PNG: no data"};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return Error{fmt::format("PNG: {}", image.message)};
  return PngSize{static_cast<int>(image.width), static_cast<int>(image.height)};
}

Status SavePng(const std::string& path, const Picture& picture) {
  std::vector<uint8_t> bytes = EncodePng(picture);
  // An empty result means encoding failed, and returning here leaves a file already at `path`
  // untouched.
  if (bytes.empty())
    return Error{fmt::format("{}: cannot encode a {} x {} picture", path, picture.width, picture.height)};
  return WriteFileAtomic(path, bytes);
}

Result<Picture> LoadPng(const std::string& path, int maxWidth, int maxHeight) {
  // Two separate limits apply: this one on the compressed file, and the caps in DecodePng on the
  // picture's sides, since a small file can unpack to a huge picture.
  auto bytes = ReadFileBytes(path, kMaxPngFileBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  auto picture = DecodePng(bytes.Value(), maxWidth, maxHeight);
  if (!picture) return Error{path + ": " + picture.ErrorMessage()};
  return picture;
}

}  // namespace kb
