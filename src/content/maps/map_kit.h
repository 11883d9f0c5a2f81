// Parts that maps are built from: ground under a profile, invisible bounds, and the record that
// tells the map loader where the camera starts and how far it may go. A map is a template whose
// root carries a MapController; every body of it is tagged "Bound".
#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/world.h"
#include "shell/level_asset.h"

namespace kb {

class SceneStart;

inline constexpr int kBoundsLayer = 7;
inline constexpr float kGroundFoot = -80;  // world y the ground's fill reaches: below any zoomed-out view

// The colours of a ground: its soil and the band along its surface (grass, rock, dust).
struct GroundLook {
  Color soil;
  Color surface;
  float surfaceWidth = 0.3f;  // world units
  float stones = 0;           // stones per world unit of width, strewn under the surface
};
inline const GroundLook kGrassLook{Color::FromHex("#7d6548"), Color::FromHex("#6a9b48"), 0.4f};
inline const GroundLook kRockLook{Color::FromHex("#857e74"), Color::FromHex("#6a8f52"), 0.3f};
inline const GroundLook kDustLook{Color::FromHex("#9c9b98"), Color::FromHex("#c4c3bf"), 0.2f, 1.5f};

// A map's root: a dormant object with a MapController naming the map.
Ref<SceneObject> MapRoot(std::string name, LevelNameType type);
// Solid ground under `profile` (left to right, map space), filled down to kGroundFoot, on the
// map's floor-colour list.
Ref<SceneObject> Ground(Ref<SceneObject> map, std::vector<Vec2> profile, const GroundLook& look,
                        const char* name = "Ground");
// An invisible wall standing from `floorY` up, its inner face at x = innerX; `outwards` is -1 for
// the left wall, 1 for the right.
void Wall(Ref<SceneObject> map, const char* name, float innerX, float outwards, float floorY = -10);
// An invisible ceiling whose lower face is at y = `underY`, from x0 to x1.
void Ceiling(Ref<SceneObject> map, float x0, float x1, float underY);
// The static body at the origin, with no colliders, that one-ended joints hold to: one per game
// scene, whatever the map.
Ref<SceneObject> MakeWorldBody(SceneStart& scene);

}  // namespace kb
