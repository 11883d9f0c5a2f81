/*
 * Breaks a string into lines, places its glyphs and caret stops, and draws the result. Build does
 * the layout in pixels and converts to local units as it stores each result; CurrentLayout picks
 * the size and caches what Build returns. Drawing and both caret lookups read that cached layout,
 * so they agree on where characters stand, while SizesAlong runs Build afresh with an unbounded
 * box. Indices count code points, not bytes.
 */
#include "platform/ui/text.h"

#include <fmt/format.h>

#include "platform/render/draw_list.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"

namespace kb {
namespace {

constexpr float kUnbounded = 1e9f;

struct Line {
  size_t begin = 0, end = 0;  // code points [begin, end), trailing spaces excluded
  float width = 0;            // pixels
};

}  // namespace

Font* Text::GetFont() const {
  return bold ? Font::Bold() : Font::Regular();
}

float Text::PixelsPerUnit() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->PixelsPerUnit() : 1;
}

Text::Layout Text::Build(float size, Vec2 box, bool wrap, bool truncate) const {
  Layout out;
  Font* font = GetFont();
  if (!font || !IsFinite(size) || size <= 0) return out;
  float ppu = PixelsPerUnit();
  // Glyphs come in whole pixel sizes: size 32 at 1.5 pixels per unit asks for 48.
  int pixelSize = std::clamp(int(std::lround(size * ppu)), Font::kMinPixelSize, Font::kMaxPixelSize);
  float unitsPerPixel = 1 / ppu;
  std::u32string cps = DecodeUtf8(text);
  // Every glyph of one text must sit on one page (one draw item): on a full page, start anew.
  std::vector<const Glyph*> glyphs(cps.size(), nullptr);
  // A null glyph counts as a full page. The retry fetches every glyph again, because those already
  // found sit on the old page. If the second try fails too, all pointers are null and the code
  // below gives them no width and no quad.
  for (int attempt = 0; attempt < 2; attempt++) {
    bool full = false;
    for (size_t i = 0; i < cps.size() && !full; i++)
      if (cps[i] != U'\n') full = !(glyphs[i] = font->GetGlyph(cps[i], pixelSize));
    if (!full) break;
    font->NewPage();
    std::fill(glyphs.begin(), glyphs.end(), nullptr);
  }
  Font::Metrics m = font->MetricsAt(pixelSize);
  float lineHeight = m.lineHeight * (IsFinite(lineSpacing) ? lineSpacing : 1);
  float maxWidth = wrap ? box.x * ppu : kUnbounded;

  std::vector<Line> lines;
  Line line;
  float x = 0;
  size_t lastSpace = SIZE_MAX;
  // Returns the end with trailing spaces cut off, and the width up to there, so spaces at a line's
  // end don't affect alignment.
  auto widthOf = [&](size_t begin, size_t end) {
    float w = 0;
    while (end > begin && cps[end - 1] == U' ') end--;
    for (size_t k = begin; k < end; k++) w += glyphs[k] ? glyphs[k]->advance : 0;
    return std::pair(end, w);
  };
  auto finish = [&](size_t end, size_t next) {
    auto [trimmed, w] = widthOf(line.begin, end);
    lines.push_back({line.begin, trimmed, w});
    line.begin = next;
    lastSpace = SIZE_MAX;
    x = widthOf(next, next).second;
  };
  for (size_t i = 0; i < cps.size(); i++) {
    if (cps[i] == U'\n') {
      finish(i, i + 1);
      x = 0;
      continue;
    }
    float advance = glyphs[i] ? glyphs[i]->advance : 0;
    // A space never starts a new line, and a line takes at least one character, so a box narrower
    // than one glyph still makes progress.
    if (cps[i] != U' ' && x + advance > maxWidth && i > line.begin) {
      if (lastSpace != SIZE_MAX && lastSpace > line.begin) {
        // The line ends at the last space, which is dropped, and the part of the word already
        // passed moves down. With 10-pixel characters and a limit of 55, "aaa bbb" overflows at
        // the second b: the first line keeps "aaa" and x restarts at 10, the width of the first b.
        finish(lastSpace, lastSpace + 1);
        x = widthOf(line.begin, i).second;
      } else {  // a word longer than the line breaks where it must
        finish(i, i);
        x = 0;
      }
    }
    if (cps[i] == U' ') lastSpace = i;
    x += advance;
  }
  // Closes the last line even when it is empty, so empty text still has one line for the caret to
  // stand on if the box has room.
  finish(cps.size(), cps.size());

  size_t shown = lines.size();
  if (truncate) {
    // Only whole lines are shown: 100 pixels with 40-pixel lines fit 2. The 0.01 keeps rounding
    // from losing a line that fits exactly.
    auto fit = size_t(std::max(0.0f, std::floor((box.y * ppu + 0.01f) / lineHeight)));
    shown = std::min(shown, fit);
  }
  float blockWidth = 0;
  for (size_t l = 0; l < shown; l++) blockWidth = std::max(blockWidth, lines[l].width);
  float blockHeight = float(shown) * lineHeight;
  out.lineCount = int(shown);
  out.fontSize = size;
  out.size = Vec2(blockWidth, blockHeight) * unitsPerPixel;

  // Placement in pixels relative to the rectangle's top-left, then into local units.
  UiRect r = Rect().Rect();
  Vec2 align = AlignmentFraction(alignment);
  Vec2 boxPixels = r.Size() * ppu;
  // Y grows upwards, so offsets below the top edge are negative. A 60-pixel block in a 100-pixel
  // box starts at 0 for fraction 1 and at -40 for fraction 0.
  float top = -(boxPixels.y - blockHeight) * (1 - align.y);
  Vec2 origin(r.min.x, r.max.y);
  for (size_t l = 0; l < shown; l++) {
    float penX = std::round((boxPixels.x - lines[l].width) * align.x);
    float baseline = std::round(top - m.ascender - float(l) * lineHeight);
    CaretLine& caret = out.lines.emplace_back();
    caret.begin = lines[l].begin;
    caret.end = lines[l].end;
    caret.top = origin.y + (top - float(l) * lineHeight) * unitsPerPixel;
    caret.bottom = caret.top - lineHeight * unitsPerPixel;
    for (size_t k = lines[l].begin; k < lines[l].end; k++) {
      // Stored before the null check, so x has one entry per code point and CaretAt can index it
      // directly.
      caret.x.push_back(origin.x + penX * unitsPerPixel);
      const Glyph* g = glyphs[k];
      if (!g) continue;
      if (g->width > 0) {
        Vec2 p0(penX + g->bearing.x, baseline + g->bearing.y - float(g->height));
        Vec2 p1 = p0 + Vec2(g->width, g->height);
        out.glyphs.push_back(
            {origin + p0 * unitsPerPixel, origin + p1 * unitsPerPixel, g->x, g->y, g->width, g->height});
      }
      penX += g->advance;
    }
    caret.x.push_back(origin.x + penX * unitsPerPixel);
  }
  return out;
}

