/*
 * Paints decals through DecalManager::AddDecal on a plain wall and on a crate with Properties,
 * then checks which of them live, fade or go. A new decal becomes a child of its target and an
 * entry in the manager's decalObjects; on the crate it also enters the list in Properties.
 * Starting a fade takes the decal off these lists at once, while the object itself lives on until
 * the fade ends. Destruction shows in the refs after a frame, so the tests step the world before
 * they look.
 */
#include <gtest/gtest.h>

#include "content/decals/decals.h"
#include "content/sprites.h"
#include "core/decal_destroyer.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "core_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

// A decal service with the game's template and kinds, a plain object (like the map) and a crate
// with Properties, both under the world root.
class DecalsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    World& world = World::Get();
    Ref<SceneObject> service = world.Create("Decal Manager");
    manager = &service->Add<DecalManager>();
    manager->defaultObject = DecalTemplate(world);
    // Two kinds make 0 and 1 the valid indices; the refusal test relies on 7 and -1 lying outside
    // them.
    manager->decals = {{"Blood", {GameSprite("decals/blood0"), GameSprite("decals/blood1")}},
                       {"Paint", {GameSprite("decals/paint0")}}};
    // Must come after CoreTest::SetUp, which resets the hub's statics.
    GlobalSetting::decalManager = *manager;
    plain = world.Create("Wall");
    plain->Add<SpriteRenderer>().sprite = GameSprite("misc/crate");
    crate = world.Create("Crate");
    // Decal points are world positions, so those meant for the crate lie around x = 5 and those
    // for the wall around the origin.
    crate->SetPosition(Vec3(5, 0, 0));
    crate->Add<SpriteRenderer>().sprite = GameSprite("misc/crate");
    crate->Add<Body>();
    crate->Add<BoxCollider>();
    properties = &crate->Add<Properties>();
  }

  Ref<SceneObject> Paint(Ref<SceneObject> target, Vec3 at, Vec3 scale = Vec3(0)) {
    return manager->AddDecal(target, DecalManager::kBlood, at, scale, Color::White());
  }
  // Fading decals count too, since they stay children until they are destroyed. An empty child ref
  // adds 0.
  static int DecalChildren(const SceneObject& o) {
    int n = 0;
    for (const Ref<SceneObject>& c : o.Children()) n += c && c->tag == DecalManager::DecalTag();
    return n;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }

  DecalManager* manager = nullptr;
  Ref<SceneObject> plain, crate;
  Properties* properties = nullptr;
};

TEST_F(DecalsTest, RefusedDecalsCreateNothingAndLeaveOthersAlone) {
  // One accepted decal gives the baseline: after all the refusals the manager must still list
  // exactly this one.
  Ref<SceneObject> kept = Paint(plain, Vec3(0.3f, 0, 0));
  ASSERT_TRUE(kept);
  Ref<SceneObject> bullet = World::Get().Create("Bullet");
  // The bullet has a picture like the wall, so its tag alone is the reason to refuse it.
  bullet->tag = Tag("Bullet");
  bullet->Add<SpriteRenderer>().sprite = GameSprite("misc/crate");
  Ref<SceneObject> bare = World::Get().Create("No picture");
  properties->ignoreDecals = true;
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    Ref<SceneObject> target;
    int index;
    Vec3 at;
  } cases[] = {
      {"bullet", bullet, 0, Vec3(0)},
      {"no sprite renderer", bare, 0, Vec3(0)},
      {"ignores decals", crate, 0, Vec3(5, 0, 0)},
      {"unknown kind", plain, 7, Vec3(0)},
      {"negative kind", plain, -1, Vec3(0)},
      {"NaN point", plain, 0, Vec3(nan, 0, 0)},
      {"dead object", Ref<SceneObject>(), 0, Vec3(0)},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(manager->AddDecal(c.target, c.index, c.at, Vec3(0), Color::White())) << c.what;

  // Switched off only after the table has run; earlier, this setting would refuse the cases by
  // itself and hide whether their own reasons work.
  SettingsData& settings = World::Get().Create("Settings")->Add<SettingsData>();
  settings.Decals = false;
  GlobalSetting::settings = settings;
  EXPECT_FALSE(Paint(plain, Vec3(-0.3f, 0, 0))) << "decals switched off";
  EXPECT_EQ(manager->decalObjects.size(), 1u);
  EXPECT_TRUE(kept);
}

