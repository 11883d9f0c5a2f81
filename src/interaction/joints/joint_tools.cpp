// What each joint tool makes (ConstraintController::AddConstraint): the joint, its visual with the
// renderer's ends and the remover's joint, and the joint record on the first body; and the tools
// that make no joint (erase, tap activation, rotation handle, activation wire).
//
// Every joint sits on `first` and connects to the second body, or to the world body when there is
// none. A rope, rod or spring has its anchors at the start point S on `first` and at the far point;
// a weld keeps the pose the two bodies have when it is made; a pin's two anchors meet at the pin.
#include <fmt/format.h>

#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/activation_rope.h"
#include "devices/link_picker.h"
#include "devices/mechanic.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/constraint_controller.h"
#include "interaction/handles/rotate_object.h"
#include "interaction/joints/constraint_line_renderer.h"
#include "interaction/joints/constraint_remover.h"
#include "interaction/joints/joint_pick_colliders.h"
#include "interaction/undo_behaviour.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

const Tag kBound("Bound");
const Tag kEasterEgg("EasterEgg");
const Tag kConstraintTag("Constraint");

// Ropes limit just the greatest distance between their anchors, so they can go slack; rods hold
// their length both ways.
bool IsRope(int id) {
  return id == 2 || id == 3;
}
// These ids get kBreakForce. The breakable pin, 11, is not listed because Pin gives it a limit of
// its own.
bool IsBreakable(int id) {
  return id == 3 || id == 5 || id == 7;
}
// The ids left out are erase (1), tap (8), rotation handle (12) and wire (13); AddConstraint does
// not apply its map bounds check to them.
bool MakesJoint(int id) {
  return (id >= 2 && id <= 7) || id == 9 || id == 10 || id == 11;
}

// The result is used by MakeVisual as an index into `constraints`, so the enum's order and that
// list must agree. The callers pass just the ids named here; the wire asks for its visual
// directly.
ConstraintVisual VisualOf(int id) {
  switch (id) {
    case 2:
      return ConstraintVisual::Rope;
    case 3:
      return ConstraintVisual::BreakableRope;
    case 4:
      return ConstraintVisual::Rod;
    case 5:
      return ConstraintVisual::BreakableRod;
    case 6:
      return ConstraintVisual::Weld;
    case 7:
      return ConstraintVisual::BreakableWeld;
    case 9:
      return ConstraintVisual::Spring;
    case 10:
      return ConstraintVisual::Pin;
    case 11:
      return ConstraintVisual::BreakablePin;
    default:
      return ConstraintVisual::ActivationWire;
  }
}

// Gives an empty reference for an object without a body, which leaves the joint connected to the
// world. AnchorIn makes the same test, so the anchor's frame matches the connected body; change
// both together.
Ref<Body> BodyRef(SceneObject* o) {
  if (!o) return {};
  Body* body = o->Get<Body>();
  return body ? Ref<Body>(*body) : Ref<Body>();
}

// The world point of a joint's connected anchor: in the connected body's frame, or the world's.
Vec3 ConnectedWorld(const Joint& joint) {
  const Vec3 local(joint.connectedAnchor, 0);
  return joint.connectedBody ? joint.connectedBody->Object().TransformPoint(local) : local;
}

// A world point as a connected anchor of a joint to `far` (world coordinates without a body).
Vec2 AnchorIn(SceneObject* far, Vec3 world) {
  return Vec2(far && far->Get<Body>() ? far->InverseTransformPoint(world) : world);
}

std::string EightDecimals(Vec3 v) {
  return fmt::format("({:.8f}, {:.8f}, {:.8f})", v.x, v.y, v.z);
}

}  // namespace

// ---------------------------------------------------------------- the frame

