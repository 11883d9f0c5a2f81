// The builder's firearm tabs on the builder's screen: typed numbers (finished or not), the point
// tools with their markers and switches, and a gun that is stored and reopened as it was set.
#include "modbuilder/firearm_settings.h"

#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "content/modbuilder/builder_tabs_content.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "core/properties.h"
#include "devices/firearms/gun.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/effect_select.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "persistence/audio_import.h"
#include "persistence/mod_loader.h"
#include "persistence/mod_packer.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

class FirearmSettingsTest : public BuilderSceneTest {
 protected:
  static Ref<SceneObject> Start(const Template& base, int mode) {
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    start.templateToSpawn = base;
    start.mode = mode;
    start.SpawnTemplate();
    Frames(1);
    return builder_start::PreviewObject();
  }
  static void OpenTab(BuilderTab tab) {
    Hub::builder->Get<OpenBuilderTemplate>()->ChangeTab(int(tab));
    Frames(2);
  }
  static SceneObject* Named(SceneObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (const Ref<SceneObject>& child : root.Children())
      if (SceneObject* found = Named(*child, name)) return found;
    return nullptr;
  }
  static InputField& Field(std::string_view name) {
    SceneObject* found = Named(*Hub::builder, name);
    EXPECT_NE(found, nullptr) << name;
    return *found->Get<InputField>();
  }
  // The player types `text` and ends the edit.
  static void Type(std::string_view field, std::string_view text) {
    InputField& f = Field(field);
    f.SetTextWithoutNotify(text);
    f.onEndEdit.Raise(std::string(text));
  }
  template <class Tool>
  static Tool& ToolOf() {
    Tool* tool = Hub::builder->GetInChildren<Tool>();
    EXPECT_NE(tool, nullptr);
    return *tool;
  }
  static Vec2 Local(const Ref<SceneObject>& object, const Ref<SceneObject>& point) {
    return Vec2(object->InverseTransformPoint(point->Position()));
  }
  static ModPacker& Packer() { return *GlobalSetting::mainCamera->Object().Get<ModPacker>(); }
};

TEST_F(FirearmSettingsTest, FinishedNumbersReachTheGunAndUnfinishedOnesChangeNothing) {
  Ref<SceneObject> object = Start(ModBases().firearm, 2);
  Gun& gun = *object->Get<Gun>();
  ASSERT_FALSE(gun.customMuzzleFlashColor);
  OpenTab(BuilderTab::Firearm);
  // The panel's colours take over from the templates', starting from what they showed: never a
  // flash recoloured to the unset black.
  EXPECT_TRUE(gun.customMuzzleFlashColor && gun.customBulletColor);
  EXPECT_FLOAT_EQ(gun.muzzleFlashColor.r + gun.muzzleFlashColor.g + gun.muzzleFlashColor.b, 3);
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;  // the field afterwards
  };
  const Case cases[] = {
      {"Spread (°)", "-5", "-5"},           // no clamp
      {"Damage", "2*30", "60"},             // worked out
      {"Damage", "3*", "60"},               // half typed: kept
      {"Delay (s)", "", "0.15"},            // emptied: kept
      {"Bullets per shot", "2.5", "1"},     // no whole number: kept
      {"Bullets per shot", "4/2", "2"},     // whole once worked out
      {"Bullets per shot", "1000", "100"},  // what the game still loads
      {"Hit force", "1e40", "0.8"},         // no finite number
  };
  for (const Case& c : cases) {
    Type(c.field, c.typed);
    EXPECT_EQ(Field(c.field).GetText(), c.shown) << c.field << " " << c.typed;
  }
  EXPECT_FLOAT_EQ(gun.spread, -5);
  EXPECT_FLOAT_EQ(gun.damage, 60);
  EXPECT_FLOAT_EQ(gun.shootingDelay, 0.15f);
  EXPECT_EQ(gun.bulletsPerShot, ModLoader::kMaxBulletsPerShot);
  EXPECT_FLOAT_EQ(gun.bulletHitForce, 0.8f);
}

