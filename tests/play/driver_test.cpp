#include <gtest/gtest.h>

#include <optional>

#include "lib/game_fixture.h"
#include "lib/protocol.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/window.h"
#include "platform/storage/png.h"

namespace kb {
namespace {

// Records what the input layer showed it, frame by frame.
struct InputProbe : Component {
  int began = 0, ended = 0, enters = 0, volume = 0;
  std::string typed;
  void OnStart() override { Log::Info("probe started"); }
  void OnFrame() override {
    Input& input = Input::Get();
    for (const Touch& t : input.Touches()) {
      began += t.phase == TouchPhase::Began;
      ended += t.phase == TouchPhase::Ended;
    }
    typed += input.TextThisFrame();
    enters += input.GetKeyDown(Key::Enter);
    volume += input.VolumeKey();
  }
};

class DriverTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    World::Get().RegisterScene("ProbeScene", [](World& world) {
      Ref<SceneObject> probe = world.Create("Probe");
      probe->SetPosition(Vec3(3, 4, 0));
      probe->Add<InputProbe>();
      // The world lists roots with a body only: this one, drifting right in no gravity.
      Ref<SceneObject> crate = world.Create("Crate");
      crate->SetPosition(Vec3(10, 0, 0));
      Body& body = crate->Add<Body>();
      body.SetType(BodyType::Dynamic);
      body.SetMass(3);
      body.SetGravityScale(0);
      body.SetVelocity({2, 0});
    });
  }
  InputProbe& Probe() { return *World::Get().Find("Probe")->Get<InputProbe>(); }
};

// A short journey: load a scene, tap, type a line, press a volume key, wait, look at the world.
TEST_F(DriverTest, JourneyThroughInputAndTheWorld) {
  std::string error;
  ASSERT_TRUE(driver().Scene("ProbeScene", &error)) << error;
  EXPECT_EQ(driver().SceneName(), "ProbeScene");
  ASSERT_TRUE(driver().Touch(0, "down", {100, 100}, &error)) << error;
  ASSERT_TRUE(driver().Touch(0, "up", {100, 100}, &error)) << error;
  driver().Type("ab\n");
  ASSERT_TRUE(driver().Key("PageUp", &error)) << error;
  uint64_t before = World::Get().time.frameCount;
  ASSERT_TRUE(driver().Wait(1.5f, &error)) << error;
  EXPECT_EQ(World::Get().time.frameCount - before, 90u);

  EXPECT_EQ(Probe().began, 1);
  EXPECT_EQ(Probe().ended, 1);
  EXPECT_EQ(Probe().typed, "ab");
  EXPECT_EQ(Probe().enters, 1);
  EXPECT_EQ(Probe().volume, 1);

  std::vector<WorldObject> objects = driver().Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].name, "Crate");
  EXPECT_EQ(objects[0].id, World::Get().Find("Crate")->GetHandle().index);
  EXPECT_NEAR(objects[0].velocity.x, 2, 1e-4f);
  EXPECT_EQ(objects[0].mass, 3);
  EXPECT_GT(objects[0].at.x, 10);  // it moved
  std::vector<std::string> log = driver().TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Log :: probe started"), log.end());
  EXPECT_TRUE(driver().TakeLog().empty());
  EXPECT_GE(driver().TakeStats().sceneObjects, 1u);
}

TEST_F(DriverTest, BadArgumentsAreRefusedAndDoNothing) {
  uint64_t frames = World::Get().time.frameCount;
  std::string error;
  EXPECT_FALSE(driver().Scene("Nowhere", &error));
  EXPECT_FALSE(driver().Wait(NAN, &error));
  EXPECT_FALSE(driver().Wait(-1, &error));
  EXPECT_FALSE(driver().Touch(0, "hover", {1, 1}, &error));
  EXPECT_FALSE(driver().Touch(99, "down", {1, 1}, &error));
  EXPECT_FALSE(driver().Touch(0, "down", {INFINITY, 1}, &error));
  EXPECT_FALSE(driver().Key("Hyper", &error));
  EXPECT_EQ(World::Get().time.frameCount, frames);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(driver().Wait(0, &error));  // at least one frame
  EXPECT_EQ(World::Get().time.frameCount, frames + 1);
}

// A scene a button loads is built at the end of that button's frame: the controls listed right
// after already stand where that scene's layout puts them, not where they were made.
TEST_F(DriverTest, ControlsStandLaidOutRightAfterAButtonLoadsAScene) {
  std::string error;
  auto tap = [&](const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name) {
        const Vec2 at(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
        ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
        return;
      }
    FAIL() << "no control " << name;
  };
  // The first start's consent, which would cover the menu once it is back.
  ASSERT_TRUE(driver().Wait(0.2f, &error)) << error;
  tap("Accept");
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  ASSERT_TRUE(driver().Wait(0.3f, &error)) << error;
  tap("Pause menu button");
  ASSERT_TRUE(driver().Wait(0.3f, &error)) << error;
  tap("Main menu");
  for (int frame = 0; frame < 600 && driver().SceneName() != "MainMenu"; ++frame) driver().RunFrame();
  ASSERT_EQ(driver().SceneName(), "MainMenu");
  // The menu's first button, which nothing but the layout moves (those below it shift once the
  // menu's own start hides the ones a first start shows).
  auto play = [&]() -> std::optional<Vec4> {
    for (const UiControl& c : driver().Controls())
      if (c.name == "Play") return c.rect;
    return std::nullopt;
  };
  const std::optional<Vec4> first = play();
  ASSERT_TRUE(first) << "the menu's Play button is listed at once";
  driver().RunFrame();
  EXPECT_EQ(*first, play().value_or(Vec4(-1)));
}

