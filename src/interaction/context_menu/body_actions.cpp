// The context menu's actions on bodies: weld and unweld, delete, mirror, freeze, gravity,
// collisions, fire, breakability and camera follow, with their checks.
#include <algorithm>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "devices/mechanic.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu.h"
#include "interaction/handles/set_ui_object_pos.h"
#include "living/human_controller.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

const Tag& RagdollTag() {
  static const Tag tag("Ragdoll");
  return tag;
}

// The object that carries the remembered body of a welded part at or above `object`: the first with
// a RigidBodyData before one with a body of its own (which is what it was welded into).
SceneObject* WeldedPart(SceneObject* object) {
  // The record is tested before the body, so an object that has both still counts as welded. From
  // a child of a welded part the walk climbs to that part; from a plain body it stops at once and
  // yields null.
  for (; object; object = object->ParentPtr()) {
    if (object->Get<RigidBodyData>()) return object;
    if (object->Get<Body>()) return nullptr;
  }
  return nullptr;
}

// Gives a welded part its own body again, with the mass it had before the weld, at the top of the
// world where it keeps its place.
void ReleaseWelded(SceneObject& part) {
  RigidBodyData* record = part.Get<RigidBodyData>();
  if (!record) return;
  ContextMenu::RemoveConstrains(part);
  part.SetParent({}, true);
  // A body already on the part is reused, so the part doesn't end up with two.
  Body& body = part.Get<Body>() ? *part.Get<Body>() : part.Add<Body>();
  // A remembered mass of zero or less is not applied and the body keeps the mass it has.
  if (record->mass > 0) body.SetMass(record->mass);
  body.SetCenterOfMass(record->centerOfMass);
  // The record goes last because the mass and centre are read from it. Its presence is what marks
  // a part as welded, so leaving it would make the next press unweld again.
  World::Get().Destroy(Ref<Component>(record));
  // The object component caches its body: give it the new one.
  for (Properties* properties : part.GetAllInChildren<Properties>(true)) properties->GetRigidBody();
}

// A selected root can be welded into the target unless it is the target, a human, a device, has no
// body, or holds the target (welding it would make the target its own ancestor).
bool CanWeldInto(SceneObject& root, SceneObject& target) {
  if (&root == &target || target.IsChildOf(root)) return false;
  if (root.tag == RagdollTag() || root.Get<Mechanic>()) return false;
  return root.Get<Body>() != nullptr;
}

// Set on every Properties in the selection, or on the target's alone.
template <class F>
void ForEachProperties(const std::vector<Ref<SceneObject>>& objects, F&& f) {
  // Null references and objects without Properties are passed over, so a mixed selection needs no
  // filtering by the caller.
  for (const Ref<SceneObject>& o : objects)
    if (Properties* properties = o ? o->Get<Properties>() : nullptr) f(*properties);
}

// Reaches the object and its direct children; deeper descendants keep their layer.
void PutOnLayer(SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (const Ref<SceneObject>& child : object.Children())
    if (child) child->SetLayer(layer);
}

// The layer to go back to when collisions return. A remembered 9 gives 9, while -1 or the
// no-collision layer itself gives 0, since restoring to that layer would leave the object without
// collisions.
int RememberedLayer(SceneObject& object) {
  Properties* properties = object.Get<Properties>();
  if (!properties) return 0;
  properties->GetLayer();
  const int layer = properties->GetStartLayer();
  return layer == ContextMenu::kNoCollisionLayer || layer < 0 ? 0 : layer;
}

}  // namespace

// ---- weld and unweld ----

void ContextMenu::Parent() {
  // While the menu still animates a press is dropped whole: nothing is sent and the menu stays
  // open.
  if (isMoving) return;
  if (trg) {
    // The part under `origin`, when there is one, decides the direction, not the selection. With
    // no welded part found, a target without a body changes nothing, yet the menu still finishes.
    SceneObject* welded = WeldedPart(origin ? origin.Get() : trg.Get());
    if (welded)
      Unweld();
    else if (trg->Get<Body>())
      Weld();
  }
  Finish("Parent");
}

void ContextMenu::Weld() {
  SceneObject& target = *trg;
  for (const Ref<SceneObject>& selected : std::vector(Selection())) {
    if (!selected) continue;
    // Two selected parts may share a root. After the first is welded, the second's root is the
    // target or an ancestor of it, which CanWeldInto refuses, so nothing is welded twice.
    SceneObject& root = selected->Root();
    if (!CanWeldInto(root, target)) continue;
    RemoveConstrains(root);
    // Must run while the body still exists, because the next line destroys it and ReleaseWelded
    // later needs its mass and centre.
    root.Add<RigidBodyData>().Remember();
    World::Get().Destroy(Ref<Component>(root.Get<Body>()));
    root.SetParent(target.Self(), true);
  }
}

void ContextMenu::Unweld() {
  // With fewer than two objects selected the pressed part is released, whatever the selection
  // holds. With two or more the selection is used instead, even if the pressed object is not in
  // it.
  if (Selection().size() < 2) {
    if (SceneObject* part = WeldedPart(origin ? origin.Get() : trg.Get())) ReleaseWelded(*part);
    return;
  }
  for (const Ref<SceneObject>& selected : std::vector(Selection()))
    if (SceneObject* part = selected ? WeldedPart(selected.Get()) : nullptr) ReleaseWelded(*part);
}

