/*
 * Turns interface elements into clipped triangles in a draw list and answers whether a screen
 * point falls on one. Image::Emit chooses rectangles in local units and the sprite pixels they
 * show; UiMesh moves each quad to canvas space, cuts it by the combined masks and places what is
 * left in the world. A UiMesh opens the draw list item when constructed and closes it when
 * destroyed, so it must live exactly as long as one graphic's geometry is being added. Drawing and
 * hit testing each walk up the parents to find the enabled masks.
 */
#include "platform/ui/graphic.h"

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace kb {
namespace {

struct ClipVertex {
  Vec2 position;  // canvas space
  Vec2 uv;
};

// Cuts a convex polygon by one edge of the rectangle (Sutherland-Hodgman).
template <class Inside, class Cross>
std::vector<ClipVertex> ClipEdge(const std::vector<ClipVertex>& in, Inside inside, Cross cross) {
  std::vector<ClipVertex> out;
  for (size_t i = 0; i < in.size(); i++) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % in.size()];
    bool ina = inside(a.position), inb = inside(b.position);
    if (ina) out.push_back(a);
    // One end inside and the other outside means the two coordinates differ, so the division in
    // cross is never by zero. The texture coordinate is cut at the same fraction, which keeps the
    // picture in place: from x -10 to 30 with the edge at 0, t is 0.25, and a u running 0 to 8
    // starts at 2.
    if (ina != inb) {
      float t = cross(a.position, b.position);
      out.push_back({glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t)});
    }
  }
  return out;
}

std::vector<ClipVertex> ClipToRect(std::vector<ClipVertex> poly, const UiRect& r) {
  for (int axis = 0; axis < 2 && !poly.empty(); axis++) {
    float lo = r.min[axis], hi = r.max[axis];
    poly = ClipEdge(
        poly, [&](Vec2 p) { return p[axis] >= lo; },
        [&](Vec2 a, Vec2 b) { return (lo - a[axis]) / (b[axis] - a[axis]); });
    if (poly.empty()) break;
    poly = ClipEdge(
        poly, [&](Vec2 p) { return p[axis] <= hi; },
        [&](Vec2 a, Vec2 b) { return (hi - a[axis]) / (b[axis] - a[axis]); });
  }
  return poly;
}

// The bounding box, in canvas space, of a rectangle of an object below the canvas.
UiRect RectInCanvas(const RectTransform& rect, const Mat4& canvasFromWorld) {
  // Starts inside out, so the first corner sets both ends. A rotated mask therefore clips by its
  // upright bounding box in the canvas, not by its slanted outline.
  UiRect box{Vec2(INFINITY), Vec2(-INFINITY)};
  for (Vec3 corner : rect.WorldCorners()) {
    Vec2 p(canvasFromWorld * Vec4(corner, 1));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

}  // namespace

Graphic::Graphic() {
  // Interface colours are meant as given: no 2D lights on them. One shared material, so all
  // graphics batch.
  static const Material unlit = [] {
    Material m = Material().Instance();
    m.SetFloat("_Unlit", 1);
    return m;
  }();
  material = unlit;
}

RectTransform& Graphic::Rect() const {
  RectTransform* r = Get<RectTransform>();
  // The transform is added on first use, so callers may rely on the reference even for an object
  // made without one.
  if (!r) r = &Object().Add<RectTransform>();
  return *r;
}

Canvas* Graphic::GetCanvas() const {
  return Object().GetInParent<Canvas>();
}

std::optional<UiRect> Graphic::ClipRectInCanvas() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return std::nullopt;
  const SceneObject& root = canvas->RootCanvas().Object();
  Mat4 canvasFromWorld = glm::inverse(root.WorldMatrix());
  std::optional<UiRect> clip;
  // The walk begins at the graphic's own object, so a mask beside the graphic clips it too. It
  // ends after the root canvas; a mask without a RectTransform or switched off has no effect.
  for (const SceneObject* o = &Object(); o; o = o->ParentPtr()) {
    const RectMask* mask = o->Get<RectMask>();
    const RectTransform* rect = o->Get<RectTransform>();
    if (mask && mask->IsEnabled() && rect) {
      UiRect r = RectInCanvas(*rect, canvasFromWorld);
      clip = clip ? clip->Intersect(r) : r;
    }
    if (o == &root) break;
  }
  return clip;
}

bool Graphic::HitsScreenPoint(Vec2 screenPoint) const {
  if (!Rect().ContainsScreenPoint(nullptr, screenPoint)) return false;
  // Starts at the parent because the object's own rectangle has just been tested.
  for (const SceneObject* o = Object().ParentPtr(); o; o = o->ParentPtr()) {
    const RectMask* mask = o->Get<RectMask>();
    const RectTransform* rect = o->Get<RectTransform>();
    if (mask && mask->IsEnabled() && rect && !rect->ContainsScreenPoint(nullptr, screenPoint)) return false;
  }
  return true;
}

// ---- mesh ----

UiMesh::UiMesh(DrawList& list, const Graphic& graphic, const AtlasSlot& slot) : list_(list), slot_(slot) {
  const Canvas* canvas = graphic.GetCanvas();
  toWorld_ = canvas ? canvas->RootCanvas().Object().WorldMatrix() : Mat4(1);
  // Local to world, then world to canvas: clipping needs the space in which the mask rectangles
  // are upright. Without a canvas the world itself serves as canvas space.
  toCanvas_ = glm::inverse(toWorld_) * graphic.Object().WorldMatrix();
  clip_ = graphic.ClipRectInCanvas();
  culled_ = clip_ && clip_->Empty();
  // Begun even when culled, so that the End in the destructor always has its partner.
  list_.Begin(graphic, slot.page);
}

