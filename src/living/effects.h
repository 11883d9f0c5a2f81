// Effects: acid and burns on one limb, as damage over time.
//
// Every kTick seconds the acid eats into the limb's picture, drains its health and blood and the
// head's brain, and once half spent spreads to the neighbouring limbs; a burn chars around its
// points and drains a little less. Both levels are timers and strengths at once: each tick adds a
// fixed step, the picture operations take their power and radius from them, and each effect ends
// when its level passes its limit. Both stand still while the limb is immortal.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class HumanController;

class Effects : public Component {
 public:
  static constexpr float kTick = 0.1f;       // seconds between damage steps
  static constexpr float kNoAcid = 0;        // acid level with no acid
  static constexpr float kNoBurn = 2;        // burn level with no burn; above it a burn is active
  static constexpr float kLevelStep = 0.1f;  // level added by each acid or burn that arrives

  Template smokeEffect;               // puff at the limb on every burn
  Template acidEffect;                // fizz at the spot where acid lands
  std::vector<AudioClip> acidSounds;  // hiss when acid starts on a limb
  Ref<HumanController> controller;    // found at start
  std::vector<Vec2> acidPositions;    // acid spots, limb space
  // Burn spots, limb space, so that the char stays where the heat touched while the limb moves.
  std::vector<Vec2> burnPositions;
  Ref<SceneObject> originTransform;        // the neighbour that passed acid here; none goes back to it
  std::vector<Ref<SceneObject>> acidFizz;  // the foam on this limb's acid spots
  float acidMultiply = kNoAcid;
  float burnMultiply = kNoBurn;

  static void DeclareMessages(Messages<Effects>& m);

  // A particle effect's acid, at a point in limb space: ignored while two spots are held already.
  void Acid(Vec3 localPoint);
  // Acid spreading from the neighbour `origin`: always taken.
  void Acid(Vec2 localPoint, Ref<SceneObject> origin);
  // A burn at a world point: smoke, the first burn's hiss, and the bleeding wounds within
  // kCauteriseRadius of it close.
  void Burn(Vec2 worldPoint);
  // A particle effect's burn, at a point in limb space.
  void BurnAt(Vec3 localPoint);
  // Ends the acid and forgets its spots (a heal or an infection washes it out).
  void ClearAcid();
  bool Burning() const { return burnMultiply > kNoBurn; }

  void SlowUpdate();
  void OnStart() override;

 private:
  void AcidStep();
  void BurnStep();
  void SpreadAcid();
  void StartFizz(Vec2 localPoint);
  void ForgetSpentAcid();
  void Drain(float integrity, float blood, float health);
  void Cauterise(Vec2 worldPoint);
};

}  // namespace kb
