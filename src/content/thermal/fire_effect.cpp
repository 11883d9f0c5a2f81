#include "content/thermal/fire_effect.h"

#include "content/sounds.h"
#include "content/sprites.h"
#include "core/fire_glow.h"
#include "core/global_setting.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_recipe.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light2d.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

// Drawn over objects: flames in front of their smoke.
constexpr int kSmokeOrder = 40;
constexpr int kFlameOrder = 41;
const Color kFlameLight(1.0f, 0.55f, 0.2f);

void SetUpFlames(ParticleSystem& flames) {
  flames.main.looping = true;
  flames.main.playOnCreate = false;  // the object sizes it to its sprite first, then plays it
  flames.main.startLifetime = {0.6f, 1.0f};
  flames.main.startSpeed = {0.05f, 0.2f};
  flames.main.startRotation = {-12, 12};                 // degrees: tongues point up
  flames.main.simulationSpace = SimulationSpace::World;  // flames trail behind a moving object
  flames.main.stopAction = StopAction::Destroy;
  flames.shape.type = ShapeType::Sprite;
  flames.shape.alphaThreshold = 0.5f;
  flames.velocityOverLifetime.enabled = true;
  flames.velocityOverLifetime.space = SimulationSpace::World;
  flames.velocityOverLifetime.x = {-0.15f, 0.15f};
  flames.velocityOverLifetime.y = {0.9f, 1.6f};  // world units per second, rising
  flames.colorOverLifetime.enabled = true;
  // A yellow core that reddens and thins out towards the tips, drawn over the object.
  flames.colorOverLifetime.color.keys = {{0, Color(1, 0.85f, 0.35f, 0.9f)},
                                         {0.3f, Color(1, 0.5f, 0.1f, 0.85f)},
                                         {0.7f, Color(0.8f, 0.18f, 0.03f, 0.6f)},
                                         {1, Color(0.35f, 0.05f, 0.02f, 0)}};
  // Tongues stretch upwards as they rise and thin out before they vanish.
  flames.sizeOverLifetime.enabled = true;
  flames.sizeOverLifetime.separateAxes = true;
  flames.sizeOverLifetime.size.keys = {{0, 0.55f}, {0.3f, 0.75f}, {1, 0.25f}};
  flames.sizeOverLifetime.sizeY.keys = {{0, 1.6f}, {0.4f, 3}, {1, 2}};
  flames.renderer.sprite = GameSprite("thermal/flame");
  flames.material = Material().Instance();
  flames.material.SetFloat("_Unlit", 1);  // fire gives light; it does not need any
  flames.orderInLayer = kFlameOrder;
}

void SetUpSmoke(ParticleSystem& smoke) {
  smoke.main.looping = true;
  smoke.main.playOnCreate = false;  // the flames play it
  smoke.main.startLifetime = {1.6f, 2.6f};
  smoke.main.startSpeed = {0.05f, 0.15f};
  smoke.main.startSize = {0.35f, 0.6f};
  smoke.main.startRotation = {0, 360};
  smoke.main.simulationSpace = SimulationSpace::World;
  smoke.main.maxParticles = 60;
  smoke.emission.rateOverTime = 6;
  smoke.shape.type = ShapeType::Sprite;
  smoke.velocityOverLifetime.enabled = true;
  smoke.velocityOverLifetime.space = SimulationSpace::World;
  smoke.velocityOverLifetime.x = {0.05f, 0.3f};
  smoke.velocityOverLifetime.y = {0.8f, 1.3f};
  smoke.velocityOverLifetime.drag = 0.3f;
  smoke.colorOverLifetime.enabled = true;
  smoke.colorOverLifetime.color.keys = {{0, Color(0.25f, 0.23f, 0.22f, 0)},
                                        {0.15f, Color(0.3f, 0.28f, 0.27f, 0.45f)},
                                        {1, Color(0.5f, 0.5f, 0.5f, 0)}};
  smoke.sizeOverLifetime.enabled = true;
  smoke.sizeOverLifetime.size.keys = {{0, 0.6f}, {1, 2.2f}};
  smoke.rotationOverLifetime.enabled = true;
  smoke.rotationOverLifetime.angularVelocity = {-30, 30};
  smoke.renderer.sprite = GameSprite("thermal/smoke");
  smoke.orderInLayer = kSmokeOrder;
}

const AudioClip& FireCrackle() {
  static const SoundLibrary sounds = GameSoundTopic("thermal");
  static const AudioClip none;
  auto it = sounds.find("fire");
  return it != sounds.end() && !it->second.empty() ? it->second.front() : none;
}

}  // namespace

Template MakeFireEffect(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Fire");
  // An effect of its object: when the object breaks, its fire goes with it instead of hanging on
  // in mid-air where the object was.
  root->tag = Tag("EffectParticle");
  SetUpFlames(root->Add<ParticleSystem>());
  Ref<SceneObject> smoke = world.Create("Smoke", root);
  SetUpSmoke(smoke->Add<ParticleSystem>());

  Ref<SceneObject> glow = world.Create("Light", root);
  Light2D& light = glow->Add<Light2D>();
  light.color = kFlameLight;
  light.innerRadius = 0.3f;
  light.outerRadius = 2.5f;
  light.falloff = 1.5f;

  Ref<SceneObject> sound = world.Create("Crackle", root);
  AudioSource& crackle = sound->Add<AudioSource>();
  crackle.clip = FireCrackle();
  crackle.loop = true;
  crackle.playOnCreate = true;
  crackle.output = MixerGroup::Effects;

  FireGlow& fireGlow = root->Add<FireGlow>();
  fireGlow.light = light;
  fireGlow.crackle = crackle;
  fireGlow.intensity = 0.45f;
  return world.MakeTemplate(root);
}

void SetThermalTemplates(World& world, GlobalSetting& hub) {
  static Template fire;  // built again after a world reset, as the scene's other templates
  if (!fire) fire = MakeFireEffect(world);
  hub.fireEffectPublic = fire;
}

}  // namespace kb
