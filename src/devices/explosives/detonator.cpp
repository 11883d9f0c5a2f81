#include "devices/explosives/detonator.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/routine.h"

namespace kb {

void Detonator::DeclareMessages(Messages<Detonator>& m) {
  m.On("Active", &Detonator::Active);
}

void Detonator::Active() {
  if (acivated) return;
  acivated = true;
  if (Animator* visuals = granadeActivation.Get()) visuals->SetTrigger("Activate");
  if (AudioSource* sound = fuseSound.Get(); sound && !sound->IsPlaying()) sound->Play();
  StartRoutine(Fuse());
  Object().Send("Activate");
}

Routine Detonator::Fuse() {
  co_await Wait::Seconds(delay);
  detonated = true;
  onDetonate.Raise();
}

}  // namespace kb
