/*
 * Keeps a human upright, breathing and alive through its head. Each frame Breathe moves oxygen up
 * or down and, once it is used up, wears away integrity; at 0 integrity the limbs' health is set
 * to 0. Each physics step CanBalance decides whether the body may hold itself up, and Balance then
 * pushes the head's body with a strength taken from integrity, so a damaged brain corrects its
 * lean more weakly. Frost lowers the same integrity.
 */
#include "living/head.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "core/splash.h"
#include "living/animation_controller.h"
#include "living/human_controller.h"
#include "living/is_on_ground.h"
#include "living/pixel.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/render/atlas.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

constexpr float kColdLimit = -20;      // degrees; colder humans stop balancing
constexpr float kSideBandMin = 0.01f;  // world units of lean the sideways push ignores
constexpr float kSideBandMax = 0.15f;  // beyond this the human is falling, not leaning
constexpr float kBalanceGain = 32;     // per brain point and unit of lean
constexpr float kSideLimit = 5735;     // N per step-second
constexpr float kLift = 30500;         // N per step-second
constexpr float kLiftLimit = 7716;
constexpr float kHeadClearance = 0.22f;  // world units the head sits above the lower body
constexpr float kDamping = 2500;
constexpr float kBrainForBalance = 1000;
constexpr float kStandardGravity = -9.8f;
constexpr float kSecondFootRise = 5;  // vertical speed below which the second foot counts

}  // namespace

void Head::DeclareMessages(Messages<Head>& m) {
  m.On("Flash", &Head::Flash);
}

void Head::Flash() {
  // CanBalance refuses while this is set, so a flashed human stops holding itself up.
  isFlashed = true;
  if (Pixel* p = Get<Pixel>()) p->Blind();
}

void Head::ChangeBloodColorOnStart(Color colorToChange) {
  originalColor = color;
  color = colorToChange;
}

// Counts inactive limbs too. The number feeds the damping in Balance and the debug posture in
// CanBalance.
void Head::CountOfControllers() {
  controllersCount = int(Object().GetAllInChildren<HumanController>(true).size());
}

void Head::OnStart() {
  CountOfControllers();
  if (humanController) {
    // Prefers the body the controller already refers to and otherwise looks for one on the
    // controller's object.
    rb = humanController->rb ? humanController->rb : Ref<Body>(humanController->Get<Body>());
    grounded = humanController->grounded;
    grounded2 = humanController->grounded2;
  }
  properties = Get<Properties>();
  originalColor = color;
  if (Rng().Value() < kGreyHeadChance) GreyHead();
}

void Head::GreyHead() {
  for (SpriteRenderer* sr : Object().GetAllInChildren<SpriteRenderer>()) {
    const Sprite& old = sr->sprite;
    // A sprite without an atlas slot has no pixels to read here and keeps its colours.
    if (!old || !old.Slot()) continue;
    Picture picture = Atlas::Get().Read(*old.Slot(), old.Rect());
    for (Color32& px : picture.pixels) {
      // Summed as int, since the total can exceed a byte: 200, 100 and 60 give 120. Alpha is not
      // touched.
      uint8_t mean = uint8_t((int(px.r) + int(px.g) + int(px.b)) / 3);
      px.r = px.g = px.b = mean;
    }
    // The grey pixels become a new sprite of the same scale, pivoted at its centre.
    sr->sprite = Sprite::FromPicture(picture, {0.5f, 0.5f}, old.PixelsPerUnit());
  }
}

void Head::KillTree() {
  for (HumanController* limb : Object().GetAllInChildren<HumanController>(true)) limb->health = 0;
}

void Head::OnFrame() {
  const float dt = World::Get().time.deltaTime;
  // Runs before the test below, so a brain that fails in this frame also kills in this frame.
  Breathe(dt);
  // The exact test is enough because each reduction in this class stops at 0.
  if (integrity == 0) {
    if (humanController) humanController->health = 0;
    KillTree();
  }
}

