// Splint: fastens onto a limb that hangs on a joint, sits on that joint and sets the limb's bone;
// whenever the bone breaks again, it sets it again. Once on, it is a part of the limb.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class HumanController;

class Splint : public Component {
 public:
  static constexpr float kWearVolume = 0.3f;
  static constexpr float kJointShift = 0.015f;    // world units off the joint, along the limb's x
  static constexpr float kPictureOutset = 0.06f;  // the splint is this much wider than the limb
  static constexpr float kColliderInset = 0.06f;
  static constexpr float kHealthGift = 10;  // on fastening, without a cap
  static constexpr float kBrainGift = 100;

  Vec3 posApplier{0};
  Ref<SceneObject> trgObject;
  std::vector<AudioClip> wearSounds;  // template
  float sortingPos = 1;
  bool weared = false;
  std::vector<Ref<SceneObject>> otherParts;
  Ref<HumanController> connectedHumanController;
  Ref<SceneObject> root;  // the top of the splint's own hierarchy, taken at creation

  void WearToObj(Ref<SceneObject> obj, bool playSound);
  void PlaySound(const AudioClip& clip, float volume);
  void TakeOff();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  void PlayWearSound();
};

}  // namespace kb
