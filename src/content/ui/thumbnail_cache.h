// Small pictures of image files for the picture picker, decoded once and kept in a bounded cache.
#pragma once

#include <string>

#include "platform/render/sprite.h"

namespace kb::ui {

class ThumbnailCache {
 public:
  static constexpr int kSide = 96;                    // pixels: a thumbnail fits this square
  static constexpr size_t kCapacity = 64;             // thumbnails kept; the least recent go first
  static constexpr size_t kMaxFileBytes = 32u << 20;  // larger files are not read for a thumbnail
  static constexpr int kMaxSourceSide = 6000;         // nor are pictures larger than this

  // The thumbnail of the picture at `path`, or an empty sprite (with a warning) when it cannot be
  // read or decoded. A file changed since (size or time) is decoded afresh.
  static Sprite Get(const std::string& path);
  static void Clear();
  static size_t Size();
};

}  // namespace kb::ui
