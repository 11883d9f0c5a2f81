// Mod files: `<data folder>/Mods/<name>.vepmod`, one object a player built in the mod builder, as
// one compact JSON object with keys in the field order below. Players trade these files, so every
// reader treats one as hostile until CheckModFile has passed it.
//
// Two formats. The current one (ModObjectN, convertVersion 2) holds a misc object, a living ragdoll
// or a firearm as a list of parts, images as letter-pair text. The old one (ModObject) holds one
// misc object whose images are raw PNG byte arrays and whose convertVersion is a text. Reading a
// file as the record of the other format succeeds, which is how ReadModFile tells them apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/storage/result.h"

namespace kb {

inline constexpr const char* kModsFolder = "Mods";
inline constexpr const char* kModExtension = ".vepmod";

enum class ModType { Misc = 0, Living = 1, Firearm = 2 };

// One collider of a part, in the part's local units.
struct ColliderData {
  enum Shape { Box = 0, Circle = 1, Capsule = 2, Polygon = 3 };

  int colliderIndex = Box;   // the shape code
  int materialIndex = 0;     // index in the physics-material list; -1 when not in it
  Vec2 position{0};          // offset
  Vec2 size{0};              // box, capsule: size; circle: (radius, 0); polygon: (0, 0)
  std::vector<Vec2> points;  // polygon outline in order; empty for the other shapes

  template <class V>
  void Fields(V& v) {
    v("colliderIndex", colliderIndex);
    v("materialIndex", materialIndex);
    v("position", position);
    v("size", size);
    v("points", points);
  }
};

// One part: the object's root, or one limb of a living mod.
struct ModPart {
  std::string mainTexture;   // letter-pair text of the sprite texture's PNG
  float pixelsPerUnit = 0;   // of the sprite
  int mainTextureWidth = 0;  // as written; readers take the size from the PNG
  int mainTextureHeight = 0;
  std::vector<std::string> collidersJson;  // each the JSON text of a ColliderData
  std::vector<std::string> glowMap;        // glow rectangles, empty when the part does not glow
  Vec3 grabPosition{0};                    // local; zero when the part cannot be taken
  bool canBeTaken = false;
  bool canGlow = false;
  bool canBurn = false;
  bool canFloat = false;  // on the floating layer: 6 for limbs, 8 otherwise

  template <class V>
  void Fields(V& v) {
    v("mainTexture", mainTexture);
    v("pixelsPerUnit", pixelsPerUnit);
    v("mainTextureWidth", mainTextureWidth);
    v("mainTextureHeight", mainTextureHeight);
    v("collidersJson", collidersJson);
    v("glowMap", glowMap);
    v("grabPosition", grabPosition);
    v("canBeTaken", canBeTaken);
    v("canGlow", canGlow);
    v("canBurn", canBurn);
    v("canFloat", canFloat);
  }
};

// The settings of a firearm mod; each field copies the gun's field of the same meaning.
struct ModFirearmData {
  std::string sound;  // letter-pair text of the shot sound as MP3
  Vec2 muzPos{0};     // muzzle-flash point, local; zero without one
  Vec2 partPos{0};    // shell point, local; zero without one
  Vec2 bulPos{0};     // bullet spawn point, local
  Color bulCol{0, 0, 0, 0};
  Color muzCol{0, 0, 0, 0};
  int muzId = 0;   // index in the muzzle-flash effect list; -1 for none
  int partId = 0;  // index in the shell effect list; -1 for none
  float dmg = 0;
  float pen = 0;
  float rec = 0;
  float del = 0;  // seconds between shots
  float spr = 0;
  float bhf = 0;
  float tempAdd = 0;
  int bps = 0;
  bool muzFlash = false;  // the gun has a muzzle-flash point
  bool part = false;      // the gun has a shell point

  template <class V>
  void Fields(V& v) {
    v("sound", sound);
    v("muzPos", muzPos);
    v("partPos", partPos);
    v("bulPos", bulPos);
    v("bulCol", bulCol);
    v("muzCol", muzCol);
    v("muzId", muzId);
    v("partId", partId);
    v("dmg", dmg);
    v("pen", pen);
    v("rec", rec);
    v("del", del);
    v("spr", spr);
    v("bhf", bhf);
    v("tempAdd", tempAdd);
    v("bps", bps);
    v("muzFlash", muzFlash);
    v("part", part);
  }
};

// The extra data of a living mod.
struct ModHumanData {
  bool canBlink = false;
  Color eyeLid{0, 0, 0, 0};
  Color bloodColor{0, 0, 0, 0};
  std::vector<Vec2> eyePos;                 // eye texels of the head picture, whole numbers
  std::vector<std::string> secondTextures;  // per part: letter-pair PNG of the flesh layer
  std::vector<std::string> thirdTextures;   // per part: letter-pair PNG of the bone layer

