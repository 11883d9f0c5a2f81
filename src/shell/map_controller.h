// MapController: on the root of every map template. Names the map and the pictures that take the
// theme's floor colour, and what those floors show under a theme where nothing grows.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/render/sprite.h"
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

  // A floor picture and the picture it shows on bare ground.
  struct BareSprite {
    Ref<SpriteRenderer> renderer;
    Sprite grown, bare;
  };
  // A floor shape's look: its fill, the band along its surface and the stones in it.
  struct CurveLook {
    Color fill, edge;
    float stones = 0;
  };
  // A floor shape's look grown and bare.
  struct BareCurve {
    Ref<ShapeRenderer> shape;
    CurveLook grown, bare;
  };
  std::vector<BareSprite> bareSprites;
  std::vector<BareCurve> bareCurves;

  // Tints every listed sprite and fills every listed shape with `color`.
  void RepaintFloor(Color color);
  // Shows every floor bare (no grass), or grown as it was made.
  void ShowBareGround(bool bare);
};

}  // namespace kb
