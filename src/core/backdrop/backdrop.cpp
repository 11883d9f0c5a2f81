/*
 * Sets up a tiled backdrop picture once and shifts parallax layers every frame. The scaler writes
 * its repeats into the picture's material before the first frame and does not follow later size
 * changes. The parallax layer works from the difference between two camera positions, so lastPos
 * must be carried from frame to frame.
 */
#include "core/backdrop/backdrop.h"

#include <cmath>

#include "core/global_setting.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void BackGroundScaler::OnStart() {
  SceneObject* parent = Object().ParentPtr();
  rectTransform = parent ? parent->Get<RectTransform>() : nullptr;
  SpriteRenderer* picture = Get<SpriteRenderer>();
  if (!picture || !rectTransform) {
    Log::Warningf("BackGroundScaler on \"{}\": needs a picture and a parent rectangle; no tiling set",
                  Object().name);
    return;
  }
  // The engine's default material is every sprite's: tiling it would tile the whole scene.
  if (picture->material.SharesValuesWith(Material())) {
    Log::Warningf("BackGroundScaler on \"{}\": the picture has the default material; it gets its own",
                  Object().name);
    picture->material = picture->material.Instance();
  }
  // Taken after the possible replacement above, so that the tiling goes to the material the
  // picture now uses. A parent of 200 x 100 with a tiling of 0.01 gets 2 x 1 repeats.
  backGroundMaterial = picture->material;
  const Vec2 repeats = rectTransform->sizeDelta * backGroundTiling;
  backGroundMaterial.SetVector("_Tiling", Vec4(repeats, 0, 0));
}

// Returns false without a main camera and leaves *position untouched.
bool Paralax::CameraPosition(Vec3* position) const {
  const Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera) return false;
  *position = camera->Object().Position();
  return true;
}

void Paralax::OnStart() {
  CameraPosition(&lastPos);
}

void Paralax::OnFrame() {
  Vec3 now;
  // Leaving before lastPos is updated means that motion during a gap without a camera is made up
  // in one step afterwards. A non-finite effect would spoil the layer's position for good.
  if (!CameraPosition(&now) || !std::isfinite(paralaxEffect)) return;
  Vec3 position = Object().Position();
  position.x += paralaxEffect * (lastPos.x - now.x);
  if (!horizontalOnly) position.y += paralaxEffect * (lastPos.y - now.y);
  Object().SetPosition(position);
  lastPos = now;
}

}  // namespace kb
