// Pulse: the pulse emitter: it sends pushing pulses while its activation input is on.
//
// The touch controller and the rotation handle switch it through Mechanic::activationInput only;
// its own behaviour is built on this class by the device's work.
#pragma once

#include "devices/mechanic.h"

namespace kb {

class Pulse : public Mechanic {};

}  // namespace kb
