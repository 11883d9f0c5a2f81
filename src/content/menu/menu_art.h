// Generated pictures of the main menu: the backdrop's panoramas of the maps, and the digits of the
// numbers on them.
#pragma once

#include <vector>

#include "platform/render/sprite.h"

namespace kb {

// Panoramas of the maps by day: the backdrop's usual pictures.
const std::vector<Sprite>& BackdropPictures();
// Panoramas by earthlight, one draw in ten.
const std::vector<Sprite>& RareBackdropPictures();
// "0" to "9", pixel digits, index = digit.
const std::vector<Sprite>& DigitSprites();

}  // namespace kb