void ConstraintController::AddConstraint(Ref<SceneObject> first, Ref<SceneObject> second, Vec2 firstPosBegin,
                                         int constraintId, Vec2 endPos, Vec2 positionAddition,
                                         bool customConstraint, float dist, bool addToUndoHistory,
                                         std::optional<MechanicConnection> mechanicConnection) {
  Call c;
  c.first = first;
  c.second = second;
  c.s = firstPosBegin;
  c.endPos = endPos;
  c.restore = customConstraint;
  c.dist = dist;
  c.id = constraintId;
  c.link = std::move(mechanicConnection);
  if (SceneObject* far = second.Get()) {
    // The snap is applied to the point in the second object's frame, not to world coordinates.
    Vec3 e = far->InverseTransformPoint(PointerWorld());
    if (snap) e = Snap(e);
    // A restored joint ignores the pointer: endPos (1, 2) with positionAddition (0.5, 0) gives
    // (1.5, 2).
    c.e = customConstraint ? endPos + positionAddition : Vec2(e);
  }

  if (MakesJoint(constraintId) && first) {
    // Map bounds and the world body are never joined from.
    if (first->tag == kBound || first->Root().tag == kBound) return;
  }
  // Stays empty for tools without a visual and when a tool refuses or fails; then there is no undo
  // entry and no sound.
  Ref<SceneObject> visual;
  switch (constraintId) {
    case 1:
      if (first) Erase(*first);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
      if (first) visual = LineJoint(c);
      break;
    case 6:
    case 7:
      if (first) visual = Weld(c);
      break;
    case 8:
      TapActivate();
      break;
    case 10:
    case 11:
      if (first) visual = Pin(c);
      break;
    case 12:
      RotationHandle();
      break;
    case 13:
      visual = ActivationWire(c);
      break;
    default:
      return;  // not a tool
  }
  // The flag also controls the sound, so joints added without history are silent.
  if (visual && addToUndoHistory) {
    AddToUndo(*visual);
    PlayOneOf(attachSounds, PointerWorld());
  }
}

void ConstraintController::PlayOneOf(const std::vector<AudioClip>& takes, Vec3 at) {
  if (takes.empty()) return;
  // Relies on Range leaving out its upper end: three clips give index 0, 1 or 2.
  GlobalSetting::PlaySound(takes[Rng().Range(0, static_cast<int>(takes.size()))], 1, {}, Vec2(at));
}

// The history holds the pick object, not the visual. Destroying the pick object makes its collider
// component remove the visual, whose remover then destroys the joint, so undo and the eraser take
// the same path.
void ConstraintController::AddToUndo(SceneObject& visual) const {
  UndoBehaviour* undo = GlobalSetting::undoBehaviour.Get();
  if (!undo) return;
  if (auto* rope = visual.Get<RopeCollider>(); rope && rope->coll) undo->AddElement(rope->coll);
  if (auto* pin = visual.Get<PinCollider>(); pin && pin->coll) undo->AddElement(pin->coll);
}

SceneObject* ConstraintController::WorldBody() const {
  return GlobalSetting::defaultConstraintBody.Get();
}

// A drag that ends on the object it began on counts as having no second object, so the joint goes
// to the world body instead of joining an object to itself.
bool ConstraintController::SecondPresent(const Call& c) const {
  return c.second && c.second != c.first;
}

// Can return an empty reference, so a caller that has already added a joint must take it off
// again.
Ref<SceneObject> ConstraintController::MakeVisual(ConstraintVisual kind, const SceneObject& first) const {
  const size_t index = static_cast<size_t>(kind);
  if (index >= constraints.size() || !constraints[index]) {
    Log::Warning(fmt::format("Joint tool: no visual template {}", index));
    return {};
  }
  return World::Get().Instantiate(constraints[index], first.Position(), first.Rotation());
}

// ---------------------------------------------------------------- ropes, rods and springs

