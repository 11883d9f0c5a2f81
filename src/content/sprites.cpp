/*
 * Loads the sprite sheets on first use and answers lookups by "topic/name" key. Two maps hold the
 * result: finished sprites in Cache(), and their source definitions in Pictures(), which is filled
 * only while Cache() is being built. The lookups for pictures and pieces therefore call Cache()
 * first.
 */
#include "content/sprites.h"

#include <map>
#include <string>

#include "platform/render/sprite_sheet.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {
// The interface's frames and icons share pages with its glyphs and white pixel, not the game's.
constexpr std::string_view kInterfaceTopic = "ui/";

// The sheets' pictures, kept so that pieces of a sprite can be cut from them later.
std::map<std::string, SpriteDef, std::less<>>& Pictures() {
  static std::map<std::string, SpriteDef, std::less<>> pictures;
  return pictures;
}

// A failed load leaves an empty map that is kept, so the sheets are not read again and every
// sprite comes out empty.
std::map<std::string, Sprite, std::less<>>& Cache() {
  static std::map<std::string, Sprite, std::less<>> cache = [] {
    std::map<std::string, Sprite, std::less<>> sprites;
    Result<SpriteLibrary> library = LoadSpriteLibrary(AssetPath("sprites"));
    if (!library) {
      Log::Error("Sprites: " + library.ErrorMessage());
      return sprites;
    }
    for (auto& [key, def] : library.Value().sprites) {
      SpriteBorder border{def.border.x, def.border.y, def.border.z, def.border.w};
      AtlasGroup group = key.starts_with(kInterfaceTopic) ? AtlasGroup::Interface : AtlasGroup::World;
      sprites.emplace(key, Sprite::FromPicture(def.picture, def.pivot, def.pixelsPerUnit, border, group));
      Pictures().emplace(key, def);
    }
    return sprites;
  }();
  return cache;
}
}  // namespace

const Sprite& GameSprite(std::string_view key) {
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Log::Error(fmt::format("No sprite named \"{}\"", key));
  // The empty sprite is stored under the missing key, so the next lookup finds it and logs
  // nothing. Inserting into a std::map moves no entries, so references handed out earlier stay
  // valid.
  return cache.emplace(std::string(key), Sprite()).first->second;
}

const Picture* GameSpritePicture(std::string_view key) {
  Cache();
  auto it = Pictures().find(key);
  return it != Pictures().end() ? &it->second.picture : nullptr;
}

Sprite GameSpritePiece(std::string_view key, RectInt rect) {
  Cache();
  auto it = Pictures().find(key);
  if (it == Pictures().end()) {
    Log::Error(fmt::format("No sprite named \"{}\" to cut a piece from", key));
    return {};
  }
  return Sprite::FromPictureRect(it->second.picture, rect, {0.5f, 0.5f}, it->second.pixelsPerUnit);
}

}  // namespace kb
