// One journey over every device of the spawn menu (and the Misc and Medical items as extras): each
// item is spawned through the menu, plain and mirrored, and used as a player would on a crate and
// on a human, each at its own spot of the Default map. Each row says which effect proves that the
// item worked on each target; no case may log an "Exception" or leave anything at a non-finite
// position. With KB_SHOTS naming a folder, each use is photographed in action and afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/breakable.h"
#include "core/decal_manager.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "devices/blades/blade_script.h"
#include "devices/launchers/arrow.h"
#include "devices/traps/trap.h"
#include "lib/game_fixture.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

enum class Target { Crate, Human };

// Each target has its own spot, far enough apart that the largest bomb at one leaves the other be.
constexpr float kCrateSpot = 40, kHumanSpot = 90;
// A gun held at kChest fires a little above it, and its spread must not find the neck.
constexpr float kCrateMiddle = 0.5f, kChest = 1.4f, kBelly = 1.55f;
constexpr float kSprayCrateHalf = 0.5f, kSprayHumanHalf = 0.15f, kSprayHumanMiddle = 1.75f;
constexpr float kShotGap = 0.5f;        // seconds between two "Active" messages of one use
constexpr float kFlightSeconds = 0.4f;  // a thrown item reaches its target, a shot has hit
constexpr float kScorchReach = 3;       // world units around the spot that count as its ground
constexpr float kPieceReach = 1.5f;     // world units: the pieces of a broken crate stay this near
constexpr float kStillSpeed = 1;        // world units per second: a target at rest
constexpr float kSettledSpeed = 2.5f;   // a dropped item rolling off a swaying human is still settled
constexpr float kBelowGround = -0.3f;   // an item whose middle is lower fell through the ground

// What a player does with the item; `reach` and `speed` of its row tune it.
enum class Use {
  Shoot,      // held level in the air, `reach` before the target's middle, fired with "Active"
  Spray,      // held level with its nozzle `reach` from the target, switched on with "Active"
  Douse,      // as Spray, at a target set on fire first
  Throw,      // thrown point first at `speed` from `reach` away: down into the crate, into the belly
  Underfoot,  // lying on the ground at height `reach`, the target dropped onto it
  Fuse,       // on the ground `reach` before the target, set off with "Active"
  Fall,       // dropped from high up, `reach` before the target
  Guard,      // standing on the ground `reach` before the target, left to find its own
  Stab,       // needle first at `speed` from `reach` away into the crate's middle, the chest
  Drop,       // dropped onto the target from a little above it
};

// The target and the item as the journey sees them, before and after the use.
struct Seen {
  bool gone = false;  // the crate broke up, or no limb is left
  float health = 0;   // the crate's, or summed over the human's limbs
  int wounds = 0;     // open wounds over the limbs
  bool boneBroken = false, flashed = false, onFire = false;
  float hottest = -1000, coldest = 1000;  // degrees, over the crate or the limbs
  Vec2 at{0};                             // the crate, or the human's first limb
  Vec3 scale{1};
  float speed = 0;
  int scorches = 0;  // decals on the ground about the spot
  int held = 0;      // blades, bolts and needles of the item stuck in the target
  bool trapped = false;
  bool itemGone = false;
  Vec2 itemAt{0};
  float itemSpeed = 0;
};

using Check = bool (*)(const Seen& before, const Seen& after);

struct Effect {
  const char* says;
  Check seen;
};

bool Moved(const Seen& b, const Seen& a, float far) {
  return a.gone || glm::distance(a.at, b.at) > far || a.speed > kStillSpeed;
}

// The effects that prove an item worked.
const Effect kDamaged{"is damaged or broken",
                      [](const Seen& b, const Seen& a) { return a.gone || a.health < b.health - 0.5f; }};
const Effect kWounded{
    "is wounded", [](const Seen& b, const Seen& a) { return a.wounds > b.wounds && a.health < b.health; }};
const Effect kHurt{"is hurt", [](const Seen& b, const Seen& a) { return a.gone || a.health < b.health - 1; }};
const Effect kCut{"has the blade in it and is cut",
                  [](const Seen& b, const Seen& a) { return a.held > 0 && (a.gone || a.health < b.health); }};
