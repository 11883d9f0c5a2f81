/*
 * Turns a table of recipe names into the clip lists of the camera's sound controller. For each
 * pack the names are looked up in the rendered impact library and their clips joined into one list
 * per kind of contact: impact, bullet and friction. The library is fetched on first use and shared
 * by later calls, so filling another controller fetches nothing again.
 */
#include "content/impacts/impact_sounds.h"

#include <initializer_list>

#include "content/physics_materials.h"
#include "content/scene_start.h"
#include "content/sounds.h"
#include "core/camera_sound_effect.h"
#include "core/hit_sound_controller.h"
#include "core/sound_controller.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/paths.h"

namespace kb {

namespace {

using Recipes = std::initializer_list<std::string_view>;  // recipe names under impacts/

// The recipe lists do not own their names: an initializer_list only points at its elements. Those
// in the table last because it is initialised in place at namespace scope.
struct PackSpec {
  SoundPackId id;
  const char* name;
  Recipes impacts, bullets, friction;
};

// Each pack lands at its id's index, whatever its place here.
const PackSpec kPacks[] = {
    {SoundPackId::Wood, "Wood", {"wood_light", "wood_heavy"}, {"bullet_wood"}, {"scrape_wood"}},
    {SoundPackId::MachineMetal, "Machine metal", {"metal_heavy"}, {"bullet_metal"}, {"scrape_metal"}},
    {SoundPackId::WeaponMetal, "Weapon metal", {"metal_light"}, {"bullet_metal"}, {"scrape_metal"}},
    {SoundPackId::MeleeMetal, "Melee metal", {"blade"}, {"bullet_metal"}, {"scrape_metal"}},
    {SoundPackId::Stone, "Stone", {"stone"}, {"bullet_stone"}, {"scrape_stone"}},
    {SoundPackId::Soft, "Soft", {"soft"}, {"bullet_soft"}, {"scrape_soft"}},
    {SoundPackId::Metal, "Metal", {"metal_heavy", "metal_light"}, {"bullet_metal"}, {"scrape_metal"}},
    {SoundPackId::Glass, "Glass", {"glass"}, {"bullet_glass"}, {"scrape_stone"}},
    {SoundPackId::Rubber, "Rubber", {"rubber"}, {"bullet_soft"}, {"scrape_soft"}},
};
// Must stay one above the highest pack id, now Rubber at 8, since ids are used as indices below.
constexpr int kPackCount = 9;

constexpr std::string_view kStab = "stab";
constexpr std::string_view kHiss = "hiss";

// Every take of the named recipes, in order. A missing recipe is reported and leaves a shorter list.
std::vector<AudioClip> Takes(Recipes names) {
  const SoundLibrary& library = ImpactSoundLibrary();
  std::vector<AudioClip> clips;
  for (std::string_view name : names) {
    auto found = library.find(name);
    if (found == library.end()) {
      Log::Warningf("Impact sounds: no recipe impacts/{}", name);
      continue;
    }
    // Takes are appended, so "wood_light" followed by "wood_heavy" gives all light takes and then
    // all heavy ones.
    clips.insert(clips.end(), found->second.begin(), found->second.end());
  }
  return clips;
}

}  // namespace

const SoundLibrary& ImpactSoundLibrary() {
  // The game's library holds them already: rendering them again would double their memory.
  static const SoundLibrary library = GameSoundTopic("impacts");
  return library;
}

// Every list is assigned, not added to, so filling the same controller twice leaves no duplicates.
void FillSoundController(SoundController& controller) {
  controller.pack.assign(kPackCount, SoundPack{});
  for (const PackSpec& spec : kPacks) {
    // The id picks the slot, so Stone lands at index 4 even if its row moves. The checked access
    // rejects an id beyond the pack count instead of writing past the end.
    SoundPack& pack = controller.pack.at(static_cast<size_t>(spec.id));
    pack.name = spec.name;
    pack.softImpact = Takes(spec.impacts);
    pack.bulletImpact = Takes(spec.bullets);
    pack.friction = Takes(spec.friction);
  }
  controller.stabPack = Takes({kStab});
  controller.fastBurn = Takes({kHiss});
  // The same mixer group as the hub's one-shot sound emitter.
  controller.group = MixerGroup::Effects;
}

void AddImpactSounds(SceneStart& scene, Camera& camera) {
  FillSoundController(camera.Object().Add<SoundController>());
  camera.Object().Add<CameraSoundEffect>();
  scene.hub().physicMaterialsPublic = GamePhysicsMaterials();
}

void AddHitSounds(SceneObject& object) {
  object.Add<HitSoundController>();
}

}  // namespace kb
