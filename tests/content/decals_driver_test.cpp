// Decals in the running game, drawn: a stain on the ground and on a crate, each clipped to its own
// object's shape, fading away once removed.
#include <gtest/gtest.h>

#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "lib/game_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/window.h"
#include "platform/storage/png.h"

namespace kb {
namespace {

using DecalsDriverTest = GameTest;

constexpr float kViewSize = 1.5f;  // half the visible height, world units: pixels are large
const Vec2 kView{5.5f, 0.6f};      // the crate's left edge on the ground

SceneObject* SpawnedCrate() {
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root->name == "Crate(Clone)") return root.Get();
  return nullptr;
}

TEST_F(DecalsDriverTest, StainsOnGroundAndCrateAreClippedToTheirObjectsAndFade) {
  std::string error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  // The first spawn's tip would cover the middle of the screen.
  GlobalSetting::settings->rotationTutorial = true;
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Crate", kView + Vec2(0.5f, -0.1f), &id, &error)) << error;
  ASSERT_TRUE(driver().Wait(1.5f, &error)) << error;  // the crate settles
  CameraView view;
  ASSERT_TRUE(driver().Camera(kView, kViewSize, &view, &error)) << error;
  DecalManager* manager = GlobalSetting::decalManager.Get();
  ASSERT_NE(manager, nullptr);
  SceneObject* crate = SpawnedCrate();
  SceneObject* ground = World::Get().Find("Ground");
  ASSERT_TRUE(crate && ground);

  glm::ivec2 screen = Window::Current()->Size();
  float pixelsPerUnit = screen.y / (2 * kViewSize);
  auto pixel = [&](const Picture& p, Vec2 world) {
    Vec2 at = (world - kView) * pixelsPerUnit + Vec2(screen) / 2.0f;
    return p.At(int(at.x), int(at.y));
  };
  auto shot = [&](const char* name) {
    std::string file = (DataDir() / name).string();
    EXPECT_TRUE(driver().Shot(file, &error)) << error;
    Result<Picture> picture = LoadPng(file);
    return picture ? picture.Value() : Picture();
  };
  Picture before = shot("before.png");

  // Large stains that overhang their object: the crate's past its left edge, the ground's upwards.
  Vec3 crateEdge = crate->TransformPoint(Vec3(-0.45f, 0, 0));
  Ref<SceneObject> onCrate =
      manager->AddDecal(*crate, DecalManager::kBlood, crateEdge, Vec3(4), Color::White());
  Ref<SceneObject> onGround =
      manager->AddDecal(*ground, DecalManager::kScorch, Vec3(4.6f, 0, 0), Vec3(4), Color::White());
  ASSERT_TRUE(onCrate && onGround);
  ASSERT_TRUE(driver().Wait(0.5f, &error)) << error;
  Picture after = shot("after.png");
  if (const char* keep = std::getenv("KB_KEEP_SHOTS")) SavePng(std::string(keep) + "/decals.png", after);

  Vec2 crateInside = Vec2(crateEdge) + Vec2(0.15f, 0);
  Vec2 skyLeftOfCrate = Vec2(crateEdge) - Vec2(0.3f, 0);
  Vec2 groundUnderStain(4.6f, -0.1f), skyOverStain(4.6f, 0.35f);
  EXPECT_NE(pixel(after, crateInside), pixel(before, crateInside)) << "the stain shows on the crate";
  EXPECT_EQ(pixel(after, skyLeftOfCrate), pixel(before, skyLeftOfCrate)) << "and not beyond its edge";
  EXPECT_NE(pixel(after, groundUnderStain), pixel(before, groundUnderStain)) << "the scorch on the ground";
  EXPECT_EQ(pixel(after, skyOverStain), pixel(before, skyOverStain)) << "and not in the sky above it";

  manager->RemoveDecal(onCrate);
  manager->RemoveDecal(onGround);
  ASSERT_TRUE(driver().Wait(2.0f, &error)) << error;  // a hundred frames of fade
  EXPECT_FALSE(onCrate);
  EXPECT_FALSE(onGround);
  Picture faded = shot("faded.png");
  EXPECT_EQ(pixel(faded, crateInside), pixel(before, crateInside));
}

}  // namespace
}  // namespace kb
