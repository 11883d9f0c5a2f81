// DecalDestroyer: the fading of one decal. It gives the decal's renderer a material of its own and
// drives that material's "_AppearScale" (0 = not shown, 1 = fully shown): up by kAppearStep a frame
// from creation until shown, and, once DestroyDecal is called, down by kFadeStep a frame until
// hidden, when the decal is destroyed. The steps wait on game time, so a paused world neither
// shows nor fades its decals.
#pragma once

#include <optional>

#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace kb {

class DecalDestroyer : public Component {
 public:
  static constexpr const char* kAppearScale = "_AppearScale";
  static constexpr double kStepSeconds = 0.001;  // game time; at normal speed the next frame
  static constexpr float kAppearStep = 0.1f;     // ten frames to appear
  static constexpr float kFadeStep = 0.01f;      // a hundred frames to fade

  Ref<SpriteRenderer> spriteRenderer;
  std::optional<Material> material;  // the renderer's own copy; empty until the decal is created

  // Starts the fade-out; the decal destroys itself when it is hidden. Calling it again while the
  // decal fades changes nothing, so a decal fades at one speed whoever asked first.
  void DestroyDecal();
  bool IsFading() const { return fading_.value; }
  float AppearScale() const { return material ? material->GetFloat(kAppearScale) : 0; }

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Appear();
  Routine FadeOut();
  ResetOnCopy<bool> fading_;
};

}  // namespace kb
