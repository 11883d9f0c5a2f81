// The game's sounds, rendered once from the recipes in assets/sounds/.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace kb {

// The takes of sound "topic/name" (e.g. "breaks/glass"). A missing one logs an error once and gives
// an empty list, which plays nothing.
const std::vector<AudioClip>& GameSounds(std::string_view key);
// The sounds of one topic ("impacts"), named without it; their takes share the library's samples.
SoundLibrary GameSoundTopic(std::string_view topic);

}  // namespace kb
