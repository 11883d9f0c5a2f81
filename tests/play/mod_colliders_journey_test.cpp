// A mod's own shape by touch: a prop gets a picked picture with a glow map, its box collider
// becomes a polygon, a point is added on its top edge and dragged down into a notch, and it is
// stored. It reopens with the same points, picture and glow; in the game a ball rests in its notch
// and it glows when hot; a contraption holding it is saved and loads with the same shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "builder_journey_fixture.h"
#include "core/collider_sizing.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/collider_settings.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/moded_object_data.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/storage/png.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

constexpr int kWidth = 150, kHeight = 75;  // texels: 3 x 1.5 world units at 50 to a unit
constexpr float kNotchDepth = 0.9f;        // world units below the top edge
constexpr const char* kShots = "/tmp";
constexpr float kSkinTolerance = 2 * kColliderSkin + 1e-3f;  // a corner moves in on both axes

class ModCollidersJourneyTest : public BuilderJourneyTest {
 protected:
  void SetUp() override {
    BuilderJourneyTest::SetUp();
    Picture block(kWidth, kHeight), glow(kWidth, kHeight);
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++) {
        block.Set(x, y, {uint8_t(90 + x / 3), 120, 170, 255});
        if (y < kHeight / 3) glow.Set(x, y, {255, 255, 255, 255});  // the bottom third glows
      }
    ASSERT_TRUE(SavePng((downloads_ / "block.png").string(), block));
    ASSERT_TRUE(SavePng((downloads_ / "glow.png").string(), glow));
  }

  // A finger drag in small steps, as a player's would be.
  void DragAcross(Vec2 from, Vec2 to) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", from, &error)) << error;
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; i++)
      ASSERT_TRUE(driver().Touch(0, "move", from + (to - from) * (float(i) / kSteps), &error)) << error;
    ASSERT_TRUE(driver().Touch(0, "up", to, &error)) << error;
    Run(0.3f);
  }
  void Shot(const char* name) {
    std::string error;
    EXPECT_TRUE(driver().Shot(std::filesystem::path(kShots) / name, &error)) << error;
  }
  static SceneObject* Built() {
    return Hub::preview && Hub::preview->ChildCount() > 0 ? &Hub::preview->Child(0) : nullptr;
  }
  static std::vector<Vec2> PolygonOf(const SceneObject& object) {
    const auto* polygon = object.Get<PolygonCollider>();
    return polygon && !polygon->paths.empty() ? polygon->paths.front() : std::vector<Vec2>{};
  }
  static Vec2 Screen(Vec3 world) { return Hub::mainCamera->WorldToScreen(world); }
  // In the builder the points are the player's own; the game keeps its collider skin inside them.
  static void ExpectSamePoints(const std::vector<Vec2>& a, const std::vector<Vec2>& b, const char* how,
                               float tolerance = 1e-4f) {
    ASSERT_EQ(a.size(), b.size()) << how;
    for (size_t i = 0; i < a.size(); i++) {
      EXPECT_NEAR(a[i].x, b[i].x, tolerance) << how << " point " << i;
      EXPECT_NEAR(a[i].y, b[i].y, tolerance) << how << " point " << i;
    }
  }
  // The game's active copies of the mod (a loaded contraption holds its objects in a box).
  static std::vector<SceneObject*> ModCopies() {
    std::vector<SceneObject*> found;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && !root->IsDormant())
        for (ModedObjectData* mod : root->GetAllInChildren<ModedObjectData>())
          if (mod->Object().Get<PolygonCollider>()) found.push_back(&mod->Object());
    return found;
  }
};

