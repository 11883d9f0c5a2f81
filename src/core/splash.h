// Splash: an object's water sensor, which splashes when the object enters water.
//
// Declared here so that the object component can find it on its object; the sensor and its
// splashes come with the water work.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Splash : public Component {};

}  // namespace kb
