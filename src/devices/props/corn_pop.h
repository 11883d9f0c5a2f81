// CornPop: a corn cob that pops in fire. While it is hotter than kPopTemperature and burning, one
// physics step in kPopChance throws a popped grain (`cornEffect`) from a random point of its
// outline, kMaxPops times at most.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Properties;

class CornPop : public Component {
 public:
  static constexpr float kPopTemperature = 100;  // degrees, exclusive
  static constexpr int kPopChance = 80;          // one draw in this many pops
  static constexpr int kPopDraw = 3;             // the drawn number that pops
  static constexpr int kMaxPops = 130;

  Template cornEffect;         // the pop: plays once and removes itself
  Ref<Properties> properties;  // its own, taken before the first frame
  int popCounter = 0;

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Pop();
};

}  // namespace kb
