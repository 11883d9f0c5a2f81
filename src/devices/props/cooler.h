// Cooler: a cooling box. Every object that lies in its trigger area loses kCoolingStep degrees each
// physics step, down to absolute zero; one entered with several colliders is listed, and cooled,
// once per collider. Objects on the no-collision layer are not taken in, but one that leaves after
// moving onto it is let go.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace kb {

class Properties;

class Cooler : public Component {
 public:
  static constexpr float kCoolingStep = 0.2f;  // degrees per physics step (40 a second)
  static constexpr int kNoCollisionLayer = 31;

  std::vector<Ref<Properties>> objects;  // what is inside, once per entered collider
  Ref<SceneObject> freezeIgnore;         // never cooled: normally the box itself

  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;
  void OnPhysicsStep() override;

 private:
  // The Properties of the collider's object, else of its root; null for freezeIgnore or neither.
  Properties* Listed(const Collider& other) const;
};

}  // namespace kb
