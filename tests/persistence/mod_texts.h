// Hand-written mod files, key by key as players' files hold them, for the mod tests and journeys.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "persistence/mod_packer.h"
#include "platform/render/picture.h"
#include "platform/storage/png.h"

namespace kb::modtext {

inline Picture Square(int side, Color32 colour) {
  return Picture(side, side, colour);
}

inline std::string PngPairs(const Picture& picture) {
  return ModPacker::BytesToAscii(EncodePng(picture));
}

// The opening bracket makes the length 1, so the first byte gets no comma and every later one
// does: bytes 137 and 80 give "[137,80]".
inline std::string PngArray(const Picture& picture) {
  std::string out = "[";
  for (uint8_t b : EncodePng(picture)) out += fmt::format("{}{}", out.size() > 1 ? "," : "", b);
  return out + "]";
}

// A collider entry of collidersJson: the ColliderData text as a JSON string, quotes escaped.
inline std::string Collider(int shape, int material, float x, float y, float w, float h,
                            const std::string& points = "") {
  // The raw string keeps each backslash, so the quotes reach the JSON escaped, and doubled braces
  // come out of fmt as single ones. The points are pasted in unchanged, so a caller must escape
  // any quotes in them itself.
  return fmt::format(R"("{{\"colliderIndex\":{},\"materialIndex\":{},\"position\":{{\"x\":{},\"y\":{}}},)"
                     R"(\"size\":{{\"x\":{},\"y\":{}}},\"points\":[{}]}}")",
                     shape, material, x, y, w, h, points);
}
inline std::string Box(float w = 1, float h = 1, int material = 0) {
  return Collider(0, material, 0, 0, w, h);
}

// The defaults agree with each other: 40 texels at 40 pixels per unit make a part 1 unit wide, the
// size of the default Box().
struct PartText {
  std::string texture = PngPairs(Square(40, {200, 120, 40, 255}));
  float pixelsPerUnit = 40;
  std::string colliders = Box();
  // Pasted between the brackets of the array, so each entry brings its own quotes and an empty
  // text gives an empty array.
  std::string glowMap;  // e.g. "\"0A0B0C0D\""
  std::string grab = R"({"x":0.25,"y":0,"z":0})";
  bool canBeTaken = false, canGlow = false, canBurn = true, canFloat = false;
};

// The stored width and height are fixed at 40, so a texture of another size disagrees with them
// unless the caller wants just that. Braces inside the arguments need no doubling, as fmt reads
// only the format string for them.
inline std::string Part(const PartText& p) {
  return fmt::format(
      R"({{"mainTexture":"{}","pixelsPerUnit":{},"mainTextureWidth":40,"mainTextureHeight":40,)"
      R"("collidersJson":[{}],"glowMap":[{}],"grabPosition":{},"canBeTaken":{},"canGlow":{},"canBurn":{},)"
      R"("canFloat":{}}})",
      p.texture, p.pixelsPerUnit, p.colliders, p.glowMap, p.grab, p.canBeTaken, p.canGlow, p.canBurn,
      p.canFloat);
}

// The fields are pasted as they are: icon, parts, modHuman and modFirearms must already be JSON,
// while the other texts get their quotes from Current().
struct ModText {
  int modType = 0;
  std::string uniqueId = "box2026121915010250";
  std::string type = "Misc";
  std::string category = "Other";
  std::string customCategory = "My Things";
  std::string icon = PngArray(Square(32, {40, 160, 220, 255}));
  std::vector<std::string> parts = {Part({})};
  std::string modHuman;
  std::string modFirearms;
};

// The comma goes in only once something has been joined, so two parts give "a,b" and an empty list
// gives "parts":[].
inline std::string Current(const ModText& m) {
  std::string parts;
  for (const std::string& p : m.parts) parts += (parts.empty() ? "" : ",") + p;
  return fmt::format(
      R"({{"convertVersion":2,"modType":{},"uniqueId":"{}","type":"{}","category":"{}","customCategory":"{}",)"
      R"("isActivated":true,"icon":{},"iconWidth":32,"iconHeight":32,"parts":[{}],"modHuman":[{}],)"
      R"("modFirearms":[{}]}})",
      m.modType, m.uniqueId, m.type, m.category, m.customCategory, m.icon, parts, m.modHuman, m.modFirearms);
}

struct FirearmText {
  std::string sound;  // letter-pair MP3
  int muzId = 0, partId = 0, bps = 1;
  bool muzFlash = true, part = true;
};

// The result belongs in ModText::modFirearms. The fixed numbers from dmg to tempAdd all differ, so
// two fields swapped on loading would show.
inline std::string Firearm(const FirearmText& f) {
  return fmt::format(
      R"({{"sound":"{}","muzPos":{{"x":0.5,"y":0.1}},"partPos":{{"x":0,"y":0.1}},"bulPos":{{"x":0.6,"y":0.1}},)"
      R"("bulCol":{{"r":1,"g":0.5,"b":0,"a":1}},"muzCol":{{"r":1,"g":1,"b":0,"a":1}},"muzId":{},"partId":{},)"
      R"("dmg":42,"pen":7,"rec":-300,"del":0.2,"spr":1.5,"bhf":0.9,"tempAdd":3,"bps":{},"muzFlash":{},"part":{}}})",
      f.sound, f.muzId, f.partId, f.bps, f.muzFlash, f.part);
}

// The old format: one misc object, its pictures as PNG number arrays, convertVersion a text.
struct OldText {
  std::string uniqueId = "";
  std::string type = "Misc";
  // 30 texels at 30 pixels per unit again make 1 unit, matching the 1 x 1 box below.
  std::string texture = PngArray(Square(30, {90, 200, 90, 255}));
  float pixelsPerUnit = 30;
  std::string colliders = Box(1, 1);
  bool canFloat = false;
};

// The part's fields sit at the top level here instead of in a parts array. Icon and texture go in
// without quotes because they are number arrays.
inline std::string Old(const OldText& o) {
  return fmt::format(
      R"({{"convertVersion":"1.3","uniqueId":"{}","type":"{}","category":"Other","customCategory":"Oldies",)"
      R"("isActivated":true,"icon":{},"iconWidth":32,"iconHeight":32,"mainTexture":{},"pixelsPerUnit":{},)"
      R"("mainTextureWidth":30,"mainTextureHeight":30,"collidersJson":[{}],"glowMap":[],)"
      R"("grabPosition":{{"x":0,"y":0,"z":0}},"canBeTaken":false,"canGlow":false,"canBurn":true,"canFloat":{}}})",
      o.uniqueId, o.type, PngArray(Square(32, {220, 60, 60, 255})), o.texture, o.pixelsPerUnit, o.colliders,
      o.canFloat);
}

}  // namespace kb::modtext
