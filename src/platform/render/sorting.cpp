#include "platform/render/sorting.h"

#include <set>

#include "platform/scene/log.h"

namespace kb {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers = {"Background", "Default", "Foreground", "UI"};
  return layers;
}

constexpr int kDefaultIndex = 1;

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
  return kDefaultIndex;
}

void SortingLayers::Add(std::string name) {
  auto& layers = Layers();
  for (const std::string& l : layers)
    if (l == name) return;
  layers.push_back(std::move(name));
}

std::span<const std::string> SortingLayers::Names() {
  return Layers();
}

}  // namespace kb
