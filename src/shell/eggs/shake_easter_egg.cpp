/*
 * Samples the container's height every frame, counts sign changes of its movement as shakes and
 * spills the children once the score is high enough.
 */
#include "shell/eggs/shake_easter_egg.h"

#include <algorithm>

#include "core/behaviours/fake_physic.h"
#include "platform/scene/scene_object.h"

namespace kb {

void ShakeEasterEgg::OnStart() {
  if (container) lastY = container->Position().y;
}

void ShakeEasterEgg::OnFrame() {
  if (!container) return;
  const float y = container->Position().y;
  const float d = lastY - y;
  // A frame without movement stores 0, so a turn that rests for a frame at its peak does not
  // score.
  if (lastVelocity * d < 0) shackes += 1;
  lastVelocity = d;
  lastY = y;
  shackes = std::clamp(shackes - kLeakPerFrame, 0.0f, kMaxScore);
  if (shackes > kBreakScore) {
    Break();
    shackes = 0;
  }
}

void ShakeEasterEgg::Break() {
  if (!container) return;
  SceneObject* parent = container->ParentPtr();
  Ref<SceneObject> grandparent = parent ? parent->Parent() : Ref<SceneObject>();
  // Reparenting shortens the child list, so child 0 is a new one each time.
  while (container->ChildCount() > 0) {
    SceneObject& child = container->Child(0);
    child.Add<FakePhysic>();
    child.SetParent(grandparent, true);
  }
}

}  // namespace kb
