// The thermal model of the object component: temperature, fire and frost.
//
// The temperature relaxes towards the environment's each frame and is exchanged with touching
// objects and with water; its changes drive the material's glow ("_Intensivity"), frost
// ("_FreezeScale") and, while burning, charring ("_BurnScale"). Fire is the hub's fire effect
// attached as a child; it removes itself once stopped, and until it is gone the object cannot
// catch fire again.
#include <algorithm>
#include <cmath>

#include "core/global_setting.h"
#include "core/properties.h"
#include "living/effects.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "living/whole_human.h"
#include "platform/math/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/contact.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// Relaxation towards the environment: the most degrees per second it moves, above and below 0.
// Within that gap the approach is a first-order lag of rate 1 per second.
constexpr float kRelaxRateWarm = 5.3f;
constexpr float kRelaxRateFrozen = 0.3f;  // frozen objects thaw slowly
constexpr float kRestTolerance = 0.01f;   // degrees; closer than this, the object rests at E

constexpr float kBurnRate = 0.02f;          // "_BurnScale" per second of burning: burnt out after 50 s
constexpr float kBurningHeat = 35;          // degrees per second while burning
constexpr float kGlowStart = 500;           // degrees: no glow below
constexpr float kGlowSpan = 1200;           // degrees above kGlowStart over which the glow grows
constexpr float kGlowDivisor = 800;         // so the glow reaches 1.5 at 1700 degrees
constexpr float kFrostFull = -30;           // degrees; frost's variable share is full here
constexpr float kFrostVariable = 0.6f;      // share of "_FreezeScale" that grows with the cold
constexpr float kFrostBase = 0.4f;          // "_FreezeScale" just below 0
constexpr float kIgnitionJump = 150;        // degrees risen in one frame that set the object alight
constexpr float kDyingFireShrink = 0.1f;    // flame size lost per second once burnt out
constexpr float kDyingFireOut = 0.1f;       // flame size below which the fire goes out
constexpr float kContactExchange = 50;      // most degrees per second moved by one touching object
constexpr float kBodyHeatStep = 5;          // most degrees a limb moves towards the body's mean, per call
constexpr float kWaterEntryCap = 500;       // degrees: water quenches anything hotter at once
constexpr float kWaterExchange = 300;       // most degrees per second water moves
constexpr float kLimbBurnMarkHotter = 400;  // degrees hotter than a touched limb that burn a mark
constexpr float kLimbBurnHotter = 800;      // degrees hotter than a touched limb that ignite it
constexpr int kRainWeather = 2;
constexpr int kRainChance = 1000;  // one step in this many puts a fire out in rain
constexpr int kRainDraw = 5;       // the drawn number that does it

// Fire sizing from the sprite, in texture pixels and pixels per unit.
constexpr float kFireUnitArea = 2500;  // pixels per unit squared at which the sizes below hold
constexpr float kFireRatePerPixel = 0.0028828124f;
constexpr float kFireMinRate = 1, kFireMaxRate = 50;    // particles per second
constexpr float kFireParticlesPerRate = 4;              // particles alive at most, per particle per second
constexpr float kFireSizeArea = 512;                    // sprite pixels per unit of flame size
constexpr float kFireMinSize = 0.4f, kFireMaxSize = 1;  // world units
constexpr float kFireAspect = 0.5f;                     // flame height over width
const Tag kWaterTag("Water");

// The Properties that stands for a collider: its own object's, else the nearest above it. Both
// contact begin and end find the other object by this, so a pair is added and removed by one key.
Properties* PropertiesOf(Collider* collider) {
  return collider ? collider->Object().GetInParent<Properties>() : nullptr;
}

ParticleSystem* FireSystem(const Ref<SceneObject>& fire) {
  return fire ? fire->Get<ParticleSystem>() : nullptr;
}

}  // namespace

void Properties::DeclareMessages(Messages<Properties>& m) {
  m.On("Ignite", &Properties::Ignite);
  m.On("Extinguish", &Properties::Extinguish);
}

