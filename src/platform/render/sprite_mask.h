// A sprite's shape (its pixels with alpha above `alphaCutoff`) that masks renderers whose mask
// interaction is VisibleInsideMask or VisibleOutsideMask. With a custom range it masks only
// renderers sorted after (back) and up to (front) the given sorting positions. A mask inside a
// sorting group shapes only the renderers of that group (stains clipped to their own object).
#pragma once

#include "platform/render/renderable.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

class SpriteMask : public Renderable {
 public:
  Sprite sprite;
  float alphaCutoff = 0.2f;
  // As a sprite renderer draws it: a mask of a tiled or sliced picture covers the whole of it.
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for Sliced and Tiled
  bool customRange = false;
  SortingOrder front{"Default", 0};  // inclusive
  SortingOrder back{"Default", 0};   // exclusive

  void Emit(DrawList& list) const override;
};

}  // namespace kb
