// PopcornHuman: on each limb of the popcorn human. While the limb burns hot and still has blood
// in it, now and then a kernel pops: the limb's picture is blown open at a random point of its
// edge and a puff of popcorn flies out.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class HumanController;
class Pixel;
class Properties;

class PopcornHuman : public Component {
 public:
  static constexpr float kPopTemperature = 100;  // degrees above which a burning limb pops
  static constexpr int kPopChance = 100;         // one physics step in this many pops
  static constexpr int kPopDraw = 3;             // the draw out of kPopChance that pops
  static constexpr float kPopPower = 1.5f, kPopRadius = 4, kPopThickness = 2;  // texture pixels

  Template cornEffect;  // template: the popping corn; plays once and removes itself
  Ref<Properties> properties;
  Ref<HumanController> humanController;
  Ref<Pixel> pixel;

  void OnStart() override;
  void OnPhysicsStep() override;

  bool ReadyToPop() const;  // hot, burning and not bled dry
  void Pop();
};

}  // namespace kb
