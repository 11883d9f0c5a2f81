/*
 * Finds the canvas a pop-up belongs under and opens the shared colour dialog there. A missing
 * template, canvas or dialog component each ends in null, so callers must check the pointer.
 */
#include "modbuilder/builder_popups.h"

#include "core/ui/color_widgets.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace kb {

Ref<SceneObject> PopUpParent(const SceneObject& caller) {
  if (ModMenuGlobalSettings::mainCanvas) return ModMenuGlobalSettings::mainCanvas;
  // The walk begins at the parent, so a canvas on the caller itself does not count.
  for (SceneObject* o = caller.ParentPtr(); o; o = o->ParentPtr())
    if (o->Get<Canvas>()) return o->Self();
  return {};
}

ColorPickerDialog* OpenColorDialog(const Template& dialogTemplate, Component& owner, Color start,
                                   std::function<void(Color)> onApply) {
  if (!dialogTemplate) return nullptr;
  Ref<SceneObject> parent = PopUpParent(owner.Object());
  if (!parent) {
    Log::Warningf("{} has no canvas to open the colour dialog on", owner.Object().name);
    return nullptr;
  }
  Ref<SceneObject> dialogObject = World::Get().Instantiate(dialogTemplate.Root(), parent);
  auto* dialog = dialogObject->GetInChildren<ColorPickerDialog>(true);
  if (!dialog) {
    Log::Warningf("{}: its colour dialog has no ColorPickerDialog", owner.Object().name);
    // The instance already hangs under the canvas and would stay there if it were not destroyed.
    World::Get().Destroy(dialogObject);
    return nullptr;
  }
  dialog->SetColor(start);
  // Subscribed after SetColor, so setting the start colour cannot reach the owner's callback.
  dialog->onApply.Subscribe(Ref<Component>(&owner), std::move(onApply));
  return dialog;
}

}  // namespace kb
