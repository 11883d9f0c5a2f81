// The spawn menu's tabs: one per page, in page order (the saves page last). A tab shows its page
// and hides the others.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

struct TypeButton {
  std::string name;
  Sprite icon;
};

class ChangeSpawnIndex : public Component {
 public:
  int index = 0;                  // the page this tab shows
  Ref<SceneObject> menu;          // the object whose children are the pages
  Ref<SceneObject> selectedMark;  // shown while this tab's page is the one showing; may be empty

  void OnLateFrame() override;
  // Hides every page but `index`, and shows that one.
  void ChangeIndex();
};

class ButtonsType : public Component {
 public:
  static constexpr float kSettleSeconds = 0.01f;  // real time before the bar moves into place

  std::vector<TypeButton> typeButtons;  // in page order (scene)
  Template preset;                      // a tab: its child 0 holds the icon image (scene)
  Ref<SceneObject> spawnContainer;      // the menu (scene)

  void OnStart() override;

 private:
  Routine MoveIntoPlace();
};

}  // namespace kb
