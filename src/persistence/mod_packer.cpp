/*
 * Turns a mod's MP3 bytes into a temporary file and hands it to an importer object, whose pending
 * count decides when a store may run. PickAudio returns before the sound is decoded, so
 * StoreOnceSoundsAreIn writes at once when no import is pending and otherwise polls once per
 * frame. Temporary names come from the local clock and are checked against the folder's contents.
 * The silence trimming and the text scramble keep no state between calls.
 */
#include "persistence/mod_packer.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "core/global_setting.h"
#include "persistence/audio_import.h"
#include "persistence/mod_file.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

std::string TempFolder() {
  return (DataDir() / ModPacker::kTempFolder).string();
}

// Year, month, day, hour, minute and second without separators or leading zeros.
std::string Stamp() {
  // Different moments can share digits: month 1, day 11 and month 11, day 1 both give "111", which
  // is why TempAudioPath still looks for an existing file.
  LocalDateTime now = Clock::Now();
  return fmt::format("{}{}{}{}{}{}", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace

namespace {

// Holds the packer by Ref because the wait spans frames: a component destroyed meanwhile reads as
// empty and the store is skipped.
Routine StoreAfterImports(Ref<ModPacker> packer) {
  while (DestroyObjectOnAudioLoaded::Pending() > 0) co_await Wait::NextFrame();
  if (packer) (void)packer->ConvertObjectToJson();
}

}  // namespace

void ModPacker::StoreOnceSoundsAreIn() {
  if (DestroyObjectOnAudioLoaded::Pending() == 0) {
    (void)ConvertObjectToJson();
    return;
  }
  StartRoutine(StoreAfterImports(Ref<ModPacker>(this)));
}

Status ModPacker::PickAudio(std::span<const uint8_t> data, Ref<AudioSource> audioSource) {
  if (Status made = EnsureFolder(TempFolder()); !made) return made;
  std::string path = TempAudioPath();
  if (Status written = WriteFileAtomic(path, data); !written) return written;
  Log::Info("Audio path: " + path);

  World& world = World::Get();
  Ref<SceneObject> holder = GlobalSetting::audioImporterObject
                                ? world.Instantiate(GlobalSetting::audioImporterObject.Root(), {})
                                : world.Create("Audio Importer");
  auto* destroyer = holder->Get<DestroyObjectOnAudioLoaded>();
  // An importer template may bring its own component and loader; what it lacks is added, so the
  // plain object works as well.
  if (!destroyer) destroyer = &holder->Add<DestroyObjectOnAudioLoaded>();
  if (!destroyer->Loader()) destroyer->mobileClipLoader = &holder->Add<ClipLoader>();
  // The sound belongs to a mod's copy, which outlives the scene: so must its import.
  world.KeepAcrossScenes(*holder);
  destroyer->StartRoutine(destroyer->Import(path, audioSource));
  return Done{};
}

AudioClip ModPacker::TrimSilence(const AudioClip& clip, std::span<const float> data) {
  const int channels = std::max(clip.Channels(), 1);
  size_t zeros = 0;
  while (zeros < data.size() && data[zeros] == 0) zeros++;
  // Whole silent frames only, and one of them stays in front of the sound.
  size_t silentFrames = zeros / size_t(channels);
  // For stereo data with 7 leading zeros, 7 / 2 gives 3 silent frames and start = (3 - 1) * 2 = 4,
  // which keeps the third silent frame.
  size_t start = silentFrames > 0 ? (silentFrames - 1) * size_t(channels) : 0;
  std::span<const float> kept = data.subspan(std::min(start, data.size()));
  Log::Infof("{} {}", data.size(), start);
  AudioClip trimmed =
      AudioClip::Create(int64_t(kept.size() / size_t(channels)), channels, clip.Frequency(), clip.Name());
  if (trimmed) trimmed.SetData(kept);
  return trimmed;
}

std::string ModPacker::TempAudioPath() {
  const std::string base = JoinPath(TempFolder(), kTempAudioPrefix + Stamp());
  std::error_code error;
  std::string path = base + ".mp3";
  for (int n = 1; std::filesystem::exists(path, error); n++) path = fmt::format("{}_{}.mp3", base, n);
  return path;
}

void ModPacker::ClearTempFiles() {
  std::error_code error;
  std::string folder = TempFolder();
  if (!std::filesystem::is_directory(folder, error)) return;  // nothing decoded yet
  auto files = ListFiles(folder);
  if (!files) {
    Log::Warningf("Cannot list the temporary folder: {}", files.ErrorMessage());
    return;
  }
  for (const std::string& name : files.Value())
    if (Status removed = RemoveFile(JoinPath(folder, name)); !removed)
      Log::Warningf("Cannot delete the temporary file {}: {}", name, removed.ErrorMessage());
}

std::u16string ModPacker::EncryptJson(std::u16string_view text) {
  std::u16string out(text);
  // Reads from text, not out, so each character meets its plain successor; i + 1 < size also keeps
  // the empty text from underflowing.
  for (size_t i = 0; i + 1 < text.size(); i++) out[i] = char16_t(text[i] ^ text[i + 1]);
  return out;
}

std::u16string ModPacker::DecryptJson(std::u16string_view text) {
  std::u16string out(text);
  // Backwards: the last character is plain, and each one before it is unscrambled by its successor.
  for (size_t i = text.size(); i-- > 1;) out[i - 1] = char16_t(text[i - 1] ^ out[i]);
  return out;
}

}  // namespace kb
