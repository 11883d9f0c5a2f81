/*
 * Turns authored points into collider geometry: closed paths become convex pieces by way of repair
 * and decomposition, while ground points are passed on as a chain. A bad path is skipped and the
 * rest still count, but one bad ground point refuses the whole chain. Both builders return false,
 * after a warning, when they have nothing to give.
 */
#include "platform/physics/polygon_colliders.h"

#include "platform/physics/outline.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {
bool AllFinite(const std::vector<Vec2>& points) {
  return std::all_of(points.begin(), points.end(), [](Vec2 p) { return IsFinite(p); });
}
}  // namespace

bool PolygonCollider::BuildOutline(ColliderOutline& out) const {
  for (const std::vector<Vec2>& path : paths) {
    if (path.size() < 3 || path.size() > kMaxPathPoints || !AllFinite(path)) {
      Log::Warningf("Physics: PolygonCollider on \"{}\": a path of {} points (3 to {} finite) was refused",
                    Object().name, path.size(), kMaxPathPoints);
      continue;
    }
    for (const std::vector<Vec2>& simple : physics_detail::RepairOutline(path))
      for (std::vector<Vec2>& piece : physics_detail::ConvexDecompose(simple))
        out.convexPieces.push_back(std::move(piece));
  }
  // Reached both when every path was refused and when the accepted ones enclosed nothing, so the
  // former logs twice.
  if (out.convexPieces.empty()) {
    Log::Warningf("Physics: PolygonCollider on \"{}\" has no area (degenerate or collinear outline)",
                  Object().name);
    return false;
  }
  return true;
}

bool GroundOutlineCollider::BuildOutline(ColliderOutline& out) const {
  if (points.size() < (loop ? 3u : 2u) || !AllFinite(points)) {
    Log::Warningf("Physics: GroundOutlineCollider on \"{}\" needs at least {} finite points", Object().name,
                  loop ? 3 : 2);
    return false;
  }
  out.chain = points;
  out.chainLoop = loop;
  return true;
}

}  // namespace kb
