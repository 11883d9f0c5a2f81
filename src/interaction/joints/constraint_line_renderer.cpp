/*
 * Places the end points of joint visuals and rebuilds their lines on every frame. Ends are stored
 * in their parents' frames, so a line follows the objects it joins. The rope, rod and spring go
 * through a fixed order: Remeasure compares the parents with the remembered positions, the points
 * are placed and drawn, and Remember stores the positions for the next frame. After the start the
 * length changes only while the world is paused. The elastic band does similar bookkeeping of its
 * own, and the preview has one parent for both ends.
 */
#include "interaction/joints/constraint_line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

Vec3 Flat(Vec3 v) {
  return Vec3(v.x, v.y, 0);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

std::vector<Vec3> BezierPoints(Vec3 a, Vec3 b, Vec3 c, float segments) {
  std::vector<Vec3> points;
  // Counts below 1 are raised to 1, which keeps the step finite and positive and leaves just the
  // two ends. With 4 segments the step is 0.25 and the curve has five points.
  const float step = 1.0f / std::max(segments, 1.0f);
  // Interpolating between two interpolations gives the quadratic curve: at t = 0.5 it is a quarter
  // of a, half of b and a quarter of c, so it passes halfway between the control point and the
  // ends' midpoint.
  for (float t = 0; t <= 1; t += step) points.push_back(Flat(Lerp(Lerp(a, b, t), Lerp(b, c, t), t)));
  return points;
}

Vec3 SagPoint(Vec3 a, Vec3 c, float length) {
  const float d = glm::distance(Vec2(a), Vec2(c));
  // A length of 5 with ends 3 apart gives sqrt(25 - 9) = 4. When the ends are further apart than
  // the length, the max turns the negative value into 0, and the control point lies on the
  // midpoint, which makes the curve straight.
  const float sag = std::sqrt(std::max(length * length - d * d, 0.0f));
  return Flat((a + c) * 0.5f) - Vec3(0, sag, 0);
}

// ---------------------------------------------------------------- ends

Vec3 ConstraintLineRenderer::End1() const {
  return parent1->TransformPoint(Vec3(localPos1, 0));
}

Vec3 ConstraintLineRenderer::End3() const {
  return parent3->TransformPoint(Vec3(localPos3, 0));
}

void ConstraintLineRenderer::PlacePoint1() {
  if (Point1 && parent1) Point1->SetPosition(Flat(End1()));
}

void ConstraintLineRenderer::PlacePoint3() {
  if (Point3 && parent3) Point3->SetPosition(Flat(End3()));
}

float ConstraintLineRenderer::PointDistance() const {
  if (!Point1 || !Point3) return 0;
  return glm::distance(Point1->Position(), Point3->Position());
}

// ---------------------------------------------------------------- re-measuring while paused

bool MeasuredLineRenderer::Paused() {
  return World::Get().time.timeScale == 0;
}

bool MeasuredLineRenderer::Remeasure() {
  if (!Paused()) return false;
  // A zero position stands for nothing remembered, so the first paused frame only stores
  // positions, and movement is noticed from the second one on.
  auto moved = [](Vec3 remembered, const Ref<SceneObject>& parent) {
    return parent && remembered != Vec3(0) && remembered != parent->Position();
  };
  if (!moved(lastPos1, parent1) && !moved(lastPos3, parent3)) return false;
  // The ends where they stand now: measuring the points as the previous frame placed them would
  // leave the length one frame behind the drag, and the joint would yank when the world runs.
  startDist = parent3 ? glm::distance(Vec3(Vec2(End1()), 0), Vec3(Vec2(End3()), 0)) : PointDistance();
  return true;
}

void MeasuredLineRenderer::Remember() {
  if (Paused()) {
    if (parent1) lastPos1 = parent1->Position();
    if (parent3) lastPos3 = parent3->Position();
  } else {
    // Cleared while the world runs, so that movement from the simulation is not taken for a drag
    // when the next pause begins.
    lastPos1 = lastPos3 = Vec3(0);
  }
}

void MeasuredLineRenderer::FindLine() {
  if (!linerenderer) linerenderer = Get<LineRenderer>();
}

// ---------------------------------------------------------------- rope

void RopeRender::OnStart() {
  FindLine();
  // The points must be placed before PointDistance reads them.
  PlacePoint1();
  PlacePoint3();
  if (!customDist) startDist = PointDistance();  // a new rope starts taut
  lastDist = startDist;
}

void RopeRender::OnFrame() {
  // Has to come before Remember, which overwrites the positions it compares with.
  Remeasure();
  PlacePoint1();
  PlacePoint3();
  if (Point1 && Point3 && Point2) {
    const Vec3 a = Point1->Position(), c = Point3->Position();
    // Re-measured during this pause: drawn straight until the world runs again.
    const bool straight = Paused() && lastDist != startDist;
    Point2->SetPosition(straight ? Flat((a + c) * 0.5f) : SagPoint(a, c, startDist));
    if (linerenderer) linerenderer->points = BezierPoints(a, Point2->Position(), c, vertexCount);
  }
  Remember();
  // Frozen during a pause, so a difference from startDist marks a length re-measured in this
  // pause. Dragged from 3 to 4, the rope has lastDist 3 and startDist 4 and is drawn straight
  // until a running frame makes them equal.
  if (!Paused()) lastDist = startDist;
}

// ---------------------------------------------------------------- rod and weld

void FixedRopeRender::OnStart() {
  FindLine();
  PlacePoint1();
  PlacePoint3();
  // A rod has no customDist: its length is taken from the placed ends every time it starts.
  startDist = PointDistance();
}

void FixedRopeRender::OnFrame() {
  Remeasure();
  PlacePoint1();
  PlacePoint3();
  if (linerenderer && Point1 && Point3) linerenderer->points = {Point1->Position(), Point3->Position()};
  Remember();
}

// ---------------------------------------------------------------- spring

void FixedSpringRender::OnStart() {
  FindLine();
  PlacePoint1();
  PlacePoint3();
  if (!customDist) startDist = PointDistance();
  // Needs startDist settled first: a rest length of 1.5 gives 15 tiles.
  SetTiling();
}

void FixedSpringRender::OnFrame() {
  // The tiling changes only with the rest length, so a spring stretched by the simulation keeps
  // its number of tiles and spaces them wider.
  if (Remeasure()) SetTiling();
  PlacePoint1();
  PlacePoint3();
  DrawCoil();
  Remember();
}

void FixedSpringRender::DrawCoil() {
  if (!linerenderer || !Point1) return;
  const Vec3 a = Point1->Position();
  if (!parent3 || !Point3) {
    linerenderer->points = {a};
    return;
  }
  const Vec3 c = Point3->Position();
  const Vec2 axis = Vec2(c - a);
  const float length = glm::length(axis);
  // At least one tile, because the loop divides by the count: a rest length of 0.04 gives 0.4,
  // which rounds to 0 and is raised to 1.
  const int tiles = std::max(1, static_cast<int>(std::lround(textureScale.x)));
  // Ends that coincide have no direction, and the division by length below would not give a usable
  // side vector.
  if (length < 1e-4f) {
    linerenderer->points = {a, c};
    return;
  }
  // Each tile is half a turn: the wire crosses from one side of the axis to the other.
  const Vec2 side = Vec2(-axis.y, axis.x) / length * kCoilWidth;
  std::vector<Vec3> points{a};
  for (int i = 0; i < tiles; ++i) {
    // The middle of the tile: four tiles put their points at 0.125, 0.375, 0.625 and 0.875 of the
    // way, on alternating sides of the axis.
    const float t = (i + 0.5f) / tiles;
    const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    points.push_back(Flat(Lerp(a, c, t) + Vec3(side * sign, 0)));
  }
  points.push_back(c);
  linerenderer->points = std::move(points);
}

// ---------------------------------------------------------------- elastic band

Vec3 ElasticRender::SecondEnd() const {
  // Without a second parent localPos3 is taken as a world point.
  return parent3 ? End3() : Vec3(localPos3, 0);
}

void ElasticRender::OnStart() {
  if (!linerenderer) linerenderer = Get<LineRenderer>();
  if (Point1 && parent1) Point1->SetPosition(End1());
  if (Point3 && Point1) Point3->SetPosition(Point1->Position());  // starts collapsed at the first end
  targetPos = SecondEnd();
  // Measured to the target and not to Point3, which still sits on the first end and would give 0.
  if (!customDist && Point1) startDist = glm::distance(Point1->Position(), targetPos);
  lastDist = startDist;
}

void ElasticRender::OnFrame() {
  const bool paused = World::Get().time.timeScale == 0;
  if (paused) {
    // Positions are remembered on running frames too, so there is no zero marker here and the
    // first paused frame can already see a move.
    const bool moved1 = parent1 && parent1->Position() != lastPos1;
    const bool moved3 = parent3 && parent3->Position() != lastPos3;
    if (moved1 || moved3) startDist = PointDistance();
  }
  if (Point1 && parent1) Point1->SetPosition(End1());
  if (Point3) {
    if (anchored) {
      Point3->SetPosition(SecondEnd());
    } else {
      // The share of the remaining way covered in one frame, so the free end slows as it nears its
      // anchor; the clamp keeps it from overshooting.
      const float fraction = std::clamp(kSnapRate * Time::kPhysicsStep, 0.0f, 1.0f);
      Point3->SetPosition(Lerp(Point3->Position(), targetPos, fraction));
      targetPos = SecondEnd();
      // Never reset here: from then on Point3 is put directly on the anchor and no longer trails a
      // moving object.
      if (glm::distance(Point3->Position(), targetPos) < 0.001f) anchored = true;
    }
  }
  if (Point1 && Point3 && Point2) {
    const Vec3 a = Point1->Position(), c = Point3->Position();
    const float d = glm::distance(Vec2(a), Vec2(c));
    // Straight when stretched beyond its length, or when the length was re-measured during this
    // pause.
    const bool sags = (!paused || lastDist == startDist) && d <= startDist;
    Point2->SetPosition(sags ? SagPoint(a, c, startDist) : Flat((a + c) * 0.5f));
    if (linerenderer) linerenderer->points = BezierPoints(a, Point2->Position(), c, vertexCount);
  }
  if (parent1) lastPos1 = parent1->Position();
  if (parent3) lastPos3 = parent3->Position();
  if (!paused) lastDist = startDist;
}

// ---------------------------------------------------------------- preview

bool RopePreviewRender::Place() {
  if (!parent1) return false;
  if (Point1) Point1->SetPosition(End1());
  // End3 is not used because there is no second object yet; both ends are held in parent1's frame.
  if (Point3) Point3->SetPosition(parent1->TransformPoint(Vec3(localPos3, 0)));
  return true;
}

void RopePreviewRender::OnStart() {
  if (!linerenderer) linerenderer = Get<LineRenderer>();
  Place();
}

void RopePreviewRender::OnFrame() {
  if (!Place()) {
    // The first object is gone, so the preview removes itself, and the return keeps it from
    // drawing stale points.
    World::Get().Destroy(ObjectRef());
    return;
  }
  if (!linerenderer || !Point1 || !Point3) return;
  const Vec3 a = Point1->Position(), c = Point3->Position();
  linerenderer->points = {a, (a + c) * 0.5f, c};
}

}  // namespace kb
