/*
 * Exercises small self-contained behaviours: delayed relays and events, disintegration, the fake
 * fall, self-removing containers and the box skin. Each test builds its object, advances the world
 * by frames, steps or seconds, and looks at what is left. Relays are watched through
 * ActiveCounter, which notes the game time of every "Active" it gets, and logged errors are
 * gathered by a sink that the fixture holds for the length of a test. Much of the checking is
 * about timing, so the frame on which a component starts counts too.
 */
#include <gtest/gtest.h>

#include "core/behaviours/bound_scaler.h"
#include "core/behaviours/delayed_actions.h"
#include "core/behaviours/desintegrate.h"
#include "core/behaviours/fake_physic.h"
#include "core/behaviours/self_removal.h"
#include "core/properties.h"
#include "core_fixture.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr float kFrame = 1.0f / 60;

// A target that counts the "Active" messages it receives and when.
struct ActiveCounter : Component {
  std::vector<double> times;
  // Send finds its handler by name through this declaration; without it the counter would be as
  // deaf as the target in the error test.
  static void DeclareMessages(Messages<ActiveCounter>& m) { m.On("Active", &ActiveCounter::Active); }
  void Active() { times.push_back(World::Get().time.time); }
};

class BehavioursTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The sink captures the fixture, so TearDown has to remove it before the fixture goes away. It
    // keeps errors and lets other log types pass.
    errorSink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Error) errors.emplace_back(message);
    });
  }
  void TearDown() override {
    Log::RemoveSink(errorSink_);
    CoreTest::TearDown();
  }
  // A relay that does not fire on start, and its counting target.
  DelayActivate& Relay(float delay, bool repeat) {
    target = &World::Get().Create("Target")->Add<ActiveCounter>();
    DelayActivate& relay = World::Get().Create("Relay")->Add<DelayActivate>();
    relay.obj = target->ObjectRef();
    relay.delay = delay;
    relay.repeat = repeat;
    // Must be switched off before the frame below starts the relay, or a first series would begin
    // by itself and upset the counts.
    relay.activateOnStart = false;
    World::Get().Frame(kFrame);
    return relay;
  }
  ActiveCounter* target = nullptr;
  std::vector<std::string> errors;

 private:
  int errorSink_ = 0;
};

}  // namespace

TEST_F(BehavioursTest, RelayPassesActiveOnAfterItsDelayOfGameTime) {
  DelayActivate& relay = Relay(2, false);
  relay.Object().Send("Active");
  // 1.9 s is just short of the delay of 2. The 3 s spent paused add nothing, and 0.2 s more bring
  // game time to 2.1.
  RunFor(1.9);
  EXPECT_TRUE(target->times.empty());
  World::Get().time.timeScale = 0;  // paused: the relay waits
  RunFor(3);
  EXPECT_TRUE(target->times.empty());
  World::Get().time.timeScale = 1;
  RunFor(0.2);
  EXPECT_EQ(target->times.size(), 1u);
  RunFor(3);
  EXPECT_EQ(target->times.size(), 1u) << "a single relay fires once";
}

TEST_F(BehavioursTest, TwoActivesOnARepeatingRelayGiveTwoInterleavedSeries) {
  DelayActivate& relay = Relay(1, true);
  relay.Active();
  RunFor(0.5);
  relay.Active();
  RunFor(2.6);  // the first series at 1, 2, 3 s; the second at 1.5, 2.5 s
  ASSERT_EQ(target->times.size(), 5u);
  // The two series merge into 1, 1.5, 2, 2.5 and 3 s, so neighbours lie 0.5 apart. The tolerance
  // of 0.05 is three frames.
  for (size_t i = 1; i < target->times.size(); i++)
    EXPECT_NEAR(target->times[i] - target->times[i - 1], 0.5, 0.05);
}

