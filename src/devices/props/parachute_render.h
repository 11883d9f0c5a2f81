// ParachuteRender: draws an open canopy's hem as a curve and its four lines. It sits on the canopy
// object, which rises over the pack as the canopy opens: the hem spreads with that height and is a
// quadratic curve from Point1 over the canopy's own position to Point3, its width the line's own
// widths times 0.1 x that height; each line runs from a lower end (`ropes[k]`) to a point of the hem
// on the line's own side, mirrored or not.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class LineRenderer;

class ParachuteRender : public Component {
 public:
  static constexpr int kRopes = 4;
  // The hem points the lines reach, in the order the curve is drawn.
  static constexpr std::array<int, kRopes> kRopePoints = {0, 2, 5, 7};
  // Fewest curve steps whose points include every one of kRopePoints.
  static constexpr int kMinSteps = 7;
  static constexpr int kMaxSteps = 64;        // a smooth hem; more only costs
  static constexpr float kEdgeInset = 0.11f;  // world units the outer lines stop short of the edge
  static constexpr float kWidthPerHeight = 0.1f;
  static constexpr float kSpreadDivisor = 1.4f;  // half-width of the hem = height / this
  static constexpr float kDropDivisor = -3;      // the hem's ends sit height / 3 below the canopy

  Ref<SceneObject> Point1, Point3;  // the hem's ends
  std::array<Ref<SceneObject>, kRopes> ropes;
  std::array<Ref<LineRenderer>, kRopes> ropeRenderers;
  Ref<LineRenderer> linerenderer;  // the hem
  float vertexCount = 7;           // curve steps; fewer than kMinSteps draw kMinSteps
  bool isOpenned = false;

  // The hem's points in world space: steps + 1 points from Point3 to Point1 (from Point1 to Point3
  // when mirrored), steps = round(vertexCount) within [kMinSteps, kMaxSteps].
  std::vector<Vec3> HemPoints() const;

  void OnFrame() override;

 private:
  // The hem point (of `hemPoints`) that line `rope` reaches.
  size_t RopePoint(int rope, size_t hemPoints) const;
  void ShowLines(bool shown);

  std::optional<Vec2> baseWidth_;  // the hem's start and end widths as made, before the multiplier
};

}  // namespace kb