  template <class V>
  void Fields(V& v) {
    v("canBlink", canBlink);
    v("eyeLid", eyeLid);
    v("bloodColor", bloodColor);
    v("eyePos", eyePos);
    v("secondTextures", secondTextures);
    v("thirdTextures", thirdTextures);
  }
};

// The current file record.
struct ModObjectN {
  static constexpr int kCurrentVersion = 2;

  int convertVersion = 0;
  int modType = 0;  // ModType
  std::string uniqueId;
  std::string type;            // the spawn-menu page
  std::string category;        // the category within the page
  std::string customCategory;  // the player's own category; lower-cased by the loader
  bool isActivated = false;    // only the legacy mod list changes it; the loader ignores it
  std::vector<uint8_t> icon;   // PNG
  int iconWidth = 0;
  int iconHeight = 0;
  std::vector<ModPart> parts;  // misc, firearm: one; living: one per limb
  std::vector<ModHumanData> modHuman;
  std::vector<ModFirearmData> modFirearms;

  template <class V>
  void Fields(V& v) {
    v("convertVersion", convertVersion);
    v("modType", modType);
    v("uniqueId", uniqueId);
    v("type", type);
    v("category", category);
    v("customCategory", customCategory);
    v("isActivated", isActivated);
    v("icon", icon);
    v("iconWidth", iconWidth);
    v("iconHeight", iconHeight);
    v("parts", parts);
    v("modHuman", modHuman);
    v("modFirearms", modFirearms);
  }
};

// The old file record: one misc object.
struct ModObject {
  std::string convertVersion;  // any text; never the number 2
  std::string uniqueId;
  std::string type;
  std::string category;
  std::string customCategory;
  bool isActivated = false;
  std::vector<uint8_t> icon;  // PNG
  int iconWidth = 0;
  int iconHeight = 0;
  std::vector<uint8_t> mainTexture;  // PNG bytes, not letter-pair text
  float pixelsPerUnit = 0;
  int mainTextureWidth = 0;
  int mainTextureHeight = 0;
  std::vector<std::string> collidersJson;
  std::vector<std::string> glowMap;
  Vec3 grabPosition{0};
  bool canBeTaken = false;
  bool canGlow = false;
  bool canBurn = false;
  bool canFloat = false;

  template <class V>
  void Fields(V& v) {
    v("convertVersion", convertVersion);
    v("uniqueId", uniqueId);
    v("type", type);
    v("category", category);
    v("customCategory", customCategory);
    v("isActivated", isActivated);
    v("icon", icon);
    v("iconWidth", iconWidth);
    v("iconHeight", iconHeight);
    v("mainTexture", mainTexture);
    v("pixelsPerUnit", pixelsPerUnit);
    v("mainTextureWidth", mainTextureWidth);
    v("mainTextureHeight", mainTextureHeight);
    v("collidersJson", collidersJson);
    v("glowMap", glowMap);
    v("grabPosition", grabPosition);
    v("canBeTaken", canBeTaken);
    v("canGlow", canGlow);
    v("canBurn", canBurn);
    v("canFloat", canFloat);
  }
};

// A mod file told apart: exactly one of the two is set.
struct ModFile {
  std::optional<ModObjectN> current;
  std::optional<ModObject> old;
};

// Parses `text` as a current-format record and, when its convertVersion is not 2, again as an old
// one. Non-finite numbers fail the file. An error means the text is no JSON object.
Result<ModFile> ParseModFile(std::string_view text);

// The mod's name: the file name up to its first '.' ("my.gun.vepmod" is "my").
std::string ModName(const std::string& fileName);
// The mod's id: `uniqueId`, or the name when that is empty.
std::string ModId(const std::string& uniqueId, const std::string& fileName);
// `<data folder>/Mods`.
std::string ModsFolder();

// ---- checks shared by every reader: each returns the first fault in words ----

// Bounds of what a mod may hold. Pictures are at most the builder's largest texture.
inline constexpr int kMaxModTextureSide = 1024;
inline constexpr float kMinPixelsPerUnit = 1;
inline constexpr float kMaxPixelsPerUnit = 10000;
inline constexpr float kMaxColliderExtent = 100;      // world units from the part's origin, at scale 1
inline constexpr float kMinModColliderSide = 0.001f;  // smaller boxes and circles are degenerate
inline constexpr size_t kMaxColliderPoints = 256;
inline constexpr size_t kMaxModParts = 64;
inline constexpr size_t kGlowRectangleLength = 8;

// A collider text parsed and checked: a known shape with finite, non-degenerate, bounded sizes
// (a polygon has at least three points and some area).
Result<ColliderData> ParseCollider(std::string_view json);
// Letter-pair text that decodes: even length, letters 'A' to 'P' only.
Status CheckLetterPairText(std::string_view text);
// A pixels-per-unit value a sprite can use.
Status CheckPixelsPerUnit(float pixelsPerUnit);
// Every glow rectangle is eight characters.
Status CheckGlowMap(const std::vector<std::string>& map);

}  // namespace kb
