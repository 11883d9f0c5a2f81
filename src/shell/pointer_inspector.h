// GetPoinerTarget, the pointer inspector: a developer's aid that shows which interface element is
// under the pointer (the mouse, or the first finger while one is down). Each frame the front-most
// element hit there, when it carries an image, is painted black and its name written into `text`;
// the element painted before gets its own colour back. Off, it leaves no element black.
#pragma once

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Text;

class GetPoinerTarget : public Component {
 public:
  Ref<Text> text;               // shows the name of the element painted black
  Color lastColor;              // that element's own colour
  Ref<SceneObject> lastObject;  // the element painted black; empty when none

  void OnFrame() override;
  // Gives the painted element its colour back and forgets it.
  void OnDisable() override;
  // One look at `screenPoint`, in pixels from the bottom-left.
  void Inspect(Vec2 screenPoint);

 private:
  void Restore();
};

}  // namespace kb
