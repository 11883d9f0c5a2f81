// The thermal model in the game scene with spawned props, drawn: fire spreading from a crate to a plank on
// it, charring it, and the object shader's heat glow and frost on two steel beams.
//
// The beams' picture has holes that show the sky, so the colours are compared, not matched. With
// KB_SHOT_DIR set, the frame is also written there as thermal.png for review.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "lib/game_fixture.h"
#include "platform/storage/png.h"

namespace kb {

namespace {

SceneObject* FindRoot(std::string_view prefix, int skip = 0) {
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && !root->IsDormant() && root->name.starts_with(prefix) && skip-- == 0) return root.Get();
  return nullptr;
}

// The mean colour of a square of pixels around a screen point.
Vec3 MeanColor(const Picture& picture, Vec2 screen, int half = 8) {
  Vec3 sum(0);
  int n = 0;
  for (int y = int(screen.y) - half; y <= int(screen.y) + half; y++)
    for (int x = int(screen.x) - half; x <= int(screen.x) + half; x++) {
      Color32 c = picture.At(x, y);
      sum += Vec3(c.r, c.g, c.b);
      n++;
    }
  return sum / float(n);
}

class ThermalDriverTest : public GameTest {
 protected:
  // The first spawns' tips would cover the middle of the screen.
  static void MarkTipsSeen() {
    SettingsData& s = *GlobalSetting::settings;
    s.weaponTutorial = s.rotationTutorial = s.contextTutorial = s.selectTutorial = true;
  }
};

TEST_F(ThermalDriverTest, FireSpreadsAndChars_HotBeamGlows_ColdBeamFrosts) {
  std::string error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  MarkTipsSeen();
  // A crate on the ground with a plank laid across it, and a steel beam.
  uint32_t id = 0;
  for (auto [name, at] :
       {std::pair{"Crate", Vec2(10, 0.5f)}, {"Plank", Vec2(14, 0.2f)}, {"Steel beam", Vec2(18, 0.2f)}})
    ASSERT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
  ASSERT_TRUE(driver().Wait(2, &error)) << error;
  SceneObject* crate = FindRoot("Crate");
  SceneObject* plank = FindRoot("Plank");
  SceneObject* beam = FindRoot("Steel beam");
  ASSERT_TRUE(crate && plank && beam);
  Vec3 crateAt = crate->Position();
  plank->SetPosition(crateAt + Vec3(-0.5f, 0.65f, 0));
  plank->SetAngle(0);
  beam->SetPosition(Vec3(30, 0.2f, 0));  // clear ground past the props
  beam->SetAngle(0);
  // Nothing touches the beams: a touching object would move their temperature by up to 50 a second.
  Ref<SceneObject> coldBeam = World::Get().Instantiate(*beam, {}, Vec3(32.3f, 0.2f, 0), Quat(1, 0, 0, 0));
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;

  Properties& crateProps = *crate->Get<Properties>();
  Properties& plankProps = *plank->Get<Properties>();
  crate->Send("Ignite");
  beam->Get<Properties>()->temperature = 1500;
  ASSERT_TRUE(driver().Wait(20, &error)) << error;
  // Frozen things thaw quickly: chill the cold beam just before looking.
  coldBeam->Get<Properties>()->temperature = -40;
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;

  EXPECT_TRUE(crateProps.isOnFire);
  EXPECT_TRUE(plankProps.isOnFire) << "a burning crate sets the plank on it alight";
  EXPECT_GT(plankProps.BurnScale(), 0.2f);
  EXPECT_FALSE(beam->Get<Properties>()->isOnFire) << "the steel beam cannot burn";

  CameraView view;
  // The beams left of the middle, clear of the spawn menu along the right edge.
  ASSERT_TRUE(driver().Camera(Vec2(33.5f, 1), 3.5f, &view, &error)) << error;
  std::filesystem::path file = DataDir() / "thermal.png";
  ASSERT_TRUE(driver().Shot(file, &error)) << error;
  if (const char* dir = std::getenv("KB_SHOT_DIR"))
    std::filesystem::copy_file(file, std::filesystem::path(dir) / "thermal.png",
                               std::filesystem::copy_options::overwrite_existing);
  Result<Picture> picture = LoadPng(file.string());
  ASSERT_TRUE(picture) << picture.ErrorMessage();

  Vec2 hotAt, coldAt;
  for (const WorldObject& o : driver().Objects()) {
    if (o.name.starts_with("Steel beam") && o.temperature > 500) hotAt = o.screen;
    if (o.name.starts_with("Steel beam") && o.temperature < 0) coldAt = o.screen;
  }
  Vec3 hot = MeanColor(picture.Value(), hotAt), cold = MeanColor(picture.Value(), coldAt);
  EXPECT_GT(hot.r, cold.r + 40) << "the hot beam glows";
  EXPECT_GT(hot.r, hot.b + 40) << "its glow is red to orange";
  EXPECT_GT(cold.b, cold.r + 20) << "the cold beam is frosted blue";
}

}  // namespace

}  // namespace kb

namespace kb {
namespace {

// A burning crate that breaks takes its fire with it: no flames hang on in the air where it was.
TEST_F(ThermalDriverTest, ABurningCrateThatBreaksLeavesNoFireBehind) {
  std::string error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  MarkTipsSeen();
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Crate", Vec2(10, 0.5f), &id, &error)) << error;
  ASSERT_TRUE(driver().Wait(1, &error)) << error;
  SceneObject* crate = FindRoot("Crate");
  ASSERT_TRUE(crate);
  crate->Get<Properties>()->Ignite();
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;
  ASSERT_TRUE(crate->Get<Properties>()->isOnFire);
  crate->Get<Breakable>()->Break(false);
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;
  EXPECT_EQ(FindRoot("Fire"), nullptr);
}

}  // namespace
}  // namespace kb
