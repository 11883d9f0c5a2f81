#include "devices/explosives/sticky.h"

#include <string>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/scene/scene_object.h"

namespace kb {

void Sticky::OnContactBegin(const Contact& contact) {
  if (!activated) return;
  const Collider* other = contact.otherCollider.Get();
  // A collider left with the engine's default material has no material of the game's.
  const std::string& material = other ? other->material.name : std::string();
  if (material.empty() || material == PhysicsMaterial().name || material == kGroundMaterial) return;
  // Joints hold to the other collider's body, or to the world for a bodiless one.
  Object().Add<DistanceJoint>().connectedBody = contact.otherBody;
  Object().Add<FixedJoint>().connectedBody = contact.otherBody;
}

}  // namespace kb
