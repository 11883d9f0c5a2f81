// Drags bodies with the fingers: a finger that goes down on a dynamic body holds it by that point
// through a target joint until the finger lifts. A stand-in for the full touch controller, which
// grows out of it.
#pragma once

#include <map>

#include "platform/physics/joints.h"
#include "platform/scene/component.h"

namespace kb {

class Camera;

class FingerDrag : public Component {
 public:
  void OnFrame() override;

 private:
  void Grab(int finger, Vec2 world);
  std::map<int, Ref<TargetJoint>> held_;  // finger id -> the joint it pulls with
};

}  // namespace kb
