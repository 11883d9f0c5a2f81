// StartTemperature: an object that comes into the world hotter or colder than its surroundings (a
// snowball, straight from the cold). Before the first frame it sets the object's Properties to
// `temperature`; from then on the thermal model carries it towards the environment as usual.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class StartTemperature : public Component {
 public:
  float temperature = 20;  // degrees

  void OnStart() override;
};

}  // namespace kb
