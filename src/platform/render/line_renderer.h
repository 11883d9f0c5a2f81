// Lines through points and trails behind moving objects. Both draw from the atlas' white pixel, so
// they batch with sprites of page 0.
#pragma once

#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderable.h"

namespace kb {

class LineRenderer : public Renderable {
 public:
  std::vector<Vec3> points;
  bool useWorldSpace = true;  // false: points are in the object's space
  bool loop = false;          // joins the last point to the first
  float startWidth = 0.1f;    // world units, interpolated along the line
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  void Emit(DrawList& list) const override;
};

// Leaves a fading ribbon where its object has been over the last `time` seconds of game time.
class TrailRenderer : public Renderable {
 public:
  float time = 0.5f;                // seconds a point lives
  float minVertexDistance = 0.05f;  // world units between recorded points
  float startWidth = 0.1f;          // at the object
  float endWidth = 0;               // at the oldest point
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);

  void OnEnable() override;
  void OnLateFrame() override;
  void Clear();
  int PointCount() const { return static_cast<int>(points_.value.size()); }
  void Emit(DrawList& list) const override;

 private:
  struct Point {
    Vec3 position;
    double time;
  };
  ResetOnCopy<std::vector<Point>> points_;
};

// Shared by lines and trails: a ribbon through points with a width and colour per point.
void EmitRibbon(DrawList& list, std::span<const Vec3> points, std::span<const float> widths,
                std::span<const Color> colors, bool loop);

}  // namespace kb
