// Sizes an icon image to show its whole sprite as large as fits in `box`, keeping its proportions:
// a long plank and a round melon both fill their spawn button without stretching.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class SpawnIconFit : public Component {
 public:
  static constexpr float kWholeStepsFrom = 2;  // enlargements from this on are whole numbers

  Vec2 box{128, 128};  // canvas units

  void OnLateFrame() override;
};

}  // namespace kb
