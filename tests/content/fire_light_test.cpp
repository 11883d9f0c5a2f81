// Fires whose lights overlap share one fire's brightness; a fire alone keeps all of its own.
#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "content/thermal/fire_effect.h"
#include "core/fire_glow.h"
#include "platform/render/light2d.h"

namespace kb {
namespace {

class FireLightTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    fire = MakeFireEffect(World::Get());
  }
  FireGlow& Fire(Vec3 at) { return *World::Get().Instantiate(fire, at)->Get<FireGlow>(); }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  Template fire;
};

TEST_F(FireLightTest, OverlappingFiresShareOneFiresLight) {
  FireGlow& alone = Fire({-20, 0, 0});
  std::vector<FireGlow*> body;
  for (int i = 0; i < 14; i++) body.push_back(&Fire({0.1f * float(i), 0.2f * float(i % 3), 0}));
  Frames(10);
  EXPECT_EQ(alone.OverlappingFires(), 1);
  EXPECT_EQ(body[0]->OverlappingFires(), 14);
  float bodyLight = 0;
  for (FireGlow* f : body) bodyLight += f->light->intensity;
  // Flicker makes each a little different; the sum of the fourteen stays about one fire's.
  EXPECT_LT(bodyLight, 2 * alone.light->intensity + 0.2f);
  EXPECT_GT(bodyLight, 0.3f * alone.light->intensity);
}

TEST_F(FireLightTest, AFireGoneNoLongerDimsTheOthers) {
  FireGlow& kept = Fire({0, 0, 0});
  FireGlow& gone = Fire({0.5f, 0, 0});
  Frames(2);
  EXPECT_EQ(kept.OverlappingFires(), 2);
  World::Get().Destroy(gone.Object().Self());
  Frames(2);
  EXPECT_EQ(kept.OverlappingFires(), 1);
}

}  // namespace
}  // namespace kb
