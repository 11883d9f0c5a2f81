// One frame's geometry, as renderables emit it (internal to render/): vertices in world space with
// their per-object material values, and one item per renderable that the renderer sorts and batches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/atlas.h"
#include "platform/render/material.h"

namespace kb {

class Renderable;

struct Vertex {
  Vec3 position;
  Vec2 uv;  // atlas page coordinates
  Color32 color;
  std::array<float, kVertexParameterSlots> params;
  // Where the vertex lies within the renderable's own drawn shape, 0..1 from its bottom-left
  // corner to its top-right, whatever atlas page or slot its picture sits in. Shaders lay
  // patterns that belong to the object (a scrolling overlay, a tiling) on it.
  Vec2 local{0, 0};
  // The page coordinates of the whole picture's bottom-left (x, y) and top-right (z, w) corners,
  // for shaders that repeat the picture across the shape ("_Tiling"); all zero when the shape is
  // not one whole picture (sliced or tiled sprites, lines, text).
  Vec4 pictureRect{0};
  float layer = 0;  // the picture's page among the atlas's shared pages (Atlas::LayerOf)
};

struct DrawItem {
  const Renderable* source = nullptr;
  const Material* material = nullptr;
  int page = -1;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  // Quads larger than this (tiling a huge area) are cut short with a warning.
  static constexpr size_t kMaxQuadsPerItem = 16384;

  void Clear();
  // Starts the geometry of one renderable, drawn from an atlas page with the renderable's material.
  void Begin(const Renderable& source, int page);
  uint32_t AddVertex(Vec3 position, Vec2 uv, Color32 color, Vec2 local = {0, 0});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Corners counter-clockwise from the bottom-left; uv0 and local0 at the bottom-left, uv1 and
  // local1 at the top-right. A lone quad spans the whole local square.
  void AddQuad(const std::array<Vec3, 4>& corners, Vec2 uv0, Vec2 uv1, Color32 color, Vec2 local0 = {0, 0},
               Vec2 local1 = {1, 1});
  // The picture rectangle of the vertices added next, until the next Begin.
  void SetPictureRect(Vec4 rect) { pictureRect_ = rect; }
  void End();

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawItem> items;

 private:
  DrawItem current_;
  std::array<float, kVertexParameterSlots> params_{};
  Vec4 pictureRect_{0};
  float layer_ = 0;
  bool open_ = false;
};

// The page coordinates (0..1) of a pixel position inside a slot.
Vec2 PageUv(const AtlasSlot& slot, Vec2 pixelInSlot);

}  // namespace kb
