// GPU textures that are not atlas pages: a picture with a texture of its own (material textures),
// and render textures that cameras draw into. Both keep working across GL contexts: the GPU side is
// made again on first use under a new context.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/picture.h"

namespace kb {

class Texture {
 public:
  // Pictures keep their CPU copy; the upload happens at the first draw that needs it.
  static std::shared_ptr<Texture> FromPicture(Picture picture);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The CPU copy of the pixels, row 0 at the bottom; empty for a render texture's colour.
  const Picture& Pixels() const { return picture_; }
  // The GL name, uploading first when needed; 0 without a GL context.
  unsigned GlName();

 private:
  friend class RenderTexture;
  Texture() = default;
  Picture picture_;  // empty for a render texture's colour, which the GPU owns
  int width_ = 0;
  int height_ = 0;
  unsigned name_ = 0;
  uint64_t generation_ = 0;
};

// A colour target with a stencil buffer, e.g. a 64x64 save icon.
class RenderTexture {
 public:
  static constexpr int kMaxSide = 8192;
  // Sizes are clamped to [1, kMaxSide] with a warning.
  static std::shared_ptr<RenderTexture> Create(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int Width() const { return color_->width_; }
  int Height() const { return color_->height_; }
  // The last pixels drawn into it, row 0 at the bottom; empty without a GL context.
  Picture ReadPixels();
  // For use as a material texture.
  std::shared_ptr<Texture> ColorTexture() const { return color_; }
  // Binds it as the draw target, making the GPU side first when needed; false without GL.
  bool Bind();

 private:
  RenderTexture() = default;
  bool Ensure();
  std::shared_ptr<Texture> color_;
  unsigned framebuffer_ = 0;
  unsigned stencil_ = 0;
};

}  // namespace kb
