// Fonts through FreeType. Glyphs are rasterised (anti-aliased) at the pixel size they are shown
// at and packed into glyph pages: editable pictures in the atlas, so text batches with sprites.
// Drawn one texel to one screen pixel, the point-filtered atlas keeps them smooth and sharp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/atlas.h"

namespace kb {

class EditablePicture;
struct AtlasSlot;

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels
  Vec2 bearing{0};                          // pixels from the pen to the bitmap's top-left
  float advance = 0;                        // pixels
};

class Font {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;
  static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

  // The folder the packaged fonts are read from (the font path setting).
  static void SetFolder(std::string folder);
  static const std::string& Folder();
  // The packaged regular and bold faces; null (with an error naming the missing file) when the
  // file cannot be read.
  static Font* Regular();
  static Font* Bold();
  // Opens a font file; null with an error when it cannot.
  static std::unique_ptr<Font> Open(const std::string& path);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels at that size; descender negative
  };
  Metrics MetricsAt(int pixelSize);
  // The glyph of a code point at a pixel size, on the page PageSlot() shows. Returns null when the
  // page is full: the caller asks for a new page with NewPage() and starts its text again.
  const Glyph* GetGlyph(uint32_t codepoint, int pixelSize);
  void NewPage();
  const AtlasSlot& PageSlot() const;
  // Pages made so far (each new page starts empty). Every font fills the same pages, so regular
  // and bold text batch together.
  int PageCount() const;

 private:
  struct Page;
  Font() = default;
  bool SetSize(int pixelSize);
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int currentSize_ = 0;
  int id_ = 0;  // tells this font's glyphs from other fonts' on the shared pages
  static std::vector<std::unique_ptr<Page>>& Pages();
};

// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Encodes code points; surrogates and values past U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view codepoints);

}  // namespace kb
