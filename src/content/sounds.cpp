#include "content/sounds.h"

#include <fmt/format.h>

#include <string>

#include "platform/audio/sound_recipe.h"
#include "platform/scene/log.h"

namespace kb {

const std::vector<AudioClip>& GameSounds(std::string_view key) {
  static SoundLibrary library = LoadSoundLibrary();
  auto it = library.find(key);
  if (it != library.end()) return it->second;
  Log::Error(fmt::format("No sound named \"{}\"", key));
  return library.emplace(std::string(key), std::vector<AudioClip>()).first->second;
}

}  // namespace kb
