// The limbs of the stock human: the tree, the sizes, joints, masses and swing ranges, measured in
// a prototype at the 0.005 s physics step and tuned by play. Facing +x; y up from the soles.
#pragma once

#include <span>
#include <string>

#include "platform/math/vec.h"

namespace kb {

// In child order under the human root: each limb comes after the limb it hangs on. The values are
// each limb's `partIndex`, which clothing and the limb connector match.
enum class HumanPart {
  Head,
  UpperBody,
  MiddleBody,
  LowerBody,
  UpperLegFront,
  LowerLegFront,
  FootFront,
  UpperLegBack,
  LowerLegBack,
  FootBack,
  UpperArmFront,
  LowerArmFront,
  UpperArmBack,
  LowerArmBack,
};

struct HumanPartSpec {
  HumanPart part;
  const char* name;    // the object's name, unique among its siblings
  const char* sprite;  // the limb's pictures: living/<sprite>_skin, _flesh, _bone, _fool
  HumanPart parent;    // the limb it hangs on (the head hangs on nothing)
  Vec2 size;           // world units
  Vec2 centre;         // the body's origin, world units at unit scale
  float jointY;        // where it hangs on its parent
  float massShare;     // of the human's mass
  Vec2 swing;          // degrees the limb may turn from its parent, counter-clockwise positive
  int order;           // drawing order: back limbs behind the body, front ones before it
  bool hand;
};

std::span<const HumanPartSpec> HumanPartSpecs();
const HumanPartSpec& SpecOf(HumanPart part);
// The path of child names from the human root to the limb ("Head/UpperBody/...").
std::string HumanPartPath(HumanPart part);

}  // namespace kb
