// A short endurance run: the seeded random player plays a few simulated minutes of the whole game
// (menus, maps, spawns, joint tools, the context menu, the top bar, saves made and loaded back)
// and nothing crashes, logs an "Exception" line or leaves the map's numbers behind. The long runs
// are the endurance tool's (build/endurance --minutes 120).
#include <gtest/gtest.h>

#include "lib/endurance_player.h"
#include "lib/game_fixture.h"

namespace kb {
namespace {

class EnduranceJourneyTest : public GameTest {};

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
