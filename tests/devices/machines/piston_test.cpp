#include "devices/machines/piston.h"

#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/joints.h"

namespace kb {
namespace {

class PistonTest : public MachineTest {
 protected:
  Piston& Make() {
    piston = Spawn("Piston", {0, 0.01f});
    Steps(1);
    return *piston->Get<Piston>();
  }
  float Stroke() { return piston->Get<Piston>()->distJoint->distance; }
  float RodHeight() { return piston->Get<Piston>()->partRigbody->Object().Position().y; }
  Ref<SceneObject> piston;
};

// Off at its start it stays put and silent; on it runs out by speed / 100 a step, reaching the end
// of its stroke after 24 steps, and the rod really rises with it.
TEST_F(PistonTest, ExtendsToItsStrokeInTwentyFourStepsAndStaysOffWhenOff) {
  Piston& p = Make();
  Steps(20);
  EXPECT_FLOAT_EQ(Stroke(), 0.02f);
  EXPECT_FALSE(p.audioSource->IsPlaying());
  const float rest = RodHeight();
  p.activationInput = 1;
  Steps(23);
  EXPECT_LT(Stroke(), 0.26f);
  EXPECT_TRUE(p.audioSource->IsPlaying());
  Steps(1);
  EXPECT_FLOAT_EQ(Stroke(), 0.26f);
  Steps(40);
  EXPECT_FLOAT_EQ(Stroke(), 0.26f);
  EXPECT_FALSE(p.audioSource->IsPlaying()) << "quiet at the end of its stroke";
  EXPECT_NEAR(RodHeight() - rest, 0.24f, 0.02f);
}

// A negative speed runs it backwards: out while off, in while on. A scaled piston strokes further.
TEST_F(PistonTest, NegativeSpeedRunsItBackwardsAndScaleLengthensTheStroke) {
  Piston& p = Make();
  p.inputData[Piston::kSpeedSlot].value = -1;
  Steps(40);
  EXPECT_FLOAT_EQ(Stroke(), 0.26f);
  p.activationInput = 1;
  Steps(40);
  EXPECT_FLOAT_EQ(Stroke(), 0.02f);
  piston->SetLocalScale(Vec3(2, 2, 1));
  p.inputData[Piston::kSpeedSlot].value = 1;
  Steps(60);
  EXPECT_NEAR(Stroke(), 0.52f, 1e-5f);
}

// It lifts a crate standing on its pad, and it goes when its rod is gone.
TEST_F(PistonTest, LiftsWhatStandsOnItAndGoesWithItsRod) {
  Piston& p = Make();
  Ref<SceneObject> crate = Prop("Crate", {0, 1.1f});
  Steps(200);
  const float resting = crate->Position().y;
  p.activationInput = 1;
  Steps(200);
  EXPECT_GT(crate->Position().y, resting + 0.2f);
  World::Get().Destroy(p.partRigbody->Object().Self());
  Steps(8);
  EXPECT_FALSE(piston);
}

}  // namespace
}  // namespace kb
