/*
 * Passes an infection on by touch: OnStart finds the head of the human this mouth belongs to, and
 * each contact then checks both sides before playing the bite and infecting the limb.
 */
#include "living/bite.h"

#include "core/properties.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace kb {

void Bite::OnStart() {
  // Inactive heads are searched too, and the first one found is taken.
  for (Head* found : Object().Root().GetAllInChildren<Head>(true)) {
    head = found;
    break;
  }
}

bool Bite::CanBite() const {
  const HumanController* own = head ? head->humanController.Get() : nullptr;
  return own && own->infected && own->health > 0;
}

void Bite::OnTriggerBegin(Collider& other) {
  HumanController* bitten = other.Object().Get<HumanController>();
  // CanBite also guarantees that head and its controller exist, which the dereference below needs.
  if (!bitten || bitten->infected || !CanBite()) return;
  HumanController& own = *head->humanController;
  const Vec3 at = Object().Position();
  const Properties* heat = own.properties ? own.properties.Get() : own.Get<Properties>();
  own.PlayBite(at, heat && heat->temperature <= 0);
  if (source) {
    // The pitch follows the time scale, so slow motion deepens the sound.
    source->pitch = World::Get().time.timeScale;
    source->Play();
  }
  // The point is handed over in the bitten limb's own space.
  bitten->InfectPx(bitten->Object().InverseTransformPoint(at));
}

}  // namespace kb