Ref<SceneObject> ConstraintController::LineJoint(const Call& c) {
  // The joint is built first, then the visual, and FinishLineJoint connects the two and sets the
  // length. That is why automatic distance is off for both joint types.
  SceneObject& first = *c.first;
  Joint* joint = nullptr;
  if (c.id == 9) {
    auto& spring = first.Add<SpringJoint>();
    spring.frequency = kSpringFrequency;
    spring.autoConfigureDistance = false;
    joint = &spring;
  } else {
    auto& distance = first.Add<DistanceJoint>();
    distance.maxDistanceOnly = IsRope(c.id);
    distance.autoConfigureDistance = false;
    joint = &distance;
  }
  joint->enableCollision = true;
  // The start point is in the frame of `first`, the same frame the line renderer uses for its own
  // first end.
  joint->anchor = c.s;
  joint->autoConfigureConnectedAnchor = false;
  if (IsBreakable(c.id)) joint->breakForce = kBreakForce;
  // A restored breakable rope takes its saved length here, even zero, because FinishLineJoint
  // leaves this one case alone.
  if (c.id == 3 && c.restore) static_cast<DistanceJoint*>(joint)->distance = c.dist;

  Ref<SceneObject> visual = MakeVisual(VisualOf(c.id), first);
  // Without a visual nothing could draw, erase or undo the joint, so it is removed too.
  if (!visual) {
    World::Get().Destroy(Ref<Component>(*joint));
    return {};
  }
  // The remover copies startDist into the joint every frame, so the saved length has to be in the
  // renderer as well as in the joint.
  if (c.restore) {
    if (auto* rope = visual->Get<RopeRender>(); rope && IsRope(c.id)) {
      rope->startDist = c.dist;
      rope->customDist = true;
    }
    if (auto* spring = visual->Get<FixedSpringRender>(); spring && c.id == 9) {
      spring->startDist = c.dist;
      spring->customDist = true;
    }
  }
  // The far anchor: E on the second body, else the pointer on the world body (never snapped).
  joint->connectedAnchor = SecondPresent(c) ? c.e : AnchorIn(WorldBody(), PointerWorld());
  // A remover that finds no joint of its kind destroys the visual in its first frame, so the joint
  // must be handed over here. The casts hold because id 9 made a SpringJoint and the other ids a
  // DistanceJoint.
  if (auto* remover = visual->Get<ConstraintRemover>()) {
    if (c.id == 9)
      remover->springJoint = Ref<SpringJoint>(*static_cast<SpringJoint*>(joint));
    else
      remover->distanceJoint = Ref<DistanceJoint>(*static_cast<DistanceJoint*>(joint));
  }
  // The remover looks for the joint's record on the visual's parent, so the parent must be the
  // object that carries the joint.
  visual->SetParent(c.first);
  FinishLineJoint(c, *visual, *joint);
  return visual;
}

// ---------------------------------------------------------------- welds

Ref<SceneObject> ConstraintController::Weld(const Call& c) {
  SceneObject& first = *c.first;
  auto& weld = first.Add<FixedJoint>();
  if (IsBreakable(c.id)) weld.breakForce = kBreakForce;
  // The world body can also be passed as the second object; it then gets the fixed world anchor,
  // as if no second object were given.
  const bool toBody = SecondPresent(c) && c.second.Get() != WorldBody();
  // With `first` at (1, 1) and the second at (4, 3), unrotated and unscaled, the anchor is (3, 2),
  // which is the second object's centre.
  weld.anchor = toBody ? Vec2(first.InverseTransformPoint(c.second->Position())) : kWeldWorldAnchor;
  // The connected anchor is the same world point as the anchor when the weld is made, so the
  // weld holds the bodies where they are.
  weld.autoConfigureConnectedAnchor = true;
  weld.enableCollision = false;

  Ref<SceneObject> visual = MakeVisual(VisualOf(c.id), first);
  if (!visual) {
    World::Get().Destroy(Ref<Component>(weld));
    return {};
  }
  // A point other than zero makes the remover run ApplyLocalPos at its start, which sets the
  // line's end for a weld to the world body.
  if (auto* remover = visual->Get<ConstraintRemover>()) {
    remover->constraintLocalPos = c.restore ? Vec3(c.e, 0) : first.InverseTransformPoint(PointerWorld());
    remover->fixedJoint = Ref<FixedJoint>(weld);
  }
  visual->SetParent(c.first);
  FinishLineJoint(c, *visual, weld);
  return visual;
}

// ---------------------------------------------------------------- shared finish

