// Two buttons of the first-start experience: one marks every first-spawn tip as seen, the other
// opens an information pop-up.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class SkipTutorialButton : public Component {
 public:
  // Marks the four tips as seen and saves the settings file at once.
  void Skip();
};

class ShowInfo : public Component {
 public:
  Template infoTutorial;   // the pop-up
  bool firstChild = true;  // on the screen canvas itself; false: on the canvas's first child

  void Open();
};

}  // namespace kb
