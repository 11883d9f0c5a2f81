// LightSaber: an energy blade switched on by "Active". The blade object shows only while on, and
// its glow ("_Speed" of its own material) grows with how fast the hilt moves. Once on it stays on.
#pragma once

#include <optional>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Properties;
class SpriteRenderer;

class LightSaber : public Component {
 public:
  static constexpr float kGlowPerSpeed = 5;  // "_Speed" per world unit per second, up to 1

  Ref<SceneObject> blade;                      // template: the glowing blade, with a sprite renderer
  std::optional<Material> bladeMaterial;       // template
  Ref<SpriteRenderer> spriteRenderer;          // the blade's
  std::optional<Material> loaclBladeMaterial;  // the blade's own copy of bladeMaterial
  Ref<Properties> properties;
  bool isActive = false;

  static void DeclareMessages(Messages<LightSaber>& m);
  void Active() { isActive = true; }

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kb
