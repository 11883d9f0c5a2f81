// A fixture limb for the wound model: a 12 x 20 pixel body part at 10 pixels per unit (so 1.2 x 2
// world units), skin all over but for its two top corners, red flesh under it and a bone down the
// middle four columns. Its centre is at the world origin, so the world point (0, 0) is the pixel
// (6, 10) and one world unit is ten pixels.
#pragma once

#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/living/wound_model.h"
#include "living/effects.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/pixel.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

class WoundTest : public CoreTest {
 protected:
  static constexpr int kWidth = 12, kHeight = 20;
  static constexpr float kPpu = 10;
  static constexpr int kBoneFrom = 4, kBoneTo = 7;     // bone columns, inclusive
  static constexpr Color32 kSkin{230, 190, 150, 255};  // kSkinColor of the tests
  static constexpr Color32 kFlesh{180, 30, 30, 255};
  static constexpr Color32 kBone{240, 235, 215, 255};

  static bool Corner(int x, int y) { return y == kHeight - 1 && (x == 0 || x == kWidth - 1); }
  static Sprite Layer(Color32 fill, bool boneOnly = false, int width = kWidth, int height = kHeight) {
    Picture p(width, height, fill);
    for (int x = 0; x < width; x++)
      for (int y = 0; y < height; y++)
        if ((boneOnly && (x < kBoneFrom || x > kBoneTo)) || Corner(x, y)) p.Set(x, y, Color32{});
    return Sprite::FromPicture(p, {0.5f, 0.5f}, kPpu);
  }

  // A limb with its controller, wound model and effects, started.
  SceneObject& MakeLimb(Vec2 at = {0, 0}, Ref<SceneObject> parent = {}, Sprite bone = {}, Sprite skin = {}) {
    Ref<SceneObject> limb = World::Get().Create("Limb", parent);
    limb->SetPosition(Vec3(at, 0));
    limb->Add<Body>().SetType(BodyType::Static);
    limb->Add<BoxCollider>().size = Vec2(kWidth, kHeight) / kPpu;
    HumanController& controller = limb->Add<HumanController>();
    controller.head = limb;
    AddWoundModel(*limb, skin ? skin : Layer(kSkin), Layer(kFlesh), bone ? bone : Layer(kBone, true));
    World::Get().Frame(1.0f / 60);
    return *limb;
  }

  static Color At(SceneObject& limb, int x, int y) {
    return limb.Get<Pixel>()->texture.value->GetPixel(x, y);
  }
  // What the limb's renderer shows now (the atlas copy), not the working copy.
  static Color Shown(SceneObject& limb, int x, int y) {
    return Color(Pixel::SpriteToTexture(limb.Get<SpriteRenderer>()->sprite).At(x, y));
  }
  static bool IsWound(Color c) { return c.a < 1 && c.a > 0.98f; }
  static bool Same(Color a, Color b) { return a.To32() == b.To32(); }
  // World point of the centre of pixel (x, y) of a limb at the origin.
  static Vec2 PixelPoint(float x, float y) { return Vec2(x - kWidth / 2.0f, y - kHeight / 2.0f) / kPpu; }
};

}  // namespace kb
