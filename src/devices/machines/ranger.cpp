#include "devices/machines/ranger.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

// The beam sees solid things: not water (9), the sensor and pick layers (10 and up) nor the
// no-collision layer, whose objects nothing touches.
constexpr LayerMask kBeamLayers = (LayerBit(10) - 1) & ~LayerBit(9);

}  // namespace

void Ranger::AddInputData() {
  inputData.emplace_back("", 0);
  inputData.emplace_back("max dist", 1);
  outputData.emplace_back("dist", 0);
}

void Ranger::OnStart() {
  if (indicator) indicatorRenderer = indicator->Get<SpriteRenderer>();
}

void Ranger::GetOutputData() {
  if (IsOn()) {
    Show(true);
    Measure();
  } else {
    outputData.at(kDistOutput).value = 0;
    Show(false);
  }
}

void Ranger::Show(bool on) {
  if (lineRenderer) lineRenderer->Object().SetActive(on);
  if (indicator) indicator->SetActive(on);
}

void Ranger::Measure() {
  if (!laserTransform) return;
  const Vec2 from(laserTransform->Position());
  const float lossyX = Object().WorldScale().x;
  const Vec2 right(Object().TransformDirection(Vec3(1, 0, 0)));
  const float range = inputData.at(kMaxDistSlot).value * std::abs(lossyX);
  const Vec2 direction = right * (lossyX < 0 ? -1.f : 1.f);
  Vec2 end = from + right * inputData.at(kMaxDistSlot).value * lossyX;
  float distance = 0;
  Color lamp = MissColor();
  if (range > 0 && std::isfinite(range)) {
    for (const RayHit& hit : Physics::Get().Raycast(from, direction, range, kBeamLayers)) {
      // Its own housing and triggers (water sensors, blades, exhausts) do not stop the beam.
      if (hit.collider->isTrigger || hit.collider->Object().IsChildOf(Object())) continue;
      end = hit.point;
      distance = hit.distance;
      lamp = HitColor();
      break;
    }
  }
  outputData.at(kDistOutput).value = distance;
  if (indicatorRenderer) indicatorRenderer->color = lamp;
  if (lineRenderer) lineRenderer->points = {Vec3(from, 0), Vec3(end, 0)};
}

}  // namespace kb
