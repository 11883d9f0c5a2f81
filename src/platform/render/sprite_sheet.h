// Sprite sheets: pixel art kept as text in assets/sprites/ (the format is described in
// assets/sprites/README.md). Every sprite draws from one shared palette of characters, so colour and
// translucency live in the picture, never in a renderer tint.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/picture.h"
#include "platform/storage/result.h"

namespace kb {

// The largest sprite a sheet may hold, in pixels per side.
inline constexpr int kMaxSpriteSide = 1024;
inline constexpr float kDefaultPixelsPerUnit = 50;
// Sheets and palettes larger than this are refused unread.
inline constexpr size_t kMaxSheetFileBytes = 16u * 1024u * 1024u;

// Maps printable ASCII characters to colours. '.' is always transparent; '#' starts comments and
// whitespace separates words, so none of them can be palette characters.
class Palette {
 public:
  static bool IsUsableCharacter(char c);
  bool Has(char c) const;
  // Transparent black for a character the palette lacks.
  Color32 Get(char c) const;
  // Ignored for characters that cannot be palette characters.
  void Set(char c, Color32 colour);
  int Count() const;

 private:
  static constexpr int kCharacters = 128;
  std::array<std::optional<Color32>, kCharacters> colours_{};
};

struct SpriteDef {
  std::string name;
  Picture picture;         // row 0 at the bottom
  Vec2 pivot{0.5f, 0.5f};  // fractions of the width and height from the bottom-left corner
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  glm::vec4 border{0};  // 9-slice border in pixels: left, bottom, right, top
};

// Palette text: one "<character> <#rrggbb or #rrggbbaa>" per line; '#' at the start of a line, or
// after the colour, begins a comment.
Result<Palette> ParsePalette(std::string_view text, std::string_view fileName);
Result<Palette> LoadPalette(const std::string& path);

// Parses one sheet file's text. Errors read "fileName:line: what is wrong".
Result<std::vector<SpriteDef>> ParseSpriteSheet(std::string_view text, const Palette& palette,
                                                std::string_view fileName);

struct SpriteLibrary {
  std::map<std::string, SpriteDef> sprites;  // keyed "topic/name", e.g. "misc/crate"
  std::vector<std::string> errors;           // one per sheet that failed; the other sheets still load
};

// Reads `folder`/palette.txt and every *.sheet below `folder` (a sheet in misc/ gives "misc/<name>").
// Fails only when the palette or the folder cannot be read; a broken sheet is logged as a warning,
// recorded in `errors` and skipped, so one bad file does not take every sprite with it.
Result<SpriteLibrary> LoadSpriteLibrary(const std::string& folder);

// Adds one sheet's sprites under "topic/name" (just "name" when topic is empty). A name already in
// the library is an error naming both.
Status AddSheetToLibrary(SpriteLibrary& library, const std::string& sheetPath, const std::string& topic,
                         const Palette& palette);

}  // namespace kb
