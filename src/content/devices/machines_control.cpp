// The machines that hold an angle, sense or switch: the gyroscope, the rotation lock, the range
// finder and the push button.
#include "content/devices/machine_kit.h"
#include "content/physics_materials.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "devices/machines/gyroscope.h"
#include "devices/machines/push_button.h"
#include "devices/machines/ranger.h"
#include "devices/machines/rotation_lock.h"
#include "interaction/spawn/spawn_icon.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace kb::machine_kit {

namespace {

constexpr float kGyroscopeMass = 1.5f;    // kg
constexpr float kLockMass = 1.5f;         // kg
constexpr float kRangeFinderMass = 0.8f;  // kg
constexpr Vec2 kLens{0.21f, -0.01f};      // just outside the housing, so the beam misses it
constexpr float kBeamWidth = 0.025f;
constexpr float kSocketMass = 0.8f;  // kg
constexpr float kCapMass = 0.2f;     // kg
// The cap's stem stands this far above the socket's top while sprung up. Its hold, a rope of
// ButtonM::kRestDistance, lets it down twice that far at most, so it reads as pressed (closer than
// ButtonM::kPressedDistance) over the lower two thirds of its travel.
constexpr float kCapRest = 0.03f;
constexpr Vec2 kSpringFoot{0, -0.1f};  // deep in the socket: the spring always pushes the cap up
constexpr float kCapSpring = 0.25f;    // the spring's rest length

BoxCollider& Box(SceneObject& object, Vec2 size, Vec2 offset) {
  BoxCollider& box = object.Add<BoxCollider>();
  box.size = size;
  box.offset = offset;
  box.material = GamePhysicsMaterial(GameMaterial::Metal);
  return box;
}

}  // namespace

Template MakeGyroscope(World& world) {
  Ref<SceneObject> root = Root(world, "Gyroscope", "machines/gyroscope", kGyroscopeMass);
  Box(*root, {0.38f, 0.4f}, {0, 0});
  Gyroscope& gyroscope = root->Add<Gyroscope>();
  gyroscope.indicator = Lamp(world, *root, "machines/gyroscope_lamp", {0, 0.02f}, 1);
  gyroscope.rigbody = root->Get<Body>();
  gyroscope.whir = Sound(world, *root, "Whir Sound", "machines/gyroscope_whir", true);
  return world.MakeTemplate(root);
}

Template MakeRotationLock(World& world) {
  Ref<SceneObject> root = Root(world, "Rotation lock", "machines/rotation_lock", kLockMass);
  Box(*root, {0.32f, 0.32f}, {0, 0});
  root->Add<Gyro>().clunk = Sound(world, *root, "Lock Sound", "machines/lock_clunk", false);
  return world.MakeTemplate(root);
}

Template MakeRangeFinder(World& world) {
  Ref<SceneObject> root = Root(world, "Range finder", "machines/range_finder", kRangeFinderMass);
  Box(*root, {0.36f, 0.2f}, {-0.02f, 0});
  Ranger& ranger = root->Add<Ranger>();
  ranger.laserTransform = TemplateChild(world, root, "Laser", kLens);

  Ref<SceneObject> beam = TemplateChild(world, root, "Beam", kLens);
  LineRenderer& line = beam->Add<LineRenderer>();
  line.startWidth = line.endWidth = kBeamWidth;
  line.startColor = Color(1, 0.25f, 0.2f, 0.9f);
  line.endColor = Color(1, 0.25f, 0.2f, 0.5f);
  line.material = Material().Instance();
  line.material.SetFloat("_Unlit", 1);
  line.orderInLayer = 5;
  beam->SetActive(false);

  ranger.lineRenderer = line;
  ranger.indicator = Lamp(world, *root, "machines/range_finder_lamp", {-0.09f, 0}, 1);
  ranger.rigbody = root->Get<Body>();
  return world.MakeTemplate(root);
}

Template MakePushButton(World& world) {
  Ref<SceneObject> socket = Root(world, "Push button", "machines/push_button_socket", kSocketMass);
  Box(*socket, {0.4f, 0.12f}, {0, -0.06f});
  socket->Add<SpawnIcon>().sprite = GameSprite("machines/push_button_icon");  // with its cap

  Ref<SceneObject> cap = TemplateChild(world, socket, "Cap", {0, kCapRest});
  SpriteRenderer& capPicture = cap->Add<SpriteRenderer>();
  capPicture.sprite = GameSprite("machines/push_button_cap");
  capPicture.orderInLayer = -1;  // sinks into the socket
  cap->Add<Body>().SetMass(kCapMass);
  BoxCollider& top = cap->Add<BoxCollider>();
  top.size = {0.28f, 0.1f};
  top.offset = {0, 0.09f};
  top.material = GamePhysicsMaterial(GameMaterial::Plastic);

  ButtonM& button = socket->Add<ButtonM>();
  // The cap slides straight down against a spring; the distance joint, a short rope, keeps it
  // from springing out and limits its travel.
  SliderJoint& guide = socket->Add<SliderJoint>();
  guide.connectedBody = cap->Get<Body>();
  guide.angle = 90;
  SpringJoint& spring = socket->Add<SpringJoint>();
  spring.connectedBody = cap->Get<Body>();
  spring.anchor = kSpringFoot;
  spring.autoConfigureDistance = false;
  spring.distance = kCapSpring;
  spring.frequency = 8;
  spring.dampingRatio = 0.7f;
  DistanceJoint& hold = socket->Add<DistanceJoint>();
  hold.connectedBody = cap->Get<Body>();
  hold.anchor = {0, kCapRest - ButtonM::kRestDistance};
  hold.connectedAnchor = {0, 0};
  hold.autoConfigureDistance = false;
  hold.distance = ButtonM::kRestDistance;
  hold.maxDistanceOnly = true;

  button.joint = hold;
  button.rigbody = socket->Get<Body>();
  button.indicator = Lamp(world, *socket, "machines/push_button_lamp", {0.14f, -0.06f}, 1);
  button.clickSound = Sound(world, *socket, "Click Sound", "machines/button_click", false);
  return world.MakeTemplate(socket);
}

}  // namespace kb::machine_kit
