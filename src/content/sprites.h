// The game's sprites, loaded once from the text sheets in assets/sprites/.
#pragma once

#include <string_view>

#include "platform/render/sprite.h"

namespace kb {

// The sprite "topic/name" (e.g. "misc/crate"). A missing one logs an error once and gives an empty
// sprite, so a typo shows as an invisible object, never a crash.
const Sprite& GameSprite(std::string_view key);
// The picture of sprite "topic/name", row 0 at the bottom, or null when there is none.
const Picture* GameSpritePicture(std::string_view key);
// A new sprite of the pixels `rect` of sprite "topic/name" (clipped to it), pivot at its centre, at
// the sprite's pixels per unit: gib pieces are cut from their object's picture this way.
Sprite GameSpritePiece(std::string_view key, RectInt rect);

}  // namespace kb