void ContextMenu::ParentCheck() {
  // Same search as in Parent, so the label agrees with what a press will do.
  SetToggle("Parent", WeldedPart(origin ? origin.Get() : trg.Get()) != nullptr);
}

// ---- delete ----

void ContextMenu::Remove() {
  if (isMoving) return;
  if (trg && DeleteEffect)
    if (SpriteRenderer* renderer = trg->Get<SpriteRenderer>(); renderer && renderer->sprite) {
      Ref<SceneObject> effect = World::Get().Instantiate(DeleteEffect, trg->Position(), trg->Rotation());
      effect->SetLocalScale(trg->WorldScale());
      if (ParticleSystem* particles = effect->Get<ParticleSystem>()) {
        particles->shape.type = ShapeType::Sprite;
        particles->shape.sprite = renderer->sprite;
        particles->Play();
      }
    }
  // Sent before anything is destroyed, since the event carries the target's name.
  SendEvent("Delete");
  if (origin && origin->tag == Tag("Constraint")) {
    World::Get().Destroy(origin);  // a joint's visual: removing it removes the joint
  } else {
    auto& selection = Selection();
    // A selection that isn't empty is deleted as it stands, whether or not the target belongs to
    // it. Without one, a target with a HumanController takes its whole root along.
    if (!selection.empty()) {
      for (const Ref<SceneObject>& selected : selection)
        if (selected) World::Get().Destroy(selected);
    } else if (trg) {
      World::Get().Destroy(trg->Get<HumanController>() ? trg->Root().Self() : trg);
    }
    // The list belongs to the camera controller and outlives this menu, so it must not keep
    // references to destroyed objects.
    selection.clear();
  }
  Close();
}

// ---- mirror ----

void ContextMenu::Mirror() {
  if (isMoving) return;
  Ref<SceneObject> group;
  Ref<SceneObject> target = trg;
  if (target && !Selection().empty()) {
    // A selection mirrors as one about the finger.
    Vec3 at = target->Position();
    if (mainCamera && Input::Get().TouchCount() > 0)
      at = mainCamera->ScreenToWorld(Input::Get().GetTouch(0).position);
    const Vec3 groupAt(Vec2(at), 0);
    const Template& groupTemplate = cameraMovementForPhone->selectedContainer;
    group = groupTemplate ? World::Get().Instantiate(groupTemplate, groupAt)
                          : World::Get().Create("Selection group");
    group->SetPosition(groupAt);
    for (const Ref<SceneObject>& selected : Selection())
      if (selected) selected->Root().SetParent(group, true);
    target = group;
  }
  if (target) {
    SceneObject& root = target->Root();
    Vec3 scale = root.LocalScale();
    // Flipping the root's x scale mirrors its children about its position. With the group at x =
    // 5, a part at x = 7 has offset 2, which becomes -2 and puts it at x = 3.
    root.SetLocalScale(Vec3(-scale.x, scale.y, scale.z));
  }
  if (group) {
    // Children are detached before the group is destroyed, or they would go with it. The loop runs
    // over a copy because detaching changes the child list.
    for (const Ref<SceneObject>& child : std::vector(group->Children().begin(), group->Children().end()))
      child->SetParent({}, true);
    World::Get().Destroy(group);
    SendEvent("Flip", group->name);
  } else {
    SendEvent("Flip");
  }
  Close();
}

// ---- effects ----

void ContextMenu::playEffect(const Template& effect) {
  if (!effect || !trg) return;
  Ref<SceneObject> played = World::Get().Instantiate(effect, trg->Position());
  ParticleSystem* particles = played->Get<ParticleSystem>();
  if (!particles) return;
  // Lets the effect play even when game time is slowed or stopped.
  particles->main.useUnscaledTime = true;
  if (SpriteRenderer* renderer = trg->Get<SpriteRenderer>(); renderer && renderer->sprite) {
    particles->shape.type = ShapeType::Sprite;
    particles->shape.sprite = renderer->sprite;
  }
  played->SetLocalScale(trg->LocalScale());
  particles->shape.rotation = trg->Angle();
  particles->Play();
}

// ---- freeze ----

void ContextMenu::Freeze() {
  if (isMoving) return;
  Body* body = trg ? trg->Get<Body>() : nullptr;
  const bool decides = body && (TargetInSelection() || trg->Get<Properties>());
  if (decides) {
    // Read once from the target, before the loop changes its body. A mixed selection therefore
    // ends up uniform: with a static target and two moving objects, all three get Unfreeze.
    const bool unfreeze = body->Type() == BodyType::Static;
    playEffect(unfreeze ? UnfreezeEffect : FreezeEffect);
    ForEachProperties(Targets(), [unfreeze](Properties& p) { unfreeze ? p.Unfreeze() : p.Freeze(); });
  }
  Finish("Freeze");
}