TEST_F(FirearmSettingsTest, APointOpensOnItsMarkerMovesWithItAndComesBackWhereTheFieldsSay) {
  Ref<SceneObject> object = Start(ModBases().firearm, 2);
  object->SetLocalScale(Vec3(2, 2, 1));  // local units differ from the world's
  Gun& gun = *object->Get<Gun>();
  const Vec2 muzzle = Local(object, gun.muzzleFlashTransform);
  OpenTab(BuilderTab::FirearmPoints);
  AddMuzzleFlashTransform& tool = ToolOf<AddMuzzleFlashTransform>();
  ASSERT_TRUE(tool.toggle->IsOn());
  ASSERT_TRUE(tool.marker);
  EXPECT_NEAR(tool.marker->Position().x, gun.muzzleFlashTransform->Position().x, 1e-5);
  EXPECT_NEAR(std::stof(tool.inputFieldX->GetText()), muzzle.x, 1e-4);
  EXPECT_NEAR(std::stof(tool.inputFieldY->GetText()), muzzle.y, 1e-4);
  // On the scaled world canvas the marker keeps its share of the view: big enough to see and take.
  Frames(1);
  const float side = tool.marker->Get<RectTransform>()->sizeDelta.y * tool.marker->WorldScale().y;
  const float view = 2 * GlobalSetting::mainCamera->orthographicSize;
  EXPECT_NEAR(side / view, tool.marker->Get<GrabTransformPreview>()->viewFraction, 1e-3f);

  // Dragged: the point follows, and the fields show the object's own units.
  const Vec3 to = object->TransformPoint(Vec3(0.6f, -0.1f, 0));
  tool.marker->Get<GrabTransformPreview>()->Drag(GlobalSetting::mainCamera->WorldToScreen(to));
  EXPECT_NEAR(Local(object, gun.muzzleFlashTransform).x, 0.6f, 1e-3);
  EXPECT_NEAR(std::stof(tool.inputFieldX->GetText()), 0.6f, 1e-3);
  EXPECT_NEAR(std::stof(tool.inputFieldY->GetText()), -0.1f, 1e-3);

  // An emptied field is refilled and moves nothing; the other one still moves the point.
  Type("Muzzle flash x", "");
  EXPECT_NEAR(std::stof(tool.inputFieldX->GetText()), 0.6f, 1e-3);
  Type("Muzzle flash y", "0.2");
  EXPECT_NEAR(Local(object, gun.muzzleFlashTransform).x, 0.6f, 1e-3);
  EXPECT_NEAR(Local(object, gun.muzzleFlashTransform).y, 0.2f, 1e-4);
  EXPECT_NEAR(tool.marker->Position().y, gun.muzzleFlashTransform->Position().y, 1e-5);

  // Off removes point and marker; on makes a fresh point where the fields still say.
  Ref<SceneObject> old = gun.muzzleFlashTransform;
  tool.toggle->SetIsOn(false);
  Frames(1);
  EXPECT_FALSE(gun.muzzleFlashTransform);
  EXPECT_FALSE(old);
  EXPECT_FALSE(tool.marker);
  tool.toggle->SetIsOn(true);
  ASSERT_TRUE(gun.muzzleFlashTransform);
  EXPECT_EQ(gun.muzzleFlashTransform->Parent(), object);
  EXPECT_NEAR(Local(object, gun.muzzleFlashTransform).y, 0.2f, 1e-4);
  EXPECT_TRUE(tool.marker);

  // The tab closes: the markers go, the points stay.
  Ref<SceneObject> marker = tool.marker;
  Hub::builder->Get<OpenBuilderTemplate>()->CloseAllTabs();
  Frames(1);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(gun.muzzleFlashTransform);
  EXPECT_TRUE(gun.bulletTrowerPos);
}

