// The wound model on a fixture limb: hits cut through skin to flesh to bone, burns char, rot tints,
// heals restore, eyes blink and go blind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/global_setting.h"
#include "wound_fixture.h"

namespace kb {

namespace {

// Wounds, burns, rots and heals a small limb of 12 by 20 pixels and compares single pixels with
// the skin colour it started from. PixelPoint turns a picture coordinate into the world point the
// model takes, At reads the working picture and Shown reads what the renderer displays, so a
// change can be checked as made and as visible. The skin's empty corner is left out of most loops,
// since it has no colour to change. The model limits its hits per frame, so tests that need more
// run a frame in between. The eye tests build a head from the same limb and drive its blinking by
// hand.
class PixelTest : public WoundTest {};

const Color kSkinColor(Color32{230, 190, 150, 255});  // the fixture's skin

TEST_F(PixelTest, StartShowsAWorkingCopyOfTheSkin) {
  SceneObject& limb = MakeLimb();
  Pixel& pixel = *limb.Get<Pixel>();
  ASSERT_TRUE(pixel.texture.value);
  EXPECT_EQ(pixel.rec, (RectInt{0, 0, kWidth, kHeight}));
  EXPECT_TRUE(Same(At(limb, 3, 3), kSkinColor));
  EXPECT_EQ(At(limb, 0, kHeight - 1).a, 0) << "the skin's empty corner stays empty";
  EXPECT_TRUE(Same(Shown(limb, 3, 3), kSkinColor));
  // The copy must keep the skin's pixels per unit, or the limb would change its size in the world.
  EXPECT_EQ(limb.Get<SpriteRenderer>()->sprite.PixelsPerUnit(), kPpu);
}

TEST_F(PixelTest, AMirroredOrTurnedLimbIsWoundedWhereTheHitLands) {
  SceneObject& limb = MakeLimb();
  limb.SetLocalScale(Vec3(-1, 1, 1));
  // Under the mirrored scale world 0.3 is local -0.3. At 10 pixels a unit that is 3 pixels left of
  // the centre (6, 10), hence (3, 10).
  limb.Get<Pixel>()->Hit(Vec2(0.3f, 0), 1, 2, 0);  // right of the centre: the picture's left, mirrored
  EXPECT_EQ(limb.Get<Pixel>()->hitPos, Vec2(3, 10));
  limb.SetLocalScale(Vec3(1, 1, 1));
  limb.SetAngle(90);  // the picture's top now points left
  // With the limb turned by 90 degrees, world (-0.5, 0) is local (0, 0.5), five pixels above the
  // centre: (6, 15). The turn brings rounding, so the result is compared with a tolerance.
  limb.Get<Pixel>()->Hit(Vec2(-0.5f, 0), 1, 2, 0);
  EXPECT_NEAR(limb.Get<Pixel>()->hitPos.x, 6, 1e-4f);
  EXPECT_NEAR(limb.Get<Pixel>()->hitPos.y, 15, 1e-4f);
}

TEST_F(PixelTest, ACopyOfAWoundedLimbKeepsTheWoundsInAPictureOfItsOwn) {
  SceneObject& limb = MakeLimb();
  limb.Get<Pixel>()->Hit(PixelPoint(3, 5), 3, 4, 0);
  Color wound = At(limb, 3, 5);
  ASSERT_FALSE(Same(wound, kSkinColor));
  Ref<SceneObject> copy = World::Get().Instantiate(limb, {}, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  // The copy's wound model starts in this frame and makes its own picture. With a shared one, a
  // hit on either limb would show on both.
  World::Get().Frame(1.0f / 60);
  ASSERT_TRUE(copy->Get<Pixel>()->texture.value);
  EXPECT_NE(copy->Get<Pixel>()->texture.value, limb.Get<Pixel>()->texture.value);
  EXPECT_TRUE(Same(At(*copy, 3, 5), wound));
  // The copy stands 5 units to the right, so the point is shifted with it. Pixel (8, 14) is about
  // 10 pixels from the first wound at (3, 5), beyond its radius of 4, so it was still plain skin.
  copy->Get<Pixel>()->Hit(Vec2(5, 0) + PixelPoint(8, 14), 3, 4, 0);
  EXPECT_FALSE(Same(At(*copy, 8, 14), kSkinColor));
  EXPECT_TRUE(Same(At(limb, 8, 14), kSkinColor)) << "the original is untouched";
  EXPECT_TRUE(Same(Shown(limb, 8, 14), kSkinColor));
}

TEST_F(PixelTest, APictureThatReplacesTheLimbsOwnIsWoundedFromThenOn) {
  SceneObject& limb = MakeLimb();
  const Color32 grey{180, 180, 180, 255};
  // Only the renderer is told of the new picture; the wound model has to notice it at the next
  // hit.
  limb.Get<SpriteRenderer>()->sprite = Layer(grey);  // a greyed head, say
  limb.Get<Pixel>()->Hit(PixelPoint(6, 10), 1, 3, 0);
  // (1, 1) is about 10 pixels from the hit, beyond its radius of 3, so it must be the new grey
  // exactly.
  EXPECT_TRUE(Same(Shown(limb, 1, 1), Color(grey))) << "not painted over with the old picture";
  EXPECT_FALSE(Same(Shown(limb, 6, 10), Color(grey))) << "and wounded";
}

TEST_F(PixelTest, ShallowHitMovesSkinTowardFleshOnlyWithinItsRadius) {
  SceneObject& limb = MakeLimb();
  const float radius = 4;
  limb.Get<Pixel>()->Hit(PixelPoint(6, 10), 1, radius, 0);
  EXPECT_EQ(limb.Get<Pixel>()->hitPos, Vec2(6, 10));
  int reddened = 0;
  for (int x = 0; x < kWidth; x++)
    for (int y = 0; y < kHeight; y++) {
      if (Corner(x, y)) continue;
      Color c = At(limb, x, y);
      EXPECT_EQ(c.a, 1) << "power 1 stays in the flesh at " << x << "," << y;
      // Outside the radius nothing may change. Inside it a pixel may change or stay, so only the
      // total is tested: more than 10 of the roughly 45 pixels closer than 4.
      if (glm::length(Vec2(x, y) - Vec2(6, 10)) >= radius) {
        EXPECT_TRUE(Same(c, kSkinColor)) << x << "," << y;
      } else if (!Same(c, kSkinColor)) {
        reddened++;
        EXPECT_LE(c.g, kSkinColor.g) << "toward the red flesh";
      }
    }
  EXPECT_GT(reddened, 10);
  EXPECT_TRUE(Same(Shown(limb, 6, 10), At(limb, 6, 10))) << "the hit is shown at once";
}

TEST_F(PixelTest, DeepHitShowsBoneOrCutsAHoleWhereThereIsNone) {
  SceneObject& limb = MakeLimb();
  const float power = 3, radius = 6;
  // Pixels closer than r (1 - 1/P) = 4 to the centre are deep: bone where the bone layer has it.
  limb.Get<Pixel>()->Hit(PixelPoint(6, 10), power, radius, 0);
  for (int x = 0; x < kWidth; x++)
    for (int y = 0; y < kHeight; y++) {
      float d = glm::length(Vec2(x, y) - Vec2(6, 10));
      if (d >= radius * (1 - 1 / power) || Corner(x, y)) continue;
      Color c = At(limb, x, y);
      // The bone layer is filled only in these columns. A deep pixel elsewhere has nothing beneath
      // it and becomes a hole, with alpha 0.
      bool bone = x >= kBoneFrom && x <= kBoneTo;
      if (bone)
        EXPECT_TRUE(IsWound(c)) << x << "," << y << " alpha " << c.a;
      else
        EXPECT_EQ(c.a, 0) << "a hole at " << x << "," << y;
    }
  // A hole is never touched again; bone that shows its bone colour is left alone too.
  Color hole = At(limb, 3, 10);
  // (3, 10) is 3 pixels from the centre, inside the deep limit of 4, and outside the bone columns.
  ASSERT_EQ(hole.a, 0);
  // A new frame renews the hit allowance, so the hole stays as it is because it is a hole and not
  // because the hit was refused.
  World::Get().Frame(1.0f / 60);
  limb.Get<Pixel>()->Hit(PixelPoint(6, 10), 1, radius, 0);
  EXPECT_TRUE(Same(At(limb, 3, 10), hole));
}

TEST_F(PixelTest, SixthHitOfAFrameDoesNothingAndTheNextFrameTakesFiveAgain) {
  SceneObject& limb = MakeLimb();
  Pixel& pixel = *limb.Get<Pixel>();
  // Uses up the frame's allowance with small area hits near a corner. The next hit is of another
  // kind and is still refused, so the kinds share one count.
  for (int i = 0; i < Pixel::kHitsPerFrame; i++) pixel.AreaHit(PixelPoint(2, 2), 0.1f, 1.5f, 0, 0);
  Picture before = pixel.texture.value->GetPicture();
  pixel.DirectHit(PixelPoint(6, 10), 4, 10, 2);
  EXPECT_EQ(pixel.texture.value->GetPicture().pixels, before.pixels);
  World::Get().Frame(1.0f / 60);
  // The same call as the refused one now works, which shows that the count and not its numbers
  // stopped it.
  pixel.DirectHit(PixelPoint(6, 10), 4, 10, 2);
  EXPECT_NE(pixel.texture.value->GetPicture().pixels, before.pixels);
}

TEST_F(PixelTest, DirectHitCutsItsCoreToBoneAndOnlyReddensItsRing) {
  SceneObject& limb = MakeLimb();
  limb.Get<Pixel>()->DirectHit(PixelPoint(6, 10), 6, 10, 2);  // ring power 2 stays shallow far out
  EXPECT_TRUE(IsWound(At(limb, 6, 10))) << "the core";
  // Depth falls from 1 at the centre to 0 at the radius, so 6 pixels out of 10 leave 0.4. The
  // ring's 2 x 0.4 = 0.8 stays below 1, where a hit goes past the flesh.
  EXPECT_EQ(At(limb, 6, 16).a, 1) << "at 6 pixels the ring's power 2 x depth 0.4 stays in the flesh";
  EXPECT_EQ(At(limb, 6, 19).a, 1);
  // This pixel is 9 from the centre, and the ring ends at 10 - 2 = 8.
  EXPECT_TRUE(Same(At(limb, 6, 19), kSkinColor)) << "past radius minus thickness nothing changes";
}

TEST_F(PixelTest, InfectedWoundsArePurpleGrey) {
  SceneObject& limb = MakeLimb();
  limb.Get<HumanController>()->infected = true;
  // Repeats the hit for the whole allowance of one frame, so that the tint is strong enough to
  // measure.
  for (int i = 0; i < Pixel::kHitsPerFrame; i++) limb.Get<Pixel>()->Hit(PixelPoint(2, 10), 1, 5, 0);
  Color c = At(limb, 2, 10);
  EXPECT_EQ(c.a, 1);
  // Ratios to red are compared, so plain darkening does not count. The skin has b/r of about 0.65
  // and g/r of about 0.83; the wound needs more than 0.75 and less than 0.73.
  EXPECT_GT(c.b / c.r, kSkinColor.b / kSkinColor.r + 0.1f) << "bluer";
  EXPECT_LT(c.g / c.r, kSkinColor.g / kSkinColor.r - 0.1f) << "less green";
}

// Bad sizes and numbers from mods or callers leave the picture as it was and log no exception.
TEST_F(PixelTest, ZeroOrBadRadiusAndStrayNumbersAreHarmless) {
  SceneObject& limb = MakeLimb();
  Pixel& pixel = *limb.Get<Pixel>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float power, radius, thickness;
  } cases[] = {{1, 0, 0}, {2, 0, 0.3f}, {1, -3, 0}, {1, nan, 0}, {nan, 4, 0}, {1, 4, inf}};
  Picture before = pixel.texture.value->GetPicture();
  for (const Case& c : cases) {
    // Each case gets a fresh frame, so that the hit limit is not what keeps the picture unchanged.
    World::Get().Frame(1.0f / 60);
    pixel.Hit(PixelPoint(6, 10), c.power, c.radius, c.thickness);
    pixel.DirectHit(PixelPoint(6, 10), c.power, c.radius, c.thickness);
    pixel.AreaHit(PixelPoint(6, 10), c.power, c.radius, c.thickness, 0.5f);
    pixel.PointBurn(PixelPoint(6, 10), c.power, c.radius, c.thickness);
    pixel.Heal(PixelPoint(6, 10), c.power, c.radius, c.thickness);
  }
  pixel.Hit(Vec2(nan, 0), 1, 4, 0);
  pixel.Burn(nan);
  EXPECT_EQ(pixel.texture.value->GetPicture().pixels, before.pixels);
}

TEST_F(PixelTest, LayersOfAnotherSizeReadAsEmptyWhereTheyDoNotReach) {
  // At 4 by 4 the bone covers only a small part of the 12 by 20 limb. The mismatch has to be
  // reported as a warning and the limb must still work.
  Picture small(4, 4, kBone);  // a mod's bone picture, far smaller than the limb
  SceneObject& limb = MakeLimb({0, 0}, {}, Sprite::FromPicture(small, {0.5f, 0.5f}, kPpu));
  EXPECT_FALSE(warnings.empty());
  Pixel& pixel = *limb.Get<Pixel>();
  // A radius of 30 is longer than the picture's diagonal of about 23, so the hit also covers the
  // pixels the small layer does not reach.
  pixel.Hit(PixelPoint(6, 10), 3, 30, 0);
  pixel.Heal(PixelPoint(6, 10), 3, 30, 0);
  pixel.Burn(1.5f);
  pixel.Rot(0.3f);
  EXPECT_EQ(pixel.texture.value->Width(), kWidth);
}

TEST_F(PixelTest, WholeLimbBurnCharsAboutAQuarterOfItsPixels) {
  SceneObject& limb = MakeLimb();
  limb.Get<Pixel>()->Burn(0.5f);
  int changed = 0, total = 0;
  for (int x = 0; x < kWidth; x++)
    for (int y = 0; y < kHeight; y++) {
      if (Corner(x, y)) continue;
      total++;
      Color c = At(limb, x, y);
      EXPECT_EQ(c.a, 1) << "power 0.5 makes no wound";
      if (!Same(c, kSkinColor)) {
        changed++;
        EXPECT_LT(c.r + c.g + c.b, kSkinColor.r + kSkinColor.g + kSkinColor.b) << "darker";
      }
    }
  // Which pixels char is not fixed, so the share may lie between 15 and 35 percent.
  EXPECT_NEAR(float(changed) / float(total), 0.25f, 0.1f);

  limb.Get<Pixel>()->Burn(1.5f);
  // Alpha below 1 counts bone and holes alike. The corner was empty before the burn and is left
  // out.
  int wounds = 0;
  for (int x = 0; x < kWidth; x++)
    for (int y = 0; y < kHeight; y++) wounds += At(limb, x, y).a < 1 && !Corner(x, y);
  EXPECT_GT(wounds, total / 8) << "strong burns reach the bone or burn through";
}

TEST_F(PixelTest, PointBurnCharsAroundItsPointOnly) {
  SceneObject& limb = MakeLimb();
  limb.Get<Pixel>()->PointBurn(PixelPoint(6, 4), 1.05f, 6.15f, 0.3f);
  Color centre = At(limb, 6, 4);
  EXPECT_LT(centre.r, kSkinColor.r * 0.8f) << "charred";
  EXPECT_TRUE(Same(At(limb, 6, 15), kSkinColor)) << "out of reach";
}

TEST_F(PixelTest, RotBrownsEverywhereBelowItsThresholdAndTintsItsPatches) {
  SceneObject& limb = MakeLimb();
  Pixel& pixel = *limb.Get<Pixel>();
  pixel.Rot(-1);  // below every noise value: the brown step only
  float grey = (kSkinColor.r + kSkinColor.g + kSkinColor.b) / 3;
  // The brown is scaled by the pixel's mean brightness and mixed in at 2.5 percent: with a mean of
  // 190 out of 255, red falls from 230 to about 225.
  Color browned = Lerp(kSkinColor, Color(0.227f * grey, 0.172f * grey, 0.011f * grey, 1), 0.025f);
  EXPECT_TRUE(Same(At(limb, 5, 5), browned));
  EXPECT_EQ(At(limb, 0, kHeight - 1).a, 0) << "alpha never changes";

  // A fresh limb, so the brown step above does not mix into the result.
  SceneObject& other = MakeLimb({5, 0});
  other.Get<Pixel>()->Rot(2);  // above every noise value: all one pale green patch
  // Mixed in at 20 percent: red falls from 230 to about 214, while green stays at 190, the mean
  // itself. The expected colour has no brown in it, so a patch pixel gets this tint in place of
  // the brown one.
  Color patch = Lerp(kSkinColor, Color(0.8f * grey, grey, 0.6f * grey, 1), 0.2f);
  EXPECT_TRUE(Same(At(other, 5, 5), patch));
}

TEST_F(PixelTest, HealRefillsHolesWhereThereIsSkinAndRestoresItOverItsTicks) {
  SceneObject& limb = MakeLimb();
  Pixel& pixel = *limb.Get<Pixel>();
  pixel.Hit(PixelPoint(6, 10), 3, 6, 0);
  ASSERT_EQ(At(limb, 3, 10).a, 0);
  // The heal tick: power m - 1 and radius m for m rising by 0.7 from 0.1 to past 30.
  for (float m = 0.1f; m <= 30; m += 0.7f) pixel.Heal(PixelPoint(6, 10), m - 1, m, 0.3f);
  // The hole is 3 pixels from the centre, and the first five ticks only reach radius 2.9. It can
  // be filled because the whole run of heals, though made in a single frame, is not held to five.
  EXPECT_EQ(At(limb, 3, 10).a, 1) << "the hole is skin again";
  EXPECT_EQ(At(limb, 0, kHeight - 1).a, 0) << "where the skin is empty it stays empty";
  int away = 0;
  for (int x = 0; x < kWidth; x++)
    for (int y = 0; y < kHeight; y++) {
      // Only red and green are compared, with a tolerance of 0.1, and up to four pixels may still
      // be off, so healing need not be exact.
      Color c = At(limb, x, y);
      if (!Corner(x, y) && glm::length(Vec2(c.r, c.g) - Vec2(kSkinColor.r, kSkinColor.g)) > 0.1f) away++;
    }
  EXPECT_LE(away, 4) << "the wound is healed back to the skin's colours";
}

// ---------------------------------------------------------------- eyes

class PixelEyesTest : public WoundTest {
 protected:
  // The fractions are deliberate: eyes are kept as whole pixels with the fraction dropped, so
  // (3.4, 15.9) must become (3, 15).
  static constexpr Vec2 kEyes[] = {{3.4f, 15.9f}, {8, 15}};
  // The skin picture holds the eyes, pure black, as the art has them.
  SceneObject& MakeHead() {
    // Starts from a readable copy of the fixture's skin, so the eyes are drawn into this head's
    // picture alone.
    Picture skin = SpriteToPicture(Layer(kSkin));
    for (Vec2 e : kEyes) skin.Set(int(e.x), int(e.y), Color32{0, 0, 0, 255});
    SceneObject& head = MakeLimb({0, 0}, {}, {}, Sprite::FromPicture(skin, {0.5f, 0.5f}, kPpu));
    HumanController& c = *head.Get<HumanController>();
    c.isHead = true;
    Pixel& pixel = *head.Get<Pixel>();
    AddEyes(pixel);
    EXPECT_EQ(pixel.targetPixels, (std::vector<Vec2>{{3, 15}, {8, 15}}));
    EXPECT_TRUE(Same(pixel.targetColor, Color(kSkin))) << "the lids are skin coloured";
    // Stray entries (off the picture, not numbers) must not matter.
    for (Vec2 stray :
         {Vec2(-1, 3), Vec2(kWidth, 2), Vec2(2, 1e9f), Vec2(std::numeric_limits<float>::quiet_NaN(), 1)})
      pixel.targetPixels.push_back(stray);
    return head;
  }
  static Picture SpriteToPicture(const Sprite& s) { return Pixel::SpriteToTexture(s); }
  // Reads the displayed picture and not the working one, so a blink that is painted but never
  // shown fails.
  static Color Eye(SceneObject& head) { return Shown(head, 3, 15); }
};

TEST_F(PixelEyesTest, LivingHeadBlinksNowAndThenAndADeadOneKeepsThemShut) {
  SceneObject& head = MakeHead();
  Pixel& pixel = *head.Get<Pixel>();
  int closedTicks = 0;
  // At one closed tick in 40, 400 ticks give about 10. The limits of 2 and 30 leave room for
  // chance, and every tick also checks that the colour agrees with the opened flag.
  for (int i = 0; i < 400; i++) {
    pixel.Blink();
    if (!pixel.opened) {
      closedTicks++;
      EXPECT_TRUE(Same(Eye(head), pixel.targetColor));
    } else {
      EXPECT_TRUE(Same(Eye(head), Color::Black()));
    }
  }
  EXPECT_GT(closedTicks, 2);
  EXPECT_LT(closedTicks, 30) << "about one tick in 40";

  head.Get<HumanController>()->health = 0;
  // Several ticks in a row, because a dead head must keep its eyes shut and not open them again at
  // the next one.
  for (int i = 0; i < 5; i++) pixel.Blink();
  EXPECT_FALSE(pixel.opened);
  EXPECT_TRUE(Same(Eye(head), pixel.targetColor));
}

TEST_F(PixelEyesTest, BlindTurnsTheEyesWhiteAtOnceAndStopsBlinking) {
  SceneObject& head = MakeHead();
  Pixel& pixel = *head.Get<Pixel>();
  pixel.Blind();
  EXPECT_TRUE(Same(Eye(head), Color::White())) << "shown without waiting for another wound";
  EXPECT_FALSE(pixel.canBlink);
  // At the usual rate 200 ticks would close the eyes about five times, so eyes that are still
  // white show that the tick no longer paints them.
  for (int i = 0; i < 200; i++) pixel.blinkTick();
  EXPECT_TRUE(Same(Eye(head), Color::White()));
}

TEST_F(PixelTest, OnFirstOfAprilALimbShowsItsFoolPictureOverTheSameLayers) {
  // The flag has to be set before the limb's first frame, when the model picks the picture it
  // works on. The limb is put together by hand here so that foolSprite is in place by then as
  // well.
  GlobalSetting::isFoolDay = true;
  Ref<SceneObject> limb = World::Get().Create("Limb");
  limb->Add<HumanController>();
  Pixel& pixel = AddWoundModel(*limb, Layer(kSkin), Layer(kFlesh), Layer(kBone, true));
  pixel.foolSprite = Layer(Color32{90, 200, 90, 255});
  World::Get().Frame(1.0f / 60);
  EXPECT_TRUE(Same(At(*limb, 3, 3), Color(Color32{90, 200, 90, 255})));
  pixel.Hit(PixelPoint(3, 3), 1, 3, 0);
  // The flesh layer stays the usual one, so a hit pulls the green of 200 down toward red.
  EXPECT_LT(At(*limb, 3, 3).g, 200 / 255.0f) << "it wounds toward the usual flesh";
}

TEST_F(PixelEyesTest, OnFirstOfAprilEyesAreAlsoPaintedAtTheirMirror) {
  GlobalSetting::isFoolDay = true;
  SceneObject& head = MakeHead();
  Pixel& pixel = *head.Get<Pixel>();
  // Replaces the head's whole eye list, stray entries included, with a single corner point. Its
  // mirror lies in the opposite corner, which shows that both axes are flipped.
  pixel.targetPixels = {{0, 0}};
  pixel.texture.value->SetPixel(0, 0, Color::Black());
  pixel.Blind();
  EXPECT_TRUE(Same(Shown(head, kWidth - 1, kHeight - 1), Color::White())) << "(0, 0) mirrors to (11, 19)";
}

}  // namespace

}  // namespace kb
