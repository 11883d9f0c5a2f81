// Water in the sandbox: a glass tank of water that floats wood and sinks steel, the splash effect
// and the splash sounds, set on the settings hub.
#pragma once

#include "platform/math/vec.h"

namespace kb {

class SceneObject;
class SceneStart;

inline constexpr int kSinkingLayer = 0;
inline constexpr int kFloatingObjectLayer = 8;
inline constexpr int kFloatingLimbLayer = 6;
inline constexpr int kWaterLayer = 9;

// Gives a prop its water sensor, and the floating layer when it floats.
void AddWaterSensor(SceneObject& prop, bool floats);
// Makes `water` a body of water of `size` world units centred on it: the volume that floats the
// floating layers, its picture and the foam along its surface.
void MakeWaterBody(SceneObject& water, Vec2 size);
// The hub's splash and steam templates and splash sounds: every game scene has them, for any water.
void AddWaterServices(SceneStart& scene);
// The services and a tank of water standing on the ground (the sandbox's).
void BuildWater(SceneStart& scene);

}  // namespace kb
