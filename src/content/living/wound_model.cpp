/*
 * Equips a limb with its wound pictures and its burn and acid effects, and finds the eyes in a
 * head's skin. `AddWoundModel` reuses the components a limb already has and adds the ones it
 * lacks; `AddEyes` must come after it, because it reads the skin stored there. The two particle
 * templates are built when first asked for, each by its own setup function.
 */
#include "content/living/wound_model.h"

#include <algorithm>
#include <map>

#include "content/sounds.h"
#include "content/sprites.h"
#include "living/effects.h"
#include "living/pixel.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

// Drawn just over the limbs, under fire (40 and up).
constexpr int kWoundEffectOrder = 30;
const Color kAcidFoam(0.78f, 0.92f, 0.18f, 0.95f);
const Color kAcidFoamDark(0.55f, 0.75f, 0.08f, 0.9f);
constexpr float kAcidLife = 4;  // seconds: one dose of acid works 40 ticks of 0.1 s

// Call this first in a setup function: it sets world space, which the acid fizz then overrides.
void CommonOneShot(ParticleSystem& p, float duration) {
  p.main.looping = false;
  p.main.duration = duration;
  p.main.stopAction = StopAction::Destroy;
  p.main.simulationSpace = SimulationSpace::World;
  p.orderInLayer = kWoundEffectOrder;
}

void SetUpBurnSmoke(ParticleSystem& p) {
  CommonOneShot(p, 0.2f);
  p.main.startLifetime = {0.8f, 1.4f};
  p.main.startSpeed = {0.05f, 0.2f};
  p.main.startSize = {0.15f, 0.3f};
  p.main.startRotation = {0, 360};
  p.main.maxParticles = 10;
  p.emission.rateOverTime = 0;
  // Four puffs at once and, with a rate of 0, none after them.
  p.emission.bursts = {{0, 4}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.08f;
  p.velocityOverLifetime.enabled = true;
  // World space makes the smoke rise straight up, whichever way the limb is turned.
  p.velocityOverLifetime.space = SimulationSpace::World;
  p.velocityOverLifetime.y = {0.5f, 0.9f};  // world units per second, rising
  p.colorOverLifetime.enabled = true;
  // The alpha starts and ends at 0, so puffs neither pop in nor vanish abruptly. A puff that lives
  // 1 s is densest, at 0.55, after 0.15 s.
  p.colorOverLifetime.color.keys = {{0, Color(0.2f, 0.19f, 0.18f, 0)},
                                    {0.15f, Color(0.25f, 0.23f, 0.22f, 0.55f)},
                                    {1, Color(0.45f, 0.45f, 0.45f, 0)}};
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.6f}, {1, 1.8f}};
  p.renderer.sprite = GameSprite("thermal/smoke");
}

void SetUpAcidFizz(ParticleSystem& p) {
  CommonOneShot(p, kAcidLife);
  p.main.startLifetime = {0.3f, 0.6f};
  p.main.startSpeed = {0.05f, 0.25f};
  p.main.startSize = {0.03f, 0.07f};
  p.main.startColor = MinMaxColor(kAcidFoamDark, kAcidFoam);
  p.main.simulationSpace = SimulationSpace::Local;  // the foam stays on the limb as it moves
  p.main.maxParticles = 40;
  // At 18 bubbles a second, each living at most 0.6 s, about 11 exist at once, well under the cap
  // of 40.
  p.emission.rateOverTime = 18;
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.06f;
  p.velocityOverLifetime.enabled = true;
  p.velocityOverLifetime.space = SimulationSpace::World;
  p.velocityOverLifetime.y = {0.1f, 0.3f};
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.5f}, {0.6f, 1.2f}, {1, 0.2f}};  // swells and pops
  p.renderer.sprite = GameSprite("living/bubble");
}

// The setup function is a template parameter so that each effect gets a static of its own; as an
// ordinary argument it would leave both effects sharing one template.
template <void (*SetUp)(ParticleSystem&)>
const Template& Effect(const char* name) {
  // One per world: a world reset kills the old template, and the next use builds it again.
  static Template effect;
  if (!effect) {
    World& world = World::Get();
    Ref<SceneObject> root = world.CreateDormant(name);
    SetUp(root->Add<ParticleSystem>());
    effect = world.MakeTemplate(root);
  }
  return effect;
}

}  // namespace

const Template& BurnSmokeEffect() {
  return Effect<SetUpBurnSmoke>("Burn smoke");
}
const Template& AcidFizzEffect() {
  return Effect<SetUpAcidFizz>("Acid fizz");
}

Pixel& AddWoundModel(SceneObject& limb, const Sprite& skin, const Sprite& flesh, const Sprite& bone,
                     const Sprite& fool) {
  SpriteRenderer* renderer = limb.Get<SpriteRenderer>();
  if (!renderer) renderer = &limb.Add<SpriteRenderer>();
  // A picture already shown is kept, but the model below still gets the unwounded skin as its
  // first layer.
  if (!renderer->sprite) renderer->sprite = skin;
  Pixel& pixel = limb.Get<Pixel>() ? *limb.Get<Pixel>() : limb.Add<Pixel>();
  pixel.firstSprite = skin;
  pixel.secondSprite = flesh;
  pixel.thirdSprite = bone;
  pixel.foolSprite = fool;
  // Whole pixels per unit: a fraction is cut off, and an empty skin falls back to the default.
  pixel.pixelsPerUnit = int(skin ? skin.PixelsPerUnit() : Sprite::kDefaultPixelsPerUnit);
  Effects& effects = limb.Get<Effects>() ? *limb.Get<Effects>() : limb.Add<Effects>();
  effects.smokeEffect = BurnSmokeEffect();
  effects.acidEffect = AcidFizzEffect();
  effects.acidSounds = GameSounds("living/acid_hiss");
  return pixel;
}

void AddEyes(Pixel& head) {
  // Reads the stored skin, not the picture on show, so wounds in a saved picture cannot pass for
  // eyes or shift the lid colour.
  const Picture skin = Pixel::SpriteToTexture(head.firstSprite);
  const Color32 black{0, 0, 0, 255};
  std::map<uint32_t, int> tones;  // opaque colours by how often they occur
  // Cleared so that a second call does not list the eyes twice.
  head.targetPixels.clear();
  for (int y = 0; y < skin.height; y++)
    for (int x = 0; x < skin.width; x++) {
      // The comparison includes alpha, so clear black pixels are not eyes. Partly transparent
      // pixels are neither eyes nor counted as skin.
      Color32 c = skin.At(x, y);
      if (c == black)
        head.targetPixels.emplace_back(x, y);
      else if (c.a == 255)
        tones[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b]++;
    }
  // A skin with no other opaque colour leaves `targetColor` as it was.
  if (tones.empty()) return;
  // On a tie the first entry wins, which in this ordered map is the lowest packed value.
  auto commonest = std::max_element(tones.begin(), tones.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
  // Unpacks what the loop packed: (200, 150, 120) is stored as 0xC89678, and each shift and
  // narrowing to 8 bits gives one channel back.
  uint32_t rgb = commonest->first;
  head.targetColor = Color(Color32{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255});
}

}  // namespace kb
