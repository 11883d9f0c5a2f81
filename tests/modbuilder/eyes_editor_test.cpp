// The eyes tab of a living mod in the builder scene: marking texels by touch on the paused head,
// the cursor-like toggling of a drag, the texel formula's edges, ending the mode by Apply or by
// the tab closing, and the eyes, eyelid, blinking switch and blood colour reaching the stored file
// (clean of markers and eyelids) and coming back on reopening.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder_fixture.h"
#include "content/modbuilder/builder_tabs_content.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "core/ui/smooth_panels.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "living/head.h"
#include "living/pixel.h"
#include "modbuilder/blink_script.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/camera_movement_for_mod_menu.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "modbuilder/textures.h"
#include "persistence/mod_file.h"
#include "persistence/mod_packer.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

// Plays a finger on the head of a living mod and checks which texels become eyes. Touches are
// injected at the screen point of a chosen texel, and the results are read from the head's Pixel:
// its texture shows the markers, firstTexture keeps the clean picture and targetPixels lists the
// eyes. SetUp opens the eyes tab, and StartPicking has to come before touches that should mark.
// The helpers go through the hub on every call, so they keep working after a tab change or after
// the mod is reopened.
class EyesEditorTest : public BuilderSceneTest {
 protected:
  void SetUp() override {
    BuilderSceneTest::SetUp();
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    start.templateToSpawn = ModBases().living;
    start.mode = int(ObjectMode::Living);
    start.SpawnTemplate();
    Frames(2);
    OpenTab(BuilderTab::Eyes);
  }
  // Input is cleared while the scene still stands, so a finger left down by a test that stopped
  // early does not outlive it.
  void TearDown() override {
    Input::Get().Reset();
    BuilderSceneTest::TearDown();
  }
  static OpenBuilderTemplate& Host() { return *Hub::builder->Get<OpenBuilderTemplate>(); }
  void OpenTab(BuilderTab tab) {
    Host().ChangeTab(int(tab));
    Frames(2);
  }
  // Null when no tab is open or the open one has no eye controls, which is how a test can tell
  // that it must open the tab again.
  static BlinkScript* Eyes() {
    return Host().thisTab ? Host().thisTab->GetInChildren<BlinkScript>(true) : nullptr;
  }
  // Relies on the head being the first child of the mod's root.
  static SceneObject& HeadObject() { return Hub::selectedObjectRoot->Child(0); }
  static Pixel& HeadPixel() { return *HeadObject().Get<Pixel>(); }
  // Starts marking and lets the body glide until the head is still.
  static void StartPicking() {
    Eyes()->GetSelectedPixels();
    // Frames go on while marking holds the time scale at 0. These 90 make 1.5 seconds, and touches
    // aimed at a head still on its way would miss their texel.
    Frames(90);
  }
  // The screen point over a texel's centre.
  static Vec2 ScreenOf(int x, int y) {
    const Pixel& pixel = HeadPixel();
    const float ppu = float(pixel.pixelsPerUnit);
    // The picture is centred on the head's origin, and the added half aims at the middle of the
    // texel. In a picture 64 wide at 100 pixels per unit, texel 31 lies at (31.5 - 32) / 100 =
    // -0.005.
    const Vec3 local((x + 0.5f - pixel.texture.value->Width() * 0.5f) / ppu,
                     (y + 0.5f - pixel.texture.value->Height() * 0.5f) / ppu, 0);
    // Holds only for the present view and head position, so it has to be asked again after either
    // has moved.
    return Hub::mainCamera->WorldToScreen(HeadObject().TransformPoint(local));
  }
  // One finger, with a frame after each phase so that the phases are handled one by one.
  static void Touch(Input::Injected phase, Vec2 at) {
    Input::Get().InjectTouch(0, phase, at);
    Frames(1);
  }
  static void Tap(int x, int y) {
    Touch(Input::Injected::Down, ScreenOf(x, y));
    Touch(Input::Injected::Up, ScreenOf(x, y));
    Frames(1);
  }
  // What the head displays, markers included; Clean reads the untouched picture beneath them.
  static Color Shown(int x, int y) { return HeadPixel().texture.value->GetPixel(x, y); }
  static Color Clean(int x, int y) { return Color(HeadPixel().firstTexture->At(x, y)); }
  static bool Marked(int x, int y) {
    const std::vector<Vec2>& eyes = HeadPixel().targetPixels;
    return std::find(eyes.begin(), eyes.end(), Vec2(float(x), float(y))) != eyes.end();
  }
  // Opaque texels of the head that are not eyes, left to right along its middle row.
  static std::vector<int> PlainColumns() {
    // Marked texels are left out, so a tap on a returned column adds an eye and does not clear
    // one. The answer changes with every mark: after tapping the first column, the next call
    // starts with another.
    std::vector<int> columns;
    const int y = HeadPixel().texture.value->Height() / 2;
    for (int x = 0; x < HeadPixel().texture.value->Width(); x++)
      if (Clean(x, y).a > 0 && !Marked(x, y)) columns.push_back(x);
    return columns;
  }
  // Compares in whole bytes, as the pictures store them, so float rounding can't make equal
  // colours differ.
  static bool Same(Color a, Color b) { return a.To32() == b.To32(); }
};

