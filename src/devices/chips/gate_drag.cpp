/*
 * Turns pointer positions into moves of single gates and of the whole canvas content. The start of
 * a drag stores the offset between object and pointer in the parent's frame, and each later move
 * adds it back, so nothing jumps to the finger. A released gate asks the shared delete zone
 * whether it is armed. The zone's check and the placing of a new gate run as routines that look
 * for a held finger frame by frame.
 */
#include "devices/chips/gate_drag.h"

#include <algorithm>
#include <cmath>

#include "devices/chips/gate_behaviour.h"
#include "devices/chips/global_vs_editor.h"
#include "devices/chips/vp_chip.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

Vec2 LocalPoint(const SceneObject& space, Vec2 screen) {
  return Vec2(space.InverseTransformPoint(Vec3(screen, 0)));
}

namespace {

// The first finger still down (a lifted one stays listed for its last frame), or none. The mouse
// counts as a finger.
const Touch* HeldFinger() {
  for (const Touch& touch : Input::Get().Touches())
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) return &touch;
  return nullptr;
}

bool PointerHeld() {
  return HeldFinger() != nullptr;
}

bool DeleteArmed() {
  GateDelete* zone = GlobalVSEditor::gateDelete.Get();
  return zone && zone->canDelete;
}

}  // namespace

// ---- gate ----

Vec2 GateDrag::PointerInParent(Vec2 pointer) const {
  const SceneObject* parent = Object().ParentPtr();
  return parent ? LocalPoint(*parent, pointer) : pointer;
}

Vec2 GateDrag::SnapAndClamp(Vec2 anchored, Vec2 size) {
  // Halves go to the even step: 50 / 20 = 2.5 gives 2, so 40, while 70 / 20 = 3.5 gives 4, so 80.
  for (int axis = 0; axis < 2; ++axis)
    anchored[axis] = std::nearbyint(anchored[axis] / kGrid) * kGrid;  // the default mode: halves to even
  // The position is the top-left corner, so the width is taken off the right limit: a gate 100
  // wide stays within -5000 to 4900. The inner max keeps the limits in order for a gate wider than
  // the content, as std::clamp requires.
  anchored.x = std::clamp(anchored.x, -kExtent, std::max(-kExtent, kExtent - size.x));
  // The gate hangs down from its corner, so the height raises the lower limit: 60 high gives -4940
  // to 5000.
  anchored.y = std::clamp(anchored.y, std::min(kExtent, size.y - kExtent), kExtent);
  return anchored;
}

void GateDrag::BeginDrag(Vec2 pointer) {
  if (!rectTransform) return;
  shift = Vec3(rectTransform->anchoredPosition - PointerInParent(pointer), 0);
}

void GateDrag::Drag(Vec2 pointer, bool canBeDeleted) {
  RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  rect->anchoredPosition = SnapAndClamp(PointerInParent(pointer) + Vec2(shift), rect->Size());
  rect->Place();
  if (Image* picture = image.Get())
    picture->color = DeleteArmed() && canBeDeleted ? DeleteTint() : Color::White();
}

void GateDrag::EndDrag() {
  if (DeleteArmed()) DeleteGate();
}

void GateDrag::DeleteGate() {
  GateBehaviour* gate = Get<GateBehaviour>();
  if (SceneObject* twin = gate && gate->connectedScript ? &gate->connectedScript->Object() : nullptr) {
    // The entry is found by the twin's address, so it goes while the twin still exists.
    if (MainGate* holder = GlobalVSEditor::mainGate.Get()) holder->Remove(*twin);
    RemoveNow(*twin);
  }
  // Comes last, because this component belongs to the object being removed.
  RemoveNow(Object());
}

Routine GateDrag::OnSpawnDrag(Ref<GateDrag> gate) {
  Vec2 last(0);
  // The Ref is tested again after each wait, since the gate may be gone by then.
  while (gate) {
    const Touch* finger = HeldFinger();
    if (!finger) break;
    // Kept outside the loop, because KeepInView needs the last held position once no finger is
    // left to ask.
    last = finger->position;
    // With no offset, the new gate's corner sits at the finger, before snapping.
    gate->shift = Vec3(0);
    gate->Drag(last, false);
    co_await Wait::EndOfFrame();
  }
  if (!gate) co_return;
  if (DeleteArmed())
    gate->DeleteGate();
  else
    gate->KeepInView(last);
}

