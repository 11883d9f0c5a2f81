/*
 * Turns a per-frame list of finger positions into calls on handler components. Process compares
 * the samples with the fingers it remembers and runs Release for the missing ones, Press for new
 * ones and Move for the rest. Each of these refreshes the hovered element through UpdateHover,
 * which takes the front-most result of RaycastAll; Release does so last, the others first.
 * Handlers are looked up from an element towards the root, and Send delivers the event to the
 * object found. The state of a gesture lives in its Finger from press to lift.
 */
#include "platform/ui/event_system.h"

#include "platform/input/input.h"
#include "platform/render/sorting.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace kb {
namespace {

// The first component implementing H, from `o` up through its ancestors.
template <class H>
std::pair<Component*, H*> FindHandler(SceneObject* o) {
  for (; o; o = o->ParentPtr()) {
    // An inactive object or disabled component is passed over, and the search goes on with the
    // parent.
    if (!o->ActiveInHierarchy()) continue;
    for (const Ref<Component>& ref : o->Components())
      if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
        if (H* h = dynamic_cast<H*>(c)) return {c, h};
  }
  return {nullptr, nullptr};
}

// The first object, from `o` up, with a drag handler that accepts this drag.
SceneObject* AcceptingDragHandler(SceneObject* o, const PointerEvent& e) {
  for (; o; o = o->ParentPtr()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const Ref<Component>& ref : o->Components()) {
      Component* c = ref.Get();
      DragHandler* h = c && c->IsActiveAndEnabled() ? dynamic_cast<DragHandler*>(c) : nullptr;
      if (!h) continue;
      try {
        if (h->AcceptsDrag(e)) return o;
      } catch (const std::exception& error) {
        // A handler that throws counts as declining, so the search continues.
        LogCallbackException(*c, "AcceptsDrag", error.what());
      }
    }
  }
  return nullptr;
}

template <class H>
SceneObject* HandlerObject(SceneObject* from) {
  // Gives the object rather than the component, since Send then reaches every active handler of
  // that type on it.
  auto [c, h] = FindHandler<H>(from);
  return c ? &c->Object() : nullptr;
}

// Calls `call` on every handler H of one object, each guarded like any callback.
template <class H, class F>
void Send(SceneObject* o, const char* what, F call) {
  // Callers pass the result of Ref::Get() directly, so a target that has since gone is ignored
  // here.
  if (!o) return;
  // Iterates over a copy, because a handler may add or remove components while it runs. Each
  // reference is resolved just before its call, so one that has become empty is skipped.
  for (const Ref<Component>& ref :
       std::vector<Ref<Component>>(o->Components().begin(), o->Components().end())) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    if (!h) continue;
    try {
      call(*h);
    } catch (const std::exception& e) {
      LogCallbackException(*c, what, e.what());
    }
  }
}

// Front-to-back key of a hit: screen canvases first, then canvas order, then depth-first place.
struct HitKey {
  // Compared field by field in this order, the larger value being nearer the front.
  bool onScreen;
  int layer, order;
  int place;
};

// Numbers the tree parent first: the root is 0, its first child 1, that child's own child 2, the
// root's second child 3. Children therefore lie in front of their parent and later siblings in
// front of earlier ones. Gives -1 when the target is not under the root.
int PlaceInTree(const SceneObject& root, const SceneObject& target) {
  int next = 0, found = -1;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (found >= 0) return;
    if (&o == &target) found = next;
    next++;
    for (const Ref<SceneObject>& c : o.Children())
      if (const SceneObject* p = c.Get()) walk(*p);
  };
  walk(root);
  return found;
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem& system = []() -> EventSystem& {
    static EventSystem instance;
    Input& input = Input::Get();  // installs the input system first, so ours runs after it
    // Added inside the static's initializer, so it is installed once however often Get is called.
    World::Get().AddSystem(Phase::Input, [&input] {
      std::vector<PointerSample> samples;
      for (const Touch& t : input.Touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
          samples.push_back({t.fingerId, t.position});
      instance.Process(samples);
    });
    return instance;
  }();
  return system;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<std::pair<HitKey, Graphic*>> hits;
  if (!IsFinite(screenPoint)) return {};
  for (Canvas* canvas : Canvas::All()) {
    // Starts from root canvases only, whose walk also covers canvases nested in them, so no
    // graphic is listed twice. Nested graphics rank by their root canvas's layer and order.
    if (&canvas->RootCanvas() != canvas || !canvas->IsActiveAndEnabled()) continue;
    for (Graphic* g : canvas->Object().GetAllInChildren<Graphic>()) {
      if (!g->IsActiveAndEnabled() || !g->raycastTarget || !g->HitsScreenPoint(screenPoint)) continue;
      hits.push_back({{canvas->IsOnScreen(), SortingLayers::IndexOf(canvas->sortingLayer),
                       canvas->orderInLayer, PlaceInTree(canvas->Object(), g->Object())},
                      g});
    }
  }
  // Sorted in descending order: a screen canvas of order 0 still comes before a world canvas of
  // order 30000, since onScreen is compared first.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    const HitKey &x = a.first, &y = b.first;
    return std::tuple(x.onScreen, x.layer, x.order, x.place) >
           std::tuple(y.onScreen, y.layer, y.order, y.place);
  });
  std::vector<Graphic*> out;
  for (auto& [key, g] : hits) out.push_back(g);
  return out;
}

