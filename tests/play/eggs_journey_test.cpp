// Journeys to every easter egg by touch: the cake show behind the booth's plaque, the keypad and
// the telegraph key on the Default map, the toy box and the hazard drum on Flatgrass, and the menu's code
// field that opens the Lab, where the mouse drags things about.
#include <gtest/gtest.h>

#include <string>

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "lib/game_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "shell/eggs/bio_hazard.h"
#include "shell/eggs/code_checker.h"
#include "shell/eggs/egg_settings.h"
#include "shell/eggs/morze_reader.h"
#include "shell/eggs/numpad.h"
#include "shell/eggs/shake_easter_egg.h"
#include "shell/scenes_transition_variables.h"

namespace kb {
namespace {

// The stored codes' plain texts, which only the tests spell out.
constexpr const char* kCakeWords = "a cake for everyone";
constexpr const char* kLabWords = "take me to the lab!";

class EggsJourneyTest : public GameTest {
 protected:
  void TearDown() override {
    ScenesTransitionVariables::mapName.clear();  // later journeys start on the Default map
    GameTest::TearDown();
  }
  void Ok(bool done, const std::string& error) { ASSERT_TRUE(done) << error; }
  void Wait(float seconds) {
    std::string error;
    Ok(driver().Wait(seconds, &error), error);
  }
  void Touch(const char* phase, Vec2 at) {
    std::string error;
    Ok(driver().Touch(0, phase, at, &error), error);
  }
  void TapAt(Vec2 at) {
    Touch("down", at);
    Touch("up", at);
  }
  void Tap(const std::string& name) {
    for (const UiControl& control : driver().Controls())
      if (control.name == name)
        return TapAt(Vec2(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2));
    std::string names;
    for (const UiControl& control : driver().Controls()) names += " " + control.name;
    FAIL() << name << " is not on the screen in " << driver().SceneName() << ":" << names;
  }
  void TapIfShown(const std::string& name) {
    for (const UiControl& control : driver().Controls())
      if (control.name == name) {
        Tap(name);
        Wait(0.5f);
        return;
      }
  }
  void EnterMap(const char* key) {
    ScenesTransitionVariables::mapName = key;
    std::string error;
    Ok(driver().Scene("Game", &error), error);
    Wait(0.5f);
  }
  void EnterDefaultMap() { EnterMap("Default"); }
  // Looks at `at` with orthographic size `size`.
  void Look(Vec2 at, float size) {
    std::string error;
    CameraView view;
    Ok(driver().Camera(at, size, &view, &error), error);
    Wait(0.1f);
  }
  // The screen point of a world point, the camera being where Look put it.
  static Vec2 Screen(Vec2 world) {
    const Camera& camera = *GlobalSetting::mainCamera;
    const Vec2 centre(camera.Object().Position());
    const Vec2 screen(Canvas::ScreenSize());
    return screen / 2.0f + (world - centre) * (screen.y / 2 / camera.orthographicSize);
  }
  template <class T>
  static T& Egg(const char* object) {
    SceneObject* found = World::Get().Find(object);
    EXPECT_NE(found, nullptr) << object;
    return *found->Get<T>();
  }
};

// The booth's plaque takes the code by touch and keyboard. During the show the camera stays on the
// stage whatever the finger does; afterwards a cake stands in the booth and the map plays on with
// its own gravity, light and camera controls.
TEST_F(EggsJourneyTest, TheCakeShowPlaysBehindTheBoothsPlaque) {
  EnterDefaultMap();
  Light2D& light = *GlobalSetting::globalLight;
  const float lightBefore = light.intensity;
  // The player follows a crate in the booth, through its context menu.
  uint32_t id = 0;
  std::string error;
  Ok(driver().Spawn("Crate", {157, 0.6f}, &id, &error), error);
  Look({157, 1}, 2.5f);
  Wait(0.5f);
  TapIfShown("Got it");  // the first spawn's tip
  const Vec2 crate = Screen({157, 0.5f});
  for (int tap = 0; tap < 2; tap++) {
    TapAt(crate);
    Wait(0.1f);
  }
  Wait(0.4f);
  Tap("Follow");
  Wait(0.5f);
  ASSERT_TRUE(GlobalSetting::mainCamera->Get<CameraMovementForPhone>()->follow);
  Tap("Plaque");
  driver().Type("a cake for every one");
  Wait(0.2f);
  EXPECT_FALSE(Egg<CodeChecker>("Cake show").unlocked) << "a wrong code gives no sign";
  for (int i = 0; i < 20; i++) Ok(driver().Key("Backspace", &error), error);
  driver().Type(kCakeWords);
  Wait(0.5f);
  ASSERT_TRUE(Egg<CodeChecker>("Cake show").unlocked);

  // Neither the follow nor a drag moves the camera off the stage.
  Touch("down", {300, 300});
  for (int x = 300; x <= 800; x += 100) Touch("move", {float(x), 400});
  Touch("up", {800, 400});
  Camera& camera = *GlobalSetting::mainCamera;
  EXPECT_EQ(camera.Object().Position(), CodeChecker::kStagePosition);
  EXPECT_EQ(camera.orthographicSize, CodeChecker::kStageSize);
  EXPECT_FALSE(camera.Get<CameraMovementForPhone>()->canZoom);

  Wait(7);
  EXPECT_FALSE(Egg<CodeChecker>("Cake show").unlocked) << "the show has ended";
  SceneObject* cake = World::Get().Find("Cake(Clone)");
  ASSERT_NE(cake, nullptr);
  EXPECT_NEAR(cake->Position().x, CodeChecker::kStagePosition.x, 0.3f);
  EXPECT_NEAR(cake->Position().y, 0, 0.05f) << "it stands on the booth's floor";
  EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, -9.8f));
  EXPECT_FLOAT_EQ(light.intensity, lightBefore);
  EXPECT_TRUE(camera.Get<CameraMovementForPhone>()->canZoom);
  const Vec3 before = camera.Object().Position();
  Touch("down", {300, 300});
  for (int x = 300; x <= 600; x += 100) Touch("move", {float(x), 300});
  Touch("up", {600, 300});
  EXPECT_NE(camera.Object().Position(), before) << "the camera pans again";
}

