/*
 * Turns a table of six sprayers into object templates, one for each row. A lookup by name goes
 * through FoundInFamily, which is handed BuildSprays to fill the shared map; that calls MakeSpray
 * on each row, and MakeSpray puts picture, body, colliders, nozzle, sounds and Spray component
 * together. Picture measurements are written in pixels from the bottom-left corner and pass
 * through one conversion to world units around the centre. The list of names comes straight from
 * the table and needs no world.
 */
#include "content/devices/sprays.h"

#include <map>
#include <string>
#include <vector>

#include "content/built_once.h"
#include "content/devices/spray_effects.h"
#include "content/impacts/impact_sounds.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/properties.h"
#include "core/splash.h"
#include "devices/sprays/spray.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

// Divides every pixel measure in the table, so the 46 pixel wide Watergun is 0.92 world units
// long.
constexpr float kPixelsPerUnit = 50;
constexpr float kLoopVolume = 0.55f;
constexpr float kClickVolume = 0.8f;

// A rectangle of the item's picture, in pixels from its bottom-left corner.
struct PixelRect {
  float x0, y0, x1, y1;
};

struct SpraySpec {
  const char* name;
  const char* sprite;
  Vec2 picture;  // pixels: the picture's size, its pivot at the centre
  // The rectangles may overlap, and in the table they do by a pixel or more, which leaves no gap
  // between the parts of one sprayer.
  std::vector<PixelRect> solid;
  Vec2 nozzle;  // pixels: just past the solid's edge, where the effect starts
  GameMaterial material;
  float mass;  // kg: a hand lifts less than 3.5
  bool floats;
  SprayLook look;
  // Nothing in the code ties this to the look: MakeSpray hands the two to the Spray separately, so
  // a row must keep them in agreement.
  const char* effectName;  // what the particles deliver; the look's own
  const char* loop;
  const char* start;
  const char* stop;
};

// Row order is the order SprayItemNames reports. The name is also the map key, so two rows sharing
// one would list it twice while the later template replaced the earlier.
const SpraySpec kSprays[] = {
    {"Watergun",
     "sprays/watergun",
     {46, 26},
     {{8, 11, 46, 26}, {7, 1, 17, 12}},
     {47, 15.5f},
     GameMaterial::Plastic,
     0.9f,
     true,
     SprayLook::Water,
     "Extinguish",
     "sprays/water_loop",
     "sprays/trigger",
     "sprays/trigger"},
    {"Extinguisher",
     "sprays/extinguisher",
     {34, 46},
     {{2, 0, 20, 36}, {5, 35, 22, 46}, {13, 33, 34, 42}},
     {35, 37.5f},
     GameMaterial::Metal,
     3.0f,
     false,
     SprayLook::Foam,
     "Extinguish",
     "sprays/foam_loop",
     "sprays/valve_open",
     "sprays/valve_close"},
    {"Flamethrower",
     "sprays/flamethrower",
     {74, 30},
     {{0, 12, 74, 24}, {30, 5, 59, 14}, {20, 2, 28, 14}},
     {75, 18.5f},
     GameMaterial::Metal,
     3.2f,
     false,
     SprayLook::Flame,
     "Ignite",
     "sprays/flame_loop",
     "sprays/ignite",
     "sprays/sputter"},
    {"Freezer",
     "sprays/freezer",
     {66, 28},
     {{0, 11, 66, 24}, {28, 4, 53, 13}, {17, 1, 25, 13}},
     {67, 17.5f},
     GameMaterial::Metal,
     2.8f,
     false,
     SprayLook::Frost,
     "Freezer",
     "sprays/freezer_loop",
     "sprays/valve_open",
     "sprays/valve_close"},
    {"Acid sprayer",
     "sprays/acid_sprayer",
     {54, 32},
     {{0, 3, 22, 32}, {20, 14, 54, 21}, {21, 6, 27, 15}},
     {55, 17.5f},
     GameMaterial::Plastic,
     2.2f,
     true,
     SprayLook::Acid,
     "Acid",
     "sprays/acid_loop",
     "sprays/trigger",
     "sprays/trigger"},
    {"Torch",
     "sprays/torch",
     {36, 24},
     {{1, 0, 14, 24}, {9, 12, 36, 18}},
     {37, 15},
     GameMaterial::Metal,
     1.1f,
     false,
     SprayLook::Torch,
     "Burn",
     "sprays/torch_loop",
     "sprays/ignite",
     "sprays/sputter"},
};

