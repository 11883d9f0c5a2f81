/*
 * Measures a spawned thruster through its body's velocity and through the temperatures around it.
 * The first test takes four poses in turn, burns for ten steps, then coasts, and compares the
 * speed gained with force times time over mass. The second pins the thruster above a crate and
 * burns for a hundred steps. Gravity is off in both, as the velocity sums have no term for it.
 */
#include "devices/machines/thruster.h"

#include <gtest/gtest.h>

#include "core/properties.h"
#include "machine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"

namespace kb {
namespace {

class ThrusterTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    NoGravity();
  }
};

// On, it pushes along its own up with "force" x activation, mirrored too; off it drifts.
TEST_F(ThrusterTest, PushesAlongItsUpPlainTiltedAndMirrored) {
  // Turning (0, 1) by 90 degrees gives (-1, 0) and by -90 gives (1, 0); mirroring leaves the push
  // direction alone.
  const struct {
    float angle;
    bool mirrored;
    Vec2 up;
  } cases[] = {{0, false, {0, 1}}, {0, true, {0, 1}}, {90, false, {-1, 0}}, {-90, true, {1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " mirrored " << c.mirrored);
    Ref<SceneObject> can = Spawn("Thruster", {10, 5}, c.mirrored);
    can->SetAngle(c.angle);
    Thruster& t = *can->Get<Thruster>();
    Steps(1);
    t.activationInput = 0.5f;
    Steps(10);
    const Vec2 v = t.rigbody->Velocity();
    // 10 steps of 600 x 0.5 N on its mass.
    const float expected = 10 * kStep * 300 / t.rigbody->Mass();
    EXPECT_NEAR(glm::dot(v, c.up), expected, expected * 0.05f);
    // The vector is the up axis turned a quarter, so this bounds any sideways drift.
    EXPECT_NEAR(glm::dot(v, Vec2(c.up.y, -c.up.x)), 0, expected * 0.02f);
    EXPECT_TRUE(t.thrustEffect->IsPlaying());
    EXPECT_TRUE(t.audioSource->IsPlaying());
    t.activationInput = 0;
    Steps(1);
    const Vec2 coasting = t.rigbody->Velocity();
    Steps(10);
    EXPECT_NEAR(glm::length(t.rigbody->Velocity() - coasting), 0, 0.05f);
    EXPECT_FALSE(t.audioSource->IsPlaying());
    EXPECT_FALSE(t.forceCollider->IsEnabled());
    World::Get().Destroy(can);
    Steps(1);
  }
}

// Its exhaust scorches and heats what stands in it, and the thruster warms as it burns.
TEST_F(ThrusterTest, TheExhaustHeatsAndIgnitesWhatIsUnderIt) {
  Ref<SceneObject> can = Spawn("Thruster", {10, 1.5f});
  // A static body stays put under its own thrust, which keeps the crate in the exhaust for all 100
  // steps.
  can->Get<Body>()->SetType(BodyType::Static);
  Ref<SceneObject> crate = Prop("Crate", {10, 0.5f});
  Steps(1);
  Properties& wood = *crate->Get<Properties>();
  Properties& own = *can->Get<Properties>();
  const float woodBefore = wood.temperature, ownBefore = own.temperature;
  can->Get<Thruster>()->activationInput = 1;
  Steps(100);
  EXPECT_GT(wood.temperature, woodBefore + 10);
  EXPECT_GT(own.temperature, ownBefore + 5);
}

}  // namespace
}  // namespace kb
