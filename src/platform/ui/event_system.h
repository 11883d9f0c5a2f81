// Pointer events. Each frame the event system turns each finger into events on the front-most
// interface element under it that wants them. A component receives an event by implementing its
// handler interface; the event goes to the first object, from the one hit up through its
// ancestors, with a component that does.
//
// A press goes to the down handler (or, lacking one, the click handler). Moving further than
// kDragThreshold pixels from the press begins a drag on the first drag handler from the pressed
// element up that accepts it (so a scroll view takes a drag that began on one of its buttons, and a
// vertical list can decline a sideways drag, which goes on to a horizontal list around it); the
// press then ends without a click. The handler is chosen once per press. Releasing without a drag clicks the
// pressed element if the finger is still over it.
#pragma once

#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace kb {

class Graphic;

struct PointerEvent {
  int fingerId = 0;
  Vec2 position{0};          // pixels from the bottom-left
  Vec2 delta{0};             // since the previous frame
  Vec2 pressPosition{0};     // where the finger went down
  Ref<SceneObject> pressed;  // the element that took the press (empty after a drag began)
  Ref<SceneObject> hovered;  // the front-most element under the finger
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Asked once, when the finger first passes the drag threshold (e.delta is still the last frame's
  // move; e.position - e.pressPosition is the whole move). Declining passes the drag up the tree.
  virtual bool AcceptsDrag(const PointerEvent&) { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;
};

// One finger as the event system reads it.
struct PointerSample {
  int fingerId = 0;
  Vec2 position{0};  // pixels from the bottom-left
};

class EventSystem {
 public:
  // Pixels a finger must move from its press before it drags rather than taps.
  static constexpr float kDragThreshold = 10;

  // Installs itself on first use, in the Input phase after the input system: events are delivered
  // before any component's frame.
  static EventSystem& Get();

  // Every raycast-target graphic under the screen point, front to back: screen canvases before
  // world ones, higher canvas order first, later in the tree first. Clipped parts are not hit.
  std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
  bool IsPointerOverUI(Vec2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }

  // Runs one frame of events for the fingers down now; a finger missing from the list was lifted.
  void Process(std::span<const PointerSample> fingers);
  // Forgets every finger without sending events (a fresh start).
  void Reset() { fingers_.clear(); }

 private:
  struct Finger {
    PointerEvent event;
    Ref<SceneObject> pressHit;              // the front-most element under the press
    Ref<SceneObject> dragTarget;            // the handler that accepted the drag
    bool dragChosen = false;                // the threshold was passed and a handler sought
    std::vector<Ref<SceneObject>> entered;  // the hovered element and its ancestors, innermost first
  };
  EventSystem() = default;
  void Press(Finger& f);
  void Move(Finger& f);
  void Release(Finger& f);
  void UpdateHover(Finger& f, bool lifted);
  std::vector<Finger> fingers_;
};

}  // namespace kb
