#include "core/weather/weather_view_fit.h"

#include <cmath>

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {
constexpr float kDownward = 180;  // degrees: the box shape emits along +y, turned to fall
}

void WeatherViewFit::OnStart() {
  if (!view)
    if (SceneObject* parent = Object().ParentPtr()) view = parent->Get<Camera>();
  Fit();
}

void WeatherViewFit::OnFrame() {
  Fit();
}

void WeatherViewFit::Fit() {
  const Camera* camera = view.Get();
  ParticleSystem* system = Get<ParticleSystem>();
  if (!camera || !system) return;
  const Vec2 half = camera->HalfExtents();
  if (!std::isfinite(half.x) || !std::isfinite(half.y) || half.x <= 0) return;
  const float width = 2 * (half.x + std::max(sideMargin, 0.0f));
  system->shape.type = ShapeType::Box;
  system->shape.boxSize = Vec2(width, 0.1f);
  // The shape sits in the object's space; the object is the camera's child at its centre.
  system->shape.position = Vec2(0, half.y + std::max(heightAbove, 0.0f));
  system->shape.rotation = kDownward;
  system->emission.rateOverTime = std::max(particlesPerUnitWidth, 0.0f) * width;
}

}  // namespace kb
