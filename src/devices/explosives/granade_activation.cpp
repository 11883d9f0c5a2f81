/*
 * Switches an object to its armed look on the "Activate" message; picture, indicator and particle
 * systems are each optional, and one that is not set is skipped.
 */
#include "devices/explosives/granade_activation.h"

#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

void GranadeActivation::Activate() {
  if (SpriteRenderer* renderer = Get<SpriteRenderer>(); renderer && mainGranade)
    renderer->sprite = mainGranade;
  if (SceneObject* shown = indicator.Get()) shown->SetActive(true);
  for (const Ref<ParticleSystem>& system : particles)
    if (ParticleSystem* p = system.Get()) p->Play();
}

}  // namespace kb
