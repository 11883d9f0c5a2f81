/*
 * Parses mod files and holds the checks that their fields must pass. ParseModFile tells the two
 * formats apart by version, and ParseCollider reads one collider and accepts it only if CheckShape
 * does. The other checks each cover a single field and return the first problem as an error,
 * leaving their input unchanged.
 */
#include "persistence/mod_file.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"

namespace kb {

namespace {

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool WithinExtent(Vec2 v) {
  return Finite(v) && std::abs(v.x) <= kMaxColliderExtent && std::abs(v.y) <= kMaxColliderExtent;
}

// Twice the signed area of the outline (shoelace).
float TwiceArea(const std::vector<Vec2>& points) {
  float sum = 0;
  for (size_t i = 0; i < points.size(); i++) {
    Vec2 a = points[i];
    Vec2 b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

Status CheckShape(const ColliderData& data) {
  if (!WithinExtent(data.position)) return Error{"collider offset out of bounds"};
  if (!WithinExtent(data.size)) return Error{"collider size out of bounds"};
  switch (data.colliderIndex) {
    case ColliderData::Box:
    case ColliderData::Capsule:
      if (data.size.x < kMinModColliderSide || data.size.y < kMinModColliderSide)
        return Error{"degenerate collider size"};
      return Done{};
    case ColliderData::Circle:
      // Only size.x matters for a circle; size.y has to be within bounds but may be 0.
      if (data.size.x < kMinModColliderSide) return Error{"degenerate circle radius"};
      return Done{};
    case ColliderData::Polygon: {
      if (data.points.size() < 3 || data.points.size() > kMaxColliderPoints)
        return Error{fmt::format("a polygon of {} points", data.points.size())};
      for (Vec2 p : data.points)
        if (!WithinExtent(p)) return Error{"polygon point out of bounds"};
      // Both sides are doubled: the polygon's area must be at least that of a square with the
      // smallest allowed side.
      if (std::abs(TwiceArea(data.points)) < 2 * kMinModColliderSide * kMinModColliderSide)
        return Error{"degenerate polygon"};
      return Done{};
    }
    default:
      return Error{fmt::format("unknown collider shape {}", data.colliderIndex)};
  }
}

}  // namespace

// On success exactly one of current and old is set, and callers rely on that to choose the record.
Result<ModFile> ParseModFile(std::string_view text) {
  const JsonReadOptions strict{.strict = true};
  ModFile file;
  ModObjectN current;
  // The version is known only after this read, so text that fails here is refused without being
  // tried as the old format.
  if (Status read = ReadJson(text, current, strict); !read) return Error{read.ErrorMessage()};
  if (current.convertVersion == ModObjectN::kCurrentVersion) {
    file.current = std::move(current);
    return file;
  }
  ModObject old;
  if (Status read = ReadJson(text, old, strict); !read) return Error{read.ErrorMessage()};
  file.old = std::move(old);
  return file;
}

std::string ModName(const std::string& fileName) {
  // Cuts at the first '.', so "my.car.x" becomes "my". A name without a '.' is kept whole.
  return fileName.substr(0, fileName.find('.'));
}

std::string ModId(const std::string& uniqueId, const std::string& fileName) {
  return uniqueId.empty() ? ModName(fileName) : uniqueId;
}

std::string ModsFolder() {
  return (DataDir() / kModsFolder).string();
}

Result<ColliderData> ParseCollider(std::string_view json) {
  Result<ColliderData> data = FromJson<ColliderData>(json, {.strict = true});
  if (!data) return Error{"broken collider: " + data.ErrorMessage()};
  if (Status shape = CheckShape(data.Value()); !shape) return Error{shape.ErrorMessage()};
  return data;
}

Status CheckLetterPairText(std::string_view text) {
  if (text.size() % 2 != 0) return Error{"letter-pair text of odd length"};
  // 'A' to 'P' are the 16 letters that stand for 0 to 15. Empty text passes, so whether there is a
  // picture at all is for the PNG decoder to tell.
  for (char c : text)
    if (c < 'A' || c > 'P') return Error{"letter-pair text with a character outside A to P"};
  return Done{};
}

Status CheckPixelsPerUnit(float pixelsPerUnit) {
  // The negated form refuses NaN as well as values outside the range; both ends are allowed.
  if (!(pixelsPerUnit >= kMinPixelsPerUnit && pixelsPerUnit <= kMaxPixelsPerUnit))
    return Error{fmt::format("bad pixelsPerUnit {}", pixelsPerUnit)};
  return Done{};
}

Status CheckGlowMap(const std::vector<std::string>& map) {
  for (const std::string& rectangle : map)
    if (rectangle.size() < kGlowRectangleLength) return Error{"glow rectangle shorter than 8 characters"};
  return Done{};
}

}  // namespace kb