TEST_F(BehavioursTest, RelayToATargetThatCannotAnswerReportsAnError) {
  DelayActivate& relay = World::Get().Create("Relay")->Add<DelayActivate>();
  relay.obj = World::Get().Create("Deaf target");
  relay.delay = 0.1f;
  RunFor(0.2);  // activateOnStart: one relay from the start
  EXPECT_EQ(errors.size(), 1u);
  // With no target at all the error comes at once, from the call itself, with no time run in
  // between.
  relay.obj = {};
  relay.ActiveR();
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(BehavioursTest, DelayedEventFiresAfterRealTimeEvenWhilePaused) {
  DelayedEvent& delayed = World::Get().Create("Delayed")->Add<DelayedEvent>();
  int fired = 0;
  delayed.boundEvent.Subscribe([&] { fired++; });
  // Game time stands still from here on, so the event can come only from a clock that ignores the
  // time scale.
  World::Get().time.timeScale = 0;
  delayed.EventInvoke(1);
  RunFor(0.9);
  EXPECT_EQ(fired, 0);
  RunFor(0.2);
  EXPECT_EQ(fired, 1);
}

TEST_F(BehavioursTest, DisintegratingSpriteTurnsBlackThenVanishesAndLeavesItsChildren) {
  World& world = World::Get();
  Ref<SceneObject> parent = world.Create("Parent");
  Ref<SceneObject> piece = world.Create("Piece", parent);
  SpriteRenderer& sprite = piece->Add<SpriteRenderer>();
  Ref<SceneObject> smoke = world.Create("Smoke", piece);
  // The smoke is a child tagged "Particle" with a world position of its own. It has to outlive the
  // piece, so it is handed to the piece's parent, keeps its place at (3, 4) and stops playing.
  smoke->tag = Tag("Particle");
  ParticleSystem& puff = smoke->Add<ParticleSystem>();
  smoke->SetPosition(Vec3(3, 4, 0));
  piece->Add<Desintegrate>();

  world.Frame(kFrame);  // starts, then the first fading frame
  // The fade has two parts: the colour reaches black on frame 60, and the alpha reaches 0 on frame
  // 67. Both are checked one frame early as well, so a fade that is too quick fails too.
  for (int frame = 2; frame <= 59; frame++) world.Frame(kFrame);
  EXPECT_GT(sprite.color.r, 0.01f);
  world.Frame(kFrame);  // frame 60
  EXPECT_LT(sprite.color.r, 1e-4f);
  for (int frame = 61; frame <= 66; frame++) world.Frame(kFrame);
  EXPECT_GT(sprite.color.a, 0);
  world.Frame(kFrame);  // frame 67
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_TRUE(piece);

  // The piece is still there on the frame it turns invisible and is gone after the next one.
  world.Frame(kFrame);
  EXPECT_FALSE(piece);
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->Parent(), parent);
  EXPECT_EQ(smoke->Position(), Vec3(3, 4, 0));
  EXPECT_FALSE(puff.IsPlaying());
}

TEST_F(BehavioursTest, DisintegrateWithoutASpriteRemovesOnlyItself) {
  Ref<SceneObject> object = World::Get().Create("No picture");
  object->Add<Desintegrate>();
  World::Get().Frame(kFrame);
  EXPECT_TRUE(object);
  EXPECT_EQ(object->Get<Desintegrate>(), nullptr);
}

TEST_F(BehavioursTest, FakeFallHopsUpThenFallsAwayBelowTheMap) {
  Ref<SceneObject> piece = World::Get().Create("Loose piece");
  FakePhysic& fall = piece->Add<FakePhysic>();
  World::Get().Step();  // starts: the hop is drawn, and the first step moves it
  // The first step has already taken one pull off yShift, so adding it back gives the hop as it
  // was drawn, between 0.4 and 0.7.
  EXPECT_GE(fall.yShift + FakePhysic::kPullPerStep, 0.4f);
  EXPECT_LE(fall.yShift + FakePhysic::kPullPerStep, 0.7f);
  float highest = piece->Position().y;
  int peakStep = 1, step = 1;
  // The fall ends by destroying the piece, so the Ref is tested again after each step before its
  // position is read. The limit of 1000 steps keeps a piece that never falls away from hanging the
  // test.
  while (piece && step < 1000) {
    World::Get().Step();
    step++;
    if (piece && piece->Position().y > highest) highest = piece->Position().y, peakStep = step;
  }
  EXPECT_FALSE(piece);
  // The hop is random, so the step at which the pull has used it up is a range and not one number.
  EXPECT_GE(peakStep, 14);
  EXPECT_LE(peakStep, 24);
}

TEST_F(BehavioursTest, ContainerGoesOnceNoActiveObjectInItHasProperties) {
  World& world = World::Get();
  Ref<SceneObject> container = world.Create("Spawned");
  container->Add<RemoveWithNoChildren>();
  Ref<SceneObject> crate = world.Create("Crate", container);
  crate->Add<Properties>();
  RunFor(0.1);
  EXPECT_TRUE(container);
  crate->SetActive(false);  // inactive objects do not count
  RunFor(0.1);
  EXPECT_FALSE(container);
}

TEST_F(BehavioursTest, BoxesShrinkByASkinInTheWorldButNeverGrowNorVanish) {
  struct Case {
    Vec2 size;
    float scale;
    Vec2 expected;
  };
  // The skin is 0.01 in world units, so at scale 2 it takes 0.01 / 2 = 0.005 off the local size.
  // Each axis is worked out by itself: 0.004 - 0.01 would be negative and stops at 0.003, while
  // the 2 beside it becomes 1.99.
  for (Case c : {Case{{1, 1}, 2, {0.995f, 0.995f}},            // 0.01 smaller in the world
                 Case{{0.004f, 2}, 1, {0.003f, 1.99f}},        // never below the floor
                 Case{{0.002f, 0.5f}, 1, {0.002f, 0.49f}}}) {  // already below it: never grows
    Ref<SceneObject> object = World::Get().Create("Box");
    object->SetLocalScale(Vec3(c.scale, c.scale, 1));
    BoxCollider& box = object->Add<BoxCollider>();
    box.size = c.size;
    object->Add<BoundScaler>();
    World::Get().Frame(kFrame);
    EXPECT_NEAR(box.size.x, c.expected.x, 1e-6f) << c.size.x << " at scale " << c.scale;
    EXPECT_NEAR(box.size.y, c.expected.y, 1e-6f) << c.size.y << " at scale " << c.scale;
  }
}

}  // namespace kb
