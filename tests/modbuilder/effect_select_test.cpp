// The effect chooser on the builder's screen: a field opening its window on its choice, stepping
// round the list, applying, the preview's repeating instances and the colour dialog.
#include "modbuilder/effect_select.h"

#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "content/modbuilder/effect_select_content.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "core/effects/particle_helpers.h"
#include "core/ui/color_widgets.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kFrame = 1.0f / 60;
constexpr float kSparkLifetime = 0.2f;  // seconds: shorter than the preview's repeat delay

// A one-shot burst that removes itself, tintable as the game's effects are.
Template Spark(const char* name) {
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant(name);
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;
  p.main.duration = 0.05f;
  p.main.startLifetime = kSparkLifetime;
  p.main.stopAction = StopAction::Destroy;
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 3}};
  ParticleColorSet& colors = root->Add<ParticleColorSet>();
  colors.particleSystems = {Ref<ParticleSystem>(&p)};
  return world.MakeTemplate(root);
}

class EffectSelectTest : public BuilderSceneTest {
 protected:
  void SetUp() override {
    BuilderSceneTest::SetUp();
    a = Spark("Spark A");
    b = Spark("Spark B");
    c = Spark("Spark C");
    Ref<SceneObject> holder = World::Get().Create("Field", Hub::mainCanvas);
    field = &holder->Add<EffectSelectorSettings>();
    field->effectSelect = EffectSelectWindow(World::Get());
    field->effects = {a, b, c};
  }
  EffectSelect* Window() const {
    return field->loaclEffectSelect ? field->loaclEffectSelect->Get<EffectSelect>() : nullptr;
  }
  EffectSelect& Open() {
    field->OpenEffectSelect();
    EffectSelect* window = Window();
    EXPECT_NE(window, nullptr);
    return *window;
  }

  Template a, b, c;
  EffectSelectorSettings* field = nullptr;
};

TEST_F(EffectSelectTest, AFieldOpensOneWindowOnItsChoiceAfterTheNoEffectEntry) {
  field->selectedEffect = b;
  field->effectColor = Color(1, 0, 0, 1);
  EffectSelect& window = Open();
  EXPECT_EQ(window.Object().Parent(), Hub::mainCanvas);
  ASSERT_EQ(window.effects.size(), 4u);
  EXPECT_FALSE(window.effects[0]);
  EXPECT_EQ(window.effects[1], a);
  EXPECT_EQ(window.index, 2);
  Frames(1);
  EXPECT_EQ(window.previewColor->color, Color(1, 0, 0, 1));  // the swatch shows the field's colour

  // A second press while it is open changes nothing.
  Ref<SceneObject> first = field->loaclEffectSelect;
  const int children = Hub::mainCanvas->ChildCount();
  field->OpenEffectSelect();
  EXPECT_EQ(field->loaclEffectSelect, first);
  EXPECT_EQ(Hub::mainCanvas->ChildCount(), children);

  // Once closed, the next press opens a new one.
  World::Get().Destroy(first);
  Frames(1);
  field->OpenEffectSelect();
  EXPECT_TRUE(field->loaclEffectSelect);
  EXPECT_NE(field->loaclEffectSelect, first);
}

TEST_F(EffectSelectTest, NoChoiceOrOneOutsideTheListOpensOnTheNoEffectNoticeWithNoPreview) {
  for (Template choice : {Template{}, Spark("Not offered")}) {
    field->selectedEffect = choice;
    EffectSelect& window = Open();
    EXPECT_EQ(window.index, 0);
    Frames(40);
    EXPECT_TRUE(window.noEffectsText->ActiveSelf());
    EXPECT_FALSE(window.thisEffect);
    EXPECT_EQ(window.effectTransform->ChildCount(), 0);
    World::Get().Destroy(field->loaclEffectSelect);
    Frames(1);
  }
}

TEST_F(EffectSelectTest, SteppingWrapsRoundBothEnds) {
  EffectSelect& window = Open();
  struct Step {
    bool next;
    int index;
  };
  const Step steps[] = {{false, 3}, {false, 2}, {true, 3}, {true, 0}, {true, 1}};
  for (const Step& step : steps) {
    step.next ? window.NextEffect() : window.PreviousEffect();
    EXPECT_EQ(window.index, step.index);
  }
}

TEST_F(EffectSelectTest, ApplyReportsTheEntryAndColourToTheFieldWhichTellsItsPanel) {
  field->selectedEffect = a;
  EffectSelect& window = Open();
  int told = 0;
  field->onEffectApply.Subscribe([&] { told++; });
  Frames(1);
  window.GetColor(Color(0, 1, 0, 1));
  window.NextEffect();
  window.Apply();
  EXPECT_EQ(field->selectedEffect, b);
  EXPECT_EQ(field->effectColor, Color(0, 1, 0, 1));
  EXPECT_EQ(told, 1);

  // The no-effect entry reports none, with the colour; the window stays open for more.
  window.FindEffectIndex({});
  window.Apply();
  EXPECT_FALSE(field->selectedEffect);
  EXPECT_EQ(field->effectColor, Color(0, 1, 0, 1));
  EXPECT_EQ(told, 2);
  Frames(1);
  EXPECT_TRUE(field->loaclEffectSelect);
}

