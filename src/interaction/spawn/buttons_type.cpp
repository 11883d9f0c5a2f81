#include "interaction/spawn/buttons_type.h"

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

void ChangeSpawnIndex::ChangeIndex() {
  if (!menu) return;
  for (const Ref<SceneObject>& page : menu->Children())
    if (page) page->SetActive(false);
  if (index >= 0 && index < menu->ChildCount()) menu->Child(index).SetActive(true);
}

void ChangeSpawnIndex::OnLateFrame() {
  if (!selectedMark) return;
  bool showing = menu && index >= 0 && index < menu->ChildCount() && menu->Child(index).ActiveSelf();
  if (selectedMark->ActiveSelf() != showing) selectedMark->SetActive(showing);
}

void ButtonsType::OnStart() {
  for (size_t i = 0; i < typeButtons.size(); i++) {
    Ref<SceneObject> tab = World::Get().Instantiate(preset.Root(), ObjectRef());
    tab->name = typeButtons[i].name;
    if (tab->ChildCount() > 0)
      if (auto* image = tab->Child(0).Get<Image>()) image->sprite = typeButtons[i].icon;
    // A tab with a label names its page too: icons alone are hard to tell apart at first.
    if (auto* label = tab->GetInChildren<Text>(true)) label->text = typeButtons[i].name;
    tab->SetLocalScale(Vec3(1));
    if (auto* change = tab->Get<ChangeSpawnIndex>()) {
      change->index = static_cast<int>(i);
      change->menu = spawnContainer;
    }
  }
  StartRoutine(MoveIntoPlace());
}

// The bar is built one width to the left of its place and slides in once its tabs exist.
Routine ButtonsType::MoveIntoPlace() {
  co_await Wait::RealSeconds(kSettleSeconds);
  if (auto* rect = Object().Get<RectTransform>()) rect->anchoredPosition.x += rect->Size().x;
}

}  // namespace kb
