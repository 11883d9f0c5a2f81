// The "Default" map: flat, clear ground whose top is y = 0 from x = 0 to kDefaultGroundLength, and
// walls of the map's bounds at both ends. Every body of the map is tagged "Bound".
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/world.h"

namespace kb {

class SceneStart;

struct MapLimits {
  Vec2 cameraMax;  // the camera's upper x and y
  Vec3 cameraStart;
  float cameraSize;  // orthographic size at the start
};

inline constexpr float kDefaultGroundLength = 200;
inline constexpr MapLimits kDefaultMapLimits{
    .cameraMax = {kDefaultGroundLength, 40}, .cameraStart = {12, 5, -10}, .cameraSize = 6};

// The map as a template for the map loader (built once).
Template DefaultMapTemplate();

// The map placed straight on `scene` with the default theme behind it and the world body, for
// scenes without a map loader (the sandbox).
MapLimits BuildDefaultMap(SceneStart& scene);

}  // namespace kb
