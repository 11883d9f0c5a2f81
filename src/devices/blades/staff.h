// Staff: the frost staff. It keeps itself at 10 degrees, and a hard blow (relative speed above
// kFreezeSpeed) bursts a freeze effect that drops everything within kFreezeRadius to -127 degrees.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Properties;

class Staff : public Component {
 public:
  static constexpr float kOwnTemperature = 10;       // degrees
  static constexpr float kFreezeSpeed = 8;           // world units per second, exclusive
  static constexpr float kFreezeRadius = 2;          // world units
  static constexpr float kFrozenTemperature = -127;  // degrees

  Template freezeEffect;            // template
  Ref<Properties> localProperties;  // template: the staff's own

  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
};

}  // namespace kb
