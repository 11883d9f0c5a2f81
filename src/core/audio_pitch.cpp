/*
 * Sets the pitch of an audio source to the world's time scale each frame, using the source that
 * OnStart looked up; DestroyAfterSound also ends its object.
 */
#include "core/audio_pitch.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

void AudioAutoPitch::OnStart() {
  source = Get<AudioSource>();
}

void AudioAutoPitch::OnFrame() {
  if (AudioSource* s = source.Get()) s->pitch = World::Get().time.timeScale;
}

void SoundEmmiter::OnStart() {
  audioSource = Get<AudioSource>();
}

void SoundEmmiter::OnFrame() {
  if (AudioSource* s = audioSource.Get()) s->pitch = World::Get().time.timeScale;
}

void DestroyAfterSound::OnStart() {
  source = Get<AudioSource>();
}

void DestroyAfterSound::OnFrame() {
  AudioSource* s = source.Get();
  if (s) s->pitch = World::Get().time.timeScale;
  // A missing source counts as finished, so an object without one goes on its first frame.
  if (!s || !s->IsPlaying()) World::Get().Destroy(ObjectRef());
}

}  // namespace kb
