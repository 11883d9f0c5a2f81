// AudioSource plays clips on its object through the mixer; AudioListener marks where positional
// sound is heard from (the main camera carries it).
//
// Cloning a source gives the copy no voices (they are ResetOnCopy): the clone plays only what it
// is asked to. Disabling or destroying a source stops all of its voices.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/scene/component.h"

namespace kb {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;  // linear gain, 0..1; out-of-range values are clamped when mixed
  // Playback rate: 1 is the clip's own speed, 0.5 an octave down. 0 holds the voice silently where
  // it is (a paused world), and it carries on when the pitch returns. Clamped to 0..kMaxPitch.
  float pitch = 1;
  bool loop = false;
  bool playOnCreate = false;  // plays the clip whenever the source becomes enabled and active
  // 0: heard flat, in the middle (interface sounds); 1: panned and attenuated by the position
  // relative to the listener; values between blend the two.
  float spatialBlend = 0;
  float minDistance = 1;    // world units within which a positional source is at full volume
  float maxDistance = 500;  // beyond this it gets no quieter; below, volume falls as minDistance / d
  MixerGroup output = MixerGroup::Master;

  // Plays `clip` from the start (or from SetTime's position), replacing what played before.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // True while the clip plays (also while held by pitch 0); false when paused, stopped or ended.
  bool IsPlaying() const;
  // Seconds into the clip. Setting it moves a playing voice, or sets where the next Play starts.
  float GetTime() const;
  void SetTime(float seconds);
  // Plays `oneShotClip` once on top of whatever plays, at volume x volumeScale; it follows this
  // source's pitch and position, but not its clip, loop, Play or Pause.
  void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ResetOnCopy<VoiceId> voice_;
  float startTime_ = 0;
};

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kb
