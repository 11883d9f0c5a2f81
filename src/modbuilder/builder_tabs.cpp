/*
 * Fills the step bar, keeps one tab open under the tab host and passes the hub's selection down to
 * it. The selection travels by polling: the host copies it from the hub each frame, and the open
 * tab's Textures and GetSelectedObject take it from the host. Applying and clearing work straight
 * on the hub's shared state.
 */
#include "modbuilder/builder_tabs.h"

#include "core/global_setting.h"
#include "core/ui/smooth_panels.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "modbuilder/textures.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace kb {

using Hub = ModMenuGlobalSettings;

void Steps::SetSteps() {
  World& world = World::Get();
  // Backwards, so the indices still to visit hold even if a destroyed child leaves the list at
  // once.
  for (int i = container->ChildCount() - 1; i >= 0; i--) world.Destroy(container->Child(i).Self());
  // A mode that is neither Firearm nor Living gets the misc list.
  const std::vector<StepButton>& list = Hub::objectMode == int(ObjectMode::Firearm)  ? stepsForFirearms
                                        : Hub::objectMode == int(ObjectMode::Living) ? stepsForLiving
                                                                                     : stepsForMisc;
  for (const StepButton& step : list) {
    Ref<SceneObject> button = world.Instantiate(defaultStepButton.Root(), container);
    auto* links = button->Get<TemplateButtonLinks>();
    if (!links) continue;
    if (links->label) links->label->text = step.name;
    if (links->button) links->button->onClick.Subscribe(step.stepFunctions);
  }
}

void OpenBuilderTemplate::OnStart() {
  mainCamera = Hub::mainCamera;
}

void OpenBuilderTemplate::OnFrame() {
  selectedObject = Hub::selectedObject;
  preview = Hub::preview;
  // Empty after each tab change, so the search repeats until the open tab has a Textures. The
  // selection reaches it from the following frame on.
  if (!textures) {
    if (thisTab)
      if (Textures* found = thisTab->GetInChildren<Textures>(true)) textures = Ref<Textures>(found);
    return;
  }
  textures->selectedObject = selectedObject;
}

void OpenBuilderTemplate::ChangeTab(int index) {
  // A bad index returns before CloseAllTabs, so the open tab stays.
  if (index < 0 || size_t(index) >= tabs.size()) return;
  CloseAllTabs();
  thisTab = World::Get().Instantiate(tabs[size_t(index)].Root(), Object().Self());
  textures = {};
}

void OpenBuilderTemplate::CloseAllTabs() {
  if (thisTab) World::Get().Destroy(thisTab);
  thisTab = {};
  textures = {};
}

void ApplyModButton::Apply() {
  // While this panel is active, CameraMovementForModMenu::Pick drops its candidate and selects no
  // limb.
  if (Hub::polygonAddPanel) Hub::polygonAddPanel->SetActive(false);
  if (Hub::builderSlide) Hub::builderSlide->Close();
  if (Hub::stepsSlide) Hub::stepsSlide->Close();
  // The button itself goes until the next editing mode opens it.
  if (Hub::applySlide) Hub::applySlide->Close();
  Hub::ApplyEditor();
}

void DestroyModObject::DestroyObject() {
  World& world = World::Get();
  if (Hub::preview)
    for (int i = Hub::preview->ChildCount() - 1; i >= 0; i--) world.Destroy(Hub::preview->Child(i).Self());
  if (GlobalSetting::mainCamera && GlobalSetting::mainCamera->Object().ChildCount() > 0)
    GlobalSetting::mainCamera->Object().Child(0).SetLocalPosition(Vec3(0));
  Hub::canDragCamera = false;
  Hub::selectedObject = {};
  Hub::selectedObjectRoot = {};
}

void GetSelectedObject::OnStart() {
  selectedObject = Hub::selectedObject;
  preview = Hub::preview;
}

void GetSelectedObject::OnFrame() {
  // Changes once the host's own OnFrame has read the hub.
  if (auto* host = Object().GetInParent<OpenBuilderTemplate>()) selectedObject = host->selectedObject;
}

}  // namespace kb
