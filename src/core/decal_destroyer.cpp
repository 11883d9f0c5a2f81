#include "core/decal_destroyer.h"

#include "platform/scene/world.h"

namespace kb {

void DecalDestroyer::OnCreate() {
  // The copy is made at creation rather than at the first frame, so that a decal pushed out by a
  // limit in the frame it was made still fades instead of vanishing.
  spriteRenderer = Get<SpriteRenderer>();
  if (!spriteRenderer) return;
  material = spriteRenderer->material.Instance();
  spriteRenderer->material = *material;
}

void DecalDestroyer::OnStart() {
  if (material) StartRoutine(Appear());
}

void DecalDestroyer::DestroyDecal() {
  if (fading_.value) return;
  fading_.value = true;
  if (!material) {
    World::Get().Destroy(ObjectRef());
    return;
  }
  StartRoutine(FadeOut());
}

Routine DecalDestroyer::Appear() {
  while (material->GetFloat(kAppearScale) < 1) {
    co_await Wait::Seconds(kStepSeconds);
    material->SetFloat(kAppearScale, material->GetFloat(kAppearScale) + kAppearStep);
  }
  material->SetFloat(kAppearScale, 1);
}

Routine DecalDestroyer::FadeOut() {
  while (material->GetFloat(kAppearScale) > 0) {
    co_await Wait::Seconds(kStepSeconds);
    material->SetFloat(kAppearScale, material->GetFloat(kAppearScale) - kFadeStep);
  }
  material->SetFloat(kAppearScale, 0);
  World::Get().Destroy(ObjectRef());
}

}  // namespace kb
