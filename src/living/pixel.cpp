#include "living/pixel.h"

#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "living/human_controller.h"
#include "platform/math/noise.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

constexpr float kSameColor = 1e-10f;  // squared distance below which two colours are one
constexpr float kFleshJitter = 0.8f;  // random spread of the flesh factor
constexpr float kBoneJitter = 0.3f;   // random spread of the bone factor
constexpr float kBurnJitter = 0.1f;   // random spread of a whole-limb burn's power
constexpr float kCharDarkening = 0.4f;
constexpr int kBurnOneIn = 4;      // a whole-limb burn chars one pixel in four
constexpr float kEyeMatch = 0.2f;  // RGB distance within which an eye pixel counts as skin or lid
constexpr float kRotShiftRange = 1000;
constexpr float kRotNoiseStep = 0.1f;  // noise units per pixel
constexpr float kMaxDepth = 2;

const Color kRotColor(0.227f, 0.172f, 0.011f, 1);
const Vec3 kInfected(0.568f, 0.078f, 0.818f);
const Vec3 kRotPatch(0.8f, 1, 0.6f);  // pale green inside a rotten patch
const Vec3 kRotRim(0.9f, 1, 0.9f);    // lighter rim around it
const Vec3 kRotBrown(0.227f, 0.172f, 0.011f);
constexpr float kRotPatchRate = 0.2f;
constexpr float kRotRimRate = 0.5f;
constexpr float kRotBrownRate = 0.025f;

float Grey(Color c) {
  return (c.r + c.g + c.b) / 3;
}
Color Tinted(Color c, Vec3 tint) {
  float g = Grey(c);
  return {tint.x * g, tint.y * g, tint.z * g, c.a};
}
// X moved toward Y by f.
Color Toward(Color x, Color y, float f) {
  return x + (x + y * -1.0f) * -f;
}
float RgbDistanceSq(Color a, Color b) {
  Vec3 d(a.r - b.r, a.g - b.g, a.b - b.b);
  return glm::dot(d, d);
}
bool DiffersRgb(Color a, Color b) {
  return RgbDistanceSq(a, b) >= kSameColor;
}
bool Differs(Color a, Color b) {
  Vec4 d = a.ToVec4() - b.ToVec4();
  return glm::dot(d, d) >= kSameColor;
}
bool IsSkin(Color c) {
  return c.a == 1;
}
// The colour blended toward its grey tinted by `filter`.
Color ColorFilter(Color c, Color filter, float ratio) {
  return Lerp(c, Tinted(c, Vec3(filter.r, filter.g, filter.b)), Clamp01(ratio));
}
// Flesh factor: how far a shallow wound moves skin toward flesh.
float FleshFactor(float power) {
  return Clamp01(power + Rng().Range(-kFleshJitter, kFleshJitter));
}
// Bone factor: only power above 1 reaches the bone.
float BoneFactor(float power) {
  return Clamp01(std::clamp(power, 1.0f, 2.0f) - 1 + Rng().Range(-kBoneJitter, kBoneJitter));
}
float WoundAlpha(Color bone) {
  return bone.a > 0 ? Pixel::kWoundAlpha : 0;
}
Color At(const std::shared_ptr<const Picture>& layer, int x, int y) {
  return layer ? Color(layer->At(x, y)) : Color::Clear();
}

// A hit's reach: weight falls from 1 inside the thickness to 0 at the radius.
struct Reach {
  float radius, thickness;
  float Weight(float d) const { return Clamp01((radius - (d + thickness)) / radius); }
  float Depth(float d) const { return std::clamp((radius - d) / radius, 0.0f, kMaxDepth); }
};

bool UsableReach(float radius, float thickness, float power) {
  return std::isfinite(radius) && radius > 0 && std::isfinite(thickness) && std::isfinite(power);
}

}  // namespace

void Pixel::DeclareMessages(Messages<Pixel>& m) {
  m.On("blinkTick", &Pixel::blinkTick);
}

// ---------------------------------------------------------------- start and showing

