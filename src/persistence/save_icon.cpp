// A save's icon: the selection, moved for a moment in front of the icon camera and drawn on a
// transparent background.
#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "persistence/save_system.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/storage/png.h"

namespace kb {

namespace {

constexpr float kMinHalfHeight = 0.01f;  // world units: the view never shrinks to nothing

// Half the view's height that shows every sprite of `root`, as the camera sees them.
float HalfHeightFor(SceneObject& root, const Camera& camera, float a) {
  const SceneObject& eye = camera.Object();
  for (SpriteRenderer* r : root.GetAllInChildren<SpriteRenderer>()) {
    if (!r->sprite) continue;
    // The sprite's whole size in world units (a resized object draws larger), either side of its centre.
    const Vec2 size = r->sprite.Size() * glm::abs(Vec2(r->Object().WorldScale()));
    const Vec3 q = eye.InverseTransformPoint(r->Object().Position());
    a = std::max({a, std::abs(q.x) + 0.5f * size.x, std::abs(q.y) + 0.5f * size.y});
  }
  return a;
}

std::vector<uint8_t> TransparentIcon() {
  return EncodePng(Picture(kSaveIconSide, kSaveIconSide));
}

// One render of `camera` into a fresh picture of `side` pixels, on transparent black.
Picture TakeTransparentScreenshot(Camera& camera, int side) {
  auto keepTarget = camera.targetTexture;
  Color keepBackground = camera.backgroundColor;
  camera.targetTexture = RenderTexture::Create(side, side);
  camera.backgroundColor = Color(0, 0, 0, 0);
  Picture picture;
  if (Renderer::Get().DrawCameraNow(camera)) picture = camera.targetTexture->ReadPixels();
  camera.targetTexture = keepTarget;
  camera.backgroundColor = keepBackground;
  return picture;
}

}  // namespace

std::vector<uint8_t> SaveSystem::GetIcon(const std::vector<Ref<SceneObject>>& roots, Vec3 centre) {
  Camera* camera = GlobalSetting::saveCamera.Get();
  if (!camera) return TransparentIcon();
  const Vec3 eye = camera->Object().Position();
  std::vector<std::pair<Ref<SceneObject>, Vec3>> moved;
  float a = kMinHalfHeight;
  for (const Ref<SceneObject>& root : roots) {
    if (!root) continue;
    const Vec3 p = root->Position();
    moved.emplace_back(root, p);
    root->SetPosition(Vec3(p.x - centre.x + eye.x, p.y - centre.y + eye.y, p.z - centre.z));
    a = HalfHeightFor(*root, *camera, a);
  }
  const float keepSize = camera->orthographicSize;
  camera->orthographicSize = a;
  Picture picture = TakeTransparentScreenshot(*camera, kSaveIconSide);
  camera->orthographicSize = keepSize;
  for (auto& [root, p] : moved)
    if (root) root->SetPosition(p);
  if (picture.width != kSaveIconSide || picture.height != kSaveIconSide) return TransparentIcon();
  return EncodePng(picture);
}

}  // namespace kb
