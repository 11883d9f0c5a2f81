// The context menu's frame: opening, the per-frame animation and closing, building the buttons and
// the pattern every action shares.
#include "interaction/context_menu.h"

#include <algorithm>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/chips/vp_chip.h"
#include "devices/machines/motor_wheel.h"
#include "devices/mechanic.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu/menus_closer.h"
#include "interaction/context_menu/toggle_text.h"
#include "living/human_controller.h"
#include "platform/input/input.h"
#include "platform/physics/joint.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

float UnscaledNow() {
  return static_cast<float>(World::Get().time.unscaledTime);
}

// The canvas's MenusCloser: on the main camera's children (the screen canvas is child 0).
MenusCloser* FindCloser() {
  if (!GlobalSetting::mainCamera) return nullptr;
  for (const Ref<SceneObject>& child : GlobalSetting::mainCamera->Object().Children())
    if (MenusCloser* closer = child ? child->Get<MenusCloser>() : nullptr) return closer;
  return nullptr;
}

bool HasNamedInput(const Mechanic& mechanic) {
  return std::any_of(mechanic.inputData.begin(), mechanic.inputData.end(),
                     [](const GateData& slot) { return !slot.dataName.empty(); });
}

}  // namespace

RectTransform& ContextMenu::Rect() const {
  return *Get<RectTransform>();
}

Vec3 ContextMenu::Lerp(Vec3 startPos, Vec3 endPos, float timeStartLerping, float lerpTime) {
  float u = lerpTime > 0 ? (UnscaledNow() - timeStartLerping) / lerpTime : 1;
  u = std::clamp(u, 0.0f, 1.0f);
  const float s = u * u * (3 - 2 * u);
  return startPos + (endPos - startPos) * s;
}

// Placed at once, so that the layout takes the touch controller's move to the finger, which comes
// right after the copy is made, as the menu's anchored position.
void ContextMenu::OnCreate() {
  RectTransform* rect = Get<RectTransform>();
  if (!rect) rect = &Object().Add<RectTransform>();  // a menu is a rectangle of the canvas
  rect->Place();
}

void ContextMenu::OnStart() {
  if (MenusCloser* closer = FindCloser()) closer->CloseMenus(1);
  mainCamera = GlobalSetting::mainCamera;
  if (mainCamera) cameraMovementForPhone = mainCamera->Get<CameraMovementForPhone>();
  timeStartedLerping = UnscaledNow();
  startScale = Vec2(0);
  if (Object().ChildCount() > 0 && Object().Child(0).ChildCount() > 0)
    container = Object().Child(0).Child(0).Self();
  RectTransform& rect = Rect();
  const int rows = std::min(static_cast<int>(buttons.size()), kMaxRows);
  targetScale = Vec2(rect.sizeDelta.x, rows * kRowHeight);
  rect.sizeDelta = Vec2(kStartSize);
  ClampInside(targetScale);
  if (mainCamera) lastCamPos = mainCamera->Object().Position();
  // A menu opened during a shake is not closed by the shake's next offset.
  if (cameraMovementForPhone) lastShakeInt = cameraMovementForPhone->shakeIntensity;
  if (SceneObject* canvas = Object().ParentPtr())
    Object().SetSiblingIndex(std::max(0, canvas->ChildCount() - kAboveMenu));
  AddGroups();
  FitWidthToButtons();
  const Input& input = Input::Get();
  const bool fingerMoved = input.TouchCount() > 0 && input.GetTouch(0).deltaPosition != Vec2(0);
  if (fingerMoved || (trg && trg->tag == Tag("EasterEgg"))) Close();
}

// The touch controller places the menu by its world position (screen pixels); the anchored
// position is taken from there and kept so that the full-size menu lies inside the canvas.
void ContextMenu::ClampInside(Vec2 size) {
  RectTransform& rect = Rect();
  RectTransform* parent = rect.ParentRect();
  if (!parent) return;
  const UiRect area = parent->Rect();
  const Vec3 local = parent->Object().InverseTransformPoint(Object().Position());
  const Vec2 anchorPoint = area.min + rect.anchorMin * area.Size();
  const Vec2 half = glm::max((area.Size() - size) * 0.5f, Vec2(0));
  Vec2 at = Vec2(local) - anchorPoint + (rect.anchorMin - Vec2(0.5f)) * area.Size();
  at = glm::clamp(at, -half, half);
  rect.anchoredPosition = at - (rect.anchorMin - Vec2(0.5f)) * area.Size();
  rect.Place();
}

// A button grid of fixed rows grows sideways by the buttons the groups added: the menu's width
// follows, so that no column stays empty or hidden.
void ContextMenu::FitWidthToButtons() {
  GridLayoutGroup* grid = container ? container->Get<GridLayoutGroup>() : nullptr;
  if (!grid || grid->constraint != GridConstraint::FixedRowCount) return;
  const int rows = std::max(1, static_cast<int>(targetScale.y / kRowHeight));
  grid->constraintCount = rows;
  const int count = container->ChildCount();
  const int columns = std::max(1, (count + rows - 1) / rows);
  const float width = grid->padding.Along(0) + columns * grid->cellSize.x + (columns - 1) * grid->spacing.x;
  targetScale.x = width;
  if (RectTransform* rect = container->Get<RectTransform>()) rect->sizeDelta = Vec2(width, targetScale.y);
  ClampInside(targetScale);
}

