#include "content/living/human.h"

#include <map>
#include <string>

#include "content/impacts/impact_sounds.h"
#include "content/living/human_clips.h"
#include "content/living/human_effects.h"
#include "content/living/human_parts.h"
#include "content/living/wound_model.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/properties.h"
#include "core/splash.h"
#include "living/animation_controller.h"
#include "living/body_companions.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/is_on_ground.h"
#include "persistence/save_data.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr float kHumanMass = 5;       // kg: 4.6 to 5.5 stands still, lighter hops
constexpr float kTearForce = 2600;    // N on a flesh joint; a fall from 8 units loads it with 980
constexpr float kFleshSlack = 0.05f;  // world units the flesh joint lets a limb pull away
constexpr float kMouthRadius = 0.03f;
const Vec2 kMouth(0.1f, -0.06f);  // from the head's centre
const Vec2 kHandGrip(0, -0.22f);  // from the forearm's centre
const Tag kRagdollTag("Ragdoll");

float MassOf(const HumanPartSpec& spec) {
  float shares = 0;
  for (const HumanPartSpec& s : HumanPartSpecs()) shares += s.massShare;
  return kHumanMass * spec.massShare / shares;
}

struct Limb {
  Ref<SceneObject> object;
  Ref<HumanController> controller;
  Ref<Body> body;
};

void AddShape(SceneObject& limb, const HumanPartSpec& spec, GameMaterial material) {
  Collider* collider;
  if (spec.part == HumanPart::FootFront || spec.part == HumanPart::FootBack ||
      spec.size.x > spec.size.y * 0.8f) {
    auto& box = limb.Add<BoxCollider>();
    box.size = spec.size;
    collider = &box;
  } else {
    auto& capsule = limb.Add<CapsuleCollider>();
    capsule.size = spec.size;
    collider = &capsule;
  }
  collider->material = GamePhysicsMaterial(material);
}

// The picture of a limb, and its wound model over the skin, flesh and bone pictures (after its body
// and collider, which the model needs); the head's eyes blink.
void DressLimb(SceneObject& limb, const HumanPartSpec& spec, const HumanStyle& style) {
  auto picture = [&](const std::string& prefix, const char* layer) {
    return GameSprite((prefix.empty() ? style.skin : prefix) + spec.sprite + layer);
  };
  const Sprite skin = picture(style.skin, "_skin");
  SpriteRenderer& renderer = limb.Add<SpriteRenderer>();
  renderer.sprite = skin;
  renderer.orderInLayer = spec.order;
  Pixel& wounds = AddWoundModel(limb, skin, picture(style.flesh, "_flesh"), picture(style.bone, "_bone"),
                                picture(style.skin, "_fool"));
  if (spec.part == HumanPart::Head) AddEyes(wounds);
}

Limb MakeLimb(World& world, const HumanPartSpec& spec, Ref<SceneObject> parent, Vec2 parentCentre,
              const HumanEffects& effects, const HumanStyle& style) {
  Ref<SceneObject> limb = world.CreateDormant(spec.name);
  limb->SetParent(parent, false);
  limb->SetLocalPosition(Vec3(spec.centre - parentCentre, 0));
  limb->tag = kRagdollTag;
  limb->SetLayer(kFloatingLimbLayer);
  Body& body = limb->Add<Body>();
  body.SetMass(MassOf(spec));
  AddShape(*limb, spec, style.material);
  DressLimb(*limb, spec, style);
  limb->Add<Properties>();
  limb->Add<Splash>();
  AddHitSounds(*limb);
  HumanController& c = limb->Add<HumanController>();
  c.partIndex = int(spec.part);
  c.isHead = spec.part == HumanPart::Head;
  c.hand = spec.hand;
  // The arms hang loosely unless the human walks.
  c.rememberPos = spec.part >= HumanPart::UpperArmFront;
  c.boneLimits = Vec2(-spec.swing.y, -spec.swing.x);  // the hinge measures parent minus limb
  c.BloodPuff = effects.bloodPuff;
  c.Flesh = effects.flesh;
  c.PartBreak = effects.partBreak;
  c.BoneBreak = effects.boneBreak;
  c.BiteEffect = effects.bite;
  c.FreezedBiteEffect = effects.frozenBite;
  c.bloodEffect = effects.bloodStream;
  c.color = style.blood;
  c.infected = style.infected;
  c.isImmortal = style.immortal;
  return {limb, c, body};
}

