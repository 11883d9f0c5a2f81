#include "platform/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <tuple>

#include "platform/render/atlas.h"
#include "platform/render/editable_picture.h"
#include "platform/scene/log.h"

namespace kb {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr int kGlyphPadding = 1;  // transparent texels around each glyph

FT_Face FaceOf(void* f) {
  return static_cast<FT_Face>(f);
}

float FromFixed(FT_Pos v) {
  return float(v) / 64.0f;  // FreeType's 26.6 fixed point
}

}  // namespace

// One glyph page: shelves of glyphs, keyed by font, size and code point.
struct Font::Page {
  std::shared_ptr<EditablePicture> picture;
  Sprite sprite;  // the whole page: its slot gives the page coordinates
  std::map<std::tuple<int, int, uint32_t>, Glyph> glyphs;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;

  Page() {
    picture = EditablePicture::Create(Picture(kPageSize, kPageSize), AtlasGroup::Interface);
    sprite = picture->MakeSprite({0, 0}, 1);
  }
  // A place for a w x h bitmap, or false when the page is full.
  bool Allocate(int w, int h, int* x, int* y) {
    if (shelfX + w + kGlyphPadding > kPageSize) {
      shelfY += shelfHeight + kGlyphPadding;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (shelfY + h + kGlyphPadding > kPageSize || w + kGlyphPadding > kPageSize) return false;
    *x = shelfX + kGlyphPadding;
    *y = shelfY + kGlyphPadding;
    shelfX += w + kGlyphPadding;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }
};

std::string& FolderSetting() {
  static std::string folder = Font::kDefaultFolder;
  return folder;
}

void Font::SetFolder(std::string folder) {
  FolderSetting() = std::move(folder);
}

const std::string& Font::Folder() {
  return FolderSetting();
}

namespace {
Font* Packaged(const char* file, std::unique_ptr<Font>& slot, std::string& openedFrom) {
  std::string path = Font::Folder() + "/" + file;
  if (openedFrom != path) {  // a missing file is reported once, not every frame
    slot = Font::Open(path);
    openedFrom = path;
  }
  return slot.get();
}
}  // namespace

Font* Font::Regular() {
  // Glyph pages give their atlas slots back when the font dies at exit: the atlas, made first, is
  // destroyed after it.
  (void)Atlas::Get();
  static std::unique_ptr<Font> font;
  static std::string path;
  return Packaged(kRegularFile, font, path);
}

Font* Font::Bold() {
  // Glyph pages give their atlas slots back when the font dies at exit: the atlas, made first, is
  // destroyed after it.
  (void)Atlas::Get();
  static std::unique_ptr<Font> font;
  static std::string path;
  return Packaged(kBoldFile, font, path);
}

std::unique_ptr<Font> Font::Open(const std::string& path) {
  std::unique_ptr<Font> font(new Font());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Error("Font: FreeType could not start");
    return nullptr;
  }
  font->library_ = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    Log::Error(fmt::format("Font: cannot read {} (install fonts-dejavu-core, or set the font folder)", path));
    return nullptr;
  }
  font->face_ = face;
  static int lastId = 0;
  font->id_ = ++lastId;
  if (Pages().empty()) Pages().push_back(std::make_unique<Page>());
  return font;
}

Font::~Font() {
  if (face_) FT_Done_Face(FaceOf(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Font::SetSize(int pixelSize) {
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(FaceOf(face_), 0, FT_UInt(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

Font::Metrics Font::MetricsAt(int pixelSize) {
  if (!SetSize(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize))) return {};
  const FT_Size_Metrics& m = FaceOf(face_)->size->metrics;
  return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

// Never destroyed: the pages' atlas slots outlive every font, and the atlas is never torn down.
std::vector<std::unique_ptr<Font::Page>>& Font::Pages() {
  static auto* pages = new std::vector<std::unique_ptr<Page>>;
  return *pages;
}

int Font::PageCount() const {
  return int(Pages().size());
}

void Font::NewPage() {
  Pages().push_back(std::make_unique<Page>());
}

const AtlasSlot& Font::PageSlot() const {
  return *Pages().back()->sprite.Slot();
}

const Glyph* Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  Page& page = *Pages().back();
  auto key = std::tuple(id_, pixelSize, codepoint);
  if (auto it = page.glyphs.find(key); it != page.glyphs.end()) return &it->second;
  FT_Face face = FaceOf(face_);
  if (!SetSize(pixelSize)) return nullptr;
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (index == 0) index = FT_Get_Char_Index(face, kReplacement);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    Glyph empty;
    empty.advance = float(pixelSize) * 0.5f;
    return &(page.glyphs[key] = empty);
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Glyph g;
  g.width = int(bitmap.width);
  g.height = int(bitmap.rows);
  g.bearing = {float(face->glyph->bitmap_left), float(face->glyph->bitmap_top)};
  g.advance = FromFixed(face->glyph->advance.x);
  if (g.width > 0 && g.height > 0) {
    if (!page.Allocate(g.width, g.height, &g.x, &g.y)) return nullptr;
    // White with the coverage as alpha; rows flipped, since pictures keep row 0 at the bottom.
    std::vector<Color> texels(size_t(g.width) * size_t(g.height));
    for (int row = 0; row < g.height; row++)
      for (int col = 0; col < g.width; col++) {
        uint8_t coverage = bitmap.buffer[size_t(row) * size_t(std::abs(bitmap.pitch)) + size_t(col)];
        texels[size_t(g.height - 1 - row) * size_t(g.width) + size_t(col)] =
            Color(1, 1, 1, coverage / 255.0f);
      }
    page.picture->SetPixels({g.x, g.y, g.width, g.height}, texels);
    page.picture->Apply();
  }
  return &(page.glyphs[key] = g);
}

// The code point starting at byte `i` (i < size): stores it (U+FFFD when malformed) and returns
// its length in bytes (1 when malformed).
static size_t NextUtf8(std::string_view text, size_t i, uint32_t* codepoint) {
  auto byte = uint8_t(text[i]);
  int length = byte < 0x80           ? 1
               : (byte >> 5) == 0x6  ? 2
               : (byte >> 4) == 0xE  ? 3
               : (byte >> 3) == 0x1E ? 4
                                     : 0;
  uint32_t cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
  bool ok = length > 0 && i + size_t(length) <= text.size();
  for (int k = 1; ok && k < length; k++) {
    auto next = uint8_t(text[i + size_t(k)]);
    ok = (next & 0xC0) == 0x80;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and out-of-range values are malformed too.
  static constexpr uint32_t kMinOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (ok && (cp < kMinOfLength[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  *codepoint = ok ? cp : kReplacement;
  return ok ? size_t(length) : 1;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  uint32_t cp = 0;
  for (size_t i = 0; i < text.size();) {
    i += NextUtf8(text, i, &cp);
    out.push_back(cp);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view codepoints) {
  std::string out;
  for (char32_t c : codepoints) {
    auto cp = uint32_t(c);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace kb
