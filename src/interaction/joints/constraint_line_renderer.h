// The line renderers of joint visuals. A visual is a child of the first joined object; it draws its
// joint as a line between two end points, each held in the frame of the object at that end:
//   RopeRender         ropes: a quadratic curve that sags by the slack, straight when taut;
//   FixedRopeRender    rods and welds: a straight line;
//   FixedSpringRender  springs: a coil whose turns are spread over its rest length, so a
//                      stretched spring shows stretched coils;
//   ElasticRender      an elastic band whose free end shoots out to its anchor;
//   RopePreviewRender  the three-point line that follows the finger while a joint is placed.
// Rope, rod and spring renderers also own the joint's length (`startDist`): ConstraintRemover
// applies it to the joint every frame, and while the world is paused dragging an end re-measures
// it, so the joint takes the new length. A disabled renderer does nothing, not even re-measure.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class LineRenderer;

// The two ends of a joint, for the renderers to place their end points at.
class ConstraintLineRenderer : public Component {
 public:
  Ref<SceneObject> Point1;  // the end point objects, children of the visual
  Ref<SceneObject> Point3;
  Ref<SceneObject> parent1;  // holds the first end
  Ref<SceneObject> parent3;  // holds the second end: the second object or the world body
  Vec2 localPos1{0};         // the first end in parent1's frame
  Vec2 localPos3{0};         // the second end in parent3's frame

  // An end's world point (z as the transformation gives it); parent3 must exist for the second.
  Vec3 End1() const;
  Vec3 End3() const;
  // Puts Point1 (Point3) at its end with z 0, when the point and its parent exist.
  void PlacePoint1();
  void PlacePoint3();
  float PointDistance() const;  // between Point1 and Point3
};

// What rope, rod and spring share: re-measuring while paused.
class MeasuredLineRenderer : public ConstraintLineRenderer {
 public:
  Ref<LineRenderer> linerenderer;  // on the same object; found before the first frame when empty
  float startDist = 0;             // the joint's length
  Vec3 lastPos1{0}, lastPos3{0};   // ends' parent positions at the last paused frame; zero: none

 protected:
  static bool Paused();
  // While paused, and an end's parent moved since the previous frame: startDist := the distance
  // of the end points as they were placed then. True when it re-measured.
  bool Remeasure();
  void Remember();  // at the end of every frame
  void FindLine();
};

class RopeRender : public MeasuredLineRenderer {
 public:
  Ref<SceneObject> Point2;  // the curve's control point
  float vertexCount = 6;    // curve segments
  bool customDist = false;  // startDist was handed over (a restored joint)
  float lastDist = 0;       // startDist as of the last running frame

  void OnStart() override;
  void OnFrame() override;
};

class FixedRopeRender : public MeasuredLineRenderer {
 public:
  void OnStart() override;
  void OnFrame() override;
};

class FixedSpringRender : public MeasuredLineRenderer {
 public:
  static constexpr float kTilesPerUnit = 10;  // coil tiles per unit of rest length
  static constexpr float kCoilWidth = 0.09f;  // world units either side of the axis
  bool customDist = false;
  // The coil's tiling along the line (tiles, 1): set from the rest length at the start and when
  // re-measured while paused; each tile is half a turn of the coil.
  Vec2 textureScale{1, 1};

  void OnStart() override;
  void OnFrame() override;

 private:
  void SetTiling() { textureScale = Vec2(startDist * kTilesPerUnit, 1); }
  void DrawCoil();
};

class ElasticRender : public ConstraintLineRenderer {
 public:
  static constexpr float kSnapRate = 6;  // fraction of the way per second of physics time
  Ref<LineRenderer> linerenderer;
  Ref<SceneObject> Point2;
  float vertexCount = 12;
  float startDist = 0;
  bool customDist = false;
  Vec3 lastPos1{0}, lastPos3{0};  // the ends' parent positions at the previous frame
  Vec3 targetPos{0};              // where the free end is heading
  float lastDist = 0;
  bool anchored = false;  // the free end has reached its anchor

  void OnStart() override;
  void OnFrame() override;

 private:
  Vec3 SecondEnd() const;
};

class RopePreviewRender : public ConstraintLineRenderer {
 public:
  Ref<LineRenderer> linerenderer;

  void OnStart() override;
  void OnFrame() override;

 private:
  bool Place();  // false when the first end's object is gone
};

// The points of the quadratic curve through a, b (control) and c, sampled from t = 0 by steps of
// 1 / segments while t <= 1, in single precision, at z 0.
std::vector<Vec3> BezierPoints(Vec3 a, Vec3 b, Vec3 c, float segments);
// The control point of a rope of length `length` whose ends are a and c: below their midpoint by
// sqrt(max(length^2 - d^2, 0)), at z 0.
Vec3 SagPoint(Vec3 a, Vec3 c, float length);

}  // namespace kb