void ContextMenu::AddGroups() {
  if (!trg) return;
  // A part of a device with a body of its own (a motor wheel's tyre, drawn around its hub) opens
  // its device's menu: the device's settings and actions are reachable from any of its parts.
  if (!trg->Get<Mechanic>())
    if (SceneObject* parent = trg->ParentPtr(); parent && parent->Get<Mechanic>()) trg = parent->Self();
  SceneObject& target = *trg;
  // A chip is a device too: its editor comes first, then the device's buttons.
  if (target.Get<VPChip>()) AddButtons(buttonsForVP);
  if (Mechanic* mechanic = target.Get<Mechanic>(); mechanic && HasNamedInput(*mechanic))
    AddButtons(buttonsForMechanic);
  AddButtons(buttons);
  if (Properties* properties = target.Get<Properties>();
      properties && properties->canBurn && IgniteButton.func)
    AddButtons({IgniteButton});
  if (target.Get<HumanController>()) AddButtons(buttonsForLiving);
  if (target.Root().GetInChildren<MotorWheel>()) AddButtons(buttonsForWheels);
  if (target.Get<kb::Breakable>()) AddButtons(BreakableButton);
}

void ContextMenu::AddButtons(const std::vector<MenuButton>& group) {
  if (!defaultButton || !container) return;
  for (const MenuButton& entry : group) {
    Ref<SceneObject> built = World::Get().Instantiate(defaultButton.Root(), container);
    built->SetLocalScale(Vec3(1));
    built->name = entry.name;
    if (built->ChildCount() > 0)
      if (ToggleText* label = built->Child(0).Get<ToggleText>()) {
        label->textOff = entry.textOff;
        label->textOn = entry.textOn;
        label->Show();
      }
    if (Image* icon = built->ChildCount() > 1 ? built->Child(1).Get<Image>() : nullptr)
      icon->sprite = entry.icon;
    Ref<ContextMenu> self = this;
    if (Button* button = built->Get<Button>())
      button->onClick.Subscribe(self, [self, action = entry.func] {
        if (action) ((*self).*action)();
      });
    if (entry.checkFunc) (this->*entry.checkFunc)();
  }
}

void ContextMenu::OnFrame() {
  CloseIfCameraMoved();
  if (mainCamera) lastCamPos = mainCamera->Object().Position();
  lastShakeInt = cameraMovementForPhone ? cameraMovementForPhone->shakeIntensity : 0;
  RectTransform& rect = Rect();
  rect.sizeDelta = Vec2(Lerp(Vec3(startScale, 0), Vec3(targetScale, 0), timeStartedLerping, lerpTime));
  isMoving = UnscaledNow() < timeStartedLerping + lerpTime;
  if (glm::length(rect.sizeDelta - targetScale) < kSnapDistance) rect.sizeDelta = targetScale;
  if (isClosing && rect.sizeDelta == Vec2(0)) {
    World::Get().Destroy(ObjectRef());
    return;
  }
  if (!trg) Close();
  // Told to close before its opening step ran: shrink again from where it is.
  if (isClosing && glm::dot(targetScale, targetScale) >= 1e-10f) {
    isClosing = false;
    Close();
  }
}

void ContextMenu::CloseIfCameraMoved() {
  if (lastShakeInt != 0 || !mainCamera) return;
  const float moved = glm::distance(mainCamera->Object().Position(), lastCamPos);
  const bool following = cameraMovementForPhone && cameraMovementForPhone->follow;
  if (moved > (following ? kFollowDrift : 0)) Close();
}

void ContextMenu::Close() {
  if (isClosing) return;
  timeStartedLerping = UnscaledNow();
  startScale = Rect().sizeDelta;
  targetScale = Vec2(0);
  isClosing = true;
}

// ---- the actions' shared pattern ----

std::vector<Ref<SceneObject>>& ContextMenu::Selection() const {
  static std::vector<Ref<SceneObject>> none;
  none.clear();
  return cameraMovementForPhone ? cameraMovementForPhone->selectedObjects : none;
}

bool ContextMenu::TargetInSelection() const {
  const auto& selection = Selection();
  return trg && std::find(selection.begin(), selection.end(), trg) != selection.end();
}

std::vector<Ref<SceneObject>> ContextMenu::Targets() const {
  if (TargetInSelection()) {
    std::vector<Ref<SceneObject>> alive;
    for (const Ref<SceneObject>& o : Selection())
      if (o) alive.push_back(o);
    return alive;
  }
  if (trg) return {trg};
  return {};
}

void ContextMenu::SendEvent(const char* action) const {
  SendEvent(action, trg ? trg->name : "null");
}

void ContextMenu::SendEvent(const char* action, const std::string& value) const {
  if (StatisticManagerController::_instance)
    StatisticManagerController::_instance->sendEventWithTwinParams(kEvent, action, value);
}

void ContextMenu::Finish(const char* action) {
  SendEvent(action);
  Close();
}

void ContextMenu::RemoveConstrains(SceneObject& object) {
  for (Joint* joint : object.GetAll<Joint>()) World::Get().Destroy(Ref<Component>(joint));
}

// ---- checks ----

ToggleText* ContextMenu::ToggleOf(std::string_view buttonName) const {
  // The button just built, in this menu's own container: an older, shrinking menu may hold one of
  // the same name.
  SceneObject* button = container ? container->FindChild(buttonName) : nullptr;
  if (!button || button->ChildCount() == 0) return nullptr;
  return button->Child(0).Get<ToggleText>();
}

void ContextMenu::SetToggle(std::string_view buttonName, bool on) const {
  if (ToggleText* label = ToggleOf(buttonName)) {
    label->toggle = on;
    label->Show();
  }
}

}  // namespace kb
