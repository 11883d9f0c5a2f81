#include "content/devices/props.h"

#include <map>
#include <string>

#include "content/built_once.h"
#include "content/impacts/impact_sounds.h"
#include "content/misc/break_effects.h"
#include "content/misc/gibs.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/template_child.h"
#include "content/water/water.h"
#include "core/audio_pitch.h"
#include "core/auto_mass.h"
#include "core/breakable.h"
#include "core/properties.h"
#include "core/splash.h"
#include "devices/props/aerodynamic.h"
#include "devices/props/cooler.h"
#include "devices/props/corn_pop.h"
#include "devices/props/fly_control.h"
#include "devices/props/parachute.h"
#include "devices/props/parachute_render.h"
#include "devices/props/rotating_ventel.h"
#include "devices/props/spinning.h"
#include "devices/props/tea.h"
#include "interaction/spawn/spawn_icon.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

// ---- spinner: a two-bladed rotor that slips through frozen things ----
constexpr Vec2 kSpinnerBlade{1.6f, 0.14f};  // world units
constexpr float kSpinnerMass = 1.5f;        // kg

// ---- fan: a desk fan whose blades turn ----
constexpr float kFanMass = 2.5f;
constexpr Vec2 kFanBase{0.7f, 0.12f};
constexpr Vec2 kFanPost{0.12f, 0.6f};
constexpr Vec2 kFanHead{0.84f, 0.84f};
constexpr Vec2 kFanHub{0, 0.98f};  // the blades' axle over the base's centre

// ---- parachute: a pack to weld onto a load; its canopy opens in a fast fall ----
constexpr Vec2 kPackSize{0.36f, 0.44f};
constexpr float kPackMass = 0.8f;
constexpr float kHemEndsBelowCloth = 2.5f / -3;  // the hem's ends under a fully risen canopy
constexpr float kPilotAboveCloth = 0.45f;        // the pilot chute on the dome's crown
constexpr float kHemWidth = 0.4f;                // times the canopy's height: 0.1 units open
constexpr float kRopeWidth = 0.025f;
constexpr float kRopeTop = 0.2f;  // where the lines leave the pack, over its centre
constexpr float kRopeOuter = 0.15f, kRopeInner = 0.05f;
const Color kRopeColor(0.85f, 0.82f, 0.74f);
const Color kHemColor(0.77f, 0.26f, 0.17f);

// ---- wing and fin ----
constexpr Vec2 kWingSize{1.7f, 0.16f};
constexpr float kWingMass = 0.6f;
constexpr float kWingLift = 0.5f;  // `muliplier`: a thrown wing holds itself up from about 3 units/s
constexpr float kWingDrag = 0.3f;  // 1/s: without it a wing that once flies climbs for ever
constexpr float kFinMass = 0.3f;

// ---- cooling box: an open chest of cold walls ----
constexpr Vec2 kBoxSize{1.4f, 0.8f};
constexpr float kBoxWall = 0.12f;
constexpr float kBoxMass = 6;

// ---- tea cup and corn cob ----
constexpr Vec2 kCupSize{0.34f, 0.28f};
constexpr float kCupMass = 0.35f;
constexpr float kCupBreakSpeed = 4.5f;  // units/s: a cup dropped from a table (1 unit) breaks
const Color kTeaColor(0.55f, 0.3f, 0.1f, 1);
constexpr Vec2 kCobSize{0.66f, 0.22f};
constexpr float kCobMass = 0.3f;

Properties& Solid(SceneObject& root, float mass, bool floats) {
  root.Add<Body>().SetMass(mass);
  Properties& properties = root.Add<Properties>();
  AddHitSounds(root);
  AddWaterSensor(root, floats);
  return properties;
}

SpriteRenderer& Picture(SceneObject& object, const char* sprite, int order = 0) {
  SpriteRenderer& renderer = object.Add<SpriteRenderer>();
  renderer.sprite = GameSprite(sprite);
  renderer.orderInLayer = order;
  return renderer;
}

BoxCollider& Box(SceneObject& object, Vec2 size, GameMaterial material, Vec2 offset = Vec2(0)) {
  BoxCollider& box = object.Add<BoxCollider>();
  box.size = size;
  box.offset = offset;
  box.material = GamePhysicsMaterial(material);
  return box;
}

