// ContextMenu: the menu of actions on an object, opened by a double tap. The touch controller
// creates it from its `menu` template under the screen canvas and tells it what it is for.
//
// Only the fields the touch controller fills are here so far; the actions come with the context
// menu's own work.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class ContextMenu : public Component {
 public:
  Ref<SceneObject> trg;     // the object the actions apply to
  Ref<SceneObject> origin;  // the object whose collider lay under the finger, or empty
};

}  // namespace kb