void ConstraintController::FinishLineJoint(const Call& c, SceneObject& visual, Joint& joint) {
  SceneObject& first = *c.first;
  ConstraintLineRenderer* line = visual.Get<ConstraintLineRenderer>();
  if (line) {
    line->parent1 = c.first;
    line->localPos1 = c.s;
  }
  const bool present = SecondPresent(c);
  SceneObject* far = present ? c.second.Get() : WorldBody();
  // Set before the length is measured, since ConnectedWorld reads the connected anchor in this
  // body's frame.
  joint.connectedBody = BodyRef(far);
  if (line) {
    line->parent3 = far ? far->Self() : Ref<SceneObject>();
    line->localPos3 = present ? c.e : AnchorIn(far, PointerWorld());
  }
  // The length: the saved one, else the distance between the two anchors now (welds have none).
  float length = c.dist;
  const bool hasLength = c.id != 6 && c.id != 7;
  // Anchors at world (1, 1) and (4, 5) give 5. Depth is dropped, so objects on different layers
  // measure the same. A saved length of 0 is treated as none.
  if (length == 0 && hasLength)
    length = glm::distance(Vec2(first.TransformPoint(Vec3(joint.anchor, 0))), Vec2(ConnectedWorld(joint)));
  // A weld matches neither cast, so no length is written to it.
  if (auto* distance = dynamic_cast<DistanceJoint*>(&joint); distance && !(c.id == 3 && c.restore))
    distance->distance = length;
  if (auto* spring = dynamic_cast<SpringJoint*>(&joint)) spring->distance = length;

  // The record's end has three forms: the given end position for the world body, the far point in
  // the second object's frame for another object, or the pointer in the frame of `first` when
  // there is no second.
  Vec3 end;
  if (present)
    end = c.second.Get() == WorldBody() ? Vec3(c.endPos, 0) : Vec3(c.e, 0);
  else
    end = first.InverseTransformPoint(PointerWorld());
  AddConstraintLink(c.id, Vec3(c.s, 0), end, far ? far->Self() : Ref<SceneObject>(), Ref<Joint>(joint),
                    c.first, length, {}, std::nullopt);
}

// ---------------------------------------------------------------- pins

Ref<SceneObject> ConstraintController::Pin(const Call& c) {
  SceneObject& first = *c.first;
  // Made before the hinge, so a missing template needs no clean-up.
  Ref<SceneObject> visual = MakeVisual(VisualOf(c.id), first);
  if (!visual) return {};
  auto& hinge = first.Add<HingeJoint>();
  hinge.autoConfigureConnectedAnchor = false;
  hinge.breakForce = c.id == 11 ? kPinBreakForce : Joint::kUnbreakable;
  SceneObject* pinned = nullptr;
  // A restored pin takes the saved point as its anchor on `first` and the saved second object,
  // with no search under the pointer and no snapping.
  if (c.restore) {
    pinned = c.second.Get();
    hinge.anchor = c.e;
  } else {
    const Vec3 p = PointerWorld();
    // A new pin joins what lies under the pointer and does not use the call's second object.
    pinned = PinTarget(first, p);
    Vec3 a = first.InverseTransformPoint(p);
    if (snap) a = Snap(a);
    hinge.anchor = Vec2(a);
    if (!pinned) {
      pinned = WorldBody();
      // Pinned to the world body, the object may still collide with it; the remover leaves a
      // hinge's flag as it is.
      hinge.enableCollision = true;
      if (snap && c.id == 10) Log::Info(EightDecimals(first.TransformPoint(a)));
    }
  }
  // Both anchors are the pin point, so the pinned bodies stay where they are.
  hinge.connectedBody = BodyRef(pinned);
  // Worked out from the snapped anchor, so the two still meet. With unrotated, unscaled objects,
  // `first` at (2, 0), anchor (1, 0) and the pinned body at (5, 1), the point is world (3, 0) and
  // the connected anchor (-2, -1).
  hinge.connectedAnchor = AnchorIn(pinned, first.TransformPoint(Vec3(hinge.anchor, 0)));
  if (auto* remover = visual->Get<ConstraintRemover>()) remover->hingeJoint = Ref<HingeJoint>(hinge);
  AddConstraintLink(c.id, Vec3(c.s, 0), Vec3(hinge.anchor, 0), pinned ? pinned->Self() : Ref<SceneObject>(),
                    Ref<Joint>(hinge), c.first, 0, {}, std::nullopt);
  visual->SetParent(c.first);
  // Comes after SetParent because the position is relative to the parent.
  visual->SetLocalPosition(Vec3(hinge.anchor, kPinDepth));
  return visual;
}

