/*
 * Looks up the front-most element under the pointer each frame and moves the black paint to it,
 * keeping one element and its colour in lastObject and lastColor.
 */
#include "shell/pointer_inspector.h"

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace kb {

void GetPoinerTarget::OnFrame() {
  const Input& input = Input::Get();
  Inspect(input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePointer());
}

void GetPoinerTarget::OnDisable() {
  Restore();
  lastObject = {};
  if (text) text->text.clear();
}

void GetPoinerTarget::Inspect(Vec2 screenPoint) {
  const std::vector<Graphic*> hits = EventSystem::Get().RaycastAll(screenPoint);
  // Over empty space, or over an element without an image, the last painted element stays black
  // and its name stays shown.
  if (hits.empty()) return;
  SceneObject& top = hits.front()->Object();
  if (lastObject.Get() == &top) return;
  Image* image = top.Get<Image>();
  if (!image) return;
  // Has to run before lastObject and lastColor are overwritten, or the previous element could not
  // get its colour back.
  Restore();
  lastObject = top.Self();
  lastColor = image->color;
  image->color = Color::Black();
  if (text) text->text = top.name;
}

void GetPoinerTarget::Restore() {
  // The element may have been destroyed, or lost its image, since it was painted.
  if (!lastObject) return;
  if (Image* image = lastObject->Get<Image>()) image->color = lastColor;
}

}  // namespace kb
