// 100 walking rigs of 14 limbs, each limb's angle and rest rotation driven by a looping clip with
// smooth curves, through the animator against the same curves evaluated and written by hand through
// pointers found beforehand: the price of the state machine, bindings and blending. Also the cost
// of a frame in which the hierarchy changed, so every animator looks its paths up again.
#include "benchmark/bench.h"
#include "platform/animation/animator.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr int kRigs = 100;
constexpr int kLimbs = 14;
constexpr int kFrames = 200;
constexpr float kFrame = 1 / 60.0f;

struct BenchLimb : Component {
  float restRotation = 0;
  static void DeclareAnimatable(Animatable<BenchLimb>& a) {
    a.Float("restRotation", &BenchLimb::restRotation);
  }
};

std::string LimbPath(int limb) {
  return "Body/Limb" + std::to_string(limb);
}

ClipRef WalkClip() {
  auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
  for (int l = 0; l < kLimbs; l++) {
    float swing = 10.0f + static_cast<float>(l);
    std::vector<Keyframe> keys = {{0, -swing, Interpolation::Smooth},
                                  {0.5f, swing, Interpolation::Smooth},
                                  {1, -swing, Interpolation::Smooth}};
    walk->Animate(LimbPath(l), TransformChannel::Angle, keys)
        .AnimateField<BenchLimb>(LimbPath(l), "restRotation", keys);
  }
  return walk;
}

std::vector<Ref<SceneObject>> BuildRigs(const ClipRef& walk) {
  auto controller = std::make_shared<AnimatorController>();
  controller->layers = {{.states = {{.name = "Walk", .clip = walk}}}};
  std::vector<Ref<SceneObject>> rigs;
  for (int r = 0; r < kRigs; r++) {
    Ref<SceneObject> root = World::Get().Create("Rig");
    Ref<SceneObject> body = World::Get().Create("Body", root);
    for (int l = 0; l < kLimbs; l++) World::Get().Create("Limb" + std::to_string(l), body)->Add<BenchLimb>();
    root->Add<Animator>().controller = controller;
    rigs.push_back(root);
  }
  return rigs;
}

// The same work with no animator: curves evaluated in a loop, written through found pointers.
double HandWrittenSeconds(const ClipRef& walk, const std::vector<Ref<SceneObject>>& rigs) {
  struct Target {
    SceneObject* object;
    BenchLimb* limb;
  };
  std::vector<Target> targets;
  for (const Ref<SceneObject>& rig : rigs)
    for (int l = 0; l < kLimbs; l++) {
      SceneObject* o = rig->FindPath(LimbPath(l));
      targets.push_back({o, o->Get<BenchLimb>()});
    }
  std::span<const Track> tracks = walk->Tracks();
  double t = 0;
  return bench::BestSeconds([&] {
    for (int f = 0; f < kFrames; f++) {
      t += kFrame;
      float local = static_cast<float>(std::fmod(t, 1.0));
      for (size_t i = 0; i < targets.size(); i++) {
        int l = static_cast<int>(i % kLimbs);
        targets[i].object->SetLocalAngle(tracks[2 * l].curve.Evaluate(local));
        targets[i].limb->restRotation = tracks[2 * l + 1].curve.Evaluate(local);
      }
    }
  });
}

std::vector<bench::Figure> AnimationSuite() {
  World::Get().Reset();
  ClipRef walk = WalkClip();
  std::vector<Ref<SceneObject>> rigs = BuildRigs(walk);
  World::Get().Frame(kFrame);  // starts and first bindings
  std::vector<Animator*> animators;
  for (const Ref<SceneObject>& rig : rigs) animators.push_back(rig->Get<Animator>());
  double engine = bench::BestSeconds([&] {
    for (int f = 0; f < kFrames; f++)
      for (Animator* a : animators) a->Advance(kFrame);
  });
  double rebinding = bench::BestSeconds([&] {
    for (int f = 0; f < kFrames; f++) {
      rigs[0]->FindPath("Body")->SetSiblingIndex(0);  // any change of the tree re-resolves every animator
      for (Animator* a : animators) a->Advance(kFrame);
    }
  });
  double hand = HandWrittenSeconds(walk, rigs);
  World::Get().Reset();
  return {
      {"100 rigs x 28 tracks: animator / hand-written curve loop", engine / hand, 0, "x"},
      {"100 rigs x 28 tracks: animators per frame", engine / kFrames * 1000, 0, "ms"},
      {"100 rigs: frame with a hierarchy change / steady frame", rebinding / engine, 0, "x"},
  };
}

[[maybe_unused]] const int registered = bench::Register("animation", AnimationSuite);

}  // namespace
}  // namespace kb