void Head::Breathe(float dt) {
  const bool immortal = humanController && humanController->isImmortal;
  // Refilled every frame, so neither a water breather nor an immortal human carries over a
  // shortage.
  if (canBreathUnderWater || immortal) oxygen = kFullOxygen;
  Animator* animator =
      humanController && humanController->animator ? humanController->animator.Get() : nullptr;
  const bool drowning = mouth && mouth->isUnderWater && !canBreathUnderWater && !immortal;
  // Not every animator has this parameter, hence the query first.
  if (animator && animator->HasParameter("IsDrowning")) animator->SetBool("IsDrowning", drowning);
  if (drowning) {
    if (oxygen > 0) oxygen -= kOxygenUse * dt;
  } else {
    oxygen = oxygen < kFullOxygen ? std::min(kFullOxygen, oxygen + kOxygenRegain * dt) : kFullOxygen;
  }
  if (oxygen <= 0) {
    if (integrity > 0) integrity = std::max(0.0f, integrity - kSuffocation * dt);
    if (integrity <= 0) KillTree();
  }
}

// Needs a living, unflashed human in a fit posture, a lower body with the head's rootIndex, and a
// foot on the ground. A true result also guarantees the lowerBody that Balance dereferences.
bool Head::CanBalance() const {
  if (!humanController || humanController->health <= 0 || isFlashed) return false;
  AnimationController* anim = humanController->animController.Get();
  Animator* animator = humanController->animator.Get();
  const AnimationClip* clip = animator ? animator->CurrentClip(0) : nullptr;
  const float temperature = properties ? properties->temperature : 0;
  const bool onFire = properties && properties->isOnFire;
  // Sitting, burning or a temperature of -20 or below rules balance out, and so does having no
  // current clip. The debug flag overrides all of these, but only with the full number of limbs.
  const bool posture = (clip && clip->Name() != "Sit" && !onFire && temperature > kColdLimit) ||
                       (anim && anim->animationDebug && controllersCount == kIntactLimbs);
  if (!posture || !lowerBody) return false;
  HumanController* lower = lowerBody->Get<HumanController>();
  if (!lower || lower->rootIndex != humanController->rootIndex) return false;
  const bool first = grounded && grounded->isGrounded;
  // The second foot alone counts only while the body is not rising at 5 or faster; the first foot
  // has no such condition.
  const bool second = grounded2 && grounded2->isGrounded && rb && rb->Velocity().y < kSecondFootRise;
  return first || second;
}

void Head::Balance(float dt) {
  if (!rb) return;
  const Vec3 h = Object().Position();
  const Vec3 p = lowerBody->Position();
  // Integrity above 1000 adds no further strength.
  const float k = std::clamp(integrity, 0.0f, kBrainForBalance);
  const float n = float(controllersCount);
  const Vec2 v = rb->Velocity();
  // The fourth power makes damping fade quickly with lost limbs: half of them leave a sixteenth.
  const float damping = std::pow(n / kIntactLimbs, 4.0f);
  const float dx = h.x - p.x;
  if (std::abs(dx) > kSideBandMin && std::abs(dx) < kSideBandMax) {
    // Pushes against the lean: with k = 1000 and dx = 0.1 the force is -3200 * dt before damping.
    float push = std::clamp(-kBalanceGain * k * dx * dt, -kSideLimit * dt, kSideLimit * dt);
    rb->AddForce(Vec2(push - kDamping * v.x * dt * damping, 0));
  }
  const float sy = Object().LocalScale().y;
  const float gy = Physics::Get().Gravity().y;
  // Full lift holds until the head is well above its reference height, then fades. With k = 1000,
  // an excess of 0.8 gives (30500 - 25600) * dt = 4900 * dt, and from about 0.95 the lift is 0.
  const float lift = std::clamp(kLift * dt - kBalanceGain * k * (h.y - p.y - kHeadClearance - sy) * dt, 0.0f,
                                kLiftLimit * dt);
  // Scaled by gravity relative to -9.8: half gravity halves the force, and without gravity there
  // is none.
  rb->AddForce(Vec2(0, (lift - kDamping * v.y * dt * damping) * gy / kStandardGravity));
}

void Head::OnPhysicsStep() {
  const float dt = World::Get().time.deltaTime;
  if (CanBalance()) Balance(dt);
  const float temperature = properties ? properties->temperature : 0;
  // Takes at most one point per step: -0.5 degrees costs 0.5, while -1 and -30 both cost 1.
  if (temperature < 0)
    integrity = std::clamp(integrity + std::clamp(temperature, -1.0f, 0.0f), 0.0f, kFullIntegrity);
}

}  // namespace kb
