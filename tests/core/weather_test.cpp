/*
 * Runs the weather components inside a live world and checks what they leave behind: the mode
 * button, snow that turns to water, the scrolling overlay and the particle emitter sized to the
 * camera. The fixture publishes two inactive containers and three ambient clips through
 * GlobalSetting, and the button switches those containers. The tests with timed behaviour build
 * their objects, run a frame so that the components start, and only then change inputs and advance
 * the world again.
 */
#include <gtest/gtest.h>

#include "content/sprites.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/weather/change_weather.h"
#include "core/weather/snow_melt.h"
#include "core/weather/weather_controller.h"
#include "core/weather/weather_view_fit.h"
#include "core_fixture.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

// Sixty of these make one simulated second, which is the time limit the pool test gives the
// falling snow.
constexpr float kFrame = 1.0f / 60;

class WeatherTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    World& world = World::Get();
    snow = world.Create("Snow");
    rain = world.Create("Rain");
    snow->SetActive(false);
    rain->SetActive(false);
    // Both containers start inactive, which matches mode 0, so one that is found active later was
    // switched on by the button.
    GlobalSetting::snowContainer = snow;
    GlobalSetting::rainContainer = rain;
    GlobalSetting::ambientClips.assign(3, AudioClip::Create(441, 1, 44100, "ambient"));
  }
  Ref<SceneObject> snow, rain;
};

// A template that counts its clones: the water a melting snow object leaves.
Template WaterEffect() {
  // Clones carry this name with "(Clone)" appended, and the tests count them by that text, so the
  // name and the searched prefixes must change together.
  Ref<SceneObject> root = World::Get().CreateDormant("Water effect");
  return World::Get().MakeTemplate(root);
}

// Looks at root objects only, so a clone placed under a parent would not be counted. Entries may
// be null and are tested before their name is read.
int CountRoots(std::string_view prefix) {
  int count = 0;
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root->name.starts_with(prefix)) count++;
  return count;
}

Ref<SceneObject> MakeSnow(const Template& water, Vec3 at) {
  Ref<SceneObject> snow = World::Get().Create("Snow object");
  snow->SetPosition(at);
  snow->Add<Properties>();
  snow->Add<SnowMelt>().waterEffect = water;
  return snow;
}

}  // namespace

TEST_F(WeatherTest, ButtonCyclesThroughItsModesAndSwitchesTheWeather) {
  Ref<SceneObject> object = World::Get().Create("Weather button");
  Image& image = object->Add<Image>();
  ChangeWeather& button = object->Add<ChangeWeather>();
  button.image = &image;
  for (const char* icon : {"weather/icon_clear", "weather/icon_snow", "weather/icon_rain"})
    button.modeSprites.push_back(GameSprite(icon));

  struct Expect {
    int mode;
    bool snowOn, rainOn;
  };
  // Three presses walk through 1, 2 and back to 0. The fourth shows that the cycle starts over and
  // that snow comes on again without rain.
  for (Expect e : {Expect{1, true, false}, {2, false, true}, {0, false, false}, {1, true, false}}) {
    object->Send("ChangeMode");
    EXPECT_EQ(button.mode, e.mode);
    EXPECT_EQ(GlobalSetting::weatherID, e.mode);
    EXPECT_EQ(image.sprite.Slot(), button.modeSprites[e.mode].Slot());
    EXPECT_EQ(snow->ActiveSelf(), e.snowOn) << "mode " << e.mode;
    EXPECT_EQ(rain->ActiveSelf(), e.rainOn) << "mode " << e.mode;
  }
}

TEST_F(WeatherTest, ButtonWithoutPicturesWarnsAndLeavesTheWeather) {
  ChangeWeather& button = World::Get().Create("Bare button")->Add<ChangeWeather>();
  // With no image and no sprites set, the call must stop before it changes the mode and must leave
  // a message in the fixture's warnings.
  button.ChangeMode();
  EXPECT_EQ(button.mode, 0);
  EXPECT_EQ(GlobalSetting::weatherID, 0);
  EXPECT_FALSE(warnings.empty());
}

TEST_F(WeatherTest, SnowMeltsOnlyAboveFiftyDegreesAndLetsItsChildrenGo) {
  Template water = WaterEffect();
  Ref<SceneObject> holder = World::Get().Create("Holder");
  Ref<SceneObject> cold = MakeSnow(water, Vec3(1, 2, 0));
  Ref<SceneObject> warm = MakeSnow(water, Vec3(5, 3, 0));
  // The holder gives the melting snow a parent of its own, so the test can tell children handed up
  // to it from children that merely became roots.
  warm->SetParent(holder);
  Ref<SceneObject> a = World::Get().Create("Stone", warm);
  Ref<SceneObject> b = World::Get().Create("Stick", warm);
  a->SetPosition(Vec3(5.5f, 3.2f, 0));
  b->SetPosition(Vec3(4.5f, 2.8f, 0));
  World::Get().Frame(kFrame);  // starts: Properties sets the environment's temperature
  // Set after the first frame because starting would overwrite an earlier value. The limit is
  // exclusive: 50 stays snow, 50.1 melts.
  cold->Get<Properties>()->temperature = 50;
  warm->Get<Properties>()->temperature = 50.1f;

  World::Get().Frame(kFrame);
  EXPECT_TRUE(cold);
  EXPECT_FALSE(warm);
  EXPECT_EQ(CountRoots("Water effect(Clone)"), 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Parent(), holder);
  EXPECT_EQ(b->Parent(), holder);
  // The stone was put at x = 5.5 and the stick at y = 2.8 in world space; changing parents must
  // not shift either of them.
  EXPECT_NEAR(a->Position().x, 5.5f, 1e-5f);
  EXPECT_NEAR(b->Position().y, 2.8f, 1e-5f);
}

