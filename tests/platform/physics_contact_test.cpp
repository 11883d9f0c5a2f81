#include "physics_fixture.h"

namespace kb {
namespace {

// Records every physics callback it receives, as "kind other-object".
struct Listener : Component {
  std::vector<std::string>* journal = nullptr;
  std::function<void(Listener&)> onBegin;
  void Note(const char* kind, const Collider& other) {
    journal->push_back(std::string(kind) + " " + other.Object().name + " @" + Object().name);
  }
  void OnContactBegin(const Contact& c) override {
    Note("begin", *c.otherCollider);
    lastNormal = c.normal;
    if (onBegin) onBegin(*this);
  }
  void OnContactStay(const Contact&) override { stays++; }
  void OnContactEnd(const Contact& c) override {
    if (c.otherCollider) Note("end", *c.otherCollider);
  }
  void OnTriggerBegin(Collider& other) override {
    Note("enter", other);
    if (onBegin) onBegin(*this);
  }
  void OnTriggerEnd(Collider& other) override { Note("exit", other); }
  void OnJointBreak(Joint&) override { journal->push_back("break @" + Object().name); }
  Vec2 lastNormal{0};
  int stays = 0;
};

class ContactTest : public PhysicsTest {
 protected:
  Listener& Listen(SceneObject& o) {
    Listener& l = o.Add<Listener>();
    l.journal = &journal;
    return l;
  }
  // Which side of a pair hears first follows the solver's own order; each side hears its collider's
  // object before its body's.
  void ExpectPairEvents(const char* kind) {
    std::string groundAtLimb = std::string(kind) + " Ground @Limb",
                groundAtRig = std::string(kind) + " Ground @Rig";
    std::vector<std::string> sorted = journal;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted,
              (std::vector<std::string>{groundAtLimb, groundAtRig, std::string(kind) + " Limb @Ground"}));
    auto limb = std::find(journal.begin(), journal.end(), groundAtLimb);
    auto rig = std::find(journal.begin(), journal.end(), groundAtRig);
    EXPECT_LT(limb, rig);
  }
  std::vector<std::string> journal;
};

TEST_F(ContactTest, OneBeginAndEndPerColliderPairEvenWithManyPieces) {
  BoxCollider& ground = Ground();
  // A capsule is three solver pieces; its body is on the parent, so both objects hear.
  Ref<SceneObject> rig = World::Get().Create("Rig");
  rig->SetPosition(Vec2(0, 2));
  Body& body = rig->Add<Body>();
  Ref<SceneObject> limb = World::Get().Create("Limb", rig);
  limb->SetLocalAngle(90);  // lying down, so every piece touches
  limb->Add<CapsuleCollider>().size = {0.4f, 2};
  Listen(*rig);
  Listener& limbListener = Listen(*limb);
  Listen(ground.Object());
  Steps(300);
  ExpectPairEvents("begin");
  EXPECT_GT(limbListener.stays, 100);
  EXPECT_NEAR(limbListener.lastNormal.y, 1, 1e-3f);  // the limb is pushed up
  journal.clear();
  body.SetVelocity({0, 20});
  Steps(20);
  ExpectPairEvents("end");
}

TEST_F(ContactTest, TriggersThenContactsThenBreaksAndRemovingAColliderEndsItsPairs) {
  BoxCollider& ground = Ground();
  Ref<SceneObject> zone = World::Get().Create("Zone");
  zone->SetPosition(Vec2(0, 0.5f));
  zone->Add<BoxCollider>().isTrigger = true;
  Body& box = DynamicBox("Box", {0, 0.5f});
  Body& anchor = DynamicBox("Anchor", {5, 3});
  anchor.SetGravityScale(0);
  HingeJoint& pin = anchor.Object().Add<HingeJoint>();  // holds to the world: breaks under gravity soon
  Ref<HingeJoint> pinRef(pin);
  anchor.SetGravityScale(1);
  pin.breakForce = 1;
  Listen(box.Object());
  Listen(anchor.Object());
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Zone @Box", "begin Ground @Box", "break @Anchor"}));
  EXPECT_FALSE(pinRef);  // a broken joint is destroyed after the step
  Steps(5);              // the broken joint breaks once, then is gone
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "break @Anchor"), 1);
  EXPECT_EQ(anchor.Object().Get<HingeJoint>(), nullptr);

  journal.clear();
  ground.SetEnabled(false);  // immediately, outside the step
  EXPECT_EQ(journal, (std::vector<std::string>{"end Ground @Box"}));
  World::Get().Destroy(zone);
  Steps(1);
  EXPECT_EQ(journal.back(), "exit Zone @Box");
}

TEST_F(ContactTest, DestroyingAndDisablingInsideCallbacksIsSafe) {
  Ground();
  std::vector<Body*> boxes;
  for (int i = 0; i < 6; i++) {
    Body& b = DynamicBox("Box", {1.5f * static_cast<float>(i), 0.45f});
    Listen(b.Object()).onBegin = [i](Listener& self) {
      if (i % 2)
        World::Get().Destroy(self.ObjectRef());
      else
        self.Object().Get<Collider>()->SetEnabled(false);  // ends its pair at once, inside delivery
    };
  }
  Steps(50);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.starts_with("begin"); }), 6);
  // Each removed collider's pair ended once, at once, to the box itself (still there in OnDisable).
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.starts_with("end"); }), 6);
  // Ends raised inside delivery are queued behind the begins still to go out: never before them.
  for (int i = 0; i < 6; i++) EXPECT_EQ(journal[i], "begin Ground @Box");
}

