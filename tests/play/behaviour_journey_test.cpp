// A behaviour by touch: in the builder a prop is given the breakable behaviour from the behaviour
// tab; its settings open the effect chooser, whose preview plays the effects stepped through; a
// colour is picked and the choice applied; the offer is gone for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/breakable.h"
#include "core/effects/particle_helpers.h"
#include "lib/game_fixture.h"
#include "modbuilder/behaviour_scripts.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

class BehaviourJourneyTest : public GameTest {
 protected:
  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // By its name, else by its label.
  std::optional<UiControl> Control(const std::string& name) {
    const std::vector<UiControl> controls = driver().Controls();
    for (const UiControl& c : controls)
      if (c.name == name) return c;
    for (const UiControl& c : controls)
      if (c.label == name && c.name != "Text") return c;
    return std::nullopt;
  }
  void TapAt(Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
    ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
    Run(0.3f);
  }
  // Taps a control at a point given as fractions of its rectangle.
  void Tap(const std::string& name, Vec2 where = Vec2(0.5f)) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no control " << name;
    TapAt({c->rect.x + c->rect.z * where.x, c->rect.y + c->rect.w * where.y});
  }
  bool Shows(const std::string& text) {
    std::vector<std::string> texts = driver().Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static EffectSelect* Chooser() {
    return Hub::mainCanvas ? Hub::mainCanvas->GetInChildren<EffectSelect>() : nullptr;
  }
  // Lit pixels of the picture the chooser's preview camera drew for the last frame: the effect.
  int LitPreviewPixels() {
    std::string error;
    if (!driver().Shot(DataDir() / "frame.png", &error)) return -1;  // draws the frame
    EffectSelect* chooser = Chooser();
    if (!chooser || !chooser->previewCamera || !chooser->previewCamera->targetTexture) return -1;
    const Picture picture = chooser->previewCamera->targetTexture->ReadPixels();
    const Color background = chooser->previewCamera->backgroundColor;
    int lit = 0;
    for (Color32 pixel : picture.pixels) {
      const Color c(pixel);
      if (c.r + c.g + c.b > background.r + background.g + background.b + 0.6f) lit++;
    }
    return lit;
  }
};

TEST_F(BehaviourJourneyTest, APropTurnsBreakableWithAnEffectPickedInTheChooser) {
  std::string error;
  ASSERT_TRUE(driver().Scene("ModBuilder", &error)) << error;
  Run(1.0f);
  Tap("Prop");
  Run(1.0f);
  ASSERT_TRUE(Hub::selectedObject);

  // The behaviour tab offers the breakable behaviour; taking it opens its settings.
  Tap("Behaviour");
  ASSERT_TRUE(Control("Breakable"));
  Tap("Breakable");
  EXPECT_NE(Hub::selectedObject->Get<Breakable>(), nullptr);
  EXPECT_FALSE(Control("Breakable"));
  EXPECT_TRUE(Shows("This part has every behaviour there is to add."));

  // The chooser opens on no effect: the notice, and nothing in the preview.
  Tap("Break effect");
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_TRUE(Shows("No effect"));
  Run(0.6f);
  EXPECT_EQ(LitPreviewPixels(), 0);

  // Stepping on plays the effect over and over in the preview.
  Tap("Next effect");
  EXPECT_TRUE(Shows("Debris Burst"));
  int seen = 0;
  for (int i = 0; i < 10 && seen == 0; i++) {
    Run(0.05f);
    seen = LitPreviewPixels();
  }
  EXPECT_GT(seen, 20) << "the preview shows no debris";
  Tap("Previous effect");
  EXPECT_TRUE(Shows("No effect"));
  Tap("Previous effect");
  EXPECT_TRUE(Shows("Bubble Burst"));

  // A colour from the dialog: the saturated corner of the square.
  Tap("Effect colour");
  Run(0.5f);
  Tap("SaturationValue", {0.97f, 0.97f});
  Tap("Apply");
  Run(0.5f);
  const Color picked = Chooser()->color;
  EXPECT_GT(picked.r, 0.8f);
  EXPECT_LT(picked.g + picked.b, 0.4f);
  EXPECT_EQ(Chooser()->previewColor->color, picked);
  // The bubbles that start after the pick are in its colour.
  Ref<SceneObject> playing = Chooser()->thisEffect;
  for (int i = 0; i < 40 && (!Chooser()->thisEffect || Chooser()->thisEffect == playing); i++) Run(0.1f);
  ASSERT_TRUE(Chooser()->thisEffect);
  EXPECT_EQ(Chooser()->thisEffect->Get<ParticleColorSet>()->color, picked);

  // Applied: the settings keep the choice, and show it once the chooser is closed.
  Tap("Apply effect");
  BreakableScriptSettings* settings = Hub::builder->GetInChildren<BreakableScriptSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(EffectSelect::EffectName(settings->selectedEffect), "Bubble Burst");
  EXPECT_EQ(settings->effectColor, picked);
  Tap("Close");
  Run(0.2f);
  EXPECT_EQ(Chooser(), nullptr);
  EXPECT_TRUE(Shows("Bubble Burst"));

  // Opened again, the tab offers nothing more.
  Tap("Behaviour");
  EXPECT_FALSE(Control("Breakable"));
  EXPECT_TRUE(Shows("This part has every behaviour there is to add."));
}

}  // namespace
}  // namespace kb