TEST_F(WeatherTest, SnowDroppedIntoWaterTurnsToWaterWhateverItsTemperature) {
  Template water = WaterEffect();
  Ref<SceneObject> pool = World::Get().Create("Pool");
  pool->tag = Tag("Water");
  pool->Add<Body>().SetType(BodyType::Static);
  BoxCollider& area = pool->Add<BoxCollider>();
  area.size = Vec2(4, 1);
  area.isTrigger = true;

  // The trigger reaches up to y = 0.5 and the ball's lower face is at 0.8 - 0.2 = 0.6, so the ball
  // starts 0.1 clear of the water and has to fall in.
  Ref<SceneObject> ball = MakeSnow(water, Vec3(0, 0.8f, 0));
  ball->Add<Body>();
  ball->Add<BoxCollider>().size = Vec2(0.4f, 0.4f);
  Ref<SceneObject> child = World::Get().Create("Carried", ball);
  World::Get().Frame(kFrame);
  // Far below the melting limit, so warmth cannot be what turns this snow to water.
  ball->Get<Properties>()->temperature = -10;

  // The reference turns false once the ball is destroyed, which ends the loop early.
  for (int i = 0; i < 60 && ball; i++) World::Get().Frame(kFrame);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(child) << "in water the children go with the snow";
  EXPECT_EQ(CountRoots("Water effect(Clone)"), 1);
}

TEST_F(WeatherTest, OverlayTilesItsAreaAndScrollsOnlyWhileTheWorldRuns) {
  World& world = World::Get();
  SceneObject& canvas = CreateCanvas("Area canvas", CanvasMode::World);
  SceneObject& area = CreateUiObject("Area", canvas.Self());
  area.Get<RectTransform>()->sizeDelta = Vec2(40, 20);
  // The overlay sits two levels below the area whose size it takes, with a plain holder in
  // between.
  Ref<SceneObject> holder = world.Create("Holder", area.Self());
  Ref<SceneObject> overlay = world.Create("Overlay", holder);
  overlay->Add<SpriteRenderer>();
  WeatherController& weather = overlay->Add<WeatherController>();
  world.Frame(kFrame);

  // Tiling and scale are both half the area's size: 40 by 20 gives 20 by 10.
  EXPECT_EQ(weather.backGroundMaterial.GetVector("_Tiling"), Vec4(20, 10, 0, 0));
  EXPECT_EQ(overlay->LocalScale(), Vec3(20, 10, 0));
  EXPECT_FALSE(weather.backGroundMaterial.SharesValuesWith(Material()));

  // One step moves the offset by -0.1 in x and -0.5 in y. Both values start just short of -10 so
  // that a single step crosses it; y goes from -9.8 to -10.3 and wraps to -0.3.
  weather.backGroundMaterial.SetVector("_Offset", Vec4(-9.95f, -9.8f, 0, 0));
  world.Step();
  Vec4 wrapped = weather.backGroundMaterial.GetVector("_Offset");
  EXPECT_NEAR(wrapped.x, -0.05f, 1e-4f);  // -10.05 wraps to -0.05: the sign of the dividend
  EXPECT_NEAR(wrapped.y, -0.3f, 1e-4f);

  // Frames still run at time scale 0, so the exact comparison below shows that scrolling follows
  // world time and not the number of frames.
  world.time.timeScale = 0;
  for (int i = 0; i < 10; i++) world.Frame(kFrame);
  EXPECT_EQ(weather.backGroundMaterial.GetVector("_Offset"), wrapped);
}

TEST_F(WeatherTest, EmitterSpansTheViewAndKeepsItsDensity) {
  Ref<SceneObject> cameraObject = World::Get().Create("Camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.orthographicSize = 5;
  Ref<SceneObject> emitter = World::Get().Create("Rain", cameraObject);
  ParticleSystem& system = emitter->Add<ParticleSystem>();
  WeatherViewFit& fit = emitter->Add<WeatherViewFit>();
  fit.particlesPerUnitWidth = 10;
  World::Get().Frame(kFrame);
  const Vec2 half = camera.HalfExtents();
  const float width = system.shape.boxSize.x;
  EXPECT_NEAR(width, 2 * (half.x + fit.sideMargin), 1e-4f);
  EXPECT_NEAR(system.shape.position.y, half.y + fit.heightAbove, 1e-4f);
  // The rate follows the full box width, side margins included, so the drops per unit of width
  // stay at 10.
  EXPECT_NEAR(system.emission.rateOverTime.max, 10 * width, 1e-3f);

  camera.orthographicSize = 10;  // zoomed out: twice the view, twice the drops
  World::Get().Frame(kFrame);
  // Only the view doubles, not the margins: a box of W + 2m becomes 2W + 2m. The margins are
  // therefore taken off both widths before they are compared.
  EXPECT_NEAR(system.shape.boxSize.x - 2 * fit.sideMargin, 2 * (width - 2 * fit.sideMargin), 1e-3f);
}

}  // namespace kb
