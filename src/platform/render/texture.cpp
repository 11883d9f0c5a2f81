/*
 * Makes GL textures and framebuffers on first use and again after the context changes. Each GL
 * name is kept with the context generation it was made under, and counts as usable only while a
 * window is open and the generations match. A texture uploads its kept picture in GlName; a render
 * texture allocates its targets in Ensure, reached through Bind and ReadPixels.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/render/gl.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"

namespace kb {
namespace {

bool HasContext() {
  return Window::Current() != nullptr;
}

// True when `name` was made under the current context and can be used or deleted.
bool Live(unsigned name, uint64_t generation) {
  return name != 0 && HasContext() && generation == Window::ContextGeneration();
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPicture(Picture picture) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = picture.width;
  t->height_ = picture.height;
  t->picture_ = std::move(picture);
  return t;
}

Texture::~Texture() {
  // A stale name is left alone: under a newer context the same number may belong to another
  // object.
  if (Live(name_, generation_)) glDeleteTextures(1, &name_);
}

unsigned Texture::GlName() {
  if (!HasContext()) return 0;
  if (Live(name_, generation_)) return name_;
  // A render texture's colour has no picture to upload, so it yields 0 until Bind has made it
  // under the current context.
  if (picture_.Empty()) return 0;
  name_ = gl::MakeTexture(picture_.width, picture_.height, picture_.pixels.data());
  generation_ = Window::ContextGeneration();
  return name_;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
  if (w != width || h != height)
    Log::Warningf("Render texture {}x{} is out of range: using {}x{}", width, height, w, h);
  std::shared_ptr<RenderTexture> rt(new RenderTexture());
  rt->color_.reset(new Texture());
  rt->color_->width_ = w;
  rt->color_->height_ = h;
  return rt;
}

RenderTexture::~RenderTexture() {
  // The colour texture is not deleted here: ColorTexture shares it, and its own destructor runs
  // when the last holder lets go.
  if (Live(framebuffer_, color_->generation_)) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &stencil_);
  }
}

bool RenderTexture::Ensure() {
  if (!HasContext()) return false;
  // The colour texture's generation stands for the framebuffer and stencil too, as all three are
  // made together below.
  if (Live(framebuffer_, color_->generation_)) return true;
  Texture& c = *color_;
  c.name_ = gl::MakeTexture(c.width_, c.height_, nullptr);
  c.generation_ = Window::ContextGeneration();
  glGenRenderbuffers(1, &stencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, c.width_, c.height_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.name_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(fmt::format("Render texture {}x{} cannot be drawn into", c.width_, c.height_));
    return false;
  }
  return true;
}

bool RenderTexture::Bind() {
  if (!Ensure()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

Picture RenderTexture::ReadPixels() {
  if (!Bind()) return {};
  Picture p(Width(), Height());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
  return p;
}

}  // namespace kb
