/*
 * Turns a slider position into decibels: 100 gives 0 dB, 50 gives -40 dB.
 */
#include "shell/change_volume.h"

#include <string>

#include "core/settings_data.h"

namespace kb {

void ChangeVolume::ChangeGroupVolume(float value) {
  Mixer::Get().SetFloat(std::string(MixerGroupName(group)) + "Volume", SettingsData::VolumeToDb(value));
}

}  // namespace kb
