// Objects that remove themselves: at the end of their animation, or once nothing with a Properties
// (a spawned object) is left in them.
#pragma once

#include "platform/scene/component.h"

namespace kb {

// Remove() destroys its object; the last event of the object's animation calls it.
class RemoveAfterAnimation : public Component {
 public:
  static void DeclareMessages(Messages<RemoveAfterAnimation>& m) {
    m.On("Remove", &RemoveAfterAnimation::Remove);
  }
  void Remove();
};

// A container of spawned objects: it disappears once neither it nor any active object below it
// carries a Properties. Inactive objects do not count.
class RemoveWithNoChildren : public Component {
 public:
  void OnFrame() override;
};

}  // namespace kb
