/*
 * Runs a colour picker made of a saturation and value square, a hue bar and a preview. The colour
 * is held as hue, saturation, value and alpha, and the markers and preview are set from these. A
 * touch goes from ColorPickerArea::Pick through PickSaturationValue or PickHue to Picked, which
 * updates the state and tells listeners. Painting is put off to OnLateFrame, which redraws only
 * pictures whose size or hue no longer fits. CreateColorPicker builds the objects and connects
 * them.
 */
#include "platform/ui/color_picker.h"

#include <cmath>

#include "platform/render/editable_picture.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace kb {
namespace {

// Pictures are painted at the pixel size they are drawn, within these bounds per side.
constexpr int kMinPixels = 2;
constexpr int kMaxPixels = 1024;
constexpr float kGreyChroma = 1e-5f;  // below this a colour has no hue of its own
constexpr float kMarkerSide = 22;     // canvas units
constexpr float kMarkerBorder = 4;    // canvas units of dark edge around the marker's light centre

struct Hsv {
  float h, s, v;
};

Hsv ToHsv(Color c) {
  float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  float chroma = hi - lo;
  Hsv out{0, hi > 0 ? chroma / hi : 0, hi};
  // Leaves hue at 0 for greys and keeps the divisions below away from a zero chroma.
  if (chroma < kGreyChroma) return out;
  float h;
  if (hi == c.r)
    h = (c.g - c.b) / chroma;
  else if (hi == c.g)
    h = 2 + (c.b - c.r) / chroma;
  else
    h = 4 + (c.r - c.g) / chroma;
  // Wraps the hue into 0 to 1. Magenta (1, 0, 1) gives h = -1, so -1/6 minus its floor of -1 is
  // 5/6.
  out.h = h / 6 - std::floor(h / 6);
  return out;
}

// The size of a rectangle on the screen, in pixels (for a world canvas, its world size is used).
glm::ivec2 PixelSize(const RectTransform& rect) {
  // Edge lengths are measured, not a bounding box, so a rotated rectangle keeps its true size.
  auto corners = rect.WorldCorners();
  Vec2 size(glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0]));
  // Tested before the conversion, because turning NaN or infinity into an int is undefined.
  if (!IsFinite(size)) return glm::ivec2(kMinPixels);
  return glm::clamp(glm::ivec2(glm::round(size)), glm::ivec2(kMinPixels), glm::ivec2(kMaxPixels));
}

// Reuses the picture when its size still fits, else makes a new one of `size`.
bool Resize(std::shared_ptr<EditablePicture>& picture, glm::ivec2 size) {
  // The result tells the caller that the picture is new: it needs painting, and the image needs a
  // sprite made from it.
  if (picture && picture->Width() == size.x && picture->Height() == size.y) return false;
  picture = EditablePicture::Create(Picture(size.x, size.y, Color32{0, 0, 0, 255}), AtlasGroup::Interface);
  return true;
}

// Colours are sampled at pixel centres: a width of 4 asks for 0.125, 0.375, 0.625 and 0.875. Row 0
// holds the lowest second fraction.
void Paint(EditablePicture& picture, auto colorAt) {
  int w = picture.Width(), h = picture.Height();
  std::vector<Color> pixels(size_t(w) * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) pixels[size_t(y) * w + x] = colorAt((x + 0.5f) / w, (y + 0.5f) / h);
  picture.SetPixels({0, 0, w, h}, pixels);
  picture.Apply();
}

}  // namespace

Color ColorPicker::GetColor() const {
  return Color::FromHsv(hue_, saturation_, value_, alpha_);
}

