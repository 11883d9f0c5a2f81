// The "Default" map: flat, clear ground whose top is y = 0 from x = 0 to kGroundLength, walls of
// the map's bounds at both ends, and the world body that one-ended joints hold to. Every body of
// the map is tagged "Bound".
#pragma once

#include "platform/math/vec.h"

namespace kb {

class SceneStart;

struct MapLimits {
  Vec2 cameraMax;  // the camera's upper x and y
  Vec3 cameraStart;
  float cameraSize;  // orthographic size at the start
};

inline constexpr float kDefaultGroundLength = 200;

// Builds the map on `scene` and names its world body on the hub.
MapLimits BuildDefaultMap(SceneStart& scene);

}  // namespace kb
