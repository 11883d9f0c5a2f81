// A full-screen curtain for scene transitions: its Image is drawn black at `alpha`, which the
// transition animator drives ("Start" closes it before a scene change; "CrossFade_Start_ToEnd"
// closes and reopens it over a theme change). It catches no touches. The clips send "Whoosh" as
// the curtain starts to fall, which plays its object's sound.
#pragma once

#include "platform/animation/animatable.h"
#include "platform/scene/component.h"
#include "platform/scene/message.h"

namespace kb {

class ScreenFade : public Component {
 public:
  float alpha = 0;  // 0 clear .. 1 black

  static void DeclareAnimatable(Animatable<ScreenFade>& a) { a.Float("alpha", &ScreenFade::alpha); }
  static void DeclareMessages(Messages<ScreenFade>& m);
  void Whoosh();
  void OnLateFrame() override;
};

}  // namespace kb