TEST_F(ContactTest, IgnorePairsAndLayersSilenceContactsAndTriggers) {
  BoxCollider& ground = Ground();
  Ref<SceneObject> zone = World::Get().Create("Zone");
  zone->SetPosition(Vec2(0, 2));
  BoxCollider& trigger = zone->Add<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {10, 10};
  Body& ghost = DynamicBox("Ghost", {0, 2});
  Body& isolated = DynamicBox("Isolated", {3, 2});
  isolated.Object().SetLayer(Physics::kIsolatedLayer);
  Listen(ghost.Object());
  Listen(isolated.Object());
  physics().IgnoreCollision(*ghost.Object().Get<Collider>(), ground);
  physics().IgnoreCollision(*ghost.Object().Get<Collider>(), trigger);
  EXPECT_TRUE(physics().IsIgnoring(ground, *ghost.Object().Get<Collider>()));
  Steps(200);
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_LT(ghost.Object().Position().y, -1);     // fell through the ground
  EXPECT_LT(isolated.Object().Position().y, -1);  // layer 31 collides with nothing...
  EXPECT_EQ(
      physics().OverlapPoint(Vec2(isolated.Object().Position()), LayerBit(Physics::kIsolatedLayer)).size(),
      1u);  // ...yet is queryable
  // A layer changed by game code is picked up before the next step.
  Body& late = DynamicBox("Late", {6, 2});
  late.Object().SetLayer(5);
  physics().SetLayerCollision(5, 0, false);
  Steps(200);
  EXPECT_LT(late.Object().Position().y, -1);
}

TEST_F(ContactTest, RaycastHitsEveryColliderOnceNearestFirstIncludingTheOneAroundTheOrigin) {
  Ref<SceneObject> start = World::Get().Create("Start");
  start->Add<CircleCollider>().radius = 1;
  Ref<SceneObject> wall = World::Get().Create("Wall");
  wall->SetPosition(Vec2(5, 0));
  auto& comb = wall->Add<PolygonCollider>();  // concave: the ray crosses two of its pieces
  comb.paths = {{{0, -1}, {2, -1}, {2, 1}, {1.5f, 1}, {1.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 1}, {0, 1}}};
  Ref<SceneObject> zone = World::Get().Create("Zone");
  zone->SetPosition(Vec2(3, 0));
  BoxCollider& trigger = zone->Add<BoxCollider>();
  trigger.isTrigger = true;
  std::vector<RayHit> hits = physics().Raycast({0, 0}, {2, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->Object().name, "Start");
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider->Object().name, "Zone");
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-3f);
  EXPECT_EQ(hits[2].collider->Object().name, "Wall");
  EXPECT_NEAR(hits[2].point.x, 5, 1e-3f);
  EXPECT_NEAR(hits[2].normal.x, -1, 1e-3f);
  EXPECT_NEAR(hits[2].fraction, 0.25f, 1e-3f);
  // Zero-length and degenerate rays are point queries or refused, never an abort.
  EXPECT_EQ(physics().Raycast({3, 0}, {0, 0}, 5).size(), 1u);
  EXPECT_EQ(physics().Raycast({3, 0}, {1, 0}, 0).size(), 1u);
  EXPECT_TRUE(physics().Raycast({NAN, 0}, {1, 0}, 5).empty());
  EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 20, ~LayerBit(0)).size(), 0u);
}

// Slow touching pairs skip the time-of-impact pass; a small fast body must still not pass through a
// thin plank standing on the ground among them, and only continuous collision stops it.
TEST_F(ContactTest, FastSmallBodyDoesNotTunnelThroughAThinPlank) {
  struct Case {
    float speed;  // world units/s
    bool continuous;
    bool passes;  // ends beyond the plank
  };
  const Case cases[] = {
      {60, true, false},
      {200, true, false},
      {200, false, true},  // without it, it tunnels: the test can see tunnelling
  };
  for (const Case& c : cases) {
    World::Get().Reset(7);
    Ground();
    Body& plank = DynamicBox("Plank", {2, 1}, {0.2f, 2});  // standing on the ground
    plank.SetMass(5);
    DynamicBox("Crate", {4, 0.5f}).SetMass(5);  // slow contacts around it
    Steps(100);
    Body& shot = DynamicBox("Shot", {-1.37f, 1.3f}, Vec2(0.1f));  // no step lands it on the plank
    shot.SetMass(0.05f);
    shot.SetContinuous(c.continuous);
    shot.SetVelocity({c.speed, 0});
    Steps(10);
    bool beyond = shot.Object().Position().x > plank.Object().Position().x;
    EXPECT_EQ(beyond, c.passes) << c.speed << (c.continuous ? " continuous" : " discrete");
  }
}

}  // namespace
}  // namespace kb
