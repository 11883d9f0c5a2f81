// Graphics: what a canvas draws. Each one fills its RectTransform; geometry is built in the
// element's local units, clipped to the rectangles of the RectMasks above it (nested masks
// intersect) and placed in the world through the canvas. Clipping cuts the geometry itself, so
// masked elements still batch with the rest.
#pragma once

#include <optional>

#include "platform/math/color.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

class Canvas;
class DrawList;
struct AtlasSlot;

class Graphic : public Renderable {
 public:
  Color color = Color::White();
  // Hit by pointer events and the hit test; decoration turns it off.
  bool raycastTarget = true;

  Graphic();
  RectTransform& Rect() const;
  Canvas* GetCanvas() const;
  // The colour drawn: `color` times any tint a control applies (a button's pressed tint).
  Color DrawnColor() const { return color * tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Inside its rectangle and inside every RectMask above it.
  bool HitsScreenPoint(Vec2 screenPoint) const;
  // The intersection of the masks above, in canvas space; empty optional without masks.
  std::optional<UiRect> ClipRectInCanvas() const;

 private:
  Color tint_ = Color::White();
};

// Builds one graphic's quads: local units in, clipped world-space triangles out.
class UiMesh {
 public:
  // Begins the graphic's item on `slot`'s page. Nothing is added when fully clipped.
  UiMesh(DrawList& list, const Graphic& graphic, const AtlasSlot& slot);
  ~UiMesh();
  UiMesh(const UiMesh&) = delete;
  UiMesh& operator=(const UiMesh&) = delete;

  bool FullyClipped() const { return culled_; }
  // A rectangle p0..p1 (local units) showing slot pixels q0..q1.
  void Quad(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Color32 color);
  // The same with texture coordinates uv0..uv1 given as they are (0..1 over a whole texture that
  // the graphic's material binds itself), not as pixels of the slot.
  void QuadUv(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color32 color);

 private:
  DrawList& list_;
  const AtlasSlot& slot_;
  Mat4 toCanvas_{1}, toWorld_{1};
  std::optional<UiRect> clip_;
  bool culled_ = false;
  void AddQuad(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Color32 color, bool slotPixels);
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or a plain colour without one) filling its rectangle.
class Image : public Graphic, public LayoutSource {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  // Filled: how much shows, 0..1, growing from the left (bottom) or, with fillOrigin 1, the right (top).
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  // Sliced: canvas units per sprite pixel of the border.
  float borderScale = 1;

  void Emit(DrawList& list) const override;
  // The sprite's size in pixels (0 without one); layout groups prefer it.
  Vec2 NativeSize() const;
  LayoutSizes SizesAlong(int axis) const override;
};

// Clips the graphics below it to its rectangle.
class RectMask : public Component {};

}  // namespace kb
