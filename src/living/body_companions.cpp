/*
 * Prepares a human once at its start, by pairing off its colliders and varying its size.
 */
#include "living/body_companions.h"

#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace kb {

void RagdollCollisions::OnStart() {
  std::vector<Collider*> colliders = Object().GetAllInChildren<Collider>(true);
  // Starting j after i visits each pair once: 4 colliders make 6 calls.
  for (size_t i = 0; i < colliders.size(); i++)
    for (size_t j = i + 1; j < colliders.size(); j++)
      Physics::Get().IgnoreCollision(*colliders[i], *colliders[j]);
}

void HumanRandomizer::OnStart() {
  SceneObject& self = Object();
  // Any other scale, such as a mirrored (-1, 1, 1), is kept.
  if (self.LocalScale() != Vec3(1, 1, 1)) return;
  const float s = Rng().Range(kMin, kMax);
  self.SetLocalScale(Vec3(s, s, 1));
}

}  // namespace kb
