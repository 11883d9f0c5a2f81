/*
 * Builds the powered machines as templates: a maker assembles a dormant tree of pictures, bodies,
 * colliders and joints, wires the parts into the machine's component and hands the root to
 * MakeTemplate. The motor wheel, lever and latch button are made here; the other seven makers draw
 * on the Lamp, Sound and Root helpers defined here and are reached through the same table.
 * MachineTemplate looks a name up in that table and keeps the result in one static store, so a
 * machine is assembled when it is asked for and not before.
 */
#include "content/devices/machines.h"

#include <map>
#include <string>

#include "content/built_once.h"
#include "content/devices/machine_kit.h"
#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "content/water/water.h"
#include "core/properties.h"
#include "devices/machines/latch_button.h"
#include "devices/machines/lever.h"
#include "devices/machines/motor_wheel.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace machine_kit {

// The lamp has a picture but no body or collider, so it moves with its machine and adds nothing to
// the physics. `order` must be above that of the parent's picture, or the lamp is drawn behind it.
Ref<SceneObject> Lamp(World& world, SceneObject& parent, const char* sprite, Vec2 at, int order) {
  Ref<SceneObject> lamp = TemplateChild(world, parent.Self(), "Indicator", at);
  SpriteRenderer& renderer = lamp->Add<SpriteRenderer>();
  renderer.sprite = GameSprite(sprite);
  renderer.orderInLayer = order;
  lamp->SetActive(false);
  return lamp;
}

// The source sits on a child because the impact sounds own the audio sources of the root. The
// sound set needs at least one take, since its first becomes the clip.
AudioSource& Sound(World& world, SceneObject& parent, const char* name, const char* sound, bool loop) {
  Ref<SceneObject> holder = TemplateChild(world, parent.Self(), name, {0, 0});
  AudioSource& source = holder->Add<AudioSource>();
  source.clip = GameSounds(sound).front();
  source.loop = loop;
  source.output = MixerGroup::Effects;
  return source;
}

// What comes back is not a template yet: the caller adds colliders, joints and its component, then
// calls MakeTemplate. The mass is set outright rather than worked out from the colliders, so
// resizing a box leaves the weight alone.
Ref<SceneObject> Root(World& world, const char* name, const char* sprite, float mass) {
  Ref<SceneObject> root = world.CreateDormant(name);
  root->Add<SpriteRenderer>().sprite = GameSprite(sprite);
  root->Add<Body>().SetMass(mass);
  root->Add<Properties>();
  AddHitSounds(*root);
  AddWaterSensor(*root, false);
  return root;
}

}  // namespace machine_kit

