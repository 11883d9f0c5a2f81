/*
 * Picks the label from `toggle` each frame, looking up the Text when `tex` is empty.
 */
#include "interaction/context_menu/toggle_text.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace kb {

void ToggleText::OnFrame() {
  Show();
}

void ToggleText::Show() {
  if (!tex) tex = Get<Text>();
  if (!tex) return;
  tex->text = toggle ? textOn : textOff;
}

}  // namespace kb
