// The game's sprites, loaded once from the text sheets in assets/sprites/.
#pragma once

#include <string_view>

#include "platform/render/sprite.h"

namespace kb {

// The sprite "topic/name" (e.g. "misc/crate"). A missing one logs an error once and gives an empty
// sprite, so a typo shows as an invisible object, never a crash.
const Sprite& GameSprite(std::string_view key);

}  // namespace kb
