// The fixture of the app shell's tests: the core fixture with the preferences, the theme memory's
// store, in the test's own data folder, no map chosen, and analytics kept in memory.
#pragma once

#include "../core/core_fixture.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/preferences.h"
#include "shell/scenes_transition_variables.h"

namespace kb {

class ShellTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Preferences::Get().Reload();
    ScenesTransitionVariables::mapName.clear();
    AnalyticsService::Get().Reset();
    AnalyticsService::Get().SetFilePath("");
  }
  void TearDown() override {
    CoreTest::TearDown();
    ScenesTransitionVariables::mapName.clear();
    AnalyticsService::Get().Reset();
  }
};

}  // namespace kb
