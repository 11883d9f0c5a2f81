// The game's sounds, rendered once from the recipes in assets/sounds/.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace kb {

// The takes of sound "topic/name" (e.g. "breaks/glass"). A missing one logs an error once and gives
// an empty list, which plays nothing.
const std::vector<AudioClip>& GameSounds(std::string_view key);

}  // namespace kb
