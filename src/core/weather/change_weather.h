// ChangeWeather: the weather button. Each press moves to the next weather mode (wrapping round after
// the last picture), shows that mode's picture and asks the hub to switch the weather.
//
// The button's own mode starts at 0 in every scene while the hub's weatherID lives on across scene
// loads, so the first press in a new scene always goes to mode 1.
#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace kb {

class Image;

class ChangeWeather : public Component {
 public:
  std::vector<Sprite> modeSprites;  // one picture per mode, in mode order; its length is the mode count
  Ref<Image> image;                 // the button's picture
  int mode = 0;

  static void DeclareMessages(Messages<ChangeWeather>& m) { m.On("ChangeMode", &ChangeWeather::ChangeMode); }

  // Bound to the button: the next mode, its picture, then the hub's switch.
  void ChangeMode();
};

}  // namespace kb