AudioSource& Sound(World& world, Ref<SceneObject> parent, const char* name, const char* clip, float volume) {
  // On a child: the hit sounds remove the sources of the object they sit on.
  Ref<SceneObject> holder = TemplateChild(world, parent, name);
  AudioSource& source = holder->Add<AudioSource>();
  source.clip = GameSounds(clip).front();
  source.volume = volume;
  source.output = MixerGroup::Effects;
  return source;
}

Template MakeSpinner(World& world) {
  Ref<SceneObject> rotor = world.CreateDormant("Spinner");
  Picture(*rotor, "props/spinner");
  Box(*rotor, kSpinnerBlade, GameMaterial::Metal);
  Solid(*rotor, kSpinnerMass, false);
  rotor->Add<Spinning>();
  return world.MakeTemplate(rotor);
}

Template MakeFan(World& world) {
  Ref<SceneObject> fan = world.CreateDormant("Fan");
  Picture(*fan, "props/fan");
  fan->Add<SpawnIcon>().sprite = GameSprite("props/fan_icon");  // with its blades, which turn apart
  Box(*fan, kFanBase, GameMaterial::Plastic, {0, kFanBase.y / 2});
  Box(*fan, kFanPost, GameMaterial::Metal, {0, kFanBase.y + kFanPost.y / 2});
  Box(*fan, kFanHead, GameMaterial::Plastic, kFanHub);
  Solid(*fan, kFanMass, false).canBurn = false;
  Ref<SceneObject> blades = TemplateChild(world, fan, "Blades", kFanHub);
  Picture(*blades, "props/fan_blades", -1);  // behind the guard's bars
  blades->Add<RotatingVentel>();
  AudioSource& hum = Sound(world, fan, "Hum", "props/fan_hum", 0.25f);
  hum.loop = true;
  hum.playOnCreate = true;
  hum.Object().Add<AudioAutoPitch>();
  return world.MakeTemplate(fan);
}

Ref<LineRenderer> Line(SceneObject& object, Color color, float width, int order) {
  LineRenderer& line = object.Add<LineRenderer>();
  line.startColor = line.endColor = color;
  line.startWidth = line.endWidth = width;
  line.orderInLayer = order;
  line.SetEnabled(false);  // shown while the canopy is open
  return line;
}

Template MakeParachute(World& world) {
  Ref<SceneObject> pack = world.CreateDormant("Parachute");
  Picture(*pack, "props/parachute_pack", 1);
  pack->Add<SpawnIcon>().sprite = GameSprite("props/parachute_icon");  // open, to say what it does
  Box(*pack, kPackSize, GameMaterial::Cloth);
  Properties& properties = Solid(*pack, kPackMass, true);

  Ref<SceneObject> cloth = TemplateChild(world, pack, "Cloth");
  ParachuteRender& render = cloth->Add<ParachuteRender>();
  render.linerenderer = Line(*cloth, kHemColor, kHemWidth, 0);
  // The canopy unfolds upwards and leans with the wind; the hem's ends ride on it, so that the hem
  // and the lines stay under the picture whichever way the load hangs.
  Ref<SceneObject> canopy = TemplateChild(world, cloth, "Canopy");
  canopy->SetLocalScale(Vec3(1, 0, 1));  // packed
  canopy->SetActive(false);
  Ref<SceneObject> dome = TemplateChild(world, canopy, "Dome", {0, kHemEndsBelowCloth});
  Picture(*dome, "props/canopy", -1);
  render.Point1 = TemplateChild(world, canopy, "Point1");
  render.Point3 = TemplateChild(world, canopy, "Point3");
  Ref<SceneObject> pilot = TemplateChild(world, canopy, "Pilot chute", {0, kPilotAboveCloth});
  Picture(*pilot, "props/pilot_chute", -1);

  const float lineX[ParachuteRender::kRopes] = {kRopeOuter, kRopeInner, -kRopeInner, -kRopeOuter};
  for (int k = 0; k < ParachuteRender::kRopes; ++k) {
    Ref<SceneObject> end = TemplateChild(world, pack, "Line " + std::to_string(k), {lineX[k], kRopeTop});
    render.ropes[k] = end;
    render.ropeRenderers[k] = Line(*end, kRopeColor, kRopeWidth, 0);
  }

  Parachute& parachute = pack->Add<Parachute>();
  parachute.parachuteRender = render;
  parachute.clothRenderer = render.linerenderer;
  // The canopy's pictures char with the hem: they share one material.
  dome->Get<SpriteRenderer>()->material = render.linerenderer->material;
  pilot->Get<SpriteRenderer>()->material = render.linerenderer->material;
  // A pack of its own body reads its own fire and water.
  parachute.properties = properties;
  parachute.openAudioSource = Sound(world, pack, "Open Sound", "props/parachute_open", 0.7f);
  parachute.cloth = cloth;
  parachute.part = canopy;
  parachute.part2 = pilot;
  return world.MakeTemplate(pack);
}

