/*
 * Builds a confirmation window from a template and connects its two buttons to whatever actions
 * the component holds. Open asks WindowParent where the window belongs, instantiates it there,
 * then reaches the buttons and the label through the ConfirmationWindowLinks in the new window.
 * The component stores nothing about the window, so the returned Ref is the caller's handle to it.
 */
#include "core/ui/open_confirmation.h"

#include "core/global_setting.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace kb {

Ref<SceneObject> OpenConfirmation::WindowParent() const {
  Camera* camera = GlobalSetting::mainCamera.Get();
  if (!camera || camera->Object().ChildCount() == 0) return {};
  SceneObject& canvas = camera->Object().Child(0);
  if (confirmationContainer) return canvas.Self();
  if (canvas.ChildCount() == 0) {
    Log::Warning("OpenConfirmation: the screen canvas has no first child; the window goes on the canvas");
    return canvas.Self();
  }
  return canvas.Child(0).Self();
}

Ref<SceneObject> OpenConfirmation::Open() {
  Ref<SceneObject> parent = WindowParent();
  if (!confirmationObject || !parent) {
    Log::Warningf("OpenConfirmation on {}: no {} to show the question on", Object().name,
                  confirmationObject ? "screen canvas" : "window template");
    return {};
  }
  Ref<SceneObject> window = World::Get().Instantiate(confirmationObject.Root(), parent);
  ConfirmationWindowLinks* links = window->GetInChildren<ConfirmationWindowLinks>(true);
  if (!links) {
    Log::Warning("OpenConfirmation: the window template has no ConfirmationWindowLinks");
    // The window is already in the scene here, so it is handed back unwired and with the
    // template's own text.
    return window;
  }
  // The listeners look the component up again at the click, so a window that outlives it finds
  // nothing to call instead of using a dangling pointer.
  Ref<OpenConfirmation> self(this);
  if (Button* yes = links->confirmationButton.Get())
    yes->onClick.Subscribe([self] {
      if (OpenConfirmation* c = self.Get(); c && c->boundEvent) c->boundEvent();
    });
  if (Button* no = links->noConfirmationButton.Get())
    no->onClick.Subscribe([self] {
      if (OpenConfirmation* c = self.Get(); c && c->closeBoundEvent) c->closeBoundEvent();
    });
  if (!confirmationText.empty())
    if (Text* label = links->confirmationText.Get()) label->text = confirmationText;
  return window;
}

}  // namespace kb
