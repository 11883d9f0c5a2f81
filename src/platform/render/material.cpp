/*
 * Stores a material's shader, blend mode and named values. Names found in the vertex parameter
 * table go to vertexValues, which travel with the vertices; other names become uniforms and count
 * towards the batch key. Setters write through data_, so a change shows in each Material that
 * shares it, and Instance() gives a separate copy.
 */
#include "platform/render/material.h"

#include <cstring>

#include "platform/scene/log.h"

namespace kb {
namespace {

const VertexParameter* FindVertexParameter(std::string_view name) {
  for (const VertexParameter& p : kVertexParameters)
    if (name == p.name) return &p;
  return nullptr;
}

bool Finite(Vec4 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// FNV-1a over bytes: the batch key only has to tell different uniform sets apart.
void Mix(uint64_t& h, const void* bytes, size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
}

std::array<float, kVertexParameterSlots> DefaultVertexValues() {
  // Slots that no parameter covers stay 0.
  std::array<float, kVertexParameterSlots> v{};
  for (const VertexParameter& p : kVertexParameters)
    for (int i = 0; i < p.count; i++) v[size_t(p.slot + i)] = p.defaultValue[i];
  return v;
}

}  // namespace

Material::Material() {
  // Default materials share one block of data, built on first use, so making another allocates no
  // new block and their batch keys are equal.
  static const std::shared_ptr<Data> shared = [] {
    auto d = std::make_shared<Data>();
    d->shader = kDefaultShader;
    d->vertexValues = DefaultVertexValues();
    return d;
  }();
  data_ = shared;
}

Material::Material(std::string shader, BlendMode blend) : data_(std::make_shared<Data>()) {
  data_->shader = shader.empty() ? kDefaultShader : std::move(shader);
  data_->blend = blend;
  data_->vertexValues = DefaultVertexValues();
}

Material Material::Instance() const {
  auto copy = std::make_shared<Data>(*data_);
  copy->keyDirty = true;
  return Material(std::move(copy));
}

void Material::SetBlend(BlendMode blend) {
  data_->blend = blend;
  data_->keyDirty = true;
}

// The four-number value serves the finite check and the vertex slots; asUniform keeps the type
// given to the setter, which the getters later test.
void Material::Store(std::string_view name, Vec4 value, Value asUniform) {
  if (!Finite(value)) {
    Log::Warningf("Material {}: {} is not finite: refused", data_->shader, name);
    return;
  }
  if (const VertexParameter* p = FindVertexParameter(name)) {
    // The key is not marked dirty: materials that differ only in vertex values keep equal keys.
    for (int i = 0; i < p->count; i++) data_->vertexValues[size_t(p->slot + i)] = value[i];
    return;
  }
  auto it = data_->uniforms.find(name);
  if (it == data_->uniforms.end())
    data_->uniforms.emplace(std::string(name), std::move(asUniform));
  else
    it->second = std::move(asUniform);
  data_->keyDirty = true;
}

void Material::SetFloat(std::string_view name, float value) {
  Store(name, Vec4(value, 0, 0, 0), value);
}

void Material::SetColor(std::string_view name, Color value) {
  Store(name, value.ToVec4(), value);
}

void Material::SetVector(std::string_view name, Vec4 value) {
  Store(name, value, value);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  // The getters look in the vertex table before the uniforms, so a texture kept under such a name
  // would be hidden.
  if (FindVertexParameter(name)) {
    Log::Warningf("Material {}: {} carries numbers, not a texture: refused", data_->shader, name);
    return;
  }
  data_->uniforms[std::string(name)] = std::move(texture);
  data_->keyDirty = true;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  if (const VertexParameter* p = FindVertexParameter(name)) return data_->vertexValues[size_t(p->slot)];
  auto it = data_->uniforms.find(name);
  if (it == data_->uniforms.end()) return fallback;
  // A number is returned only if it was stored as a float: a colour read this way gives the
  // fallback.
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  Vec4 v = GetVector(name, fallback.ToVec4());
  return {v.x, v.y, v.z, v.w};
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
  if (const VertexParameter* p = FindVertexParameter(name)) {
    // Components beyond the parameter's count come from its default: with a count of 1, only x is
    // the material's own.
    Vec4 v = p->defaultValue;
    for (int i = 0; i < p->count; i++) v[i] = data_->vertexValues[size_t(p->slot + i)];
    return v;
  }
  auto it = data_->uniforms.find(name);
  if (it == data_->uniforms.end()) return fallback;
  if (const Vec4* v = std::get_if<Vec4>(&it->second)) return *v;
  if (const Color* c = std::get_if<Color>(&it->second)) return c->ToVec4();
  return fallback;
}

bool Material::Has(std::string_view name) const {
  return FindVertexParameter(name) || data_->uniforms.contains(name);
}

// Hashes shader, blend mode and uniforms, then caches the result until a setter marks it dirty.
uint64_t Material::BatchKey() const {
  if (!data_->keyDirty) return data_->batchKey;
  uint64_t h = 1469598103934665603ull;
  Mix(h, data_->shader.data(), data_->shader.size());
  Mix(h, &data_->blend, sizeof data_->blend);
  for (const auto& [name, value] : data_->uniforms) {
    Mix(h, name.data(), name.size());
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::shared_ptr<Texture>>) {
            // The address stands for the texture, so equal pictures in two live Texture objects
            // give different bytes to the hash, and repainting one leaves the key as it is.
            const void* p = v.get();
            Mix(h, &p, sizeof p);
          } else {
            Mix(h, &v, sizeof v);
          }
        },
        value);
  }
  data_->batchKey = h;
  data_->keyDirty = false;
  return h;
}

}  // namespace kb
