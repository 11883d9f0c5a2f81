// Pitch followers: world sounds take the time scale as their pitch, so they slow down in slow
// motion and hold silently while the world is paused (a pitch of 0 holds a voice).
#pragma once

#include "platform/scene/component.h"

namespace kb {

class AudioSource;

// Keeps the pitch of the audio source on its object at the time scale.
class AudioAutoPitch : public Component {
 public:
  Ref<AudioSource> source;  // the object's own source, taken before the first frame

  void OnStart() override;
  void OnFrame() override;
};

// The same for a sound object whose source is named `audioSource`.
class SoundEmmiter : public Component {
 public:
  Ref<AudioSource> audioSource;  // the object's own source, taken before the first frame

  void OnStart() override;
  void OnFrame() override;
};

// The one-shot emitter's component: follows the time scale like AudioAutoPitch, and destroys its
// object once the source has stopped playing.
class DestroyAfterSound : public Component {
 public:
  Ref<AudioSource> source;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
