/*
 * Builds the three backdrop themes, each as a template for the game and as a small preview sprite
 * for the menu. Both forms take their colours and hill shapes from the same look functions, which
 * differ just in the size asked for. Layer, Sky and Band hang pictures under a dormant root, and
 * the root becomes a template once its controller has what it needs. Results are kept in statics
 * and made again when those test empty. Templates are stacked by sorting order, previews by the
 * order of painting.
 */
#include "content/maps/themes.h"

#include "content/maps/backdrop_art.h"
#include "core/backdrop/backdrop.h"
#include "platform/render/sprite_renderer.h"
#include "shell/level_background_controller.h"

namespace kb {

namespace {

// World units around the theme's origin (the map's ground level, centred on the map).
constexpr float kBackdropWidth = 3000;  // wider than the widest map's travel
constexpr float kSkyBottom = -20;       // under the ground: a zoomed-out view never sees its edge
constexpr float kSkyHeight = 260;       // over the highest peak
constexpr int kSkyRows = 256;           // enough steps that the gradient shows no bands
constexpr float kHillsFoot = -0.4f;     // under the grass, so no gap shows between them
// Lower numbers are drawn further back, from the sky at -50 to the front hills at -10. New layers
// must fit into this sequence, since the backdrop layers share one sorting layer.
constexpr int kSkyOrder = -50, kStarsOrder = -45, kPlanetOrder = -42, kCloudsOrder = -40;
constexpr int kBackOrder = -30, kMiddleOrder = -20, kFrontOrder = -10;
// Shares of the camera's sideways travel that the default theme's hills follow (a negative
// parallax: they trail the camera), so the far ones seem further away than the near ones.
constexpr float kFarHillsParallax = -0.4f, kNearHillsParallax = -0.2f;

// For layers that move by themselves; the hills theme hands its layers to its controller instead.
void Trails(Ref<SceneObject> layer, float parallax) {
  layer->Add<Paralax>().paralaxEffect = parallax;
}

// The common base of the picture layers. It returns the renderer so that Sky and Band can go on to
// set the draw mode and size.
SpriteRenderer& Layer(Ref<SceneObject> theme, const char* name, const Picture& picture, Vec2 pivot, Vec2 at,
                      int order) {
  Ref<SceneObject> layer = World::Get().Create(name, theme);
  layer->SetLocalPosition(Vec3(at, 0));
  auto& renderer = layer->Add<SpriteRenderer>();
  renderer.sprite = Sprite::FromPicture(picture, pivot);
  renderer.sortingLayer = "Background";
  renderer.orderInLayer = order;
  return renderer;
}

Ref<SceneObject> Sky(Ref<SceneObject> theme, Color horizon, Color zenith) {
  // The pivot is the middle of the lower edge, so the sky grows upwards from kSkyBottom: y = -20
  // to 240, and 1500 units to either side.
  SpriteRenderer& sky =
      Layer(theme, "Sky", SkyPicture(kSkyRows, horizon, zenith), {0.5f, 0}, {0, kSkyBottom}, kSkyOrder);
  sky.drawMode = SpriteDrawMode::Sliced;  // one pixel column stretched over the whole backdrop
  sky.size = Vec2(kBackdropWidth, kSkyHeight);
  return sky.Object().Self();
}

// `y` is where the band's foot stands, because the pivot lies on the picture's lower edge.
Ref<SceneObject> Band(Ref<SceneObject> theme, const char* name, const Picture& picture, float y, int order) {
  SpriteRenderer& band = Layer(theme, name, picture, {0.5f, 0}, {0, y}, order);
  band.drawMode = SpriteDrawMode::Tiled;
  // The height stays that of one tile, so the picture repeats sideways and never stacks.
  band.size = Vec2(kBackdropWidth, band.sprite.Size().y);
  return band.Object().Self();
}

// ---- the looks, shared by the templates and the menu's previews ----

const Color kDayHorizon = Color::FromHex("#b1c2c9"), kDayZenith = Color::FromHex("#5f84a3");
const Color kWarmHorizon = Color::FromHex("#d8cfb4"), kWarmZenith = Color::FromHex("#6f96b3");
const Color kSpaceHorizon = Color::FromHex("#1e2430"), kSpaceZenith = Color::FromHex("#07090e");

// The seed is fixed, so the same size gives the same hills each time. The sizes are parameters
// because the preview needs a far smaller picture.
HillsLook FarBlueHills(int width, int height) {
  return {.width = width,
          .height = height,
          .meanHeight = 0.5f,
          .roughness = 0.3f,
          .ridges = 1,
          .top = Color::FromHex("#8fa5b3"),
          .bottom = Color::FromHex("#a2b3bb"),
          .rim = Color::FromHex("#a6b9c4"),
          .seed = 11};
}
HillsLook NearGreyHills(int width, int height) {
  return {.width = width,
          .height = height,
          .meanHeight = 0.45f,
          .roughness = 0.25f,
          .ridges = 2,
          .top = Color::FromHex("#7b9184"),
          .bottom = Color::FromHex("#8a9c8f"),
          .rim = Color::FromHex("#91a797"),
          .speckle = 0.2f,
          .seed = 23};
}
// `layer` must be 0, 1 or 2, from back to front, as it indexes the colour tables unchecked. Nearer
// layers are lower, rougher and have more ridges: the mean height goes 0.55, 0.47, 0.39 and the
// ridges 1, 2, 3. The seed changes too, 31, 48, 65, so that the outlines differ.
HillsLook GreenHills(int layer, int width, int height) {
  static const char* kTops[] = {"#9fb3b0", "#86a47c", "#6f8f5e"};
  static const char* kBottoms[] = {"#b0c0bb", "#95ad89", "#7d9a6a"};
  static const char* kRims[] = {"#b4c6c1", "#9dba8e", "#86a871"};
  return {.width = width,
          .height = height,
          .meanHeight = 0.55f - 0.08f * float(layer),
          .roughness = 0.22f + 0.04f * float(layer),
          .ridges = 1 + layer,
          .top = Color::FromHex(kTops[layer]),
          .bottom = Color::FromHex(kBottoms[layer]),
          .rim = Color::FromHex(kRims[layer]),
          .speckle = layer == 0 ? 0 : 0.15f,
          .seed = uint32_t(31 + 17 * layer)};
}
// Shared by the moon theme's template and its preview.
HillsLook GreyRidges(int width, int height) {
  return {.width = width,
          .height = height,
          .meanHeight = 0.4f,
          .roughness = 0.35f,
          .ridges = 2,
          .top = Color::FromHex("#5b5e63"),
          .bottom = Color::FromHex("#6e7176"),
          .rim = Color::FromHex("#8d9096"),
          .seed = 47};
}
Picture Clouds(int width, int height, int count) {
  return CloudsPicture(width, height, count, Color::FromHex("#f4f1ea"), Color::FromHex("#cfd3d6"), 5);
}
Picture Earth(int diameter) {
  return PlanetPicture(diameter, Color::FromHex("#3f6fa8"), Color::FromHex("#0d1522"),
                       Color::FromHex("#5d8a52"), 9);
}

// A picture for a tile: the sky, then each band over it from its foot.
Picture SkyFilled(Color horizon, Color zenith) {
  // Made exactly as tall as the preview, so each row of the column fills the same row of the tile.
  const Picture column = SkyPicture(kPreviewHeight, horizon, zenith);
  Picture sky(kPreviewWidth, kPreviewHeight);
  for (int y = 0; y < kPreviewHeight; y++)
    for (int x = 0; x < kPreviewWidth; x++) sky.Set(x, y, column.At(0, y));
  return sky;
}

Sprite PreviewSprite(const Picture& picture) {
  return Sprite::FromPicture(picture);
}

}  // namespace

Template DefaultThemeTemplate() {
  static Template theme;
  if (theme) return theme;
  Ref<SceneObject> root = World::Get().CreateDormant("Default theme");
  // The controller is what makes this root a level background; each theme uses its own type of it.
  root->Add<DefaultLevelBackgroundController>().backGroundTiling = 0;
  Sky(root, kDayHorizon, kDayZenith);
  // The far band trails the camera by twice the share of the near one. The tiles are 1800 and 1400
  // pixels wide, so their repeats do not fall together from one tile to the next.
  Trails(Band(root, "Far hills", HillsPicture(FarBlueHills(1800, 320)), kHillsFoot, kBackOrder),
         kFarHillsParallax);
  Trails(Band(root, "Near hills", HillsPicture(NearGreyHills(1400, 160)), kHillsFoot, kMiddleOrder),
         kNearHillsParallax);
  theme = World::Get().MakeTemplate(root);
  return theme;
}

Template HillsThemeTemplate() {
  static Template theme;
  if (theme) return theme;
  Ref<SceneObject> root = World::Get().CreateDormant("Hills theme");
  // Keep this reference until the layers are made: the controller moves the bands and has to be
  // told which is which before the template is taken.
  auto& hills = root->Add<HillsLevelBackgroundController>();
  hills.backGroundTiling = 0;
  Sky(root, kWarmHorizon, kWarmZenith);
  // The clouds' foot is 7 units above the theme's origin, while the hills start just under it.
  hills.cloudsLayer = Band(root, "Clouds", Clouds(2000, 220, 9), 7, kCloudsOrder);
  hills.backLayer = Band(root, "Back hills", HillsPicture(GreenHills(0, 1800, 360)), kHillsFoot, kBackOrder);
  hills.middleLayer =
      Band(root, "Middle hills", HillsPicture(GreenHills(1, 1500, 220)), kHillsFoot, kMiddleOrder);
  hills.frontLayer =
      Band(root, "Front hills", HillsPicture(GreenHills(2, 1200, 120)), kHillsFoot, kFrontOrder);
  theme = World::Get().MakeTemplate(root);
  return theme;
}

Template MoonThemeTemplate() {
  static Template theme;
  if (theme) return theme;
  Ref<SceneObject> root = World::Get().CreateDormant("Moon theme");
  auto& moon = root->Add<MoonLevelBackgroundController>();
  moon.backGroundTiling = 0;
  Sky(root, kSpaceHorizon, kSpaceZenith);
  // The stars: a coarse tile (few pixels per unit) that the controller scales with the zoom.
  constexpr float kStarsPixelsPerUnit = 2;
  // Built by hand, because Layer offers no choice of pixels per unit. At 2 pixels per unit a 128 x
  // 70 tile covers 64 x 35 units, so the 512-unit field is 8 tiles wide.
  Ref<SceneObject> stars = World::Get().Create("Stars", root);
  auto& starsPicture = stars->Add<SpriteRenderer>();
  starsPicture.sprite = Sprite::FromPicture(StarsPicture(128, 70, 3), {0.5f, 0.5f}, kStarsPixelsPerUnit);
  starsPicture.drawMode = SpriteDrawMode::Tiled;
  starsPicture.size = Vec2(512, 256);
  starsPicture.sortingLayer = "Background";
  starsPicture.orderInLayer = kStarsOrder;
  moon.starsRectTransform = stars;
  // Must follow the assignment of the size above, which it copies as the controller's record of
  // the field.
  moon.starFieldSize = starsPicture.size;
  // Placed by its centre, 9 units left of the theme's origin. The catalogue puts that origin 6
  // units right of the camera's start, so the Earth appears 3 units left of it.
  Layer(root, "Earth", Earth(160), {0.5f, 0.5f}, {-9, 7.5f}, kPlanetOrder);
  Band(root, "Far ridges", HillsPicture(GreyRidges(1600, 200)), kHillsFoot, kBackOrder);
  theme = World::Get().MakeTemplate(root);
  return theme;
}

Sprite DefaultThemePreview() {
  static Sprite preview;
  if (preview) return preview;
  // The sky covers the whole tile and must come first; the far hills follow, and the lower near
  // hills are painted over them.
  Picture picture = SkyFilled(kDayHorizon, kDayZenith);
  Compose(picture, HillsPicture(FarBlueHills(kPreviewWidth, 110)));
  Compose(picture, HillsPicture(NearGreyHills(kPreviewWidth, 60)));
  preview = PreviewSprite(picture);
  return preview;
}

Sprite HillsThemePreview() {
  static Sprite preview;
  if (preview) return preview;
  Picture picture = SkyFilled(kWarmHorizon, kWarmZenith);
  Compose(picture, Clouds(kPreviewWidth, 90, 3), 0, 80);
  // Back to front, with heights of 120, 85 and 50 pixels, so each nearer layer leaves the tops of
  // those behind it in view.
  for (int layer = 0; layer < 3; layer++)
    Compose(picture, HillsPicture(GreenHills(layer, kPreviewWidth, 120 - 35 * layer)));
  preview = PreviewSprite(picture);
  return preview;
}

Sprite MoonThemePreview() {
  static Sprite preview;
  if (preview) return preview;
  Picture picture = SkyFilled(kSpaceHorizon, kSpaceZenith);
  const Picture stars = StarsPicture(128, 40, 3);
  // Steps by the picture's own width, so the copies meet edge to edge across the tile.
  for (int x = 0; x < kPreviewWidth; x += stars.width) Compose(picture, stars, x, 60);
  // After the stars, so that the disc hides those behind it; the ridges come last, in front of
  // both.
  Compose(picture, Earth(44), 40, 110);
  Compose(picture, HillsPicture(GreyRidges(kPreviewWidth, 70)));
  preview = PreviewSprite(picture);
  return preview;
}

}  // namespace kb
