// Water in the sandbox: a glass tank of water that floats wood and sinks steel, the splash effect
// and the splash sounds, set on the settings hub.
#pragma once

namespace kb {

class SceneObject;
class SceneStart;

inline constexpr int kSinkingLayer = 0;
inline constexpr int kFloatingObjectLayer = 8;
inline constexpr int kFloatingLimbLayer = 6;
inline constexpr int kWaterLayer = 9;

// Gives a prop its water sensor, and the floating layer when it floats.
void AddWaterSensor(SceneObject& prop, bool floats);
// The hub's splash and steam templates, and a tank of water standing on the ground.
void BuildWater(SceneStart& scene);

}  // namespace kb
