// Fuzzes the reading of mod files: telling the formats apart, then every check and decoding the
// loader runs before it builds anything (pictures, colliders, glow maps, points, sounds, layers),
// and the activation rewrite's round trip. Run with tools/fuzz mod_file SECONDS.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/mod_decoding.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/scene/log.h"
#include "platform/storage/record_json.h"

namespace {

// As many physics materials as the game has, so that index checks meet both sides of the list.
constexpr size_t kMaterials = 14;

void DecodeCurrent(const kb::ModObjectN& mod) {
  (void)kb::ModPacker::DecodePicture(mod.icon);
  for (const kb::ModPart& part : mod.parts) (void)kb::DecodePart(part, kMaterials);
  for (const kb::ModFirearmData& gun : mod.modFirearms)
    if (kb::CheckLetterPairText(gun.sound)) (void)kb::ModPacker::AsciiToBytes(gun.sound);
  for (const kb::ModHumanData& human : mod.modHuman) {
    for (const std::string& layer : human.secondTextures) (void)kb::ModPacker::DecodePictureText(layer);
    for (const std::string& layer : human.thirdTextures) (void)kb::ModPacker::DecodePictureText(layer);
  }
}

// What the mod list writes back must read again as the same format.
template <class Record>
void RoundTrip(const Record& record) {
  std::string json = kb::ToJson(record);
  kb::Result<kb::ModFile> again = kb::ParseModFile(json);
  if (!again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    kb::Log::SetEcho(kb::LogType::Exception);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kb::Result<kb::ModFile> file = kb::ParseModFile(text);
  if (!file) return 0;
  if (file.Value().current) {
    DecodeCurrent(*file.Value().current);
    RoundTrip(*file.Value().current);
  } else {
    const kb::ModObject& old = *file.Value().old;
    (void)kb::ModPacker::DecodePicture(old.icon);
    (void)kb::DecodeOldPart(old, kMaterials);
    RoundTrip(old);
  }
  return 0;
}