TEST_F(EggsJourneyTest, TheKeypadTakesFourDigitsAndKeepsOnlyItsOwnCode) {
  EnterDefaultMap();
  Look({140, 1.5f}, 2.5f);
  Numpad& keypad = Egg<Numpad>("Keypad plate");
  for (char digit : std::string("1234")) Tap(std::string("Key ") + digit);
  Wait(0.1f);
  EXPECT_EQ(keypad.code, "") << "a wrong code is cleared";
  for (char digit : eggs::kKeypadCode) Tap(std::string("Key ") + digit);
  Tap("Key 9");
  Wait(0.1f);
  EXPECT_EQ(keypad.code, eggs::kKeypadCode) << "the right one stays, and later keys are ignored";
}

// Held taps on the telegraph key: SOS is read and answered, and the next attempt starts afresh.
TEST_F(EggsJourneyTest, TheTelegraphKeyReadsShortAndLongPresses) {
  EnterDefaultMap();
  Look({147, 1.5f}, 2.5f);
  MorzeReader& reader = Egg<MorzeReader>("Telegraph key");
  const Vec2 key = Screen({145, 1.3f});
  auto press = [&](float seconds) {
    Touch("down", key);
    Wait(seconds);
    Touch("up", key);
  };
  for (char symbol : eggs::kMorseSos) press(symbol == 'p' ? 0.05f : 0.3f);
  Wait(0.05f);
  EXPECT_EQ(reader.localCode, "") << "SOS was recognised";
  press(0.3f);
  press(0.05f);
  Wait(0.05f);
  EXPECT_EQ(reader.localCode, "lp");
  EXPECT_EQ(GlobalSetting::mainCamera->Object().Position().x, 147) << "the key is no place to pan from";
}

// The toy box is grabbed and shaken up and down until its toys tumble out.
TEST_F(EggsJourneyTest, ShakingTheToyBoxSpillsItsToys) {
  EnterMap("Flatgrass");
  Look({52, 2}, 3);
  SceneObject& box = *World::Get().Find("Toy box");
  SceneObject& toys = *World::Get().Find("Toys");
  ASSERT_EQ(toys.ChildCount(), 3);
  Touch("down", Screen(Vec2(box.Position()) + Vec2(0, 0.25f)));
  for (int i = 0; i < 90 && toys.ChildCount() > 0; i++) {
    Touch("move", Screen({50, i % 2 ? 3.0f : 1.5f}));
    Wait(2.0f / 60);
  }
  Touch("up", Screen({50, 1.5f}));
  EXPECT_EQ(toys.ChildCount(), 0);
  Wait(2);
  EXPECT_EQ(World::Get().Find("duck"), nullptr) << "the toys have fallen out of the world";
}

