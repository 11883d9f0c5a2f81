#include "content/living/human_clips.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/living/human_parts.h"
#include "living/human_controller.h"

namespace kb {

namespace {

constexpr float kStandForce = 20;  // pose gain that holds a standing body and takes a 12 N s shove
constexpr float kGait = 1.2f;      // seconds of one walking cycle
constexpr float kPanicCycle = 0.5f;
constexpr int kKeysPerCycle = 12;

using Curve = std::function<float(float phase)>;  // phase 0..1 of the cycle -> degrees

std::vector<Keyframe> Sample(Curve f, float length) {
  std::vector<Keyframe> keys;
  for (int i = 0; i <= kKeysPerCycle; i++) {
    float phase = float(i) / kKeysPerCycle;
    keys.push_back({phase * length, f(phase)});
  }
  return keys;
}

std::vector<Keyframe> Hold(float value) {
  return {{0, value}};
}

// Drives a limb's rest angle over the cycle, and holds its gain.
void Drive(AnimationClip& clip, HumanPart part, Curve angle, float length, float gain = kStandForce) {
  const std::string path = HumanPartPath(part);
  clip.AnimateField<HumanController>(path, "restRotation",
                                     length > 0 ? Sample(angle, length) : Hold(angle(0)));
  clip.AnimateField<HumanController>(path, "force", Hold(gain));
}

Curve Constant(float degrees) {
  return [degrees](float) { return degrees; };
}

constexpr float kTwoPi = 6.2831853f;

// One leg over a gait: the thigh swings forward and back; the knee bends while the leg swings
// forward (the second half of the cycle) and stays nearly straight while it carries the body.
float Thigh(float phase, float reach) {
  return reach * std::cos(kTwoPi * phase);
}
float Knee(float phase, float bend) {
  float swing = std::sin(kTwoPi * phase);  // negative while the thigh moves forward
  return swing < 0 ? bend * -swing : 0;
}

void AddLeg(AnimationClip& clip, HumanPart thigh, HumanPart shin, HumanPart foot, float offset,
            float direction, float length) {
  constexpr float kReach = 22, kBend = 45;
  auto at = [offset, direction](float phase) { return std::fmod(phase * direction + offset + 1, 1.0f); };
  Drive(
      clip, thigh, [=](float p) { return Thigh(at(p), kReach); }, length);
  Drive(
      clip, shin, [=](float p) { return Thigh(at(p), kReach) - Knee(at(p), kBend); }, length);
  Drive(
      clip, foot, [=](float p) { return 6 * Knee(at(p), 1); }, length);
}

void AddArm(AnimationClip& clip, HumanPart upper, HumanPart lower, float offset, float direction,
            float length) {
  constexpr float kSwing = 16;
  auto at = [offset, direction](float phase) { return std::fmod(phase * direction + offset + 1, 1.0f); };
  Drive(
      clip, upper, [=](float p) { return -kSwing * std::cos(kTwoPi * at(p)); }, length);
  Drive(
      clip, lower, [=](float p) { return 18 - kSwing * std::cos(kTwoPi * at(p)); }, length);
}

void AddTorso(AnimationClip& clip, float length) {
  for (HumanPart part : {HumanPart::Head, HumanPart::UpperBody, HumanPart::MiddleBody, HumanPart::LowerBody})
    Drive(clip, part, Constant(0), length);
}

ClipRef Idle() {
  auto clip = std::make_shared<AnimationClip>("Idle", 0.0f);
  AddTorso(*clip, 0);
  for (HumanPart part : {HumanPart::UpperLegFront, HumanPart::LowerLegFront, HumanPart::FootFront,
                         HumanPart::UpperLegBack, HumanPart::LowerLegBack, HumanPart::FootBack})
    Drive(*clip, part, Constant(0), 0);
  Drive(*clip, HumanPart::UpperArmFront, Constant(4), 0);
  Drive(*clip, HumanPart::LowerArmFront, Constant(10), 0);
  Drive(*clip, HumanPart::UpperArmBack, Constant(-3), 0);
  Drive(*clip, HumanPart::LowerArmBack, Constant(8), 0);
  return clip;
}

ClipRef Walk(const char* name, float direction) {
  auto clip = std::make_shared<AnimationClip>(name, kGait, true);
  AddTorso(*clip, kGait);
  AddLeg(*clip, HumanPart::UpperLegFront, HumanPart::LowerLegFront, HumanPart::FootFront, 0, direction,
         kGait);
  AddLeg(*clip, HumanPart::UpperLegBack, HumanPart::LowerLegBack, HumanPart::FootBack, 0.5f, direction,
         kGait);
  AddArm(*clip, HumanPart::UpperArmFront, HumanPart::LowerArmFront, 0.5f, direction, kGait);
  AddArm(*clip, HumanPart::UpperArmBack, HumanPart::LowerArmBack, 0, direction, kGait);
  return clip;
}

// Sitting on the ground: the back leans a little forward over the hips, the knees are drawn up,
// the near hand rests on them and the far one props the body from behind. A gentle gain
// lowers the body instead of kicking the legs out.
ClipRef Sit() {
  constexpr float kLean = -12;  // the hips and legs turn back against the upper body
  constexpr float kGentle = 6;
  auto clip = std::make_shared<AnimationClip>("Sit", 0.0f);
  Drive(*clip, HumanPart::Head, Constant(0), 0, kGentle);
  Drive(*clip, HumanPart::UpperBody, Constant(0), 0, kGentle);
  Drive(*clip, HumanPart::MiddleBody, Constant(kLean / 2), 0, kGentle);
  Drive(*clip, HumanPart::LowerBody, Constant(kLean), 0, kGentle);
  for (HumanPart thigh : {HumanPart::UpperLegFront, HumanPart::UpperLegBack})
    Drive(*clip, thigh, Constant(75 + kLean), 0, kGentle);
  for (HumanPart shin : {HumanPart::LowerLegFront, HumanPart::LowerLegBack})
    Drive(*clip, shin, Constant(20 + kLean), 0, kGentle);
  for (HumanPart foot : {HumanPart::FootFront, HumanPart::FootBack})
    Drive(*clip, foot, Constant(kLean), 0, kGentle);
  Drive(*clip, HumanPart::UpperArmFront, Constant(40), 0, kGentle);
  Drive(*clip, HumanPart::LowerArmFront, Constant(60), 0, kGentle);
  // The far arm props the body up from behind.
  Drive(*clip, HumanPart::UpperArmBack, Constant(-35), 0, kGentle);
  Drive(*clip, HumanPart::LowerArmBack, Constant(-30), 0, kGentle);
  return clip;
}

// Burning or drowning: arms flail overhead and the legs run on the spot.
ClipRef Panic() {
  auto clip = std::make_shared<AnimationClip>("Panic", kPanicCycle, true);
  AddTorso(*clip, kPanicCycle);
  AddLeg(*clip, HumanPart::UpperLegFront, HumanPart::LowerLegFront, HumanPart::FootFront, 0, 1, kPanicCycle);
  AddLeg(*clip, HumanPart::UpperLegBack, HumanPart::LowerLegBack, HumanPart::FootBack, 0.5f, 1, kPanicCycle);
  auto flail = [](float offset) {
    return [offset](float p) { return 140 + 35 * std::sin(kTwoPi * (p + offset)); };
  };
  Drive(*clip, HumanPart::UpperArmFront, flail(0), kPanicCycle);
  Drive(*clip, HumanPart::LowerArmFront, flail(0.2f), kPanicCycle);
  Drive(*clip, HumanPart::UpperArmBack, flail(0.5f), kPanicCycle);
  Drive(*clip, HumanPart::LowerArmBack, flail(0.7f), kPanicCycle);
  return clip;
}

AnimatorTransition On(const char* to, std::vector<AnimatorCondition> conditions, float fade = 0.15f) {
  return {.to = to, .conditions = std::move(conditions), .duration = fade};
}

ControllerRef Controller(const HumanClips& c) {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {
      {"Velocity", ParameterType::Float},
      {"Angle", ParameterType::Float},
      {"Walk", ParameterType::Bool},
      {"WalkBackward", ParameterType::Bool},
      {"IsOnFire", ParameterType::Bool},
      {"IsDrowning", ParameterType::Bool},
      {"Sit", ParameterType::Trigger},
      {"WalkPermanently", ParameterType::Trigger},
      {"StopAnimation", ParameterType::Trigger},
  };
  const AnimatorCondition walk{"Walk"}, noWalk{"Walk", ConditionMode::IfNot};
  const AnimatorCondition back{"WalkBackward"}, noBack{"WalkBackward", ConditionMode::IfNot};
  const AnimatorCondition fire{"IsOnFire"}, noFire{"IsOnFire", ConditionMode::IfNot};
  const AnimatorCondition drown{"IsDrowning"}, noDrown{"IsDrowning", ConditionMode::IfNot};
  AnimatorLayer base;
  base.states = {
      {.name = "Idle",
       .clip = c.idle,
       .transitions = {On("Walk", {walk}), On("WalkBackward", {back}), On("Panic", {drown})}},
      {.name = "Walk", .clip = c.walk, .transitions = {On("Idle", {noWalk})}},
      {.name = "WalkBackward", .clip = c.walkBackward, .transitions = {On("Idle", {noBack})}},
      {.name = "Sit", .clip = c.sit},
      {.name = "WalkPermanently", .clip = c.walk, .transitions = {On("Panic", {drown})}},
      {.name = "Panic", .clip = c.panic, .transitions = {On("Idle", {noFire, noDrown})}},
  };
  base.anyStateTransitions = {
      On("Panic", {fire}),
      On("Sit", {{"Sit"}}, 0.5f),
      On("WalkPermanently", {{"WalkPermanently"}}),
      On("Idle", {{"StopAnimation"}}),
  };
  controller->layers = {base};
  return controller;
}

}  // namespace

const HumanClips& GetHumanClips() {
  static const HumanClips clips = [] {
    HumanClips c;
    c.idle = Idle();
    c.walk = Walk("Walk", 1);
    c.walkBackward = Walk("WalkBackward", -1);
    c.sit = Sit();
    c.panic = Panic();
    c.controller = Controller(c);
    return c;
  }();
  return clips;
}

}  // namespace kb
