// SnowMelt: a snow object that turns into water. Warmer than kMeltTemperature it lets go of its
// children (they stay where they are in the world), leaves its water effect and is removed; touching
// a water trigger does the same at once, whatever its temperature, and there its children go with it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Properties;

class SnowMelt : public Component {
 public:
  static constexpr float kMeltTemperature = 50;  // degrees; strictly above it the snow melts

  Template waterEffect;        // left behind, unrotated, where the snow was
  Ref<Properties> properties;  // the object's own, taken before the first frame

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;

 private:
  void LeaveWater();
  bool melted_ = false;  // the object is already on its way out this frame
};

}  // namespace kb
