// Sprites: a rectangle of a picture placed in an atlas page, with a pivot, a scale (pixels per
// unit) and a border for 9-slicing. A value type: copies share the pixels.
#pragma once

#include <memory>

#include "platform/math/vec.h"
#include "platform/render/atlas.h"
#include "platform/render/picture.h"

namespace kb {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels, for 9-slicing
};

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 50;

  Sprite() = default;
  // Copies the picture into an atlas page. The pivot is in [0, 1] of the rectangle (0.5, 0.5 is
  // its centre); bad values are repaired with a warning.
  static Sprite FromPicture(const Picture& picture, Vec2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = kDefaultPixelsPerUnit, SpriteBorder border = {},
                            AtlasGroup group = AtlasGroup::World);
  // Copies only `rect` of the picture (clipped to it).
  static Sprite FromPictureRect(const Picture& picture, RectInt rect, Vec2 pivot = {0.5f, 0.5f},
                                float pixelsPerUnit = kDefaultPixelsPerUnit, SpriteBorder border = {},
                                AtlasGroup group = AtlasGroup::World);
  // A sprite of part of a slot already placed (editable pictures share theirs).
  static Sprite FromSlot(std::shared_ptr<AtlasSlot> slot, RectInt rectInSlot, Vec2 pivot, float pixelsPerUnit,
                         SpriteBorder border = {});

  explicit operator bool() const { return slot_ && !rect_.Empty(); }
  RectInt Rect() const { return rect_; }  // pixels within its slot
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteBorder Border() const { return border_; }
  Vec2 Size() const;  // world units at scale 1
  const AtlasSlot* Slot() const { return slot_.get(); }
  // The slot itself, for a sprite of the same pixels at another scale (FromSlot).
  const std::shared_ptr<AtlasSlot>& SlotShared() const { return slot_; }

 private:
  std::shared_ptr<AtlasSlot> slot_;
  RectInt rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  SpriteBorder border_;
};

}  // namespace kb
