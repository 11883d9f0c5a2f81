/*
 * Builds shader programs and textures for the renderer. Each function needs a current GL context
 * and hands the new object to its caller, who must delete it. BuildProgram runs Compile for each
 * of its two shaders; a result of 0 from either means failure, and the log says why.
 */
#include "platform/render/gl.h"

#include "platform/scene/log.h"

namespace kb::gl {
namespace {

GLuint Compile(GLenum kind, const std::string& source, const std::string& what) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to fit the buffer, terminator included.
    char message[2048] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error(fmt::format("Shader {} ({}) does not compile: {}", what,
                           kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    const std::string& what) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, what);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  // Both shaders are compiled before this check, so errors in both reach the log in one run.
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and frees it with the program, so neither path
  // below has to clean it up.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    Log::Error(fmt::format("Shader {} does not link: {}", what, message));
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GLuint MakeTexture(int width, int height, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Point filtering everywhere: pixel art stays crisp at any zoom.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are read as tightly packed. This is context state, not the texture's, and stays set for
  // later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Filling level 0 is enough because the minifying filter uses no mipmaps; with GL's default
  // filter the texture would be incomplete.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return texture;
}

GLuint MakeTextureArray(int width, int height, int layers) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The storage is immutable: pixels can be written later, but size, format and layer count are
  // fixed.
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, width, height, layers);
  return texture;
}

}  // namespace kb::gl
