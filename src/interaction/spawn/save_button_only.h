// Hides a control of a spawn button that only a save button has (its delete button): a template
// button and the copy buffer's paste button keep it hidden.
#pragma once

#include "interaction/spawn/spawner.h"
#include "persistence/save_file.h"
#include "platform/scene/component.h"

namespace kb {

class SaveButtonOnly : public Component {
 public:
  Ref<Spawner> spawner;  // the button's spawner; its path is a save's file name on save buttons

  // After the menu has filled the button in, and whenever it is rebuilt.
  void OnLateFrame() override {
    bool save = spawner && !spawner->path.empty() && spawner->path != kCopySaveFile;
    if (Object().ActiveSelf() != save) Object().SetActive(save);
  }
};

}  // namespace kb
