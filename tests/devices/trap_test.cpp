// The jaw trap: when it counts as open, what it snaps on, the hold and the release; and the
// circular saw's cutting.
#include "devices/traps/trap.h"

#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/breakable.h"
#include "core/properties.h"
#include "devices/traps/circular_saw.h"
#include "living/human_controller.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

// Everything but the name keeps its default, so the tests' materials differ by name alone.
PhysicsMaterial Named(const char* name) {
  PhysicsMaterial m;
  m.name = name;
  return m;
}

Collider& Box(SceneObject& object, const char* material = "mA Wood") {
  BoxCollider& box = object.Add<BoxCollider>();
  box.size = {0.4f, 0.4f};
  box.material = Named(material);
  return box;
}

class TrapTest : public WorldTest {
 protected:
  // Each call points trapObject at the newest trap; a reference returned earlier still means the
  // earlier one. The jaws are children with colliders but no Body of their own, and both start at
  // the trap's angle, which is the open position.
  Trap& MakeTrap() {
    trapObject = World::Get().Create("Trap");
    trapObject->Add<Body>().SetGravityScale(0);
    trapObject->Add<Properties>();
    Trap& trap = trapObject->Add<Trap>();
    trap.thisCollider = Ref<Collider>(&Box(*trapObject, "hG Metal"));
    trap.part1 = World::Get().Create("Jaw 1", trapObject);
    trap.part2 = World::Get().Create("Jaw 2", trapObject);
    Box(*trap.part1, "hG Metal");
    Box(*trap.part2, "hG Metal");
    // No cool-down is running at the start; Active does nothing while the ticker is above zero.
    trap.ticker = 0;
    return trap;
  }
  Collider& Thing(BodyType type = BodyType::Dynamic, int layer = 0) {
    Ref<SceneObject> thing = World::Get().Create("Thing");
    thing->SetLayer(layer);
    thing->Add<Body>().SetType(type);
    thing->Get<Body>()->SetGravityScale(0);
    // Far more than the trap's damage is meant to take, so the catch survives the snap and the
    // loss can be read exactly.
    thing->Add<Breakable>().health = 1000;
    Collider& box = Box(*thing);
    World::Get().Step();  // the collider joins its body
    return box;
  }
  static void Frame() { World::Get().Frame(1.f / 60); }

  Ref<SceneObject> trapObject;
};

TEST_F(TrapTest, CountsAsOpenWithinHalfADegreeOfItsOwnAngle) {
  Trap& trap = MakeTrap();
  trapObject->SetAngle(30);
  // The jaw's world angle is compared with the trap's 30 degrees: 30.3 and 29.6 are off by 0.3 and
  // 0.4 and count as open, 31 is off by 1 and does not. -330 is the same direction as 30, so the
  // difference has to be taken around the circle.
  for (auto [jaw, open] :
       {std::pair{30.f, true}, {30.3f, true}, {29.6f, true}, {31.f, false}, {-330.f, true}}) {
    trap.part1->SetAngle(jaw);
    Frame();
    EXPECT_EQ(trap.activated, open) << "jaw at " << jaw;
  }
}

TEST_F(TrapTest, SnapsOnlyOnAMovableBodyOfItsOwnLayers) {
  struct Case {
    const char* what;
    BodyType type;
    int layer;
    bool snaps;
  };
  for (const Case& c : {Case{"a crate", BodyType::Dynamic, 0, true},
                        {"a kinematic body", BodyType::Kinematic, 0, false},
                        {"a projectile", BodyType::Dynamic, 4, false},
                        {"a map bound", BodyType::Dynamic, 7, false}}) {
    SCOPED_TRACE(c.what);
    // Clears the trap and the thing of the case before, so a joint or a catch cannot carry over.
    World::Get().Reset(7);
    Trap& trap = MakeTrap();
    // The trap works out activated during a frame, so it has to run one before it is offered
    // anything.
    Frame();
    Collider& thing = Thing(c.type, c.layer);
    // The tests deliver the trigger event by hand, so the outcome does not depend on the two
    // shapes meeting in the simulation.
    trap.OnTriggerBegin(thing);
    EXPECT_EQ(trap.trapped, c.snaps);
    EXPECT_EQ(static_cast<bool>(trap.fixedJoint), c.snaps);
    if (c.snaps) {
      EXPECT_EQ(thing.Object().Get<Breakable>()->health, 1000 - trap.damage);
    }
  }
  World::Get().Reset(7);
  Trap& trap = MakeTrap();
  Frame();
  // trapObject now means this second trap, while the reference trap still means the first, which
  // is the one under test.
  Trap& other = MakeTrap();
  trap.OnTriggerBegin(*other.thisCollider);
  EXPECT_FALSE(trap.trapped) << "another trap";
}