Picture Pixel::SpriteToTexture(const Sprite& sprite) {
  if (!sprite || !sprite.Slot()) return {};
  return Atlas::Get().Read(*sprite.Slot(), sprite.Rect());
}

void Pixel::OnStart() {
  rotShift = Vec2(Rng().Range(0.0f, kRotShiftRange), Rng().Range(0.0f, kRotShiftRange));
  SpriteRenderer* renderer = Object().Get<SpriteRenderer>();
  if (!renderer) {
    Log::Warningf("{}: a wound model needs a sprite renderer", Object().name);
    return;
  }
  if (GlobalSetting::isFoolDay && foolSprite) renderer->sprite = foolSprite;
  Picture source = SpriteToTexture(renderer->sprite);
  pivot_ = renderer->sprite ? renderer->sprite.Pivot() : Vec2(0.5f);
  auto layer = [](std::shared_ptr<const Picture>& picture, const Sprite& sprite) {
    if (!picture) picture = std::make_shared<const Picture>(SpriteToTexture(sprite));
  };
  layer(firstTexture, firstSprite);
  layer(secondTexture, secondSprite);
  layer(thirdTexture, thirdSprite);
  if (!TakeWorkingCopy(source)) return;
  for (const auto* l : {firstTexture.get(), secondTexture.get(), thirdTexture.get()})
    if (l->width != source.width || l->height != source.height)
      Log::Warningf("{}: a wound layer of {}x{} on a {}x{} picture reads as empty where it does not reach",
                    Object().name, l->width, l->height, source.width, source.height);
  Apply();
  InvokeRepeating("blinkTick", kBlinkPeriod, kBlinkPeriod);
  controller = Ref<HumanController>(Object().Get<HumanController>());
  if (controller && controller->isHead && controller->health > 0) {
    for (Vec2 eye : targetPixels) {
      int x, y;
      if (EyePixel(eye, &x, &y)) texture.value->SetPixel(x, y, At(firstTexture, x, y));
    }
    Apply();
    opened = true;
  }
}

bool Pixel::TakeWorkingCopy(const Picture& source) {
  texture.value = EditablePicture::Create(source);
  if (!texture.value) {
    Log::Warningf("{}: a wound model on an empty picture does nothing", Object().name);
    return false;
  }
  shown_ = texture.value->MakeSprite(pivot_, ShownPixelsPerUnit());
  shownFrom_ = texture.value.get();
  return true;
}

float Pixel::ShownPixelsPerUnit() const {
  return pixelsPerUnit > 0 ? float(pixelsPerUnit) : Sprite::kDefaultPixelsPerUnit;
}

bool Pixel::Ready() {
  if (!texture.value) return false;
  // Another picture put on the limb since (a greyed head, say) becomes the working copy, rather than
  // being painted over with the old one.
  SpriteRenderer* renderer = Object().Get<SpriteRenderer>();
  if (renderer && renderer->sprite && renderer->sprite.Slot() != shown_.Slot())
    return TakeWorkingCopy(SpriteToTexture(renderer->sprite));
  return true;
}

void Pixel::Apply() {
  EditablePicture* picture = texture.value.get();
  if (!picture) return;
  picture->Apply();
  rec = {0, 0, picture->Width(), picture->Height()};
  // A working copy set from outside (the mod builder's), or a new scale, needs a sprite of its own.
  if (picture != shownFrom_ || shown_.PixelsPerUnit() != ShownPixelsPerUnit()) {
    shown_ = picture->MakeSprite(pivot_, ShownPixelsPerUnit());
    shownFrom_ = picture;
  }
  if (SpriteRenderer* renderer = Object().Get<SpriteRenderer>()) renderer->sprite = shown_;
}

// ---------------------------------------------------------------- colours

Color Pixel::InfectedFilter(Color c) const {
  if (!limbState_.infected) return c;
  Color tinted = Tinted(c, kInfected);
  tinted.a = 1;
  return tinted;
}

Color Pixel::Flesh(int x, int y) const {
  return InfectedFilter(ColorFilter(At(secondTexture, x, y), kRotColor, limbState_.rottenScale * 2.5f));
}

