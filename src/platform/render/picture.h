// An editable picture on the CPU: RGBA8, straight alpha, row 0 at the bottom. Sprites, limb
// pictures that wounds paint on, icons and screenshots are all pictures; the renderer uploads
// them into atlas pages or textures of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/color.h"

namespace kb {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width * height, row 0 at the bottom

  Picture() = default;
  Picture(int w, int h, Color32 fill = {}) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Color32 At(int x, int y) const { return Contains(x, y) ? pixels[size_t(y) * width + x] : Color32{}; }
  void Set(int x, int y, Color32 c) {
    if (Contains(x, y)) pixels[size_t(y) * width + x] = c;
  }
  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace kb