void GateDrag::KeepInView(Vec2 released) {
  // The board's window: gate > gate container > content > board.
  SceneObject* gates = Object().ParentPtr();
  SceneObject* content = gates ? gates->ParentPtr() : nullptr;
  SceneObject* board = content ? content->ParentPtr() : nullptr;
  const RectTransform* window = board ? board->Get<RectTransform>() : nullptr;
  RectTransform* rect = rectTransform.Get();
  if (!window || !rect || window->ContainsScreenPoint(nullptr, released)) return;
  // Let go over the palette (a tap on its button): the gate goes to the middle of the board.
  const auto corners = window->WorldCorners();
  // Corners 0 and 2 are opposite each other, so their average is the centre of the window.
  const Vec2 middle = LocalPoint(*gates, (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f);
  // Half the size, left and up, turns a centre into a top-left corner. With the middle at (0, 0),
  // a 200 x 100 gate gets (-100, 50), which snaps to (-100, 40).
  rect->anchoredPosition = SnapAndClamp(middle + Vec2(-rect->Size().x, rect->Size().y) * 0.5f, rect->Size());
  rect->Place();
}

// ---- delete zone ----

void GateDelete::CanDelete(bool can) {
  canDelete = can;
  if (!can) return;
  // Entering again replaces the running check, so at most one is active. Disarming leaves the
  // check to end by itself when it next wakes and finds canDelete false.
  if (check_ != 0) StopRoutine(check_);
  check_ = StartRoutine(DisarmOnRelease());
}

Routine GateDelete::DisarmOnRelease() {
  while (canDelete) {
    co_await Wait::EndOfFrame();
    if (!PointerHeld()) canDelete = false;
  }
  check_ = 0;
}

// ---- canvas pan and zoom ----

Vec2 GateContainerMove::PointerInParent(Vec2 pointer) const {
  const SceneObject* parent = Object().ParentPtr();
  return parent ? LocalPoint(*parent, pointer) : pointer;
}

void GateContainerMove::BeginDrag(Vec2 pointer) {
  if (rectTransform) shift = Vec3(rectTransform->anchoredPosition - PointerInParent(pointer), 0);
}

void GateContainerMove::Drag(Vec2 pointer) {
  RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  // Pans when no pinch is in progress. With two fingers down the position stays as it is, because
  // the pointer would pull the content while it is being scaled.
  if (Input::Get().TouchCount() <= 1 && startZoom)
    rect->anchoredPosition = PointerInParent(pointer) + Vec2(shift);
  rect->anchoredPosition = glm::clamp(rect->anchoredPosition, Vec2(-kExtent), Vec2(kExtent));
  rect->Place();
}

void GateContainerMove::OnFrame() {
  RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  const Input& input = Input::Get();
  if (input.TouchCount() != 2) {
    if (!startZoom && input.TouchCount() == 1)  // the pinch ended: pan on from the finger left
      shift = Vec3(rect->anchoredPosition - PointerInParent(input.GetTouch(0).position), 0);
    startZoom = true;
    return;
  }
  const float distance = glm::length(input.GetTouch(0).position - input.GetTouch(1).position);
  if (startZoom) {
    // The first frame of a pinch records distance and scale as the baseline, so the zoom starts
    // from the present size without a step.
    startDist = distance;
    startSize = Object().LocalScale().x;
    startZoom = false;
  }
  // Measured from the baseline, not the last frame: starting at 0.5, fingers 100 pixels further
  // apart give 0.5 + 0.3 = 0.8.
  const float scale = std::clamp(startSize + (distance - startDist) * kZoomPerPixel, kMinZoom, kMaxZoom);
  Object().SetLocalScale(Vec3(scale, scale, 1));
}

}  // namespace kb
