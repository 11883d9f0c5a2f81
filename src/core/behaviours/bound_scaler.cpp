#include "core/behaviours/bound_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/primitive_colliders.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// One side of the box: the skin in local units is kSkin over the world scale of that axis.
float Shrunk(float size, float worldScale) {
  const float scale = std::abs(worldScale);
  if (!std::isfinite(scale) || scale <= 0 || !std::isfinite(size)) return size;
  return std::min(size, std::max(size - BoundScaler::kSkin / scale, BoundScaler::kMinSize));
}

}  // namespace

void BoundScaler::OnStart() {
  const Vec3 scale = Object().WorldScale();
  if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || scale.x == 0 || scale.y == 0)
    Log::Warningf("BoundScaler on \"{}\": a flat or broken scale; that axis keeps its size", Object().name);
  for (BoxCollider* box : Object().GetAll<BoxCollider>())
    box->size = Vec2(Shrunk(box->size.x, scale.x), Shrunk(box->size.y, scale.y));
}

}  // namespace kb
