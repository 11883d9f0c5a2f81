#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "world_fixture.h"

namespace kb {
namespace {

constexpr float kFrame = 0.05f;  // seconds: well under the frame-time cap, and exact in binary

class AnimationTest : public WorldTest {
 protected:
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(kFrame);
  }
};

// A limb-like component with animatable fields, and a receiver of clip events.
struct Limb : Component {
  float restRotation = 0;
  float force = 0.2f;
  Color tint = Color::White();
  int hits = 0, ends = 0;
  static void DeclareAnimatable(Animatable<Limb>& a) {
    a.Float("restRotation", &Limb::restRotation);
    a.Float("force", &Limb::force);
    a.Color("tint", &Limb::tint);
  }
  static void DeclareMessages(Messages<Limb>& m) {
    m.On("Hit", &Limb::Hit);
    m.On("End", &Limb::End);
    m.On("Remove", &Limb::Remove);
  }
  void Hit() { hits++; }
  void End() { ends++; }
  void Remove() { World::Get().Destroy(ObjectRef()); }
};

ClipRef ConstantX(const char* name, float x) {
  auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
  clip->Animate("", TransformChannel::PositionX, {{0, x}, {1, x}});
  return clip;
}

// An animated root with one child "Body/Arm" that carries a Limb.
struct Rig {
  Ref<SceneObject> root, arm;
  Animator* animator = nullptr;
  Limb* limb = nullptr;
};
Rig MakeRig(ControllerRef controller, bool dormant = false) {
  World& w = World::Get();
  Rig rig;
  rig.root = dormant ? w.CreateDormant("Rig") : w.Create("Rig");
  Ref<SceneObject> body = w.Create("Body", rig.root);
  rig.arm = w.Create("Arm", body);
  rig.limb = &rig.arm->Add<Limb>();
  rig.root->Add<Limb>();  // receives the events sent to the animated object
  rig.animator = &rig.root->Add<Animator>();
  rig.animator->controller = std::move(controller);
  return rig;
}

ControllerRef OneState(ClipRef clip) {
  auto c = std::make_shared<AnimatorController>();
  c->layers = {{.states = {{.name = "Only", .clip = std::move(clip)}}}};
  return c;
}

TEST_F(AnimationTest, CurvesInterpolateLinearSmoothAndStepAndHoldTheirEnds) {
  struct Case {
    Interpolation mode;
    float at, expected;
  };
  const Case cases[] = {
      {Interpolation::Linear, 0.25f, 2.5f},
      {Interpolation::Smooth, 0.25f, 10 * (3 * 0.0625f - 2 * 0.015625f)},
      {Interpolation::Step, 0.99f, 0},
      {Interpolation::Linear, -1, 0},
      {Interpolation::Linear, 5, 10},
      {Interpolation::Smooth, 0.5f, 5},
  };
  for (const Case& c : cases) {
    AnimationCurve curve(std::vector<Keyframe>{{0, 0, c.mode}, {1, 10, c.mode}});
    EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-4f) << static_cast<int>(c.mode) << " at " << c.at;
  }
  // A smooth curve through a rising middle key passes it with a slope, yet never overshoots a peak.
  AnimationCurve hill(
      std::vector<Keyframe>{{0, 0, Interpolation::Smooth}, {1, 10, Interpolation::Smooth}, {2, 0}});
  for (float t = 0; t <= 2; t += 0.05f) EXPECT_LE(hill.Evaluate(t), 10.0f + 1e-4f);
  // Keys out of order are sorted; a NaN key is dropped with a warning.
  AnimationCurve messy(std::vector<Keyframe>{{1, 10}, {NAN, 3}, {0, 0}});
  EXPECT_EQ(messy.Keys().size(), 2u);
  EXPECT_NEAR(messy.Evaluate(0.5f), 5, 1e-5f);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimationTest, ClipDrivesTransformChannelsAndComponentFieldsOnChildPaths) {
  auto clip = std::make_shared<AnimationClip>("Reach", 1.0f, false);
  clip->Animate("Body/Arm", TransformChannel::Angle, {{0, 0}, {1, 90}})
      .Animate("Body/Arm", TransformChannel::ScaleY, {{0, 1}, {1, 3}})
      .AnimateField<Limb>("Body/Arm", "restRotation", {{0, 0, Interpolation::Step}, {0.5f, 40}})
      .AnimateColor<Limb>("Body/Arm", "tint",
                          std::vector<ColorKeyframe>{{0, Color::White()}, {1, Color::Black()}});
  Rig rig = MakeRig(OneState(clip));
  rig.arm->SetLocalPosition({2, 3, 0});
  Frames(10);  // half a second
  EXPECT_NEAR(rig.arm->LocalAngle(), 45, 1e-3f);
  EXPECT_NEAR(rig.arm->LocalScale().y, 2, 1e-4f);
  EXPECT_NEAR(rig.arm->LocalScale().x, 1, 1e-6f);  // channels not driven stay
  EXPECT_EQ(rig.arm->LocalPosition(), Vec3(2, 3, 0));
  EXPECT_FLOAT_EQ(rig.limb->restRotation, 40);  // the step reached its second key
  EXPECT_FLOAT_EQ(rig.limb->force, 0.2f);       // a field no clip drives
  EXPECT_NEAR(rig.limb->tint.r, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(rig.limb->tint.a, 1);
  Frames(20);  // past the end of a clip that does not loop: it holds its last values
  EXPECT_NEAR(rig.arm->LocalAngle(), 90, 1e-3f);
  EXPECT_GT(rig.animator->NormalizedTime(), 1);
  EXPECT_EQ(rig.animator->CurrentClip(), clip.get());
}

// Idle, with "Sit" from any state on a trigger, and "Fire" on the bool "Shoot", which returns to Idle
// at the end of its clip once "Shoot" is false.
ControllerRef HumanLike() {
  auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
  auto sit = std::make_shared<AnimationClip>("Sit", 1.0f, true);
  auto fire = std::make_shared<AnimationClip>("Fire", 0.5f, false);
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {
      {"Sit", ParameterType::Trigger}, {"Shoot", ParameterType::Bool}, {"Speed", ParameterType::Float}};
  c->layers = {
      {.states = {{.name = "Idle", .clip = idle, .transitions = {{.to = "Fire", .conditions = {{"Shoot"}}}}},
                  {.name = "Sit", .clip = sit},
                  {.name = "Fire",
                   .clip = fire,
                   .transitions = {{.to = "Idle",
                                    .conditions = {{"Shoot", ConditionMode::IfNot}},
                                    .hasExitTime = true,
                                    .exitTime = 1}}}},
       .anyStateTransitions = {{.to = "Sit", .conditions = {{"Sit"}}}}}};
  return c;
}

TEST_F(AnimationTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
  Rig rig = MakeRig(HumanLike());
  Frames(1);
  EXPECT_EQ(rig.animator->CurrentState(), "Idle");
  rig.animator->SetTrigger("Sit");
  EXPECT_TRUE(rig.animator->GetBool("Sit"));
  Frames(1);
  EXPECT_EQ(rig.animator->CurrentState(), "Sit");
  EXPECT_FALSE(rig.animator->GetBool("Sit"));
  Frames(10);  // consumed: the state is not restarted every frame
  EXPECT_NEAR(rig.animator->NormalizedTime(), 10 * kFrame, 1e-4f);
  // A reset trigger takes no transition.
  rig.animator->Play("Idle");
  rig.animator->SetTrigger("Sit");
  rig.animator->ResetTrigger("Sit");
  Frames(1);
  EXPECT_EQ(rig.animator->CurrentState(), "Idle");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimationTest, BoolTransitionWaitsForExitTime) {
  Rig rig = MakeRig(HumanLike());
  Frames(1);
  rig.animator->SetBool("Shoot", true);
  Frames(1);
  EXPECT_EQ(rig.animator->CurrentState(), "Fire");
  rig.animator->SetBool("Shoot", false);
  Frames(5);  // a quarter second into a half-second clip
  EXPECT_EQ(rig.animator->CurrentState(), "Fire");
  Frames(5);
  EXPECT_EQ(rig.animator->CurrentState(), "Idle");
  // Held true, the exit time is reached but the condition keeps it firing.
  rig.animator->SetBool("Shoot", true);
  Frames(20);
  EXPECT_EQ(rig.animator->CurrentState(), "Fire");
}

TEST_F(AnimationTest, CrossFadeBlendsDrivenValuesOverTheTransition) {
  auto a = std::make_shared<AnimationClip>("A", 1.0f, true);
  a->Animate("", TransformChannel::PositionX, {{0, 0}, {1, 0}})
      .Animate("", TransformChannel::PositionY, {{0, 8}});
  auto b = ConstantX("B", 10);
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", ParameterType::Trigger}};
  c->layers = {
      {.states = {
           {.name = "A", .clip = a, .transitions = {{.to = "B", .conditions = {{"Go"}}, .duration = 1}}},
           {.name = "B", .clip = b}}}};
  Rig rig = MakeRig(c);
  rig.root->SetLocalPosition({0, 2, 0});  // y at rest: 2; A drives it to 8, B leaves it alone
  Frames(1);
  rig.animator->SetTrigger("Go");
  Frames(1);
  EXPECT_TRUE(rig.animator->IsInTransition());
  EXPECT_EQ(rig.animator->CurrentState(), "A");
  EXPECT_EQ(rig.animator->NextState(), "B");
  Frames(10);  // half of the one-second fade
  EXPECT_NEAR(rig.root->LocalPosition().x, 5, 1e-3f);
  EXPECT_NEAR(rig.root->LocalPosition().y, 5, 1e-3f);  // halfway from 8 back to its rest value
  Frames(12);
  EXPECT_FALSE(rig.animator->IsInTransition());
  EXPECT_EQ(rig.animator->CurrentState(), "B");
  EXPECT_NEAR(rig.root->LocalPosition().x, 10, 1e-4f);
  // CrossFade by name does the same without a transition in the data.
  rig.animator->CrossFade("A", 0.5f);
  Frames(5);
  EXPECT_NEAR(rig.root->LocalPosition().x, 5, 1e-3f);
}

TEST_F(AnimationTest, EventsFireOncePerPassAlsoWhenSkippedAndAtTheLoopWrap) {
  auto clip = std::make_shared<AnimationClip>("Loop", 0.2f, true);
  clip->AddEvent(0, "Hit").AddEvent(0.2f, "End");  // the start of each pass, and its end
  Rig rig = MakeRig(OneState(clip));
  Limb& receiver = *rig.root->Get<Limb>();
  Frames(1);
  EXPECT_EQ(receiver.hits, 1);  // the start of the first pass, on entry
  Frames(20);  // 1.05 s: six starts (0, 0.2, ... 1.0) and five ends, a frame being a quarter pass
  EXPECT_EQ(receiver.hits, 6);
  EXPECT_EQ(receiver.ends, 5);
  // A step far longer than the clip skips over the events, yet sends each once per pass it covers.
  rig.animator->Advance(0.6f);
  EXPECT_EQ(receiver.hits, 9);
  EXPECT_EQ(receiver.ends, 8);
  EXPECT_EQ(rig.limb->hits, 0);  // events go to the animated object only
}

TEST_F(AnimationTest, EventAtTheEndOfAClipMayRemoveItsObject) {
  auto clip = std::make_shared<AnimationClip>("Vanish", 0.3f, false);
  clip->AddEvent(0.3f, "Remove").AddEvent(0.3f, "End");
  Rig rig = MakeRig(OneState(clip));
  Frames(5);
  EXPECT_TRUE(rig.root);
  Frames(2);
  EXPECT_FALSE(rig.root);  // the later event was not sent to a destroyed object, and nothing threw
  Frames(2);
}

TEST_F(AnimationTest, UnscaledAnimatorRunsWhileTheWorldIsPaused) {
  auto clip = std::make_shared<AnimationClip>("Slide", 1.0f, false);
  clip->Animate("", TransformChannel::PositionX, {{0, 0}, {1, 100}});
  Rig ui = MakeRig(OneState(clip));
  ui.animator->updateMode = Animator::UpdateMode::Unscaled;
  Rig world = MakeRig(OneState(clip));
  World::Get().time.timeScale = 0;
  Frames(10);
  EXPECT_NEAR(ui.root->LocalPosition().x, 50, 1e-3f);
  EXPECT_FLOAT_EQ(world.root->LocalPosition().x, 0);
}

TEST_F(AnimationTest, ClonesShareTheControllerButAnimateTheirOwnTrees) {
  auto clip = std::make_shared<AnimationClip>("Swing", 1.0f, true);
  clip->Animate("Body/Arm", TransformChannel::Angle, {{0, 0}, {1, 100}});
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Swing", ParameterType::Trigger}};
  c->layers = {{.states = {{.name = "Rest", .transitions = {{.to = "Swing", .conditions = {{"Swing"}}}}},
                           {.name = "Swing", .clip = clip}}}};
  Rig rig = MakeRig(c, /*dormant=*/true);
  Template t = World::Get().MakeTemplate(rig.root);
  Ref<SceneObject> first = World::Get().Instantiate(t, Vec3(0));
  Ref<SceneObject> second = World::Get().Instantiate(t, Vec3(0));
  Frames(1);
  first->Get<Animator>()->SetTrigger("Swing");
  Frames(11);
  EXPECT_EQ(first->Get<Animator>()->CurrentState(), "Swing");
  EXPECT_EQ(second->Get<Animator>()->CurrentState(), "Rest");
  EXPECT_NEAR(first->FindPath("Body/Arm")->LocalAngle(), 50, 1e-3f);
  EXPECT_FLOAT_EQ(second->FindPath("Body/Arm")->LocalAngle(), 0);
  EXPECT_FLOAT_EQ(rig.arm->LocalAngle(), 0);  // the template is never driven
  EXPECT_EQ(first->Get<Animator>()->controller, second->Get<Animator>()->controller);
}

TEST_F(AnimationTest, BindingsFollowTheHierarchyWhenItChanges) {
  auto clip = std::make_shared<AnimationClip>("Wave", 1.0f, true);
  clip->Animate("Hand", TransformChannel::PositionY, {{0, 7}});
  Rig rig = MakeRig(OneState(clip));
  Frames(1);
  ASSERT_EQ(warnings.size(), 1u);  // nothing at "Hand" yet
  Ref<SceneObject> hand = World::Get().Create("Hand");
  hand->SetParent(rig.root);
  Frames(1);
  EXPECT_FLOAT_EQ(hand->LocalPosition().y, 7);
  hand->SetParent({});  // torn off: no longer driven, and no new warning
  hand->SetLocalPosition({0, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(hand->LocalPosition().y, 0);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimationTest, BadInputIsRefusedWithAWarningAndNeverThrows) {
  auto clip = std::make_shared<AnimationClip>("Odd", NAN, true);  // length repaired from its keys
  clip->Animate("", TransformChannel::PositionX, {{0, 0}, {2, 4}})
      .AnimateField<Limb>("", "noSuchField", {{0, 1}})
      .AddEvent(INFINITY, "Hit");
  EXPECT_FLOAT_EQ(clip->Length(), 2);
  EXPECT_EQ(clip->Tracks().size(), 1u);
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", ParameterType::Trigger}};
  c->layers = {{.states = {{.name = "A",
                            .clip = clip,
                            .speed = NAN,
                            .transitions = {{.to = "Nowhere"}, {.to = "A", .conditions = {{"Unknown"}}}}}}}};
  Rig rig = MakeRig(c);
  Frames(1);
  rig.animator->SetFloat("Go", 1);  // a trigger, not a float
  rig.animator->SetBool("Missing", true);
  rig.animator->SetBool("Missing", true);  // warned once only
  rig.animator->Play("Nowhere");
  rig.animator->Play("A", 3);
  EXPECT_EQ(rig.animator->CurrentState(5), "");
  rig.animator->speed = -2;
  Frames(1);
  EXPECT_FLOAT_EQ(rig.animator->speed, 1);
  size_t warned = warnings.size();
  EXPECT_GE(warned, 10u);
  // An animator with no controller does nothing at all.
  Ref<SceneObject> bare = World::Get().Create("Bare");
  Animator& none = bare->Add<Animator>();
  Frames(1);
  EXPECT_EQ(none.CurrentState(), "");
  EXPECT_EQ(none.CurrentClip(), nullptr);
  EXPECT_EQ(warnings.size(), warned);
}

}  // namespace
}  // namespace kb