void Join(Limb& child, const Limb& parent, const HumanPartSpec& spec) {
  const Vec2 joint(0, spec.jointY);
  const Vec2 own = joint - spec.centre;
  const Vec2 theirs = joint - SpecOf(spec.parent).centre;
  DistanceJoint& flesh = child.object->Add<DistanceJoint>();
  flesh.connectedBody = parent.body;
  flesh.anchor = own;
  flesh.autoConfigureConnectedAnchor = false;
  flesh.connectedAnchor = theirs;
  flesh.autoConfigureDistance = false;
  flesh.distance = kFleshSlack;
  flesh.maxDistanceOnly = true;
  flesh.breakForce = kTearForce;
  HingeJoint& bone = child.object->Add<HingeJoint>();
  bone.connectedBody = parent.body;
  bone.anchor = own;
  bone.autoConfigureConnectedAnchor = false;
  bone.connectedAnchor = theirs;
  // The bone gives way first and the limb hangs by its flesh, which then tears; the solver's hinge
  // takes every pull, so the distance joint alone would never be loaded.
  bone.breakForce = kTearForce;
  child.controller->distJoint = flesh;
  child.controller->hinge = bone;
}

void AddMouth(World& world, Limb& head) {
  Ref<SceneObject> mouth = world.CreateDormant("Mouth");
  mouth->SetParent(head.object, false);
  mouth->SetLocalPosition(Vec3(kMouth, 0));
  mouth->SetLayer(kFloatingLimbLayer);
  auto& sensor = mouth->Add<CircleCollider>();
  sensor.radius = kMouthRadius;
  sensor.isTrigger = true;
  Splash& splash = mouth->Add<Splash>();
  splash.effect = false;
  head.object->Get<Head>()->mouth = splash;
}

void AddGrip(World& world, Limb& hand) {
  Ref<SceneObject> grip = world.CreateDormant("Grip");
  grip->SetParent(hand.object, false);
  grip->SetLocalPosition(Vec3(kHandGrip, 0));
  hand.controller->grabTransform = grip;
}

}  // namespace

Ref<SceneObject> BuildHumanTree(World& world, const HumanStyle& style) {
  const HumanEffects effects = MakeHumanEffects(world);
  const HumanClips& clips = GetHumanClips();
  Ref<SceneObject> root = world.CreateDormant(style.name);
  // The root is tagged as its limbs are: the clear panel's sweeps and the weld action know a human
  // by its root.
  root->tag = kRagdollTag;
  Animator& animator = root->Add<Animator>();
  animator.controller = clips.controller;
  HumanAudio& audio = root->Add<HumanAudio>();
  audio.breakSounds = GameSounds(style.breakSounds);
  audio.splatSounds = GameSounds(style.splatSounds);
  root->Add<RagdollCollisions>();
  root->Add<HumanRandomizer>();
  root->Add<SaveData>();  // the root has no Properties: its catalogue identity lives here
  AnimationController& anim = root->Add<AnimationController>();
  anim.animator = animator;
  anim.panic = clips.panic;
  anim.walk = clips.walk;

  std::map<HumanPart, Limb> limbs;
  for (const HumanPartSpec& spec : HumanPartSpecs()) {
    const bool top = spec.part == HumanPart::Head;
    Ref<SceneObject> parent = top ? root : limbs[spec.parent].object;
    Vec2 parentCentre = top ? Vec2(0) : SpecOf(spec.parent).centre;
    Limb limb = MakeLimb(world, spec, parent, parentCentre, effects, style);
    if (!top) Join(limb, limbs[spec.parent], spec);
    limbs[spec.part] = limb;
  }

  Limb& head = limbs[HumanPart::Head];
  Head& brain = head.object->Add<Head>();
  brain.humanController = head.controller;
  brain.color = brain.originalColor = style.blood;
  brain.lowerBody = limbs[HumanPart::LowerBody].object;
  AddMouth(world, head);
  AddGrip(world, limbs[HumanPart::LowerArmFront]);
  AddGrip(world, limbs[HumanPart::LowerArmBack]);

  Limb& footFront = limbs[HumanPart::FootFront];
  Limb& footBack = limbs[HumanPart::FootBack];
  IsOnGround& groundFront = footFront.object->Add<IsOnGround>();
  groundFront.controller = footFront.controller;
  IsOnGround& groundBack = footBack.object->Add<IsOnGround>();
  groundBack.controller = footBack.controller;
  anim.foot1 = footFront.body;
  anim.foot2 = footBack.body;
  anim.grounded = groundFront;
  anim.grounded2 = groundBack;
  anim.head = head.object;
  anim.lowerBody = limbs[HumanPart::LowerBody].object;

  for (auto& [part, limb] : limbs) {
    HumanController& c = *limb.controller;
    c.animator = animator;
    c.grounded = groundFront;
    c.grounded2 = groundBack;
    c.mainObj = limbs[HumanPart::UpperBody].object;
    c.head = head.object;
    c.headScript = brain;
    c.fxAudio = audio;
    c.animController = anim;
  }
  return root;
}

const Template& HumanTemplate() {
  static Template human;
  // A world reset kills the template: build it again in the new world.
  if (!human) {
    World& world = World::Get();
    human = world.MakeTemplate(BuildHumanTree(world, {}));
  }
  return human;
}

}  // namespace kb
