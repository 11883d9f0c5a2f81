// Draws a sprite on its object: simple, 9-sliced (corners keep their size) or tiled (repeats at
// its own size) across `size` world units.
#pragma once

#include "platform/math/color.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite.h"

namespace kb {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderable {
 public:
  Sprite sprite;
  // A tint multiplied into the picture. Tools reset it to white: the picture holds colour and
  // translucency.
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for Sliced and Tiled

  void Emit(DrawList& list) const override;
};

}  // namespace kb
