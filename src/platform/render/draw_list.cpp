/*
 * Collects the vertices and indices of many renderables in shared arrays and records which index
 * range belongs to each. For each renderable the order is Begin, then vertices and triangles, then
 * End, which closes the range.
 */
#include "platform/render/draw_list.h"

#include "platform/render/renderable.h"

namespace kb {

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  items.clear();
  open_ = false;
}

void DrawList::Begin(const Renderable& source, int page) {
  // The item keeps pointers to the renderable and its material, so both must outlive its use; the
  // vertex values are copied instead.
  current_ = {&source, &source.material, page, uint32_t(indices.size()), 0};
  params_ = source.material.VertexValues();
  pictureRect_ = Vec4(0);
  layer_ = float(Atlas::Get().LayerOf(page));
  open_ = true;
}

uint32_t DrawList::AddVertex(Vec3 position, Vec2 uv, Color32 color, Vec2 local) {
  vertices.push_back({position, uv, color, params_, local, pictureRect_, layer_});
  return uint32_t(vertices.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void DrawList::AddQuad(const std::array<Vec3, 4>& corners, Vec2 uv0, Vec2 uv1, Color32 color, Vec2 local0,
                       Vec2 local1) {
  uint32_t a = AddVertex(corners[0], uv0, color, local0);
  uint32_t b = AddVertex(corners[1], {uv1.x, uv0.y}, color, {local1.x, local0.y});
  uint32_t c = AddVertex(corners[2], uv1, color, local1);
  uint32_t d = AddVertex(corners[3], {uv0.x, uv1.y}, color, {local0.x, local1.y});
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void DrawList::End() {
  if (!open_) return;
  open_ = false;
  // With 12 indices at Begin and 18 now, the item covers 6 from index 12. An item without
  // triangles is dropped.
  current_.indexCount = uint32_t(indices.size()) - current_.firstIndex;
  if (current_.indexCount > 0) items.push_back(current_);
}

Vec2 PageUv(const AtlasSlot& slot, Vec2 pixelInSlot) {
  RectInt page = Atlas::Get().PageSize(slot.page);
  if (page.Empty()) return {0, 0};
  return (Vec2(slot.rect.x, slot.rect.y) + pixelInSlot) / Vec2(page.width, page.height);
}

}  // namespace kb
