// An offscreen colour target with an optional stencil buffer (internal to render/): the scene, the
// screen image, the light buffer and the bloom passes draw into these.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/gl.h"

namespace kb {

struct RenderTarget {
  GLuint framebuffer = 0;
  GLuint texture = 0;
  GLuint stencil = 0;
  glm::ivec2 size{0};

  // Makes (or remakes at a new size) the target; false if the driver cannot draw into it.
  bool Ensure(glm::ivec2 wanted, bool withStencil);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }
  void Release();
};

}  // namespace kb
