// MechanicData: the saved state of one device, as save files store it.
#pragma once

#include <vector>

namespace kb {

struct MechanicData {
  float activationInput = 0;
  std::vector<float> floatParameters;  // the value of every input slot, slot 0 ("activation") first

  template <class V>
  void Fields(V& v) {
    v("activationInput", activationInput);
    v("floatParameters", floatParameters);
  }
};

}  // namespace kb
