// Wear: a piece of clothing that fastens onto a limb of a human.
//
// Declared here so that the object component can find it on its object; fastening and the worn
// state come with the clothing's own work.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Wear : public Component {};

}  // namespace kb
