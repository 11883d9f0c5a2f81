// The picture tab in the builder scene: the preset search, a preset taking the gallery's road (a
// firearm's picture child, a living limb's wound model) into the stored file, a picked glow map
// reaching the material with its hold-to-see, and the preview sizing of a picture.
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "content/modbuilder/builder_tabs_content.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "core/properties.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "living/pixel.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "modbuilder/textures.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

// Fixture that opens the picture tab on a fresh object of a chosen mode. Tab(), Panel(), Presets()
// and Press() go through the tab that is open now, so Start() has to run before them, and again
// after the tabs were closed.
class PictureTabTest : public BuilderSceneTest {
 protected:
  static void Start(ObjectMode mode) {
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    const ModBaseTemplates& bases = ModBases();
    start.templateToSpawn = mode == ObjectMode::Living    ? bases.living
                            : mode == ObjectMode::Firearm ? bases.firearm
                                                          : bases.misc;
    start.mode = int(mode);
    start.SpawnTemplate();
    Frames(2);
    Hub::builder->Get<OpenBuilderTemplate>()->ChangeTab(int(BuilderTab::Picture));
    Frames(2);
  }
  static SceneObject& Tab() { return *Hub::builder->Get<OpenBuilderTemplate>()->thisTab; }
  static Textures& Panel() { return *Tab().GetInChildren<Textures>(true); }
  static SceneObject& Presets() { return *Tab().GetInChildren<SpawnTextureButton>(true)->ObjectRef(); }
  // The preset's index is also its button's child index; the search test checks that the two
  // counts agree.
  static void Press(int preset) {
    Presets().Child(preset).Get<ChangePreviewObjectSprite>()->Change();
    Frames(1);
  }
  // Reads one part's picture back from the file named by Hub::fileName. Unreadable text, a file
  // without `current` data or a picture that does not decode gives an empty Picture, so the
  // caller's pixel comparison fails.
  static Picture Stored(int part) {
    Result<std::string> text = ReadFileText(JoinPath(ModsFolder(), Hub::fileName + ".vepmod"), 1 << 24);
    if (!text) return {};
    Result<ModFile> file = ParseModFile(text.Value());
    if (!file || !file.Value().current) return {};
    Result<Picture> picture = ModPacker::DecodePictureText(file.Value().current->parts.at(part).mainTexture);
    return picture ? picture.Value() : Picture{};
  }
  static ModPacker& Packer() { return *GlobalSetting::mainCamera->Object().Get<ModPacker>(); }
};

TEST_F(PictureTabTest, TheSearchShowsThePresetsWhoseTagHoldsIt) {
  Start(ObjectMode::Misc);
  FindObjects& find = *Tab().GetInChildren<FindObjects>(true);
  const std::vector<textureAdv>& presets = Panel().textures;
  ASSERT_EQ(Presets().ChildCount(), int(presets.size()));
  auto shown = [&] {
    std::vector<int> list;
    for (int i = 0; i < Presets().ChildCount(); i++)
      if (Presets().Child(i).ActiveSelf()) list.push_back(i);
    return list;
  };
  // The expected lists are worked out from the presets' own tags, so adding presets does not break
  // the test. This search is case-sensitive, so it counts only tags with "wood" in lower case.
  std::vector<int> wooden, every;
  for (size_t i = 0; i < presets.size(); i++) {
    every.push_back(int(i));
    if (presets[i].tag.find("wood") != std::string::npos) wooden.push_back(int(i));
  }
  ASSERT_GE(wooden.size(), 2u);
  struct Case {
    const char* query;
    std::vector<int> expected;
  };
  // "WooD" must find the same presets as "wood". The cleared query follows one that hid
  // everything, so it also proves that hidden presets come back.
  for (const Case& c :
       {Case{"wood", wooden}, Case{"WooD", wooden}, Case{"no such thing", {}}, Case{"", every}}) {
    find.inputField->SetText(c.query);  // the field reports each change to the search
    EXPECT_EQ(shown(), c.expected) << '"' << c.query << '"';
  }
}

