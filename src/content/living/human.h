// The stock ragdoll human: a root with its animator and companions, and fourteen jointed limbs,
// each with its picture, body, collider, object component and limb state. The Living page's other
// humans are the same body with their own look, sounds and flags (content/living/human_variants).
#pragma once

#include <string>

#include "content/physics_materials.h"
#include "platform/math/color.h"
#include "platform/scene/world.h"

namespace kb {

// What tells one kind of human from another. The defaults are the stock mannequin.
struct HumanStyle {
  std::string name = "Human";
  // Each limb's pictures are "<prefix><limb>_skin", "_flesh", "_bone" and "_fool"; a layer's own
  // prefix falls back to `skin`'s when empty, so a recoloured human can keep the stock insides.
  std::string skin = "living/";
  std::string flesh;
  std::string bone;
  Color blood{0.55f, 0.03f, 0.04f, 1};
  GameMaterial material = GameMaterial::Skin;  // a 'c' material: the limbs can rot
  std::string breakSounds = "living/bone_break";
  std::string splatSounds = "living/splat";
  bool infected = false;  // every limb starts infected
  bool immortal = false;  // every limb starts immortal (and so fire-proof and untearable)
};

// A dormant human tree of that style, for the caller to finish and make into a template.
Ref<SceneObject> BuildHumanTree(World& world, const HumanStyle& style);

// The "Human" template, built on first use in this world (and again after a world reset).
const Template& HumanTemplate();

}  // namespace kb
