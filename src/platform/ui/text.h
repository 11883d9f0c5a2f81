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
  // One shown line for caret placement: code points [begin, end) and the pen's x before each of
  // them and after the last (end - begin + 1 values), local units.
  struct CaretLine {
    size_t begin = 0, end = 0;
    float top = 0, bottom = 0;  // local units
    std::vector<float> x;
  };
  struct Layout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<CaretLine> lines;
    int lineCount = 0;
    Vec2 size{0};        // of the laid-out block, local units
    float fontSize = 0;  // the size used (best fit may change it)
  };
  // The layout in the current rectangle (cached until something changes).
  const Layout& CurrentLayout() const;

  // Where a caret before code point `index` stands: the bottom of its line and the line's height,
  // local units. An index past the shown text stands after its last shown character.
  struct CaretSpot {
    Vec2 bottom{0};
    float height = 0;
  };
  CaretSpot CaretAt(size_t index) const;
  // The code point index nearest to a local point: the line under it, then the closest gap.
  size_t CaretIndexAt(Vec2 local) const;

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
