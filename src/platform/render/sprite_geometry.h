// The quads of a sprite in its three draw modes (internal to render/).
#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

struct SpriteShape {
  Color32 color{255, 255, 255, 255};
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode mode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for Sliced and Tiled
};

// Adds the sprite's quads, placed by `objectToWorld`, to the list's current item.
void EmitSprite(DrawList& list, const Sprite& sprite, const SpriteShape& shape, const Mat4& objectToWorld);

}  // namespace kb
