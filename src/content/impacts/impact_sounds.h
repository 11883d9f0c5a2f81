// The impact sounds of a scene: the main camera's SoundController with one pack per sound-pack
// letter of the physics materials, the zoom muffling, and the hit-sound component that sounding
// templates carry. Clips are rendered from the recipes in assets/sounds/impacts/ once per run.
#pragma once

#include <string_view>

#include "platform/audio/sound_recipe.h"

namespace kb {

class Camera;
class SceneObject;
class SceneStart;
class SoundController;

// The sound packs, by index: the second letter of a material's name minus 'A'. Packs 1, 2 and 3
// are the metals that a metal object's tag picks (machine, weapon, melee), 6 every other metal.
enum class SoundPackId {
  Wood = 0,          // 'A'
  MachineMetal = 1,  // 'B'
  WeaponMetal = 2,   // 'C'
  MeleeMetal = 3,    // 'D'
  Stone = 4,         // 'E'
  Soft = 5,          // 'F'
  Metal = 6,         // 'G'
  Glass = 7,         // 'H'
  Rubber = 8,        // 'I'
};

// The impact recipes rendered, by name without the folder ("wood_light").
const SoundLibrary& ImpactSoundLibrary();
// Fills `controller` with every pack, the stab clips and the hiss clips.
void FillSoundController(SoundController& controller);
// Puts the SoundController and the zoom muffling on the scene's camera, and gives the hub the
// physics materials that mod files address.
void AddImpactSounds(SceneStart& scene, Camera& camera);
// Makes `object` (a body's object) sound its material when it hits and slides.
void AddHitSounds(SceneObject& object);

}  // namespace kb