Template MakeWing(World& world) {
  Ref<SceneObject> wing = world.CreateDormant("Wing");
  Picture(*wing, "props/wing");
  PolygonCollider& airfoil = wing->Add<PolygonCollider>();
  // Rounded leading edge at +x, thin trailing edge at -x.
  airfoil.paths = {{{0.85f, 0.0f},
                    {0.78f, 0.07f},
                    {0.55f, 0.09f},
                    {-0.85f, 0.01f},
                    {-0.85f, -0.02f},
                    {0.55f, -0.05f},
                    {0.78f, -0.05f}}};
  airfoil.material = GamePhysicsMaterial(GameMaterial::Metal);
  Solid(*wing, kWingMass, true).canBurn = false;
  wing->Get<Body>()->SetLinearDrag(kWingDrag);
  // Balanced on its middle, where a finger takes it, so that it is carried level.
  wing->Add<CustomMassCenter>().mass = Vec3(0);
  wing->Add<Aerodynamic>().muliplier = kWingLift;
  return world.MakeTemplate(wing);
}

Template MakeFin(World& world) {
  Ref<SceneObject> fin = world.CreateDormant("Fin");
  Picture(*fin, "props/fin");
  PolygonCollider& vane = fin->Add<PolygonCollider>();
  // The nose at +x; the swept vane behind it.
  vane.paths = {
      {{0.34f, 0.0f}, {0.2f, 0.05f}, {-0.22f, 0.16f}, {-0.34f, 0.16f}, {-0.3f, -0.05f}, {0.2f, -0.05f}}};
  vane.material = GamePhysicsMaterial(GameMaterial::Plastic);
  Solid(*fin, kFinMass, true);
  fin->Add<FlyControl>();
  return world.MakeTemplate(fin);
}

Template MakeCoolingBox(World& world) {
  Ref<SceneObject> box = world.CreateDormant("Cooling box");
  Picture(*box, "props/cooling_box");
  const float half = kBoxSize.x / 2;
  Box(*box, {kBoxSize.x, kBoxWall}, GameMaterial::Plastic, {0, -kBoxSize.y / 2 + kBoxWall / 2});
  Box(*box, {kBoxWall, kBoxSize.y}, GameMaterial::Plastic, {-half + kBoxWall / 2, 0});
  Box(*box, {kBoxWall, kBoxSize.y}, GameMaterial::Plastic, {half - kBoxWall / 2, 0});
  Solid(*box, kBoxMass, false).canBurn = false;
  // The cold air fills the chest up to its rim.
  Ref<SceneObject> inside = TemplateChild(world, box, "Cold Area", {0, kBoxWall / 2});
  BoxCollider& area = inside->Add<BoxCollider>();
  area.size = {kBoxSize.x - 2 * kBoxWall, kBoxSize.y - kBoxWall};
  area.isTrigger = true;
  inside->Add<Cooler>().freezeIgnore = box;
  ParticleSystem& mist = inside->Add<ParticleSystem>();
  mist.main.looping = true;
  mist.main.startLifetime = {1.2f, 2.0f};
  mist.main.startSpeed = {0.05f, 0.2f};
  mist.main.startSize = {0.12f, 0.25f};
  mist.main.startColor = MinMaxColor(Color(0.85f, 0.95f, 1, 0.18f), Color(0.95f, 1, 1, 0.3f));
  mist.main.gravityModifier = -0.02f;
  mist.main.simulationSpace = SimulationSpace::World;
  mist.emission.rateOverTime = 6;
  mist.shape.type = ShapeType::Box;
  mist.shape.boxSize = {area.size.x * 0.9f, 0.1f};
  mist.shape.position = {0, area.size.y / 2 - 0.1f};
  mist.sizeOverLifetime.enabled = true;
  mist.sizeOverLifetime.size.keys = {{0, 0.5f}, {0.5f, 1}, {1, 0}};
  mist.orderInLayer = 5;
  AudioSource& hum = Sound(world, box, "Hum", "props/cooler_hum", 0.2f);
  hum.loop = true;
  hum.playOnCreate = true;
  hum.Object().Add<AudioAutoPitch>();
  return world.MakeTemplate(box);
}

