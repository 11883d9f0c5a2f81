// The mod packer's shared helpers: the encodings of the mod format (letter-pair text for PNG and
// MP3 bytes, hex pairs and glow rectangles), the decoding of a mod's pictures, the shot-sound
// import with its temporary files, and a keyless text scramble; and, as a component on the builder
// camera, the writing of the builder's object as a mod file and the reopening of a stored file into
// the builder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/mod_file.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/storage/result.h"

namespace kb {

class AudioSource;
class Collider;
class Properties;
class Sprite;
class Texture;

class ModPacker : public Component {
 public:
  static constexpr const char* kSaved = "Saved";
  static constexpr int kFloatLayer = 8;
  static constexpr int kLivingFloatLayer = 6;
  static constexpr int kFirearmPictureChild = 2;  // the firearm template keeps its picture here

  // The object being written or filled: the preview holder's first child.
  Ref<SceneObject> objectToConvert;

  // ---- the builder's files ----
  // Writes the preview's object to `Mods/<fileName>.vepmod`, replacing the file of that name and
  // the copy of it the game has loaded. A failure writes nothing and keeps the old file.
  Status ConvertObjectToJson();
  // The same once no sound import is on its way: a reopened firearm's own sound decodes on the
  // importer's thread, and a store before it arrives would write the base gun's clip instead.
  void StoreOnceSoundsAreIn();
  // One part of the record: `obj`, or objectToConvert when none.
  Result<ModPart> SetPart(Ref<SceneObject> obj);
  // The colliders on `obj` itself, in component order.
  static std::vector<ColliderData> GetCollidersInObject(const SceneObject& obj);
  // The glow rectangles that together cover each fully opaque texel of `texture` once, found by a
  // greedy scan that restarts after each rectangle. Empty without a texture or glow.
  static std::vector<std::string> MapToArray(const Texture* texture, bool canGlow);
  static std::vector<std::string> MapToArray(const Picture& picture);
  // The grab point in the part's own coordinates; zero when it cannot be taken.
  static Vec3 GetGrabPosition(const Properties& properties);
  // The id of the file being written: the one in an existing file of that name, else the name and
  // the local time's digits.
  static std::string GetUniqueId();
  // The pixels of a sprite's own rectangle.
  static Picture SpriteToTexture(const Sprite& sprite);
  // Fills objectToConvert from `Mods/<fileName>` (with extension) and takes its file data. A
  // failure, in either format, reaches the caller and keeps the file data; the object may be half
  // filled, so the caller removes it.
  Status ConvertJsonToObject(const std::string& fileName);
  Status ConvertJsonToObjectOld(const ModObject& loadedObject, const std::string& fileName);
  // Drops the loaded copy of the mod named ModMenuGlobalSettings::fileName from the catalogue, so
  // the game's next listing loads the new file.
  static void OverWrite();

  // The folder of temporary decoded sounds, under the data folder.
  static constexpr const char* kTempFolder = "Temp";
  static constexpr const char* kTempAudioPrefix = "tempAudio";

  // ---- encodings ----
  // Each byte as two letters: 'A' + its high four bits, then 'A' + its low four bits.
  static std::string BytesToAscii(std::span<const uint8_t> bytes);
  // Pairs (c1, c2) back to bytes (16 c1 + c2 - 81, low 8 bits); length div 2 bytes. Rejects no
  // character: readers of outside files run CheckLetterPairText first.
  static std::vector<uint8_t> AsciiToBytes(std::string_view text);
  // A coordinate >= 0 as two characters: digit of v div 16, digit of v mod 16, where the digit of
  // d is '0' + d below 10 and the character 55 + d above (so 300 is "IC").
  static std::string intToHexPair(int value);
  // The first two characters as a hex pair (0 for a shorter text).
  static int hexPairToInt(std::string_view pair);
  // A glow map of `width` x `height`: transparent black, opaque white inside each rectangle
  // (columns x0..x1 inclusive, rows y0..y1 exclusive, row 0 at the bottom). Rectangles are clipped
  // to the picture, so none writes or loops outside it.
  static Picture ArrayToMap(const std::vector<std::string>& map, int width, int height);

  // A mod's picture: PNG bytes decoded into a picture whose size is the image's own, at most
  // kMaxModTextureSide on a side.
  static Result<Picture> DecodePicture(std::span<const uint8_t> png);
  // The same from letter-pair text, checked first.
  static Result<Picture> DecodePictureText(std::string_view text);

  // ---- the shot-sound import ----
  // Writes the MP3 bytes to a new temporary file and starts its import on a holder object (from
  // GlobalSetting::audioImporterObject) that survives scene loads, so that a scene change does not
  // lose the sound; the trimmed clip then replaces `audioSource`'s. The holder removes itself when
  // done, failed or not. An error means nothing was started.
  static Status PickAudio(std::span<const uint8_t> data, Ref<AudioSource> audioSource);
  // A new clip without the leading silence: the leading sample frames whose values are all exactly
  // 0 are cut but one, so the cut falls on a whole frame. The clip passed in is left as it was.
  static AudioClip TrimSilence(const AudioClip& clip, std::span<const float> data);
  // A path in the temporary folder that no file has: tempAudio<date and time digits>, and a
  // counter when a file of that name exists already.
  static std::string TempAudioPath();

  // Deletes every file directly in the temporary folder, when it exists; subfolders are left alone.
  // A file that cannot be deleted is skipped with a warning and the next one is tried.
  static void ClearTempFiles();

  // A keyless scramble over 16-bit character codes: each character but the last becomes itself
  // XOR the next one; the last stays. The length is kept; "" stays "". Not a cipher: it only keeps
  // stored texts from reading plainly.
  static std::u16string EncryptJson(std::u16string_view text);
  // The inverse of EncryptJson.
  static std::u16string DecryptJson(std::u16string_view text);

 private:
  Status FillOld(const ModObject& loadedObject, const std::string& fileName);
};

}  // namespace kb
