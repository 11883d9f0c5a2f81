// MapController: on the root of every map template. Names the map and the pictures that take the
// theme's floor colour.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "shell/level_asset.h"

namespace kb {

class ShapeRenderer;
class SpriteRenderer;

class MapController : public Component {
 public:
  std::vector<Ref<SpriteRenderer>> spritesToRepaint;
  std::vector<Ref<SceneObject>> curvesToRepaint;  // each carries a ShapeRenderer
  LevelNameType levelNameType = LevelNameType::Default;

  // Tints every listed sprite and fills every listed shape with `color`.
  void RepaintFloor(Color color);
};

}  // namespace kb
