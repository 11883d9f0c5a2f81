// The effects of the launchers: muzzle flashes, the rocket's exhaust and smoke, the homing round's
// glow, the pulse wave that pushes what is in front of the emitter, and the random gun's sparkle
// and confetti. Each plays once and removes itself, except the parts that ride on a projectile.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class ParticleSystem;

// A short burst of fire and smoke along +x; `scale` 1 suits a pistol.
Template MakeLauncherFlash(World& world, float scale);
// The same flash as a part of a launcher, played at each throw; `removeWhenDone` only for a
// flash of its own.
ParticleSystem& AddLauncherFlash(World& world, Ref<SceneObject> object, float scale, bool removeWhenDone);
// The burst behind a rocket launcher's tube, as a part of the launcher (played at each throw).
ParticleSystem& AddBackBlast(World& world, Ref<SceneObject> launcher, Vec2 at);
// The flame and the smoke trail that follow a rocket, as its children.
void AddRocketExhaust(World& world, Ref<SceneObject> rocket, Vec2 nozzle);
// The pulse: a widening ring along +x that pushes what it covers away from the emitter.
Template MakePulseWave(World& world);
// A puff of coloured stars where the random gun's aim strikes.
Template MakeSparkle(World& world);
// The random gun's muzzle: confetti in every colour.
Template MakeConfetti(World& world);

}  // namespace kb