void EventSystem::Process(std::span<const PointerSample> samples) {
  // Lifted fingers first, so that a finger id reused in the same frame starts afresh.
  for (size_t i = 0; i < fingers_.size();) {
    Finger& f = fingers_[i];
    auto it = std::find_if(samples.begin(), samples.end(),
                           [&](const PointerSample& s) { return s.fingerId == f.event.fingerId; });
    if (it != samples.end()) {
      i++;
      continue;
    }
    Release(f);
    fingers_.erase(fingers_.begin() + std::ptrdiff_t(i));
  }
  for (const PointerSample& s : samples) {
    // A finger with an unusable position is left as it was; its id is in the samples, so the loop
    // above has not released it either.
    if (!IsFinite(s.position)) continue;
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.event.fingerId == s.fingerId; });
    if (it == fingers_.end()) {
      Finger f;
      f.event.fingerId = s.fingerId;
      // The delta stays zero in this frame; the first Move measures from the press position.
      f.event.position = f.event.pressPosition = s.position;
      fingers_.push_back(std::move(f));
      Press(fingers_.back());
    } else {
      // Taken before the stored position is overwritten.
      it->event.delta = s.position - it->event.position;
      it->event.position = s.position;
      Move(*it);
    }
  }
}

void EventSystem::UpdateHover(Finger& f, bool lifted) {
  // A lifted finger hovers nothing, so the chain is empty and everything entered gets its exit.
  std::vector<Graphic*> hits = lifted ? std::vector<Graphic*>{} : RaycastAll(f.event.position);
  f.event.hovered = hits.empty() ? Ref<SceneObject>() : hits.front()->ObjectRef();
  std::vector<Ref<SceneObject>> chain;
  // Hovering an element counts as hovering its ancestors too. Going from one button to another on
  // the same panel exits the first and enters the second, while the panel, in both chains, hears
  // nothing.
  for (SceneObject* o = f.event.hovered.Get(); o; o = o->ParentPtr()) chain.push_back(o->Self());
  auto contains = [](const std::vector<Ref<SceneObject>>& v, const Ref<SceneObject>& o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  for (const Ref<SceneObject>& old : f.entered)
    if (!contains(chain, old))
      Send<PointerExitHandler>(old.Get(), "OnPointerExit",
                               [&](PointerExitHandler& h) { h.OnPointerExit(f.event); });
  for (const Ref<SceneObject>& now : chain)
    if (!contains(f.entered, now))
      Send<PointerEnterHandler>(now.Get(), "OnPointerEnter",
                                [&](PointerEnterHandler& h) { h.OnPointerEnter(f.event); });
  f.entered = std::move(chain);
}

void EventSystem::Press(Finger& f) {
  UpdateHover(f, false);
  SceneObject* hit = f.event.hovered.Get();
  SceneObject* target = HandlerObject<PointerDownHandler>(hit);
  // No down handler exists anywhere up the chain, so this target gets no event now; it is
  // remembered for the click on release.
  if (!target) target = HandlerObject<PointerClickHandler>(hit);
  f.event.pressed = target ? target->Self() : Ref<SceneObject>();
  // Kept apart from the pressed object, so a drag can begin on an element that no handler took the
  // press for.
  f.pressHit = f.event.hovered;
  Send<PointerDownHandler>(target, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(f.event); });
}

void EventSystem::Move(Finger& f) {
  UpdateHover(f, false);
  // Measures the straight distance from the press, not the path: a move of (6, 8) is exactly 10
  // and qualifies. If no handler accepts, dragChosen still stops further asking, and the press can
  // yet end in a click.
  if (!f.dragChosen && glm::length(f.event.position - f.event.pressPosition) >= kDragThreshold) {
    f.dragChosen = true;
    SceneObject* drag = AcceptingDragHandler(f.pressHit.Get(), f.event);
    f.dragTarget = drag ? drag->Self() : Ref<SceneObject>();
  }
  if (!f.event.dragging && f.dragTarget) {
    // Set before the events below, so their handlers already see a drag. An object that took both
    // press and drag gets no OnPointerUp; OnEndDrag closes its gesture.
    f.event.dragging = true;
    // The press ends here: a drag is never a click.
    if (f.event.pressed && f.event.pressed != f.dragTarget)
      Send<PointerUpHandler>(f.event.pressed.Get(), "OnPointerUp",
                             [&](PointerUpHandler& h) { h.OnPointerUp(f.event); });
    f.event.pressed = {};
    Send<DragHandler>(f.dragTarget.Get(), "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(f.event); });
  }
  // The first OnDrag follows OnBeginDrag in the same frame and carries just that frame's move. A
  // finger held still sends none.
  if (f.event.dragging && f.event.delta != Vec2(0))
    Send<DragHandler>(f.dragTarget.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(f.event); });
}

// Works with the hovered element from the last Press or Move, as a lifted finger has no new
// position.
void EventSystem::Release(Finger& f) {
  f.event.delta = Vec2(0);
  SceneObject* pressed = f.event.pressed.Get();
  Send<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(f.event); });
  if (pressed && !f.event.dragging) {
    // A click needs the finger still over the pressed element.
    SceneObject* under = HandlerObject<PointerClickHandler>(f.event.hovered.Get());
    // Compares the nearest click handler with the object that took the press. If a child with only
    // a down handler took it, a clickable parent gets no click.
    if (under == pressed)
      Send<PointerClickHandler>(pressed, "OnPointerClick",
                                [&](PointerClickHandler& h) { h.OnPointerClick(f.event); });
  }
  if (f.event.dragging)
    Send<DragHandler>(f.dragTarget.Get(), "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(f.event); });
  // Comes last, so the handlers above still see the hovered element before it is cleared and the
  // exits go out.
  UpdateHover(f, true);
}

}  // namespace kb
