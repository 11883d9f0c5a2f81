#include "interaction/spawn/spawn_icon_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void SpawnIconFit::OnLateFrame() {
  auto* image = Object().Get<Image>();
  auto* rect = Object().Get<RectTransform>();
  if (!image || !rect) return;
  RectInt pixels = image->sprite.Rect();
  if (pixels.width <= 0 || pixels.height <= 0) {
    rect->sizeDelta = Vec2(0);
    return;
  }
  float scale = std::min(box.x / pixels.width, box.y / pixels.height);
  // Whole steps when enlarging pixel art at least twice keep it crisp; a save's picture near the
  // box's size fills it.
  if (scale >= kWholeStepsFrom) scale = std::floor(scale);
  rect->sizeDelta = Vec2(pixels.width * scale, pixels.height * scale);
}

}  // namespace kb
