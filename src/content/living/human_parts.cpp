/*
 * Holds the body as one fixed table, a row per limb, which the builder and the animation clips
 * both read. Rows must stay in the order of the HumanPart enum, because SpecOf uses the enum value
 * as the index, and a parent must come before its children, because BuildHumanTree looks up the
 * parent limb it has already made. Centres and joint heights are measured from the soles, not from
 * the parent; the builder subtracts to get local offsets, so a forearm at 1.07 under an upper arm
 * at 1.53 sits at -0.46.
 */
#include "content/living/human_parts.h"

#include <vector>

namespace kb {

namespace {

using P = HumanPart;

// The legs are shorter than the prototype's so that no limb's origin is 0.5 or more from its
// parent's, as the limb connector needs.
const HumanPartSpec kSpecs[] = {
    {P::Head, "Head", "head", P::Head, {0.28f, 0.30f}, {0, 1.98f}, 0, 1.3f, {0, 0}, 6, false},
    {P::UpperBody,
     "UpperBody",
     "upper_body",
     P::Head,
     {0.30f, 0.34f},
     {0, 1.65f},
     1.82f,
     1.6f,
     {-30, 30},
     5,
     false},
    {P::MiddleBody,
     "MiddleBody",
     "middle_body",
     P::UpperBody,
     {0.28f, 0.26f},
     {0, 1.37f},
     1.49f,
     1.3f,
     {-20, 35},
     5,
     false},
    {P::LowerBody,
     "LowerBody",
     "lower_body",
     P::MiddleBody,
     {0.28f, 0.28f},
     {0, 1.12f},
     1.25f,
     1.4f,
     {-20, 35},
     5,
     false},
    {P::UpperLegFront,
     "UpperLegFront",
     "upper_leg",
     P::LowerBody,
     {0.20f, 0.50f},
     {0, 0.79f},
     1.02f,
     1.3f,
     {-35, 120},
     7,
     false},
    {P::LowerLegFront,
     "LowerLeg",
     "lower_leg",
     P::UpperLegFront,
     {0.16f, 0.50f},
     {0, 0.33f},
     0.56f,
     1.1f,
     {-140, 5},
     7,
     false},
    {P::FootFront,
     "Foot",
     "foot",
     P::LowerLegFront,
     {0.30f, 0.10f},
     {0.06f, 0.05f},
     0.11f,
     0.7f,
     {-35, 30},
     7,
     false},
    {P::UpperLegBack,
     "UpperLegBack",
     "upper_leg",
     P::LowerBody,
     {0.20f, 0.50f},
     {0, 0.79f},
     1.02f,
     1.3f,
     {-35, 120},
     2,
     false},
    {P::LowerLegBack,
     "LowerLeg",
     "lower_leg",
     P::UpperLegBack,
     {0.16f, 0.50f},
     {0, 0.33f},
     0.56f,
     1.1f,
     {-140, 5},
     2,
     false},
    {P::FootBack,
     "Foot",
     "foot",
     P::LowerLegBack,
     {0.30f, 0.10f},
     {0.06f, 0.05f},
     0.11f,
     0.7f,
     {-35, 30},
     2,
     false},
    {P::UpperArmFront,
     "UpperArmFront",
     "upper_arm",
     P::UpperBody,
     {0.14f, 0.46f},
     {0, 1.53f},
     1.73f,
     0.7f,
     {-80, 175},
     8,
     false},
    {P::LowerArmFront,
     "LowerArm",
     "lower_arm",
     P::UpperArmFront,
     {0.12f, 0.52f},
     {0, 1.07f},
     1.32f,
     0.6f,
     {-5, 145},
     8,
     true},
    {P::UpperArmBack,
     "UpperArmBack",
     "upper_arm",
     P::UpperBody,
     {0.14f, 0.46f},
     {0, 1.53f},
     1.73f,
     0.7f,
     {-80, 175},
     1,
     false},
    {P::LowerArmBack,
     "LowerArm",
     "lower_arm",
     P::UpperArmBack,
     {0.12f, 0.52f},
     {0, 1.07f},
     1.32f,
     0.6f,
     {-5, 145},
     1,
     true},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const HumanPartSpec> HumanPartSpecs() {
  return kSpecs;
}

// The index is not checked, so the part must be a real enumerator: LowerLegFront is 5 and reads
// the sixth row.
const HumanPartSpec& SpecOf(HumanPart part) {
  return kSpecs[int(part)];
}

// Climbs from the limb to the head, then writes the names in reverse. FootBack gives
// "Head/UpperBody/MiddleBody/LowerBody/UpperLegBack/LowerLeg/Foot"; both feet are named "Foot", so
// only the full path tells them apart.
std::string HumanPartPath(HumanPart part) {
  std::vector<const char*> names;
  for (HumanPart p = part;; p = SpecOf(p).parent) {
    names.push_back(SpecOf(p).name);
    // The head's row names itself as parent, so without this exit the climb would never end. It
    // follows the push so that "Head" is still included.
    if (p == HumanPart::Head) break;
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // Skipped for the first name, so a path has no leading slash and the head's is plain "Head".
    if (!path.empty()) path += '/';
    path += *it;
  }
  return path;
}

}  // namespace kb
