// A box that spills its contents when shaken hard: every reversal of its vertical direction scores
// one, the score leaks 0.001 a frame, and a score above 60 tips every child of `container` out as a
// cosmetic fall.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class ShakeEasterEgg : public Component {
 public:
  static constexpr float kLeakPerFrame = 0.001f;
  static constexpr float kMaxScore = 100;
  static constexpr float kBreakScore = 60;

  Ref<SceneObject> container;
  float shackes = 0;  // the shake score
  float lastY = 0;    // the container's world y at the last frame
  float lastVelocity = 0;

  void OnStart() override;
  void OnFrame() override;
  // Moves each child of the container, falling, under the container's grandparent.
  void Break();
};

}  // namespace kb
