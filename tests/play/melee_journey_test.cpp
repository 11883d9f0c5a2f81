// Journeys of the Melee page on the Default map: every item spawned plain and mirrored and used on
// a crate and a human. Knives stick and come out, the sword cuts, the trap snaps on a leg and
// re-opens on "Active", the saw spins and cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/catalogue.h"
#include "content/living/human.h"
#include "content/living/human_parts.h"
#include "content/misc/misc_props.h"
#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "devices/blades/blade_script.h"
#include "devices/blades/light_saber.h"
#include "devices/traps/circular_saw.h"
#include "devices/traps/trap.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace kb {
namespace {

// Two kinds of test share this fixture: one runs each listed item, plain and mirrored, through a
// branch picked by its name, and the other drags stuck knives out with a finger. Items get a
// velocity or an "Active" message, time runs on, and the free helpers below then read the outcome
// from the blades, the limbs and the crate. Targets stand at fixed places, so throws and camera
// views can be given as offsets from them. An item added to the case list also needs a branch of
// its own, or its test fails.
class MeleeJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  }

  // An unknown name records a failure and gives an empty Ref. Mirroring is a scale of -1 in x set
  // after the object is made, and it comes on top of the rotation.
  static Ref<SceneObject> Spawn(std::string_view name, Vec2 at, bool mirrored = false, float angle = 0) {
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    EXPECT_NE(entry, nullptr) << name;
    if (!entry) return {};
    Ref<SceneObject> object = World::Get().Instantiate(entry->get(), Vec3(at, 0), RotationZ(angle));
    if (mirrored) object->SetLocalScale(Vec3(-1, 1, 1));
    return object;
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // Centres `at` in the part of the screen left of the spawn menu (29% of a 16:9 screen's width).
  void Look(Vec2 at, float size) {
    constexpr float kMenuShare = 0.29f, kAspect = 16.f / 9;
    std::string error;
    CameraView view;
    // Size is half the height of the view. At size 4.5 the view is 9 * 16 / 9 = 16 wide and the
    // menu hides 0.29 * 16 = 4.64 of it on the right, so the camera moves right by half of that,
    // 2.32, and `at` lands in the middle of what is left.
    Vec2 centre = at + Vec2(kMenuShare / 2 * 2 * size * kAspect, 0);
    ASSERT_TRUE(driver().Camera(centre, size, &view, &error)) << error;
  }
  void Shot(const std::string& file) {
    std::string error;
    ASSERT_TRUE(driver().Shot(file, &error)) << error;
  }
  void Touch(const std::string& phase, Vec3 world) {
    std::string error;
    // The world point is turned into screen coordinates at each call, through the main camera as
    // it stands then, so the view must be set before the first touch.
    Vec2 screen = GlobalSetting::mainCamera->WorldToScreen(world);
    ASSERT_TRUE(driver().Touch(0, phase, screen, &error)) << error;
  }
};

// Where things stand: a crate at kCrateX, a human at kHumanX.
constexpr float kCrateX = 6, kHumanX = 12;
constexpr float kThrowSpeed = 5;  // world units per second: a crate survives a knife at this

struct Scene {
  Ref<SceneObject> crate, human;
};

float LowestHealth(const Ref<SceneObject>& human) {
  // Starting from full health, one hurt limb is enough to bring the result below it; a human
  // without a scratch gives exactly kFullHealth.
  float lowest = HumanController::kFullHealth;
  for (HumanController* limb : human->GetAllInChildren<HumanController>())
    lowest = std::min(lowest, limb->health);
  return lowest;
}

bool AnyBoneBroken(const Ref<SceneObject>& human) {
  for (HumanController* limb : human->GetAllInChildren<HumanController>())
    if (limb->isBoneBreak) return true;
  return false;
}

// The count covers all the blades in the item. One thrust can pass through several overlapping
// limbs, so tests on a human ask for at least 1 and not for exactly 1.
size_t Stuck(const Ref<SceneObject>& item) {
  size_t stuck = 0;
  for (BladeScript* blade : item->GetAllInChildren<BladeScript>()) stuck += blade->hitObjects.size();
  return stuck;
}

// The point of the first blade found in the item, so the item must have one.
Vec3 Tip(const Ref<SceneObject>& item) {
  return item->GetInChildren<BladeScript>()->hitPos->Position();
}

