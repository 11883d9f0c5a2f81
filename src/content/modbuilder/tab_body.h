// The scrolling column a builder tab puts its panels in, so that a tall tab still fits a short
// screen. Unframed: the panel's own frame is around it, and fields inside keep their look.
#pragma once

#include "content/ui/builders.h"
#include "platform/ui/graphic.h"

namespace kb {

inline Ref<SceneObject> TabBody(Ref<SceneObject> tab) {
  ui::ListParts list = ui::List(tab);
  // Clear, yet still hit, so that a drag anywhere in it scrolls.
  if (Image* frame = list.root->Get<Image>()) frame->color = Color::Clear();
  return list.content;
}

}  // namespace kb
