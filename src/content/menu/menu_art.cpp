/*
 * Draws the menu's pictures in code and keeps them for the life of the program. A panorama is
 * painted from back to front on one picture: sky, then stars or clouds, then hills, then the map's
 * own ground. The maps are split by type, Moon maps going to the rare set by night and the others
 * to the usual set by day. The digits come from a small table of cells, enlarged and outlined
 * pixel by pixel. Each public function fills its list on the first call and then returns the same
 * one.
 */
#include "content/menu/menu_art.h"

#include "content/maps/backdrop_art.h"
#include "content/maps/map_art.h"
#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "shell/maps_scene.h"

namespace kb {

namespace {

constexpr int kPanoramaHeight = 180;
constexpr int kPanoramaWidth = int(kPanoramaHeight * MapsScene::kTileAspect);

// Large generated pictures go to the game's pages: the interface's own pages stay for its frames,
// icons and glyphs, so that its panels keep batching.
Sprite MenuSprite(const Picture& picture) {
  return Sprite::FromPicture(picture);
}

Picture Sky(Color horizon, Color zenith) {
  // The sky changes only with height, so one column is generated and copied across the whole
  // width.
  const Picture column = SkyPicture(kPanoramaHeight, horizon, zenith);
  Picture sky(kPanoramaWidth, kPanoramaHeight);
  for (int y = 0; y < kPanoramaHeight; y++)
    for (int x = 0; x < kPanoramaWidth; x++) sky.Set(x, y, column.At(0, y));
  return sky;
}

Picture Panorama(const MapEntry& map, bool night, uint32_t seed) {
  Picture picture = night ? Sky(Color::FromHex("#1e2430"), Color::FromHex("#07090e"))
                          : Sky(Color::FromHex("#b1c2c9"), Color::FromHex("#5f84a3"));
  if (night) {
    const Picture stars = StarsPicture(128, 30, seed);
    // One field of stars is repeated side by side, each copy starting where the last one ended.
    for (int x = 0; x < kPanoramaWidth; x += stars.width) Compose(picture, stars, x, 60);
  } else {
    Compose(picture,
            CloudsPicture(kPanoramaWidth, 70, 2, Color::FromHex("#f4f1ea"), Color::FromHex("#cfd3d6"), seed),
            0, 100);
  }
  // The hills use the same seed as the stars or clouds, so one number varies the whole panorama.
  const HillsLook hills{.width = kPanoramaWidth,
                        .height = 100,
                        .meanHeight = 0.5f,
                        .roughness = 0.3f,
                        .ridges = 1,
                        .top = Color::FromHex(night ? "#3c4048" : "#8fa5b3"),
                        .bottom = Color::FromHex(night ? "#474b53" : "#a2b3bb"),
                        .rim = Color::FromHex(night ? "#5a5e66" : "#a6b9c4"),
                        .seed = seed};
  Compose(picture, HillsPicture(hills));
  // The ground's look follows day or night only, not the map's type, so a mountain map has grass
  // here although its tile in the list shows rock.
  const GroundLook& look = night ? kDustLook : kGrassLook;
  Picture ground =
      SilhouettePicture(map.profile, map.extent, kPanoramaWidth, kPanoramaHeight, look.soil, look.surface);
  Compose(picture, ground);
  return picture;
}

// 3 x 5 cells per digit, top row first; '#' is lit.
constexpr const char* kDigitRows[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
constexpr int kCell = 8;  // pixels per cell: the digits stay crisp when the menu scales them

Picture DigitPicture(int digit) {
  // One pixel of dark outline round the lit cells, so the number reads on any picture.
  Picture picture(3 * kCell + 2, 5 * kCell + 2);
  const Color lit = Color::FromHex("#f2f0ea"), outline = Color::FromHex("#26282e");
  // Picture rows count from the bottom and the table's from the top, hence 4 - cy: the bottom row
  // of cells, cy = 0, reads table row 4. Cells outside the 3 x 5 grid count as unlit.
  auto litAt = [&](int cx, int cy) {
    return cx >= 0 && cy >= 0 && cx < 3 && cy < 5 && kDigitRows[digit][4 - cy][cx] == '#';
  };
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++) {
      const int cx = (x - 1) / kCell, cy = (y - 1) / kCell;
      // The bounds are tested on the pixel as well, because integer division rounds towards zero:
      // at x = 0, (0 - 1) / 8 gives cell 0, and the border would light up with it.
      const bool inside = x >= 1 && y >= 1 && x <= 3 * kCell && y <= 5 * kCell && litAt(cx, cy);
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; dy++)
        for (int dx = -1; dx <= 1 && !near; dx++) {
          const int nx = x + dx - 1, ny = y + dy - 1;
          // A pixel is near when it or one of its eight neighbours is lit. In the top row of "1",
          // x = 8 falls in unlit cell 0, but its neighbour x = 9 falls in lit cell 1, so x = 8
          // becomes outline.
          near = nx >= 0 && ny >= 0 && nx < 3 * kCell && ny < 5 * kCell && litAt(nx / kCell, ny / kCell);
        }
      if (inside)
        picture.Set(x, y, lit.To32());
      else if (near)
        picture.Set(x, y, outline.To32());
    }
  return picture;
}

}  // namespace

const std::vector<Sprite>& BackdropPictures() {
  static std::vector<Sprite> pictures;
  if (!pictures.empty()) return pictures;
  // Seeds run 100, 101 and so on over the maps that are not Moon maps, so a map inserted in the
  // middle of the entries changes the clouds and hills of those after it.
  uint32_t seed = 100;
  for (const MapEntry& map : MapEntries())
    if (map.type != LevelNameType::Moon) pictures.push_back(MenuSprite(Panorama(map, false, seed++)));
  return pictures;
}

const std::vector<Sprite>& RareBackdropPictures() {
  static std::vector<Sprite> pictures;
  if (!pictures.empty()) return pictures;
  for (const MapEntry& map : MapEntries())
    if (map.type == LevelNameType::Moon) pictures.push_back(MenuSprite(Panorama(map, true, 7)));
  return pictures;
}

const std::vector<Sprite>& DigitSprites() {
  static std::vector<Sprite> digits;
  if (!digits.empty()) return digits;
  // Pushed in ascending order, since callers use the digit itself as the index.
  for (int d = 0; d < 10; d++) digits.push_back(MenuSprite(DigitPicture(d)));
  return digits;
}

}  // namespace kb
