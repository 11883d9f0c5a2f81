// ConstraintRemover: keeps a joint visual and its joint in step. Each frame it gives a rope, rod
// or spring the length its renderer draws, and removes the visual once its joint broke or lost its
// far body; when the visual goes (erased, undone, or with its first body) it destroys the joint and
// drops the joint's record from the first body's Properties. The joint sits on the first body, which
// is the visual's parent.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class DistanceJoint;
class FixedJoint;
class HingeJoint;
class Joint;
class SpringJoint;

class ConstraintRemover : public Component {
 public:
  enum Kind { kDistance = 0, kFixed = 1, kSpring = 2, kHinge = 3 };

  int index = kDistance;           // the kind of joint kept; other values keep nothing
  Ref<SceneObject> connectedBody;  // the joint's connected body's object, taken before the first frame
  Ref<DistanceJoint> distanceJoint;
  Ref<SpringJoint> springJoint;
  Ref<HingeJoint> hingeJoint;
  Ref<FixedJoint> fixedJoint;
  Ref<Joint> visualJoint;  // whichever is set; its record is found by it
  // The far anchor in the first body's frame. Weld creation sets it; for distance and spring
  // joints it follows the joint every frame.
  Vec3 constraintLocalPos{0};
  float dist = 0;  // the joint's length in the latest frame

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ApplyLocalPos();
  // Keeps a distance or spring joint: false when it is gone and the visual was removed.
  bool KeepLength(Joint* joint, float* length, float wanted, bool hasWanted);
  bool KeepsNothing(Joint* joint);
};

}  // namespace kb
