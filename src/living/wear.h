// Wear: a piece of clothing that fastens onto a limb of a human.
//
// Declared here so that the object component can find it on its object; only the worn flag, which
// the thermal model reads, is here so far. Fastening comes with the clothing's own work.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Wear : public Component {
 public:
  bool weared = false;  // the piece is worn on a limb
};

}  // namespace kb
