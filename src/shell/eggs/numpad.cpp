/*
 * Key presses append digits and click, while the per-frame check judges a full entry, so a wrong
 * code is cleared in OnFrame and not in the key handler.
 */
#include "shell/eggs/numpad.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "shell/eggs/egg_settings.h"

namespace kb {

float Numpad::PitchOf(int digit) {
  const int step = digit == 0 ? 9 : digit - 1;
  return 0.5f + 0.05f * float(step);
}

void Numpad::OnStart() {
  audioSource = Get<AudioSource>();
  audioSourceError = Object().ChildCount() > 0 ? Object().Child(0).Get<AudioSource>() : nullptr;
}

void Numpad::Key(int digit) {
  // Also drops a fifth digit that arrives before OnFrame has judged the first four.
  if (code.size() >= kCodeLength) return;
  if (audioSource) {
    audioSource->pitch = PitchOf(digit);
    audioSource->PlayOneShot(audioSource->clip);
  }
  code += char('0' + digit);
}

void Numpad::OnFrame() {
  if (code.size() < kCodeLength || code == eggs::kKeypadCode) return;
  code.clear();
  if (audioSourceError) audioSourceError->PlayOneShot(audioSourceError->clip);
}

}  // namespace kb
