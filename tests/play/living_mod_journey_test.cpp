// A living mod by touch: from the main menu a body is started, given its own face and flesh
// pictures from the player's download folder, a blood colour, an eyelid colour and eyes marked
// texel by texel on the paused head; it is stored, reopened as it was built, spawned in the game,
// where it bleeds its own colour and blinks, and saved in a contraption that loads it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "builder_journey_fixture.h"
#include "core/effects/particle_helpers.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/png.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

constexpr int kFaceSide = 16;
const Color32 kSkin{228, 184, 140, 255};
const Color32 kEye{30, 40, 120, 255};
const Color32 kFlesh{170, 40, 50, 255};

class LivingModJourneyTest : public BuilderJourneyTest {
 protected:
  void SetUp() override {
    BuilderJourneyTest::SetUp();
    face_ = Picture(kFaceSide, kFaceSide);
    Picture flesh(kFaceSide, kFaceSide);
    for (int y = 0; y < kFaceSide; y++)
      for (int x = 0; x < kFaceSide; x++)
        if ((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 60) {
          face_.Set(x, y, kSkin);
          flesh.Set(x, y, kFlesh);
        }
    for (Vec2 eye : Eyes()) face_.Set(int(eye.x), int(eye.y), kEye);
    ASSERT_TRUE(SavePng((downloads_ / "face.png").string(), face_));
    ASSERT_TRUE(SavePng((downloads_ / "flesh.png").string(), flesh));
  }
  static std::vector<Vec2> Eyes() { return {{5, 9}, {6, 9}, {10, 9}, {11, 9}}; }

  void TouchAt(Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
    ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
    Run(0.2f);
  }
  void Tap(const std::string& name) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no control " << name;
    TouchAt({c->rect.x + c->rect.z / 2, c->rect.y + c->rect.w / 2});
    Run(0.2f);
  }
  // A finger drawn from `from` to `to`, as a scroll.
  void Drag(Vec2 from, Vec2 to) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", from, &error)) << error;
    for (int i = 1; i <= 8; i++)
      ASSERT_TRUE(driver().Touch(0, "move", from + (to - from) * (i / 8.0f), &error));
    ASSERT_TRUE(driver().Touch(0, "up", to, &error)) << error;
    Run(0.5f);
  }
  // Taps the colour dialog's hue bar (red at 0, green at a third, blue at two thirds up) and its
  // saturation-value square at fractions of their size, then applies.
  void PickColour(Vec2 square, float hue) {
    std::optional<UiControl> sv = Control("SaturationValue"), bar = Control("Hue");
    ASSERT_TRUE(sv && bar) << "no colour dialog";
    TouchAt({bar->rect.x + bar->rect.z / 2, bar->rect.y + bar->rect.w * hue});
    TouchAt({sv->rect.x + sv->rect.z * square.x, sv->rect.y + sv->rect.w * square.y});
    Tap("Apply");
  }
  void Shot(const std::string& file) {
    std::string error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  static SceneObject& BuilderHead() { return Hub::selectedObjectRoot->Child(0); }
  static Pixel& BuilderEyes() { return *BuilderHead().Get<Pixel>(); }
  // The screen point over a texel of the head in the builder.
  static Vec2 TexelOnScreen(Vec2 texel) {
    const Pixel& pixel = BuilderEyes();
    const float ppu = float(pixel.pixelsPerUnit);
    const Vec3 local((texel.x + 0.5f - pixel.texture.value->Width() * 0.5f) / ppu,
                     (texel.y + 0.5f - pixel.texture.value->Height() * 0.5f) / ppu, 0);
    return Hub::mainCamera->WorldToScreen(BuilderHead().TransformPoint(local));
  }
  Ref<SceneObject> Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    Run(0.3f);
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root->GetInChildren<Head>() &&
          std::abs(root->GetInChildren<Head>()->Object().Position().x - at.x) < 2)
        return root;
    ADD_FAILURE() << "no " << name << " near " << at.x;
    return {};
  }
  static std::vector<Vec2> Sorted(std::vector<Vec2> texels) {
    std::sort(texels.begin(), texels.end(),
              [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return texels;
  }
  // The eye texels of a head as its picture shows them now.
  static bool EyesShut(const Pixel& pixel, Color lid) {
    for (Vec2 eye : pixel.targetPixels)
      if (pixel.texture.value->GetPixel(int(eye.x), int(eye.y)).To32() != lid.To32()) return false;
    return !pixel.targetPixels.empty();
  }

  Picture face_;
};

TEST_F(LivingModJourneyTest, ALivingModIsBuiltWithEyesStoredReopenedPlayedAndSaved) {
  std::string error;
  ASSERT_TRUE(driver().Scene("MainMenu", &error)) << error;
  Run(0.5f);
  Tap("Accept");
  Tap("Mod builder");
  Run(1.0f);
  ASSERT_EQ(driver().SceneName(), "ModBuilder");
  Tap("Living");
  Run(1.0f);
  ASSERT_TRUE(Hub::selectedObjectRoot);

  // The face and the flesh under it, from the download folder; the presets are there too.
  Tap("Pictures");
  ASSERT_TRUE(Control("crate wood box")) << "the presets show";
  Shot("/tmp/living_mod_pictures.png");
  Tap("Main picture");
  Tap("face.png");
  ASSERT_EQ(BuilderEyes().firstTexture->width, kFaceSide);
  EXPECT_EQ(BuilderHead().Get<SpriteRenderer>()->sprite.Rect().width, kFaceSide);
  Tap("Flesh layer");
  Tap("flesh.png");
  EXPECT_EQ(BuilderEyes().secondTexture->At(8, 8), kFlesh);

  // The blood colour: a green one, further down the tab.
  std::optional<UiControl> list = Control("Main picture");
  ASSERT_TRUE(list);
  Drag({list->rect.x, 150}, {list->rect.x, 560});
  Tap("Blood colour");
  PickColour({0.95f, 0.95f}, 0.35f);
  const Color blood = BuilderHead().Get<Head>()->color;
  EXPECT_GT(blood.g, blood.r + 0.3f) << "green blood";

  // The eyes: a blue eyelid, then the old eyes cleared and the face's own marked.
  Tap("Eyes");
  Shot("/tmp/living_mod_eyes.png");
  Tap("Eyelid colour");
  PickColour({0.9f, 0.9f}, 0.62f);
  const Color lid = BuilderEyes().targetColor;
  EXPECT_GT(lid.b, lid.r + 0.3f) << "a blue eyelid";
  Tap("Mark eye texels");
  Run(1.0f);  // the body glides until the head is in the middle of the view
  EXPECT_EQ(World::Get().time.timeScale, 0);
  Shot("/tmp/living_mod_marking.png");
  for (Vec2 old : std::vector<Vec2>(BuilderEyes().targetPixels))
    if (face_.At(int(old.x), int(old.y)).a > 0) TouchAt(TexelOnScreen(old));
  for (Vec2 eye : Eyes()) TouchAt(TexelOnScreen(eye));
  std::vector<Vec2> marked = Sorted(BuilderEyes().targetPixels);
  // Old eyes on the clear corners of the new face cannot be touched; they stay, and harm nothing.
  std::vector<Vec2> expected = Eyes();
  for (Vec2 old : marked)
    if (face_.At(int(old.x), int(old.y)).a == 0) expected.push_back(old);
  ASSERT_EQ(marked, Sorted(expected));
  Shot("/tmp/living_mod_marked.png");
  Tap("Apply");  // over the body: the touch marks nothing
  Run(0.5f);
  EXPECT_EQ(Sorted(BuilderEyes().targetPixels), marked);
  EXPECT_EQ(World::Get().time.timeScale, 1);
  for (Vec2 eye : Eyes())
    EXPECT_EQ(BuilderEyes().texture.value->GetPixel(int(eye.x), int(eye.y)).To32(), kEye) << "marker left";

  // Stored, and reopened as it was built.
  Tap("File");
  Tap("File name");
  for (size_t i = 0; i < std::string(Hub::kDefaultFileName).size(); i++)
    ASSERT_TRUE(driver().Key("Backspace", &error)) << error;
  driver().Type("Blinker\n");
  Run(0.2f);
  Tap("Store mod");
  EXPECT_TRUE(Shows("Saved"));
  Tap("Close object");
  Run(1.0f);
  Tap("Blinker");
  Run(1.0f);
  ASSERT_TRUE(Hub::selectedObjectRoot);
  EXPECT_EQ(Sorted(BuilderEyes().targetPixels), marked);
  EXPECT_EQ(BuilderEyes().targetColor.To32(), lid.To32());
  EXPECT_TRUE(BuilderEyes().canBlink);
  EXPECT_EQ(BuilderEyes().firstTexture->pixels, face_.pixels) << "the face came back clean";
  EXPECT_EQ(BuilderEyes().secondTexture->At(8, 8), kFlesh);
  EXPECT_EQ(BuilderHead().Get<Head>()->color.To32(), blood.To32());

  // In the game: it bleeds green when hurt and blinks its blue eyelids.
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  SettingsData& settings = *GlobalSetting::settings;
  settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
      true;
  Run(2.0f);
  Ref<SceneObject> body = Spawn("Blinker", {20, 0.05f});
  ASSERT_TRUE(body);
  Pixel& eyes = *body->GetInChildren<Head>()->Get<Pixel>();
  EXPECT_EQ(Sorted(eyes.targetPixels), marked);
  HumanController* chest = nullptr;
  for (HumanController* limb : body->GetAllInChildren<HumanController>())
    if (limb->Object().name == "UpperBody") chest = limb;
  ASSERT_TRUE(chest);
  chest->Hit(chest->Object().Position(), 30, Quat(1, 0, 0, 0));
  ASSERT_FALSE(chest->woundsObjects.empty()) << "a wound that bleeds";
  const ParticleColorSet* stream = chest->woundsObjects.back()->Get<ParticleColorSet>();
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->color.To32(), blood.To32());
  bool blinked = false;
  for (int tick = 0; tick < 200 && !blinked; tick++) {
    Run(Pixel::kBlinkPeriod);
    blinked = EyesShut(eyes, lid);
  }
  EXPECT_TRUE(blinked) << "the eyes never closed";

  // Saved in a contraption, and loaded back with its eyes and blood.
  int selected = 0;
  ASSERT_TRUE(driver().Select({body.GetHandle().index}, &selected, &error)) << error;
  ASSERT_TRUE(driver().Save("Blinkers", &error)) << error;
  Ref<SceneObject> again = Spawn("Blinkers", {40, 0.05f});
  ASSERT_TRUE(again);
  Head& head = *again->GetInChildren<Head>();
  EXPECT_EQ(head.color.To32(), blood.To32());
  EXPECT_EQ(Sorted(head.Get<Pixel>()->targetPixels), marked);
  EXPECT_EQ(head.Get<Pixel>()->targetColor.To32(), lid.To32());
}

}  // namespace
}  // namespace kb
