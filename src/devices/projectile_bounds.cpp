/*
 * Tests a position against the map grown by a margin on every side, with the map's size read from
 * the main camera's controller on each call.
 */
#include "devices/projectile_bounds.h"

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/render/camera.h"

namespace kb {

namespace {
constexpr Vec2 kUnknownMapSize{1000, 1000};
}  // namespace

bool FarOutsideMap(Vec2 position) {
  Vec2 size = kUnknownMapSize;
  if (const Camera* camera = GlobalSetting::mainCamera.Get())
    if (const auto* controller = camera->Object().Get<CameraMovementForPhone>())
      size = glm::max(controller->maxPos, Vec2(0));
  // On a 300 x 100 map, x = 500 is still near and x = 501 is far.
  return position.x < -kProjectileMargin || position.y < -kProjectileMargin ||
         position.x > size.x + kProjectileMargin || position.y > size.y + kProjectileMargin;
}

}  // namespace kb