float Properties::BurnScale() const {
  return thisMaterial ? thisMaterial->GetFloat("_BurnScale") : 0;
}

void Properties::Burn(float scale) {
  if (!thisMaterial || !std::isfinite(scale)) return;
  thisMaterial->SetFloat("_BurnScale", std::clamp(BurnScale() + scale, 0.0f, 1.0f));
}

// ---------------------------------------------------------------- each frame and step

void Properties::ThermalFrame(float dt) {
  float environment = GlobalSetting::envorimentTemperature;
  float gap = environment - temperature;
  if (std::abs(gap) > kRestTolerance) {
    float rate = temperature >= 0 ? kRelaxRateWarm : kRelaxRateFrozen;
    temperature += std::clamp(gap, -rate, rate) * dt;
  } else {
    temperature = environment;
  }
  frameTime_ = dt;
  if (temperature != lastTemperature) OnTemperatureChanged();
  // Immunity runs out whether or not the temperature moves: counted here, every frame, to 0.
  fireTicker = std::max(fireTicker - dt, 0.0f);
  if (isOnFire) {
    Burn(dt * kBurnRate);
    temperature += dt * kBurningHeat;
  }
  lastTemperature = temperature;
}

void Properties::ThermalPhysicsStep(float dt) {
  if (isUnderWater) {
    Extinguish();
    float gap = GlobalSetting::envorimentTemperature - temperature;
    temperature += std::clamp(gap, -kWaterExchange, kWaterExchange) * dt;
  }
  if (isOnFire && GlobalSetting::weatherID == kRainWeather && Rng().Range(0, kRainChance) == kRainDraw)
    Extinguish();
}

void Properties::OnTemperatureChanged() {
  float dt = frameTime_;
  if (canGlow && thisMaterial)
    thisMaterial->SetFloat("_Intensivity",
                           std::clamp(temperature - kGlowStart, 0.0f, kGlowSpan) / kGlowDivisor);

  if (temperature < 0) {
    Extinguish();
    if (thisMaterial)
      thisMaterial->SetFloat("_FreezeScale",
                             std::clamp(temperature / kFrostFull, 0.0f, kFrostVariable) + kFrostBase);
  } else if (thisMaterial) {
    thisMaterial->SetFloat("_FreezeScale", 0);
  }

  if (canBurn && temperature - lastTemperature > kIgnitionJump && BurnScale() < 1 && !thisFire &&
      temperature > 0)
    Ignite();

  if (isOnFire && !thisFire) isOnFire = false;

  if (canBurn && BurnScale() == 1) {
    if (ParticleSystem* flames = FireSystem(thisFire)) {
      float size = std::clamp(flames->main.startSize.max - dt * kDyingFireShrink, 0.0f, 1.0f);
      flames->main.startSize = size;
      flames->main.startSizeY = size * kFireAspect;
      if (size < kDyingFireOut) Extinguish();
    }
  }

  // Each side moves only its own temperature; the other does the same from its side. Igniting may
  // destroy nothing, but a copy of the list keeps the loop safe from anything that edits it.
  std::vector<Ref<Properties>> touching = propertiesInCollision;
  for (const Ref<Properties>& other : touching) {
    if (!other) continue;
    temperature += std::clamp(other->temperature - temperature, -kContactExchange, kContactExchange) * dt;
    if (isOnFire && !other->isOnFire) other->Ignite();
  }

  if (wearScript && wearScript->weared && isOnFire) Extinguish();

  if (humanController && humanController->isHead) {
    std::vector<Properties*> body = WholeHuman(*humanController);
    if (!body.empty()) {
      float sum = 0;
      for (Properties* p : body) sum += p->temperature;
      float mean = sum / float(body.size());
      for (Properties* p : body)
        p->temperature += std::clamp(mean - p->temperature, -kBodyHeatStep, kBodyHeatStep);
    }
  }
}

// ---------------------------------------------------------------- fire

