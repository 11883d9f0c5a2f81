#include "platform/physics/outline.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>

namespace kb::physics_detail {

namespace {
// Clipper works in integers: 1e-5 world units per step keeps sub-millimetre detail with room for
// maps many kilometres wide.
constexpr double kClipperScale = 1e5;
// Points closer than this (in Clipper units) merge and near-collinear ones drop: 0.1 mm.
constexpr double kCleanDistance = 10;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

float TwiceArea(const std::vector<Vec2>& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); i++) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice;
}

bool IsConvex(const std::vector<Vec2>& ccw) {
  size_t n = ccw.size();
  for (size_t i = 0; i < n; i++)
    if (Cross(ccw[(i + 1) % n] - ccw[i], ccw[(i + 2) % n] - ccw[(i + 1) % n]) < 0) return false;
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> triangles;
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; i++) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (size_t k = 0; k < n && empty; k++) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) break;  // numerically stuck: drop what is left rather than loop
  }
  if (p.size() == 3 && TwiceArea(p) > 0) triangles.push_back(p);
  return triangles;
}

// Merges two pieces sharing the edge (u, v) of `a` (v, u in `b`), when the result is convex and small.
bool TryMerge(std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  for (size_t i = 0; i < a.size(); i++) {
    Vec2 u = a[i], v = a[(i + 1) % a.size()];
    for (size_t k = 0; k < b.size(); k++) {
      if (b[k] != v || b[(k + 1) % b.size()] != u) continue;
      std::vector<Vec2> merged;
      for (size_t s = 0; s <= i; s++) merged.push_back(a[s]);                         // a up to u
      for (size_t s = 2; s < b.size(); s++) merged.push_back(b[(k + s) % b.size()]);  // b from after u
      for (size_t s = i + 1; s < a.size(); s++) merged.push_back(a[s]);               // v and the rest of a
      if (merged.size() > kMaxPieceVertices || !IsConvex(merged)) return false;
      a = std::move(merged);
      return true;
    }
  }
  return false;
}
}  // namespace

std::vector<std::vector<Vec2>> RepairOutline(const std::vector<Vec2>& path) {
  ClipperLib::Path in;
  for (Vec2 p : path)
    in.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                    static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale)));
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygon(in, simple, ClipperLib::pftNonZero);
  ClipperLib::CleanPolygons(simple, kCleanDistance);
  std::vector<std::vector<Vec2>> out;
  for (const ClipperLib::Path& s : simple) {
    if (s.size() < 3 || !ClipperLib::Orientation(s)) continue;  // holes are not filled
    std::vector<Vec2> poly;
    for (const ClipperLib::IntPoint& p : s)
      poly.emplace_back(static_cast<float>(p.X / kClipperScale), static_cast<float>(p.Y / kClipperScale));
    if (TwiceArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    out.push_back(std::move(poly));
  }
  return out;
}

std::vector<std::vector<Vec2>> ConvexDecompose(const std::vector<Vec2>& ccw) {
  if (ccw.size() <= kMaxPieceVertices && IsConvex(ccw)) return {ccw};
  std::vector<std::vector<Vec2>> pieces = Triangulate(ccw);
  // Greedy merging of neighbours (Hertel-Mehlhorn style) while pieces stay convex and small.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; i++)
      for (size_t k = i + 1; k < pieces.size() && !merged; k++)
        if (TryMerge(pieces[i], pieces[k])) {
          pieces.erase(pieces.begin() + static_cast<long>(k));
          merged = true;
        }
  }
  return pieces;
}

}  // namespace kb::physics_detail
