// The game scene's mod loading: the three base templates a mod is built on (misc, living,
// firearm), the importer holder of mod shot sounds, and the loading panel the loader reports on.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class ModLoader;
class SceneStart;
struct GameScreen;

struct ModBaseTemplates {
  Template misc;     // a plain prop: one picture, body, box collider and object component
  Template living;   // the stock human: a Properties, HumanController and Pixel on every limb
  Template firearm;  // a gun on the root; the root's child 2 carries its builder picture
};
// Built once per world (tests that reset the world get them built again).
const ModBaseTemplates& ModBases();

// The importer holder of shot sounds: a clip loader and the component that removes the holder.
Template AudioImporterHolder();

// The loader with its templates and effect lists, and its loading panel low on the screen.
Ref<ModLoader> AddModLoader(SceneStart& scene, const GameScreen& screen);

}  // namespace kb