SceneObject* ConstraintController::PinTarget(const SceneObject& first, Vec3 point) const {
  const SceneObject* cameraObject = mainCamera ? &mainCamera->Object() : nullptr;
  // A ray of length zero works as a test of the single point, and the first hit that qualifies
  // wins.
  for (const RayHit& h : Physics::Get().Raycast(Vec2(point), Vec2(1, 0), 0)) {
    const Collider* collider = h.collider.Get();
    if (!collider) continue;
    SceneObject& o = collider->Object();
    // Skips the object being pinned, colliders on objects without a body, the camera's object and
    // other joints' pick objects. If nothing is left, the caller pins to the world body.
    if (&o == &first || !o.Get<Body>() || &o == cameraObject || o.tag == kConstraintTag) continue;
    return &o;
  }
  return nullptr;
}

// ---------------------------------------------------------------- erase

void ConstraintController::Erase(SceneObject& first) {
  SceneObject& root = first.Root();
  if (root.tag == kBound || first.tag == kBound || root.tag == kEasterEgg) return;
  // A press on the interface or with a second finger down is not an erase.
  if (IsPointerOverUIObject() || Input::Get().TouchCount() > 1) return;
  // The effect and the sound read the object's pose and sprite, so they come before it is
  // destroyed.
  PlayEraseEffect(first);
  PlayOneOf(eraseSounds, first.Position());
  // A pick object is destroyed alone, which removes just its joint; going to its root would take
  // the joined body with it. Anything else goes with its whole root.
  World::Get().Destroy(first.tag == kConstraintTag ? first.Self() : root.Self());
}

void ConstraintController::PlayEraseEffect(SceneObject& first) const {
  if (!DeleteEffect) return;
  Ref<SceneObject> effect = World::Get().Instantiate(DeleteEffect, first.Position(), first.Rotation());
  effect->SetLocalScale(first.WorldScale());
  auto* particles = effect->GetInChildren<ParticleSystem>();
  if (!particles) return;
  // The sprite of the touched part is preferred, then the root's; with neither, the particles keep
  // the shape of the template.
  const SpriteRenderer* own = first.Get<SpriteRenderer>();
  const SpriteRenderer* rootSprite = first.Root().Get<SpriteRenderer>();
  if (own && own->sprite)
    particles->shape.sprite = own->sprite;
  else if (rootSprite && rootSprite->sprite)
    particles->shape.sprite = rootSprite->sprite;
  particles->Play();
}

// ---------------------------------------------------------------- tap, rotation handle

void ConstraintController::TapActivate() {
  // Sent to the root, so tapping any part of a device activates the device.
  if (trg) trg->Root().Send("Active");
}

void ConstraintController::RotationHandle() {
  SceneObject* target = trg.Get();
  if (!target) return;
  Properties* properties = target->Get<Properties>();
  if (!properties) return;
  // Set before the handle is looked at, so the target levitates even when no handle can be made.
  properties->levitate = true;
  if (SceneObject* ball = thisBall.Get()) {
    const RotateObject* handle = ball->Get<RotateObject>();
    // Choosing the same target again keeps the handle that is there; another target replaces it,
    // so this tool keeps one at a time.
    if (handle && handle->trg == trg) return;
    World::Get().Destroy(thisBall);
    thisBall = {};
  }
  Camera* camera = GlobalSetting::mainCamera.Get();
  // The handle is placed under the camera's first child, so that child must exist before Child(0)
  // is asked for.
  if (!rotationBall || !camera || camera->Object().ChildCount() == 0) return;
  Ref<SceneObject> ball = World::Get().Instantiate(rotationBall.Root(), camera->Object().Child(0).Self());
  ball->SetAsFirstSibling();
  thisBall = ball;
  if (auto* handle = ball->Get<RotateObject>()) handle->trg = trg;
}

// ---------------------------------------------------------------- activation wire

namespace {

// A device's parts (a wheel on its axle, a lever's handle) have bodies of their own: a wire drawn
// from or to a part joins the device on the part's root. `local` is a point in the part's frame
// and is moved into the root's.
void ToDevice(Ref<SceneObject>& part, Vec2& local) {
  // A part that is a device itself stays as it is, and so does one whose root is no device.
  SceneObject* o = part.Get();
  if (!o || o->Get<Mechanic>()) return;
  SceneObject& root = o->Root();
  if (!root.Get<Mechanic>()) return;
  // With no rotation or scaling, a wheel at (3, 0) on a root at (1, 0) turns local (0.5, 0) into
  // (2.5, 0).
  local = Vec2(root.InverseTransformPoint(o->TransformPoint(Vec3(local, 0))));
  part = root.Self();
}

}  // namespace

