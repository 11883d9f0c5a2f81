#include "platform/ui/raw_image.h"

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace kb {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  material = Material(kShader);
  material.SetTexture("_MainTex", texture_);
}

void RawImage::Emit(DrawList& list) const {
  if (!texture_) return;
  // The atlas slot only names a page for batching; the material's texture is what is sampled.
  UiMesh mesh(list, *this, Atlas::Get().White(AtlasGroup::Interface));
  if (mesh.FullyClipped()) return;
  UiRect r = Rect().Rect();
  mesh.QuadUv(r.min, r.max, Vec2(0), Vec2(1), DrawnColor().To32());
}

}  // namespace kb
