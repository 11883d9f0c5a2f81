/*
 * Moves a piece by hand on each physics step, from a random start drawn once.
 */
#include "core/behaviours/fake_physic.h"

#include "platform/math/random.h"
#include "platform/scene/world.h"

namespace kb {

void FakePhysic::OnStart() {
  Random& random = Rng();
  xShift = random.Range(-0.5f, 0.5f);
  yShift = random.Range(0.4f, 0.7f);
  rotation = random.Range(-0.2f, 0.2f);
}

void FakePhysic::OnPhysicsStep() {
  SceneObject& piece = Object();
  piece.SetPosition(piece.Position() + Vec3(xShift, yShift, 0));
  // Lowered after the move, so a start of 0.6 rises for 20 steps, 6.3 units in total.
  yShift -= kPullPerStep;
  piece.SetLocalAngle(piece.LocalAngle() + rotation);
  if (piece.Position().y < kRemoveBelowY) World::Get().Destroy(ObjectRef());
}

}  // namespace kb
