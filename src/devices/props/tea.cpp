#include "devices/props/tea.h"

#include "core/breakable.h"
#include "core/splash.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

void Tea::OnCreate() {
  if (!breakable) return;
  // A cup copied from a live one carries that one's subscription in its copied event: replace it.
  if (subscription_ != 0) breakable->OnBreak.Unsubscribe(subscription_);
  subscription_ = breakable->OnBreak.Subscribe(Ref<Component>(this), [tea = Ref<Tea>(this)] {
    if (tea) tea->Paint();
  });
}

void Tea::Paint() {
  if (!splash || !splash->isUnderWater || !splash->water) return;
  SpriteRenderer* water = splash->water->Get<SpriteRenderer>();
  if (!water) return;
  water->color = Lerp(water->color, teaColor, kStain);
}

}  // namespace kb
