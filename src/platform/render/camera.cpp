/*
 * Turns a camera's size, viewport and pose into the pixel rectangle and matrix to draw with, and
 * converts points between screen, viewport and world. PixelRect and HalfExtents feed both the
 * matrix and the conversions, so the two agree on the same area. Cameras are in the registry while
 * enabled, and Main() picks from it.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/registry.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// What a camera measures against before any window opens: the default window size.
constexpr glm::ivec2 kNoWindowSize{1280, 720};
constexpr float kMinOrthographicSize = 1e-4f;

}  // namespace

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
RenderRegistry& RenderRegistry::Get() {
  static RenderRegistry registry;
  return registry;
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (const Ref<Camera>& ref : RenderRegistry::Get().cameras.Items()) {
    Camera* c = ref.Get();
    if (!c || c->targetTexture || !c->IsActiveAndEnabled()) continue;
    // The lowest serial wins whatever the registry's order. OnEnable gives a serial only once, so
    // disabling and enabling a camera does not move it back.
    if (!best || c->Serial() < best->Serial()) best = c;
  }
  return best;
}

void Camera::OnEnable() {
  if (!serial_.value) serial_.value = RenderRegistry::Get().NewSerial();
  RenderRegistry::Get().cameras.Add(*this);
}

void Camera::OnDisable() {
  RenderRegistry::Get().cameras.Remove(*this);
}

glm::ivec2 Camera::TargetSize() const {
  if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
  if (Window* w = Window::Current()) return w->Size();
  return kNoWindowSize;
}

glm::ivec4 Camera::PixelRect() const {
  Vec4 v = viewport;
  if (!IsFinite(Vec2(v.x, v.y)) || !IsFinite(Vec2(v.z, v.w)) || v.z <= 0 || v.w <= 0) v = {0, 0, 1, 1};
  Vec2 size = TargetSize();
  glm::ivec2 origin(std::lround(v.x * size.x), std::lround(v.y * size.y));
  // At least one pixel each way, because HalfExtents and ScreenToViewport divide by the extent. A
  // viewport of {0.5, 0, 0.5, 1} on 1280x720 gives origin (640, 0) and extent (640, 720).
  glm::ivec2 extent(std::max(1l, std::lround(v.z * size.x)), std::max(1l, std::lround(v.w * size.y)));
  return {origin, extent};
}

float Camera::SafeSize() const {
  return std::isfinite(orthographicSize) && orthographicSize > kMinOrthographicSize ? orthographicSize : 5.0f;
}

Vec2 Camera::HalfExtents() const {
  glm::ivec4 r = PixelRect();
  float half = SafeSize();
  return {half * float(r.z) / float(r.w), half};
}

Mat4 Camera::ViewProjection() const {
  Vec2 half = HalfExtents();
  // Depth is not tested: the draw order is the sort order, so near and far only need to hold all.
  constexpr float kDepthRange = 1e5f;
  Mat4 projection = glm::ortho(-half.x, half.x, -half.y, half.y, -kDepthRange, kDepthRange);
  // The object's scale is left out of the pose, so scaling it does not zoom the view.
  Mat4 pose = glm::translate(Mat4(1), Object().Position()) * glm::mat4_cast(RotationZ(Object().Angle()));
  return projection * glm::inverse(pose);
}

Vec2 Camera::ScreenToViewport(Vec2 pixels) const {
  glm::ivec4 r = PixelRect();
  return (pixels - Vec2(r.x, r.y)) / Vec2(r.z, r.w);
}

Vec2 Camera::ViewportToScreen(Vec2 viewportPoint) const {
  glm::ivec4 r = PixelRect();
  return Vec2(r.x, r.y) + viewportPoint * Vec2(r.z, r.w);
}

Vec3 Camera::ViewportToWorld(Vec2 viewportPoint) const {
  // Maps 0..1 to -1..1, then scales: with half extents (8, 5), viewport (1, 0.5) lies 8 units
  // right of the centre before rotation. WorldToViewport undoes these steps in reverse order.
  Vec2 local = (viewportPoint * 2.0f - 1.0f) * HalfExtents();
  Vec2 world = Vec2(Object().Position()) + Rotate(local, Object().Angle());
  return {world, Object().Position().z};
}

Vec2 Camera::WorldToViewport(Vec3 world) const {
  Vec2 local = Rotate(Vec2(world) - Vec2(Object().Position()), -Object().Angle());
  return (local / HalfExtents() + 1.0f) * 0.5f;
}

Vec3 Camera::ScreenToWorld(Vec2 pixels) const {
  return ViewportToWorld(ScreenToViewport(pixels));
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  return ViewportToScreen(WorldToViewport(world));
}

}  // namespace kb
