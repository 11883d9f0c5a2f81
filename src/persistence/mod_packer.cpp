#include "persistence/mod_packer.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "core/global_setting.h"
#include "persistence/audio_import.h"
#include "persistence/mod_file.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"

namespace kb {

namespace {

constexpr int kNibble = 16;
constexpr int kLetterPairBias = 81;  // 16 'A' + 'A' is 1105, which is 81 modulo 256
constexpr int kHexLetterBase = 55;                 // 'A' - 10
constexpr int kHexDigitBase = 48;                  // '0'
constexpr int kHighestDigitCode = 64;              // codes up to '@' are read as digits

char HexDigit(int d) {
  return static_cast<char>(d < 10 ? kHexDigitBase + d : kHexLetterBase + d);
}

int HexValue(char c) {
  int code = static_cast<unsigned char>(c);
  return code <= kHighestDigitCode ? code - kHexDigitBase : code - kHexLetterBase;
}

std::string TempFolder() {
  return (DataDir() / ModPacker::kTempFolder).string();
}

// Year, month, day, hour, minute and second without separators or leading zeros.
std::string Stamp() {
  LocalDateTime now = Clock::Now();
  return fmt::format("{}{}{}{}{}{}", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace

std::string ModPacker::BytesToAscii(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text.push_back(static_cast<char>('A' + (b >> 4)));
    text.push_back(static_cast<char>('A' + (b & 0xF)));
  }
  return text;
}

std::vector<uint8_t> ModPacker::AsciiToBytes(std::string_view text) {
  std::vector<uint8_t> bytes(text.size() / 2);
  for (size_t i = 0; i < bytes.size(); i++) {
    int c1 = static_cast<unsigned char>(text[2 * i]);
    int c2 = static_cast<unsigned char>(text[2 * i + 1]);
    bytes[i] = static_cast<uint8_t>((kNibble * c1 + c2 - kLetterPairBias) & 0xFF);
  }
  return bytes;
}

std::string ModPacker::intToHexPair(int value) {
  value = std::max(value, 0);
  return {HexDigit(value / kNibble), HexDigit(value % kNibble)};
}

int ModPacker::hexPairToInt(std::string_view pair) {
  if (pair.size() < 2) return 0;
  return kNibble * HexValue(pair[0]) + HexValue(pair[1]);
}

Picture ModPacker::ArrayToMap(const std::vector<std::string>& map, int width, int height) {
  const Color32 white{255, 255, 255, 255};
  Picture glow(std::max(width, 0), std::max(height, 0));
  for (const std::string& rectangle : map) {
    if (rectangle.size() < kGlowRectangleLength) continue;
    std::string_view r(rectangle);
    int x0 = std::max(hexPairToInt(r.substr(0, 2)), 0);
    int y0 = std::max(hexPairToInt(r.substr(2, 2)), 0);
    int x1 = std::min(hexPairToInt(r.substr(4, 2)), glow.width - 1);
    int y1 = std::min(hexPairToInt(r.substr(6, 2)), glow.height);
    for (int y = y0; y < y1; y++)
      for (int x = x0; x <= x1; x++) glow.Set(x, y, white);
  }
  return glow;
}

Result<Picture> ModPacker::DecodePicture(std::span<const uint8_t> png) {
  return DecodePng(png, kMaxModTextureSide, kMaxModTextureSide);
}

Result<Picture> ModPacker::DecodePictureText(std::string_view text) {
  if (Status checked = CheckLetterPairText(text); !checked) return Error{checked.ErrorMessage()};
  return DecodePicture(AsciiToBytes(text));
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
  size_t start = silentFrames > 0 ? (silentFrames - 1) * size_t(channels) : 0;
  std::span<const float> kept = data.subspan(std::min(start, data.size()));
  Log::Infof("{} {}", data.size(), start);
  AudioClip trimmed = AudioClip::Create(int64_t(kept.size() / size_t(channels)), channels,
                                        clip.Frequency(), clip.Name());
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

}  // namespace kb
