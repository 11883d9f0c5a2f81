/*
 * Builds the pressable tile that stands for one map in the menu's list. The picture is a stack of
 * child images, with the theme at the back, the map's ground over it and, on the blade map, the
 * blade in front; two lines of text stand below. The components on the tile share the work of a
 * press: the preview reports it, the game scene component receives the map's key, and the scene
 * change runs last. The key travels as the name of the tile's object.
 */
#include "content/menu/map_tile.h"

#include "content/maps/map_art.h"
#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/blade_map_preview.h"
#include "shell/change_scene.h"
#include "shell/map_select_controller.h"

namespace kb {

namespace {

constexpr float kInset = 10;  // the frame's width around the picture
// 330 - 2 * 10 = 310 wide and 310 * 9 / 16 = 174.375 high. The silhouette's 320 x 180 pixels have
// the same 16:9 shape, so the ground is scaled without distortion.
constexpr float kPictureWidth = kMapTileWidth - 2 * kInset;
constexpr float kPictureHeight = kPictureWidth * 9 / 16;
constexpr int kSilhouettePixelsWide = 320, kSilhouettePixelsHigh = 180;
constexpr float kTitleSize = 34, kCaptionSize = 24;
constexpr float kBladeIconWidth = 130;  // canvas units, as long as the map's blade looks on the tile

// A child image covering the picture area at the tile's top.
Image& PictureLayer(Ref<SceneObject> tile, const char* name, const Sprite& sprite, Vec2 size, Vec2 centre) {
  // Children made later are drawn over earlier ones, so the order of calls to this helper is the
  // order of the layers.
  SceneObject& o = CreateUiObject(name, tile);
  RectTransform& rect = *o.Get<RectTransform>();
  // The anchor is the middle of the tile's top edge while the pivot is the image's own centre, so
  // centre.y is negative for a picture inside the tile.
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 1);
  rect.pivot = Vec2(0.5f, 0.5f);
  rect.sizeDelta = size;
  rect.anchoredPosition = centre;
  Image& image = o.Add<Image>();
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}

Text& TileText(Ref<SceneObject> tile, const char* name, std::string text, float size, Color color,
               float fromTop, float height) {
  SceneObject& o = CreateUiObject(name, tile);
  RectTransform& rect = *o.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = Vec2(0.5f, 1);
  // The pivot is the text's top edge, so fromTop is the distance from the tile's top down to the
  // line's box, given as a positive number.
  rect.pivot = Vec2(0.5f, 1);
  rect.sizeDelta = Vec2(kPictureWidth, height);
  rect.anchoredPosition = Vec2(0, -fromTop);
  Text& t = o.Add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = Alignment::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

Sprite Silhouette(const MapEntry& map) {
  // Moon maps get dust, the mountain, stairs and skate maps get rock, and any other type falls
  // through to grass. A new map type therefore shows grass until it is named here.
  const GroundLook& look = map.type == LevelNameType::Moon ? kDustLook
                           : map.type == LevelNameType::Mountain || map.type == LevelNameType::Stairs ||
                                   map.type == LevelNameType::Skate
                               ? kRockLook
                               : kGrassLook;
  return Sprite::FromPicture(SilhouettePicture(map.profile, map.extent, kSilhouettePixelsWide,
                                               kSilhouettePixelsHigh, look.soil, look.surface));
}

}  // namespace

// Nothing is kept between calls: each one builds another template, so the caller should hold on to
// the result.
Template MapTileTemplate(const MapEntry& map) {
  Ref<SceneObject> tileRef = World::Get().CreateDormant(map.key);
  SceneObject& tile = *tileRef;
  tile.SetLayer(kUiLayer);
  tile.Add<RectTransform>();
  tile.Get<RectTransform>()->sizeDelta = Vec2(kMapTileWidth, kMapTileHeight);
  ui::AddFrame(tile, ui::Theme::kButtonFrame);
  auto& button = tile.Add<kb::Button>();
  button.normalTint = ui::Theme::ButtonNormalTint();
  button.pressedTint = ui::Theme::ButtonPressedTint();
  LayoutElement& element = ui::LayoutOf(tile);
  element.minWidth = element.preferredWidth = kMapTileWidth;
  element.minHeight = element.preferredHeight = kMapTileHeight;

  auto& change = tile.Add<ChangeScene>();
  change.sceneName = "Game";
  auto& gameScene = tile.Add<ChangeGameScene>();
  auto& preview = tile.Add<LevelPreviewController>();
  preview.changeSceneScript = &change;

  const Vec2 pictureSize(kPictureWidth, kPictureHeight);
  const Vec2 pictureCentre(0, -kInset - kPictureHeight / 2);
  // The theme layer starts with an empty sprite and is handed to the preview controller as its
  // levelBG. It must be made before the ground, or it would cover it.
  preview.levelBG = &PictureLayer(tile.Self(), "Theme", Sprite(), pictureSize, pictureCentre);
  PictureLayer(tile.Self(), "Ground", Silhouette(map), pictureSize, pictureCentre);
  if (map.type == LevelNameType::Blade) {
    // The blade over its ground, at the height it turns at on the map.
    const float hubAbove = pictureSize.y * (0.22f + 0.55f * 0.5f) - pictureSize.y / 2;
    // The icon is 130 x 10.4 units. hubAbove is 174.375 * 0.495 - 87.1875, about -0.87, so the
    // blade's centre lies about half a unit below the picture's.
    Image& blade = PictureLayer(tile.Self(), "Blade", BladeIconSprite(int(kBladeIconWidth)),
                                Vec2(kBladeIconWidth, kBladeIconWidth / 20 * 1.6f),
                                pictureCentre + Vec2(0, hubAbove * 0.6f));
    blade.Object().Add<BladeMapPreview>();
  }
  // The picture ends 184.375 units down, so the title starts at 188.375 and the caption at
  // 232.375. The caption's box ends at 266.375, just inside the tile's 270.
  const float textTop = kInset + kPictureHeight + 4;
  TileText(tile.Self(), "Title", map.key, kTitleSize, ui::Theme::TextColor(), textTop, 46).bold = true;
  TileText(tile.Self(), "Caption", map.caption, kCaptionSize, ui::Theme::DimTextColor(), textTop + 44, 34);

  // The level-start report and the key go with the tile's own name, which Init set to the map key.
  Ref<LevelPreviewController> previewRef = &preview;
  Ref<ChangeGameScene> gameSceneRef = &gameScene;
  Ref<ChangeScene> changeRef = &change;
  button.onClick.Subscribe([previewRef, gameSceneRef, changeRef] {
    // A press while the scene change is already running is dropped, so a double tap does not
    // report the level start twice.
    if (!previewRef || changeRef->Changing()) return;
    previewRef->OnButton();
    gameSceneRef->ChangeSceneType(previewRef->Object().name);
    changeRef->Change();
  });
  return World::Get().MakeTemplate(tileRef);
}

}  // namespace kb
