// The GL headers and small helpers shared by the renderer's sources. Internal to render/: public
// headers keep GL out so that game code never sees it.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace kb::gl {

// Compiles and links a program; returns 0 and logs an error naming `what` on failure.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    const std::string& what);

// A texture with point filtering and clamped edges, of RGBA8 pixels (null: uninitialised).
GLuint MakeTexture(int width, int height, const void* pixels);
// An array texture of `layers` pages, each width x height, their pixels left undefined; bound.
GLuint MakeTextureArray(int width, int height, int layers);

}  // namespace kb::gl