TEST_F(EyesEditorTest, ATapMarksATexelInNegativeAndASecondTapClearsIt) {
  ASSERT_TRUE(Eyes());
  const size_t eyes = HeadPixel().targetPixels.size();
  ASSERT_GT(eyes, 0u);  // the base head comes with its eyes
  StartPicking();
  EXPECT_EQ(World::Get().time.timeScale, 0);
  const Vec2 eye = HeadPixel().targetPixels.front();
  // Eyes the head already had are shown in negative as soon as marking starts, before any touch.
  EXPECT_TRUE(Same(Shown(int(eye.x), int(eye.y)), BlinkScript::InvertColor(Clean(int(eye.x), int(eye.y)))));

  const int y = HeadPixel().texture.value->Height() / 2;
  const int x = PlainColumns().at(PlainColumns().size() / 2);
  Tap(x, y);
  EXPECT_TRUE(Marked(x, y));
  EXPECT_EQ(HeadPixel().targetPixels.size(), eyes + 1);
  EXPECT_TRUE(Same(Shown(x, y), BlinkScript::InvertColor(Clean(x, y))));
  Tap(x, y);
  EXPECT_FALSE(Marked(x, y));
  EXPECT_EQ(HeadPixel().targetPixels.size(), eyes);
  EXPECT_TRUE(Same(Shown(x, y), Clean(x, y)));

  // A quick tap that slides before it lifts, all between two frames, marks where it landed.
  const int other = PlainColumns().front();
  // Both phases are queued before a single frame runs. Unlike a drag spread over frames, which
  // marks where the finger lifts, this has to mark where it came down.
  Input::Get().InjectTouch(0, Input::Injected::Down, ScreenOf(x, y));
  Input::Get().InjectTouch(0, Input::Injected::Up, ScreenOf(other, y));
  Frames(3);
  EXPECT_TRUE(Marked(x, y));
  EXPECT_FALSE(Marked(other, y));
}

TEST_F(EyesEditorTest, ADragMarksOnlyTheTexelWhereTheFingerLifts) {
  StartPicking();
  const int y = HeadPixel().texture.value->Height() / 2;
  // Taken once and kept, since a second call during the drag would leave out the texel just
  // marked.
  std::vector<int> columns = PlainColumns();
  ASSERT_GE(columns.size(), 3u);
  const int a = columns[0], b = columns[1], c = columns[2];
  Touch(Input::Injected::Down, ScreenOf(a, y));
  EXPECT_TRUE(Marked(a, y));  // the cursor shows under the finger
  // The mark travels with the finger: each texel it leaves has to be restored in the picture as
  // well as dropped from the list.
  Touch(Input::Injected::Move, ScreenOf(b, y));
  Touch(Input::Injected::Move, ScreenOf(c, y));
  Frames(2);  // resting on C changes nothing
  Touch(Input::Injected::Up, ScreenOf(c, y));
  Frames(1);
  EXPECT_FALSE(Marked(a, y));
  EXPECT_FALSE(Marked(b, y));
  EXPECT_TRUE(Marked(c, y));
  EXPECT_TRUE(Same(Shown(a, y), Clean(a, y)));
  EXPECT_TRUE(Same(Shown(b, y), Clean(b, y)));
}

