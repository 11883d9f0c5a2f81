// A hazard drum that bursts on a hard hit: an explosion, a stain on what hit it, a shake, a red
// light, the alarm and the blast, and then, after the curtain falls, the way back to the menu. A
// later hard hit bursts it again, but the trip to the menu is only ever started once.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class Light2D;

class BioHazard : public Component {
 public:
  static constexpr float kBurstSpeed = 25;  // world units / s of relative speed; faster bursts
  static constexpr int kStainDecal = 3;
  static constexpr Color kStainColor{0.1764f, 0, 0.349f, 0.3f};
  static constexpr Color kAlarmLight{0.8f, 0.2f, 0.2f, 1};
  static constexpr float kShake = 1;
  static constexpr float kMenuDelay = 9;  // seconds of real time
  static constexpr const char* kMenuScene = "MainMenu";

  Ref<AudioSource> alarmSource;
  AudioClip explosionSound;
  Template explosion;
  Ref<Light2D> globalLight;  // empty: GlobalSetting's
  Ref<SceneObject> text;     // hidden after the blast

  void OnContactBegin(const Contact& contact) override;
  Routine ChangeScene();

 private:
  void Burst(const Contact& contact);
  bool leaving_ = false;
};

}  // namespace kb
