// An orthographic camera looking along +z from its object. Screen points are pixels from the
// bottom-left corner of its target; viewport points are the same in [0, 1].
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace kb {

class RenderTexture;

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height, world units
  Color backgroundColor{0.12f, 0.13f, 0.16f, 1};
  uint32_t cullingMask = 0xffffffffu;            // object layers it draws, one bit per layer
  float depth = 0;                               // cameras of one target draw in increasing depth
  Vec4 viewport{0, 0, 1, 1};                     // x, y, width, height of the target, in [0, 1]
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  // The first enabled camera (in creation order) that draws to the screen, or nullptr.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;
  uint64_t Serial() const { return serial_.value; }

  // The target's size in pixels (the window's, or the render texture's), and the camera's part of it.
  glm::ivec2 TargetSize() const;
  glm::ivec4 PixelRect() const;
  // World units from the view's centre to its top and right edges.
  Vec2 HalfExtents() const;
  Mat4 ViewProjection() const;

  // At depth 0: x and y under the point, z the camera's own.
  Vec3 ScreenToWorld(Vec2 pixels) const;
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ViewportToWorld(Vec2 viewportPoint) const;
  Vec2 WorldToViewport(Vec3 world) const;
  Vec2 ScreenToViewport(Vec2 pixels) const;
  Vec2 ViewportToScreen(Vec2 viewportPoint) const;

 private:
  float SafeSize() const;
  ResetOnCopy<uint64_t> serial_;
};

}  // namespace kb
