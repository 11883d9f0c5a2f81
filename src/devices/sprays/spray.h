// Spray: a spray that emits its effect particles while its activation input is on.
//
// The touch controller and the rotation handle switch it through Mechanic::activationInput only;
// its own behaviour is built on this class by the device's work.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class Spray : public Mechanic {};

}  // namespace kb
