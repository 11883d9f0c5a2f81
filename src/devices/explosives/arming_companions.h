// Companions that set an explosive off: on a hard impact, and when something steps into a land
// mine's trigger area.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Detonator;

// Detonates at once, bypassing the fuse, when a contact's relative speed exceeds `detonateForce`.
// It fires once.
class DetonateOnImpact : public Component {
 public:
  Ref<Detonator> detonator;  // template
  float detonateForce = 0;   // template: world units per second
  bool isDetonated = false;

  void OnContactBegin(const Contact& contact) override;
};

// Arms its own object's explosive (the message "Active") when a collider enters its trigger area;
// water does not count.
class LandMineDetonate : public Component {
 public:
  void OnTriggerBegin(Collider& other) override;
};

}  // namespace kb