TEST_F(TrapTest, HoldsOneBodyUntilActiveAfterItsCoolDown) {
  Trap& trap = MakeTrap();
  Frame();
  Collider& first = Thing();
  trap.OnTriggerBegin(first);
  ASSERT_TRUE(trap.trapped);
  Collider& second = Thing();
  trap.OnTriggerBegin(second);
  // The joint must still lead to the first body, although the second would have been a valid catch
  // for an empty trap.
  EXPECT_EQ(trap.fixedJoint->connectedBody.Get(), first.AttachedBody()) << "ignores a second body";
  // While the catch is held, its collisions with the trap are switched off; the release has to
  // undo this.
  EXPECT_TRUE(Physics::Get().IsIgnoring(first, *trap.thisCollider));

  trap.ticker = 1;
  trap.Active();
  EXPECT_TRUE(trap.fixedJoint) << "during the cool-down nothing";
  trap.ticker = 0;
  trap.Active();
  // Release has two stages: Active starts the cool-down and the joint goes by the next frame, but
  // trapped stays set, so the trap cannot count as empty yet.
  EXPECT_FLOAT_EQ(trap.ticker, Trap::kCoolDown);
  Frame();
  EXPECT_FALSE(trap.fixedJoint) << "falls free at once";
  EXPECT_TRUE(trap.trapped);
  // 30 frames are half a second, after which trapped is cleared and the ignored pair collides
  // again.
  for (int i = 0; i < 30; i++) Frame();
  EXPECT_FALSE(trap.trapped);
  EXPECT_FALSE(Physics::Get().IsIgnoring(first, *trap.thisCollider)) << "the jaws touch it again";
}

TEST_F(TrapTest, ADestroyedCatchLeavesItShutAndEmpty) {
  Trap& trap = MakeTrap();
  Frame();
  Collider& thing = Thing();
  trap.OnTriggerBegin(thing);
  // 80 degrees away from the trap's own angle is far beyond the half degree allowed, so the trap
  // may not report itself as open once its catch is gone.
  trap.part1->SetLocalAngle(80);  // shut
  World::Get().Destroy(thing.ObjectRef());
  Frame();
  Frame();
  EXPECT_FALSE(trap.trapped);
  EXPECT_FALSE(trap.fixedJoint);
  EXPECT_FALSE(trap.activated);
}

