#include "interaction/spawn/spawn_icon_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {
constexpr float kHalfSqrt2 = 0.70710678f;  // a unit side's extent on each axis once turned 45 degrees
constexpr float kDiagonalDegrees = 45;
}  // namespace

void SpawnIconFit::OnLateFrame() {
  auto* image = Object().Get<Image>();
  auto* rect = Object().Get<RectTransform>();
  if (!image || !rect) return;
  RectInt pixels = image->sprite.Rect();
  if (pixels.width <= 0 || pixels.height <= 0) {
    rect->sizeDelta = Vec2(0);
    return;
  }
  float w = float(pixels.width), h = float(pixels.height);
  bool diagonal = std::max(w, h) >= kDiagonalFrom * std::min(w, h);
  // Turned 45 degrees, a w x h rectangle spans (w + h) / sqrt 2 on both axes.
  float scale = diagonal ? std::min(box.x, box.y) / ((w + h) * kHalfSqrt2) : std::min(box.x / w, box.y / h);
  // Whole steps when enlarging pixel art at least twice keep it crisp; a save's picture near the
  // box's size fills it.
  if (scale >= kWholeStepsFrom) scale = std::floor(scale);
  rect->sizeDelta = Vec2(w * scale, h * scale);
  // A long item along x (a gun, its muzzle at +x) turns anticlockwise, one along y (a blade, its
  // tip at +y) clockwise: both end up pointing up to the right.
  float angle = !diagonal ? 0 : (w > h ? kDiagonalDegrees : -kDiagonalDegrees);
  if (Object().LocalRotation() != RotationZ(angle)) Object().SetLocalAngle(angle);
}

}  // namespace kb
