// What the machine templates share: the lamps, the sound sources and the solid shell every
// machine's root carries (body, Properties, impact sounds, water). The templates themselves are in
// machines.cpp (wheel and switches), machines_motion.cpp (piston, propeller, thruster) and
// machines_control.cpp (gyroscope, rotation lock, range finder, push button).
#pragma once

#include "platform/scene/world.h"

namespace kb {

class AudioSource;

namespace machine_kit {

// A lamp child drawn with `sprite`, hidden until its machine shows it.
Ref<SceneObject> Lamp(World& world, SceneObject& parent, const char* sprite, Vec2 at, int order);
// A child "name" with an effects source of the first take of `sound`; looping when asked.
AudioSource& Sound(World& world, SceneObject& parent, const char* name, const char* sound, bool loop);
// The root every machine shares: its picture, a body of `mass` kg, Properties, impact sounds and
// water splashes. Colliders are the caller's.
Ref<SceneObject> Root(World& world, const char* name, const char* sprite, float mass);

Template MakePiston(World& world);
Template MakePropeller(World& world);
Template MakeThruster(World& world);
Template MakeGyroscope(World& world);
Template MakeRotationLock(World& world);
Template MakeRangeFinder(World& world);
Template MakePushButton(World& world);

}  // namespace machine_kit
}  // namespace kb