Color Pixel::PlainFlesh(int x, int y) const {
  return InfectedFilter(At(secondTexture, x, y));
}

// ---------------------------------------------------------------- hits

bool Pixel::TakeHitFromBudget() {
  uint64_t frame = World::Get().time.frameCount;
  if (frame != budgetFrame) {
    budgetFrame = frame;
    maxItterationsPerTick = 0;
  }
  return ++maxItterationsPerTick <= kHitsPerFrame;
}

void Pixel::ReadLimbState() {
  const HumanController* limb = controller.Get();
  limbState_ = {limb ? limb->rottenScale : 0, limb && limb->infected};
}

bool Pixel::SetHitCentre(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !Ready()) return false;
  ReadLimbState();
  Vec3 local = Object().InverseTransformPoint(Vec3(position, Object().Position().z));
  Vec2 size(texture.value->Width(), texture.value->Height());
  hitPos = Vec2(local.x, local.y) * ShownPixelsPerUnit() + size * pivot_;
  return true;
}

// Visits every pixel of the working copy, x outer and y inner (the order random draws come in),
// with its distance to the hit centre; `rule` returns true when it rewrote `c`.
template <class Rule>
static void EachPixel(EditablePicture& picture, Vec2 centre, Rule rule) {
  for (int x = 0; x < picture.Width(); x++)
    for (int y = 0; y < picture.Height(); y++) {
      Color c = picture.GetPixel(x, y);
      float d = glm::length(Vec2(x, y) - centre);
      if (rule(x, y, d, c)) picture.SetPixel(x, y, c);
    }
}

void Pixel::Hit(Vec2 position, float power, float radius, float thickness) {
  if (!TakeHitFromBudget() || !UsableReach(radius, thickness, power) || !SetHitCentre(position)) return;
  EachPixel(*texture.value, hitPos, [&](int x, int y, float d, Color& c) {
    Color bone = At(thirdTexture, x, y);
    if (!DiffersRgb(c, bone) || c.a <= 0) return false;
    // No distance limit: far pixels weigh 0, yet a pixel that is not skin still takes the wound's alpha.
    float g = (radius - (d + thickness)) / radius;
    float w = Clamp01(g);
    if (w <= 0) {  // out of reach: skin stays as it is, anything else only takes the wound alpha
      if (IsSkin(c)) return false;
      c.a = WoundAlpha(bone);
      return true;
    }
    if (std::clamp(g, 0.0f, kMaxDepth) * power <= 1 && IsSkin(c)) {
      c = Toward(c, Flesh(x, y), FleshFactor(power) * w).WithAlpha(1);
    } else {
      Color base = IsSkin(c) ? Flesh(x, y) : c;
      c = Toward(base, bone, w * BoneFactor(power)).WithAlpha(WoundAlpha(bone));
    }
    return true;
  });
  Apply();
}

void Pixel::DirectHit(Vec2 position, float power, float radius, float thickness) {
  if (!TakeHitFromBudget() || !UsableReach(radius, thickness, power) || !SetHitCentre(position)) return;
  Reach reach{radius, thickness};
  float ringPower = power / 3;
  EachPixel(*texture.value, hitPos, [&](int x, int y, float d, Color& c) {
    Color bone = At(thirdTexture, x, y);
    if (!DiffersRgb(c, bone) || c.a <= 0) return false;
    float w = reach.Weight(d);
    if (w <= 0) return false;
    bool core = d <= thickness;
    float p = core ? power : ringPower;
    if (p * reach.Depth(d) <= 1 && IsSkin(c)) {
      c = Toward(c, Flesh(x, y), FleshFactor(p) * w).WithAlpha(1);
      return true;
    }
    Color base = c.a > kWoundAlpha ? Flesh(x, y) : c;
    float k = BoneFactor(ringPower);
    // The cube makes the core cut to bone before the ring for the same draw.
    if (core) k = 1 - std::pow(1 - k, 3.0f);
    c = Toward(base, bone, k * w).WithAlpha(WoundAlpha(bone));
    return true;
  });
  Apply();
}

