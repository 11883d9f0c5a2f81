// Text: UTF-8 laid out in its rectangle with wrapping, alignment and overflow, drawn from the
// font's glyph pages. Glyphs are rasterised at the density the canvas shows them at and, on a
// screen canvas, snapped to whole pixels, so text stays crisp at any canvas scale.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace kb {

class Font;

enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

class Text : public Graphic, public LayoutSource {
 public:
  std::string text;
  float fontSize = 32;  // canvas units, the line's em size
  bool bold = false;
  Alignment alignment = Alignment::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;
  // Shrinks (or grows) the size within [minSize, maxSize] to the largest that fits the rectangle.
  bool bestFit = false;
  float minSize = 10, maxSize = 64;
  float lineSpacing = 1;  // multiplies the font's line height

  struct PlacedGlyph {
    Vec2 min, max;            // local units
    int x, y, width, height;  // page pixels
  };
  struct Layout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    Vec2 size{0};        // of the laid-out block, local units
    float fontSize = 0;  // the size used (best fit may change it)
  };
  // The layout in the current rectangle (cached until something changes).
  const Layout& CurrentLayout() const;

  void Emit(DrawList& list) const override;
  LayoutSizes SizesAlong(int axis) const override;

 private:
  Font* GetFont() const;
  float PixelsPerUnit() const;
  Layout Build(float size, Vec2 box, bool wrap, bool truncate) const;
  mutable ResetOnCopy<std::string> cacheKey_;
  mutable ResetOnCopy<Layout> cache_;
};

}  // namespace kb