class CircularSawTest : public WorldTest {
 protected:
  CircularSaw& MakeSaw() {
    Ref<SceneObject> object = World::Get().Create("Saw");
    object->Add<Body>().SetGravityScale(0);
    CircularSaw& saw = object->Add<CircularSaw>();
    saw.blade = World::Get().Create("Blade", object);
    saw.bladeCollider = Ref<Collider>(&Box(*saw.blade, "hG Metal"));
    Ref<SceneObject> sparks = World::Get().Create("Sparks", object);
    saw.sawParticles = Ref<ParticleSystem>(&sparks->Add<ParticleSystem>());
    // Keeps the sparks still until the saw starts them, so IsPlaying tells what the saw did.
    saw.sawParticles->main.playOnCreate = false;
    Ref<SceneObject> juice = World::Get().CreateDormant("Juice");
    juice->Add<ParticleSystem>();
    saw.juiceParticles = World::Get().MakeTemplate(juice);
    // Active is a toggle, so the saw is returned running and one more call switches it off.
    saw.Active();
    return saw;
  }
  // Runs `steps` of the saw's physics step, each with `other` in its trigger and `health` full
  // before it; counts the steps on which it fell.
  static int Run(CircularSaw& saw, Collider& other, int steps, float& health, float full = 100) {
    int hits = 0;
    for (int i = 0; i < steps; i++) {
      // Refilled before each step, so losses do not add up and the victim lasts the whole run. On
      // return health holds what the last step left.
      health = full;
      // The physics step comes before the contact, and the saw's count of steps between hits on a
      // human depends on both being called each time.
      saw.OnPhysicsStep();
      saw.OnTriggerStay(other);
      if (health < full) hits++;
    }
    return hits;
  }
  static HumanController& Limb(Collider& c, float temperature) {
    c.Object().Add<Properties>().temperature = temperature;
    return c.Object().Add<HumanController>();
  }
};

TEST_F(CircularSawTest, HitsAHumanEveryFifthStepAndABreakableEveryStep) {
  CircularSaw& saw = MakeSaw();
  Ref<SceneObject> limb = World::Get().Create("Limb");
  Collider& flesh = Box(*limb, "cF Skin");
  HumanController& human = Limb(flesh, 20);
  // The first step hits and then every fifth, so 21 steps give 5 hits where 20 would give 4.
  EXPECT_EQ(Run(saw, flesh, 21, human.health), 5) << "steps 1, 6, 11, 16 and 21";
  EXPECT_TRUE(saw.localJuiceParticles) << "warm flesh gives juice";

  Ref<SceneObject> crate = World::Get().Create("Crate");
  Collider& wood = Box(*crate);
  Breakable& breakable = crate->Add<Breakable>();
  breakable.health = 1000;
  EXPECT_EQ(Run(saw, wood, 5, breakable.health, 1000), 5);
  // Only the last step shows here because of the refill: 1000 - 900 means 100 per step, not over
  // all five.
  EXPECT_FLOAT_EQ(breakable.health, 900);
}

TEST_F(CircularSawTest, FrozenFleshGivesNoJuiceAndMetalThrowsSparks) {
  CircularSaw& saw = MakeSaw();
  Ref<SceneObject> limb = World::Get().Create("Limb");
  Collider& flesh = Box(*limb, "cF Skin");
  HumanController& human = Limb(flesh, -5);
  // One step is enough, since the first contact already hits. The cold limb is hurt like a warm
  // one; only the juice is missing.
  EXPECT_EQ(Run(saw, flesh, 1, human.health), 1);
  EXPECT_FALSE(saw.localJuiceParticles);

  Ref<SceneObject> beam = World::Get().Create("Beam");
  Collider& steel = Box(*beam, "hG Metal");
  saw.OnTriggerStay(steel);
  EXPECT_TRUE(saw.sawParticles->IsPlaying());
  saw.OnTriggerEnd(steel);
  EXPECT_FALSE(saw.sawParticles->IsPlaying());
}

TEST_F(CircularSawTest, DoesNothingOffOrOnTheNoCollisionLayer) {
  CircularSaw& saw = MakeSaw();
  Ref<SceneObject> limb = World::Get().Create("Limb");
  Collider& flesh = Box(*limb, "cF Skin");
  HumanController& human = Limb(flesh, 20);
  // The saw is still switched on here, so the layer alone has to stop the damage.
  saw.Object().SetLayer(CircularSaw::kIsolatedLayer);
  EXPECT_EQ(Run(saw, flesh, 10, human.health), 0);
  saw.Object().SetLayer(0);
  saw.Active();  // off
  // Read after switching off, so an exact match proves that the blade did not turn during the ten
  // steps.
  float angle = saw.blade->LocalAngle();
  EXPECT_EQ(Run(saw, flesh, 10, human.health), 0);
  EXPECT_EQ(saw.blade->LocalAngle(), angle);
}

}  // namespace
}  // namespace kb
