/*
 * Keeps the layer names back to front in one shared vector, where a name's index is its depth, so
 * inserting a layer shifts the index of those in front of it.
 */
#include "platform/render/sorting.h"

#include <algorithm>
#include <set>

#include "platform/scene/log.h"

namespace kb {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers = {"Background", "Default", "Foreground", "UI"};
  return layers;
}

constexpr const char* kDefaultLayer = "Default";

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); i++)
    if (layers[i] == name) return int(i);
  static std::set<std::string, std::less<>> warned;
  if (!warned.contains(name)) {
    warned.emplace(name);
    Log::Warningf("Unknown sorting layer \"{}\": drawn in Default", name);
  }
  // The recursion ends because "Default" is in the starting list and nothing here removes a name.
  return IndexOf(kDefaultLayer);
}

void SortingLayers::Add(std::string name) {
  auto& layers = Layers();
  for (const std::string& l : layers)
    if (l == name) return;
  layers.push_back(std::move(name));
}

void SortingLayers::AddBehind(std::string name, std::string_view before) {
  auto& layers = Layers();
  if (std::find(layers.begin(), layers.end(), name) != layers.end()) return;
  auto at = std::find(layers.begin(), layers.end(), before);
  // Placing a layer behind "Default" in the starting list gives it index 1 and moves Default to 2.
  layers.insert(at, std::move(name));
}

std::span<const std::string> SortingLayers::Names() {
  return Layers();
}

}  // namespace kb