TEST_F(EffectSelectTest, ThePreviewRepeatsTheEffectInItsColourAndStandsStillWhilePaused) {
  field->selectedEffect = a;
  field->effectColor = Color(0.2f, 0.4f, 1, 1);
  EffectSelect& window = Open();
  Frames(1);
  EXPECT_FALSE(window.thisEffect);  // the first instance starts on the second frame
  Frames(1);
  ASSERT_TRUE(window.thisEffect);
  EXPECT_TRUE(window.thisEffect->IsChildOf(*window.effectTransform));
  EXPECT_EQ(window.thisEffect->Get<ParticleColorSet>()->color, Color(0.2f, 0.4f, 1, 1));
  EXPECT_TRUE(window.thisEffect->Get<ParticleSystem>()->IsPlaying());
  // The preview plays far from the builder's object, seen by its own enabled camera only.
  EXPECT_GT(glm::length(Vec2(window.effectTransform->Position())), 1000);
  EXPECT_TRUE(window.previewCamera->IsActiveAndEnabled());
  EXPECT_TRUE(window.previewCamera->targetTexture);

  // The instance ends by itself well before the repeat delay; the next starts 0.5 s after it.
  Ref<SceneObject> first = window.thisEffect;
  int frames = 0;
  while (window.thisEffect == first && frames < 120) {
    Frames(1);
    frames++;
  }
  ASSERT_TRUE(window.thisEffect);
  EXPECT_GE(frames * kFrame, EffectSelect::kRepeatDelay - kFrame);
  EXPECT_LE(frames * kFrame, EffectSelect::kRepeatDelay + 2 * kFrame);

  // Stepping ends the instance at once; while the world is paused the next one waits.
  World::Get().time.timeScale = 0;
  window.NextEffect();
  Frames(60);
  EXPECT_FALSE(window.thisEffect);
  World::Get().time.timeScale = 1;
  Frames(31);
  ASSERT_TRUE(window.thisEffect);
  EXPECT_EQ(window.thisEffect->name, "Spark B(Clone)");
}

TEST_F(EffectSelectTest, TheSwatchOpensOneColourDialogWhoseAnswerIsTheNewColour) {
  field->effectColor = Color(0.3f, 0.3f, 0.9f, 1);
  EffectSelect& window = Open();
  Frames(1);
  window.OpenColorPicker();
  ASSERT_TRUE(window.colorPicker);
  Ref<ColorPickerDialog> dialog = window.colorPicker;
  EXPECT_EQ(dialog->Object().Parent(), Hub::mainCanvas);
  EXPECT_EQ(dialog->color, Color(0.3f, 0.3f, 0.9f, 1));  // it starts on the window's colour
  window.OpenColorPicker();
  EXPECT_EQ(window.colorPicker, dialog);
  Frames(1);
  dialog->SetColor(Color(1, 0.5f, 0, 1));
  dialog->Apply();
  EXPECT_EQ(window.color, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(window.previewColor->color, Color(1, 0.5f, 0, 1));
}

TEST_F(EffectSelectTest, TheZoomSliderSizesThePreviewCamera) {
  EffectSelect& window = Open();
  Frames(1);
  window.slider->SetValue(3);
  EXPECT_FLOAT_EQ(window.previewCamera->orthographicSize, 3);
}

// The row a panel puts in its column: its button opens the window on the row's list, and shows
// what was applied.
TEST_F(EffectSelectTest, AChooserRowShowsItsChoiceAndOpensTheWindowOnIt) {
  EffectSelectorSettings& row = EffectChooserRow(Hub::mainCanvas, "Flash", {a, b}, b, Color(1, 1, 0, 1));
  Frames(1);
  kb::Button* button = nullptr;
  for (kb::Button* candidate : row.Object().GetAllInChildren<kb::Button>())
    if (candidate->Object().name == "Flash") button = candidate;
  ASSERT_NE(button, nullptr);
  Text* name = button->Object().GetInChildren<Text>();
  EXPECT_EQ(name->text, "Spark B");

  button->onClick.Raise();
  ASSERT_TRUE(row.loaclEffectSelect);
  EffectSelect& window = *row.loaclEffectSelect->Get<EffectSelect>();
  EXPECT_EQ(window.effects, (std::vector<Template>{{}, a, b}));
  EXPECT_EQ(window.index, 2);
  window.NextEffect();
  window.Apply();
  Frames(1);
  EXPECT_FALSE(row.selectedEffect);
  EXPECT_EQ(name->text, EffectSelect::kNoEffectName);
}

}  // namespace
}  // namespace kb