Text::CaretSpot Text::CaretAt(size_t index) const {
  const Layout& layout = CurrentLayout();
  if (layout.lines.empty()) {  // no font: the rectangle's top-left
    UiRect r = Rect().Rect();
    return {{r.min.x, r.max.y - fontSize}, fontSize};
  }
  // The last line that begins at or before the index; a gap between lines (a wrapped space or a
  // line break) belongs to the end of the line before it.
  const CaretLine* line = &layout.lines.front();
  for (const CaretLine& l : layout.lines)
    if (l.begin <= index) line = &l;
  // The clamp puts an index within trimmed spaces or past the text at the line's end; x has an
  // entry there too, the one added after the last character.
  size_t at = std::clamp(index, line->begin, line->end) - line->begin;
  return {{line->x[at], line->bottom}, line->top - line->bottom};
}

size_t Text::CaretIndexAt(Vec2 local) const {
  const Layout& layout = CurrentLayout();
  if (layout.lines.empty() || !IsFinite(local)) return 0;
  // Lines run from top to bottom, so the first whose bottom is not above the point wins. A point
  // above the block gets the first line, one below it the last.
  const CaretLine* line = &layout.lines.back();
  for (const CaretLine& l : layout.lines)
    if (local.y >= l.bottom) {
      line = &l;
      break;
    }
  size_t best = 0;
  for (size_t k = 1; k < line->x.size(); k++)
    if (std::abs(line->x[k] - local.x) < std::abs(line->x[best] - local.x)) best = k;
  return line->begin + best;
}

