// The mod builder's own scene for a test, loaded afresh, with the spawn menu's statics cleared on
// both sides so that no builder or mod list leaks between tests.
#pragma once

#include "../core/core_fixture.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace kb {

class BuilderSceneTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Input::Get().Reset();
    SpawnButtonsList::ResetStatics();
    World::Get().RegisterScene(kModBuilderScene, BuildModBuilder);
    World::Get().LoadScene(kModBuilderScene);
    Frames(3);
  }
  void TearDown() override {
    SpawnButtonsList::ResetStatics();
    CoreTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
};

}  // namespace kb