// Moves the origin from the corner to the centre, then scales. The Watergun's nozzle at (47, 15.5)
// in a 46 by 26 picture becomes (24, 2.5) pixels, or (0.48, 0.05) units.
Vec2 ToLocal(const SpraySpec& spec, Vec2 pixel) {
  return (pixel - spec.picture / 2.0f) / kPixelsPerUnit;
}

void AddSolid(SceneObject& root, const SpraySpec& spec) {
  const PhysicsMaterial& material = GamePhysicsMaterial(spec.material);
  for (const PixelRect& r : spec.solid) {
    BoxCollider& box = root.Add<BoxCollider>();
    box.size = Vec2(r.x1 - r.x0, r.y1 - r.y0) / kPixelsPerUnit;
    // A box is placed by its middle, not its corner. The Watergun's first rectangle gives a size
    // of (0.76, 0.3) and an offset of (0.08, 0.11).
    box.offset = ToLocal(spec, Vec2((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2));
    box.material = material;
  }
}

// A sound with no takes yields an empty clip instead of reading the front of an empty list, which
// would be undefined.
AudioClip FirstTake(const char* sound) {
  const std::vector<AudioClip>& takes = GameSounds(sound);
  return takes.empty() ? AudioClip() : takes.front();
}

// Sound sources live on children: the hit sounds own the audio sources on the root.
Ref<AudioSource> AddSource(World& world, SceneObject& root, const char* name, const char* sound, bool loop) {
  Ref<SceneObject> holder = world.Create(name, root.Self());
  AudioSource& source = holder->Add<AudioSource>();
  source.clip = FirstTake(sound);
  source.loop = loop;
  // The loop flag also picks the volume: the running sound plays at 0.55, below the 0.8 of the
  // short start and stop clicks.
  source.volume = loop ? kLoopVolume : kClickVolume;
  source.spatialBlend = 1;
  source.minDistance = 4;
  source.output = MixerGroup::Effects;
  return Ref<AudioSource>::FromHandle(source.GetHandle());
}

Template MakeSpray(World& world, const SpraySpec& spec) {
  Ref<SceneObject> root = world.CreateDormant(spec.name);
  root->tag = Tag("Weapon");
  root->Add<SpriteRenderer>().sprite = GameSprite(spec.sprite);
  root->Add<Body>().SetMass(spec.mass);
  AddSolid(*root, spec);
  Properties& properties = root->Add<Properties>();
  properties.canBeTaken = true;
  // Only the material decides this, so the plastic Watergun and Acid sprayer can burn and the four
  // metal sprayers can't.
  properties.canBurn = spec.material != GameMaterial::Metal;
  AddHitSounds(*root);
  AddWaterSensor(*root, spec.floats);

  Ref<SceneObject> nozzle = world.Create("Nozzle", root);
  // Being a child of the root, the nozzle moves and turns with the sprayer, and the Spray gets it
  // as its transform.
  nozzle->SetLocalPosition(Vec3(ToLocal(spec, spec.nozzle), 0));

  Spray& spray = root->Add<Spray>();
  spray.sprayEffect = SprayEffect(spec.look);
  spray.underWaterSprayEffect = SprayEffect(SprayLook::Bubbles);
  spray.sprayTransform = nozzle;
  spray.effectName = spec.effectName;
  // The Splash is dereferenced at once and nothing in this function adds it by name, so this must
  // stay after the helper calls that equip the root.
  spray.splash = Ref<Splash>::FromHandle(root->Get<Splash>()->GetHandle());
  spray.loopSource = AddSource(world, *root, "Loop", spec.loop, true);
  spray.startSource = AddSource(world, *root, "Start", spec.start, false);
  spray.stopSource = AddSource(world, *root, "Stop", spec.stop, false);
  return world.MakeTemplate(root);
}

NamedTemplates& Templates() {
  static NamedTemplates templates;
  return templates;
}

void BuildSprays(World& world) {
  // Clearing first drops templates left from an earlier build, so that the map holds only those
  // made in the world passed in.
  Templates().clear();
  for (const SpraySpec& spec : kSprays) Templates()[spec.name] = MakeSpray(world, spec);
}

}  // namespace

std::span<const std::string_view> SprayItemNames() {
  // Built once and kept for the whole run, so the returned span stays valid. The views point at
  // string literals and don't dangle either.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const SpraySpec& spec : kSprays) list.emplace_back(spec.name);
    return list;
  }();
  return names;
}

const Template& SprayItem(std::string_view name) {
  return FoundInFamily(Templates(), &BuildSprays, name, "spray");
}

}  // namespace kb
