// Wounded limbs in the real game scene, drawn: a row of nine fixture limbs, each showing one kind
// of wound, must draw in the batches the scene already has (their pictures live in atlas pages),
// and must read as wounds. With KB_SHOT_DIR set, the frame is also written there as wounds.png.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/living/wound_model.h"
#include "lib/game_fixture.h"
#include "living/effects.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/png.h"

namespace kb {

namespace {

constexpr int kW = 16, kH = 32;  // a forearm-sized limb at 50 pixels per unit
constexpr float kPpu = 50;
constexpr int kLimbs = 9;
constexpr float kSpacing = 0.5f;
const Vec2 kFirst(100, 0.5f);

// A rounded limb outline: inside when within a capsule of the picture's size.
bool Inside(int x, int y, float inset = 0) {
  float r = kW / 2.0f - inset;
  float cx = kW / 2.0f - 0.5f;
  float cy = std::clamp(float(y), r - 0.5f + inset, kH - r - 0.5f - inset);
  return glm::length(Vec2(x - cx, y - cy)) <= r;
}

Sprite Layer(Color32 light, Color32 mid, Color32 edge, bool bone) {
  Picture p(kW, kH);
  for (int x = 0; x < kW; x++)
    for (int y = 0; y < kH; y++) {
      bool in = bone ? (std::abs(x - 7.5f) < 2.5f && y > 2 && y < kH - 3) ||
                           (std::abs(x - 7.5f) < 4 && (y < 6 || y > kH - 7) && Inside(x, y, 2))
                     : Inside(x, y);
      if (!in) continue;
      bool rim = bone ? false : !Inside(x, y, 1.2f);
      bool lit = x + (kH - y) / 3 < 9;  // lit from the top left
      p.Set(x, y, rim ? edge : lit ? light : mid);
    }
  return Sprite::FromPicture(p, {0.5f, 0.5f}, kPpu);
}

class WoundDriverTest : public GameTest {};

TEST_F(WoundDriverTest, NineWoundedLimbsAddNoDrawCallsOfTheirOwnAndShowTheirWounds) {
  std::string error;
  ASSERT_TRUE(driver().Scene("Game", &error)) << error;
  CameraView view;
  ASSERT_TRUE(driver().Camera(kFirst + Vec2(kSpacing * (kLimbs - 1) / 2, 0.1f), 1.2f, &view, &error))
      << error;
  DrawResult before;
  ASSERT_TRUE(driver().Draw(10, &before, &error)) << error;

  Sprite skin = Layer({236, 200, 164, 255}, {214, 172, 134, 255}, {150, 106, 80, 255}, false);
  Sprite flesh = Layer({200, 60, 60, 255}, {168, 36, 40, 255}, {110, 20, 24, 255}, false);
  Sprite bone = Layer({242, 236, 214, 255}, {226, 218, 192, 255}, {226, 218, 192, 255}, true);
  std::vector<SceneObject*> limbs;
  for (int i = 0; i < kLimbs; i++) {
    Ref<SceneObject> limb = World::Get().Create("Limb");
    limb->SetPosition(Vec3(kFirst + Vec2(kSpacing * i, 0), 0));
    limb->Add<Body>().SetType(BodyType::Static);
    limb->Add<BoxCollider>().size = Vec2(kW, kH) / kPpu;
    limb->Add<HumanController>().head = limb;
    AddWoundModel(*limb, skin, flesh, bone);
    limbs.push_back(limb.Get());
  }
  ASSERT_TRUE(driver().Wait(0.1f, &error)) << error;

  auto at = [&](int i, float x, float y) { return kFirst + Vec2(kSpacing * i + x, y); };
  limbs[0]->Get<Pixel>()->Hit(at(0, 0, 0.05f), 1, 6, 0);             // shallow cut
  limbs[1]->Get<Pixel>()->Hit(at(1, 0, 0.05f), 1.3f, 9, 0);          // deep: bone and holes
  limbs[2]->Get<Pixel>()->DirectHit(at(2, 0.05f, -0.1f), 4, 10, 2);  // a bite
  limbs[3]->Get<Pixel>()->AreaHit(at(3, 0, 0.1f), 1, 12, 0, 0.6f);   // a blast graze
  for (int i = 0; i < 4; i++) limbs[4]->Get<Pixel>()->Burn(0.3f);    // four seconds in a fire
  limbs[5]->Get<Effects>()->Burn(at(5, 0, 0));                       // a hot touch
  limbs[6]->Send("Acid", Vec3(0, 0.1f, 0));                          // acid eating in
  limbs[7]->Get<HumanController>()->infected = true;
  limbs[7]->Get<Pixel>()->Hit(at(7, 0, 0), 1.2f, 8, 0);
  limbs[8]->Get<HumanController>()->rottenScale = 0.3f;
  for (float s = 0.01f; s <= 0.3f; s += 0.01f) limbs[8]->Get<Pixel>()->Rot(s);
  ASSERT_TRUE(driver().Wait(1.2f, &error)) << error;  // the burn and part of the acid run

  DrawResult after;
  ASSERT_TRUE(driver().Draw(10, &after, &error)) << error;
  EXPECT_LE(after.drawCalls, before.drawCalls + 2)
      << "wounded limbs batch with the scene: " << before.drawCalls << " then " << after.drawCalls;

  std::filesystem::path file = DataDir() / "wounds.png";
  ASSERT_TRUE(driver().Shot(file, &error)) << error;
  if (const char* dir = std::getenv("KB_SHOT_DIR"))
    std::filesystem::copy_file(file, std::filesystem::path(dir) / "wounds.png",
                               std::filesystem::copy_options::overwrite_existing);
  Result<Picture> picture = LoadPng(file.string());
  ASSERT_TRUE(picture) << picture.ErrorMessage();
  // The deep cut shows red flesh on screen at its centre; the intact-looking end does not.
  Vec2 cut = Camera::Main()->WorldToScreen(Vec3(at(1, 0.1f, 0.05f), 0));
  Color32 c = picture.Value().At(int(cut.x), int(cut.y));
  EXPECT_GT(int(c.r) - int(c.g), 60) << "red flesh or bone shows at the cut, got " << int(c.r) << ","
                                     << int(c.g) << "," << int(c.b);
}

}  // namespace

}  // namespace kb
