// A graphic showing a whole texture, such as a render texture a second camera draws into (a
// zoomed view): the texture is stretched over the rectangle, its bottom row at the bottom.
#pragma once

#include <memory>

#include "platform/ui/graphic.h"

namespace kb {

class Texture;

class RawImage : public Graphic {
 public:
  // The shader that samples the material's "_MainTex" instead of an atlas page.
  static constexpr const char* kShader = "raw_image";

  // Gives the image a material of its own that binds `texture`; none shows nothing.
  void SetTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

  void Emit(DrawList& list) const override;

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace kb
