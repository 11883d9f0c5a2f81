// RandomSoundPlayer: plays a random one of its clips when told to (by an animation event or a
// button; no code of the game calls it).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace kb {

class AudioSource;

class RandomSoundPlayer : public Component {
 public:
  Ref<AudioSource> source;
  std::vector<AudioClip> sounds;

  // Nothing without a source or clips.
  void Play();
};

}  // namespace kb
