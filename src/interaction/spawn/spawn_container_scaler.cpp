/*
 * Waits for the layout to settle, compares the content's height with its parent's and fills the
 * gap with a spacer; wasEnabled marks a finished measurement, and ResolveScale clears it to
 * measure again.
 */
#include "interaction/spawn/spawn_container_scaler.h"

#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void SpawnContainerScaler::OnEnable() {
  StartRoutine(Measure());
}

void SpawnContainerScaler::ResolveScale() {
  wasEnabled = false;
  StartRoutine(Measure());
}

Routine SpawnContainerScaler::Measure() {
  co_await Wait::RealSeconds(kMeasureDelay);
  // Two requests within the delay start two routines; the first to finish sets the flag and the
  // other stops here.
  if (wasEnabled) co_return;
  auto* own = Object().Get<RectTransform>();
  RectTransform* parent = own ? own->ParentRect() : nullptr;
  if (!own || !parent) co_return;
  mainHeight = parent->Size().y;
  thisHeight = own->Size().y;
  if (thisHeight < mainHeight && empty) {
    if (thisEmpty) {
      // The old spacer is part of the measured height: at 700 with a spacer of 300 in a parent of
      // 800, the content is 400 and the new spacer 400.
      if (auto* old = thisEmpty->Get<RectTransform>()) thisHeight -= old->Size().y;
      thisEmpty->SetParent({});
      World::Get().Destroy(thisEmpty);
    }
    thisEmpty = World::Get().Instantiate(empty.Root(), ObjectRef());
    thisEmpty->SetAsLastSibling();
    float height = mainHeight - thisHeight;
    if (auto* rect = thisEmpty->Get<RectTransform>()) rect->sizeDelta = Vec2(kSpacerWidth, height);
    // The content's column sizes its children from their layout sizes.
    LayoutElement* e = thisEmpty->Get<LayoutElement>();
    if (!e) e = &thisEmpty->Add<LayoutElement>();
    e->minHeight = e->preferredHeight = height;
    e->minWidth = e->preferredWidth = kSpacerWidth;
  }
  wasEnabled = true;
}

void SpawnContainerScalerTrigger::Send() {
  for (auto* scaler : Object().Root().GetAllInChildren<SpawnContainerScaler>()) scaler->ResolveScale();
}

}  // namespace kb
