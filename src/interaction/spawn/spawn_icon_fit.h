// Sizes an icon image to show its whole sprite as large as fits in `box`, keeping its proportions:
// a long plank and a round melon both fill their spawn button without stretching. A sprite many
// times longer than it is wide (a plank, a spear) lies along the box's diagonal, its long axis
// pointing up to the right, so that it reads as a thing rather than a line.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class SpawnIconFit : public Component {
 public:
  static constexpr float kWholeStepsFrom = 2;  // enlargements from this on are whole numbers
  static constexpr float kDiagonalFrom = 4;    // long side over short side that lies diagonally

  Vec2 box{128, 128};  // canvas units

  void OnLateFrame() override;
};

}  // namespace kb
