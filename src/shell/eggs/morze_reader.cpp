/*
 * Counts held steps and matches the typed symbols in the physics step; the pointer handlers just
 * flip a flag.
 */
#include "shell/eggs/morze_reader.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"

namespace kb {

void MorzeReader::OnPhysicsStep() {
  if (pressed) {
    ticker += 1;
  } else if (ticker > 0) {
    // With 29 steps counted the symbol is 'p', with 30 it is 'l'; a press that no step saw adds
    // nothing.
    localCode += ticker < kLongPressSteps ? 'p' : 'l';
    ticker = 0;
  }
  if (localCode == eggs::kMorseSos) {
    Play(sosClip);
    localCode.clear();
  }
  if (localCode == eggs::kMorseSecond) {
    Play(updClip);
    localCode.clear();
  }
  if (!localCode.empty() && localCode.size() == code.size()) {
    Play(localCode == code ? csaClip : iduClip);
    localCode.clear();
  }
}

void MorzeReader::Play(const AudioClip& clip) {
  if (source) source->PlayOneShot(clip);
}

}  // namespace kb
