// A yes/no question before the game deletes, overwrites or copies files. An OpenConfirmation
// stands for one question in a scene; each Open makes a fresh window from the template and wires
// its buttons to the two actions. The window closes itself through its own buttons' listeners.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class Button;
class Text;

// The parts of a window template that OpenConfirmation wires.
class ConfirmationWindowLinks : public Component {
 public:
  Ref<Button> confirmationButton;    // yes
  Ref<Button> noConfirmationButton;  // no
  Ref<Text> confirmationText;        // the question
};

class OpenConfirmation : public Component {
 public:
  using Action = std::function<void()>;
  Template confirmationObject;  // the window: carries a ConfirmationWindowLinks
  // Only a switch: unset, the window goes under the screen canvas's first child; set, under the
  // screen canvas itself.
  Ref<SceneObject> confirmationContainer;
  std::string confirmationText;  // empty keeps the template's own text
  Action boundEvent;             // run by yes
  Action closeBoundEvent;        // run by no

  // Shows one window; the answer arrives through the actions, as they are bound at the click.
  // Returns the window (empty when there is no canvas or template to show it on).
  Ref<SceneObject> Open();

 private:
  Ref<SceneObject> WindowParent() const;
};

}  // namespace kb
