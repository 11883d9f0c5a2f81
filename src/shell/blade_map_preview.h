// Spins the blade map's picture on its menu tile: 20 degrees a second of real time, clockwise, so it
// turns on while the world is paused.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class BladeMapPreview : public Component {
 public:
  static constexpr float kDegreesPerSecond = 20;
  void OnFrame() override;
};

}  // namespace kb