TEST_F(FirearmSettingsTest, TheGrabSwitchMakesAPointChildAndGivesTheObjectItselfBack) {
  Ref<SceneObject> object = Start(ModBases().misc, 0);
  Properties& properties = *object->Get<Properties>();
  ASSERT_FALSE(properties.canBeTaken);
  OpenTab(BuilderTab::FirearmPoints);
  EXPECT_EQ(Hub::builder->GetInChildren<AddMuzzleFlashTransform>(), nullptr) << "no gun, no gun points";
  AddGrabTransform& tool = ToolOf<AddGrabTransform>();
  EXPECT_FALSE(tool.toggle->IsOn());
  EXPECT_FALSE(tool.marker);

  tool.toggle->SetIsOn(true);
  EXPECT_TRUE(properties.canBeTaken);
  ASSERT_TRUE(properties.grabTransform);
  EXPECT_NE(properties.grabTransform, object);
  EXPECT_EQ(properties.grabTransform->Parent(), object);
  EXPECT_TRUE(tool.marker);
  Ref<SceneObject> child = properties.grabTransform;

  tool.toggle->SetIsOn(false);
  Frames(1);
  EXPECT_FALSE(properties.canBeTaken);
  EXPECT_EQ(properties.grabTransform, object);
  EXPECT_FALSE(child);
  EXPECT_FALSE(tool.marker);

  // A living body has no such points: the tool hides its row.
  Hub::objectMode = int(ObjectMode::Living);
  Ref<SceneObject> row = World::Get().Create("Row", Hub::builder);
  row->Add<AddGrabTransform>();
  Frames(1);
  EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(FirearmSettingsTest, AStoredGunReopensWithItsNumbersPointsEffectsColoursAndSound) {
  ASSERT_GE(Hub::muzzleFlashEffects.size(), 2u);
  Ref<SceneObject> object = Start(ModBases().firearm, 2);
  OpenTab(BuilderTab::Firearm);
  Type("Damage", "75");
  Type("Recoil", "-300");
  Type("Bullets per shot", "3");
  SetFirearmsSettings& panel = ToolOf<SetFirearmsSettings>();
  panel.effectSelector->GetEffect(Hub::muzzleFlashEffects[1], Color(0.2f, 0.4f, 1, 1));
  ASSERT_FALSE(Hub::shellEffects.empty());
  panel.particleEffectSelector->GetEffect(Hub::shellEffects.back(), Color::White());
  panel.SetColor(Color(1, 0, 0, 1));
  AudioClip shot = AudioClip::Create(11025, 1, 44100, "shot");
  std::vector<float> samples(11025);
  for (size_t i = 0; i < samples.size(); i++) samples[i] = 0.5f * std::sin(float(i) * 0.2f);
  shot.SetData(samples);
  panel.SetAudio(shot);

  OpenTab(BuilderTab::FirearmPoints);
  Type("Bullet point x", "0.55");
  Type("Shell exit y", "0.3");
  ToolOf<AddMuzzleFlashTransform>().toggle->SetIsOn(false);
  Frames(1);

  Hub::fileName = "Blue gun";
  Status written = Packer().ConvertObjectToJson();
  ASSERT_TRUE(written) << written.ErrorMessage();
  Hub::builder->Get<OpenBuilderTemplate>()->CloseAllTabs();
  World::Get().Destroy(object);
  Frames(1);
  Ref<SceneObject> button = World::Get().Create("Stored");
  SpawnModTemplateLoaded& stored = button->Add<SpawnModTemplateLoaded>();
  stored.fileName = "Blue gun.vepmod";
  stored.defaultTemplate = ModBases().misc;
  stored.defaultLivingTemplate = ModBases().living;
  stored.defaultFirearmTemplate = ModBases().firearm;
  stored.SpawnTemplate();
  // Stored again at once, before the sound has come in: the store waits for it.
  ASSERT_GT(DestroyObjectOnAudioLoaded::Pending(), 0);
  Packer().StoreOnceSoundsAreIn();
  for (int i = 0; i < 120; i++) Frames(1);  // the sound imports on the worker thread
  ASSERT_EQ(DestroyObjectOnAudioLoaded::Pending(), 0);

  Ref<SceneObject> back = builder_start::PreviewObject();
  ASSERT_TRUE(back);
  Gun& gun = *back->Get<Gun>();
  EXPECT_FLOAT_EQ(gun.damage, 75);
  EXPECT_FLOAT_EQ(gun.recoil, -300);
  EXPECT_EQ(gun.bulletsPerShot, 3);
  EXPECT_EQ(gun.muzzle, Hub::muzzleFlashEffects[1]);
  EXPECT_FLOAT_EQ(gun.muzzleFlashColor.b, 1);
  EXPECT_EQ(gun.particleSys, Hub::shellEffects.back()) << "the shell effect comes back too";
  EXPECT_FLOAT_EQ(gun.bulletColor.r, 1);
  EXPECT_FLOAT_EQ(gun.bulletColor.g, 0);
  EXPECT_NEAR(gun.bulletTrowerPos->LocalPosition().x, 0.55f, 1e-5);
  ASSERT_TRUE(gun.particle);
  EXPECT_NEAR(gun.particle->LocalPosition().y, 0.3f, 1e-5);
  EXPECT_FALSE(gun.muzzleFlashTransform);
  // MP3 pads a frame or so at each end; the silence at the start is cut on reading.
  EXPECT_NEAR(double(gun.shootSound->clip.Frames()), 11025.0, 1200.0);

  // What the second store wrote is the gun's own sound, not the base gun's.
  Hub::builder->Get<OpenBuilderTemplate>()->CloseAllTabs();
  World::Get().Destroy(back);
  Frames(1);
  stored.SpawnTemplate();
  for (int i = 0; i < 120; i++) Frames(1);
  Ref<SceneObject> again = builder_start::PreviewObject();
  ASSERT_TRUE(again);
  EXPECT_NEAR(double(again->Get<Gun>()->shootSound->clip.Frames()), 11025.0, 1200.0);
}

}  // namespace
}  // namespace kb
