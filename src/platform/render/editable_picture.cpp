/*
 * Keeps a picture in memory beside its atlas slot: edits change the memory copy and grow one dirty
 * rectangle, and Apply() writes that rectangle to the slot. Reads come from the memory copy, so
 * they see edits before Apply().
 */
#include "platform/render/editable_picture.h"

#include <algorithm>

#include "platform/scene/log.h"

namespace kb {
namespace {

// Infinities become 0 like NaN; std::clamp alone would let NaN through.
float Channel(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

Color32 ToBytes(Color c) {
  return Color(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)).To32();
}

}  // namespace

std::shared_ptr<EditablePicture> EditablePicture::Create(const Picture& picture, AtlasGroup group) {
  std::shared_ptr<AtlasSlot> slot = Atlas::Get().Place(picture, group);
  if (!slot) {
    Log::Warning("Editable picture made from an empty picture: refused");
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<EditablePicture> e(new EditablePicture());
  e->picture_ = picture;
  e->slot_ = std::move(slot);
  return e;
}

void EditablePicture::Touch(int x, int y) {
  RectInt p{x, y, 1, 1};
  if (dirty_.Empty()) {
    dirty_ = p;
    return;
  }
  // Grows to the smallest rectangle around both; x1 and y1 are exclusive. {2, 3, 1, 1} touched at
  // (5, 1) becomes {2, 1, 4, 3}.
  int x0 = std::min(dirty_.x, x), y0 = std::min(dirty_.y, y);
  int x1 = std::max(dirty_.x + dirty_.width, x + 1), y1 = std::max(dirty_.y + dirty_.height, y + 1);
  dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

Color EditablePicture::GetPixel(int x, int y) const {
  return Color(picture_.At(x, y));
}

void EditablePicture::SetPixel(int x, int y, Color color) {
  if (!picture_.Contains(x, y)) return;
  Color32 c = ToBytes(color);
  // Compared as bytes, so a change too small to alter the stored colour causes no upload.
  if (picture_.At(x, y) == c) return;
  picture_.Set(x, y, c);
  Touch(x, y);
}

std::vector<Color> EditablePicture::GetPixels(RectInt block) const {
  std::vector<Color> out;
  if (block.Empty()) return out;
  out.reserve(size_t(block.width) * size_t(block.height));
  for (int y = block.y; y < block.y + block.height; y++)
    for (int x = block.x; x < block.x + block.width; x++) out.push_back(GetPixel(x, y));
  return out;
}

void EditablePicture::SetPixels(RectInt block, std::span<const Color> colors) {
  if (block.Empty()) return;
  if (colors.size() != size_t(block.width) * size_t(block.height)) {
    Log::Warningf("SetPixels: {} colours for a {}x{} block: refused", colors.size(), block.width,
                  block.height);
    return;
  }
  size_t i = 0;
  // The colour index advances for pixels outside the picture too, which keeps the remaining
  // colours in line with the block.
  for (int y = block.y; y < block.y + block.height; y++)
    for (int x = block.x; x < block.x + block.width; x++) SetPixel(x, y, colors[i++]);
}

void EditablePicture::Apply() {
  if (dirty_.Empty()) return;
  Atlas::Get().Write(*slot_, dirty_, picture_);
  dirty_ = {};
}

Sprite EditablePicture::MakeSpriteRect(RectInt rect, Vec2 pivot, float pixelsPerUnit) {
  return Sprite::FromSlot(slot_, rect, pivot, pixelsPerUnit);
}

}  // namespace kb
