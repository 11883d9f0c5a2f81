// Pixel: the wound model of one limb. Wounds, burns, rot, healing and the blinking eyes are drawn
// into the limb's own picture, pixel by pixel.
//
// A limb has three layer pictures of one size: skin (the limb intact), flesh (under the skin) and
// bone (under the flesh; transparent where there is no bone). The limb shows a working copy that
// starts as a copy of its sprite and is changed in place. The copy's alpha is each pixel's state:
//   1     skin, intact or shallowly wounded; counts as skin for the next hit
//   0.99  deep wound, flesh or bone showing (stored as 252/255, still "not 1, not above 0.99")
//   0     empty: outside the body or a hole cut by a deep wound; hits never touch it again
// The copy lives in an atlas page like any sprite, so a wounded limb still batches with the rest.
//
// Positions are world points; radius and thickness are in texture pixels; power is a plain number,
// up to 1 for a wound that stays in the flesh. Layers of another size than the copy read as
// transparent where they do not reach; a radius of 0 or less wounds nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/render/editable_picture.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace kb {

class HumanController;

class Pixel : public Component {
 public:
  static constexpr float kWoundAlpha = 0.99f;
  static constexpr int kHitsPerFrame = 5;  // hit operations a limb takes between two frames
  static constexpr float kBlinkPeriod = 0.3f;
  static constexpr int kBlinkChance = 40;  // a living head closes its eyes 1 tick in 40

  // The working copy, made at start; empty before and on a limb with no picture.
  ResetOnCopy<std::shared_ptr<EditablePicture>> texture;
  Sprite firstSprite;   // skin layer
  Sprite secondSprite;  // flesh layer
  Sprite thirdSprite;   // bone layer
  Sprite foolSprite;    // the limb's 1 April picture; may be empty
  int pixelsPerUnit = 100;
  bool canBlink = true;  // the eyes of this limb blink; false for good after a flash
  Vec2 hitPos{0};        // centre of the last hit or heal, texture pixels
  RectInt rec;           // (0, 0, width, height) of the shown picture
  // The layers as pictures, made from the sprites at start unless a mod has set them. They never
  // change afterwards, so clones share them.
  std::shared_ptr<const Picture> firstTexture, secondTexture, thirdTexture;
  Vec2 rotShift{0};                 // offset of this limb's rot pattern in the noise
  Color targetColor{0, 0, 0, 1};    // eyelid colour
  std::vector<Vec2> targetPixels;   // eye pixels of a head, texture pixels (truncated toward zero)
  Ref<HumanController> controller;  // found at start
  bool opened = true;               // the eyes are open
  int maxItterationsPerTick = 0;    // hit operations started in the frame `budgetFrame`
  uint64_t budgetFrame = 0;         // the budget starts afresh with each frame, without a callback

  static void DeclareMessages(Messages<Pixel>& m);

  // Hits. Each counts against the per-frame budget; the sixth and later in a frame do nothing.
  void Hit(Vec2 position, float power, float radius, float thickness);
  // A core (within the thickness) at full power and a ring at a third of it.
  void DirectHit(Vec2 position, float power, float radius, float thickness);
  // Power varies from pixel to pixel by up to `noise`.
  void AreaHit(Vec2 position, float power, float radius, float thickness, float noise);

  // Chars around a point toward darkened flesh, then darkened bone.
  void PointBurn(Vec2 position, float power, float radius, float thickness);
  // Chars a random quarter of the limb's pixels.
  void Burn(float power);
  // Paints the rot pattern for a threshold (0..0.4 in use) on top of what is there.
  void Rot(float scale);
  // Pulls changed pixels around the point back toward flesh, then skin.
  void Heal(Vec2 position, float power, float radius, float thickness);
  // Every kBlinkPeriod: the eyes of a head close now and then, and stay closed once it is dead.
  void blinkTick();
  void Blink();
  // The head was flashed: its black eye pixels turn white and it never blinks again.
  void Blind();

  // Uploads the working copy and shows it on the limb's sprite renderer.
  void Apply();
  // A new picture of the pixels of the sprite's rectangle; empty for an empty sprite.
  static Picture SpriteToTexture(const Sprite& sprite);

  void OnStart() override;

 private:
  // What the colours read of the limb's controller, taken once per operation rather than per pixel.
  struct LimbState {
    float rottenScale = 0;
    bool infected = false;
  };
  void ReadLimbState();
  bool TakeWorkingCopy(const Picture& source);
  bool Ready();  // there is a working copy, and it is the picture the limb shows
  float ShownPixelsPerUnit() const;
  bool TakeHitFromBudget();
  bool SetHitCentre(Vec2 position);
  Color Flesh(int x, int y) const;       // with the rot tint and the infection's colour
  Color PlainFlesh(int x, int y) const;  // with the infection's colour only
  Color InfectedFilter(Color c) const;
  bool EyePixel(Vec2 eye, int* x, int* y) const;
  void MirroredSet(int x, int y, Color c);
  void CloseEyes();
  void OpenEyes();
  Sprite shown_;                                // the sprite of the working copy, at the source's pivot
  const EditablePicture* shownFrom_ = nullptr;  // the working copy `shown_` was made of
  Vec2 pivot_{0.5f, 0.5f};
  LimbState limbState_;
};

}  // namespace kb
