// Shader programs by name, read from assets/shaders/ (internal to render/). A sprite-like shader
// NAME uses NAME.vert when there is one, else sprite.vert, and NAME.frag; the library prepends the
// vertex inputs and a definition of every per-object parameter by name. Post passes use
// fullscreen.vert. A shader that is missing or fails falls back to the default, logged once.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/render/gl.h"

namespace kb {

enum VertexAttribute : GLuint {
  kAttributePosition,
  kAttributeUv,
  kAttributeColor,
  kAttributeParams0,
  kAttributeParams1,
  kAttributeLocal,
  kAttributePictureRect,
  kAttributeLayer
};

struct ShaderProgram {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint Location(const std::string& uniform);
};

class ShaderLibrary {
 public:
  // Null when neither the shader nor the default can be built.
  ShaderProgram* Sprite(const std::string& name);
  ShaderProgram* Post(const std::string& fragmentName);
  // Drops every program (their context is gone).
  void Forget();

 private:
  ShaderProgram* Build(const std::string& key, const std::string& vertex, const std::string& fragment);
  std::map<std::string, ShaderProgram, std::less<>> programs_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace kb
