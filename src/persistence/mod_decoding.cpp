/*
 * Turns a mod part's stored fields into a picture, colliders and a glow map, or into the first
 * error found. DecodePart and DecodeOldPart differ only in how the texture is stored, as
 * letter-pair text or as plain bytes; both pass the result to Decode, which runs the shared checks
 * and fills a DecodedPart only after all have passed.
 */
#include "persistence/mod_decoding.h"

#include <cmath>

#include <fmt/format.h>

#include "persistence/mod_packer.h"

namespace kb {

namespace {

Result<DecodedPart> Decode(Result<Picture> texture, float pixelsPerUnit,
                           const std::vector<std::string>& glowMap, bool canGlow, Vec3 grab,
                           const std::vector<std::string>& collidersJson, size_t materialCount) {
  if (Status ppu = CheckPixelsPerUnit(pixelsPerUnit); !ppu) return Error{ppu.ErrorMessage()};
  if (!texture) return Error{"texture: " + texture.ErrorMessage()};
  if (Status glow = CheckGlowMap(glowMap); !glow) return Error{glow.ErrorMessage()};
  if (Status point = CheckModPoint(grab); !point) return Error{point.ErrorMessage()};
  Result<std::vector<ColliderData>> colliders = DecodeColliders(collidersJson, materialCount);
  if (!colliders) return Error{colliders.ErrorMessage()};
  DecodedPart part;
  part.texture = std::move(texture.Value());
  part.colliders = std::move(colliders.Value());
  // The map is checked above even for a part that cannot glow, but drawn only for one that can.
  // The size comes from part.texture, as `texture` has been moved from.
  if (canGlow) part.glow = ModPacker::ArrayToMap(glowMap, part.texture.width, part.texture.height);
  return part;
}

}  // namespace

Result<std::vector<ColliderData>> DecodeColliders(const std::vector<std::string>& collidersJson,
                                                  size_t materialCount) {
  std::vector<ColliderData> colliders;
  for (const std::string& json : collidersJson) {
    Result<ColliderData> data = ParseCollider(json);
    if (!data) return Error{data.ErrorMessage()};
    int material = data.Value().materialIndex;
    // With 3 materials, indices 0 to 2 pass. With none, every collider is refused, while an empty
    // collider list still succeeds.
    if (material < 0 || size_t(material) >= materialCount)
      return Error{fmt::format("physics material {} is not in the list", material)};
    colliders.push_back(std::move(data.Value()));
  }
  return colliders;
}

Status CheckModPoint(Vec3 at) {
  // Written as a negated "within bounds" so that NaN, which fails every comparison, is refused
  // too. The limit itself is allowed.
  if (!(std::abs(at.x) <= kMaxColliderExtent && std::abs(at.y) <= kMaxColliderExtent &&
        std::abs(at.z) <= kMaxColliderExtent))
    return Error{"point out of bounds"};
  return Done{};
}

Result<DecodedPart> DecodePart(const ModPart& part, size_t materialCount) {
  return Decode(ModPacker::DecodePictureText(part.mainTexture), part.pixelsPerUnit, part.glowMap,
                part.canGlow, part.grabPosition, part.collidersJson, materialCount);
}

Result<DecodedPart> DecodeOldPart(const ModObject& mod, size_t materialCount) {
  return Decode(ModPacker::DecodePicture(mod.mainTexture), mod.pixelsPerUnit, mod.glowMap, mod.canGlow,
                mod.grabPosition, mod.collidersJson, materialCount);
}

}  // namespace kb
