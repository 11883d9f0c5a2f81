/*
 * Sets the weapon kinds on one object working or idle, by writing 1 or 0 to their activation
 * inputs and calling Active on explosives and traps.
 */
#include "interaction/weapon_switch.h"

#include "devices/explosives/detonator.h"
#include "devices/firearms/gun.h"
#include "devices/firearms/lool_gun.h"
#include "devices/firearms/pulse.h"
#include "devices/launchers/item_thrower.h"
#include "devices/sprays/spray.h"
#include "devices/traps/trap.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// A weapon without this kind of component is left as it is, so callers need not know what it
// carries.
template <class Kind>
void SetInput(SceneObject& weapon, float value) {
  if (Kind* device = weapon.Get<Kind>()) device->activationInput = value;
}

// Both switching on and switching off pass through here. A pulse emitter started with Included
// keeps its input at 1 if it is then held off with Left.
void SetInputs(SceneObject& weapon, float value, PulseSwitch pulse) {
  SetInput<ItemThrower>(weapon, value);
  SetInput<Gun>(weapon, value);
  SetInput<Spray>(weapon, value);
  if (pulse == PulseSwitch::Included) SetInput<Pulse>(weapon, value);
  SetInput<LoolGun>(weapon, value);
}

}  // namespace

void FireWeapon(SceneObject& weapon, PulseSwitch pulse) {
  if (Detonator* explosive = weapon.Get<Detonator>()) explosive->Active();
  SetInputs(weapon, 1, pulse);
  if (Trap* trap = weapon.Get<Trap>()) trap->Active();
}

void HoldWeaponOff(SceneObject& weapon, PulseSwitch pulse) {
  SetInputs(weapon, 0, pulse);
}

}  // namespace kb
