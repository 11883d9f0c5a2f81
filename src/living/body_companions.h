// The small body-wide companions of a human, on its root: its sound lists, the ignoring of
// collisions among its own limbs, and a slight random size.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace kb {

// The human's sound lists; one clip is picked at random for each event.
class HumanAudio : public Component {
 public:
  std::vector<AudioClip> breakSounds;  // a bone breaks
  std::vector<AudioClip> splatSounds;  // a limb tears off or bursts
};

// Before the first frame: no two colliders of the object and its children collide, so the limbs
// of one human never hit each other.
class RagdollCollisions : public Component {
 public:
  void OnStart() override;
};

// Before the first frame: a human at unit scale gets a uniform size between kMin and kMax.
class HumanRandomizer : public Component {
 public:
  static constexpr float kMin = 0.95f, kMax = 1.03f;
  void OnStart() override;
};

}  // namespace kb
