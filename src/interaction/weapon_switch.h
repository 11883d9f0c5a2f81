// Switching the weapon kinds of a held or handled object: guns, launchers, sprays, pulse
// emitters and random-effect guns through their activation input, explosives and traps by a call.
// Only the kinds on the object itself count, not those of its children.
#pragma once

namespace kb {

class SceneObject;

enum class PulseSwitch { Included, Left };  // the rotation handle leaves pulse emitters alone

// Arms an explosive (once), re-opens a trap (once per cool-down) and switches the rest on.
void FireWeapon(SceneObject& weapon, PulseSwitch pulse);
// Switches the kinds with an activation input off; explosives and traps are not switched back.
void HoldWeaponOff(SceneObject& weapon, PulseSwitch pulse);

}  // namespace kb
