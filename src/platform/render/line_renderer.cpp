/*
 * Turns points into ribbons of triangles. LineRenderer takes its points as they are set, while
 * TrailRenderer records its object's path in OnLateFrame and ages it when emitting. Both work out
 * a width and colour per point and pass them to EmitRibbon between Begin and End.
 */
#include "platform/render/line_renderer.h"

#include "platform/render/draw_list.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr float kMaxMiter = 2;  // a sharp corner's join is at most this many half widths long
constexpr size_t kMaxTrailPoints = 4096;

// The unit vector to the left of the direction: (0, 0) to (2, 0) gives (0, 1). Coinciding points
// give zero instead of a division by zero.
Vec2 Normal(Vec2 from, Vec2 to) {
  Vec2 d = to - from;
  float len = glm::length(d);
  return len > 0 ? Vec2(-d.y, d.x) / len : Vec2(0);
}

float SafeWidth(float w) {
  return std::isfinite(w) && w > 0 ? w : 0;
}

}  // namespace

// Adds two vertices per point, one on each side, and joins each pair to the one before. Begin must
// come first, and widths and colors need an entry for each point.
void EmitRibbon(DrawList& list, std::span<const Vec3> points, std::span<const float> widths,
                std::span<const Color> colors, bool loop) {
  size_t n = points.size();
  if (n < 2) return;
  const AtlasSlot& white = Atlas::Get().White();
  Vec2 uv = PageUv(white, {0.5f, 0.5f});
  uint32_t first = 0;
  for (size_t i = 0; i < n; i++) {
    bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
    Vec2 p = points[i];
    Vec2 prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
    Vec2 before = hasPrev ? Normal(prev, p) : Vec2(0), after = hasNext ? Normal(p, next) : Vec2(0);
    Vec2 normal = before + after;
    float len = glm::length(normal);
    if (len > 0) {
      normal /= len;
      // Lengthen the join so that the ribbon keeps its width through the corner.
      float along = glm::dot(normal, hasNext ? after : before);
      // Here along is the cosine of half the turn: a right-angled corner gives 0.707, so the join
      // is 1.414 times as long. Turns beyond 120 degrees stop at kMaxMiter.
      normal *= along > 1 / kMaxMiter ? 1 / along : kMaxMiter;
    }
    Vec2 offset = normal * SafeWidth(widths[i]) * 0.5f;
    Color32 c = colors[i].To32();
    uint32_t a = list.AddVertex(Vec3(p + offset, points[i].z), uv, c);
    list.AddVertex(Vec3(p - offset, points[i].z), uv, c);
    if (i == 0) first = a;
    if (i > 0) {
      // The previous point's pair is a - 2 and a - 1, which holds only while no other vertices are
      // added in between.
      list.AddTriangle(a - 2, a - 1, a);
      list.AddTriangle(a - 1, a + 1, a);
    }
  }
  if (loop) {
    uint32_t last = first + uint32_t(2 * (n - 1));
    list.AddTriangle(last, last + 1, first);
    list.AddTriangle(last + 1, first + 1, first);
  }
}

void LineRenderer::Emit(DrawList& list) const {
  size_t n = points.size();
  if (n < 2) return;
  std::vector<Vec3> world(n);
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; i++) {
    // Checked before Begin, so a refused line leaves no open item in the list.
    if (!IsFinite(points[i])) {
      Log::Warningf("Line on {} has a non-finite point: not drawn", Object().name);
      return;
    }
    float t = float(i) / float(n - 1);
    world[i] = useWorldSpace ? points[i] : Object().TransformPoint(points[i]);
    widths[i] = startWidth + (endWidth - startWidth) * t;
    colors[i] = Lerp(startColor, endColor, t);
  }
  list.Begin(*this, Atlas::Get().White().page);
  EmitRibbon(list, world, widths, colors, loop);
  list.End();
}

void TrailRenderer::OnEnable() {
  Renderable::OnEnable();
  Clear();
}

void TrailRenderer::Clear() {
  points_.value.clear();
}

void TrailRenderer::OnLateFrame() {
  double now = World::Get().time.time;
  float life = std::isfinite(time) && time > 0 ? time : 0;
  auto& pts = points_.value;
  std::erase_if(pts, [&](const Point& p) { return now - p.time > life; });
  Vec3 here = Object().Position();
  if (!IsFinite(here)) return;
  // Measured from the last recorded point, not the last frame, so slow movement still adds up to a
  // new point.
  if (pts.empty() || glm::distance(pts.back().position, here) >= minVertexDistance) {
    if (pts.size() >= kMaxTrailPoints) pts.erase(pts.begin());
    pts.push_back({here, now});
  }
}

void TrailRenderer::Emit(DrawList& list) const {
  const auto& pts = points_.value;
  if (pts.empty()) return;
  double now = World::Get().time.time;
  float life = std::isfinite(time) && time > 0 ? time : 0;
  std::vector<Vec3> positions;
  std::vector<float> widths;
  std::vector<Color> colors;
  auto add = [&](Vec3 p, double at) {
    // With a life of 0.5 s, a point 0.2 s old has age 0.4 and, at the default widths, is 0.06
    // wide.
    float age = life > 0 ? Clamp01(float((now - at) / life)) : 1;  // 0 at the object, 1 the oldest
    positions.push_back(p);
    widths.push_back(startWidth + (endWidth - startWidth) * age);
    colors.push_back(Lerp(startColor, endColor, age));
  };
  for (const Point& p : pts) add(p.position, p.time);
  Vec3 head = Object().Position();
  // Ties the ribbon to the object between recordings; an object still on its last point adds no
  // duplicate.
  if (IsFinite(head) && glm::distance(head, pts.back().position) > 0) add(head, now);
  // Oldest first in the points, so that the width and colour run from the tail to the object.
  list.Begin(*this, Atlas::Get().White().page);
  EmitRibbon(list, positions, widths, colors, false);
  list.End();
}

}  // namespace kb
