#include "content/living/human_variants.h"

#include <map>
#include <string>

#include "content/built_once.h"
#include "content/living/human.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "content/water/water.h"
#include "living/bite.h"
#include "living/human_controller.h"
#include "living/popcorn_human.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {

namespace {

const Color kOil(0.13f, 0.12f, 0.14f, 1);    // what a robot leaks for blood
const Color kButter(0.93f, 0.74f, 0.3f, 1);  // the popcorn human's blood
const Vec2 kBiteAt(0.1f, -0.06f);            // the mouth, from the head's centre
constexpr float kBiteRadius = 0.08f;         // reaches just past the lips
constexpr float kBiteVolume = 0.6f;
constexpr float kPopVolume = 0.35f;
constexpr int kOverLimbs = 12;  // popcorn flies in front of the body

const AudioClip& FirstClip(std::string_view key) {
  static const AudioClip none;
  const std::vector<AudioClip>& clips = GameSounds(key);
  return clips.empty() ? none : clips.front();
}

Ref<AudioSource> EffectSound(World& world, Ref<SceneObject> parent, std::string_view clip, float volume) {
  AudioSource& source = TemplateChild(world, parent, "Sound")->Add<AudioSource>();
  source.clip = FirstClip(clip);
  source.volume = volume;
  source.spatialBlend = 1;
  source.output = MixerGroup::Effects;
  return Ref<AudioSource>(&source);
}

// The mouth of the infected: a trigger that bites, with its own sound (the head's hit sounds own
// the head's audio sources).
void AddBite(World& world, Ref<SceneObject> root) {
  Ref<SceneObject> head = root->Child(0).Self();
  Ref<SceneObject> mouth = TemplateChild(world, head, "Bite", kBiteAt);
  mouth->SetLayer(kFloatingLimbLayer);
  auto& trigger = mouth->Add<CircleCollider>();
  trigger.radius = kBiteRadius;
  trigger.isTrigger = true;
  Bite& bite = mouth->Add<Bite>();
  bite.source = EffectSound(world, mouth, "living/bite", kBiteVolume);
}

// Kernels thrown out of a limb, with a pop; the system removes itself when the last one lands.
Template Popcorn(World& world, const char* name, int count, MinMax speed) {
  Ref<SceneObject> root = world.CreateDormant(name);
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;
  p.main.duration = 0.1f;
  p.main.startLifetime = {1.5f, 2.5f};
  p.main.startSpeed = speed;
  p.main.startSize = {0.1f, 0.15f};
  p.main.startRotation = {0, 360};
  p.main.startAngularVelocity = {-540, 540};
  p.main.gravityModifier = 1;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = count}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.03f;
  p.collision.enabled = true;
  p.collision.bounce = 0.35f;
  p.collision.dampen = 0.3f;
  p.collision.sendCollisionMessages = false;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 0.6f}, {0.08f, 1}, {0.85f, 1}, {1, 0}};  // puffs up as it pops
  p.renderer.sprite = GameSprite("living/kernel");
  p.orderInLayer = kOverLimbs;
  AudioSource& pop = root->Add<AudioSource>();
  pop.clip = FirstClip("living/pop");
  pop.volume = kPopVolume;
  pop.spatialBlend = 1;
  pop.playOnCreate = true;
  pop.output = MixerGroup::Effects;
  return world.MakeTemplate(root);
}

void MakePopcorn(World& world, Ref<SceneObject> root) {
  const Template corn = Popcorn(world, "Popcorn", 5, {1.0f, 2.5f});
  const Template burst = Popcorn(world, "Popcorn burst", 40, {1.5f, 4.5f});
  for (HumanController* limb : root->GetAllInChildren<HumanController>(true)) {
    limb->Flesh = burst;  // a bursting limb bursts into popcorn
    limb->Object().Add<PopcornHuman>().cornEffect = corn;
  }
}

HumanStyle Style(std::string_view name) {
  HumanStyle style;
  style.name = std::string(name);
  if (name == "Infected") {
    style.skin = "living/infected_";
    style.flesh = style.bone = "living/";
    style.blood = HumanController::kInfectionColor;
    style.infected = true;
  } else if (name == "Immortal") {
    style.skin = "living/immortal_";
    style.flesh = style.bone = "living/";
    style.immortal = true;
  } else if (name == "Robot") {
    style.skin = "living/robot_";
    style.blood = kOil;
    style.material = GameMaterial::RobotShell;
    style.breakSounds = "living/robot_snap";
    style.splatSounds = "living/robot_tear";
  } else if (name == "Popcorn human") {
    style.skin = "living/popcorn_";
    style.blood = kButter;
  }
  return style;
}

Template Build(std::string_view name) {
  World& world = World::Get();
  Ref<SceneObject> root = BuildHumanTree(world, Style(name));
  if (name == "Infected") AddBite(world, root);
  if (name == "Popcorn human") MakePopcorn(world, root);
  return world.MakeTemplate(root);
}

}  // namespace

const Template& HumanVariant(std::string_view name) {
  static NamedTemplates built;
  Template& t = built[std::string(name)];
  // A world reset kills the template: build it again in the new world.
  if (!t) t = Build(name);
  return t;
}

}  // namespace kb
