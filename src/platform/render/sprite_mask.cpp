/*
 * Emits the mask's sprite, untinted and unflipped, as one list item on its slot's page, or nothing
 * without a sprite.
 */
#include "platform/render/sprite_mask.h"

#include "platform/render/draw_list.h"
#include "platform/render/sprite_geometry.h"
#include "platform/scene/scene_object.h"

namespace kb {

void SpriteMask::Emit(DrawList& list) const {
  if (!sprite) return;
  list.Begin(*this, sprite.Slot()->page);
  EmitSprite(list, sprite, {.mode = drawMode, .size = size}, Object().WorldMatrix());
  list.End();
}

}  // namespace kb
