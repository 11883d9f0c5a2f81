/*
 * Reads a save from disk into its outer record and, as a separate step, turns that record's icon
 * bytes into a sprite. Reading does not look at the icon or judge the object records.
 */
#include "persistence/save_file.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"
#include "platform/storage/record_json.h"

namespace kb {

std::string SavesFolder() {
  return (DataDir() / kSavesFolder).string();
}

Result<SaveObjectDataContainer> ReadSaveFile(const std::string& path) {
  Result<std::string> text = ReadFileText(path, kMaxRecordJsonBytes);
  if (!text) return Error{text.ErrorMessage()};
  SaveObjectDataContainer container;
  if (Status read = ReadJson(text.Value(), container); !read) return Error{read.ErrorMessage()};
  return container;
}

Result<Sprite> SaveIconSprite(const SaveObjectDataContainer& container) {
  // The texture's size is the record's, cut to whole numbers; the picture must fit it.
  Vec2 size = container.iconSize;
  // The finite test is needed because NaN compares false with everything and would pass the range
  // tests into the integer casts. A side of 64.9 becomes 64; 0.5 and 1024.5 are refused.
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 1 || size.y < 1 ||
      size.x > kMaxSaveIconSide || size.y > kMaxSaveIconSide)
    return Error{fmt::format("icon size {} x {} is not a picture size", size.x, size.y)};
  if (container.icon.empty()) return Error{"no icon"};
  Result<Picture> picture = DecodePng(container.icon, static_cast<int>(size.x), static_cast<int>(size.y));
  if (!picture) return Error{picture.ErrorMessage()};
  if (picture.Value().Empty()) return Error{"empty icon"};
  return Sprite::FromPicture(picture.Value(), {0.5f, 0.5f}, kSaveIconPixelsPerUnit);
}

}  // namespace kb
