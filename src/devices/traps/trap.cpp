#include "devices/traps/trap.h"

#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {

void Trap::DeclareMessages(Messages<Trap>& m) {
  m.On("Active", &Trap::Active);
}

void Trap::Active() {
  if (ticker > 0) return;
  ticker = kCoolDown;
  if (Animator* animation = animator.Get()) animation->SetTrigger("Activate");
  if (trapped) Release();
}

void Trap::OnFrame() {
  if (ticker > 0) ticker -= World::Get().time.deltaTime;
}

void Trap::Release() {
  if (trappedJoint) World::Get().Destroy(Ref<Component>(trappedJoint));
  trappedJoint = {};
  trapped = {};
}

}  // namespace kb