Template MakeTeaSplash(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Tea Splash");
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;
  p.main.duration = 0.2f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 1;
  p.main.startLifetime = {0.4f, 0.9f};
  p.main.startSpeed = {1.0f, 3.0f};
  p.main.startSize = {0.04f, 0.09f};
  p.main.startColor = MinMaxColor(Color(0.5f, 0.27f, 0.09f, 0.9f), Color(0.72f, 0.45f, 0.2f, 0.9f));
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 40}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.12f;
  p.collision.enabled = true;
  p.collision.bounce = 0.05f;
  p.collision.dampen = 0.9f;
  p.collision.sendCollisionMessages = false;
  p.orderInLayer = 10;
  return world.MakeTemplate(root);
}

Template MakeTeaCup(World& world) {
  Ref<SceneObject> cup = world.CreateDormant("Tea cup");
  Picture(*cup, "props/tea_cup");
  Box(*cup, {0.26f, kCupSize.y}, GameMaterial::Dishes, {-0.03f, 0});
  Properties& properties = Solid(*cup, kCupMass, false);
  properties.canBurn = false;
  Breakable& breakable = cup->Add<Breakable>();
  breakable.breakForce = kCupBreakSpeed;
  breakable.breakSounds = GameSounds("props/cup_break");
  breakable.gibsContainer = CutGibs(world, "Tea cup", "props/tea_cup",
                                    GamePhysicsMaterial(GameMaterial::Dishes), false, {3, 2, true});
  breakable.onDestroyEffect = MakeTeaSplash(world);
  breakable.useTextureColor = false;  // the tea, not the china
  breakable.onDestroyEffectUnderWater = MakeBubbleBurst(world);
  Tea& tea = cup->Add<Tea>();
  tea.teaColor = kTeaColor;
  tea.breakable = breakable;
  tea.splash = cup->Get<Splash>();
  return world.MakeTemplate(cup);
}

Template MakeCornPopEffect(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Corn Pop");
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;
  p.main.duration = 0.1f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 1;
  p.main.startLifetime = {1.2f, 1.8f};
  p.main.startSpeed = {1.5f, 3.0f};
  p.main.startSize = {0.13f, 0.18f};  // a fluffy grain, bigger than the kernel
  p.main.startAngularVelocity = {-200, 200};
  p.main.startColor = MinMaxColor(Color(1, 0.97f, 0.85f), Color(1, 0.9f, 0.6f));
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 1}};
  p.shape.type = ShapeType::Circle;
  p.shape.radius = 0.02f;
  p.collision.enabled = true;
  p.collision.bounce = 0.4f;
  p.collision.dampen = 0.3f;
  p.collision.sendCollisionMessages = false;
  p.orderInLayer = 10;
  AudioSource& pop = root->Add<AudioSource>();
  pop.clip = GameSounds("props/corn_pop").front();
  pop.volume = 0.6f;
  pop.playOnCreate = true;
  pop.output = MixerGroup::Effects;
  root->Add<AudioAutoPitch>();
  return world.MakeTemplate(root);
}

Template MakeCornCob(World& world) {
  Ref<SceneObject> cob = world.CreateDormant("Corn cob");
  Picture(*cob, "props/corn_cob");
  CapsuleCollider& body = cob->Add<CapsuleCollider>();
  body.size = kCobSize;
  body.direction = CapsuleCollider::Direction::Horizontal;
  body.material = GamePhysicsMaterial(GameMaterial::Fruit);
  Solid(*cob, kCobMass, true);
  cob->Add<CornPop>().cornEffect = MakeCornPopEffect(world);
  return world.MakeTemplate(cob);
}

const TemplateMakers& Makers() {
  static const TemplateMakers makers = {
      {"Spinner", &MakeSpinner}, {"Fan", &MakeFan},          {"Parachute", &MakeParachute},
      {"Wing", &MakeWing},       {"Fin", &MakeFin},          {"Cooling box", &MakeCoolingBox},
      {"Tea cup", &MakeTeaCup},  {"Corn cob", &MakeCornCob},
  };
  return makers;
}

}  // namespace

const Template& PropTemplate(std::string_view name) {
  static NamedTemplates built;
  return BuiltOnceByName(built, Makers(), name, "prop");
}

}  // namespace kb
