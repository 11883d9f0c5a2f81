// The wound model: 1400 limbs (a hundred humans' worth) of 14 x 30 pixels lying still. Measured:
// idle frames of limbs with their wound model and acid and burn effects against frames of the same
// limbs without, and a frame in which every limb takes a hit against an idle frame.
#include "benchmark/bench.h"
#include "content/living/wound_model.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr int kLimbs = 1400;
constexpr int kWidth = 14, kHeight = 30;
constexpr float kPpu = 50;
constexpr int kFrames = 60;
constexpr float kFrame = 1.0f / 60;

Sprite Fill(Color32 c) {
  return Sprite::FromPicture(Picture(kWidth, kHeight, c), {0.5f, 0.5f}, kPpu);
}

std::vector<Ref<SceneObject>> Limbs(bool wounds) {
  World::Get().Reset(5);
  const Sprite skin = Fill({217, 179, 140, 255}), flesh = Fill({191, 72, 72, 255}),
               bone = Fill({243, 235, 214, 255});
  std::vector<Ref<SceneObject>> limbs;
  for (int i = 0; i < kLimbs; i++) {
    Ref<SceneObject> limb = World::Get().Create("Limb");
    limb->SetPosition(Vec2((i % 70) * 0.4f, (i / 70) * 0.7f));
    limb->Add<Body>().SetType(BodyType::Static);
    limb->Add<BoxCollider>().size = Vec2(kWidth, kHeight) / kPpu;
    limb->Add<HumanController>();
    if (wounds)
      AddWoundModel(*limb, skin, flesh, bone);
    else
      limb->Add<SpriteRenderer>().sprite = skin;
    limbs.push_back(limb);
  }
  World::Get().Frame(kFrame);
  return limbs;
}

double FrameSeconds() {
  return bench::BestSeconds(
             [] {
               for (int i = 0; i < kFrames; i++) World::Get().Frame(kFrame);
             },
             2) /
         kFrames;
}

std::vector<bench::Figure> Wounds() {
  Limbs(false);
  const double plain = FrameSeconds();
  std::vector<Ref<SceneObject>> limbs = Limbs(true);
  const double idle = FrameSeconds();
  const double hits = bench::BestSeconds(
      [&] {
        for (const Ref<SceneObject>& limb : limbs)
          limb->Get<Pixel>()->Hit(Vec2(limb->Position()), 1.2f, 6, 0);
      },
      1);
  const double after = bench::BestSeconds([] { World::Get().Frame(kFrame); }, 1);
  const double hitFrame = hits + after;
  return {{"1400 idle limbs: with wound models / without", idle / plain, 2, "x"},
          {"a frame in which 1400 limbs take a hit / an idle frame", hitFrame / idle, 0, "x"},
          {"one hit on a 14 x 30 limb", hits / kLimbs * 1e6, 0, "us"},
          {"the frame after the hits / an idle frame", after / idle, 0, "x"},
          {"an idle frame of 1400 limbs with wound models", idle * 1000, 0, "ms"}};
}

[[maybe_unused]] int registered = bench::Register("wounds", Wounds);

}  // namespace
}  // namespace kb
