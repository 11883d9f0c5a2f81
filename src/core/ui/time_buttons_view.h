// TimeButtonsView: keeps the time buttons showing the state of the world's clock. The pause button
// shows "play" while the world is paused (by the buttons or by stopTime) and "pause" while it runs;
// each button wears its active frame while its mode is on, so a glance tells paused, slowed or
// running. It only reads SlowMotion; the buttons' clicks call SlowMotion themselves.
#pragma once

#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace kb {

class Button;
class Image;
class SlowMotion;

// One button's two looks.
struct TimeButtonLook {
  Ref<Button> button;
  Ref<Image> frame;  // the button's own image
  Sprite normalFrame, activeFrame;
  Color normalTint = Color::White(), activeTint = Color::White();
};

class TimeButtonsView : public Component {
 public:
  Ref<SlowMotion> slowMotion;  // empty: the main camera's, found on start
  TimeButtonLook pause, slow;
  Ref<Image> pauseIcon;  // the pause button's icon
  Sprite pauseSprite, playSprite;

  // What the buttons show, from the clock's state.
  static bool ShowsPaused(const SlowMotion& clock);
  static bool ShowsSlowed(const SlowMotion& clock);

  void OnStart() override;
  void OnLateFrame() override;

 private:
  static void Show(TimeButtonLook& look, bool active);
};

}  // namespace kb
