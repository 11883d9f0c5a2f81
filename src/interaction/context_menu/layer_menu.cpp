/*
 * Each layer change goes through ChangeData, which settles the name, moves the live targets and
 * then sets the toggles. OnStart passes it the first target's current layer, so merely opening the
 * window brings the other targets to that layer too. OnFrame destroys the window once no target is
 * left.
 */
#include "interaction/context_menu/layer_menu.h"

#include <algorithm>

#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

bool IsKnownLayer(const std::string& id) {
  return id == LayerMenu::kBack || id == LayerMenu::kDefault || id == LayerMenu::kFront;
}

void MoveToLayer(SceneObject& object, const std::string& id) {
  if (SpriteRenderer* renderer = LayerMenu::FindRenderer(object)) {
    renderer->sortingLayer = id;
    if (SortingGroup* group = renderer->Object().Get<SortingGroup>()) group->sortingLayer = id;
  }
  for (SpriteRenderer* renderer : object.Root().GetAllInChildren<SpriteRenderer>(true))
    renderer->sortingLayer = id;
}

}  // namespace

SpriteRenderer* LayerMenu::FindRenderer(SceneObject& object) {
  if (SpriteRenderer* own = object.Get<SpriteRenderer>()) return own;
  return object.Root().GetInChildren<SpriteRenderer>();
}

void LayerMenu::OnStart() {
  // With `trg` empty as well, the list gets one empty entry, so front() stays valid and the window
  // is destroyed below.
  if (trgs.empty()) trgs = {trg};
  SpriteRenderer* first = trgs.front() ? FindRenderer(*trgs.front()) : nullptr;
  if (!first) {
    World::Get().Destroy(ObjectRef());
    return;
  }
  spriteRenderer = first;
  ChangeData(first->sortingLayer);
}

void LayerMenu::OnFrame() {
  if (std::none_of(trgs.begin(), trgs.end(), [](const Ref<SceneObject>& o) { return bool(o); }))
    World::Get().Destroy(ObjectRef());
}

void LayerMenu::ChangeData(const std::string& id) {
  // The fallback is written to the targets, not just shown: a first target on an unlisted layer
  // moves to "Default" on opening.
  const std::string layer = IsKnownLayer(id) ? id : kDefault;
  for (const Ref<SceneObject>& target : trgs)
    if (target) MoveToLayer(*target, layer);
  if (backToggle) backToggle->SetIsOnWithoutNotify(layer == kBack);
  if (defaultToggle) defaultToggle->SetIsOnWithoutNotify(layer == kDefault);
  if (frontToggle) frontToggle->SetIsOnWithoutNotify(layer == kFront);
}

}  // namespace kb
