// Head: the brain and the blood of a human, on its head limb.
//
// Only the fields that the wound model and the burns read are here so far; breathing, balance and
// the flash come with the human's own work.
#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace kb {

class Head : public Component {
 public:
  static constexpr float kFullIntegrity = 1500;

  float integrity = kFullIntegrity;     // brain, 0..1500
  Color color{0.55f, 0.03f, 0.04f, 1};  // template: the human's blood colour
};

}  // namespace kb
