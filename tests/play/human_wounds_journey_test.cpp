// The wound model on the real human: hits, acid, burns and blood, drawn, without draw calls of the
// limbs' own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "content/living/human_variants.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "lib/game_fixture.h"
#include "living/effects.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// Wounds the real human in the Game scene and checks the result by what is drawn: how many draw
// calls a frame takes, and which colour a blood stain shows. Draw calls are compared with a count
// taken before any human exists, so the baseline must come first and the limits are allowances on
// top of it. Stains are judged by combining a texel of the decal's picture with its renderer's
// tint. The screenshots are for a person to look at and decide no check.
class HumanWoundsJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // Failures are reported with EXPECT because ASSERT returns without a value, which a function
  // returning int can't do.
  int DrawCalls() {
    std::string error;
    DrawResult r;
    EXPECT_TRUE(driver().Draw(10, &r, &error)) << error;
    return r.drawCalls;
  }
  // The camera stays where this puts it, so whatever is drawn or counted afterwards uses this
  // view.
  void Shot(const std::string& name, Vec2 at, float size) {
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at, size, &view, &error)) << error;
    std::filesystem::path file = DataDir() / name;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
    // The copy is made only when KB_SHOT_DIR is set. That directory must already exist, since
    // copy_file throws when it can't write there.
    if (const char* dir = std::getenv("KB_SHOT_DIR"))
      std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  static SceneObject& Limb(const Ref<SceneObject>& human, HumanPart part) {
    return *human->FindPath(HumanPartPath(part));
  }
};

TEST_F(HumanWoundsJourneyTest, AWoundedHumanDrawsInTheSceneBatchesAndShowsItsWounds) {
  CameraView view;
  std::string error;
  ASSERT_TRUE(driver().Camera(Vec2(10, 1.1f), 1.4f, &view, &error)) << error;
  // This must be counted before the human is spawned, with the camera already on the spot where it
  // will stand.
  int empty = DrawCalls();
  Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(10, 0, 0));
  Wait(1);
  int one = DrawCalls();
  Shot("human_plain.png", Vec2(10, 1.1f), 1.4f);
  std::printf("draw calls: empty %d, one human %d\n", empty, one);
  // Fourteen limbs drawn one by one would add about fourteen calls; an allowance of two holds only
  // if they share batches.
  EXPECT_LE(one, empty + 2) << "the human's fourteen limbs batch: " << empty << " then " << one;

  SceneObject& chest = Limb(human, HumanPart::UpperBody);
  // Each kind of wound goes to a limb of its own, so the three can be told apart in the picture.
  chest.Get<HumanController>()->Hit(chest.Position() + Vec3(0.05f, 0, 0), 40, RotationZ(180));
  SceneObject& thigh = Limb(human, HumanPart::UpperLegFront);
  thigh.Send("Acid", Vec3(0, 0.1f, 0));
  SceneObject& arm = Limb(human, HumanPart::UpperArmFront);
  arm.Get<Effects>()->Burn(Vec2(arm.Position()));
  Wait(2.5f);
  Shot("human_wounds.png", Vec2(Limb(human, HumanPart::MiddleBody).Position()), 0.8f);
  // Two calls more than the unhurt human was allowed, however many wounds and drops there are.
  EXPECT_LE(DrawCalls(), empty + 4) << "wounds, blood and foam batch too";
}

// A stain shows the blood of the human it came from: the decal picture is grey and the blood
// colour tints it, so butter stains yellow and the stock human's blood red.
TEST_F(HumanWoundsJourneyTest, BloodStainsTakeTheColourOfTheHumansBlood) {
  struct Case {
    const char* variant;
    float x;
  };
  for (const Case& c : {Case{"Popcorn human", 12}, Case{"Human", 15}}) {
    SCOPED_TRACE(c.variant);
    Ref<SceneObject> human = World::Get().Instantiate(HumanVariant(c.variant), Vec3(c.x, 0, 0));
    Wait(1);
    const Color blood = Limb(human, HumanPart::Head).Get<Head>()->color;
    SceneObject& foot = Limb(human, HumanPart::FootFront);
    DecalManager& decals = *GlobalSetting::decalManager;
    // Counted after the human has settled and just before the hit, so the growth comes from the
    // hit. No frame runs in between, so the stain must be made within Hit itself.
    const size_t before = decals.decalObjects.size();
    foot.Get<HumanController>()->Hit(foot.Position(), 5);
    ASSERT_GT(decals.decalObjects.size(), before) << "the ground by the foot is stained";
    // The newest decal is taken as the last in the list.
    const SceneObject& stain = *decals.decalObjects.back();
    const SpriteRenderer& renderer = *stain.Get<SpriteRenderer>();
    const Picture texels = Pixel::SpriteToTexture(renderer.sprite);
    const Color32 middle = texels.At(texels.width / 2, texels.height / 2);
    // A transparent texel would have no visible colour to compare, so the test stops here.
    ASSERT_GT(middle.a, 0);
    // A grey texel of 0.6 under a tint of (0.8, 0.1, 0.1) shows (0.48, 0.06, 0.06). Green to red
    // is 0.125 in both, so the ratios ignore how bright the grey is; they do need blood with some
    // red in it.
    const Color shown = Color(middle) * renderer.color;
    // The same hue: each channel in the blood's proportion to its red.
    EXPECT_NEAR(shown.g / shown.r, blood.g / blood.r, 0.05f);
    EXPECT_NEAR(shown.b / shown.r, blood.b / blood.r, 0.05f);
    EXPECT_GT(shown.r, 0.5f * blood.r) << "not darkened to another colour";
  }
}

}  // namespace
}  // namespace kb