const Effect kStuck{"has the blade or bolt stuck in it",
                    [](const Seen&, const Seen& a) { return a.held > 0; }};
const Effect kStuckOrSplit{"has the bolt in it or is split",
                           [](const Seen&, const Seen& a) { return a.gone || a.held > 0; }};
const Effect kShotWithBolt{"is hurt with the bolt in it", [](const Seen& b, const Seen& a) {
                             return a.held > 0 && a.health < b.health - 1;
                           }};
const Effect kBroken{"is broken or badly damaged",
                     [](const Seen& b, const Seen& a) { return a.gone || a.health < b.health * 0.5f; }};
const Effect kFlung{"is thrown or broken", [](const Seen& b, const Seen& a) { return Moved(b, a, 0.3f); }};
const Effect kPushed{"is pushed away", [](const Seen& b, const Seen& a) { return Moved(b, a, 0.4f); }};
const Effect kLit{"burns and is hot", [](const Seen&, const Seen& a) { return a.onFire && a.hottest > 60; }};
const Effect kPutOut{"no longer burns", [](const Seen&, const Seen& a) { return !a.gone && !a.onFire; }};
const Effect kCooled{"is cooled", [](const Seen&, const Seen& a) { return a.coldest < 15; }};
// A human's own heat pulls a cooled limb back towards the body's mean, so it cools slowly.
const Effect kBodyCooled{"is cooled", [](const Seen&, const Seen& a) { return a.coldest < 19; }};
const Effect kFrozen{"is frozen below 0", [](const Seen&, const Seen& a) { return a.coldest < 0; }};
const Effect kHeated{"is heated past 100", [](const Seen&, const Seen& a) { return a.hottest > 100; }};
const Effect kBurnt{"is burnt", [](const Seen& b, const Seen& a) {
                      return a.health < b.health - 1 && a.hottest > b.hottest;
                    }};
const Effect kUnharmed{"is left unharmed", [](const Seen& b, const Seen& a) {
                         return !a.gone && a.health >= b.health && !a.onFire && a.hottest < 25 &&
                                glm::distance(a.at, b.at) < 0.3f;
                       }};
const Effect kCaught{"is caught with a bone broken", [](const Seen& b, const Seen& a) {
                       return a.trapped && a.boneBroken && a.health < b.health;
                     }};
const Effect kBlasted{"is thrown or broken, the ground scorched", [](const Seen& b, const Seen& a) {
                        return Moved(b, a, 0.3f) && a.scorches > b.scorches;
                      }};
const Effect kBlastHurt{"is hurt, the ground scorched", [](const Seen& b, const Seen& a) {
                          return a.health < b.health - 1 && a.scorches > b.scorches;
                        }};
const Effect kNudged{"is nudged, the ground scorched", [](const Seen& b, const Seen& a) {
                       return Moved(b, a, 0.05f) && a.scorches > b.scorches;
                     }};
const Effect kBlinded{"is blinded by the flash", [](const Seen&, const Seen& a) { return a.flashed; }};
// Whatever the random gun rolled: rescaled, pushed, lit, blown up, shot or struck by a toy.
const Effect kAltered{"is changed in some way", [](const Seen& b, const Seen& a) {
                        return a.gone || a.health < b.health || a.scale != b.scale || a.onFire ||
                               glm::distance(a.at, b.at) > 0.05f;
                      }};
// A needle goes into flesh only.
const Effect kGlancesOff{"turns the needle: it lies beside it, not in it", [](const Seen&, const Seen& a) {
                           return a.held == 0 && !a.itemGone && a.itemAt.y > kBelowGround;
                         }};
const Effect kInjected{"has the needle in it", [](const Seen&, const Seen& a) { return a.held > 0; }};
const Effect kRests{
    "takes it: the item came down onto it and stays, or broke", [](const Seen& b, const Seen& a) {
      return a.itemGone ||
             (a.itemAt.y > kBelowGround && a.itemAt.y < b.itemAt.y - 0.5f && a.itemSpeed < kSettledSpeed);
    }};

