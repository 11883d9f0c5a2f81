// LimbConnector: a device that puts a lost limb back. Placed on a stump (a limb missing one of its
// child limbs), it fastens into the stump's socket for that limb, closes the stump's wounds and
// then pulls the lost limb of the same human towards the socket each physics step, harder as it
// comes closer: near 0 from 100 units away, 50 N at the stump. Within kJoinDistance it sets the
// limb in place with a new bone and flesh joint, heals them and goes. A spinning disc and a hum
// that rises in pitch show how hard it pulls.
#pragma once

#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class AudioSource;
class HumanController;
class SpriteRenderer;

class LimbConnector : public Component {
 public:
  static constexpr float kMaxPull = 50;             // N, at the stump
  static constexpr float kPullFalloff = 0.5f;       // N less per world unit of distance
  static constexpr float kDamping = 3;              // N per world unit per second of the limb's speed
  static constexpr float kJoinDistance = 0.5f;      // world units between the limbs' origins
  static constexpr float kMaxSpin = 0.4f;           // disc turns per physics step, as a share of its round
  static constexpr float kSpinRound = 100;          // the disc's offset wraps here
  static constexpr float kFleshSlack = 0.05f;       // world units the new flesh joint lets go
  static constexpr float kFleshBreakForce = 0.01f;  // N: the new flesh tears once stretched
  static constexpr float kPictureOutset = 0.06f;
  static constexpr float kColliderInset = 0.06f;
  static constexpr float kHealthGift = 10;  // on fastening, without a cap
  static constexpr float kBrainGift = 100;

  Vec3 posApplier{0};
  Template wearEffect;            // template: burst when it fastens, joins or gives up
  Template wearEffectUnderwater;  // template: the same under water
  Ref<SceneObject> trgObject;     // the stump
  Ref<SpriteRenderer> spinner;    // template: the spinning disc
  Ref<HumanController> trgObjectController;
  Ref<HumanController> trgSecondController;  // the lost limb
  Ref<AudioSource> grabSource;               // template: the hum
  AudioClip wearSound;
  AudioClip takeOffSound;
  float sortingPos = 1;
  bool weared = false;
  int secondId = -1;            // partIndex of the lost limb
  Ref<AudioSource> wearSource;  // template, optional: while it plays, the device waits
  float grabPitch = 1;
  float spinSpeed = 0;

  void WearToObj(Ref<SceneObject> obj, bool playSound);
  static int ControllersInChildren(const SceneObject& limb);
  // The lost limb a connector on this stump would pull back, or nullptr.
  static HumanController* FindSecond(const HumanController& stump);
  void Heal(HumanController& limb);
  void PlaySound(const AudioClip& clip, float volume);

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  // The partIndex of the first socket of the stump whose limb is missing and that no connector
  // serves yet, or none.
  static std::optional<int> FreeSocket(const HumanController& stump);
  void PlayBurst();
  void GoAway();
  void Pull(HumanController& limb);
  void Spin();
  float spinOffset_ = 0;  // the disc's turn, 0..kSpinRound
};

}  // namespace kb