// Flung up into the sky, the drum comes down hard: it bursts, the light turns red, and the curtain
// falls once on the way back to the menu.
TEST_F(EggsJourneyTest, TheHazardDrumFlungUpBurstsAndSendsThePlayerToTheMenu) {
  EnterMap("Flatgrass");
  Look({40, 5}, 6);
  SceneObject& drum = *World::Get().Find("Hazard drum");
  Ref<SceneObject> warning = World::Get().Find("Hazard warning")->Self();
  Touch("down", Screen(Vec2(drum.Position()) + Vec2(0, 0.5f)));
  for (float y = 0.5f; y < 10; y += 1) Touch("move", Screen({40, y}));
  Wait(0.3f);  // the grab pulls it ever faster after the finger
  Touch("up", Screen({40, 10}));
  EXPECT_GT(drum.Get<Body>()->Velocity().y, 30) << "thrown upwards";
  Wait(4);
  EXPECT_EQ(drum.Get<Body>()->Type(), BodyType::Dynamic) << "still on its way";
  Wait(5);
  EXPECT_EQ(drum.Get<Body>()->Type(), BodyType::Static) << "it has burst";
  ASSERT_TRUE(warning);
  EXPECT_FALSE(warning->ActiveSelf()) << "the warning is gone";
  EXPECT_EQ(GlobalSetting::globalLight->color, BioHazard::kAlarmLight);
  EXPECT_EQ(driver().SceneName(), "Game");
  Wait(9.5f);
  EXPECT_EQ(driver().SceneName(), "MainMenu");
}

// The menu's faint corner field opens the Lab; there the mouse drags a crate, and "Menu" leads back.
TEST_F(EggsJourneyTest, TheMenuCodeOpensTheLabWhereTheMouseDragsThings) {
  ASSERT_EQ(driver().SceneName(), "MainMenu");
  Wait(0.5f);
  TapIfShown("Accept");  // the privacy consent, on a first start
  Tap("Smudge");
  driver().Type("take me to the lab");
  Wait(1.5f);
  EXPECT_EQ(driver().SceneName(), "MainMenu");
  driver().Type("!");
  Wait(1.5f);
  ASSERT_EQ(driver().SceneName(), "Lab");

  const WorldObject* crate = nullptr;
  std::vector<WorldObject> objects = driver().Objects();
  for (const WorldObject& o : objects)
    if (o.name == "Crate(Clone)" && (!crate || o.at.y < crate->at.y)) crate = &o;
  ASSERT_NE(crate, nullptr);
  const Vec2 from = crate->at;
  Touch("down", crate->screen);
  for (int step = 1; step <= 8; step++) Touch("move", crate->screen + Vec2(0, 30.0f * float(step)));
  Wait(0.2f);
  float lifted = 0;
  for (const WorldObject& o : driver().Objects())
    if (o.id == crate->id) lifted = o.at.y - from.y;
  Touch("up", crate->screen + Vec2(0, 240));
  EXPECT_GT(lifted, 1) << "the crate follows the pointer";

  // The plush toy, carried over the crates into the test bay in the corner, glows green there and
  // is white again once lifted out.
  Ref<SceneObject> toy;
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root->name == "Plush toy(Clone)") toy = root;
  ASSERT_TRUE(toy && toy->Get<SpriteRenderer>());
  const auto tint = [&] { return toy->Get<SpriteRenderer>()->color; };
  const auto screen = [](Vec2 world) { return Vec2(Camera::Main()->WorldToScreen(Vec3(world, 0))); };
  Vec2 pointer(toy->Position());
  const auto carry = [&](Vec2 to) {
    constexpr int kSteps = 20;  // slow enough that nothing it brushes breaks
    const Vec2 start = pointer;
    for (int step = 1; step <= kSteps; step++) {
      pointer = start + (to - start) * (float(step) / kSteps);
      Touch("move", screen(pointer));
      Wait(0.05f);
    }
    Wait(0.5f);
  };
  Touch("down", screen(pointer));
  const Vec2 high(pointer.x, 3.5f), overBay(-7, 3.5f), inBay(-7, 0.9f);
  for (Vec2 to : {high, overBay, inBay}) carry(to);
  EXPECT_EQ(tint(), Color(0, 1, 0, 1)) << "in the bay";
  std::string error;
  EXPECT_TRUE(driver().Shot("/tmp/lab_test_bay.png", &error)) << error;
  carry(overBay);
  EXPECT_EQ(tint(), Color::White()) << "out of the bay";
  Touch("up", screen(pointer));

  Tap("Menu");
  Wait(1.5f);
  EXPECT_EQ(driver().SceneName(), "MainMenu");
}

}  // namespace
}  // namespace kb