void Properties::Ignite() {
  if (!canBurn || thisFire || isOnFire) return;
  if ((wearScript && wearScript->weared) || BurnScale() == 1 || fireTicker != 0) return;
  if (!GlobalSetting::fireEffect) {
    Log::Warningf("\"{}\" cannot catch fire: the scene gives no fire effect", Object().name);
    return;
  }
  SceneObject& self = Object();
  thisFire = World::Get().Instantiate(GlobalSetting::fireEffect.Root(), ObjectRef(), self.Position(),
                                      self.Rotation());
  if (ParticleSystem* flames = FireSystem(thisFire)) {
    Sprite sprite = spriteRenderer ? spriteRenderer->sprite : Sprite();
    if (sprite) {
      float w = float(sprite.Rect().width), h = float(sprite.Rect().height);
      float ppu = sprite.PixelsPerUnit();
      float areaScale = kFireUnitArea / ppu / ppu;
      float rate = std::clamp(areaScale * std::trunc(w * h * kFireRatePerPixel), kFireMinRate, kFireMaxRate);
      float size = std::clamp(w * h / kFireSizeArea * areaScale, kFireMinSize, kFireMaxSize);
      flames->emission.rateOverTime = rate;
      flames->main.maxParticles = int(rate * kFireParticlesPerRate);
      flames->main.separateSizes = true;
      flames->main.startSize = size;
      flames->main.startSizeY = size * kFireAspect;
      // Every system of the effect (flames, smoke) rises from the object's own opaque pixels.
      for (ParticleSystem* system : thisFire->GetAllInChildren<ParticleSystem>()) {
        system->shape.type = ShapeType::Sprite;
        system->shape.sprite = sprite;
      }
    }
    flames->Play();
  }
  isOnFire = true;
  if (humanController)
    for (Properties* p : WholeHuman(*humanController))
      if (p != this) p->Ignite();
  if (takenBy)
    if (Properties* holder = takenBy->Get<Properties>()) holder->Ignite();
}

void Properties::Extinguish() {
  if (!isOnFire || !thisFire) return;
  fireTicker = kFireImmunity;
  if (ParticleSystem* flames = FireSystem(thisFire)) flames->Stop();
  isOnFire = false;
  if (humanController)
    for (Properties* p : WholeHuman(*humanController))
      if (p != this) p->Extinguish();
}

// ---------------------------------------------------------------- contacts and water

void Properties::OnContactBegin(const Contact& contact) {
  // A part with a Properties of its own, on this body, keeps its own list.
  if (PropertiesOf(contact.collider.Get()) != this) return;
  Properties* other = PropertiesOf(contact.otherCollider.Get());
  if (!other || other == this) return;
  if (std::find(propertiesInCollision.begin(), propertiesInCollision.end(), other) !=
      propertiesInCollision.end())
    return;
  propertiesInCollision.emplace_back(*other);
  // A much hotter object marks a touched limb with a burn, and sets it alight when hotter still.
  if (!other->humanController || temperature <= 0 || other->temperature <= 0) return;
  float hotter = temperature - other->temperature;
  if (Effects* burns = other->Object().Get<Effects>();
      burns && other->canBurn && hotter > kLimbBurnMarkHotter)
    burns->Burn(contact.point);
  if (hotter > kLimbBurnHotter) other->Ignite();
}

void Properties::OnContactEnd(const Contact& contact) {
  if (PropertiesOf(contact.collider.Get()) != this) return;
  Properties* other = PropertiesOf(contact.otherCollider.Get());
  if (!other) return;
  auto it = std::find(propertiesInCollision.begin(), propertiesInCollision.end(), other);
  if (it != propertiesInCollision.end()) propertiesInCollision.erase(it);
}

void Properties::OnTriggerBegin(Collider& trigger) {
  if (trigger.Object().tag != kWaterTag) return;
  // The hiss of a hot object entering water comes with the impact sounds' controller.
  temperature = std::min(temperature, kWaterEntryCap);
  isUnderWater = true;
}

void Properties::OnTriggerEnd(Collider& trigger) {
  if (trigger.Object().tag == kWaterTag) isUnderWater = false;
}

}  // namespace kb
