#include "platform/render/shader_library.h"

#include <fstream>
#include <sstream>

#include "platform/render/material.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"

namespace kb {
namespace {

constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// "vParams0.x", "aParams1.xy", ...: where a per-object parameter lives in a stage's inputs.
std::string Swizzle(const char* base, const VertexParameter& p) {
  static const char* kComponents = "xyzw";
  std::string s = fmt::format("{}{}.", base, p.slot / 4);
  for (int i = 0; i < p.count; i++) s += kComponents[(p.slot % 4) + i];
  return s;
}

std::string Defines(const char* base) {
  std::string s;
  for (const VertexParameter& p : kVertexParameters)
    s += fmt::format("#define {} {}\n", p.name, Swizzle(base, p));
  return s;
}

// Built by appending: g++ 12 warns falsely about long chains of string concatenation.
std::string SpriteVertexPrefix() {
  std::string s = kVersion;
  s.append("layout(location = 0) in vec3 aPosition;\n");
  s.append("layout(location = 1) in vec2 aUv;\n");
  s.append("layout(location = 2) in vec4 aColor;\n");
  s.append("layout(location = 3) in vec4 aParams0;\n");
  s.append("layout(location = 4) in vec4 aParams1;\n");
  s.append("layout(location = 5) in vec2 aLocal;\n");
  s.append("layout(location = 6) in vec4 aPictureRect;\n");
  s.append("layout(location = 7) in float aLayer;\n");
  s.append("uniform mat4 uViewProjection;\n");
  s.append("out vec4 vParams0;\nout vec4 vParams1;\nout vec2 vLocal;\nout vec4 vPictureRect;\n");
  s.append("flat out float vLayer;\n");
  s.append("void PassParameters() {\n");
  s.append("  vParams0 = aParams0; vParams1 = aParams1; vLocal = aLocal; vPictureRect = aPictureRect;\n");
  s.append("  vLayer = aLayer;\n");
  s.append("}\n");
  s.append(Defines("aParams"));
  s.append("#line 1\n");
  return s;
}

std::string SpriteFragmentPrefix() {
  std::string s = kVersion;
  // vLocal: the point's place within the renderable's own shape, 0..1 from bottom-left to top-right;
  // vPictureRect: the whole picture's page rectangle, zero when the shape is not one picture.
  s.append("in vec4 vParams0;\nin vec4 vParams1;\nin vec2 vLocal;\nin vec4 vPictureRect;\n");
  s.append("uniform sampler2D uLight;\nuniform float uLit;\nuniform vec2 uTargetSize;\n");
  // The atlas: its shared pages are the layers of one texture, so that pictures of any of them
  // draw in one batch; vLayer is the vertex's page among them. AtlasSize is one page's pixels.
  s.append("uniform highp sampler2DArray uTexture;\nflat in float vLayer;\n");
  s.append("vec4 AtlasTexture(vec2 uv) { return texture(uTexture, vec3(uv, vLayer)); }\n");
  s.append("vec2 AtlasSize() { return vec2(textureSize(uTexture, 0).xy); }\n");
  // The light buffer holds half the light so that it can brighten up to twice.
  s.append("vec3 Lighting(float unlit) {\n");
  s.append("  if (uLit * (1.0 - unlit) <= 0.0) return vec3(1.0);\n");
  s.append("  return texture(uLight, gl_FragCoord.xy / uTargetSize).rgb * 2.0;\n");
  s.append("}\n");
  s.append(Defines("vParams"));
  s.append("#line 1\n");
  return s;
}

}  // namespace

GLint ShaderProgram::Location(const std::string& uniform) {
  auto it = locations.find(uniform);
  if (it != locations.end()) return it->second;
  GLint l = glGetUniformLocation(id, uniform.c_str());
  locations.emplace(uniform, l);
  return l;
}

ShaderProgram* ShaderLibrary::Build(const std::string& key, const std::string& vertex,
                                    const std::string& fragment) {
  GLuint id = gl::BuildProgram(vertex, fragment, key);
  if (!id) return nullptr;
  ShaderProgram& p = programs_[key];
  p.id = id;
  return &p;
}

ShaderProgram* ShaderLibrary::Sprite(const std::string& name) {
  if (auto it = programs_.find(name); it != programs_.end()) return &it->second;
  if (!failed_.contains(name)) {
    std::string vertex, fragment;
    std::string folder = AssetPath("shaders/");
    bool haveVertex = ReadFile(folder + name + ".vert", &vertex) || ReadFile(folder + "sprite.vert", &vertex);
    bool haveFragment = ReadFile(folder + name + ".frag", &fragment);
    if (haveVertex && haveFragment) {
      if (ShaderProgram* p = Build(name, SpriteVertexPrefix() + vertex, SpriteFragmentPrefix() + fragment))
        return p;
    } else {
      Log::Error(fmt::format("Shader \"{}\" not found in {}", name, folder));
    }
    failed_.emplace(name);
  }
  if (name == Material::kDefaultShader) return nullptr;
  return Sprite(Material::kDefaultShader);
}

ShaderProgram* ShaderLibrary::Post(const std::string& fragmentName) {
  std::string key = "post:" + fragmentName;
  if (auto it = programs_.find(key); it != programs_.end()) return &it->second;
  if (failed_.contains(key)) return nullptr;
  std::string vertex, fragment;
  std::string folder = AssetPath("shaders/");
  if (ReadFile(folder + "fullscreen.vert", &vertex) && ReadFile(folder + fragmentName + ".frag", &fragment)) {
    if (ShaderProgram* p =
            Build(key, std::string(kVersion).append(vertex), std::string(kVersion).append(fragment)))
      return p;
  } else {
    Log::Error(fmt::format("Post shader \"{}\" not found in {}", fragmentName, folder));
  }
  failed_.emplace(key);
  return nullptr;
}

void ShaderLibrary::Forget() {
  programs_.clear();
  failed_.clear();
}

}  // namespace kb
