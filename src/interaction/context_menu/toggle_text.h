// ToggleText: the label of a context-menu button that shows the button's on or off state. Each frame
// it shows `textOn` while `toggle` is set, else `textOff`: the scene words them as what a tap does
// ("Freeze", "Unfreeze"), so the label also tells the state.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace kb {

class Text;

class ToggleText : public Component {
 public:
  std::string textOn, textOff;
  bool toggle = false;
  Ref<Text> tex;  // empty: the Text on its own object

  void OnFrame() override;
  void Show();  // now, as each frame does
};

}  // namespace kb