TEST_F(PictureTabTest, APresetTakesTheGallerysRoadIntoTheStoredFile) {
  // A firearm: the root and its picture child, which the store reads.
  Start(ObjectMode::Firearm);
  // Copied, as the panel belongs to the tab.
  const Sprite plank = Panel().textures.at(1).sprite;
  Press(1);
  SceneObject& gun = *Hub::selectedObject;
  EXPECT_EQ(gun.Get<SpriteRenderer>()->sprite.Rect(), plank.Rect());
  // Checked apart from the root, because the root alone could look right on screen while the store
  // read an unchanged child.
  EXPECT_EQ(gun.Child(2).Get<SpriteRenderer>()->sprite.Rect(), plank.Rect());
  Hub::fileName = "Plank gun";
  ASSERT_TRUE(Packer().ConvertObjectToJson());
  EXPECT_EQ(Stored(0).pixels, Pixel::SpriteToTexture(plank).pixels);

  // A living limb: its wound model paints on the preset, and the store keeps it.
  Hub::builder->Get<OpenBuilderTemplate>()->CloseAllTabs();
  // The gun has to be gone before the next start, which fills only an empty preview.
  DestroyModObject().DestroyObject();
  Frames(2);
  Start(ObjectMode::Living);
  const Sprite crate = Panel().textures.at(0).sprite;
  Press(0);
  Pixel& head = *Hub::selectedObject->Get<Pixel>();
  const Picture picture = Pixel::SpriteToTexture(crate);
  // The limb holds the picture twice, as its first texture and as the one it currently shows. Both
  // must change, or the limb would mix the preset with its former picture.
  EXPECT_EQ(head.firstTexture->pixels, picture.pixels);
  EXPECT_EQ(head.texture.value->GetPicture().pixels, picture.pixels);
  // The limb keeps whole pixels per unit, so a fraction in the sprite's value is dropped.
  EXPECT_EQ(head.pixelsPerUnit, int(crate.PixelsPerUnit()));
  Hub::fileName = "Crate head";
  ASSERT_TRUE(Packer().ConvertObjectToJson());
  EXPECT_EQ(Stored(0).pixels, picture.pixels);
}

TEST_F(PictureTabTest, APickedGlowMapReachesTheMaterialAndTheHoldShowsTheGlow) {
  Start(ObjectMode::Misc);
  Properties& properties = *Hub::selectedObject->Get<Properties>();
  AddGlowSettings& glow = *Tab().GetInChildren<AddGlowSettings>(true);
  glow.toggle->SetIsOn(true);
  EXPECT_TRUE(properties.canGlow);
  Picture map(8, 8, {255, 255, 255, 255});
  glow.imagePicker->localPicture = map;
  glow.imagePicker->localSprite = Sprite::FromPicture(map, Vec2(0.5f), 50);
  // Stands in for picking a file. It is raised last because the glow settings take the picture
  // from the picker when the event arrives.
  glow.imagePicker->OnImageChange.Raise();
  ASSERT_TRUE(properties.meltMap);
  ASSERT_TRUE(properties.thisMaterial);
  const auto& uniforms = properties.thisMaterial->Uniforms();
  auto sampled = uniforms.find("_MeltMap");
  ASSERT_NE(sampled, uniforms.end()) << "the material samples no glow map";
  // Compares pointers, not pixels: the material must sample the very texture the properties hold,
  // which is also the one that gets stored.
  EXPECT_EQ(std::get<std::shared_ptr<Texture>>(sampled->second), properties.meltMap);

  GlowPreview& hold = *Tab().GetInChildren<GlowPreview>(true);
  // The glow shows only while the button is held: intensity 1 on press, back to 0 on release.
  hold.PreviewGlowDown();
  EXPECT_EQ(properties.thisMaterial->GetFloat(GlowPreview::kIntensity), 1);
  hold.PreviewGlowUp();
  EXPECT_EQ(properties.thisMaterial->GetFloat(GlowPreview::kIntensity), 0);
}

TEST_F(PictureTabTest, APreviewTakesItsPicturesShape) {
  Ref<SceneObject> holder = World::Get().Create("Preview");
  holder->Add<RectTransform>();
  Image& image = holder->Add<Image>();
  ImageScale& scale = holder->Add<ImageScale>();
  image.sprite = Sprite::FromPicture(Picture(40, 40, {9, 9, 9, 255}), Vec2(0.5f), 100);
  Frames(2);
  // The 0.707 is the picture's side divided by its diagonal: 40 / sqrt(40² + 40²). Pixels per unit
  // then scale the result relative to 50, so 100 doubles it.
  EXPECT_NEAR(holder->Get<RectTransform>()->sizeDelta.x, 990, 0.5f);  // 700 x 0.707 x 100 / 50
  EXPECT_NEAR(holder->Get<RectTransform>()->sizeDelta.y, 990, 0.5f);
  // The sprite is swapped without telling ImageScale, which has to notice by the next frame. The
  // diagonal of 30 x 40 is 50, giving factors 0.6 and 0.8; at 50 pixels per unit the height is 700
  // x 0.8 = 560.
  image.sprite = Sprite::FromPicture(Picture(30, 40, {9, 9, 9, 255}), Vec2(0.5f), 50);
  Frames(1);
  EXPECT_NEAR(scale.factor.x, 0.6f, 1e-5f);
  EXPECT_NEAR(holder->Get<RectTransform>()->sizeDelta.y, 560, 0.5f);
}

}  // namespace
}  // namespace kb