void Throw(const Ref<SceneObject>& item, Vec2 velocity) {
  item->Get<Body>()->SetVelocity(velocity);
}

bool Broken(const Ref<SceneObject>& crate) {
  // Any loss of health counts, not only going to pieces. The destroyed crate is tested first
  // because nothing can be read from it. The comparison relies on a crate starting with the health
  // of a default Breakable.
  return !crate || crate->Get<Breakable>()->health < Breakable().health || !crate->ActiveInHierarchy();
}

struct MeleeCase {
  const char* name;
  bool mirrored;
};

std::string CaseName(const testing::TestParamInfo<MeleeCase>& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores, so the spaces go, and the suffix
  // keeps the two variants apart: "Jaw trap" mirrored becomes "JawtrapMirrored". Screenshot files
  // use the same name.
  std::erase(name, ' ');
  return name + (info.param.mirrored ? "Mirrored" : "Plain");
}

class MeleeItemJourneyTest : public MeleeJourneyTest, public testing::WithParamInterface<MeleeCase> {
 protected:
  Scene Props() {
    Scene scene;
    scene.crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(kCrateX, 0.5f, 0));
    scene.human = World::Get().Instantiate(HumanTemplate(), Vec3(kHumanX, 0, 0));
    // Gives both props time to come to rest before anything is thrown at them.
    Wait(0.5f);
    return scene;
  }
  Ref<SceneObject> Item(Vec2 at, float angle) {
    return Spawn(GetParam().name, at, GetParam().mirrored, angle);
  }

  // A blade thrown point first down into the crate and sideways into the human's belly.
  void StabBoth(const Scene& scene) {
    // An item points along its own +y, so a turn of 180 aims it down and a turn of -90 aims it
    // along +x.
    Ref<SceneObject> down = Item({kCrateX, 2.4f}, 180);
    Throw(down, {0, -kThrowSpeed});
    Ref<SceneObject> side = Item({kHumanX - 1.4f, 1.55f}, -90);
    // Without gravity the blade keeps its height of 1.55 on the way. It crosses the 1.4 gap in
    // 0.28 seconds, and gravity comes back after 0.4, once it is in.
    side->Get<Body>()->SetGravityScale(0);
    Throw(side, {kThrowSpeed, 0});
    Wait(0.4f);
    side->Get<Body>()->SetGravityScale(1);
    EXPECT_GE(Stuck(down), 1u) << "in the crate";
    EXPECT_LT(Tip(down).y, 0.97f) << "the point went into the crate (top at 1)";
    EXPECT_GE(Stuck(side), 1u) << "in the human";
    EXPECT_LT(LowestHealth(scene.human), HumanController::kFullHealth);
    Wait(1);
    Shot(ShotFile());
  }
  std::string ShotFile() const { return "/tmp/melee_" + CaseName({GetParam(), 0}) + ".png"; }
};