Ref<SceneObject> ConstraintController::ActivationWire(const Call& call) {
  // A copy, because ToDevice may replace both ends and their points.
  Call c = call;
  ToDevice(c.first, c.s);
  ToDevice(c.second, c.e);
  Mechanic* sender = c.first ? c.first->Get<Mechanic>() : nullptr;
  Mechanic* receiver = c.second ? c.second->Get<Mechanic>() : nullptr;
  // Compared after the move to the roots, so a wire between two parts of one device is refused
  // too.
  if (!sender || !receiver || c.first == c.second) return {};
  // Receivers listed here are refused before anything is created, so there is nothing to undo.
  for (const Ref<Mechanic>& refused : sender->activationConnects)
    if (refused && refused->ObjectRef() == c.second) return {};

  Ref<SceneObject> visual = MakeVisual(ConstraintVisual::ActivationWire, *c.first);
  if (!visual) return {};
  visual->SetParent(c.first);
  auto* rope = visual->Get<ActivationRope>();
  if (rope) {
    rope->parent1 = c.first;
    rope->localPos1 = c.s;
    rope->parent3 = c.second;
    rope->localPos3 = c.e;
  }
  // One connection goes to three places that must agree: the sender's list, the wire and the saved
  // record.
  auto link = [&](MechanicConnection made) {
    sender->connections.push_back(made);
    if (rope) rope->connection = made;
    AddConstraintLink(13, Vec3(c.s, 0), Vec3(c.e, 0), c.second, {}, c.first, 0, {}, made);
  };
  // A restored wire uses its saved connection and never opens the slot menu.
  if (c.restore) {
    if (c.link) link(*c.link);
    return visual;
  }
  const int named = sender->NamedOutputCount();
  Log::Info(fmt::format("{}", named));
  // With fewer than two named outputs there is nothing to choose, so the wire is linked at once
  // with both numbers 0.
  if (named < 2) {
    link(MechanicConnection{0, Ref<Mechanic>(*receiver), 0, Ref<Mechanic>(*sender)});
    return visual;
  }
  OpenSlotPicker(c, *visual, *sender, *receiver);
  return visual;
}

void ConstraintController::OpenSlotPicker(const Call& c, SceneObject& visual, Mechanic& sender,
                                          Mechanic& receiver) const {
  // The touch component's canvas is preferred; otherwise the camera's first child serves.
  Ref<SceneObject> canvas;
  if (Camera* camera = GlobalSetting::mainCamera.Get()) {
    if (auto* touch = camera->Get<CameraMovementForPhone>(); touch && touch->mainCanvas)
      canvas = touch->mainCanvas;
    else if (camera->Object().ChildCount() > 0)
      canvas = camera->Object().Child(0).Self();
  }
  if (!ActivationSelectMenu || !canvas) {
    World::Get().Destroy(visual.Self());  // no way to choose: no half-made wire
    return;
  }
  Ref<SceneObject> menu = World::Get().Instantiate(ActivationSelectMenu.Root(), canvas);
  menu->SetAsLastSibling();  // above the game screen's controls
  auto* picker = menu->GetInChildren<GetInputAndOutputData>();
  // A menu without a picker could never finish the wire, so both are removed.
  if (!picker) {
    World::Get().Destroy(menu);
    World::Get().Destroy(visual.Self());
    return;
  }
  // Nothing is linked yet on this path. The picker receives both devices, both end points and the
  // wire, the same data that `link` uses when there is no choice to make.
  if (auto* rope = visual.Get<ActivationRope>()) picker->ropeThis = Ref<ActivationRope>(*rope);
  picker->inputMechanic = Ref<Mechanic>(receiver);
  picker->outputMechanic = Ref<Mechanic>(sender);
  picker->id = 13;
  picker->start = Vec3(c.s, 0);
  picker->end = Vec3(c.e, 0);
  picker->endObject = c.second;
  picker->target = c.first;
  picker->rope = visual.Self();
}

}  // namespace kb
