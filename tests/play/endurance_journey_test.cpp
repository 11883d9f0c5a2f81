// A short endurance run: the seeded random player plays a few simulated minutes of the whole game
// (menus, maps, spawns, joint tools, the context menu, the top bar, saves made and loaded back)
// and nothing crashes, logs an "Exception" line or leaves the map's numbers behind. The long runs
// are the endurance tool's (build/endurance --minutes 120).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "lib/endurance_player.h"
#include "lib/game_fixture.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

class EnduranceJourneyTest : public GameTest {
 protected:
  // AddressSanitizer keeps freed blocks in quarantine, so there the resident size grows with every
  // allocation and says nothing about what the game keeps.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kResidentSizeMeaningful = false;
#else
  static constexpr bool kResidentSizeMeaningful = true;
#endif
  static constexpr long kMemorySlackBytes = 8l << 20;

  static long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
  }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Tap(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name) {
        const Vec2 at(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2);
        std::string error;
        ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
        ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
        return;
      }
    FAIL() << name << " is not on the screen";
  }
  // How many objects of each root's name there are, its own and its children's.
  static int TreeSize(const SceneObject& o) {
    int n = 1;
    for (const Ref<SceneObject>& child : o.Children())
      if (child) n += TreeSize(*child);
    return n;
  }
  static std::map<std::string, int> Census() {
    std::map<std::string, int> counts;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root) counts[root->name] += TreeSize(*root);
    return counts;
  }
  // The roots whose trees grew since `before`, for the failure message.
  static std::string Grown(const std::map<std::string, int>& before) {
    std::string out;
    for (const auto& [name, count] : Census()) {
      auto it = before.find(name);
      const int was = it == before.end() ? 0 : it->second;
      if (count > was) out += fmt::format(" {} +{}", name, count - was);
    }
    return out;
  }
  // Every catalogue entry but the saves, in rows above the ground in view; then a while to fall.
  void SpawnEverything() {
    std::vector<CatalogueItem> items = driver().Catalogue();
    int placed = 0;
    for (const CatalogueItem& item : items) {
      if (item.page == "Saves") continue;
      const Vec2 at(2.0f + float(placed % 20) * 1.5f, 2.0f + float(placed / 20) * 1.5f);
      uint32_t id = 0;
      std::string error;
      EXPECT_TRUE(driver().Spawn(item.name, at, &id, &error)) << error;
      ++placed;
    }
    ASSERT_GT(placed, 50);
    Wait(2);
  }
  // The top bar's clear, by touch (its button asks for a second tap to confirm), and time for what
  // the objects left (sounds, sparks, fires that burn out on their own) to end.
  void ClearEverything() {
    Tap("Clear");
    Wait(0.5f);
    Tap("Clear everything");
    Tap("Clear everything");
    Wait(30);
  }
};

// AddressSanitizer slows every frame several times over: the suite under it plays a shorter game.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMinutes = 1.5;
#else
constexpr double kMinutes = 4;
#endif

TEST_F(EnduranceJourneyTest, ARandomPlayerPlaysMinutesOfTheGameWithoutAFault) {
  EnduranceOptions options;
  options.seed = 20261230;
  options.minutes = kMinutes;
  options.maxObjects = 120;  // clears often, so the clear's paths are played too
  EnduranceResult result = EndurancePlayer(driver(), options).Run();
  EXPECT_TRUE(result.ok) << result.failure;
  EXPECT_GE(result.simulatedSeconds, kMinutes * 60);
  // The run reached what it is for: the maps, spawns, saves loaded back and clears.
  EXPECT_GT(result.spawns, 10);
  EXPECT_GT(result.loads, 0);
  EXPECT_GT(result.sceneChanges, 0);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// After the top bar's clear the world holds as many objects as before the spawning, and the process
// no more memory: nothing that a spawned object made outlives it. The first round warms the caches
// (pictures, sounds, pools) that stay for the rest of the game.
TEST_F(EnduranceJourneyTest, ClearingTheWorldGivesBackItsObjectsAndMemory) {
  std::string error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  // A player who has read the tips: the first spawn's would stand over the clear panel.
  SettingsData& settings = *GlobalSetting::settings;
  settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
      true;
  Wait(0.5f);
  SpawnEverything();
  ClearEverything();
  const size_t objectsBefore = driver().TakeStats().sceneObjects;
  const std::map<std::string, int> before = Census();
  const long residentBefore = ResidentBytes();
  for (int round = 0; round < 2; ++round) {
    SpawnEverything();
    EXPECT_GT(driver().TakeStats().sceneObjects, objectsBefore + 200) << "round " << round << " spawned";
    ClearEverything();
    EXPECT_EQ(driver().TakeStats().sceneObjects, objectsBefore) << "round " << round << ":" << Grown(before);
  }
  if (kResidentSizeMeaningful) {
    EXPECT_LE(ResidentBytes(), residentBefore + kMemorySlackBytes);
  }
}

}  // namespace
}  // namespace kb
