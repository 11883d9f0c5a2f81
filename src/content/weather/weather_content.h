// The weather of a scene: rain and snow over the camera's view with a scrolling overlay each, the
// ambient loop of each mode, the global light the switch dims and tints, the weather button, and a
// snow pile that melts into water.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class SceneStart;

// Weather modes, in the button's order.
enum class WeatherMode { Clear = 0, Snow = 1, Rain = 2 };

// Builds the weather under `camera` (which must already carry its Camera) and fills the hub's
// rain and snow containers, global light, ambient source and clips.
void AddWeather(SceneStart& scene, Ref<SceneObject> camera);
// The weather button, which cycles clear, snow and rain, added to `bar` (a row of the game screen).
void AddWeatherButton(Ref<SceneObject> bar);

// The splash of water that melting snow leaves behind.
const Template& MeltWaterEffect(World& world);
// A mound of snow with Properties that melts into water when warm or in water.
Template SnowPile(World& world);

}  // namespace kb
