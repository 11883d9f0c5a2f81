#include "platform/render/sprite_geometry.h"

#include "platform/scene/log.h"

namespace kb {
namespace {

struct QuadMaker {
  DrawList& list;
  const Sprite& sprite;
  const SpriteShape& shape;
  const Mat4& toWorld;
  Vec2 origin;  // the whole shape's bottom-left corner and size, local units: sprite-local
  Vec2 extent;  // coordinates run 0..1 across it, over every quad of a sliced or tiled sprite

  // A quad from local p0..p1 (world units, pivot at 0) showing sprite pixels q0..q1.
  void operator()(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1) const {
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    Vec2 flip(shape.flipX ? -1 : 1, shape.flipY ? -1 : 1);
    auto place = [&](Vec2 p) { return Vec3(toWorld * Vec4(p * flip, 0, 1)); };
    std::array<Vec3, 4> corners = {place(p0), place({p1.x, p0.y}), place(p1), place({p0.x, p1.y})};
    Vec2 rect(sprite.Rect().x, sprite.Rect().y);
    list.AddQuad(corners, PageUv(*sprite.Slot(), rect + q0), PageUv(*sprite.Slot(), rect + q1), shape.color,
                 (p0 - origin) / extent, (p1 - origin) / extent);
  }
};

bool ValidSize(Vec2 size) {
  return IsFinite(size) && size.x > 0 && size.y > 0;
}

void EmitSliced(const QuadMaker& quad, Vec2 origin, Vec2 extent) {
  const Sprite& s = quad.sprite;
  SpriteBorder b = s.Border();
  Vec2 pixels(s.Rect().width, s.Rect().height);
  Vec2 low = Vec2(b.left, b.bottom) / s.PixelsPerUnit(), high = Vec2(b.right, b.top) / s.PixelsPerUnit();
  // Smaller than its corners: the corners shrink together rather than overlap.
  for (int axis = 0; axis < 2; axis++) {
    float need = low[axis] + high[axis];
    if (need > extent[axis] && need > 0) {
      low[axis] *= extent[axis] / need;
      high[axis] *= extent[axis] / need;
    }
  }
  float xs[4] = {0, low.x, extent.x - high.x, extent.x};
  float ys[4] = {0, low.y, extent.y - high.y, extent.y};
  float us[4] = {0, b.left, pixels.x - b.right, pixels.x};
  float vs[4] = {0, b.bottom, pixels.y - b.top, pixels.y};
  for (int j = 0; j < 3; j++)
    for (int i = 0; i < 3; i++)
      quad(origin + Vec2(xs[i], ys[j]), origin + Vec2(xs[i + 1], ys[j + 1]), {us[i], vs[j]},
           {us[i + 1], vs[j + 1]});
}

void EmitTiled(const QuadMaker& quad, Vec2 origin, Vec2 extent) {
  Vec2 tile = quad.sprite.Size();
  Vec2 pixels(quad.sprite.Rect().width, quad.sprite.Rect().height);
  // Counted in whole tiles so that a huge size cannot loop on float steps that no longer move.
  double columns = std::ceil(double(extent.x) / tile.x), rows = std::ceil(double(extent.y) / tile.y);
  if (columns * rows > double(DrawList::kMaxQuadsPerItem)) {
    Log::Warningf("Tiled sprite of {}x{} units needs {} tiles: not drawn", extent.x, extent.y,
                  columns * rows);
    return;
  }
  for (int row = 0; row < int(rows); row++) {
    for (int column = 0; column < int(columns); column++) {
      Vec2 at = Vec2(column, row) * tile;
      Vec2 cell = glm::min(tile, extent - at);  // the last row and column are cut
      quad(origin + at, origin + at + cell, {0, 0}, cell / tile * pixels);
    }
  }
}

}  // namespace

void EmitSprite(DrawList& list, const Sprite& sprite, const SpriteShape& shape, const Mat4& objectToWorld) {
  if (!sprite) return;
  Vec2 pixels(sprite.Rect().width, sprite.Rect().height);
  if (shape.mode == SpriteDrawMode::Simple) {
    Vec2 extent = sprite.Size();
    Vec2 origin = -sprite.Pivot() * extent;
    QuadMaker quad{list, sprite, shape, objectToWorld, origin, extent};
    const Vec2 corner(sprite.Rect().x, sprite.Rect().y);
    list.SetPictureRect(Vec4(PageUv(*sprite.Slot(), corner), PageUv(*sprite.Slot(), corner + pixels)));
    quad(origin, origin + extent, {0, 0}, pixels);
    list.SetPictureRect(Vec4(0));
    return;
  }
  if (!ValidSize(shape.size)) return;  // a degenerate size draws nothing
  Vec2 origin = -sprite.Pivot() * shape.size;
  QuadMaker quad{list, sprite, shape, objectToWorld, origin, shape.size};
  if (shape.mode == SpriteDrawMode::Sliced)
    EmitSliced(quad, origin, shape.size);
  else
    EmitTiled(quad, origin, shape.size);
}

}  // namespace kb
