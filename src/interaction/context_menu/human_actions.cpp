// The context menu's actions on humans: kill, the postures of the animation controller, and
// taking clothing off.
#include <vector>

#include "interaction/context_menu.h"
#include "living/animation_controller.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// The selection when it is not empty, else the target alone: the human actions act on every
// selected object whether or not the target is among them.
std::vector<Ref<SceneObject>> SelectionOrTarget(const ContextMenu& menu) {
  std::vector<Ref<SceneObject>> chosen;
  for (const Ref<SceneObject>& o : menu.Selection())
    if (o) chosen.push_back(o);
  if (menu.Selection().empty() && menu.trg) chosen.push_back(menu.trg);
  return chosen;
}

// A human's root has the main body's top limb, its head, as child 0.
void KillHuman(SceneObject& object) {
  SceneObject& root = object.Root();
  if (root.ChildCount() == 0) return;
  if (HumanController* top = root.Child(0).Get<HumanController>()) top->health = 0;
}

void Pose(SceneObject& object, void (AnimationController::*posture)(), const char* trigger) {
  SceneObject& root = object.Root();
  Animator* animator = root.Get<Animator>();
  if (!animator) return;
  if (AnimationController* controller = root.Get<AnimationController>())
    (controller->*posture)();
  else
    animator->SetTrigger(trigger);
}

// The clothing piece `object` stands for: its own, else one worn on it.
Wear* WornOn(SceneObject& object) {
  if (Wear* own = object.Get<Wear>()) return own;
  for (const Ref<SceneObject>& child : object.Children())
    if (Wear* piece = child ? child->Get<Wear>() : nullptr; piece && piece->weared) return piece;
  return nullptr;
}

}  // namespace

Wear* ContextMenu::TargetWear() const {
  if (!trg) return nullptr;
  if (Wear* piece = WornOn(*trg)) return piece;
  // A worn piece has no body of its own, so a tap on it targets its limb: take the piece under the
  // finger, else any set the human wears.
  if (origin)
    if (Wear* touched = origin->Get<Wear>()) return touched;
  for (Wear* piece : trg->Root().GetAllInChildren<Wear>())
    if (piece->weared) return piece;
  return nullptr;
}

void ContextMenu::Kill() {
  // Acts at once, even while the menu still opens.
  for (const Ref<SceneObject>& o : SelectionOrTarget(*this)) KillHuman(*o);
  Finish("Kill");
}

void ContextMenu::Sit() {
  if (isMoving) return;
  for (const Ref<SceneObject>& o : SelectionOrTarget(*this)) Pose(*o, &AnimationController::Sit, "Sit");
  Finish("Sit");
}

void ContextMenu::Walk() {
  if (isMoving) return;
  for (const Ref<SceneObject>& o : SelectionOrTarget(*this))
    Pose(*o, &AnimationController::WalkPermanently, "WalkPermanently");
  Finish("Walk");
}

void ContextMenu::StopAnimations() {
  if (isMoving) return;
  for (const Ref<SceneObject>& o : SelectionOrTarget(*this))
    Pose(*o, &AnimationController::StopAnimation, "StopAnimation");
  Close();  // no analytics event of its own
}

void ContextMenu::TakeOff() {
  if (isMoving) return;
  if (!Selection().empty()) {
    for (const Ref<SceneObject>& o : SelectionOrTarget(*this))
      if (Wear* piece = o ? WornOn(*o) : nullptr) piece->TakeOff();
  } else if (Wear* piece = TargetWear()) {
    piece->TakeOff();
  }
  Finish("TakeOff");
}

void ContextMenu::TakeOffCheck() {
  if (TargetWear()) return;
  // Nothing to take off: the button goes, as the switch's does on a target without a switch.
  RemoveButton("TakeOff");
}

}  // namespace kb
