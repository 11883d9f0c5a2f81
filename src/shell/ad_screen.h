// AdScreen: what covers the game while the ad service shows an interstitial. The stand-in service
// has no pictures of its own, so the game draws a plain full-screen card with a bar that fills
// over the ad's time on screen. The card also takes every touch, as a real ad would.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class RectTransform;

class AdScreen : public Component {
 public:
  Ref<SceneObject> card;           // shown while an ad is on screen; a child of this object
  Ref<RectTransform> progressBar;  // its x anchor runs 0..1 with the ad's progress

  void OnLateFrame() override;
};

}  // namespace kb
