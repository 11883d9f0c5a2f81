/*
 * Loads the sound library on first use and answers lookups by full name or by topic from that one
 * shared copy.
 */
#include "content/sounds.h"

#include <fmt/format.h>

#include <string>

#include "platform/audio/sound_recipe.h"
#include "platform/scene/log.h"

namespace kb {

namespace {
SoundLibrary& Library() {
  static SoundLibrary library = LoadSoundLibrary();
  return library;
}
}  // namespace

SoundLibrary GameSoundTopic(std::string_view topic) {
  // The slash belongs to the prefix: "breaks" takes "breaks/glass" as "glass" but leaves
  // "breaks2/glass" out.
  const std::string prefix = std::string(topic) + "/";
  SoundLibrary sounds;
  for (const auto& [name, takes] : Library())
    if (name.starts_with(prefix)) sounds.emplace(name.substr(prefix.size()), takes);
  return sounds;
}

const std::vector<AudioClip>& GameSounds(std::string_view key) {
  SoundLibrary& library = Library();
  auto it = library.find(key);
  if (it != library.end()) return it->second;
  Log::Error(fmt::format("No sound named \"{}\"", key));
  // Storing the empty list is what silences later lookups; GameSoundTopic then lists the missing
  // name too.
  return library.emplace(std::string(key), std::vector<AudioClip>()).first->second;
}

}  // namespace kb
