/*
 * Draws a random clip and starts it on the source, replacing the source's previous clip.
 */
#include "core/random_sound_player.h"

#include "core/sound_controller.h"
#include "platform/audio/audio_source.h"

namespace kb {

void RandomSoundPlayer::Play() {
  AudioSource* s = source.Get();
  AudioClip clip = RandomClip(sounds);
  if (!s || !clip) return;
  s->clip = clip;
  s->Play();
}

}  // namespace kb
