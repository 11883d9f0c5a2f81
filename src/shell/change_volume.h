// ChangeVolume: a volume slider's link to the mixer. The slider runs 0..100, the settings' scale;
// the group's exposed parameter "<group>Volume" follows at once, value x 0.8 - 80 dB.
#pragma once

#include "platform/audio/mixer.h"
#include "platform/scene/component.h"

namespace kb {

class ChangeVolume : public Component {
 public:
  MixerGroup group = MixerGroup::Effects;

  void ChangeGroupVolume(float value);
};

}  // namespace kb
