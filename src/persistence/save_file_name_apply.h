// SaveFileNameApply: the save-name window's confirm. It vets the typed name, stores it as the
// name of the next save and runs the save; a refused name is shown to the player and the window
// stays open so it can be corrected.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class InputField;

class SaveFileNameApply : public Component {
 public:
  Ref<InputField> text;           // the window's name field
  std::function<void()> onApply;  // the save, bound by whoever opened the window

  // True when the name was taken and the save ran (the window may then close).
  bool ApplySave();
};

}  // namespace kb
