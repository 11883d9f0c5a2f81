/*
 * Polls the ad service every late frame and copies its state to the card and the bar.
 */
#include "shell/ad_screen.h"

#include "platform/scene/scene_object.h"
#include "platform/services/ad_service.h"
#include "platform/ui/rect_transform.h"

namespace kb {

void AdScreen::OnLateFrame() {
  const AdService& ads = AdService::Get();
  const bool showing = ads.IsShowing();
  // Acts only on a change, so the reordering runs just as the card appears.
  if (SceneObject* c = card.Get(); c && c->ActiveSelf() != showing) {
    c->SetActive(showing);
    if (showing) Object().SetAsLastSibling();  // in front of windows opened since the start
  }
  if (RectTransform* bar = progressBar.Get(); bar && showing) bar->anchorMax.x = ads.ShowProgress();
}

}  // namespace kb
