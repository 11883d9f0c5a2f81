#include "devices/props/parachute_render.h"

#include <algorithm>
#include <cmath>

#include "platform/render/line_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

Vec3 Bezier(Vec3 p1, Vec3 c, Vec3 p3, float t) {
  t = Clamp01(t);
  return glm::mix(glm::mix(p1, c, t), glm::mix(c, p3, t), t);
}

Vec3 Flat(Vec3 p) {
  return Vec3(p.x, p.y, 0);
}

}  // namespace

std::vector<Vec3> ParachuteRender::HemPoints() const {
  std::vector<Vec3> points;
  if (!Point1 || !Point3) return points;
  // Whole steps: accumulating 1/n in floats can stop one point short, and the lines read up to
  // point kMinSteps.
  const float wanted = std::isfinite(vertexCount) ? std::clamp(vertexCount, 0.f, float(kMaxSteps)) : 0;
  const int steps = std::max(kMinSteps, static_cast<int>(std::lround(wanted)));
  const Vec3 p1 = Flat(Point1->Position()), c = Flat(Object().Position()), p3 = Flat(Point3->Position());
  const bool mirrored = Object().WorldScale().x < 0;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    points.push_back(Bezier(p1, c, p3, mirrored ? t : 1 - t));
  }
  return points;
}

void ParachuteRender::OnFrame() {
  if (!linerenderer) return;
  if (!isOpenned) {
    linerenderer->SetEnabled(false);
    ShowLines(false);
    return;
  }
  if (!baseWidth_) baseWidth_ = Vec2(linerenderer->startWidth, linerenderer->endWidth);
  const Vec3 local = Object().LocalPosition();
  const float multiplier = kWidthPerHeight * glm::length(Vec2(local));
  linerenderer->startWidth = baseWidth_->x * multiplier;
  linerenderer->endWidth = baseWidth_->y * multiplier;
  linerenderer->SetEnabled(true);
  const float y = local.y;
  if (Point1) Point1->SetLocalPosition(Vec3(y / -kSpreadDivisor, y / kDropDivisor, 0));
  if (Point3) Point3->SetLocalPosition(Vec3(y / kSpreadDivisor, y / kDropDivisor, 0));
  const std::vector<Vec3> hem = HemPoints();
  linerenderer->useWorldSpace = true;
  linerenderer->points = hem;
  ShowLines(!hem.empty());
  if (hem.empty()) return;
  for (int k = 0; k < kRopes; ++k) {
    if (!ropes[k] || !ropeRenderers[k]) continue;
    const Vec3 from = Flat(ropes[k]->Position());
    Vec3 to = hem.at(RopePoint(k, hem.size()));
    // The outer lines meet the hem a little inside its thick ends.
    if (k == 0 || k == kRopes - 1) to = Vec3(MoveTowards(Vec2(to), Vec2(from), kEdgeInset), 0);
    ropeRenderers[k]->useWorldSpace = true;
    ropeRenderers[k]->points = {from, to};
  }
}

size_t ParachuteRender::RopePoint(int rope, size_t hemPoints) const {
  const auto point = static_cast<size_t>(kRopePoints.at(rope));
  // Mirrored, the hem runs from the pack's other side: counted from there, each line still meets the
  // hem on its own side instead of crossing to the far one.
  return Object().WorldScale().x < 0 ? hemPoints - 1 - point : point;
}

void ParachuteRender::ShowLines(bool shown) {
  for (const Ref<LineRenderer>& rope : ropeRenderers)
    if (rope) rope->SetEnabled(shown);
}

}  // namespace kb
