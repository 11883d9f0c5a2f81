/*
 * Builds and frees the GL objects behind an offscreen target. Ensure returns at once while the
 * size matches and otherwise rebuilds from nothing, so it can be called every frame.
 */
#include "platform/render/render_targets.h"

#include "platform/scene/log.h"

namespace kb {

bool RenderTarget::Ensure(glm::ivec2 wanted, bool withStencil) {
  if (framebuffer && size == wanted) return true;
  Release();
  size = wanted;
  texture = gl::MakeTexture(size.x, size.y, nullptr);
  // Screen passes resample these; linear filtering only softens the glow, never sprites.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (withStencil) {
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(fmt::format("Cannot draw into a {}x{} target", size.x, size.y));
    // Release also zeroes the framebuffer and size, so the next Ensure tries again instead of
    // taking the early return.
    Release();
    return false;
  }
  // A rebuilt target is left bound but a reused one is not, so callers still Bind() before
  // drawing.
  return true;
}

void RenderTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (texture) glDeleteTextures(1, &texture);
  if (stencil) glDeleteRenderbuffers(1, &stencil);
  framebuffer = texture = stencil = 0;
  size = {0, 0};
}

}  // namespace kb
