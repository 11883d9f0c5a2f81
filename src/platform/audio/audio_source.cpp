/*
 * Forwards playback requests to the mixer, keeping the id of the current clip's voice and a start
 * time for when none is active. A stale id is harmless, because the mixer treats it as inactive.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

namespace kb {

void AudioSource::Play() {
  Mixer& mixer = Mixer::Get();
  // Stops the previous clip voice alone, so one-shots of this source play on.
  mixer.Stop(voice_.value);
  voice_.value = mixer.Start(Ref<AudioSource>(this), clip, false, 1, startTime_);
  // The start time serves one Play; the next begins at zero unless SetTime is called again.
  startTime_ = 0;
}

void AudioSource::Stop() {
  Mixer::Get().StopAllOf(Ref<AudioSource>(this));
  voice_.value = 0;
}

void AudioSource::Pause() {
  Mixer::Get().SetPaused(voice_.value, true);
}

void AudioSource::UnPause() {
  Mixer::Get().SetPaused(voice_.value, false);
}

bool AudioSource::IsPlaying() const {
  const Mixer& mixer = Mixer::Get();
  return mixer.IsActive(voice_.value) && !mixer.IsPaused(voice_.value);
}

float AudioSource::GetTime() const {
  const Mixer& mixer = Mixer::Get();
  return mixer.IsActive(voice_.value) ? float(mixer.PositionSeconds(voice_.value)) : startTime_;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  Mixer& mixer = Mixer::Get();
  if (mixer.IsActive(voice_.value))
    mixer.SetPositionSeconds(voice_.value, seconds);
  else
    startTime_ = seconds;
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
  // The id is dropped, so Pause and SetTime cannot reach a one-shot, while Stop finds it by owner.
  Mixer::Get().Start(Ref<AudioSource>(this), oneShotClip, true, volumeScale, 0);
}

void AudioSource::OnEnable() {
  if (playOnCreate) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioListener::OnEnable() {
  Mixer::Get().SetListener(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
  // Another listener may have been enabled since; it must not be cleared by this one.
  if (Mixer::Get().Listener() == Ref<AudioListener>(this)) Mixer::Get().SetListener({});
}

}  // namespace kb