TEST_F(DecalsTest, PlainObjectIsMaskedAndItsDecalsStayUpright) {
  plain->SetAngle(30);
  Ref<SceneObject> decal = Paint(plain, Vec3(0.2f, 0.1f, 0));
  ASSERT_TRUE(decal);
  EXPECT_EQ(decal->Parent(), plain);
  EXPECT_NEAR(decal->Angle(), 0, 1e-3f) << "upright in the world";
  EXPECT_NEAR(glm::distance(decal->Position(), Vec3(0.2f, 0.1f, 0)), 0, 1e-5f);
  ASSERT_NE(plain->Get<SpriteMask>(), nullptr);
  EXPECT_EQ(plain->Get<SpriteMask>()->sprite.Rect(), plain->Get<SpriteRenderer>()->sprite.Rect());
  ASSERT_NE(plain->Get<SortingGroup>(), nullptr);
  EXPECT_EQ(decal->Get<SpriteRenderer>()->maskInteraction, MaskInteraction::VisibleInsideMask);
  // The decal was painted upright on a wall at 30 degrees, so it sits at -30 relative to the wall;
  // with the wall at 60 it stands at 60 - 30 = 30.
  plain->SetAngle(60);
  EXPECT_NEAR(decal->Angle(), 30, 1e-3f) << "turns with its object";
}

// Three decals on one spot of a plain object: the first stays, the second goes when the third comes.
TEST_F(DecalsTest, SameSpotOnPlainObjectKeepsFirstAndNewest) {
  Vec3 spot(0.1f, 0.1f, 0);
  Ref<SceneObject> first = Paint(plain, spot), second = Paint(plain, spot), third = Paint(plain, spot);
  EXPECT_TRUE(second) << "two on a spot are allowed";
  // The second decal is still reachable right after the third is painted; it goes with this frame.
  Frames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(third);
  EXPECT_EQ(manager->decalObjects.size(), 2u);
}

TEST_F(DecalsTest, PropertiesObjectGetsItsDecalMaskOnceAndReplacesCloseDecals) {
  properties->decalMask = GameSprite("misc/plank");
  Ref<SceneObject> old = Paint(crate, Vec3(5, 0, 0));
  ASSERT_TRUE(old);
  ASSERT_TRUE(properties->spriteMask);
  EXPECT_EQ(properties->spriteMask->sprite.Rect(), properties->decalMask.Rect());
  // This one is 0.05 from the first decal and replaces it. The next, at (5.4, 0.3), is 0.5 from
  // the first and about 0.46 from this one, far enough for both to stay.
  Ref<SceneObject> near = Paint(crate, Vec3(5.05f, 0, 0));
  Paint(crate, Vec3(5.4f, 0.3f, 0));
  EXPECT_EQ(crate->GetAll<SpriteMask>().size(), 1u);
  EXPECT_EQ(crate->GetAll<SortingGroup>().size(), 1u);
  Frames(1);
  EXPECT_FALSE(old) << "replaced at once by a decal 0.05 away";
  EXPECT_TRUE(near);
  EXPECT_EQ(DecalChildren(*crate), 2);
}

// Ten decal children are allowed; the eleventh starts the oldest fading. Stale leading entries are
// dropped first.
TEST_F(DecalsTest, ObjectLimitFadesTheOldestLivingDecal) {
  std::vector<Ref<SceneObject>> made;
  // Steps of 0.11 keep neighbours from replacing each other, so the full ten stand side by side.
  for (int i = 0; i < Properties::kMaxDecals; i++) made.push_back(Paint(crate, Vec3(4.6f + i * 0.11f, 0, 0)));
  for (const Ref<SceneObject>& d : made) EXPECT_FALSE(d->Get<DecalDestroyer>()->IsFading());
  // Destroyed directly instead of through the manager, which leaves its dead entry at the head of
  // the crate's list.
  World::Get().Destroy(made[0]);
  Frames(1);  // made[0] is gone, so the list leads with a dead entry and the crate has 9 decals
  made.push_back(Paint(crate, Vec3(4.6f, 0.3f, 0)));
  made.push_back(Paint(crate, Vec3(4.8f, 0.3f, 0)));  // counts 10 children: all stay
  EXPECT_FALSE(made[1]->Get<DecalDestroyer>()->IsFading());
  // The count is taken before the new decal joins: 9 survivors plus the two just painted make 11,
  // one over the limit.
  made.push_back(Paint(crate, Vec3(5.0f, 0.3f, 0)));  // counts 11
  EXPECT_TRUE(made[1]->Get<DecalDestroyer>()->IsFading()) << "the oldest living one";
  EXPECT_FALSE(made[2]->Get<DecalDestroyer>()->IsFading());
  // Of the 13 decals made, the dead first and the fading second are off the list, which leaves 11
  // led by made[2].
  EXPECT_EQ(properties->decals.size(), 11u);
  EXPECT_EQ(properties->decals.front(), made[2]);
  EXPECT_EQ(std::count(manager->decalObjects.begin(), manager->decalObjects.end(), made[1]), 0);
}

