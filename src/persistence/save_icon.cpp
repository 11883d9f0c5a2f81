// A save's icon: the selection, moved for a moment in front of the icon camera and drawn on a
// transparent background.
#include <algorithm>
#include <cmath>
#include <limits>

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

// The world rectangle that holds every sprite of the roots, as min and max corners; empty (min above
// max) without sprites.
std::pair<Vec2, Vec2> SpriteBounds(const std::vector<Ref<SceneObject>>& roots) {
  Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const Ref<SceneObject>& root : roots) {
    if (!root) continue;
    for (SpriteRenderer* r : root->GetAllInChildren<SpriteRenderer>()) {
      if (!r->sprite) continue;
      // A turned sprite stays inside the circle round its rectangle.
      const Vec2 size = r->sprite.Size() * glm::abs(Vec2(r->Object().WorldScale()));
      const float reach = 0.5f * glm::length(size);
      const Vec2 at(r->Object().Position());
      low = glm::min(low, at - Vec2(reach));
      high = glm::max(high, at + Vec2(reach));
    }
  }
  return {low, high};
}

// Every object of the tree at its world position, parents first: bodies keep their own world pose
// when their parent moves, so each object is placed by itself.
void Collect(SceneObject& o, std::vector<std::pair<Ref<SceneObject>, Vec3>>& out) {
  out.emplace_back(o.Self(), o.Position());
  for (const Ref<SceneObject>& child : o.Children()) Collect(*child, out);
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
  // The picture is framed on what it shows, so a contraption fills its icon whatever its centre.
  auto [low, high] = SpriteBounds(roots);
  const bool drawn = low.x <= high.x;
  const Vec2 middle = drawn ? 0.5f * (low + high) : Vec2(centre);
  const float a =
      drawn ? std::max(kMinHalfHeight, 0.5f * std::max(high.x - low.x, high.y - low.y)) : kMinHalfHeight;
  std::vector<std::pair<Ref<SceneObject>, Vec3>> moved;
  const Vec3 shift(eye.x - middle.x, eye.y - middle.y, -centre.z);
  for (const Ref<SceneObject>& root : roots)
    if (root) Collect(*root, moved);
  for (auto& [o, p] : moved) o->SetPosition(p + shift);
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
