// The renderer's lists of enabled renderables, cameras and lights (internal to render/). Components
// join in OnEnable and leave in OnDisable, which also runs before they are destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace kb {

class Renderable;
class Camera;
class Light2D;

template <class T>
class RenderList {
 public:
  void Add(T& item) { items_.push_back(Ref<T>(&item)); }
  void Remove(T& item) { std::erase(items_, Ref<T>(&item)); }
  const std::vector<Ref<T>>& Items() const { return items_; }

 private:
  std::vector<Ref<T>> items_;
};

struct RenderRegistry {
  RenderList<Renderable> renderables;
  RenderList<Camera> cameras;
  RenderList<Light2D> lights;
  uint64_t nextSerial = 1;

  static RenderRegistry& Get();
  uint64_t NewSerial() { return nextSerial++; }
};

}  // namespace kb