void ContextMenu::FreezeCheck() {
  if (Body* body = trg ? trg->Get<Body>() : nullptr) SetToggle("Freeze", body->Type() == BodyType::Static);
}

// ---- gravity ----

void ContextMenu::Gravity() {
  if (isMoving) return;
  if (Properties* properties = trg ? trg->Get<Properties>() : nullptr) {
    // Captured by value for the same reason as in Freeze: the loop also writes the target's own
    // flag, and reading it afresh would flip the objects that come later.
    const bool turnOff = properties->gravity;
    playEffect(turnOff ? GravityOff : GravityOn);
    ForEachProperties(Targets(), [turnOff](Properties& p) { p.gravity = !turnOff; });
  }
  Finish("Gravity");
}

void ContextMenu::GravityCheck() {
  if (Body* body = trg ? trg->Get<Body>() : nullptr) SetToggle("Gravity", body->GravityScale() > 0);
}

// ---- collisions ----

void ContextMenu::NoCollide() {
  if (isMoving) return;
  if (trg) {
    // Decided before the loop, which may move the target to another layer.
    const bool restore = trg->Layer() == kNoCollisionLayer;
    for (const Ref<SceneObject>& o : Targets())
      PutOnLayer(*o, restore ? RememberedLayer(*o) : kNoCollisionLayer);
  }
  Finish("NoCollide");
}

void ContextMenu::NoCollideCheck() {
  if (trg) SetToggle("NoCollide", trg->Layer() == kNoCollisionLayer);
}

// ---- fire ----

void ContextMenu::Ignite() {
  if (isMoving) return;
  if (Properties* properties = trg ? trg->Get<Properties>() : nullptr) {
    const bool putOut = properties->isOnFire;
    ForEachProperties(Targets(), [putOut](Properties& p) {
      // Objects already in the wanted state are skipped. If the target burns, burning ones are put
      // out and the others are left alone.
      if (p.isOnFire == putOut) putOut ? p.Extinguish() : p.Ignite();
    });
  }
  Finish("Ignite");
}

void ContextMenu::IgniteCheck() {
  if (Properties* properties = trg ? trg->Get<Properties>() : nullptr)
    SetToggle("Ignite", properties->isOnFire);
}

// ---- breakability ----

void ContextMenu::Breakable() {
  if (isMoving) return;
  // Acts on the target alone, even when it is part of a selection.
  if (kb::Breakable* breakable = trg ? trg->Get<kb::Breakable>() : nullptr) {
    if (breakable->breakable)
      breakable->breakable = false;
    else
      breakable->MakeBreakable();
  }
  Finish("Breakable");
}

void ContextMenu::BreakableCheck() {
  if (kb::Breakable* breakable = trg ? trg->Get<kb::Breakable>() : nullptr)
    SetToggle("Breakable", breakable->breakable);
}

// ---- resize ----

namespace {

SetUIObjectPos* OpenResizer() {
  return GlobalSetting::resizer ? GlobalSetting::resizer->Get<SetUIObjectPos>() : nullptr;
}

}  // namespace

// The resize tool is a single overlay, under the rest of the interface.
Ref<SceneObject> ContextMenu::MakeResizer() {
  if (!resizeCross || !Object().ParentPtr()) return {};
  Ref<SceneObject> overlay = World::Get().Instantiate(resizeCross.Root(), Object().Parent());
  // Kept globally so that OpenResizer finds the tool from a later menu, after this one has closed.
  GlobalSetting::resizer = overlay;
  overlay->SetSiblingIndex(0);
  return overlay;
}

void ContextMenu::Resize() {
  if (isMoving) return;
  if (trg) {
    SetUIObjectPos* open = OpenResizer();
    if (open && open->trgObject == trg) {
      open->Close();  // the button toggles the tool
    } else {
      // The whole selection is taken only if no tool was open. When one was open on something
      // else, it is closed and the new one gets the target alone.
      const bool wholeSelection = !open && TargetInSelection();
      if (open) open->Close();
      if (Ref<SceneObject> overlay = MakeResizer())
        if (SetUIObjectPos* tool = overlay->Get<SetUIObjectPos>()) {
          if (wholeSelection)
            tool->trgObjectsOf = cameraMovementForPhone;
          else
            tool->trgObject = trg;
        }
    }
  }
  Finish("Resize");
}

void ContextMenu::ResizeCheck() {
  SetUIObjectPos* open = OpenResizer();
  SetToggle("Resize", open && trg && open->trgObject == trg);
}

// ---- camera follow ----

void ContextMenu::Follow() {
  if (isMoving) return;
  if (CameraMovementForPhone* controller = cameraMovementForPhone.Get()) {
    // Following is one switch for the camera. If it already follows another object, a press stops
    // that and does not move on to this target; a second press is needed.
    if (controller->follow) {
      controller->follow = false;
      controller->followTarget = {};
    } else {
      controller->follow = true;
      controller->followTarget = trg;
    }
  }
  Finish("Follow");
}

void ContextMenu::FollowCheck() {
  SetToggle("Follow", cameraMovementForPhone && cameraMovementForPhone->follow);
}

}  // namespace kb