UiMesh::~UiMesh() {
  list_.End();
}

void UiMesh::Quad(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Color32 color) {
  AddQuad(p0, p1, q0, q1, color, true);
}

void UiMesh::QuadUv(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color32 color) {
  AddQuad(p0, p1, uv0, uv1, color, false);
}

void UiMesh::AddQuad(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, Color32 color, bool slotPixels) {
  // Written as a negated comparison so that NaN corners are refused along with empty and reversed
  // rectangles. Sliced images rely on this to drop the patches of a border that is zero wide.
  if (culled_ || !(p1.x > p0.x && p1.y > p0.y)) return;
  auto canvas = [&](Vec2 p) { return Vec2(toCanvas_ * Vec4(p, 0, 1)); };
  std::vector<ClipVertex> poly = {{canvas(p0), q0},
                                  {canvas({p1.x, p0.y}), {q1.x, q0.y}},
                                  {canvas(p1), q1},
                                  {canvas({p0.x, p1.y}), {q0.x, q1.y}}};
  if (clip_) poly = ClipToRect(std::move(poly), *clip_);
  if (poly.size() < 3) return;
  std::vector<uint32_t> ids;
  // Slot pixels become page coordinates only after clipping, so the cut works on the values the
  // caller gave.
  for (const ClipVertex& v : poly)
    ids.push_back(list_.AddVertex(Vec3(toWorld_ * Vec4(v.position, 0, 1)),
                                  slotPixels ? PageUv(slot_, v.uv) : v.uv, color));
  // A fan around the first vertex, which suits a convex polygon: five vertices give (0,1,2),
  // (0,2,3) and (0,3,4).
  for (size_t i = 1; i + 1 < ids.size(); i++) list_.AddTriangle(ids[0], ids[i], ids[i + 1]);
}

// ---- image ----

Vec2 Image::NativeSize() const {
  return sprite ? Vec2(sprite.Rect().width, sprite.Rect().height) : Vec2(0);
}

LayoutSizes Image::SizesAlong(int axis) const {
  return {0, NativeSize()[axis], 0};
}

void Image::Emit(DrawList& list) const {
  const AtlasSlot& slot = sprite ? *sprite.Slot() : Atlas::Get().White(AtlasGroup::Interface);
  UiMesh mesh(list, *this, slot);
  if (mesh.FullyClipped()) return;
  UiRect r = Rect().Rect();
  Color32 c = DrawnColor().To32();
  RectInt pixels = sprite ? sprite.Rect() : RectInt{0, 0, 1, 1};
  Vec2 q0(pixels.x, pixels.y), q1 = q0 + Vec2(pixels.width, pixels.height);
  if (!sprite) {  // the white pixel's centre, so no neighbour bleeds in
    q0 += Vec2(0.5f);
    q1 = q0;
  }
  if (type == ImageType::Sliced && sprite) {
    SpriteBorder b = sprite.Border();
    float scale = IsFinite(borderScale) && borderScale > 0 ? borderScale : 1;
    Vec2 low = Vec2(b.left, b.bottom) * scale, high = Vec2(b.right, b.top) * scale;
    Vec2 size = r.Size();
    for (int axis = 0; axis < 2; axis++) {  // smaller than its corners: they shrink together
      // Borders of 30 and 10 in a width of 20 need 40, so both are halved to 15 and 5 and meet
      // without overlapping.
      float need = low[axis] + high[axis];
      if (need > size[axis] && need > 0) {
        low[axis] *= size[axis] / need;
        high[axis] *= size[axis] / need;
      }
    }
    float xs[4] = {r.min.x, r.min.x + low.x, r.max.x - high.x, r.max.x};
    float ys[4] = {r.min.y, r.min.y + low.y, r.max.y - high.y, r.max.y};
    // The texture cuts use the border in sprite pixels without borderScale or shrinking, so those
    // change how large a corner is drawn, not which pixels it shows.
    float us[4] = {q0.x, q0.x + b.left, q1.x - b.right, q1.x};
    float vs[4] = {q0.y, q0.y + b.bottom, q1.y - b.top, q1.y};
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 3; i++)
        mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    return;
  }
  if (type == ImageType::Filled) {
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Rectangle and texture are cut by the same fraction, so the picture is uncovered rather than
    // squeezed: at 0.25 a 200 wide rectangle ends at 50 and a 50 pixel sprite at pixel 12.5. A
    // fill amount that is not finite counts as full.
    float amount = Clamp01(IsFinite(fillAmount) ? fillAmount : 1);
    if (fillOrigin == 0) {
      r.max[axis] = glm::mix(r.min[axis], r.max[axis], amount);
      q1[axis] = glm::mix(q0[axis], q1[axis], amount);
    } else {
      r.min[axis] = glm::mix(r.max[axis], r.min[axis], amount);
      q0[axis] = glm::mix(q1[axis], q0[axis], amount);
    }
  }
  mesh.Quad(r.min, r.max, q0, q1, c);
}

}  // namespace kb
