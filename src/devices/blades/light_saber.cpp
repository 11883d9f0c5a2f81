/*
 * Start gives the blade its own material and sets its visibility; each frame then matches
 * visibility to isActive and turns the hilt's speed into glow.
 */
#include "devices/blades/light_saber.h"

#include <algorithm>

#include "core/properties.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

void LightSaber::DeclareMessages(Messages<LightSaber>& m) {
  m.On("Active", &LightSaber::Active);
}

void LightSaber::OnStart() {
  if (blade) spriteRenderer = Ref<SpriteRenderer>(blade->Get<SpriteRenderer>());
  if (SpriteRenderer* renderer = spriteRenderer.Get()) {
    // A separate instance keeps "_Speed" from changing other users of the material. Without
    // bladeMaterial the renderer's own is the source.
    loaclBladeMaterial = (bladeMaterial ? *bladeMaterial : renderer->material).Instance();
    renderer->material = *loaclBladeMaterial;
  }
  properties = Ref<Properties>(Object().Get<Properties>());
  // The template shows its blade (the spawn menu's picture); a new saber starts switched off.
  if (blade) blade->SetActive(isActive);
}

void LightSaber::OnFrame() {
  if (blade && blade->ActiveSelf() != isActive) blade->SetActive(isActive);
  if (!loaclBladeMaterial || !properties) return;
  // A speed of 0.1 gives 0.5; from 0.2 upwards the glow is full.
  float speed = std::clamp(glm::length(properties->velocity) * kGlowPerSpeed, 0.f, 1.f);
  loaclBladeMaterial->SetFloat("_Speed", speed);
}

}  // namespace kb