void Pixel::AreaHit(Vec2 position, float power, float radius, float thickness, float noise) {
  if (!TakeHitFromBudget() || !UsableReach(radius, thickness, power) || !std::isfinite(noise) ||
      !SetHitCentre(position))
    return;
  Reach reach{radius, thickness};
  float spread = std::abs(noise);
  EachPixel(*texture.value, hitPos, [&](int x, int y, float d, Color& c) {
    Color bone = At(thirdTexture, x, y);
    if (!DiffersRgb(c, bone) || c.a <= 0 || d >= radius) return false;
    float w = reach.Weight(d);
    float n = power + Rng().Range(-spread, spread);
    if (n * reach.Depth(d) <= 1 && IsSkin(c)) {
      c = Toward(c, PlainFlesh(x, y), Clamp01(n) * w).WithAlpha(1);
    } else {
      Color base = c.a > kWoundAlpha ? Flesh(x, y) : c;
      c = Toward(base, bone, BoneFactor(power) * w).WithAlpha(WoundAlpha(bone));
    }
    return true;
  });
  Apply();
}

// ---------------------------------------------------------------- burns, rot and healing

void Pixel::PointBurn(Vec2 position, float power, float radius, float thickness) {
  if (!UsableReach(radius, thickness, power) || !SetHitCentre(position)) return;
  Reach reach{radius, thickness};
  EachPixel(*texture.value, hitPos, [&](int x, int y, float d, Color& c) {
    Color bone = At(thirdTexture, x, y);
    if (!DiffersRgb(c, bone) || d >= radius || c.a <= 0) return false;
    float w = reach.Weight(d);
    Color charred = PlainFlesh(x, y) * kCharDarkening;
    if (power * reach.Depth(d) <= 1 && IsSkin(c)) {
      c = Toward(c, charred, FleshFactor(power) * w).WithAlpha(1);
    } else {
      Color base = IsSkin(c) ? PlainFlesh(x, y) : c;
      c = Toward(base, bone * kCharDarkening, BoneFactor(power) * w).WithAlpha(WoundAlpha(bone));
    }
    return true;
  });
  Apply();
}

void Pixel::Burn(float power) {
  if (!std::isfinite(power) || !Ready()) return;
  ReadLimbState();
  EachPixel(*texture.value, Vec2(0), [&](int x, int y, float, Color& c) {
    Color bone = At(thirdTexture, x, y);
    if (!DiffersRgb(c, bone) || c.a <= 0) return false;
    if (Rng().Range(0, kBurnOneIn) != 0) return false;
    float n = power + Rng().Range(-kBurnJitter, kBurnJitter);
    if (n <= 1 && IsSkin(c)) {
      c = Toward(c, PlainFlesh(x, y) * kCharDarkening, Clamp01(n)).WithAlpha(1);
    } else {
      Color base = c.a > kWoundAlpha ? PlainFlesh(x, y) : c;
      c = Toward(base, bone * kCharDarkening, BoneFactor(power)).WithAlpha(WoundAlpha(bone));
    }
    return true;
  });
  Apply();
}

void Pixel::Rot(float scale) {
  if (!Ready()) return;
  EditablePicture* picture = texture.value.get();
  int width = picture->Width(), height = picture->Height();
  std::vector<float> noise(size_t(width) * size_t(height));
  auto n = [&](int x, int y) -> float& {
    return noise[size_t(std::clamp(x, 0, width - 1)) * height + std::clamp(y, 0, height - 1)];
  };
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++)
      n(x, y) = PerlinNoise(x * kRotNoiseStep + rotShift.x, y * kRotNoiseStep + rotShift.y);
  EachPixel(*picture, Vec2(0), [&](int x, int y, float, Color& c) {
    if (n(x, y) < scale) {
      c = Lerp(c, Tinted(c, kRotPatch), kRotPatchRate);
    } else if (n(x + 1, y) < scale || n(x - 1, y) < scale || n(x, y + 1) < scale || n(x, y - 1) < scale) {
      c = Lerp(c, Tinted(c, kRotRim), kRotRimRate);
    } else {
      c = Lerp(c, Tinted(c, kRotBrown), kRotBrownRate);
    }
    return true;
  });
  Apply();
}