// The line protocol: every bad line is answered with an error and the driver goes on.
TEST_F(DriverTest, ProtocolAnswersEveryLine) {
  struct Case {
    std::string line;
    std::string answerStart;
  };
  const Case cases[] = {
      {"{\"do\":\"wait\",\"seconds\":0.1}", "{\"ok\":true}"},
      {"{\"do\":\"scene\",\"name\":\"ProbeScene\",\"map\":\"Default\"}", "{\"ok\":true}"},
      {"not json", "{\"ok\":false,\"error\":\"malformed JSON"},
      {"{\"do\":\"wait\"", "{\"ok\":false,\"error\":\"malformed JSON"},
      {std::string(100000, '['), "{\"ok\":false,\"error\":\"malformed JSON"},
      {"[1,2]", "{\"ok\":false,\"error\":\"a request is a JSON object"},
      {"{\"seconds\":1}", "{\"ok\":false,\"error\":\"a request names what to do"},
      {"{\"do\":\"fly\"}", "{\"ok\":false,\"error\":\"unknown request \\\"fly\\\""},
      {"{\"do\":\"wait\",\"seconds\":\"soon\"}", "{\"ok\":false,\"error\":\"\\\"seconds\\\" must be"},
      {"{\"do\":\"touch\",\"finger\":0,\"phase\":\"down\"}", "{\"ok\":false,\"error\":\"\\\"at\\\" must be"},
      {"{\"do\":\"touch\",\"finger\":0.5,\"phase\":\"down\",\"at\":[1,1]}",
       "{\"ok\":false,\"error\":\"\\\"finger\\\""},
      {"{\"do\":\"touch\",\"finger\":0,\"phase\":\"down\",\"at\":[1]}",
       "{\"ok\":false,\"error\":\"\\\"at\\\""},
      {"{\"do\":\"touch\",\"finger\":0,\"phase\":\"down\",\"at\":[10,20]}", "{\"ok\":true}"},
      {"{\"do\":\"key\",\"name\":\"PageDown\"}", "{\"ok\":true}"},
      {"{\"do\":\"type\",\"text\":\"hi\"}", "{\"ok\":true}"},
      {"{\"do\":\"stats\"}", "{\"ok\":true,\"sceneObjects\":"},
      {"{\"do\":\"world\"}", "{\"ok\":true,\"objects\":[{\"id\":"},
  };
  for (const Case& c : cases) {
    std::string answer = HandleRequest(driver(), c.line);
    EXPECT_EQ(answer.substr(0, c.answerStart.size()), c.answerStart) << c.line.substr(0, 80);
    EXPECT_EQ(answer.find('\n'), std::string::npos);
  }
  EXPECT_EQ(Probe().began, 1);
  EXPECT_EQ(Probe().typed, "hi");
  std::string log = HandleRequest(driver(), "{\"do\":\"log\"}");
  EXPECT_NE(log.find("Log :: probe started"), std::string::npos) << log;
}

// The camera request places the main camera; world points follow it onto the screen, and a shot is
// the window's size.
TEST_F(DriverTest, CameraPlacesTheViewAndShotsAreDrawn) {
  World::Get().RegisterScene("CameraScene", [](World& world) {
    world.Create("Main Camera")->Add<kb::Camera>().backgroundColor = Color(1, 0, 0, 1);
    Ref<SceneObject> probe = world.Create("Probe");
    probe->SetPosition(Vec3(3, 4, 0));
    probe->Add<Body>().SetType(BodyType::Static);  // it stays where it is put
  });
  std::string error;
  ASSERT_TRUE(driver().Scene("CameraScene", &error)) << error;
  CameraView view;
  ASSERT_TRUE(driver().Camera(Vec2(3, 4), 2.0f, &view, &error)) << error;
  EXPECT_EQ(view.at, Vec2(3, 4));
  EXPECT_EQ(view.size, 2.0f);
  EXPECT_FALSE(driver().Camera(std::nullopt, -1.0f, &view, &error));
  EXPECT_FALSE(driver().Camera(Vec2(NAN, 0), std::nullopt, &view, &error));

  std::vector<WorldObject> objects = driver().Objects();
  auto probe =
      std::find_if(objects.begin(), objects.end(), [](const WorldObject& o) { return o.name == "Probe"; });
  ASSERT_NE(probe, objects.end());
  // The camera is on the probe: it is at the middle of the screen (whatever window the process has).
  ASSERT_NE(Window::Current(), nullptr);
  glm::ivec2 screen = Window::Current()->Size();
  EXPECT_NEAR(probe->screen.x, screen.x / 2.0f, 0.5f);
  EXPECT_NEAR(probe->screen.y, screen.y / 2.0f, 0.5f);

  std::string file = (DataDir() / "shot.png").string();
  ASSERT_TRUE(driver().Shot(file, &error)) << error;
  Result<Picture> shot = LoadPng(file);
  ASSERT_TRUE(shot) << shot.ErrorMessage();
  EXPECT_EQ(shot.Value().width, screen.x);
  EXPECT_EQ(shot.Value().height, screen.y);
  EXPECT_EQ(shot.Value().At(screen.x / 2, screen.y / 2), (Color32{255, 0, 0, 255}));
  DrawResult drawn;
  ASSERT_TRUE(driver().Draw(3, &drawn, &error)) << error;
  EXPECT_GT(drawn.meanMs, 0);
  EXPECT_GE(drawn.worstMs, drawn.meanMs);
  EXPECT_FALSE(driver().Draw(0, &drawn, &error));
}

}  // namespace
}  // namespace kb
