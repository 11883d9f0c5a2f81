#include "interaction/spawn/clear_buttons.h"

#include <algorithm>

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/undo_behaviour.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/ads_manager.h"

namespace kb {

namespace {

// Destroys every active root object that matches; the children go with their root.
template <class Test>
void DestroyWhereRoot(Test matches) {
  std::vector<Ref<SceneObject>> doomed;
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && !root->IsDormant() && root->ActiveInHierarchy() && matches(*root)) doomed.push_back(root);
  for (const Ref<SceneObject>& o : doomed) World::Get().Destroy(o);
}

bool Tagged(const SceneObject& o, const char* tag) {
  return o.tag == Tag(tag);
}

// A human: its limbs carry the "Ragdoll" tag and the bodies, its root neither (the catalogue's humans
// are built so); a root tagged so counts too.
bool IsHuman(const SceneObject& root) {
  if (Tagged(root, "Ragdoll")) return true;
  for (const Ref<SceneObject>& child : root.Children())
    if (child && Tagged(*child, "Ragdoll") && child->Get<HumanController>()) return true;
  return false;
}

}  // namespace

void ClearButtonFoolTest::OnStart() {
  if (auto* own = Object().Get<Image>()) image = Ref<Image>(own);
}

void ClearButtonFoolTest::Press() {
  if (foolTester > kConfirmAbove) {
    foolTester = 0;
    if (onConfirm) onConfirm();
    return;
  }
  foolTester = 1;
  if (!lerpTime) {
    lerpTime = true;
    StartRoutine(Fade());
  }
}

Routine ClearButtonFoolTest::Fade() {
  while (foolTester > 0) {
    co_await Wait::RealSeconds(kFadeSeconds);
    foolTester = std::clamp(foolTester - kFadeStep, 0.0f, 1.0f);
    if (image) image->color = Lerp(IdleColor(), ArmedColor(), foolTester);
  }
  lerpTime = false;
}

void ClearButtons::OnStart() {
  for (const ClearButton& record : buttons) {
    Ref<SceneObject> button = World::Get().Instantiate(buttonPreset.Root(), ObjectRef());
    button->SetLocalScale(Vec3(1));
    if (button->ChildCount() > 0)
      if (auto* label = button->Child(0).GetInChildren<Text>(true)) label->text = record.name;
    button->name = record.name;
    if (auto* test = button->Get<ClearButtonFoolTest>()) test->onConfirm = record.func;
  }
  StartRoutine(MoveIntoPlace());
}

// The panel is built one height above its place and drops in once its buttons exist.
Routine ClearButtons::MoveIntoPlace() {
  co_await Wait::RealSeconds(kSettleSeconds);
  if (auto* rect = Object().Get<RectTransform>()) rect->anchoredPosition.y -= rect->Size().y;
}

void ClearButtons::ClearEverything() {
  if (GlobalSetting::mainCamera)
    if (auto* touch = GlobalSetting::mainCamera->Object().Get<CameraMovementForPhone>())
      touch->shakeIntensity = 0;
  if (GlobalSetting::undoBehaviour) GlobalSetting::undoBehaviour->Clear();
  if (GlobalSetting::mainCamera)
    if (auto* ads = GlobalSetting::mainCamera->Object().Get<AdsManager>()) ads->ShowAd();
  DestroyWhereRoot([](const SceneObject& root) {
    // A set of clothes lying about holds its pieces' bodies under a root without one, as a human does.
    bool kind = root.Get<Body>() || IsHuman(root) || root.Get<WearRoot>() || Tagged(root, "Container") ||
                Tagged(root, "Particle");
    return kind && !Tagged(root, "Bound") && !Tagged(root, "EasterEgg");
  });
  ClearDecals();
}

void ClearButtons::ClearDecals() {
  if (GlobalSetting::decalManager) GlobalSetting::decalManager->KillDecals();
}

void ClearButtons::ClearLiving() {
  DestroyWhereRoot([](const SceneObject& root) { return IsHuman(root); });
}

void ClearButtons::ClearGibs() {
  DestroyWhereRoot([](const SceneObject& root) { return Tagged(root, "Gib"); });
}

void ClearButtons::ClearCorpses() {
  DestroyWhereRoot([](const SceneObject& root) {
    if (!IsHuman(root) || root.ChildCount() == 0) return false;
    const auto* limb = root.Child(0).Get<HumanController>();
    return limb && limb->health == 0;
  });
}

}  // namespace kb