void Pixel::Heal(Vec2 position, float power, float radius, float thickness) {
  if (!UsableReach(radius, thickness, power) || !SetHitCentre(position)) return;
  Reach reach{radius, thickness};
  EachPixel(*texture.value, hitPos, [&](int x, int y, float d, Color& c) {
    Color skin = At(firstTexture, x, y);
    if (!Differs(c, skin) || d >= radius || skin.a <= 0) return false;
    float w = reach.Weight(d);
    if (power * reach.Depth(d) > 1)
      c = Toward(c, skin, FleshFactor(power) * w);  // strong healing near the centre
    else if (c.a == 0)
      c = Toward(PlainFlesh(x, y), skin, BoneFactor(power) * w);  // a hole refills with flesh
    else
      c = Toward(c, PlainFlesh(x, y), BoneFactor(power) * w);
    c.a = 1;
    return true;
  });
  Apply();
}

// ---------------------------------------------------------------- eyes

bool Pixel::EyePixel(Vec2 eye, int* x, int* y) const {
  if (!texture.value || !std::isfinite(eye.x) || !std::isfinite(eye.y)) return false;
  // Truncated toward zero; a pixel off the picture (a mod's stray entry) is skipped.
  float fx = std::trunc(eye.x), fy = std::trunc(eye.y);
  if (fx < 0 || fy < 0 || fx >= float(texture.value->Width()) || fy >= float(texture.value->Height()))
    return false;
  *x = int(fx);
  *y = int(fy);
  return true;
}

// On 1 April the eyes are painted twice: also at the point mirror through the picture's centre.
void Pixel::MirroredSet(int x, int y, Color c) {
  if (!GlobalSetting::isFoolDay) return;
  texture.value->SetPixel(texture.value->Width() - 1 - x, texture.value->Height() - 1 - y, c);
}

void Pixel::CloseEyes() {
  for (Vec2 eye : targetPixels) {
    int x, y;
    if (!EyePixel(eye, &x, &y)) continue;
    if (std::sqrt(RgbDistanceSq(texture.value->GetPixel(x, y), At(firstTexture, x, y))) > kEyeMatch)
      continue;  // a wounded eye is not covered
    texture.value->SetPixel(x, y, targetColor);
    MirroredSet(x, y, targetColor);
  }
  Apply();
  opened = false;
}

void Pixel::OpenEyes() {
  for (Vec2 eye : targetPixels) {
    int x, y;
    if (!EyePixel(eye, &x, &y)) continue;
    if (std::sqrt(RgbDistanceSq(texture.value->GetPixel(x, y), targetColor)) > kEyeMatch) continue;
    texture.value->SetPixel(x, y, At(firstTexture, x, y));
    MirroredSet(x, y, Color::Black());
  }
  Apply();
  opened = true;
}

void Pixel::blinkTick() {
  if (canBlink) Blink();
}

void Pixel::Blink() {
  if (!controller || !controller->isHead || !Ready()) return;
  if (controller->health > 0) {
    if (!opened)
      OpenEyes();
    else if (Rng().Range(0, kBlinkChance) == 5)
      CloseEyes();
  } else if (opened) {
    CloseEyes();  // a dead head's eyes stay closed
  }
}

void Pixel::Blind() {
  if (!controller || !controller->head || !canBlink || !Ready()) return;
  bool changed = false;
  for (Vec2 eye : targetPixels) {
    int x, y;
    if (!EyePixel(eye, &x, &y) || Differs(texture.value->GetPixel(x, y), Color::Black())) continue;
    canBlink = false;
    texture.value->SetPixel(x, y, Color::White());
    MirroredSet(x, y, Color::White());
    changed = true;
  }
  // Shown at once: the flash should be seen now, not with the next wound.
  if (changed) Apply();
}

}  // namespace kb
