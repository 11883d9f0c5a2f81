/*
 * Cuts a sprite's picture into loose physical pieces. CutGibs walks the grid row by row,
 * OpaqueBounds shrinks each cell to its visible pixels, and AddPiece makes an object of that
 * rectangle if enough pixels are left. The pieces are children of one dormant container, placed so
 * that together they show the whole picture, and the container becomes the template.
 */
#include "content/misc/gibs.h"

#include <algorithm>
#include <string>

#include "content/impacts/impact_sounds.h"
#include "content/sprites.h"
#include "content/water/water.h"
#include "core/auto_mass.h"
#include "core/breakable.h"
#include "core/properties.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {

namespace {

constexpr int kMinOpaquePixels = 6;  // a smaller scrap of a cell makes no piece
constexpr uint8_t kOpaqueAlpha = 40;

// The bounding rectangle of the cell's opaque pixels, and how many there are.
RectInt OpaqueBounds(const Picture& picture, RectInt cell, int& count) {
  // The minimums start past the cell's end and the maximums at -1, so the first opaque pixel sets
  // all four.
  int minX = cell.x + cell.width, minY = cell.y + cell.height, maxX = -1, maxY = -1;
  count = 0;
  for (int y = cell.y; y < cell.y + cell.height; y++)
    for (int x = cell.x; x < cell.x + cell.width; x++) {
      // Faint edge pixels, with alpha below 40 of 255, do not count, so a soft outline does not
      // widen the piece's collider.
      if (picture.At(x, y).a < kOpaqueAlpha) continue;
      count++;
      minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
  if (count == 0) return {};
  // Both ends are inclusive, hence the + 1: pixels 3 to 7 are 5 wide.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void AddPiece(World& world, Ref<SceneObject> container, std::string_view spriteKey, const Sprite& whole,
              RectInt rect, const PhysicsMaterial& material, bool floats, bool vanish, int index) {
  const float ppu = whole.PixelsPerUnit();
  // The pivot is a fraction of the sprite's size; it is turned into pixels here to be compared
  // with the piece's centre.
  const Vec2 pivotPixels = whole.Pivot() * Vec2(whole.Rect().width, whole.Rect().height);
  const Vec2 centrePixels = Vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
  Ref<SceneObject> piece = world.Create("Piece " + std::to_string(index), container);
  piece->tag =
      Tag("Gib");  // each piece becomes a root of its own; the clear panel's "Clear gibs" finds it so
  // With a centre at 48 pixels, a pivot at 32 and 64 pixels per unit, the piece sits 0.25 units
  // from the container's origin.
  piece->SetLocalPosition(Vec3((centrePixels - pivotPixels) / ppu, 0));
  piece->Add<SpriteRenderer>().sprite = GameSpritePiece(spriteKey, rect);
  piece->Add<Body>();
  BoxCollider& box = piece->Add<BoxCollider>();
  box.size = Vec2(rect.width, rect.height) / ppu;
  box.material = material;
  piece->Add<Properties>();
  piece->Add<AutoMass>();
  AddHitSounds(*piece);
  AddWaterSensor(*piece, floats);
  if (vanish) piece->Add<GibsDisableCollision>();
}

}  // namespace

Template CutGibs(World& world, std::string_view name, std::string_view spriteKey,
                 const PhysicsMaterial& material, bool floats, GibCut cut) {
  Ref<SceneObject> container = world.CreateDormant(std::string(name) + " Gibs");
  const Picture* picture = GameSpritePicture(spriteKey);
  const Sprite& whole = GameSprite(spriteKey);
  const int columns = std::max(1, cut.columns), rows = std::max(1, cut.rows);
  if (!picture || picture->Empty()) return world.MakeTemplate(container);
  // Whole-number division leaves a remainder for the last row and column: 100 pixels in 3 columns
  // give cells of 33, 33 and 34. The lower bound of 1 keeps the column loop moving when the
  // picture is narrower than the grid.
  const int cellW = std::max(1, picture->width / columns), cellH = std::max(1, picture->height / rows);
  int index = 0;
  for (int row = 0; row < rows; row++) {
    // With cells of 33 in a picture 100 wide the shift is 16, so the row's cells are 17, 33, 33
    // and 17 wide.
    const int shift = cut.staggered && row % 2 == 1 ? cellW / 2 : 0;
    const int y = row * cellH, h = row == rows - 1 ? picture->height - y : cellH;
    // A shifted row has one more, narrower, cell at each end.
    for (int x0 = shift > 0 ? -shift : 0; x0 < picture->width; x0 += cellW) {
      const int x = std::max(0, x0), right = std::min(picture->width, x0 + cellW);
      // True when no whole cell fits after this one; it then takes all that is left of the row.
      // Shifted rows are clipped at the edge instead.
      const bool lastColumn = x0 + 2 * cellW > picture->width && shift == 0;
      RectInt cell{x, y, (lastColumn ? picture->width : right) - x, h};
      int opaque = 0;
      RectInt bounds = OpaqueBounds(*picture, cell, opaque);
      // The index goes up only when a piece is made, so skipped cells leave no gaps in the names.
      if (opaque >= kMinOpaquePixels)
        AddPiece(world, container, spriteKey, whole, bounds, material, floats, cut.vanish, index++);
      if (lastColumn) break;
    }
  }
  return world.MakeTemplate(container);
}

}  // namespace kb
