#include "interaction/spawn/spawn_button_drag.h"

#include <cmath>

#include "interaction/spawn/ghost_renderer.h"
#include "interaction/spawn/spawner.h"

namespace kb {

bool SpawnButtonDrag::AcceptsDrag(const PointerEvent& e) {
  // A drag out of the menu often heads down or up towards the ground; a scroll is nearly upright.
  Vec2 move = e.position - e.pressPosition;
  return std::abs(move.x) >= kSidewaysShare * std::abs(move.y);
}

void SpawnButtonDrag::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  if (ghost) ghost->OnDrag();
}

void SpawnButtonDrag::OnEndDrag(const PointerEvent& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (ghost) ghost->EndDrag();
  if (spawner && !EventSystem::Get().IsPointerOverUI(e.position)) spawner->Spawn();
}

// A page switched away mid-drag ends the preview without spawning.
void SpawnButtonDrag::OnDisable() {
  if (dragging_ && ghost) ghost->EndDrag();
  dragging_ = false;
}

}  // namespace kb
