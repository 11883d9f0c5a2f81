// A four-digit keypad. Each key clicks at its own pitch and adds its digit; a fourth digit that
// does not make the accepted code (egg_settings.h) buzzes and clears the entry. The accepted code
// stays typed, and the keys are then silent until the scene reloads.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace kb {

class AudioSource;

class Numpad : public Component {
 public:
  static constexpr size_t kCodeLength = 4;

  Ref<AudioSource> audioSource;       // the key click, on the keypad's own object
  Ref<AudioSource> audioSourceError;  // the buzz, on its first child
  std::string code;                   // typed so far

  void OnStart() override;
  void OnFrame() override;

  void one() { Key(1); }
  void two() { Key(2); }
  void three() { Key(3); }
  void four() { Key(4); }
  void five() { Key(5); }
  void six() { Key(6); }
  void seven() { Key(7); }
  void eight() { Key(8); }
  void nine() { Key(9); }
  void zero() { Key(0); }

  // The click's pitch for a digit: 1 lowest at 0.5, up by 0.05 a key, 0 highest at 0.95.
  static float PitchOf(int digit);

 private:
  void Key(int digit);
};

}  // namespace kb
