#include "platform/render/shape_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

Color Darker(Color c, float by) {
  const float keep = 1 - std::clamp(by, 0.0f, 1.0f);
  return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

Color Lighter(Color c, float by) {
  const float t = std::clamp(by, 0.0f, 1.0f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// A number in [0, 1) that depends only on `n` and `salt`.
float Hashed(uint32_t n, uint32_t salt) {
  uint32_t h = n * 2654435761u ^ (salt + 0x9e3779b9u + (n << 6) + (n >> 2));
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return float(h >> 8) / float(1u << 24);
}

constexpr float kStoneMinWidth = 0.12f;  // world units
constexpr float kStoneMaxWidth = 0.4f;
constexpr float kStoneAspect = 0.5f;  // height over width: pebbles lie flat
constexpr float kStoneMaxDepth = 5;   // world units under the surface
constexpr float kStoneShade = 0.22f;  // how much darker or lighter than the fill
constexpr size_t kMaxStones = 20000;  // a bound on a very long or very stony ground

}  // namespace

void ShapeRenderer::Emit(DrawList& list) const {
  const size_t n = points.size();
  if (n < 2) return;
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(bottom)) {
      Log::Warningf("Shape on {} has a non-finite point: not drawn", Object().name);
      return;
    }
  const SceneObject& object = Object();
  const AtlasSlot& white = Atlas::Get().White();
  const Vec2 uv = PageUv(white, {0.5f, 0.5f});
  const float z = object.Position().z;
  const Color32 lit = (fillColor * color).To32();
  const Color32 deep = Darker(fillColor * color, depthShade).To32();
  const float depth = std::max(shadeDepth, 1e-3f);
  auto world = [&](Vec2 p) { return Vec3(Vec2(object.TransformPoint(Vec3(p, 0))), z); };
  auto quad = [&](Vec2 a, Vec2 b, Vec2 bLow, Vec2 aLow, Color32 top, Color32 low) {
    const uint32_t v = list.AddVertex(world(a), uv, top);
    list.AddVertex(world(b), uv, top);
    list.AddVertex(world(bLow), uv, low);
    list.AddVertex(world(aLow), uv, low);
    list.AddTriangle(v, v + 1, v + 2);
    list.AddTriangle(v, v + 2, v + 3);
  };

  list.Begin(*this, white.page);
  for (size_t i = 0; i + 1 < n; i++) {
    const Vec2 a = points[i], b = points[i + 1];
    // Under the surface the soil darkens over shadeDepth, then stays dark down to the bottom.
    const Vec2 aMid(a.x, std::max(a.y - depth, bottom)), bMid(b.x, std::max(b.y - depth, bottom));
    quad(a, b, bMid, aMid, lit, deep);
    quad(aMid, bMid, Vec2(b.x, bottom), Vec2(a.x, bottom), deep, deep);
  }
  if (stones > 0 && std::isfinite(stones)) {
    const Color32 dark = Darker(fillColor * color, kStoneShade).To32();
    const Color32 light = Lighter(fillColor * color, kStoneShade).To32();
    uint32_t number = 0;
    for (size_t i = 0; i + 1 < n && number < kMaxStones; i++) {
      const Vec2 a = points[i], b = points[i + 1];
      const float width = b.x - a.x;
      if (width <= 0) continue;  // a vertical step has no soil of its own
      const int count = int(width * stones + Hashed(uint32_t(i), 7));
      for (int k = 0; k < count && number < kMaxStones; k++, number++) {
        // Inside its own segment and under the surface at both of its ends.
        const float t = Hashed(number, 1);
        const float x = a.x + width * t;
        const float w =
            std::min(kStoneMinWidth + (kStoneMaxWidth - kStoneMinWidth) * Hashed(number, 2), b.x - x);
        if (w <= 0) continue;
        const float top = std::min(a.y + (b.y - a.y) * t, a.y + (b.y - a.y) * ((x + w - a.x) / width));
        const float h = w * kStoneAspect;
        const float y = top - edgeWidth - h - kStoneMaxDepth * Hashed(number, 3) * Hashed(number, 4);
        if (y - h < bottom) continue;
        const Color32 shade = number % 2 ? dark : light;
        quad(Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y - h), Vec2(x, y - h), shade, shade);
      }
    }
  }
  if (edgeWidth > 0 && std::isfinite(edgeWidth)) {
    // The band lies just inside the surface: its centre line is half a width below it.
    std::vector<Vec3> edge(n);
    for (size_t i = 0; i < n; i++)
      edge[i] = Vec3(Vec2(object.TransformPoint(Vec3(points[i] - Vec2(0, edgeWidth / 2), 0))), z);
    std::vector<float> widths(n, edgeWidth);
    std::vector<Color> colors(n, edgeColor * color);
    EmitRibbon(list, edge, widths, colors, false);
  }
  list.End();
}

}  // namespace kb