TEST_F(ModCollidersJourneyTest, ANotchedPropIsDrawnStoredReopenedPlayedAndSaved) {
  std::string error;
  ASSERT_TRUE(driver().Scene("MainMenu", &error)) << error;
  Run(0.5f);
  Tap("Accept");
  Tap("Mod builder");
  Run(1.0f);
  Tap("Prop");
  Run(1.0f);

  // The picture and its glow.
  Tap("Picture");
  Tap("Main picture");
  Tap("block.png");
  if (!Built()->Get<Properties>()->canGlow) Tap("Glows");
  ASSERT_TRUE(Built()->Get<Properties>()->canGlow);
  // The glow map's button is further down the tab: the finger scrolls to it.
  std::optional<UiControl> main = Control("Main picture");
  ASSERT_TRUE(main);
  DragAcross({main->rect.x, 150}, {main->rect.x, 500});
  Tap("Glow map");
  Tap("glow.png");
  SceneObject* prop = Built();
  ASSERT_NE(prop, nullptr);
  const Sprite picture = prop->Get<SpriteRenderer>()->sprite;
  ASSERT_EQ(picture.Rect().width, kWidth);
  const Vec2 half = picture.Size() * 0.5f;
  const Vec2 centre = (Vec2(0.5f) - picture.Pivot()) * picture.Size();

  // The box collider becomes a polygon around the picture.
  Tap("Colliders");
  Run(0.5f);
  Shot("colliders_tab.png");
  ASSERT_TRUE(Control("Shape"));
  Tap("Shape");
  Tap("Polygon");
  Run(0.3f);
  ASSERT_EQ(PolygonOf(*prop).size(), 4u);
  auto* panel = Hub::builder->GetInChildren<SetPolygonColliderSettings>();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->pointsSettings.size(), 4u);

  // A point on the top edge, added by touch: a finger a little above its middle.
  Tap("Add point");
  Run(0.8f);
  EXPECT_TRUE(Shows(SetPolygonColliderSettings::kAddHint));
  const Vec3 top = prop->TransformPoint(Vec3(centre + Vec2(0, half.y + 0.1f), 0));
  Shot("colliders_polygon_mode.png");
  TapAt(Screen(top));
  Run(0.8f);
  std::vector<Vec2> points = PolygonOf(*prop);
  ASSERT_EQ(points.size(), 5u) << "the tap added one point";
  EXPECT_NEAR(points[3].x, centre.x, 0.02f);
  EXPECT_NEAR(points[3].y, centre.y + half.y, 0.02f) << "on the outline, in the edge between points 3 and 4";
  EXPECT_FALSE(Shows(SetPolygonColliderSettings::kAddHint)) << "the mode ended with the point";

  // Its handle dragged down makes the notch.
  const Vec3 handle = prop->TransformPoint(Vec3(points[3], 0));
  const Vec3 bottom = prop->TransformPoint(Vec3(points[3] - Vec2(0, kNotchDepth), 0));
  DragAcross(Screen(handle), Screen(bottom));
  points = PolygonOf(*prop);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NEAR(points[3].y, centre.y + half.y - kNotchDepth, 0.03f);
  Shot("colliders_handles.png");

  // The add mode left by Apply: the touch on the button is no point, and the panel comes back.
  Tap("Add point");
  Run(0.8f);
  Tap("Apply");
  Run(0.8f);
  EXPECT_EQ(PolygonOf(*prop).size(), 5u) << "a touch on Apply adds nothing";
  EXPECT_FALSE(Shows(SetPolygonColliderSettings::kAddHint));
  ASSERT_TRUE(Control("Add collider")) << "the builder panel is back";

  // Named and stored.
  Tap("File");
  Tap("File name");
  for (size_t i = 0; i < std::string(Hub::kDefaultFileName).size(); i++)
    ASSERT_TRUE(driver().Key("Backspace", &error)) << error;
  driver().Type("Notch\n");
  Run(0.2f);
  Tap("Store mod");
  ASSERT_TRUE(Shows("Saved")) << ::testing::PrintToString(driver().TakeLog());

  // Reopened unchanged.
  Tap("Close object");
  Run(1.0f);
  Tap("Notch");
  Run(1.0f);
  prop = Built();
  ASSERT_NE(prop, nullptr);
  ExpectSamePoints(PolygonOf(*prop), points, "reopened");
  EXPECT_EQ(prop->Get<SpriteRenderer>()->sprite.Rect().width, kWidth);
  ASSERT_TRUE(prop->Get<Properties>()->canGlow);
  ASSERT_TRUE(prop->Get<Properties>()->meltMap);
  EXPECT_EQ(prop->Get<Properties>()->meltMap->Pixels().At(2, 2).a, 255);
  EXPECT_EQ(prop->Get<Properties>()->meltMap->Pixels().At(2, kHeight - 3).a, 0);

  // In the game a ball comes to rest in the notch, lower than the top edge.
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  GlobalSetting::settings->weaponTutorial = GlobalSetting::settings->rotationTutorial =
      GlobalSetting::settings->contextTutorial = GlobalSetting::settings->selectTutorial = true;
  Run(1.0f);
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Notch", {20, 1}, &id, &error)) << error;
  Run(1.5f);
  std::vector<SceneObject*> copies = ModCopies();
  ASSERT_EQ(copies.size(), 1u);
  SceneObject& block = *copies.front();
  ExpectSamePoints(PolygonOf(block), points, "spawned", kSkinTolerance);
  const Vec3 notch = block.TransformPoint(Vec3(points[3], 0));
  uint32_t ballId = 0;
  ASSERT_TRUE(driver().Spawn("Ball", {notch.x, notch.y + 2.5f}, &ballId, &error)) << error;
  Run(3.0f);
  const Vec3 topEdge = block.TransformPoint(Vec3(centre + Vec2(0, half.y), 0));
  std::optional<WorldObject> ball;
  for (const WorldObject& o : driver().Objects())
    if (o.id == ballId) ball = o;
  ASSERT_TRUE(ball);
  EXPECT_NEAR(ball->at.x, notch.x, 0.3f) << "the ball stays in the notch";
  EXPECT_LT(ball->at.y, topEdge.y) << "it sits inside the notch, not on a flat top";
  EXPECT_LT(glm::length(ball->velocity), 0.2f) << "at rest";

  // Hot, it glows.
  Properties& hot = *block.Get<Properties>();
  hot.temperature = 900;
  Run(0.5f);
  ASSERT_TRUE(hot.thisMaterial);
  EXPECT_GT(hot.thisMaterial->GetFloat("_Intensivity"), 0);
  hot.temperature = 0;
  Run(0.3f);

  // Saved in a contraption and loaded back after a restart.
  int selected = 0;
  ASSERT_TRUE(driver().Select({block.GetHandle().index}, &selected, &error)) << error;
  ASSERT_EQ(selected, 1);
  ASSERT_TRUE(driver().Save("notched", &error)) << error;
  SpawnButtonsList::ResetStatics();  // a new start of the program reads the mods afresh
  ASSERT_TRUE(driver().Start({.dataDir = DataDir(), .seed = kSeed}, &error)) << error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  Run(1.0f);
  ASSERT_TRUE(ModCopies().empty());
  ASSERT_TRUE(driver().Spawn("notched", {40, 1}, &id, &error)) << error;
  Run(1.0f);
  copies = ModCopies();

  ASSERT_EQ(copies.size(), 1u);
  ExpectSamePoints(PolygonOf(*copies.front()), points, "loaded from the contraption", kSkinTolerance);
  EXPECT_TRUE(copies.front()->Get<Properties>()->canGlow);
}

}  // namespace
}  // namespace kb
