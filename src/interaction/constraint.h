// Constraint: the record of one joint, pin or activation wire made by the joint tools. The first
// object's Properties keeps it by value in its `constraints`; save files store it. A record refers
// to its joint and objects without owning them.
#pragma once

#include <optional>

#include "devices/mechanic.h"
#include "platform/math/vec.h"
#include "platform/physics/joint.h"
#include "platform/scene/scene_object.h"

namespace kb {

struct Constraint {
  int constraintId = 0;                       // the tool that made it (see ConstraintController)
  Vec3 startPoint{0};                         // on the first object, in its local frame; z is 0
  Vec3 endPoint{0};                           // the end point; its frame depends on the tool
  Ref<Joint> joint;                           // on the first object; empty for activation wires
  Ref<SceneObject> endObject;                 // the second body, or the world body
  std::optional<MechanicConnection> mechCon;  // the activation link of a wire; empty for joints
  float distance = 0;     // length of a rope, rod or spring when made; 0 for welds, pins and wires
  int startObjectId = 0;  // 0 in the live record; filled in the saved copy
  int endObjectId = 0;    // 0 in the live record; the far object's index in a save, -2 the world body
};

}  // namespace kb