TEST_P(MeleeItemJourneyTest, UsedOnACrateAndAHuman) {
  Scene scene = Props();
  std::string name = GetParam().name;
  Look({(kCrateX + kHumanX) / 2, 2}, 4.5f);
  if (name == "Knife" || name == "Sword" || name == "Spear") {
    StabBoth(scene);
  } else if (name == "Energy blade") {
    Ref<SceneObject> off = Item({kCrateX - 1.5f, 2.4f}, 180);
    Throw(off, {0, -kThrowSpeed});
    Wait(0.5f);
    EXPECT_EQ(Stuck(off), 0u) << "the hilt alone cuts nothing";
    World::Get().Destroy(off);
    Ref<SceneObject> probe = Item({0, 5}, 0);
    World::Get().Destroy(probe);
    // Switched on, it cuts like a blade.
    Ref<SceneObject> down = Item({kCrateX, 3.2f}, 180);
    down->Send("Active");
    // The lit blades start farther off than the plain ones, 1.9 against 1.4 from the human, and
    // have 0.05 seconds to switch on before they are thrown.
    Ref<SceneObject> side = Item({kHumanX - 1.9f, 1.55f}, -90);
    side->Send("Active");
    Wait(0.05f);
    side->Get<Body>()->SetGravityScale(0);
    Throw(down, {0, -kThrowSpeed});
    Throw(side, {kThrowSpeed, 0});
    Wait(0.4f);
    side->Get<Body>()->SetGravityScale(1);
    EXPECT_GE(Stuck(down), 1u) << "in the crate";
    EXPECT_GE(Stuck(side), 1u) << "in the human";
    EXPECT_LT(LowestHealth(scene.human), HumanController::kFullHealth);
    Wait(1);
    Shot(ShotFile());
  } else if (name == "Hammer") {
    Ref<SceneObject> onCrate = Item({kCrateX, 3}, 180);
    // Twice the usual speed, because kThrowSpeed is chosen so that a crate survives it and here
    // the crate must take damage.
    Throw(onCrate, {0, -2 * kThrowSpeed});
    Ref<SceneObject> onHead = Item({kHumanX - 1.5f, 2.2f}, -90);
    onHead->Get<Body>()->SetGravityScale(0);
    Throw(onHead, {2 * kThrowSpeed, 0});
    Wait(0.5f);
    onHead->Get<Body>()->SetGravityScale(1);
    EXPECT_TRUE(Broken(scene.crate)) << "the crate takes the blow";
    EXPECT_LT(LowestHealth(scene.human), HumanController::kFullHealth);
    Wait(0.5f);
    Shot(ShotFile());
  } else if (name == "Frost staff") {
    // The staffs come down beside the targets, 1.2 from the crate's centre and 0.8 from the
    // human's.
    Ref<SceneObject> staff = Item({kCrateX + 1.2f, 3}, 0);
    Throw(staff, {0, -kThrowSpeed});
    Ref<SceneObject> second = Item({kHumanX - 0.8f, 3}, 0);
    Throw(second, {0, -kThrowSpeed});
    Wait(0.4f);
    Shot(ShotFile());
    EXPECT_LT(scene.crate->Get<Properties>()->temperature, 0);
    // Starts well above zero, so the check passes only if at least one part of the human was
    // really chilled below 0.
    float coldest = 100;
    for (Properties* limb : scene.human->GetAllInChildren<Properties>())
      coldest = std::min(coldest, limb->temperature);
    EXPECT_LT(coldest, 0);
  } else if (name == "Jaw trap") {
    // The traps lie 3 to the left of the first crate and 2.5 to the right of the first human,
    // clear of both. They settle first, and a new crate and human are then dropped onto them while
    // they are open.
    Ref<SceneObject> underCrate = Item({kCrateX - 3, 0.1f}, 0);
    Ref<SceneObject> underFoot = Item({kHumanX + 2.5f, 0.1f}, 0);
    Wait(0.5f);
    Ref<SceneObject> crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(kCrateX - 3, 1.2f, 0));
    Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(kHumanX + 2.5f, 0.25f, 0));
    Wait(1);
    Trap& onCrate = *underCrate->Get<Trap>();
    Trap& onLeg = *underFoot->Get<Trap>();
    // The crate takes 130 and goes to pieces, which leaves the trap shut but empty.
    EXPECT_TRUE(Broken(crate));
    // For a trap, activated means open and ready, so false here says that the jaws have shut.
    EXPECT_FALSE(onCrate.activated);
    EXPECT_TRUE(onLeg.trapped);
    EXPECT_TRUE(AnyBoneBroken(human));
    EXPECT_LT(LowestHealth(human), HumanController::kFullHealth);
    Look({(kCrateX + kHumanX) / 2, 2}, 5.5f);
    Shot(ShotFile());
    Wait(1.2f);
    underFoot->Send("Active");
    Wait(1);
    // Letting go is checked in three parts: nothing is held, the joint to the leg is gone, and the
    // jaws are ready to snap again.
    EXPECT_FALSE(onLeg.trapped) << "let go";
    EXPECT_FALSE(onLeg.fixedJoint);
    EXPECT_TRUE(onLeg.activated) << "open again";
  } else if (name == "Circular saw") {
    Ref<SceneObject> saw = Item({kCrateX - 2.5f, 0.3f}, 0);
    Ref<SceneObject> second = Item({kHumanX + 2.5f, 0.3f}, 0);
    Wait(0.3f);
    saw->Send("Active");
    second->Send("Active");
    float before = saw->FindChild("Blade")->LocalAngle();
    Wait(0.1f);
    // Any change of angle counts as spinning, whichever way it goes, so the check suits the
    // mirrored saw too.
    EXPECT_NE(saw->FindChild("Blade")->LocalAngle(), before) << "spins";
    // The victims are dropped in only once the saws are running, so that it is a turning blade
    // they meet.
    Ref<SceneObject> crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(kCrateX - 2.5f, 1.4f, 0));
    Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(kHumanX + 2.5f, 0.8f, 0));
    Wait(0.5f);
    Look({(kCrateX + kHumanX) / 2, 2}, 5.5f);
    Shot(ShotFile());
    Wait(0.5f);
    EXPECT_TRUE(Broken(crate));
    EXPECT_LT(LowestHealth(human), HumanController::kFullHealth);
  } else {
    ADD_FAILURE() << "no use for " << name;
  }
}

