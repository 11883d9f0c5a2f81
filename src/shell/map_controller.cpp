/*
 * Writes a theme's floor look into the renderers listed by the map, skipping empty references.
 */
#include "shell/map_controller.h"

#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

void MapController::RepaintFloor(Color color) {
  for (const Ref<SpriteRenderer>& sprite : spritesToRepaint)
    if (sprite) sprite->color = color;
  for (const Ref<SceneObject>& curve : curvesToRepaint)
    if (curve)
      if (ShapeRenderer* shape = curve->Get<ShapeRenderer>()) shape->color = color;
}

// Both looks stay stored, so a later theme can switch back. The fields written here are not the
// colour that RepaintFloor sets, so neither call undoes the other.
void MapController::ShowBareGround(bool bare) {
  for (const BareSprite& floor : bareSprites)
    if (floor.renderer) floor.renderer->sprite = bare ? floor.bare : floor.grown;
  for (const BareCurve& curve : bareCurves) {
    if (!curve.shape) continue;
    const CurveLook& look = bare ? curve.bare : curve.grown;
    curve.shape->fillColor = look.fill;
    curve.shape->edgeColor = look.edge;
    curve.shape->stones = look.stones;
  }
}

}  // namespace kb