struct ItemCase {
  const char* name;
  Use use;
  float reach;    // world units, as its use says
  float seconds;  // from setting it off until its effect is there (for Fuse and Fall, at most)
  Effect onCrate, onHuman;
  int times = 1;    // "Active" messages, kShotGap apart (Shoot)
  float speed = 0;  // world units per second (Throw, Stab)
};

// Guns, launchers, sprays and the turret are on the Firearms page.
const ItemCase kItems[] = {
    {"Pistol", Use::Shoot, 4, 0.5f, kDamaged, kWounded},
    {"Revolver", Use::Shoot, 4, 0.5f, kDamaged, kWounded},
    {"Rifle", Use::Shoot, 4, 0.5f, kDamaged, kWounded},
    {"Shotgun", Use::Shoot, 4, 0.5f, kDamaged, kWounded},
    {"Rotary gun", Use::Shoot, 4, 0.5f, kDamaged, kWounded},
    {"Railgun", Use::Shoot, 4, 1, kDamaged, kWounded},
    {"Laser pistol", Use::Shoot, 4, 0.7f, kDamaged, kHurt},
    {"Homing gun", Use::Shoot, 4, 0.8f, kDamaged, kHurt, 2},
    {"Rocket launcher", Use::Shoot, 4, 1, kFlung, kHurt},
    {"Grenade launcher", Use::Shoot, 4, 3.2f, kFlung, kHurt},
    {"Crossbow", Use::Shoot, 4, 1, kStuckOrSplit, kShotWithBolt},
    {"Pulse emitter", Use::Shoot, 4, 0.8f, kPushed, kPushed},
    {"Random gun", Use::Shoot, 4, 1.5f, kAltered, kAltered, 6},
    {"Watergun", Use::Douse, 1.5f, 3, kPutOut, kPutOut},
    {"Extinguisher", Use::Douse, 1.2f, 3, kPutOut, kPutOut},
    {"Flamethrower", Use::Spray, 1.5f, 3, kLit, kLit},
    {"Freezer", Use::Spray, 1, 3, kCooled, kBodyCooled},
    {"Acid sprayer", Use::Spray, 1.2f, 3, kUnharmed, kHurt},  // acid eats flesh only
    {"Torch", Use::Spray, 0.3f, 3, kHeated, kBurnt},
    // It fires at humans only, and holds fire at anything else.
    {"Turret", Use::Guard, 4, 3, kUnharmed, kWounded},
    {"Knife", Use::Throw, 1.4f, 1, kStuck, kCut, 1, 5},
    {"Sword", Use::Throw, 1.4f, 1, kStuck, kCut, 1, 5},
    {"Spear", Use::Throw, 1.4f, 1, kStuck, kCut, 1, 5},
    {"Energy blade", Use::Throw, 1.9f, 1, kStuck, kCut, 1, 5},  // switched on first
    {"Hammer", Use::Throw, 1.5f, 1, kBroken, kHurt, 1, 10},
    {"Frost staff", Use::Throw, 1.5f, 0.6f, kFrozen, kFrozen, 1, 9},  // hard enough to burst the frost
    {"Jaw trap", Use::Underfoot, 0.1f, 1.5f, kBroken, kCaught},
    {"Circular saw", Use::Underfoot, 0.3f, 1.5f, kBroken, kHurt},  // switched on first
    {"Grenade", Use::Fuse, 1.2f, 6, kBlasted, kBlastHurt},
    {"Flash grenade", Use::Fuse, 1.2f, 6, kNudged, kBlinded},
    {"Sticky charge", Use::Fuse, 1.2f, 6, kBlasted, kBlastHurt},
    {"Land mine", Use::Underfoot, 0.1f, 2, kBlasted, kBlastHurt},
    {"Aerial bomb", Use::Fall, 1.2f, 6, kBlasted, kBlastHurt},
    {"Large bomb", Use::Fall, 2.5f, 6, kBlasted, kBlastHurt},  // lands clear of the crate: no air burst
    // The extras: they must come down on each target and lie still or break as they should.
    {"Bandage", Use::Drop, 0, 4, kRests, kRests},
    {"Splint", Use::Drop, 0, 4, kRests, kRests},
    {"Limb connector", Use::Drop, 0, 4, kRests, kRests},
    {"Heart monitor", Use::Drop, 0, 4, kRests, kRests},
    {"Healing syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Infection syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Regeneration syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Immortality syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Water breath syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Fire-proof syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Bone syringe", Use::Stab, 0.9f, 1, kGlancesOff, kInjected, 1, 7},
    {"Crate", Use::Drop, 0, 4, kRests, kRests},
    {"Plank", Use::Drop, 0, 4, kRests, kRests},
    {"Steel beam", Use::Drop, 0, 4, kRests, kRests},
    {"Concrete block", Use::Drop, 0, 4, kRests, kRests},
    {"Brick", Use::Drop, 0, 4, kRests, kRests},
    {"Glass pane", Use::Drop, 0, 4, kRests, kRests},
    {"Frame", Use::Drop, 0, 4, kRests, kRests},
    {"Wheel", Use::Drop, 0, 4, kRests, kRests},
    {"Ball", Use::Drop, 0, 4, kRests, kRests},
    {"Barrel", Use::Drop, 0, 4, kRests, kRests},
    {"Bottle", Use::Drop, 0, 4, kRests, kRests},
    {"Melon", Use::Drop, 0, 4, kRests, kRests},
    {"Plush toy", Use::Drop, 0, 4, kRests, kRests},
    {"Book", Use::Drop, 0, 4, kRests, kRests},
    {"Snowball", Use::Drop, 0, 4, kRests, kRests},
    {"SSTV", Use::Drop, 0, 4, kRests, kRests},
};

