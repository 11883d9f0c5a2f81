// The machines that move things: the piston, the propeller and the thruster.
#include "content/devices/machine_kit.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "devices/machines/piston.h"
#include "devices/machines/propeller.h"
#include "devices/machines/thruster.h"
#include "interaction/spawn/spawn_icon.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/effectors.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace kb::machine_kit {

namespace {

constexpr float kPistonHousingMass = 5;  // kg: steady under the load it lifts
constexpr float kPistonRodMass = 1.5f;   // kg
constexpr float kRodRest = 0.12f;        // the rod's foot inside the housing, units above its base
constexpr float kPropellerMass = 1.5f;   // kg
constexpr Vec2 kBladeHub{0.23f, 0};      // where the shaft holds the blades
constexpr float kBladeLength = 0.44f;
constexpr float kThrusterMass = 1.2f;  // kg
constexpr float kNozzleMouth = -0.25f;
constexpr float kExhaustLength = 0.9f;  // units of scorching flame below the nozzle

BoxCollider& Box(SceneObject& object, Vec2 size, Vec2 offset, GameMaterial material) {
  BoxCollider& box = object.Add<BoxCollider>();
  box.size = size;
  box.offset = offset;
  box.material = GamePhysicsMaterial(material);
  return box;
}

// A rocket flame that leaves its object downwards and trails behind a moving craft.
ParticleSystem& AddFlame(SceneObject& object) {
  ParticleSystem& flame = object.Add<ParticleSystem>();
  flame.main.looping = true;
  flame.main.playOnCreate = false;
  flame.main.duration = 1;
  flame.main.startSpeed = {5, 7};
  flame.main.startLifetime = {0.12f, 0.22f};
  flame.main.startSize = {0.14f, 0.2f};
  flame.main.startRotation = {0, 360};
  flame.main.simulationSpace = SimulationSpace::World;
  flame.main.maxParticles = 200;
  flame.emission.rateOverTime = 240;
  flame.shape.type = ShapeType::Cone;
  flame.shape.angle = 6;
  flame.shape.radius = 0.05f;
  flame.shape.rotation = 180;  // the cone emits along +y: turn it down out of the bell
  flame.sizeOverLifetime.enabled = true;
  flame.sizeOverLifetime.size = {{{0, 1}, {0.5f, 1.6f}, {1, 0.6f}}};
  flame.colorOverLifetime.enabled = true;
  flame.colorOverLifetime.color = {{{0, Color(1, 0.97f, 0.8f, 1)},
                                    {0.3f, Color(1, 0.78f, 0.3f, 0.95f)},
                                    {0.7f, Color(0.95f, 0.4f, 0.12f, 0.6f)},
                                    {1, Color(0.5f, 0.45f, 0.45f, 0)}}};
  flame.renderer.sprite = GameSprite("sprays/jet");
  flame.material = Material().Instance();
  flame.material.SetFloat("_Unlit", 1);
  flame.orderInLayer = 3;
  return flame;
}

// Sparks and chips thrown off where a blade bites into something hard.
ParticleSystem& AddSparks(SceneObject& object) {
  ParticleSystem& sparks = object.Add<ParticleSystem>();
  sparks.main.looping = true;
  sparks.main.playOnCreate = false;
  sparks.main.duration = 1;
  sparks.main.startSpeed = {2, 4};
  sparks.main.startLifetime = {0.15f, 0.35f};
  sparks.main.startSize = {0.04f, 0.07f};
  sparks.main.gravityModifier = 0.6f;
  sparks.main.simulationSpace = SimulationSpace::World;
  sparks.main.maxParticles = 80;
  sparks.emission.rateOverTime = 90;
  sparks.shape.type = ShapeType::Cone;
  sparks.shape.angle = 40;
  sparks.shape.radius = 0.02f;
  sparks.shape.rotation = 180;  // thrown back, away from the blades' front
  sparks.renderer.sprite = GameSprite("explosives/spark");
  sparks.material = Material().Instance();
  sparks.material.SetFloat("_Unlit", 1);
  sparks.orderInLayer = 4;
  return sparks;
}

}  // namespace

Template MakePiston(World& world) {
  Ref<SceneObject> housing = Root(world, "Piston", "machines/piston_housing", kPistonHousingMass);
  Box(*housing, {0.28f, 0.08f}, {0, 0.04f}, GameMaterial::Metal);
  Box(*housing, {0.18f, 0.4f}, {0, 0.28f}, GameMaterial::Metal);

  Ref<SceneObject> rod = TemplateChild(world, housing, "Rod", {0, kRodRest});
  SpriteRenderer& rodPicture = rod->Add<SpriteRenderer>();
  rodPicture.sprite = GameSprite("machines/piston_rod");
  rodPicture.orderInLayer = -1;  // slides out from behind the collar
  rod->Add<Body>().SetMass(kPistonRodMass);
  Box(*rod, {0.24f, 0.06f}, {0, 0.39f}, GameMaterial::Metal);
  Box(*rod, {0.08f, 0.36f}, {0, 0.18f}, GameMaterial::Metal);

  Piston& piston = housing->Add<Piston>();
  // The rod slides along the housing's up without turning; the distance joint sets how far out.
  SliderJoint& guide = housing->Add<SliderJoint>();
  guide.connectedBody = rod->Get<Body>();
  guide.angle = 90;
  DistanceJoint& stroke = housing->Add<DistanceJoint>();
  stroke.connectedBody = rod->Get<Body>();
  stroke.anchor = {0, kRodRest - piston.startDist};
  stroke.connectedAnchor = {0, 0};
  stroke.autoConfigureDistance = false;
  stroke.distance = piston.startDist;

  piston.distJoint = stroke;
  piston.rigbody = housing->Get<Body>();
  piston.partRigbody = rod->Get<Body>();
  piston.audioSource = Sound(world, *housing, "Motor Sound", "machines/piston_motor", true);
  return world.MakeTemplate(housing);
}

