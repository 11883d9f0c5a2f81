/*
 * Collects the menus before closing any, so the walk over the children has ended when Close runs.
 */
#include "interaction/context_menu/menus_closer.h"

#include <vector>

#include "interaction/context_menu.h"
#include "platform/scene/scene_object.h"

namespace kb {

void MenusCloser::CloseMenus(int substruct) {
  const Tag menuTag(ContextMenu::kTag);
  std::vector<ContextMenu*> menus;
  for (const Ref<SceneObject>& child : Object().Children())
    if (child && child->tag == menuTag)
      if (ContextMenu* menu = child->Get<ContextMenu>()) menus.push_back(menu);
  const int open = static_cast<int>(menus.size());
  if (substruct >= open) return;
  // With 3 menus and `substruct` 1, those at index 0 and 1 close.
  for (int i = 0; i < open - substruct; i++) menus[i]->Close();
}

}  // namespace kb
