// SoundController: the impact-sound packs, stab clips and hiss clips of the scene, on the main camera.
//
// A collider's physics material names its pack (the second letter of the material code, see
// core/material_code.h); HitSoundController plays from it. Every list may be empty and a pack index
// may be out of range (a material such as "Flesh" or "Ground" reads as a far index): both play
// nothing rather than fail.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/scene/component.h"

namespace kb {

// The sounds of one kind of material.
struct SoundPack {
  std::string name;                     // a label for whoever edits the scene
  std::vector<AudioClip> softImpact;    // impacts
  std::vector<AudioClip> bulletImpact;  // a bullet striking
  std::vector<AudioClip> friction;      // sliding, played looped
};

class SoundController : public Component {
 public:
  std::vector<SoundPack> pack;             // indexed by a material's sound-pack index
  std::vector<AudioClip> stabPack;         // a blade or needle going in
  MixerGroup group = MixerGroup::Effects;  // where impacts and friction play
  std::vector<AudioClip> fastBurn;         // hiss: a hot object entering water, a limb burning

  // The pack at `index`, or nullptr (with a warning, once per index) when there is none.
  const SoundPack* Pack(int index) const;

  // The controller on the hub's main camera, or nullptr when there is none.
  static SoundController* OfMainCamera();
};

// A random clip of `clips`: the one at clamp(r, 0, n - 1), r uniform in [0, n). An empty clip
// (which plays nothing) for an empty list.
AudioClip RandomClip(std::span<const AudioClip> clips);

}  // namespace kb
