// Bandage: fastens onto a limb it touches, across the limb where it touched, and closes the limb's
// wounds. Once on, it is a part of the limb: a child without a body of its own, drawn just in front
// and colliding with nothing of the human.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class HumanController;

class Bandage : public Component {
 public:
  static constexpr float kWearVolume = 0.3f;
  static constexpr float kWrapHeight = 0.03f;    // world units: the collider left once wrapped
  static constexpr float kPictureInset = 0.04f;  // the wrap is this much narrower than the limb
  static constexpr float kColliderInset = 0.06f;
  static constexpr float kPictureShorten = 0.2f;  // the wrap is this much shorter than the roll
  static constexpr float kHealthGift = 10;        // on fastening, without a cap
  static constexpr float kBrainGift = 100;

  Vec3 posApplier{0};
  Sprite bandageTiles;  // template: the tiled wrap shown once fastened
  Ref<SceneObject> trgObject;
  std::vector<AudioClip> wearSounds;  // template
  float sortingPos = 1;               // world units in front of the limb
  bool weared = false;
  std::vector<Ref<SceneObject>> otherParts;  // template, optional: what TakeOff removes with it
  Ref<HumanController> connectedHumanController;

  void WearToObj(Ref<SceneObject> obj, bool playSound);
  void PlaySound(const AudioClip& clip, float volume);
  void TakeOff();

  void OnStart() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  void PlayWearSound();
};

}  // namespace kb
