// ConstraintView: shows or hides a joint visual by the hub's rope view mode. A visual drawn as a
// line switches its line renderer component and its line (and the marks at its ends); one
// without a line renderer component (a pin) switches its sprite. A new visual shows until the mode
// next changes.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace kb {

class ConstraintView : public Component {
 public:
  void SetViewMode();

  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowLine(bool show);
  void ShowSprite(bool show);
  uint64_t subscription_ = 0;
};

}  // namespace kb