// Raises no event, unlike a pick.
void ColorPicker::SetColor(Color color) {
  // One infinite or NaN channel makes the sum so too, so a single test covers all four.
  if (!std::isfinite(color.r + color.g + color.b + color.a)) {
    Log::Warningf("ColorPicker on {}: colour must be finite; kept the old one", Object().name);
    return;
  }
  Vec4 c = glm::clamp(color.ToVec4(), Vec4(0), Vec4(1));
  Hsv hsv = ToHsv({c.r, c.g, c.b, c.a});
  // Black has no saturation or hue of its own and grey has no hue, so the old ones are kept and
  // the markers do not jump. Setting mid grey after a blue of hue 2/3 gives saturation 0 but
  // leaves the hue at 2/3, ready for the next pick in the square.
  if (hsv.v > 0) {
    if (hsv.s > 0) hue_ = hsv.h;
    saturation_ = hsv.s;
  }
  value_ = hsv.v;
  alpha_ = c.a;
  ShowColor();
}

void ColorPicker::PickSaturationValue(Vec2 fraction) {
  // Clamping does not reliably remove NaN, so it is turned away first.
  if (!IsFinite(fraction)) return;
  fraction = glm::clamp(fraction, Vec2(0), Vec2(1));
  Picked(hue_, fraction.x, fraction.y);
}

void ColorPicker::PickHue(float fraction) {
  if (!std::isfinite(fraction)) return;
  Picked(std::clamp(fraction, 0.0f, 1.0f), saturation_, value_);
}

// The old colour is taken before the fields change, and the markers and preview are updated before
// the event, so listeners find the picker already showing the new colour. Moving the hue while the
// colour is black moves the marker without raising anything.
void ColorPicker::Picked(float hue, float saturation, float value) {
  Color before = GetColor();
  bool moved = hue != hue_ || saturation != saturation_ || value != value_;
  hue_ = hue;
  saturation_ = saturation;
  value_ = value;
  if (!moved) return;
  ShowColor();
  // The hue of black or grey changes nothing a caller can see.
  if (GetColor() != before) onColorChanged.Raise(GetColor());
}

void ColorPicker::ShowColor() {
  if (Image* p = preview.Get()) p->color = GetColor();
  if (RectTransform* m = saturationValueMarker.Get()) {
    // Anchors are fractions of the parent, so the marker, a child of the square, stays on its
    // colour when the square is resized.
    m->anchorMin = m->anchorMax = {saturation_, value_};
    m->anchoredPosition = Vec2(0);
  }
  if (RectTransform* m = hueMarker.Get()) {
    // The anchors span the bar's width, so the marker's sizeDelta adds to that width and sets its
    // height alone.
    m->anchorMin = {0, hue_};
    m->anchorMax = {1, hue_};
    m->anchoredPosition = Vec2(0);
  }
}

void ColorPicker::PaintSquare(glm::ivec2 pixels) {
  Pictures& p = pictures_.value;
  bool fresh = Resize(p.square, pixels);
  // An existing picture is repainted only when the hue differs from the one last painted;
  // saturation and value move just the marker.
  if (!p.square || (!fresh && p.squareHue == hue_)) return;
  float hue = hue_;
  Paint(*p.square, [hue](float s, float v) { return Color::FromHsv(hue, s, v); });
  p.squareHue = hue;
  if (fresh) saturationValueImage->sprite = p.square->MakeSprite();
}

void ColorPicker::PaintBar(glm::ivec2 pixels) {
  Pictures& p = pictures_.value;
  // The bar changes only along its height: one column is enough.
  if (!Resize(p.bar, {1, pixels.y}) || !p.bar) return;
  Paint(*p.bar, [](float, float h) { return Color::FromHsv(h, 1, 1); });
  hueImage->sprite = p.bar->MakeSprite();
}

// After the frame's picks, before layout and drawing: repaint what the size or hue made stale.
void ColorPicker::OnLateFrame() {
  if (Image* square = saturationValueImage.Get()) PaintSquare(PixelSize(square->Rect()));
  if (Image* bar = hueImage.Get()) PaintBar(PixelSize(bar->Rect()));
}

