// Sorting layers: an ordered registry of names, back to front. Renderers sort by layer, then order
// in layer, then distance from the camera (further first), then creation order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class SortingLayers {
 public:
  // The layer's place, back to front; an unknown name is "Default" (warned once per name).
  static int IndexOf(std::string_view name);
  // Appends a layer in front of the others; a name already present is left where it is.
  static void Add(std::string name);
  // Puts a layer just behind `before` (in front of the others when `before` is unknown); a name
  // already present is left where it is.
  static void AddBehind(std::string name, std::string_view before);
  static std::span<const std::string> Names();
};

// Where a renderer draws relative to the others.
struct SortingOrder {
  std::string layer = "Default";
  int order = 0;
};

}  // namespace kb