Template MakePropeller(World& world) {
  Ref<SceneObject> motor = Root(world, "Propeller", "machines/propeller_motor", kPropellerMass);
  Box(*motor, {0.38f, 0.22f}, {-0.01f, 0}, GameMaterial::Metal);
  motor->Add<SpawnIcon>().sprite = GameSprite("machines/propeller_icon");  // blades and all
  Propeller& propeller = motor->Add<Propeller>();

  // The pictures spin about x inside the container, which draws as the blades' blur.
  Ref<SceneObject> container = TemplateChild(world, motor, "Blades", kBladeHub);
  SpriteRenderer& hub = container->Add<SpriteRenderer>();
  hub.sprite = GameSprite("machines/propeller_hub");
  hub.orderInLayer = 2;
  for (float turn : {0.f, 180.f}) {
    Ref<SceneObject> blade = TemplateChild(world, container, turn == 0 ? "Blade Up" : "Blade Down", {0, 0});
    blade->SetLocalAngle(turn);
    SpriteRenderer& picture = blade->Add<SpriteRenderer>();
    picture.sprite = GameSprite("machines/propeller_blade");
    picture.orderInLayer = 1;
  }

  // The cutting areas stay put: they are the reach of the spinning blades.
  auto bladeArea = [&](const char* name, float side) {
    Ref<SceneObject> area = TemplateChild(world, motor, name, kBladeHub);
    BoxCollider& trigger = area->Add<BoxCollider>();
    trigger.size = {0.08f, kBladeLength};
    trigger.offset = {0.02f, side * kBladeLength / 2};
    trigger.isTrigger = true;
    trigger.SetEnabled(false);
    return area;
  };
  Ref<SceneObject> up = bladeArea("Up Blade", 1);
  Ref<SceneObject> down = bladeArea("Down Blade", -1);
  propeller.upBlade = up->Get<BoxCollider>();
  propeller.downBlade = down->Get<BoxCollider>();
  propeller.upBladeEffector = up->Add<AreaEffector>();
  propeller.downBladeEffector = down->Add<AreaEffector>();
  propeller.bladeContainer = container;

  Ref<SceneObject> upSparks = TemplateChild(world, motor, "Up Sparks", kBladeHub + Vec2(0, 0.2f));
  Ref<SceneObject> downSparks = TemplateChild(world, motor, "Down Sparks", kBladeHub - Vec2(0, 0.2f));
  propeller.upParticleSystem = AddSparks(*upSparks);
  propeller.downParticleSystem = AddSparks(*downSparks);

  propeller.audioSource = Sound(world, *motor, "Motor Sound", "machines/propeller_hum", true);
  propeller.cutAudioSource = Sound(world, *motor, "Cut Sound", "machines/propeller_grind", true);
  propeller.cutShortAudioSource = Sound(world, *motor, "Chop Sound", "machines/propeller_chop", false);
  propeller.cutSounds = GameSounds("machines/propeller_chop");
  propeller.rigbody = motor->Get<Body>();
  propeller.indicator = Lamp(world, *motor, "machines/propeller_lamp", {-0.12f, 0.07f}, 1);
  return world.MakeTemplate(motor);
}

Template MakeThruster(World& world) {
  Ref<SceneObject> can = Root(world, "Thruster", "machines/thruster", kThrusterMass);
  Box(*can, {0.26f, 0.48f}, {0, 0}, GameMaterial::Metal);
  Thruster& thruster = can->Add<Thruster>();

  // The exhaust starts just below the bell, so that it never blows on the thruster itself.
  Ref<SceneObject> exhaust = TemplateChild(world, can, "Exhaust", {0, kNozzleMouth - 0.02f});
  BoxCollider& plume = exhaust->Add<BoxCollider>();
  plume.size = {0.16f, kExhaustLength};
  plume.offset = {0, -kExhaustLength / 2};
  plume.isTrigger = true;
  plume.SetEnabled(false);
  thruster.forceCollider = plume;
  thruster.effector = exhaust->Add<AreaEffector>();

  Ref<SceneObject> flame = TemplateChild(world, can, "Flame", {0, kNozzleMouth + 0.02f});
  thruster.thrustEffect = AddFlame(*flame);

  thruster.audioSource = Sound(world, *can, "Burn Sound", "machines/thruster_burn", true);
  thruster.rigbody = can->Get<Body>();
  return world.MakeTemplate(can);
}

}  // namespace kb::machine_kit