// A knife thrown into a crate and one inHuman into a human stick; pulled by a finger, they come out.
TEST_F(MeleeJourneyTest, AKnifeSticksAndComesOutWhenPulled) {
  Ref<SceneObject> crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(kCrateX, 0.5f, 0));
  Ref<SceneObject> human = World::Get().Instantiate(HumanTemplate(), Vec3(kHumanX, 0, 0));
  Wait(0.5f);
  Look({(kCrateX + kHumanX) / 2, 2}, 4.5f);
  Ref<SceneObject> thrown = Spawn("Knife", {kCrateX, 2.4f}, false, 180);
  Throw(thrown, {0, -kThrowSpeed});
  Wait(0.5f);
  // The crate is a single object, so exactly one hit is expected, and later the count must fall
  // back to 0.
  ASSERT_EQ(Stuck(thrown), 1u);

  Ref<SceneObject> inHuman = Spawn("Knife", {kHumanX - 1.4f, 1.55f}, false, -90);
  inHuman->Get<Body>()->SetGravityScale(0);
  Throw(inHuman, {kThrowSpeed, 0});
  Wait(0.3f);
  inHuman->Get<Body>()->SetGravityScale(1);
  ASSERT_GE(Stuck(inHuman), 1u) << "in the human";
  EXPECT_LT(LowestHealth(human), HumanController::kFullHealth);
  Shot("/tmp/melee_knife_stuck.png");

  // Pulled out of the crate by its handle.
  Vec3 handle = thrown->TransformPoint(Vec3(0, -0.36f, 0));  // the end of the grip, clear of the crate
  Touch("down", handle);
  // Twelve steps of 0.25 carry the finger 3 units in 0.6 seconds. The waits between them let the
  // physics pull the knife along after the finger.
  for (int i = 1; i <= 12; i++) {
    Touch("move", handle + Vec3(0, 0.25f * i, 0));
    Wait(0.05f);
  }
  EXPECT_EQ(Stuck(thrown), 0u) << "pulled out of the crate";
  // The knife must rise while the crate stays down; a knife that was still stuck would drag the
  // crate up with it.
  EXPECT_GT(thrown->Position().y, 2) << "the crate stays behind";
  EXPECT_LT(crate->Position().y, 1);
  Touch("up", handle + Vec3(0, 3, 0));

  // Pulled out of the human sideways.
  Vec3 grip = inHuman->TransformPoint(Vec3(0, -0.36f, 0));
  Touch("down", grip);
  for (int i = 1; i <= 12; i++) {
    // The finger moves against the direction of the blade, which is read again at every step, so
    // the pull stays in line with the knife if it turns. At the first angle of -90 that means
    // towards -x.
    Touch("move", grip - Vec3(inHuman->TransformDirection(Vec3(0, 0.25f * i, 0))));
    Wait(0.05f);
  }
  EXPECT_EQ(Stuck(inHuman), 0u) << "pulled out of the human";
  Shot("/tmp/melee_knife_pulled.png");
  Touch("up", grip);
}

// Each name must be in the catalogue and match a branch of the test above exactly, letter case
// included.
const MeleeCase kCases[] = {
    {"Knife", false},        {"Knife", true},        {"Sword", false},        {"Sword", true},
    {"Spear", false},        {"Spear", true},        {"Hammer", false},       {"Hammer", true},
    {"Energy blade", false}, {"Energy blade", true}, {"Frost staff", false},  {"Frost staff", true},
    {"Jaw trap", false},     {"Jaw trap", true},     {"Circular saw", false}, {"Circular saw", true},
};
INSTANTIATE_TEST_SUITE_P(EveryItem, MeleeItemJourneyTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace kb
