// ButtonF, the latch button: a switch that stays where it was put. "Active" toggles it; a link's
// value is turned into exactly 1 (above 0) or 0, so it passes a clean on or off along its own
// links. Its lamp shows while it is on.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class ButtonF : public Mechanic {
 public:
  Ref<SceneObject> indicator;  // shown while on

  void GetOutputData() override;
};

}  // namespace kb