const Text::Layout& Text::CurrentLayout() const {
  Vec2 box = Rect().Size();
  float ppu = PixelsPerUnit();
  // Any new setting that Build reads must join this key, or a stale layout is returned. The page
  // count is in it because cached glyphs hold positions on a page.
  std::string key =
      fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", text, fontSize, bold, int(alignment),
                  int(horizontalOverflow), int(verticalOverflow), bestFit, minSize, maxSize, lineSpacing,
                  box.x, box.y, ppu, GetFont() ? GetFont()->PageCount() : 0);
  if (key == cacheKey_.value) return cache_.value;
  bool wrap = horizontalOverflow == HorizontalWrap::Wrap;
  bool truncate = verticalOverflow == VerticalWrap::Truncate;
  if (bestFit && IsFinite(minSize) && IsFinite(maxSize)) {
    // The largest whole size that fits, by bisection.
    int lo = std::max(1, int(minSize)), hi = std::max(lo, int(maxSize));
    auto fits = [&](int s) {
      // Built without truncation, since dropping the lines that don't fit would make any size seem
      // to fit in height.
      Layout all = Build(float(s), box, wrap, false);
      return all.size.y <= box.y + 0.01f && (wrap || all.size.x <= box.x + 0.01f);
    };
    while (lo < hi) {
      // Rounds up so that the range always shrinks: with lo 10 and hi 11, rounding down would test
      // 10 forever. If no size fits, the search ends at the smallest.
      int mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    cache_.value = Build(float(lo), box, wrap, truncate);
  } else {
    cache_.value = Build(fontSize, box, wrap, truncate);
  }
  cacheKey_.value = std::move(key);
  return cache_.value;
}

LayoutSizes Text::SizesAlong(int axis) const {
  if (axis == 0) {
    float width = Build(fontSize, Vec2(kUnbounded), false, false).size.x;
    return {0, width, 0};
  }
  // The height depends on the current width, so the width must be settled before this is asked.
  Layout wrapped =
      Build(fontSize, Vec2(Rect().Size().x, kUnbounded), horizontalOverflow == HorizontalWrap::Wrap, false);
  return {0, wrapped.size.y, 0};
}

void Text::Emit(DrawList& list) const {
  Font* font = GetFont();
  if (!font || text.empty()) return;
  const Layout& layout = CurrentLayout();
  // Takes the page slot only after the layout, which may have started a new page.
  UiMesh mesh(list, *this, font->PageSlot());
  if (mesh.FullyClipped()) return;
  // On a screen canvas, shift the whole text so that its texels land on whole pixels.
  Vec2 shift(0);
  const Canvas* canvas = GetCanvas();
  if (canvas && canvas->IsOnScreen()) {
    Vec2 origin(Object().Position());
    float ppu = PixelsPerUnit();
    // At 2 pixels per unit, an origin at 10.25 is shifted by -0.125 units to land on pixel 10.
    shift = (glm::round(origin) - origin) / ppu;
  }
  Color32 c = DrawnColor().To32();
  for (const PlacedGlyph& g : layout.glyphs)
    mesh.Quad(g.min + shift, g.max + shift, Vec2(g.x, g.y), Vec2(g.x + g.width, g.y + g.height), c);
}

}  // namespace kb
