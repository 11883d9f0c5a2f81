// Private: turns arbitrary outlines into the convex pieces of at most 8 vertices the solver accepts.
#pragma once

#include <vector>

#include "platform/math/vec.h"

namespace kb::physics_detail {

inline constexpr size_t kMaxPieceVertices = 8;

// Repairs an outline (self-intersections, duplicate and collinear points; any winding) into simple
// counter-clockwise polygons. Loops with no area vanish.
std::vector<std::vector<Vec2>> RepairOutline(const std::vector<Vec2>& path);

// Splits a simple counter-clockwise polygon into convex pieces of at most kMaxPieceVertices vertices.
std::vector<std::vector<Vec2>> ConvexDecompose(const std::vector<Vec2>& ccw);

}  // namespace kb::physics_detail
