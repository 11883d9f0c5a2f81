#include "core/weather/weather_controller.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void WeatherController::OnStart() {
  SceneObject* parent = Object().ParentPtr();
  SceneObject* grandparent = parent ? parent->ParentPtr() : nullptr;
  rectTransform = grandparent ? grandparent->Get<RectTransform>() : nullptr;
  image = Get<SpriteRenderer>();
  SpriteRenderer* renderer = image.Get();
  if (!renderer) {
    Log::Warning("WeatherController: its object has no sprite renderer; nothing is drawn");
    return;
  }
  backGroundMaterial = renderer->material.Instance();
  renderer->material = backGroundMaterial;
  if (weatherTex) backGroundMaterial.SetTexture("_WeatherTex", weatherTex);
  const RectTransform* area = rectTransform.Get();
  if (!area) {
    Log::Warning("WeatherController: no UI rectangle two levels up; the overlay keeps its size");
    return;
  }
  const Vec2 repeats = area->sizeDelta * backGroundTiling;
  backGroundMaterial.SetVector("_Tiling", Vec4(repeats, 0, 0));
  // z scale 0 flattens the overlay onto its plane; the scene model takes it without harm.
  Object().SetLocalScale(Vec3(repeats, 0));
}

void WeatherController::OnPhysicsStep() {
  if (!image) return;
  const Vec4 offset = backGroundMaterial.GetVector("_Offset");
  // fmod keeps the sign of the dividend: from 0 the offsets run down towards -10 and wrap to 0.
  const Vec4 next(std::fmod(offset.x - speed.x, kOffsetWrap), std::fmod(offset.y - speed.y, kOffsetWrap), 0,
                  0);
  if (std::isfinite(next.x) && std::isfinite(next.y)) backGroundMaterial.SetVector("_Offset", next);
}

}  // namespace kb
