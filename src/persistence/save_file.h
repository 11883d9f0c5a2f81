// The save file's outer record: the icon, the format version and the object records. The saves
// page reads only the icon; the loader reads the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_records.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/storage/result.h"

namespace kb {

struct SaveObjectDataContainer {
  std::vector<uint8_t> icon;  // PNG bytes of the save's picture, 64 x 64 as the game writes it
  int versionId = 0;          // format version; the game writes 2
  Vec2 iconSize{0};           // width and height of the texture the icon is decoded into
  std::vector<SaveObjectsContainer> saveObjectContainers;  // in the order of the save's numbering

  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("versionId", versionId);
    v("iconSize", iconSize);
    v("saveObjectContainers", saveObjectContainers);
  }
};

// Save files: "<name>.vepsave" in the saves folder; the copy buffer is "Copy.vepsave" there.
inline constexpr const char* kSavesFolder = "Saves";
inline constexpr const char* kSaveExtension = ".vepsave";
inline constexpr const char* kCopySaveFile = "Copy.vepsave";
// Texture side for a save's icon: a save written by the game has 64; nothing larger is decoded.
inline constexpr int kMaxSaveIconSide = 1024;
inline constexpr float kSaveIconPixelsPerUnit = 100;
inline constexpr int kSaveIconSide = 64;  // the icon the game renders
inline constexpr int kSaveVersion = 2;    // written; 0 and 1 are read too
inline constexpr const char* kCopySaveName = "Copy";

// The saves folder under the data folder.
std::string SavesFolder();
// Reads and parses a save file's outer record; an error for a missing, unreadable or malformed file.
Result<SaveObjectDataContainer> ReadSaveFile(const std::string& path);
// The icon as a sprite of the whole picture, pivot at the centre: an error when the bytes are not
// a PNG, or the picture is empty or larger than `iconSize` allows.
Result<Sprite> SaveIconSprite(const SaveObjectDataContainer& container);

}  // namespace kb
