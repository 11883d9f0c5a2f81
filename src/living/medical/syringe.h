// Syringe: a needle that stabs into a body like a blade and, stuck in a limb, injects its effect:
// each contact with that limb sends the limb the message `effectName` with the needle tip's point
// in the limb's space. It does no cutting and never empties.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/scene/world.h"

#include "devices/blades/blade_script.h"

namespace kb {

class SpriteRenderer;

class Syringe : public BladeScript {
 public:
  // The needle goes into skin, cloth, plastic and soft bodies, but not into wood as a blade does.
  static constexpr const char* kNeedleFilter = "acdo";
  static constexpr float kSprayOpacity = 43.0f / 255;  // a filled water gun's spray, of the fluid's

  std::string effectName;             // template: "HealPx", "InfectPx", "Regen", ...
  Ref<SpriteRenderer> fluidRenderer;  // template: the fluid in the barrel
  // Template: the fluid's colour as its picture shows it (the renderer's own tint stays white); a
  // water gun filled from the needle sprays with it.
  Color fluidColor = Color::White();
  Ref<Properties> properties;
  Template injectEffect;                // template, optional: a squirt of the fluid where it injects
  std::vector<AudioClip> injectSounds;  // template, optional

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  Vec3 TipPosition() const;
  void ShowInjection();
  void Fill(SceneObject& waterGun);
};

}  // namespace kb
