/*
 * Paints pictures pixel by pixel and wraps the blade and its post as sprites. BladePicture is the
 * shared painter: BladeSprite keeps its full-size result in a static, while BladeIconSprite paints
 * afresh on each call. Row 0 is the foot of a picture, so light and ground height both rise with
 * y. SilhouettePicture works apart from these and returns a bare Picture.
 */
#include "content/maps/map_art.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

const Color kSteelLight = Color::FromHex("#c9ced3"), kSteelDark = Color::FromHex("#7d848b");
const Color kSteelEdge = Color::FromHex("#4a5057"), kHub = Color::FromHex("#5c636a");
constexpr int kBladePixelsLong = 700, kBladePixelsThick = 26;  // 50 px per unit: 14 x 0.52

Picture BladePicture(int length, int thick) {
  Picture blade(length, thick);
  const float hubRadius = float(thick) * 1.0f;
  for (int y = 0; y < thick; y++)
    for (int x = 0; x < length; x++) {
      // Tapered tips: the blade narrows over its last tenth at each end.
      const float fromEnd = float(std::min(x, length - 1 - x)) / (float(length) * 0.1f);
      // At the very tip the half thickness is 35% of the full one, 4.55 px for a 26 px blade; it
      // reaches the full 13 px a tenth of the length in.
      const float half = float(thick) / 2 * std::min(1.0f, 0.35f + 0.65f * fromEnd);
      const float dy = std::abs(float(y) + 0.5f - float(thick) / 2);
      if (dy > half) continue;
      Color c = Lerp(kSteelDark, kSteelLight, float(y) / float(thick));  // lit from above
      if (half - dy < 1.5f) c = kSteelEdge;
      const float hub = std::hypot(float(x) - float(length) / 2, float(y) - float(thick) / 2);
      // The hub's radius equals the blade's whole thickness, so the rows skipped above cut the
      // disc to a band. It comes last to cover the edge line.
      if (hub < hubRadius) c = hub > hubRadius - 2 ? kSteelEdge : kHub;
      blade.Set(x, y, c.To32());
    }
  return blade;
}

}  // namespace

Sprite BladeSprite() {
  static Sprite sprite;
  if (!sprite) sprite = Sprite::FromPicture(BladePicture(kBladePixelsLong, kBladePixelsThick));
  return sprite;
}

// A length of 200 gives a thickness of 10; a length of 100 would give 5, so the minimum of 6
// applies.
Sprite BladeIconSprite(int lengthPixels) {
  return Sprite::FromPicture(BladePicture(lengthPixels, std::max(6, lengthPixels / 20)));
}

Sprite BladePostSprite() {
  static Sprite sprite;
  if (sprite) return sprite;
  constexpr int kWidth = 40, kHeight = 12;
  Picture post(kWidth, kHeight);
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++) {
      Color c =
          Lerp(Color::FromHex("#6b6259"), Color::FromHex("#8e8478"), 1 - float(x) / kWidth);  // lit left
      if (x < 2 || x >= kWidth - 2) c = Color::FromHex("#4b443d");
      post.Set(x, y, c.To32());
    }
  // Sliced along its height: the middle rows stretch, the dark sides keep their width.
  sprite = Sprite::FromPicture(post, {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit, SpriteBorder{2, 4, 2, 4});
  return sprite;
}

Picture SilhouettePicture(const std::vector<Vec2>& profile, Vec2 extent, int width, int height, Color soil,
                          Color surface) {
  Picture picture(width, height);
  if (profile.size() < 2 || extent.x <= 0) return picture;
  // The ground's zero line sits low; tall maps are squeezed so their top stays in the picture.
  const float unitsPerPixel =
      std::max(extent.x / float(width), std::max(extent.y, 1.0f) / (float(height) * 0.55f));
  const float zeroRow = float(height) * 0.22f;
  // Moves forward only, as the columns do, so the profile must run from left to right.
  size_t segment = 0;
  for (int x = 0; x < width; x++) {
    const float wx = (float(x) + 0.5f) * extent.x / float(width);
    while (segment + 2 < profile.size() && profile[segment + 1].x < wx) segment++;
    const Vec2 a = profile[segment], b = profile[segment + 1];
    // A vertical step has no width to divide by, so its end height is taken. Columns beyond the
    // last point keep that point's height.
    const float t = b.x > a.x ? std::clamp((wx - a.x) / (b.x - a.x), 0.0f, 1.0f) : 1;
    const float wy = a.y + (b.y - a.y) * t;
    // Ground far below the zero line still gets one row.
    const int top = std::clamp(int(zeroRow + wy / unitsPerPixel), 1, height);
    for (int y = 0; y < top; y++) {
      const Color c = y >= top - 3 ? surface : Lerp(soil * 0.8f, soil, float(y) / float(top));
      picture.Set(x, y, Color(c.r, c.g, c.b, 1).To32());
    }
  }
  return picture;
}

}  // namespace kb
