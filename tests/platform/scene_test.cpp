/*
 * Runs the process-wide World through the life cycles of objects, components, routines, messages
 * and events, and checks what survives. The fixture resets the world around each test and gathers
 * logged exceptions, since a throw inside a callback ends up in the log and not in the test. Small
 * components count or journal their callbacks; tests attach them, run Frame or Step with chosen
 * times and compare. Destroy is deferred, so tests run a frame or step before they expect its
 * target gone. After that, plain references such as Counter& dangle, and checks go through Ref,
 * static flags or a journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/event.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed makes random draws repeat from run to run.
    World::Get().Reset(7);
    // The sink captures this, so it has to be removed before the fixture object goes away; the
    // returned id is kept for that.
    logSink_ = Log::AddSink([this](LogType type, std::string_view message) {
      if (type == LogType::Exception) exceptions_.emplace_back(message);
    });
  }
  void TearDown() override {
    // Removed before the reset, so exceptions logged while the world is being cleared are not
    // collected.
    Log::RemoveSink(logSink_);
    World::Get().Reset();
  }
  World& world() { return World::Get(); }
  std::vector<std::string> exceptions_;
  int logSink_ = 0;
};

// Counts callbacks by kind. The counts die with the component, so what a test wants to know about
// its end goes into the journal.
struct Counter : Component {
  int frames = 0, steps = 0, starts = 0, creates = 0;
  // Optional and not owned. The vector must outlive the component, because OnDestroy still writes
  // to it.
  std::vector<std::string>* journal = nullptr;
  void OnCreate() override {
    creates++;
    if (journal) journal->push_back("create " + Object().name);
  }
  void OnStart() override { starts++; }
  void OnFrame() override { frames++; }
  void OnPhysicsStep() override { steps++; }
  void OnDestroy() override {
    if (journal) journal->push_back("destroy " + Object().name);
  }
};

// Holds the three kinds of link a clone has to carry over: a ref to an object, a ref to a
// component, and a callable with a ref hidden in its capture.
struct Linker : Component {
  Ref<SceneObject> target;
  Ref<Counter> counter;
  std::function<std::string()> action;
};

TEST_F(SceneTest, CloneRemapsInnerReferencesAndBoundActions) {
  // The root is dormant, so components added under it get no OnCreate, and counter.creates stays 0
  // even after the template is cloned.
  Ref<SceneObject> root = world().CreateDormant("Cart");
  Ref<SceneObject> wheel = world().Create("Wheel", root);
  Counter& counter = wheel->Add<Counter>();
  Ref<SceneObject> outside = world().Create("Outside");
  Linker& link = root->Add<Linker>();
  link.target = wheel;
  link.counter = Ref<Counter>(counter);
  // The lambda gets its own copy of this ref. Cloning has to redirect that captured copy, not just
  // the ref fields of Linker.
  Ref<SceneObject> capturedWheel = wheel;
  link.action = [capturedWheel] { return capturedWheel->name; };
  Linker& external = wheel->Add<Linker>();
  external.target = outside;

  Template cart = world().MakeTemplate(root);
  // The offset applies to the root. The wheel has no local offset, so its clone is expected at x =
  // 3 as well.
  Ref<SceneObject> clone = world().Instantiate(cart, Vec3(3, 0, 0));

  EXPECT_EQ(clone->name, "Cart(Clone)");
  SceneObject& cloneWheel = clone->Child(0);
  EXPECT_EQ(cloneWheel.name, "Wheel");
  Linker* cloneLink = clone->Get<Linker>();
  ASSERT_NE(cloneLink, nullptr);
  EXPECT_EQ(cloneLink->target.Get(), &cloneWheel);
  EXPECT_EQ(cloneLink->counter.Get(), cloneWheel.Get<Counter>());
  EXPECT_NE(cloneLink->counter.Get(), &counter);
  // The bound action captured a ref: it follows into the clone too.
  cloneWheel.name = "Renamed";
  // Only the clone's wheel was renamed; an action still bound to the template would return
  // "Wheel".
  EXPECT_EQ(cloneLink->action(), "Renamed");
  // A ref to something outside the tree is kept as it is.
  EXPECT_EQ(cloneWheel.Get<Linker>()->target, outside);
  // Dormant templates run nothing; the clone was created.
  EXPECT_EQ(counter.creates, 0);
  EXPECT_EQ(cloneWheel.Get<Counter>()->creates, 1);
  EXPECT_FLOAT_EQ(cloneWheel.Position().x, 3);
}

TEST_F(SceneTest, DeadRefTestsFalseKeepsIdentityAndThrows) {
  Ref<SceneObject> o = world().Create("Gone");
  Ref<SceneObject> copy = o;
  world().Destroy(o);
  EXPECT_TRUE(o);  // deferred to the end of the frame
  world().Frame(1 / 60.0f);
  EXPECT_FALSE(o);
  EXPECT_TRUE(o.IsDead());
  // Equality goes by identity, not by being alive: two refs to one dead object stay equal, and a
  // dead ref still differs from an empty one.
  EXPECT_EQ(o, copy);
  EXPECT_NE(o, Ref<SceneObject>());
  EXPECT_THROW(o->name, DeadRefError);
  // A new object in the reused slot is not the old one.
  Ref<SceneObject> fresh = world().Create("Fresh");
  // If refs were compared by slot alone, o would equal fresh here and seem alive again.
  EXPECT_NE(fresh, o);
  EXPECT_FALSE(o);
}

// Destroys its own object from inside OnFrame and goes on using it, which relies on the removal
// being deferred to the flush.
struct SelfDestroyer : Component {
  int frames = 0;
  void OnFrame() override {
    frames++;
    World::Get().Destroy(ObjectRef());
    World::Get().Destroy(ObjectRef());  // idempotent
    Object().Parent()->name;            // still there until the end of the frame
  }
  // The count of 2 is this object plus its sibling B, so OnDestroy must run before the object is
  // detached from its parent.
  void OnDestroy() override {
    // Parent and siblings are still reachable here.
    sawSibling = Object().Parent()->ChildCount() == 2;
  }
  // Static, because the test reads it after the component is gone.
  static inline bool sawSibling = false;
};

struct Thrower : Component {
  int frames = 0;
  Ref<SceneObject> dead;
  void OnFrame() override {
    // Counted before the throwing line, so frames tells how often the callback was entered, not
    // how often it finished.
    frames++;
    dead->name = "x";  // throws: caught per callback
  }
};

TEST_F(SceneTest, DestroyInsideCallbacksIsSafeAndExceptionsAreContained) {
  Ref<SceneObject> parent = world().Create("Parent");
  Ref<SceneObject> a = world().Create("A", parent);
  world().Create("B", parent);
  a->Add<SelfDestroyer>();
  Ref<SceneObject> thrower = world().Create("Thrower");
  Thrower& t = thrower->Add<Thrower>();
  t.dead = world().Create("Dead");
  // Two frames must give two exceptions, so this object has to be dead by the first OnFrame, not
  // just by the end of that frame.
  world().Destroy(t.dead);
  world().Frame(1 / 60.0f);
  world().Frame(1 / 60.0f);
  EXPECT_FALSE(a);
  EXPECT_TRUE(SelfDestroyer::sawSibling);
  EXPECT_EQ(parent->ChildCount(), 1);
  // A throw must neither escape from Frame nor stop the component from being called in the next
  // frame.
  EXPECT_EQ(t.frames, 2);
  EXPECT_EQ(exceptions_.size(), 2u);
}

// Destroys its own object while its own code is still running, in three ways: from a resumed
// routine, from a message handler, and from a direct call made by an event handler.
struct Kamikaze : Component {
  Routine Countdown() {
    // A routine runs at once up to its first wait, so this wait moves the Destroy out of
    // StartRoutine and into a later resume.
    co_await Wait::NextFrame();
    World::Get().Destroy(ObjectRef());
    co_await Wait::NextFrame();
    resumedAfterDeath = true;  // must never run: the routine ends with its object
  }
  void Explode() { World::Get().Destroy(ObjectRef()); }
  static void DeclareMessages(Messages<Kamikaze>& m) { m.On("Explode", &Kamikaze::Explode); }
  static inline bool resumedAfterDeath = false;
};

TEST_F(SceneTest, DestroyingFromRoutinesMessagesAndEventsIsSafe) {
  Ref<SceneObject> a = world().Create("A");
  // Since C++17 the object expression is evaluated before the arguments, so Add has attached the
  // component by the time Get looks for it.
  a->Add<Kamikaze>().StartRoutine(a->Get<Kamikaze>()->Countdown());
  Ref<SceneObject> b = world().Create("B");
  b->Add<Kamikaze>();
  Ref<SceneObject> c = world().Create("C");
  Kamikaze& cc = c->Add<Kamikaze>();
  Event<> event;
  // cc is a plain reference and dangles once c is gone. Naming the component as owner is what
  // makes the event drop the handler in time.
  event.Subscribe(Ref<Component>(cc), [&] { cc.Explode(); });
  // This handler has no owner and outlives b, so it must test the ref itself before each use.
  event.Subscribe([&] {
    if (b) b->Send("Explode");
  });
  event.Raise();
  event.Raise();  // twice: destroying is idempotent
  // An early frame reaches the Destroy in Countdown. The later ones give its second wait time to
  // come due, which would set the flag if the routine were still alive.
  for (int i = 0; i < 4; i++) world().Frame(1 / 60.0f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_FALSE(Kamikaze::resumedAfterDeath);
  event.Raise();  // the dead owner's handler is dropped
  EXPECT_EQ(exceptions_.size(), 0u);
}

TEST_F(SceneTest, ChildMovedOutBeforeFlushSurvives) {
  std::vector<std::string> journal;
  Ref<SceneObject> parent = world().Create("Parent");
  Ref<SceneObject> child = world().Create("Child", parent);
  Ref<SceneObject> grandchild = world().Create("Grandchild", child);
  // Set after Add has already run OnCreate, so no "create" line is written and the journal starts
  // with the destroy entry.
  grandchild->Add<Counter>().journal = &journal;
  world().Destroy(parent);
  // Which objects die is settled at the flush, not at the Destroy call. By then Child is no longer
  // under Parent, and Grandchild stays with Child.
  child->SetParent({});
  world().Frame(1 / 60.0f);
  EXPECT_FALSE(parent);
  EXPECT_TRUE(child);
  EXPECT_TRUE(grandchild);
  world().Destroy(child);
  world().Frame(1 / 60.0f);
  EXPECT_FALSE(grandchild);
  EXPECT_EQ(journal.back(), "destroy Grandchild");
}

TEST_F(SceneTest, StartRunsBeforeFirstFrameOrStepAndInactiveRunsNothing) {
  Ref<SceneObject> o = world().Create("O");
  Counter& c = o->Add<Counter>();
  // On an active object Add runs OnCreate at once, while OnStart waits for the next frame.
  EXPECT_EQ(c.creates, 1);
  EXPECT_EQ(c.starts, 0);
  world().Frame(0.02f);  // four physics steps
  EXPECT_EQ(c.starts, 1);
  EXPECT_EQ(c.steps, 4);
  EXPECT_EQ(c.frames, 1);

  Ref<SceneObject> sleeper = world().Create("Sleeper");
  // Deactivated before Add, so that OnCreate is put off until the object becomes active.
  sleeper->SetActive(false);
  Counter& s = sleeper->Add<Counter>();
  world().Frame(0.02f);
  EXPECT_EQ(s.creates, 0);
  EXPECT_EQ(s.frames, 0);
  sleeper->SetActive(true);
  world().Frame(0.02f);
  EXPECT_EQ(s.creates, 1);
  EXPECT_EQ(s.frames, 1);
}

TEST_F(SceneTest, ReparentingKeepsWorldPoseUnderMirroredAndUnevenScale) {
  Ref<SceneObject> parent = world().Create("Parent");
  parent->SetLocalScale(Vec3(-2, 0.5f, 1));
  parent->SetLocalAngle(30);
  parent->SetLocalPosition(Vec3(1, 2, 0));
  Ref<SceneObject> child = world().Create("Child");
  child->SetLocalPosition(Vec3(4, -1, 0));
  child->SetLocalAngle(50);
  child->SetLocalScale(Vec3(1, 3, 1));

  // The world pose is kept, so the local one is worked out anew. Under the mirrored parent the
  // world angle is 30 - local, so a world angle of 50 needs a local angle of -20.
  child->SetParent(parent);
  EXPECT_NEAR(child->Position().x, 4, 1e-4);
  EXPECT_NEAR(child->Position().y, -1, 1e-4);
  EXPECT_NEAR(child->Angle(), 50, 1e-3);
  EXPECT_NEAR(child->WorldScale().y, 3, 1e-4);
  // Under the mirror, the local angle runs the other way.
  EXPECT_NEAR(WrapAngle(child->LocalAngle()), WrapAngle(-(50 - 30)), 1e-3);
  child->SetParent({});
  EXPECT_NEAR(child->Angle(), 50, 1e-3);
  EXPECT_NEAR(child->LocalScale().x, 1, 1e-4);

  // A zero z scale is harmless.
  parent->SetLocalScale(Vec3(1, 1, 0));
  // Dividing by the parent's zero z scale would give an infinite or undefined local position; it
  // has to stay finite, with x still right.
  child->SetParent(parent);
  EXPECT_TRUE(IsFinite(child->LocalPosition()));
  EXPECT_NEAR(child->Position().x, 4, 1e-4);
}

TEST_F(SceneTest, MirroredParentFlipsChildrenLikeThePicture) {
  Ref<SceneObject> parent = world().Create("Parent");
  parent->SetLocalScale(Vec3(-1, 1, 1));
  parent->SetLocalAngle(20);
  Ref<SceneObject> child = world().Create("Child", parent);
  child->SetLocalPosition(Vec3(1, 0.5f, 0));
  child->SetLocalAngle(35);
  // The composed pose must draw exactly where the parent's matrix takes the child's local matrix.
  Mat4 local = glm::translate(Mat4(1), child->LocalPosition()) * glm::mat4_cast(child->LocalRotation());
  // The child's scale is left at its default, so translation and rotation make up its whole local
  // matrix.
  Mat4 expected = parent->WorldMatrix() * local;
  Mat4 actual = child->WorldMatrix();
  // glm matrices are indexed by column first, then by row.
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5) << c << "," << r;
  EXPECT_TRUE(child->IsMirrored());
  // The mirror reverses the child's turn: 20 - 35 = -15, where a parent without the mirror would
  // give 55.
  EXPECT_NEAR(child->Angle(), 20 - 35, 1e-4);
}

TEST_F(SceneTest, SearchesAreDepthFirstSelfFirstActiveOnly) {
  Ref<SceneObject> root = world().Create("Root");
  Ref<SceneObject> a = world().Create("A", root);
  Ref<SceneObject> a1 = world().Create("A1", a);
  Ref<SceneObject> b = world().Create("B", root);
  Counter& deep = a1->Add<Counter>();
  b->Add<Counter>();
  // Depth first visits A and A1 before B; a breadth-first search would return B's counter.
  EXPECT_EQ(root->GetInChildren<Counter>(), &deep);
  a->SetActive(false);
  // A1 itself was not switched off, but an inactive parent hides the whole branch.
  EXPECT_EQ(root->GetInChildren<Counter>(), b->Get<Counter>());
  EXPECT_EQ(root->GetAllInChildren<Counter>().size(), 1u);
  EXPECT_EQ(root->GetAllInChildren<Counter>(true).size(), 2u);
  EXPECT_EQ(root->FindPath("A/A1"), a1.Get());
}

// Declares one handler without an argument and one that takes a Vec3, so a send can match by name
// and still fail by argument.
struct Igniter : Component {
  int ignites = 0;
  Vec3 lastAcid{0};
  void Ignite() { ignites++; }
  void Acid(Vec3 at) { lastAcid = at; }
  static void DeclareMessages(Messages<Igniter>& m) {
    m.On("Ignite", &Igniter::Ignite);
    m.On("Acid", &Igniter::Acid);
  }
};

TEST_F(SceneTest, MessagesMatchNameAndArgument) {
  Ref<SceneObject> o = world().Create("O");
  Igniter& i = o->Add<Igniter>();
  Igniter& j = o->Add<Igniter>();
  // Send returns how many handlers it reached; both components on the object answer.
  EXPECT_EQ(o->Send("Ignite"), 2);
  EXPECT_EQ(i.ignites, 1);
  EXPECT_EQ(j.ignites, 1);
  EXPECT_EQ(o->Send("Acid"), 0);  // wrong argument kind
  EXPECT_EQ(o->Send("Acid", Vec3(1, 2, 3)), 2);
  EXPECT_EQ(i.lastAcid, Vec3(1, 2, 3));
  EXPECT_EQ(o->Send("Unknown", {}, false), 0);
}

struct Blinker : Component {
  int blinks = 0;
  std::vector<double> times;
  Routine Blink() {
    while (true) {
      times.push_back(World::Get().time.time);
      co_await Wait::Seconds(0.3);
      blinks++;
    }
  }
  int slow = 0;
  void SlowUpdate() { slow++; }
  // C++ cannot look up a method by its name at run time, so this declaration is what lets
  // InvokeRepeating find SlowUpdate from text.
  static void DeclareMessages(Messages<Blinker>& m) { m.On("SlowUpdate", &Blinker::SlowUpdate); }
};

TEST_F(SceneTest, RoutinesRunAtOnceThenOnGameTimeAndEndWithTheirOwner) {
  Ref<SceneObject> o = world().Create("O");
  Blinker& b = o->Add<Blinker>();
  b.StartRoutine(b.Blink());
  EXPECT_EQ(b.times.size(), 1u);  // ran to its first wait at once
  for (int i = 0; i < 60; i++) world().Frame(1 / 60.0f);
  // Sixty frames make one second. Waits end near 0.3, 0.6 and 0.9 s; the fourth would end near 1.2
  // s.
  EXPECT_EQ(b.blinks, 3);
  world().time.timeScale = 0;
  for (int i = 0; i < 60; i++) world().Frame(1 / 60.0f);
  EXPECT_EQ(b.blinks, 3);  // a paused world stands still
  world().time.timeScale = 1;
  world().Destroy(o);
  world().Frame(1 / 60.0f);
  // b dangles here, so nothing is checked through it. One second is long enough for a routine that
  // outlived its owner to wake and touch the dead component.
  for (int i = 0; i < 60; i++) world().Frame(1 / 60.0f);
}

struct Healer : Component {
  std::vector<uint64_t> tests;
  Routine Heal() {
    while (true) {
      co_await Wait::EndOfFrame();
      tests.push_back(World::Get().time.frameCount);
    }
  }
  void OnFrame() override {
    // Started from OnFrame, the routine reaches its wait before this frame ends, so its first test
    // falls in the same frame.
    if (!started) StartRoutine(Heal());
    started = true;
  }
  // Stays true when the object is switched off and on, so no second routine starts and hides that
  // the first one ended.
  bool started = false;
};

TEST_F(SceneTest, EndOfFrameRoutineTestsInItsFirstFrameAndStopsWhenDeactivated) {
  Ref<SceneObject> o = world().Create("O");
  Healer& h = o->Add<Healer>();
  world().Frame(1 / 60.0f);
  ASSERT_EQ(h.tests.size(), 1u);
  EXPECT_EQ(h.tests[0], world().time.frameCount);
  world().Frame(1 / 60.0f);
  EXPECT_EQ(h.tests.size(), 2u);
  o->SetActive(false);
  world().Frame(1 / 60.0f);
  o->SetActive(true);
  world().Frame(1 / 60.0f);
  EXPECT_EQ(h.tests.size(), 2u);  // deactivating ended the routine
}

TEST_F(SceneTest, RepeatingCallsCatchUpOnGameTime) {
  Ref<SceneObject> o = world().Create("O");
  Blinker& b = o->Add<Blinker>();
  b.InvokeRepeating("SlowUpdate", 0.05f, 0.01f);
  // One frame spans several periods, so all calls that fall due within it must be made up, not
  // just one per frame.
  world().Frame(0.1f);
  EXPECT_EQ(b.slow, 6);  // at 0.05, 0.06, ... 0.10
}

TEST_F(SceneTest, EventsDropDeadSubscribersAndMayChangeWhileRaised) {
  Event<int> event;
  Ref<SceneObject> o = world().Create("O");
  Counter& owner = o->Add<Counter>();
  int calls = 0;
  Event<int>::Id second = 0;
  event.Subscribe([&](int) {
    calls++;
    // The second handler is still ahead in the running raise, and removing it now must keep it
    // from being called. The handler added next must wait for the following raise.
    event.Unsubscribe(second);
    event.Subscribe([&](int) { calls += 100; });
  });
  second = event.Subscribe(Ref<Component>(owner), [&](int) { calls += 10; });
  event.Raise(1);
  EXPECT_EQ(calls, 1);
  world().Destroy(Ref<Component>(owner));
  // A frame of zero length still carries out the pending destruction.
  world().Frame(0);
  event.Raise(1);
  // 1 from the first raise, then 1 from the first handler and 100 from the one it added earlier.
  // The one added during this second raise does not run yet.
  EXPECT_EQ(calls, 102);
}

// Every change that can move or re-home a physics shape moves the stamp; reading does not.
TEST_F(SceneTest, ChangeStampMovesWithEveryStructuralChangeAndOnlyThen) {
  Ref<SceneObject> parent = world().Create("Parent");
  Ref<SceneObject> o = world().Create("Object");
  Counter& counter = o->Add<Counter>();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The entries run in order on the same objects and build on each other: deactivating the parent
  // affects o only because o was put under it before, and o itself is destroyed last.
  const Change changes[] = {
      {"local position",
       [&] {
         o->SetLocalPosition({1, 2, 0});
       }},
      {"local rotation", [&] { o->SetLocalAngle(30); }},
      {"local scale",
       [&] {
         o->SetLocalScale({2, 2, 1});
       }},
      {"world pose",
       [&] {
         o->SetWorldPose2D({3, 4}, 10);
       }},
      {"parent", [&] { o->SetParent(parent); }},
      {"layer", [&] { o->SetLayer(6); }},
      {"activity", [&] { parent->SetActive(false); }},
      {"component enabled", [&] { counter.SetEnabled(false); }},
      {"component added", [&] { o->Add<Counter>(); }},
      {"component destroyed", [&] { world().Destroy(Ref<Component>(&counter)); }},
      {"object destroyed",
       [&] {
         // Destroying an object is deferred, so a step has to carry it out before the stamps are
         // compared.
         world().Destroy(o);
         world().Step();
       }},
  };
  for (const Change& change : changes) {
    uint64_t before = SceneObject::ChangeStamp();
    change.apply();
    EXPECT_NE(SceneObject::ChangeStamp(), before) << change.what;
  }
  uint64_t before = SceneObject::ChangeStamp();
  (void)parent->Position();
  (void)parent->WorldMatrix();
  (void)parent->GetInChildren<Counter>(true);
  // Nothing is left to move or flush, so a bare step must leave the stamp alone too.
  world().Step();
  EXPECT_EQ(SceneObject::ChangeStamp(), before);
}

TEST_F(SceneTest, SameSeedSameRandomSequence) {
  world().Reset(42);
  std::vector<float> a, b;
  for (int i = 0; i < 5; i++) a.push_back(Rng().Value());
  // If Reset did not reseed the generator, b would go on where a stopped.
  world().Reset(42);
  for (int i = 0; i < 5; i++) b.push_back(Rng().Value());
  EXPECT_EQ(a, b);
}

TEST_F(SceneTest, SceneLoadKeepsPersistentRootsAndResetsTimeScale) {
  int builds = 0;
  world().RegisterScene("Test", [&](World& w) {
    builds++;
    w.Create("Scenery");
  });
  Ref<SceneObject> keep = world().Create("Keep");
  world().KeepAcrossScenes(*keep);
  Ref<SceneObject> temp = world().Create("Temp");
  world().time.timeScale = 0.25f;
  // The load takes effect at once: no frame runs before the checks, yet Temp is gone and Scenery
  // exists.
  world().LoadScene("Test");
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(temp);
  EXPECT_EQ(world().time.timeScale, 1);
  EXPECT_NE(world().Find("Scenery"), nullptr);
}

}  // namespace
}  // namespace kb
