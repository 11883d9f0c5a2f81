// A Morse key. Each press is timed in physics steps and read as a short ("p") or long ("l")
// symbol on release. SOS, or either stored pattern (egg_settings.h), plays its own sound; any
// other attempt ends, with the fail sound, once it is as long as the main pattern.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"
#include "shell/eggs/egg_settings.h"

namespace kb {

class AudioSource;

class MorzeReader : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  static constexpr float kLongPressSteps = 30;  // physics steps; a press this long or longer is "l"

  Ref<AudioSource> source;
  AudioClip csaClip;  // the main pattern
  AudioClip iduClip;  // a wrong attempt
  AudioClip sosClip;
  AudioClip updClip;  // the second pattern
  float ticker = 0;   // physics steps the key has been held
  std::string localCode;
  bool pressed = false;
  std::string code{eggs::kMorseMain};  // the main pattern

  void OnDown() { pressed = true; }
  void OnUp() { pressed = false; }
  void OnPointerDown(const PointerEvent&) override { OnDown(); }
  void OnPointerUp(const PointerEvent&) override { OnUp(); }
  void OnPhysicsStep() override;

 private:
  void Play(const AudioClip& clip);
};

}  // namespace kb
