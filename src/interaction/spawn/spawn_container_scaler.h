// Lengthens a short spawn-menu page so that it fills its viewport: a page with few buttons still
// scrolls and catches touches over its whole height. It measures its page once, on the first
// enabling, and again when asked.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

class SpawnContainerScaler : public Component {
 public:
  static constexpr float kMeasureDelay = 0.03f;  // real seconds: the layout has settled by then
  static constexpr float kSpacerWidth = 100;

  Template empty;  // the spacer (scene)
  Ref<SceneObject> thisEmpty;
  float mainHeight = 0;  // the viewport's height (the parent's rectangle)
  float thisHeight = 0;  // the content's height
  bool wasEnabled = false;

  void OnEnable() override;
  // Measures again.
  void ResolveScale();

 private:
  Routine Measure();
};

// Makes every page fill under the same root measure again.
class SpawnContainerScalerTrigger : public Component {
 public:
  void Send();
};

}  // namespace kb
