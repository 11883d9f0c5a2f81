// The spawn button's finger binding: a drag that leaves the button sideways shows the drag
// preview under the finger, and letting go over the world spawns the object there; letting go
// over the menu (or any control) spawns nothing. An up-and-down drag scrolls the page instead.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

namespace kb {

class GhostRenderer;
class Spawner;

class SpawnButtonDrag : public Component, public DragHandler {
 public:
  // A drag whose sideways part is at least this share of its upright part takes the object out
  // (within about 55 degrees of level); a steeper one scrolls the page.
  static constexpr float kSidewaysShare = 0.7f;

  Ref<GhostRenderer> ghost;  // (scene)
  Ref<Spawner> spawner;      // (scene)

  bool AcceptsDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent&) override {}
  void OnEndDrag(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  bool dragging_ = false;
};

}  // namespace kb
