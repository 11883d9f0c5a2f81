// Trap: a jaw trap. While open it snaps shut on the first movable body that enters its trigger
// area: it jumps, welds the body to itself, hurts it (a human's bone breaks) and holds it until an
// "Active" message re-opens it, at most once per cool-down of 2 s of game time. The released body
// falls free at once; the jaws touch it again kReleaseDelay later.
//
// The trap counts as open while its first jaw stands at the trap's own angle, the open pose of its
// animation (triggers "Close" and "Activate").
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Animator;
class Collider;
class FixedJoint;

class Trap : public Component {
 public:
  static constexpr float kCoolDown = 2;         // seconds of game time between two activations
  static constexpr float kReleaseDelay = 0.4f;  // seconds of game time
  static constexpr float kJumpForce = 1000;     // N along the trap's up axis when it snaps
  // Degrees between the jaw and the trap that still count as open: the animation's sampled pose
  // and the body's float angle never meet exactly.
  static constexpr float kOpenTolerance = 0.5f;
  static constexpr int kProjectileLayer = 4;
  static constexpr int kBoundsLayer = 7;

  // ---- data, in declaration order ("template": the template sets it) ----
  Ref<SceneObject> part1, part2;  // template: the two jaws, each with a collider
  Ref<Animator> animator;         // template
  Ref<Collider> thisCollider;     // template: the trap's body collider
  float damage = 130;
  AudioClip closeSound;        // template
  Ref<FixedJoint> fixedJoint;  // the weld to the caught body
  float ticker = kCoolDown;    // seconds of re-open cool-down left
  bool activated = false;      // open and ready to snap
  bool trapped = false;        // holds a body

  static void DeclareMessages(Messages<Trap>& m);
  // Re-opens the trap and lets go of what it holds, unless the cool-down still runs.
  void Active();
  Routine IgnoreCollision();

  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;

 private:
  bool CanSnap(const Collider& other) const;
  void Snap(Collider& other);
  std::vector<Collider*> CaughtColliders() const;
  std::vector<Collider*> JawColliders() const;
};

}  // namespace kb
