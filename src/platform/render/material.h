// Materials: a shader (by name, from assets/shaders/NAME.vert and NAME.frag) and named parameters.
//
// Per-object parameters listed in kVertexParameters travel as vertex data, so objects whose
// materials differ only in those values still share a draw call. Every other parameter is a
// uniform: objects batch together only when those agree. A Material is a handle: copies share
// their values; Instance() makes a material of its own for one object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace kb {

class Texture;

// A per-object parameter carried by every vertex: its name in shaders, its first float slot and
// how many floats it takes, and its value when a material does not set it. Shaders read it by name
// (the renderer defines each name). Adding a parameter is one line here.
struct VertexParameter {
  const char* name;
  int slot;
  int count;
  Vec4 defaultValue;
};
inline constexpr int kVertexParameterSlots = 8;  // two vec4 attributes
inline constexpr VertexParameter kVertexParameters[] = {
    {"_Intensivity", 0, 1, {0, 0, 0, 0}},  // glow strength: adds that much of the colour again
    {"_BurnScale", 1, 1, {0, 0, 0, 0}},    // 0..1, darkens towards char
    {"_FreezeScale", 2, 1, {0, 0, 0, 0}},  // 0..1, tints towards ice
    {"_RandomSeed", 3, 1, {0, 0, 0, 0}},   // per-object variation for shaders that want it
    {"_Tiling", 4, 2, {1, 1, 0, 0}},       // texture repeats across the object, x and y
    {"_Unlit", 6, 1, {0, 0, 0, 0}},        // 1: ignores 2D lights (interface, effects)
    {"_AppearScale", 7, 1, {1, 0, 0, 0}},  // 0..1, how far a fading picture (a decal) is shown
};

enum class BlendMode { Alpha, Additive, Multiply };

class Material {
 public:
  using Value = std::variant<float, Color, Vec4, std::shared_ptr<Texture>>;
  static constexpr const char* kDefaultShader = "sprite";

  // The shared default sprite material.
  Material();
  explicit Material(std::string shader, BlendMode blend = BlendMode::Alpha);

  // A new material with a copy of these values, to change for one object.
  Material Instance() const;
  bool SharesValuesWith(const Material& other) const { return data_ == other.data_; }

  const std::string& Shader() const { return data_->shader; }
  BlendMode Blend() const { return data_->blend; }
  void SetBlend(BlendMode blend);

  // Non-finite values are refused with a warning.
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, Color value);
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  float GetFloat(std::string_view name, float fallback = 0) const;
  Color GetColor(std::string_view name, Color fallback = Color::White()) const;
  Vec4 GetVector(std::string_view name, Vec4 fallback = Vec4(0)) const;
  bool Has(std::string_view name) const;

  // The vertex-carried values, in slot order.
  const std::array<float, kVertexParameterSlots>& VertexValues() const { return data_->vertexValues; }
  // Equal for materials that can share a draw call (same shader, blend and uniform values).
  uint64_t BatchKey() const;
  const std::map<std::string, Value, std::less<>>& Uniforms() const { return data_->uniforms; }

 private:
  struct Data {
    std::string shader;
    BlendMode blend = BlendMode::Alpha;
    std::map<std::string, Value, std::less<>> uniforms;
    std::array<float, kVertexParameterSlots> vertexValues{};
    mutable uint64_t batchKey = 0;
    mutable bool keyDirty = true;
  };
  explicit Material(std::shared_ptr<Data> data) : data_(std::move(data)) {}
  void Store(std::string_view name, Vec4 value, Value asUniform);
  std::shared_ptr<Data> data_;
};

}  // namespace kb
