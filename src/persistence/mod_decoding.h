// The checks and decoding that every reader of a mod file runs before it builds anything, so that
// a hostile file fails as a whole and never half-builds an object.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "persistence/mod_file.h"
#include "platform/render/picture.h"
#include "platform/storage/result.h"

namespace kb {

// One part, checked and decoded: its picture (sized by its PNG), its colliders and its glow map.
struct DecodedPart {
  Picture texture;
  std::vector<ColliderData> colliders;
  Picture glow;  // the glow map at the texture's size; empty when the part does not glow
};

// The colliders of `collidersJson`, each a known, non-degenerate, bounded shape whose material is
// one of the `materialCount` physics materials.
Result<std::vector<ColliderData>> DecodeColliders(const std::vector<std::string>& collidersJson,
                                                  size_t materialCount);
// A grab or gun point within reach of the part.
Status CheckModPoint(Vec3 at);
// A part of the current format: its pixels per unit, picture, glow rectangles, grab point and
// colliders.
Result<DecodedPart> DecodePart(const ModPart& part, size_t materialCount);
// The same for the one part of an old-format file.
Result<DecodedPart> DecodeOldPart(const ModObject& mod, size_t materialCount);

}  // namespace kb