TEST_F(DecalsTest, AppearsInTenFramesFadesInAHundredAndHoldsWhilePaused) {
  Ref<SceneObject> decal = Paint(plain, Vec3(0));
  // The reference is good only while the decal lives, so fader is not touched after the last
  // frames below.
  DecalDestroyer& fader = *decal->Get<DecalDestroyer>();
  Frames(1);
  float started = fader.AppearScale();
  EXPECT_LT(started, 0.25f);
  World::Get().time.timeScale = 0;
  Frames(20);
  EXPECT_EQ(fader.AppearScale(), started) << "paused";
  World::Get().time.timeScale = 1;
  Frames(11);
  EXPECT_EQ(fader.AppearScale(), 1);

  manager->RemoveDecal(decal);
  EXPECT_TRUE(manager->decalObjects.empty()) << "a fading decal no longer counts";
  // The fade loses about 0.01 of the scale per frame, so 50 frames leave about half.
  Frames(50);
  EXPECT_NEAR(fader.AppearScale(), 0.5f, 0.03f);
  fader.DestroyDecal();  // asking again does not speed it up
  // 95 frames into the fade the decal must still be there, and at 105 it must be gone; a second
  // request that restarted or hastened the fade would miss this window.
  Frames(45);
  EXPECT_TRUE(decal);
  Frames(10);
  EXPECT_FALSE(decal);
}

TEST_F(DecalsTest, ClearDecalsFadesAllAndKeepsTheMask) {
  Ref<SceneObject> a = Paint(crate, Vec3(5, 0, 0)), b = Paint(crate, Vec3(5.3f, 0, 0));
  properties->ClearDecals();
  // Both lists are empty although the two decals are still fading, so the one painted next is
  // counted alone.
  EXPECT_TRUE(properties->decals.empty());
  EXPECT_TRUE(manager->decalObjects.empty());
  EXPECT_TRUE(a->Get<DecalDestroyer>()->IsFading());
  EXPECT_TRUE(b->Get<DecalDestroyer>()->IsFading());
  EXPECT_TRUE(properties->spriteMask && properties->spriteMask->IsEnabled());
  Paint(crate, Vec3(5.2f, 0.2f, 0));
  EXPECT_EQ(properties->decals.size(), 1u);
}

// The world-wide limit: one past it destroys the oldest at once, wherever it is. KillDecals
// destroys every listed decal but lets fading ones finish.
TEST_F(DecalsTest, WorldLimitAndKillDecals) {
  const size_t limit = size_t(SettingsData::kDefaultDecalsLimit);
  Ref<SceneObject> oldest = Paint(crate, Vec3(5, 0, 0));
  // Lays the decals out in rows of 20, 0.2 apart, so that none replaces another: i = 21 lands at
  // (0.2, 0.2). Starting at 1 leaves room for the one on the crate.
  for (size_t i = 1; i < limit; i++) Paint(plain, Vec3(float(i % 20) * 0.2f, float(i / 20) * 0.2f, 0));
  EXPECT_EQ(manager->decalObjects.size(), limit);
  Frames(12);  // shown, so that a fade takes its time
  // Entry 0 is the oldest, which the next decal pushes out; entry 1 survives that and can be faded
  // later.
  Ref<SceneObject> fading = manager->decalObjects[1];
  Ref<SceneObject> newest = Paint(plain, Vec3(-1, -1, 0));
  EXPECT_EQ(manager->decalObjects.size(), limit);
  Frames(1);
  EXPECT_FALSE(oldest) << "destroyed at once, no fade";

  // Takes the decal off the manager's list first, which is why KillDecals passes it by and it is
  // the wall's one remaining decal child.
  manager->RemoveDecal(fading);
  manager->KillDecals();
  Frames(1);
  EXPECT_TRUE(manager->decalObjects.empty());
  EXPECT_FALSE(newest);
  EXPECT_TRUE(fading);
  EXPECT_EQ(DecalChildren(*plain), 1);
}

}  // namespace
}  // namespace kb
