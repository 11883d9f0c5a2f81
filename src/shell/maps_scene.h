// The menu's backdrop: a strip of wide pictures, each with a two-digit number, scrolling left
// behind everything on real time (it moves while the world is paused). A tile that leaves on the
// left comes back on the right with a new picture and number; no two pictures in a row are alike.
#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace kb {

class Image;

class GateNumbersMenu : public Component {
 public:
  static constexpr float kDigitScale = 3.25f;  // canvas units per digit-sprite pixel

  Ref<Image> Dec, Num;          // tens and units
  std::vector<Sprite> sprites;  // index = digit

  // Shows 0..99 (clamped) as two digits.
  void ChangeNum(int num);
};

class MapsScene : public Component {
 public:
  static constexpr float kTileAspect = 2.8016417f;  // tile width per tile height

  std::vector<Sprite> sprites;
  std::vector<Sprite> rareSprites;  // one draw in ten comes from here
  std::vector<Ref<GateNumbersMenu>> gateNumbersMenus;
  std::vector<Ref<Image>> images;  // the tiles
  Template gateTemplate;           // one tile: an Image and a GateNumbersMenu
  Ref<Image> backGround;           // the plain fill behind the tiles
  float speed = 50;                // canvas units per second
  int maxImgs = 4;
  float canvasHeight = 1080;
  Sprite lastSprite;

  void OnStart() override;
  void OnFrame() override;
  // A random picture other than the last one handed out (the same one again only when there is no
  // other to give).
  Sprite GetRandomSprite();

 private:
  float TileWidth() const { return canvasHeight * kTileAspect; }
};

}  // namespace kb
