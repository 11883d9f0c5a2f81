// WeatherController: a sprite that draws a scrolling weather texture over an area. The area is the
// UI rectangle two levels above it; the texture tiles backGroundTiling times per unit of that
// rectangle's size and scrolls by `speed` each physics step, so it stands still while the world is
// paused and slows in slow motion.
//
// Its material (a private copy) takes the texture as "_WeatherTex", the repeat count as "_Tiling"
// and the scroll as "_Offset"; both offsets run from 0 down towards -kOffsetWrap and start again.
#pragma once

#include <memory>

#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace kb {

class RectTransform;
class SpriteRenderer;
class Texture;

class WeatherController : public Component {
 public:
  static constexpr float kOffsetWrap = 10;  // texture repeats; the offset is kept within (-10, 10)

  std::shared_ptr<Texture> weatherTex;  // set by the scene
  float backGroundTiling = 0.5f;        // repeats per unit of the area's size
  Vec2 speed{0.1f, 0.5f};               // texture offset change per physics step
  Ref<RectTransform> rectTransform;     // the area: the grandparent's rectangle
  Material backGroundMaterial;          // a private copy of the sprite's material
  Ref<SpriteRenderer> image;            // its own sprite renderer

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace kb
