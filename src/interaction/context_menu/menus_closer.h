// MenusCloser: on the screen canvas; closes the open context menus, its direct children tagged
// "ContextMenu", all but the last `substruct` of them in child order.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class MenusCloser : public Component {
 public:
  void CloseMenus(int substruct);
};

}  // namespace kb
