/*
 * Builds sprites as views onto atlas slots. A picture, or part of one, is first placed in the
 * atlas, then FromSlot clips the rectangle to the slot and repairs pivot, scale and border, in
 * that order. When nothing is left to show, the result is a default Sprite, which tests false.
 */
#include "platform/render/sprite.h"

#include <algorithm>

#include "platform/scene/log.h"

namespace kb {
namespace {

Vec2 RepairPivot(Vec2 pivot) {
  if (IsFinite(pivot) && pivot.x >= 0 && pivot.x <= 1 && pivot.y >= 0 && pivot.y <= 1) return pivot;
  Log::Warningf("Sprite pivot ({}, {}) is outside [0, 1]: clamped", pivot.x, pivot.y);
  // Clamping cannot mend a NaN, so a non-finite pivot becomes the centre.
  if (!IsFinite(pivot)) return {0.5f, 0.5f};
  return glm::clamp(pivot, Vec2(0), Vec2(1));
}

float RepairPixelsPerUnit(float ppu) {
  if (std::isfinite(ppu) && ppu > 0) return ppu;
  Log::Warningf("Sprite pixels per unit {} is not positive: using {}", ppu, Sprite::kDefaultPixelsPerUnit);
  return Sprite::kDefaultPixelsPerUnit;
}

// Borders are clamped so that opposite ones never overlap.
SpriteBorder RepairBorder(SpriteBorder b, RectInt rect) {
  auto fix = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  SpriteBorder r{fix(b.left), fix(b.bottom), fix(b.right), fix(b.top)};
  if (r.left + r.right > rect.width || r.bottom + r.top > rect.height) {
    Log::Warning("Sprite border is wider than the sprite: clamped");
    // Each axis has its own factor, which keeps the ratio of its two borders: left 30 and right 10
    // on a rectangle 20 wide scale by 0.5 to 15 and 5.
    float sx = r.left + r.right > rect.width ? rect.width / (r.left + r.right) : 1;
    float sy = r.bottom + r.top > rect.height ? rect.height / (r.bottom + r.top) : 1;
    r = {r.left * sx, r.bottom * sy, r.right * sx, r.top * sy};
  }
  return r;
}

}  // namespace

Sprite Sprite::FromPicture(const Picture& picture, Vec2 pivot, float pixelsPerUnit, SpriteBorder border,
                           AtlasGroup group) {
  return FromPictureRect(picture, {0, 0, picture.width, picture.height}, pivot, pixelsPerUnit, border, group);
}

Sprite Sprite::FromPictureRect(const Picture& picture, RectInt rect, Vec2 pivot, float pixelsPerUnit,
                               SpriteBorder border, AtlasGroup group) {
  std::shared_ptr<AtlasSlot> slot = Atlas::Get().Place(picture, rect, group);
  if (!slot) {
    Log::Warning("Sprite made from an empty picture or rectangle: it draws nothing");
    return {};
  }
  // The rectangle is relative to the new slot, so it starts at 0, 0 whatever its offset in the
  // picture was.
  return FromSlot(slot, {0, 0, slot->rect.width, slot->rect.height}, pivot, pixelsPerUnit, border);
}

Sprite Sprite::FromSlot(std::shared_ptr<AtlasSlot> slot, RectInt rectInSlot, Vec2 pivot, float pixelsPerUnit,
                        SpriteBorder border) {
  Sprite s;
  if (!slot) return s;
  // Clips by corners: x -5 and width 20 in a slot 32 wide become 0 to 15, and the pivot then
  // applies to those 15 pixels.
  int x0 = std::max(rectInSlot.x, 0), y0 = std::max(rectInSlot.y, 0);
  int x1 = std::min(rectInSlot.x + rectInSlot.width, slot->rect.width);
  int y1 = std::min(rectInSlot.y + rectInSlot.height, slot->rect.height);
  if (x1 <= x0 || y1 <= y0) {
    Log::Warning("Sprite rectangle lies outside its picture: it draws nothing");
    return s;
  }
  s.slot_ = std::move(slot);
  s.rect_ = {x0, y0, x1 - x0, y1 - y0};
  s.pivot_ = RepairPivot(pivot);
  s.pixelsPerUnit_ = RepairPixelsPerUnit(pixelsPerUnit);
  // Needs rect_ set first, since the borders are limited to the clipped size.
  s.border_ = RepairBorder(border, s.rect_);
  return s;
}

Vec2 Sprite::Size() const {
  return Vec2(rect_.width, rect_.height) / pixelsPerUnit_;
}

}  // namespace kb
