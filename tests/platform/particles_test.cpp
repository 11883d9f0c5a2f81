#include <gtest/gtest.h>

#include <map>

#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "world_fixture.h"

namespace kb {
namespace {

constexpr float kFrame = 1.0f / 60;

class ParticlesTest : public WorldTest {
 protected:
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(kFrame);
  }
  // A system that emits only what a test asks for: long-lived, still particles in world space.
  static ParticleSystem& Quiet(const char* name, Vec2 at = Vec2(0), Ref<SceneObject> parent = {}) {
    Ref<SceneObject> o = World::Get().Create(name, parent);
    o->SetPosition(at);
    ParticleSystem& s = o->Add<ParticleSystem>();
    s.main.startLifetime = 100;
    s.main.startSpeed = 0;
    s.main.simulationSpace = SimulationSpace::World;
    s.emission.rateOverTime = 0;
    s.shape.type = ShapeType::Point;
    return s;
  }

 private:
};

TEST_F(ParticlesTest, RatesAndBurstsGiveTheirCounts) {
  struct Case {
    const char* what;
    float rate;
    std::vector<Burst> bursts;
    float duration;
    bool looping;
    int frames;
    int expected;
  };
  const Case cases[] = {
      {"rate over one cycle", 10, {}, 1, false, 90, 10},
      {"rate stops when a cycle ends", 30, {}, 0.5f, false, 60, 15},
      {"bursts with cycles",
       0,
       {{.time = 0, .count = 5}, {.time = 0.5f, .count = 3, .cycles = 2}},
       1,
       false,
       90,
       11},
      {"a looping burst fires each cycle", 0, {{.time = 0, .count = 4}}, 0.5f, true, 54, 8},
      {"rate and burst together", 10, {{.time = 0.2f, .count = 7}}, 1, false, 90, 17},
  };
  for (const Case& c : cases) {
    World::Get().Reset(7);
    ParticleSystem& s = Quiet(c.what);
    s.emission.rateOverTime = c.rate;
    s.emission.bursts = c.bursts;
    s.main.duration = c.duration;
    s.main.looping = c.looping;
    Frames(c.frames);
    EXPECT_EQ(s.ParticleCount(), c.expected) << c.what;
  }
}

TEST_F(ParticlesTest, RateOverDistanceFollowsTheObject) {
  ParticleSystem& s = Quiet("Trail");
  s.emission.rateOverDistance = 5;  // per world unit
  Frames(1);
  for (int i = 1; i <= 20; i++) {
    s.Object().SetPosition(Vec2(0.1f * float(i), 0));
    Frames(1);
  }
  EXPECT_EQ(s.ParticleCount(), 10);  // 2 units moved
}

TEST_F(ParticlesTest, SpriteShapeEmitsOnlyFromOpaquePixelsWithTheirColours) {
  // A 4 x 4 picture with three opaque pixels and one faint one (below the alpha threshold).
  const std::map<std::pair<int, int>, Color32> opaque = {
      {{0, 0}, {255, 0, 0, 255}}, {{3, 1}, {0, 255, 0, 255}}, {{2, 3}, {0, 0, 255, 200}}};
  Picture picture(4, 4);
  for (const auto& [xy, color] : opaque) picture.Set(xy.first, xy.second, color);
  picture.Set(1, 2, {255, 255, 255, 60});
  ParticleSystem& s = Quiet("Crate", Vec2(10, 0));
  s.shape.type = ShapeType::Sprite;
  s.shape.sprite = Sprite::FromPicture(picture, {0, 0}, 1);  // one pixel per world unit, pivot bottom-left
  s.shape.useSpriteColor = true;
  s.Emit(300);

  std::vector<Particle> particles;
  ASSERT_EQ(s.GetParticles(particles), 300);
  std::map<std::pair<int, int>, int> seen;
  for (const Particle& p : particles) {
    auto pixel = std::make_pair(int(std::floor(p.position.x - 10)), int(std::floor(p.position.y)));
    auto it = opaque.find(pixel);
    ASSERT_NE(it, opaque.end()) << "emitted from " << pixel.first << "," << pixel.second;
    EXPECT_EQ(p.startColor.To32(), it->second);
    seen[pixel]++;
  }
  EXPECT_EQ(seen.size(), opaque.size());  // every opaque pixel emits

  // A picture with nothing opaque emits nothing, and says nothing of it.
  ParticleSystem& empty = Quiet("Glass");
  empty.shape.type = ShapeType::Sprite;
  empty.shape.sprite = Sprite::FromPicture(Picture(4, 4, {255, 255, 255, 10}));
  empty.Emit(10);
  EXPECT_EQ(empty.ParticleCount(), 0);
}

TEST_F(ParticlesTest, UnscaledTimeRunsWhilePausedAndScaledDoesNot) {
  ParticleSystem& scaled = Quiet("Scaled");
  ParticleSystem& unscaled = Quiet("Unscaled");
  unscaled.main.useUnscaledTime = true;
  for (ParticleSystem* s : {&scaled, &unscaled}) {
    s->emission.rateOverTime = 20;
    s->main.startSpeed = 1;
  }
  World::Get().time.timeScale = 0;
  Frames(30);
  EXPECT_EQ(scaled.ParticleCount(), 0);
  EXPECT_EQ(unscaled.ParticleCount(), 10);
  std::vector<Particle> particles;
  unscaled.GetParticles(particles);
  EXPECT_GT(glm::length(particles.front().position), 0.3f);  // they move as well as appear
}

TEST_F(ParticlesTest, StopActionDestroysOnlyAfterTheLastParticle) {
  ParticleSystem& effect = Quiet("Effect");
  effect.main.looping = false;
  effect.main.duration = 0.1f;
  effect.main.startLifetime = 0.5f;
  effect.main.stopAction = StopAction::Destroy;
  effect.emission.bursts = {{.time = 0, .count = 3}};
  ParticleSystem& child = Quiet("Smoke", Vec2(0), effect.ObjectRef());
  child.main.looping = false;
  child.main.duration = 0.1f;
  child.main.startLifetime = 1;
  child.emission.bursts = {{.time = 0, .count = 2}};
  Ref<SceneObject> object = effect.ObjectRef();

  Frames(12);  // 0.2 s: finished emitting, particles left
  ASSERT_TRUE(object);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  Frames(24);  // 0.6 s: its own particles are gone, the child's are not
  ASSERT_TRUE(object);
  EXPECT_EQ(effect.ParticleCount(), 0);
  EXPECT_TRUE(effect.IsAlive());
  Frames(30);  // 1.1 s: all gone
  EXPECT_FALSE(object);
}

// Counts the collision callbacks its object gets and the hits in each.
struct HitCounter : Component {
  std::vector<int> callbacks;  // hits per callback
  std::vector<uint64_t> frames;
  void OnParticleCollision(ParticleSystem&, const std::vector<ParticleHit>& hits) override {
    callbacks.push_back(int(hits.size()));
    frames.push_back(World::Get().time.frameCount);
  }
};

TEST_F(ParticlesTest, CollisionsAreBatchedPerHitObjectOncePerFrame) {
  // Two targets under a line of particles falling together: a plain static box on the left, and on
  // the right a body whose collider sits on a child object.
  Ref<SceneObject> left = World::Get().Create("Left");
  left->SetPosition(Vec2(-2, 0));
  left->Add<BoxCollider>().size = {3.8f, 1};
  HitCounter& leftHits = left->Add<HitCounter>();
  Ref<SceneObject> right = World::Get().Create("Right");
  right->SetPosition(Vec2(2, 0));
  right->Add<Body>().SetType(BodyType::Static);
  HitCounter& rightHits = right->Add<HitCounter>();
  Ref<SceneObject> rightShape = World::Get().Create("RightShape", right);
  rightShape->Add<BoxCollider>().size = {3.8f, 1};
  HitCounter& shapeHits = rightShape->Add<HitCounter>();

  ParticleSystem& rain = Quiet("Rain", Vec2(0, 3.1f));  // reaches the tops mid-frame
  rain.shape.type = ShapeType::Edge;
  rain.shape.radius = 3.5f;
  rain.shape.rotation = 180;  // emits down
  rain.main.startSpeed = 10;
  rain.collision.enabled = true;
  rain.collision.lifetimeLoss = 1;
  std::vector<std::string> struck;
  int eventHits = 0;
  rain.onCollision.Subscribe([&](SceneObject& o, const std::vector<ParticleHit>& hits) {
    struck.push_back(o.name);
    eventHits += int(hits.size());
  });
  rain.Emit(40);
  Frames(30);

  ASSERT_EQ(leftHits.callbacks.size(), 1u);
  ASSERT_EQ(rightHits.callbacks.size(), 1u);
  EXPECT_EQ(leftHits.callbacks[0] + rightHits.callbacks[0], 40);
  EXPECT_GT(leftHits.callbacks[0], 0);
  EXPECT_EQ(shapeHits.callbacks, rightHits.callbacks);  // the collider's own object hears it too
  EXPECT_EQ(leftHits.frames, rightHits.frames);
  // The event names the struck objects (the body's, not the collider's child) once each.
  EXPECT_EQ(struck, (std::vector<std::string>{"Left", "Right"}));
  EXPECT_EQ(eventHits, 40);
  EXPECT_EQ(rain.ParticleCount(), 0);  // lifetime loss 1: gone at the hit
}

TEST_F(ParticlesTest, BounceSendsParticlesBackAndLayersFilter) {
  Ref<SceneObject> floor = World::Get().Create("Floor");
  floor->Add<BoxCollider>().size = {10, 1};
  Ref<SceneObject> ghost = World::Get().Create("Ghost");
  ghost->SetPosition(Vec2(0, 1.5f));
  ghost->SetLayer(4);
  ghost->Add<BoxCollider>().size = {10, 1};
  ParticleSystem& s = Quiet("Ball", Vec2(0, 3));
  s.shape.rotation = 180;
  s.shape.type = ShapeType::Cone;
  s.shape.angle = 0;
  s.shape.radius = 0;
  s.main.startSpeed = 6;
  s.collision.enabled = true;
  s.collision.bounce = 1;
  s.collision.collidesWith = kAllLayers & ~LayerBit(4);
  s.Emit(1);
  Frames(30);  // 0.5 s: 2.5 units down to the floor's top by 0.42 s, then back up
  std::vector<Particle> particles;
  ASSERT_EQ(s.GetParticles(particles), 1);
  EXPECT_NEAR(particles[0].velocity.y, 6, 1e-3);
  EXPECT_GT(particles[0].position.y, 0.5f);
}

TEST_F(ParticlesTest, ChildSystemEmitsWhereParticlesDie) {
  ParticleSystem& parent = Quiet("Firework", Vec2(3, 0));
  parent.main.startLifetime = 0.1f;
  parent.main.startSpeed = 10;
  parent.shape.type = ShapeType::Cone;
  parent.shape.angle = 0;
  parent.shape.radius = 0;
  ParticleSystem& child = Quiet("Sparks", Vec2(0), parent.ObjectRef());
  child.main.playOnCreate = false;
  parent.subEmitters.enabled = true;
  parent.subEmitters.emitters = {{.system = Ref<ParticleSystem>(&child), .count = 2}};

  // A clone copies settings, not particles, and its sub-emitter is its own child.
  Ref<SceneObject> clone = World::Get().Instantiate(parent.Object());
  ParticleSystem* cloned = clone->Get<ParticleSystem>();
  EXPECT_EQ(cloned->subEmitters.emitters[0].system.Get(), clone->Child(0).Get<ParticleSystem>());

  parent.Emit(4);
  EXPECT_EQ(cloned->ParticleCount(), 0);
  Frames(3);
  EXPECT_EQ(child.ParticleCount(), 0);
  Frames(6);  // 0.15 s: the four have died 1 unit up
  EXPECT_EQ(parent.ParticleCount(), 0);
  std::vector<Particle> sparks;
  ASSERT_EQ(child.GetParticles(sparks), 8);
  for (const Particle& p : sparks) EXPECT_NEAR(glm::distance(p.position, Vec2(3, 1)), 0, 0.2f);
}

TEST_F(ParticlesTest, BadInputIsRefusedOrRepaired) {
  ParticleSystem& s = Quiet("Odd");
  s.main.startSpeed = NAN;
  s.main.startSize = INFINITY;
  s.main.duration = 0;  // a looping cycle of no length must not hang the frame
  s.shape.radius = NAN;
  s.emission.rateOverTime = 100;
  Frames(3);
  std::vector<Particle> particles;
  s.GetParticles(particles);
  for (const Particle& p : particles) EXPECT_TRUE(IsFinite(p.position) && IsFinite(p.velocity));

  particles.assign(3, Particle{});
  particles[1].position.x = NAN;
  s.SetParticles(particles);
  EXPECT_EQ(s.ParticleCount(), 2);
  EXPECT_EQ(warnings.size(), 1u);

  s.main.maxParticles = -5;
  s.Clear();
  s.Emit(10);
  EXPECT_EQ(s.ParticleCount(), 0);
  s.EmitAt(Vec2(INFINITY, 0), 3);
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace kb
