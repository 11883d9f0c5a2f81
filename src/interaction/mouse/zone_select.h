// ZoneSelect: a trigger area that makes the last body entering it the touch controller's
// selection, tinting it green; a body leaving it turns white again (the selection stays).
#pragma once

#include "platform/scene/component.h"

namespace kb {

class Camera;
class Collider;

class ZoneSelect : public Component {
 public:
  Ref<Camera> mainCamera;

  void OnStart() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;
};

}  // namespace kb
