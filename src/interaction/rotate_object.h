// RotateObject: the rotation handle that the joint tool puts beside an object; the object hovers
// and turns to face the handle while the player drags it.
//
// Only the target is declared so far; dragging, turning and the weapon trigger come with the
// rotation handle's own work.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class RotateObject : public Component {
 public:
  Ref<SceneObject> trg;  // the object the handle turns; set by the joint tool right after creation
};

}  // namespace kb