namespace {

using machine_kit::Lamp;

constexpr float kWheelRadius = 0.3f;  // units: the Misc wheel's size
constexpr float kWheelMass = 1.5f;    // kg
constexpr float kHubRadius = 0.15f;
constexpr float kHubMass = 1;                   // kg: the motor housing
constexpr float kAxleBreakForce = 4000;         // N: a blast tears the wheel off, a heavy car does not
constexpr float kLeverPlateMass = 2;            // kg: heavy enough not to tip when the handle swings
constexpr float kLeverHandleMass = 0.3f;        // kg
constexpr float kLeverSwing = 40;               // degrees either side of upright
constexpr float kLeverRestAngle = kLeverSwing;  // spawns thrown left: off
constexpr Vec2 kLeverPivot{0, 0.04f};           // the boss on the plate
constexpr Vec2 kLeverLamp{0.17f, 0};
constexpr float kButtonMass = 0.8f;  // kg
constexpr Vec2 kButtonLamp{0.13f, 0.05f};

// The hub is the root and holds both joints; the wheel is a child with its own body, so it can
// turn while the hub keeps still. The two circles share a centre, 0.15 inside 0.3, so the tyre is
// what meets the ground.
Template MakeMotorWheel(World& world) {
  Ref<SceneObject> hub = world.CreateDormant("Motor wheel");
  SpriteRenderer& hubPicture = hub->Add<SpriteRenderer>();
  hubPicture.sprite = GameSprite("machines/motor_hub");
  hubPicture.orderInLayer = 1;  // over the spinning tyre
  hub->Add<Body>().SetMass(kHubMass);
  CircleCollider& housing = hub->Add<CircleCollider>();
  housing.radius = kHubRadius;
  housing.material = GamePhysicsMaterial(GameMaterial::Metal);
  hub->Add<Properties>();
  AddHitSounds(*hub);
  AddWaterSensor(*hub, false);

  Ref<SceneObject> wheel = TemplateChild(world, hub, "Wheel", {0, 0});
  wheel->Add<SpriteRenderer>().sprite = GameSprite("misc/wheel");
  wheel->Add<Body>().SetMass(kWheelMass);
  CircleCollider& tyre = wheel->Add<CircleCollider>();
  tyre.radius = kWheelRadius;
  tyre.material = GamePhysicsMaterial(GameMaterial::Rubber);
  AddHitSounds(*wheel);

  HingeJoint& axle = hub->Add<HingeJoint>();
  axle.connectedBody = wheel->Get<Body>();
  // Once the hinge gives way nothing else holds the wheel: the friction joint below has a maxForce
  // of 0.
  axle.breakForce = kAxleBreakForce;
  FrictionJoint& brake = hub->Add<FrictionJoint>();
  brake.connectedBody = wheel->Get<Body>();
  brake.maxForce = 0;  // the hinge holds the axle; this one only resists turning

  MotorWheel& motor = hub->Add<MotorWheel>();
  motor.frictionJoint = brake;
  motor.indicator = Lamp(world, *hub, "machines/motor_lamp", {0, 0.07f}, 2);
  motor.wheelRigbody = wheel->Get<Body>();
  return world.MakeTemplate(hub);
}

Template MakeLever(World& world) {
  Ref<SceneObject> plate = world.CreateDormant("Lever");
  plate->Add<SpriteRenderer>().sprite = GameSprite("machines/lever_base");
  plate->Add<Body>().SetMass(kLeverPlateMass);
  BoxCollider& foot = plate->Add<BoxCollider>();
  foot.size = {0.48f, 0.14f};
  foot.offset = {0, -0.01f};
  foot.material = GamePhysicsMaterial(GameMaterial::Metal);
  plate->Add<Properties>();
  AddHitSounds(*plate);
  AddWaterSensor(*plate, false);

  Ref<SceneObject> handle = TemplateChild(world, plate, "Handle", kLeverPivot);
  // The hinge limits below count from this pose, so change the lean through kLeverRestAngle, which
  // they are computed from.
  handle->SetLocalAngle(kLeverRestAngle);
  SpriteRenderer& handlePicture = handle->Add<SpriteRenderer>();
  handlePicture.sprite = GameSprite("machines/lever_handle");
  handlePicture.orderInLayer = -1;  // behind the plate's boss
  handle->Add<Body>().SetMass(kLeverHandleMass);
  BoxCollider& rod = handle->Add<BoxCollider>();
  rod.size = {0.08f, 0.5f};
  // The rod runs from 0.27 - 0.25 = 0.02 to 0.52 above the pivot. Upright, its foot is at 0.04 +
  // 0.02 = 0.06, level with the top of the plate's box (-0.01 + 0.07).
  rod.offset = {0, 0.27f};
  rod.material = GamePhysicsMaterial(GameMaterial::Metal);
  AddHitSounds(*handle);

  HingeJoint& pivot = plate->Add<HingeJoint>();
  // The same point the handle was placed at; moving just one of the two would make the hinge drag
  // the handle out of place.
  pivot.anchor = kLeverPivot;
  pivot.connectedBody = handle->Get<Body>();
  pivot.useLimits = true;
  // The hinge's angle is zero as made, with the handle at its rest lean.
  pivot.lowerAngle = -kLeverSwing - kLeverRestAngle;
  // Zero is the rest lean of 40 degrees and the lower limit, -40 - 40 = -80, is a lean of -40. The
  // handle thus swings 80 degrees through upright and cannot go back past where it starts.
  pivot.upperAngle = 0;

  // Not made with the Sound helper, which puts its child at the parent's origin; this one belongs
  // at the pivot.
  Ref<SceneObject> clack = TemplateChild(world, plate, "Throw Sound", kLeverPivot);
  AudioSource& sound = clack->Add<AudioSource>();
  sound.clip = GameSounds("machines/lever_throw").front();
  sound.output = MixerGroup::Effects;

  Lever& lever = plate->Add<Lever>();
  lever.indicator = Lamp(world, *plate, "machines/lever_lamp", kLeverLamp, 1);
  lever.rigbody = plate->Get<Body>();
  lever.joint = pivot;
  lever.throwSound = sound;
  return world.MakeTemplate(plate);
}

// A single body with no joints, unlike the push button, whose cap is a second, sprung body.
Template MakeLatchButton(World& world) {
  Ref<SceneObject> box = world.CreateDormant("Latch button");
  box->Add<SpriteRenderer>().sprite = GameSprite("machines/latch_button");
  box->Add<Body>().SetMass(kButtonMass);
  BoxCollider& shell = box->Add<BoxCollider>();
  shell.size = {0.4f, 0.26f};
  shell.material = GamePhysicsMaterial(GameMaterial::Metal);
  box->Add<Properties>();
  AddHitSounds(*box);
  AddWaterSensor(*box, false);
  box->Add<ButtonF>().indicator = Lamp(world, *box, "machines/latch_lamp", kButtonLamp, 1);
  return world.MakeTemplate(box);
}

// The table holds function pointers, so filling it builds no machine. Each key equals the object
// name its maker gives the root; a new machine needs a row here besides its maker.
const TemplateMakers& Makers() {
  static const TemplateMakers makers = {
      {"Motor wheel", &MakeMotorWheel},
      {"Lever", &MakeLever},
      {"Latch button", &MakeLatchButton},
      {"Piston", &machine_kit::MakePiston},
      {"Propeller", &machine_kit::MakePropeller},
      {"Thruster", &machine_kit::MakeThruster},
      {"Gyroscope", &machine_kit::MakeGyroscope},
      {"Rotation lock", &machine_kit::MakeRotationLock},
      {"Range finder", &machine_kit::MakeRangeFinder},
      {"Push button", &machine_kit::MakePushButton},
  };
  return makers;
}

}  // namespace

const Template& MachineTemplate(std::string_view name) {
  static NamedTemplates built;
  return BuiltOnceByName(built, Makers(), name, "machine");
}

}  // namespace kb
