// Desintegrate: fades its object's sprite to black and then out (black within a second, gone in
// about 1.1 s of game time), then stops the object's particle effects, lets its children go to its
// parent where they are, and removes the object. One-way.
#pragma once

#include "platform/scene/component.h"

namespace kb {

class SpriteRenderer;

class Desintegrate : public Component {
 public:
  static constexpr float kDarkenPerSecond = 1;   // red, green and blue
  static constexpr float kFadePerSecond = 0.9f;  // alpha

  Ref<SpriteRenderer> spriteRenderer;  // its own, taken before the first frame

  void OnStart() override;
  void OnFrame() override;

 private:
  void Finish();
};

}  // namespace kb