// Items that only work once switched on by "Active" before they are used.
bool SwitchedOnFirst(std::string_view name) {
  return name == "Energy blade" || name == "Circular saw";
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

class EveryItemJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    Rng().Seed(kSeed);  // spreads and rolls: the same draws whatever the menu drew before
    // A player who has read the tips: none covers the screen.
    SettingsData& settings = *GlobalSetting::settings;
    settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
        true;
  }

  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  static Ref<SceneObject> Root(uint32_t id) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && root.GetHandle().index == id) return root;
    return {};
  }
  // Through the spawn menu's own road.
  Ref<SceneObject> Spawn(const std::string& name, Vec2 at) {
    std::string error;
    uint32_t id = 0;
    EXPECT_TRUE(driver().Spawn(name, at, &id, &error)) << error;
    return Root(id);
  }
  void Send(const Ref<SceneObject>& item, const char* message) {
    std::string error;
    int receivers = 0;
    ASSERT_TRUE(driver().Send(item.GetHandle().index, message, std::nullopt, &receivers, &error)) << error;
    EXPECT_GT(receivers, 0) << message;
  }
  void TapMirror() {
    for (const UiControl& c : driver().Controls())
      if (c.name == "Mirror") {
        const Vec2 at(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        std::string error;
        ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
        ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
        Run(0.5f);  // the buttons turn round
        return;
      }
    FAIL() << "no Mirror button";
  }
  // Frames `at` in the part of the screen between the tool bar and the spawn menu.
  void Shot(const std::string& name, Vec2 at) {
    constexpr float kMenuShift = 1.25f;  // world units at size 4: the menu covers the right 29%
    const char* folder = std::getenv("KB_SHOTS");
    if (!folder) return;
    std::string error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(at + Vec2(kMenuShift, 0), 4, &view, &error)) << error;
    ASSERT_TRUE(driver().Shot(std::string(folder) + "/" + name + ".png", &error)) << error;
  }
};

// One use: the item and its target at one spot.
struct Stage {
  Target target;
  float spot;
  Ref<SceneObject> item, aim;
  Seen before;
  int heldOnArrival = 0;
};

