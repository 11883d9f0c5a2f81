// SaveFileNameApply: the save-name window's confirm. It vets the typed name, stores it as the
// name of the next save and runs the save; a refused name is told in the window, which stays open
// so that it can be corrected.
#pragma once

#include <functional>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kb {

class InputField;
class Text;

class SaveFileNameApply : public Component {
 public:
  Ref<InputField> text;            // the window's name field
  Ref<Text> message;               // the window's line under the field: why a name was refused
  Color refusedColor{1, 1, 1, 1};  // of that line once it tells of a refusal
  std::function<void()> onApply;   // the save, bound by whoever opened the window

  // True when the name was taken and the save ran (the window may then close).
  bool ApplySave();
};

}  // namespace kb