TEST_F(EyesEditorTest, ATouchThatBeginsOnTheInterfaceMarksNothing) {
  StartPicking();
  // The banner's middle, with a texel of the head brought under it by moving the view.
  RectTransform& banner = *Hub::polygonAddPanel->GetInChildren<Image>(true)->Object().Get<RectTransform>();
  const std::array<Vec3, 4> corners = banner.WorldCorners();
  // Corners 0 and 2 are opposite, so their average is the banner's middle.
  const Vec2 onBanner((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  ASSERT_TRUE(EventSystem::Get().IsPointerOverUI(onBanner));
  const int y = HeadPixel().texture.value->Height() / 2;
  const int x = PlainColumns().front();
  SceneObject& camera = Hub::mainCamera->Object();
  const Vec3 view = camera.Position();
  // Moves the camera by the world distance from the banner to the texel. With the texel at x = 3
  // and the banner over x = 1, the camera goes 2 to the right and the texel shows up where 1 was.
  camera.SetPosition(view + Hub::mainCamera->ScreenToWorld(ScreenOf(x, y)) -
                     Hub::mainCamera->ScreenToWorld(onBanner));
  Frames(1);
  // Without a texel under the banner the test would pass for the wrong reason.
  ASSERT_LT(glm::length(ScreenOf(x, y) - onBanner), 2.0f);
  const std::vector<Vec2> before = HeadPixel().targetPixels;
  Touch(Input::Injected::Down, onBanner);
  // A small slide that stays on the banner: the later phases must not start a mark either, once
  // the touch began on the interface.
  Touch(Input::Injected::Move, onBanner + Vec2(0, 1));
  Touch(Input::Injected::Up, onBanner);
  Frames(1);
  EXPECT_EQ(HeadPixel().targetPixels, before);
  camera.SetPosition(view);
  Frames(1);
  Tap(x, y);  // the same texel off the interface: marked
  EXPECT_TRUE(Marked(x, y));
}

TEST_F(EyesEditorTest, TheTexelIsFoundBeforeTruncationAndNeverOnAClearTexel) {
  // A 64-texel head at 100 pixels per unit, clear in its top-right corner.
  Picture face(64, 64, {200, 160, 120, 255});
  face.Set(63, 63, {0, 0, 0, 0});
  Pixel& pixel = HeadPixel();
  pixel.pixelsPerUnit = 100;
  pixel.texture.value = EditablePicture::Create(face);
  pixel.Apply();
  BlinkScript& eyes = *Eyes();
  // This test doesn't start marking, so the script is handed its head directly.
  eyes.pixel = Ref<Pixel>(&pixel);
  struct Case {
    Vec2 local;
    bool found;
    Vec2 texel;
  };
  // The texel is the local position times 100 plus 32. -0.004 gives 31.6 and so 31; 0.3195 gives
  // 63.95 and so 63; 0.3205 gives 64.05, which is outside. -0.325 gives -0.5, and cutting that to
  // a whole number first would turn it into 0, a valid texel, so the range has to be checked
  // before.
  for (Case c : {Case{{-0.004f, 0}, true, {31, 32}}, Case{{-0.325f, 0}, false, {}},  // X = -0.5
                 Case{{0.3195f, -0.3195f}, true, {63, 0}}, Case{{0.3205f, 0}, false, {}},
                 Case{{0.3195f, 0.3195f}, false, {}}}) {  // the clear corner
    const Vec2 screen = Hub::mainCamera->WorldToScreen(HeadObject().TransformPoint(Vec3(c.local, 0)));
    Vec2 texel{-1};
    EXPECT_EQ(eyes.TexelUnder(screen, &texel), c.found) << c.local.x << ", " << c.local.y;
    if (c.found) {
      EXPECT_EQ(texel, c.texel) << c.local.x << ", " << c.local.y;
    }
  }
}

TEST_F(EyesEditorTest, ApplyOrClosingTheTabEndsMarkingWithTheCleanPicture) {
  const float cameraSize = Hub::mainCamera->orthographicSize;
  for (bool byApply : {true, false}) {
    // The second round may find the tab gone; it needs the eye controls before it can start
    // marking.
    if (!Eyes()) OpenTab(BuilderTab::Eyes);
    StartPicking();
    EXPECT_TRUE(Hub::polygonAddPanel->ActiveSelf());
    EXPECT_EQ(Hub::builderSlide->target, Hub::builderSlide->startPos) << "the builder panel makes room";
    EXPECT_FALSE(Hub::canDragCamera);  // one finger marks; it does not pan
    const int y = HeadPixel().texture.value->Height() / 2;
    const int x = PlainColumns().front();
    Tap(x, y);
    // Copied before the mode ends, to show that ending it keeps the list and only takes the
    // markers off the picture.
    const std::vector<Vec2> marked = HeadPixel().targetPixels;
    if (byApply) {
      ApplyModButton apply;
      apply.Apply();
    } else {
      Host().CloseAllTabs();  // another limb tapped, the object closed or the screen left
    }
    Frames(2);
    SCOPED_TRACE(byApply ? "apply" : "tab closed");
    EXPECT_EQ(World::Get().time.timeScale, 1);
    EXPECT_FALSE(Hub::polygonAddPanel->ActiveSelf());
    const UISmoothSlide& panel = *Hub::builderSlide;
    // The slide's target is startPos while the panel is out of the way and startPos plus targetPos
    // when it is in view.
    EXPECT_EQ(panel.target, panel.startPos + panel.targetPos) << "the builder panel is back";
    EXPECT_TRUE(Hub::canDragCamera);
    EXPECT_FLOAT_EQ(Hub::mainCamera->orthographicSize, cameraSize);
    EXPECT_EQ(HeadPixel().targetPixels, marked);
    for (Vec2 eye : HeadPixel().targetPixels)
      EXPECT_TRUE(Same(Shown(int(eye.x), int(eye.y)), Clean(int(eye.x), int(eye.y))));
  }
}

TEST_F(EyesEditorTest, EnteringWithAnArmSelectedFadesItAndBringsTheHeadOverThePreview) {
  Ref<SceneObject> limb;
  for (SpriteRenderer* renderer : Hub::selectedObjectRoot->GetAllInChildren<SpriteRenderer>(true))
    if (renderer->Object().name.find("Arm") != std::string::npos) {
      limb = renderer->ObjectRef();
      break;
    }
  ASSERT_TRUE(limb);
  // Made fully opaque first, so the 0.3 below can only come from entering the mode.
  limb->Get<SpriteRenderer>()->color = Color(1, 1, 1, 1);
  Hub::selectedObject = limb;
  StartPicking();
  EXPECT_FLOAT_EQ(limb->Get<SpriteRenderer>()->color.a, 0.3f);
  EXPECT_FLOAT_EQ(HeadObject().Get<SpriteRenderer>()->color.a, 1);
  // Marking takes the selection over from the arm and gives it to the head.
  EXPECT_EQ(Hub::selectedObject.Get(), &HeadObject());
  const Vec3 head = HeadObject().Position(), holder = Hub::preview->Position();
  EXPECT_NEAR(head.x, holder.x, 0.01f);
  EXPECT_NEAR(head.y, holder.y, 0.01f);
  // ... and in the free middle of the view.
  const Vec2 viewport = Hub::mainCamera->WorldToViewport(head);
  EXPECT_NEAR(viewport.x, BlinkScript::kHeadViewPoint.x, 0.02f);
  EXPECT_NEAR(viewport.y, BlinkScript::kHeadViewPoint.y, 0.02f);
}

TEST_F(EyesEditorTest, TheEyesBlinkingAndBloodColourAreStoredCleanAndComeBack) {
  BlinkScript& eyes = *Eyes();
  const Color lid(0.2f, 0.6f, 0.9f, 1), blood(0.1f, 0.8f, 0.2f, 1);
  // Despite its name, GetColor receives the colour and sets it as the eyelid's.
  eyes.GetColor(lid);
  eyes.toggle->SetIsOn(false);
  EXPECT_FALSE(HeadPixel().canBlink);
  // The blood colour is set on another tab. The reference to the eye controls belongs to the tab
  // left here, so later steps ask Eyes() again.
  OpenTab(BuilderTab::Picture);
  SetHumanBloodColor* bloodPanel = Host().thisTab->GetInChildren<SetHumanBloodColor>(true);
  ASSERT_TRUE(bloodPanel);
  bloodPanel->GetColor(blood);
  OpenTab(BuilderTab::Eyes);
  StartPicking();
  const int y = HeadPixel().texture.value->Height() / 2;
  Tap(PlainColumns().front(), y);
  const std::vector<Vec2> marked = HeadPixel().targetPixels;
  // A copy of the whole picture, because the head it comes from is destroyed before the last
  // comparison.
  const Picture clean = *HeadPixel().firstTexture;

  // Stored mid-pick, markers showing; then again with the eyelids shut.
  Hub::fileName = "Blinker";
  ModPacker& packer = *GlobalSetting::mainCamera->Object().Get<ModPacker>();
  for (bool closed : {false, true}) {
    if (closed) {
      ApplyModButton apply;
      apply.Apply();
      Frames(1);
      // Closed lids are painted over the eyes, so this second pass checks that the packer stores
      // the clean picture and not the one on show.
      Eyes()->ShowClosed(true);
    }
    ASSERT_TRUE(packer.ConvertObjectToJson());
    Result<std::string> text = ReadFileText(JoinPath(ModsFolder(), "Blinker.vepmod"), 1 << 24);
    ASSERT_TRUE(text);
    Result<ModFile> file = ParseModFile(text.Value());
    // The parse result is tested before its value is read; the second half makes sure the file
    // holds an object of the current format.
    ASSERT_TRUE(file && file.Value().current);
    const ModObjectN& mod = *file.Value().current;
    Result<Picture> head = ModPacker::DecodePictureText(mod.parts.at(0).mainTexture);
    ASSERT_TRUE(head);
    EXPECT_EQ(head.Value().pixels, clean.pixels) << (closed ? "eyelids" : "markers") << " were stored";
    const ModHumanData& human = mod.modHuman.at(0);
    EXPECT_EQ(human.eyePos, marked);
    EXPECT_EQ(human.eyeLid.To32(), lid.To32());
    EXPECT_FALSE(human.canBlink);
    EXPECT_EQ(human.bloodColor.To32(), blood.To32());
  }

  // Reopened: the same eyes, eyelid, switch and blood, on the same picture.
  Host().CloseAllTabs();
  DestroyModObject clear;
  // The mod has to be gone before it is loaded, or the checks below could read the old head with
  // its values still in place.
  clear.DestroyObject();
  Frames(2);
  Ref<SceneObject> button = World::Get().Create("Stored");
  SpawnModTemplateLoaded& stored = button->Add<SpawnModTemplateLoaded>();
  stored.fileName = "Blinker.vepmod";
  stored.defaultTemplate = ModBases().misc;
  stored.defaultLivingTemplate = ModBases().living;
  stored.defaultFirearmTemplate = ModBases().firearm;
  stored.SpawnTemplate();
  Frames(3);
  // Fatal, since the head helpers go straight through this root.
  ASSERT_TRUE(Hub::selectedObjectRoot);
  EXPECT_EQ(HeadPixel().targetPixels, marked);
  EXPECT_EQ(HeadPixel().targetColor.To32(), lid.To32());
  EXPECT_FALSE(HeadPixel().canBlink);
  // The colours live apart: the eyelid's in the head's Pixel, the blood's in its Head component.
  EXPECT_EQ(HeadObject().Get<Head>()->color.To32(), blood.To32());
  EXPECT_EQ(HeadPixel().firstTexture->pixels, clean.pixels);
  OpenTab(BuilderTab::Eyes);
  // The reopened tab has to take its switch from the loaded mod and not start from a default.
  EXPECT_FALSE(Eyes()->toggle->IsOn());
}

}  // namespace
}  // namespace kb