class EveryItemJourney : public EveryItemJourneyTest,
                         public testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  const ItemCase& Item() const { return kItems[std::get<0>(GetParam())]; }
  bool Mirrored() const { return std::get<1>(GetParam()); }
  float Facing() const { return Mirrored() ? -1.0f : 1.0f; }
  std::string CaseName(Target target) const {
    std::string name = Item().name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + (Mirrored() ? "_mirrored" : "") + (target == Target::Crate ? "_crate" : "_human");
  }

  Ref<SceneObject> SpawnTarget(Target target, Vec2 at) {
    return Spawn(target == Target::Crate ? "Crate" : "Human", at);
  }
  // The item, spawned mirrored when the menu is, held still where its use puts it.
  Ref<SceneObject> SpawnItem(Vec2 at, float angle = 0, bool frozen = false) {
    Ref<SceneObject> item = Spawn(Item().name, at);
    if (!item) return {};
    EXPECT_EQ(item->IsMirrored(), Mirrored());
    item->SetAngle(angle);
    if (frozen) item->Get<Properties>()->Freeze();
    return item;
  }
  static void ForEachPart(const Ref<SceneObject>& root, void (*act)(Properties&)) {
    for (Properties* part : root->GetAllInChildren<Properties>()) act(*part);
  }

  // The target standing at its spot, before the item comes; for Underfoot it comes last.
  void PlaceTarget(Stage& s) {
    if (Item().use != Use::Underfoot)
      s.aim = SpawnTarget(s.target, {s.spot, s.target == Target::Crate ? kCrateMiddle : 0});
  }

  // The item, where its use puts it.
  void PlaceItem(Stage& s) {
    const ItemCase& c = Item();
    const float f = Facing(), x = s.spot;
    const bool crate = s.target == Target::Crate;
    switch (c.use) {
      case Use::Shoot:
        s.item = SpawnItem({x - f * c.reach, crate ? kCrateMiddle : kChest}, 0, true);
        break;
      case Use::Spray:
      case Use::Douse: {
        s.item = SpawnItem({x, 3}, 0, true);
        if (!s.item) return;
        const Vec2 nozzle(s.item->FindChild("Nozzle")->Position());
        const float half = crate ? kSprayCrateHalf : kSprayHumanHalf;
        const Vec2 want(x - f * (c.reach + half), crate ? kCrateMiddle : kSprayHumanMiddle);
        s.item->SetPosition(Vec2(s.item->Position()) + want - nozzle);
        break;
      }
      case Use::Throw:
        // Down onto the crate point first; sideways into the belly, the point ahead.
        s.item = crate ? SpawnItem({x, 1 + c.reach}, 180) : SpawnItem({x - f * c.reach, kBelly}, -90 * f);
        break;
      case Use::Underfoot:
        s.item = SpawnItem({x, c.reach});
        break;
      case Use::Fuse:
        s.item = SpawnItem({x - f * c.reach, 0.3f});
        break;
      case Use::Fall:
        s.item = SpawnItem({x - f * c.reach, 6});
        break;
      case Use::Guard:
        s.item = SpawnItem({x - f * c.reach, 0.58f});
        break;
      case Use::Stab:
        s.item = SpawnItem({x - f * c.reach, crate ? kCrateMiddle : kChest}, -90 * f);
        break;
      case Use::Drop:
        s.item = SpawnItem({x, crate ? 2.5f : 3.8f});
        break;
    }
  }

  // Sets the item to work on its target.
  void SetOff(Stage& s) {
    const ItemCase& c = Item();
    const float f = Facing();
    const bool crate = s.target == Target::Crate;
    if (SwitchedOnFirst(c.name)) Send(s.item, "Active");
    switch (c.use) {
      case Use::Shoot:
      case Use::Fuse:
        Send(s.item, "Active");
        break;
      case Use::Douse:
        ForEachPart(s.aim, [](Properties& p) { p.Ignite(); });
        [[fallthrough]];
      case Use::Spray:
        // A burning human would run out of the stream: held where it stands.
        if (!crate) ForEachPart(s.aim, [](Properties& p) { p.Freeze(); });
        Send(s.item, "Active");
        break;
      case Use::Throw:
        if (!crate) s.item->Get<Body>()->SetGravityScale(0);  // straight at the belly
        s.item->Get<Body>()->SetVelocity(crate ? Vec2(0, -c.speed) : Vec2(f * c.speed, 0));
        break;
      case Use::Underfoot:
        s.aim = SpawnTarget(s.target, {s.spot, c.reach + (crate ? 1.1f : 0.5f)});
        s.before = Look(s);  // the target only now came
        break;
      case Use::Stab:
        s.item->Get<Body>()->SetVelocity(Vec2(f * c.speed, 0.6f));
        break;
      case Use::Fall:
      case Use::Guard:
      case Use::Drop:
        break;
    }
  }

  // Once a thrown item has flown its way to the target, it falls as anything does.
  void AfterFlight(Stage& s) {
    if (Item().use == Use::Throw && s.target == Target::Human && s.item)
      s.item->Get<Body>()->SetGravityScale(1);
  }

  // Between the item (while it lasts) and the target's spot, a little above the ground.
  static Vec2 Framing(const Stage& s) {
    const float x = s.item ? (s.item->Position().x + s.spot) / 2 : s.spot;
    return {x, 2};
  }

  Seen Look(const Stage& s) const {
    Seen seen;
    const SceneObject* root = s.aim.Get();
    seen.gone = !root || !root->ActiveInHierarchy();
    if (root && s.target == Target::Crate) {
      if (const Breakable* b = root->Get<Breakable>()) seen.health = b->health;
      seen.at = Vec2(root->Position());
      seen.scale = root->LocalScale();
      if (const Body* body = root->Get<Body>()) seen.speed = glm::length(body->Velocity());
    }
    if (root && s.target == Target::Human) {
      std::vector<HumanController*> limbs = root->GetAllInChildren<HumanController>(true);
      seen.gone = limbs.empty();
      for (const HumanController* limb : limbs) {
        seen.health += limb->health;
        seen.wounds += limb->woundCount;
        seen.boneBroken |= limb->isBoneBreak;
      }
      if (!limbs.empty()) {
        const SceneObject& first = limbs.front()->Object();
        seen.at = Vec2(first.Position());
        seen.scale = root->LocalScale();
        if (const Body* body = first.Get<Body>()) seen.speed = glm::length(body->Velocity());
      }
      if (const Head* head = root->GetInChildren<Head>(true)) seen.flashed = head->isFlashed;
    }
    auto heatOf = [&seen](const SceneObject& object) {
      for (const Properties* part : object.GetAllInChildren<Properties>(true)) {
        seen.hottest = std::max(seen.hottest, part->temperature);
        seen.coldest = std::min(seen.coldest, part->temperature);
        seen.onFire |= part->isOnFire;
      }
    };
    if (root) heatOf(*root);
    // A crate that broke lives on in its pieces about the spot.
    if (seen.gone && s.target == Target::Crate)
      for (const Ref<SceneObject>& piece : World::Get().Roots())
        if (piece && piece != s.item && piece->Get<Properties>() &&
            glm::distance(Vec2(piece->Position()), Vec2(s.spot, kCrateMiddle)) < kPieceReach)
          heatOf(*piece);
    for (const Ref<SceneObject>& decal : GlobalSetting::decalManager->decalObjects)
      seen.scorches += decal && decal->Parent() && decal->Parent()->name == "Ground" &&
                       std::abs(decal->Position().x - s.spot) < kScorchReach;
    seen.held = Held(s);
    seen.itemGone = !s.item || !s.item->ActiveInHierarchy();
    if (!seen.itemGone) {
      seen.itemAt = Vec2(s.item->Position());
      if (const Body* body = s.item->Get<Body>()) seen.itemSpeed = glm::length(body->Velocity());
      if (const Trap* trap = s.item->Get<Trap>()) seen.trapped = trap->trapped;
    }
    return seen;
  }

  // Blades and needles of the item, and bolts it shot, held in the target.
  static int Held(const Stage& s) {
    const SceneObject* target = s.aim.Get();
    if (!target) return 0;
    auto inTarget = [target](const Body* body) { return body && &body->Object().Root() == target; };
    int held = 0;
    if (s.item)
      for (const BladeScript* blade : s.item->GetAllInChildren<BladeScript>(true))
        for (const HitObject& hit : blade->hitObjects) held += inTarget(hit.rigBody.Get());
    for (const Ref<SceneObject>& root : World::Get().Roots()) {
      const Arrow* arrow = root ? root->Get<Arrow>() : nullptr;
      if (arrow && arrow->stuck && arrow->hold && inTarget(arrow->hold->connectedBody.Get())) held++;
    }
    return held;
  }

  // Everything in the world is at a finite place and moving at a finite speed.
  void ExpectAllFinite() {
    for (const WorldObject& o : driver().Objects())
      EXPECT_TRUE(Finite(o.at) && Finite(o.velocity)) << o.name << " at " << o.at.x << ", " << o.at.y;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root) {
        EXPECT_TRUE(Finite(Vec2(root->Position()))) << root->name;
      }
  }
};

