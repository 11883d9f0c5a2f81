/*
 * Looks up sound packs by index and picks random clips, answering a bad index or an empty list
 * with an empty result instead of an error.
 */
#include "core/sound_controller.h"

#include <algorithm>
#include <set>

#include "core/global_setting.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"

namespace kb {

const SoundPack* SoundController::Pack(int index) const {
  if (index >= 0 && index < int(pack.size())) return &pack[index];
  // Reported once per index: a bad material would otherwise warn at every contact.
  static std::set<int> reported;
  // insert().second is true only for an index not yet in the set, which all controllers share.
  if (reported.insert(index).second)
    Log::Warningf("SoundController: no sound pack {} (of {}); the sound is not played", index, pack.size());
  return nullptr;
}

SoundController* SoundController::OfMainCamera() {
  Camera* camera = GlobalSetting::mainCamera.Get();
  return camera ? camera->Get<SoundController>() : nullptr;
}

AudioClip RandomClip(std::span<const AudioClip> clips) {
  // Also keeps n - 1 from becoming -1, an invalid upper bound for clamp.
  if (clips.empty()) return {};
  int n = int(clips.size());
  return clips[std::clamp(Rng().Range(0, n), 0, n - 1)];
}

}  // namespace kb
