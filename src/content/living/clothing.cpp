#include "content/living/clothing.h"

#include <map>
#include <string>
#include <vector>

#include "content/built_once.h"
#include "content/impacts/impact_sounds.h"
#include "content/living/human_parts.h"
#include "content/physics_materials.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/behaviours/self_removal.h"
#include "core/properties.h"
#include "interaction/spawn/spawn_icon.h"
#include "living/wear.h"
#include "persistence/save_data.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr float kInFrontOfLimb = 0.1f;  // z in front of the limb a piece sits on
constexpr float kOverShirt = 0.2f;      // the vest sits in front of a shirt
constexpr int kBreakOrder = 20;         // the burst shows over the human

struct PieceSpec {
  HumanPart part;
  const char* sprite;  // living/<sprite>
  Vec2 offset;         // from the limb's centre, world units at unit scale
  float mass;          // kg, added to the limb once worn
};

struct SetSpec {
  const char* name;
  GameMaterial material;
  const char* sound;  // clothing/<sound>
  const char* icon;   // living/<icon> on its spawn button, or nullptr for its first piece's picture
  float sortingPos;
  std::vector<PieceSpec> pieces;
};

// A top crop of the upper arm, 12 of its 23 rows: its centre sits 5.5 px above the arm's.
constexpr float kSleeveRaise = 5.5f / 50;
// The helmet covers the head's top eight rows and rises two above them.
constexpr float kHelmetRaise = 4.5f / 50;

const std::vector<SetSpec>& Sets() {
  using P = HumanPart;
  static const std::vector<SetSpec> sets = {
      {"Helmet",
       GameMaterial::Metal,
       "helmet_on",
       nullptr,
       kInFrontOfLimb,
       {{P::Head, "helmet", {0.01f, kHelmetRaise}, 0.8f}}},
      {"Shirt",
       GameMaterial::Cloth,
       "cloth_on",
       "shirt_icon",
       kInFrontOfLimb,
       {{P::UpperBody, "shirt_upper_body", {0, 0}, 0.12f},
        {P::MiddleBody, "shirt_middle_body", {0, 0}, 0.08f},
        {P::UpperArmFront, "shirt_sleeve", {0, kSleeveRaise}, 0.04f},
        {P::UpperArmBack, "shirt_sleeve", {0, kSleeveRaise}, 0.04f}}},
      {"Trousers",
       GameMaterial::Cloth,
       "cloth_on",
       "trousers_icon",
       kInFrontOfLimb,
       {{P::LowerBody, "trousers_lower_body", {0, 0}, 0.1f},
        {P::UpperLegFront, "trousers_upper_leg", {0, 0}, 0.12f},
        {P::LowerLegFront, "trousers_lower_leg", {0, 0}, 0.08f},
        {P::UpperLegBack, "trousers_upper_leg", {0, 0}, 0.12f},
        {P::LowerLegBack, "trousers_lower_leg", {0, 0}, 0.08f}}},
      {"Vest",
       GameMaterial::Plush,
       "armour_on",
       "vest_icon",
       kOverShirt,
       {{P::UpperBody, "vest_upper_body", {0, 0}, 2.5f}, {P::MiddleBody, "vest_middle_body", {0, 0}, 1.5f}}},
  };
  return sets;
}

// Scraps of the piece's own picture flung apart, for a piece that cannot be worn or falls off.
Template MakePartBreak(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Clothing scraps");
  ParticleSystem& p = root->Add<ParticleSystem>();
  p.main.looping = false;
  p.main.playOnCreate = false;  // the piece hands over its picture first
  p.main.duration = 0.1f;
  p.main.simulationSpace = SimulationSpace::World;
  p.main.stopAction = StopAction::Destroy;
  p.main.gravityModifier = 0.6f;
  p.main.startLifetime = {0.5f, 1.1f};
  p.main.startSpeed = {0.6f, 2.2f};
  p.main.startSize = {0.04f, 0.07f};
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{.time = 0, .count = 40}};
  p.shape.type = ShapeType::Sprite;
  p.shape.useSpriteColor = true;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.size.keys = {{0, 1}, {0.7f, 0.8f}, {1, 0}};
  p.orderInLayer = kBreakOrder;
  return world.MakeTemplate(root);
}

Ref<SceneObject> MakePiece(World& world, const SetSpec& set, const PieceSpec& spec, const Template& partBreak,
                           Ref<SceneObject> root, Vec2 origin) {
  const HumanPartSpec& limb = SpecOf(spec.part);
  Ref<SceneObject> piece = world.CreateDormant(limb.name);
  piece->SetParent(root, false);
  piece->SetLocalPosition(Vec3(limb.centre - origin + spec.offset, 0));
  piece->SetLayer(kFloatingObjectLayer);
  SpriteRenderer& renderer = piece->Add<SpriteRenderer>();
  renderer.sprite = GameSprite(std::string("living/") + spec.sprite);
  renderer.orderInLayer = limb.order;
  piece->Add<Body>().SetMass(spec.mass);
  BoxCollider& box = piece->Add<BoxCollider>();
  box.size = renderer.sprite.Size();
  box.material = GamePhysicsMaterial(set.material);
  Properties& properties = piece->Add<Properties>();
  properties.canBeTaken = true;
  properties.canBurn = set.material == GameMaterial::Cloth;
  AddHitSounds(*piece);
  Wear& wear = piece->Add<Wear>();
  wear.wearIndex = int(spec.part);
  wear.posApplier = Vec3(spec.offset, 0);
  wear.PartBreak = partBreak;
  wear.wearSounds = GameSounds(std::string("clothing/") + set.sound);
  wear.massAddition = spec.mass;
  wear.sortingPos = set.sortingPos;
  return piece;
}

// Loose, the set holds together as one garment: every two pieces are welded, which also keeps
// pieces that overlap (the two sleeves, the two legs) from pushing each other apart.
void Weld(const std::vector<Ref<SceneObject>>& pieces) {
  for (size_t a = 0; a < pieces.size(); ++a)
    for (size_t b = a + 1; b < pieces.size(); ++b) {
      FixedJoint& joint = pieces[a]->Add<FixedJoint>();
      joint.connectedBody = Ref<Body>(pieces[b]->Get<Body>());
    }
}

Template MakeSet(World& world, const SetSpec& set, const Template& partBreak) {
  Ref<SceneObject> root = world.CreateDormant(set.name);
  root->Add<WearRoot>();
  root->Add<SaveData>();
  root->Add<RemoveWithNoChildren>();  // a loose set whose pieces are all gone leaves no empty root
  if (set.icon) root->Add<SpawnIcon>().sprite = GameSprite(std::string("living/") + set.icon);
  Vec2 origin = SpecOf(set.pieces.front().part).centre;
  std::vector<Ref<SceneObject>> pieces;
  for (const PieceSpec& spec : set.pieces)
    pieces.push_back(MakePiece(world, set, spec, partBreak, root, origin));
  Weld(pieces);
  return world.MakeTemplate(root);
}

NamedTemplates& Templates() {
  static NamedTemplates templates;
  return templates;
}

void BuildClothing(World& world) {
  auto& t = Templates();
  t.clear();
  Template partBreak = MakePartBreak(world);
  for (const SetSpec& set : Sets()) t[set.name] = MakeSet(world, set, partBreak);
}

}  // namespace

const Template& ClothingSet(std::string_view name) {
  return FoundInFamily(Templates(), &BuildClothing, name, "clothing set");
}

}  // namespace kb