TEST_P(EveryItemJourney, UsedOnACrateAndAHumanShowsItsEffect) {
  const ItemCase& c = Item();
  Stage stages[] = {{Target::Crate, kCrateSpot}, {Target::Human, kHumanSpot}};
  if (Mirrored()) TapMirror();
  for (Stage& s : stages) {
    PlaceTarget(s);
    if (c.use != Use::Underfoot) {
      ASSERT_TRUE(s.aim);
    }
  }
  Run(0.5f);  // the targets settle
  for (Stage& s : stages) {
    PlaceItem(s);
    ASSERT_TRUE(s.item) << "spawned";
  }
  if (c.use == Use::Underfoot) Run(0.5f);  // traps and mines arm before anything steps on them
  for (Stage& s : stages) {
    s.before = Look(s);
    SetOff(s);
  }
  Run(kFlightSeconds);
  for (Stage& s : stages) {
    // A blade that went in counts, though a crumpling body may lever a long one out again.
    s.heldOnArrival = Held(s);
    AfterFlight(s);
    Shot(CaseName(s.target) + "_action", Framing(s));
  }
  for (int shot = 1; shot < c.times; shot++) {
    Run(kShotGap);
    for (Stage& s : stages) Send(s.item, "Active");
  }
  // Explosives are looked at once they went off; the rest after their time.
  const bool goesOff = c.use == Use::Fuse || c.use == Use::Fall;
  for (float t = 0; t < c.seconds; t += 0.1f) {
    if (goesOff &&
        std::none_of(std::begin(stages), std::end(stages), [](const Stage& s) { return bool(s.item); }))
      break;
    Run(0.1f);
  }
  if (goesOff) Run(0.2f);  // the blast has done its work
  for (Stage& s : stages) {
    SCOPED_TRACE(CaseName(s.target));
    Seen after = Look(s);
    after.held = std::max(after.held, s.heldOnArrival);
    const Effect& effect = s.target == Target::Crate ? c.onCrate : c.onHuman;
    EXPECT_TRUE(effect.seen(s.before, after))
        << "the " << (s.target == Target::Crate ? "crate " : "human ") << effect.says << ": health "
        << s.before.health << " -> " << after.health << ", wounds " << s.before.wounds << " -> "
        << after.wounds << ", held " << after.held << ", " << after.coldest << " to " << after.hottest
        << " degrees" << (after.onFire ? ", burning" : "") << (after.gone ? ", gone" : "") << ", moved "
        << glm::distance(after.at, s.before.at) << ", scorches " << s.before.scorches << " -> "
        << after.scorches << ", item at " << after.itemAt.y << " moving " << after.itemSpeed;
    if (goesOff) {
      EXPECT_TRUE(after.itemGone) << "it went off";
    }
    Shot(CaseName(s.target) + "_after", Framing(s));
  }
  ExpectAllFinite();
}

INSTANTIATE_TEST_SUITE_P(EveryItem, EveryItemJourney,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kItems))),
                                          testing::Bool()),
                         [](const auto& param) {
                           std::string name = kItems[std::get<0>(param.param)].name;
                           std::erase_if(
                               name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                           return name + (std::get<1>(param.param) ? "Mirrored" : "Plain");
                         });

// Every item of the device pages has its row above: a new weapon cannot go unchecked.
TEST_F(EveryItemJourneyTest, EveryDeviceOfTheMenuHasARow) {
  std::set<std::string> rows;
  for (const ItemCase& c : kItems) rows.insert(c.name);
  int devices = 0;
  for (const CatalogueItem& entry : driver().Catalogue()) {
    if (entry.page != "Firearms" && entry.page != "Melee" && entry.page != "Explosives") continue;
    devices++;
    EXPECT_TRUE(rows.count(entry.name)) << entry.page << " / " << entry.name << " has no row";
  }
  EXPECT_GT(devices, 30);
}

}  // namespace
}  // namespace kb
