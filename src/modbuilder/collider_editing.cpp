/*
 * Maps points through the selected object's transform, tells screen interface from world handles
 * and tints images for the collider editors.
 */
#include "modbuilder/collider_editing.h"

#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace kb::collider_editing {

using Hub = ModMenuGlobalSettings;

Vec3 ToWorld(Vec2 local) {
  return Hub::selectedObject ? Hub::selectedObject->TransformPoint(Vec3(local, 0)) : Vec3(local, 0);
}

Vec3 ToLocal(Vec3 world) {
  return Hub::selectedObject ? Hub::selectedObject->InverseTransformPoint(world) : world;
}

bool OverScreenControls(Vec2 screen) {
  for (Graphic* graphic : EventSystem::Get().RaycastAll(screen))
    if (Canvas* canvas = graphic->GetCanvas(); canvas && canvas->IsOnScreen()) return true;
  return false;
}

void SetImageColors(SceneObject& root, Color color, bool keepOwnColor) {
  // Alpha multiplies in both cases, so repeated calls with a see-through colour keep fading the
  // image: 0.5 on 0.5 gives 0.25.
  for (Image* image : root.GetAllInChildren<Image>(true))
    image->color = keepOwnColor ? color * image->color : color * Color(1, 1, 1, image->color.a);
}

void Show(const Ref<InputField>& field, float value) {
  if (field) field->SetTextWithoutNotify(ShownNumber(value));
}

}  // namespace kb::collider_editing
