/*
 * Counter-scales four child bars against their parent's stretch, so their thickness stays constant
 * while their length and inset follow the object. Scales are checked before the first bar moves,
 * so a bad one leaves all four untouched.
 */
#include "core/resize_frames.h"

#include <cmath>

#include "platform/scene/log.h"

namespace kb {

namespace {
bool Usable(float scale) {
  return std::isfinite(scale) && scale != 0;
}

void Place(const Ref<SceneObject>& bar, Vec3 localScale, Vec3 localPosition) {
  if (SceneObject* o = bar.Get()) {
    o->SetLocalScale(localScale);
    o->SetLocalPosition(localPosition);
  }
}
}  // namespace

void ResizeFrames::Resize() {
  const SceneObject& object = Object();
  float absScaleX = std::abs(object.WorldScale().x);
  float scaleY = object.WorldScale().y;  // signed: the bars flip with a mirrored y
  float localScaleY = object.LocalScale().y;
  if (!Usable(absScaleX) || !Usable(scaleY) || !Usable(localScaleY)) {
    Log::Warningf("Frame bars of \"{}\" keep their place: its scale is degenerate", object.name);
    return;
  }
  // The parent's scale multiplies this back: at x scale 2, 0.02 / 2 = 0.01 locally, 0.02 in the
  // world.
  float sideScale = kThickness / absScaleX;
  // At scale 2 this is 0.5 * 0.01 + 0.19 = 0.195; it approaches 0.2 as the scale grows.
  float sideX = (1 - 1 / absScaleX) * kInsetGrowth + kInset;
  Place(right, Vec3(sideScale, kLength, 1), Vec3(sideX, 0, 0));
  Place(left, Vec3(sideScale, kLength, 1), Vec3(-sideX, 0, 0));
  float capScale = kThickness / scaleY;
  float capY = (1 - 1 / localScaleY) * kInsetGrowth + kInset;
  Place(top, Vec3(kLength, capScale, 1), Vec3(0, capY, 0));
  Place(bottom, Vec3(kLength, capScale, 1), Vec3(0, -capY, 0));
}

}  // namespace kb