void ColorPickerArea::Pick(Vec2 screenPoint) {
  ColorPicker* p = picker.Get();
  RectTransform* rect = Get<RectTransform>();
  Vec2 local;
  if (!p || !rect || !rect->ScreenPointToLocalPoint(nullptr, screenPoint, &local)) return;
  UiRect r = rect->Rect();
  Vec2 size = r.Size();
  // Written as a negated test so that NaN sizes are turned away along with zero ones, before the
  // division.
  if (!(size.x > 0 && size.y > 0)) return;
  // With r.min (-100, -50) and size 200 x 100, the local point (50, 0) gives (0.75, 0.5). A point
  // outside gives a fraction beyond 0 to 1, which the picker clamps.
  Vec2 fraction = (local - r.min) / size;
  if (kind == Kind::SaturationValue)
    p->PickSaturationValue(fraction);
  else
    p->PickHue(fraction.y);
}

namespace {

// A light square with a dark edge, readable on any colour; it takes no touches.
SceneObject& Marker(const char* name, Ref<SceneObject> parent, Vec2 size) {
  SceneObject& edge = CreateUiObject(name, parent);
  edge.Get<RectTransform>()->sizeDelta = size;
  Image& dark = edge.Add<Image>();
  dark.color = Color(0.1f, 0.1f, 0.1f, 1);
  dark.raycastTarget = false;
  SceneObject& centre = CreateUiObject("Centre", edge.Self());
  RectTransform& rect = *centre.Get<RectTransform>();
  rect.Stretch();
  // A negative sizeDelta on a stretched rectangle insets it: a 22 unit marker keeps a 14 unit
  // light centre with 4 units of edge on each side.
  rect.sizeDelta = Vec2(-2 * kMarkerBorder);
  Image& light = centre.Add<Image>();
  light.raycastTarget = false;
  return edge;
}

// With sizeDelta at zero the area fills exactly the given fractions of its parent and resizes with
// it.
SceneObject& Area(const char* name, Ref<SceneObject> parent, Vec2 anchorMin, Vec2 anchorMax) {
  SceneObject& o = CreateUiObject(name, parent);
  RectTransform& rect = *o.Get<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = Vec2(0);
  o.Add<Image>();
  return o;
}

}  // namespace

ColorPicker& CreateColorPicker(std::string name, Ref<SceneObject> parent, Vec2 size, Color color) {
  SceneObject& root = CreateUiObject(std::move(name), parent);
  root.Get<RectTransform>()->sizeDelta = size;
  ColorPicker& picker = root.Add<ColorPicker>();

  // The parts lie side by side with gaps: at a width of 300 the square takes 0 to 210, the bar 222
  // to 252 and the preview 264 to 300.
  SceneObject& square = Area("SaturationValue", root.Self(), {0, 0}, {0.7f, 1});
  ColorPickerArea& squareArea = square.Add<ColorPickerArea>();
  squareArea.picker = Ref<ColorPicker>(&picker);
  picker.saturationValueImage = Ref<Image>(square.Get<Image>());
  picker.saturationValueMarker =
      Ref<RectTransform>(Marker("Marker", square.Self(), Vec2(kMarkerSide)).Get<RectTransform>());

  SceneObject& bar = Area("Hue", root.Self(), {0.74f, 0}, {0.84f, 1});
  ColorPickerArea& barArea = bar.Add<ColorPickerArea>();
  barArea.kind = ColorPickerArea::Kind::Hue;
  barArea.picker = Ref<ColorPicker>(&picker);
  picker.hueImage = Ref<Image>(bar.Get<Image>());
  picker.hueMarker = Ref<RectTransform>(
      Marker("Marker", bar.Self(), Vec2(kMarkerSide, kMarkerSide * 0.6f)).Get<RectTransform>());

  SceneObject& preview = Area("Preview", root.Self(), {0.88f, 0}, {1, 1});
  picker.preview = Ref<Image>(preview.Get<Image>());
  // Comes last because it writes to the preview and both markers, which must be connected by now.
  picker.SetColor(color);
  return picker;
}

}  // namespace kb
