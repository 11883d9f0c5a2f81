#include "devices/props/cooler.h"

#include <algorithm>

#include "core/properties.h"
#include "platform/physics/collider.h"

namespace kb {

Properties* Cooler::Listed(const Collider& other) const {
  SceneObject& object = other.Object();
  if (freezeIgnore && &object == freezeIgnore.Get()) return nullptr;
  if (Properties* own = object.Get<Properties>()) return own;
  return object.Root().Get<Properties>();
}

void Cooler::OnTriggerBegin(Collider& other) {
  if (other.Object().Layer() == kNoCollisionLayer) return;
  if (Properties* properties = Listed(other)) objects.push_back(Ref<Properties>(properties));
}

void Cooler::OnTriggerEnd(Collider& other) {
  // No layer test here: an object that went onto the no-collision layer inside the box leaves
  // through this exit and must not stay listed, cooled wherever it goes.
  Properties* properties = Listed(other);
  if (!properties) return;
  auto it = std::find(objects.begin(), objects.end(), Ref<Properties>(properties));
  if (it != objects.end()) objects.erase(it);
}

void Cooler::OnPhysicsStep() {
  std::erase_if(objects, [](const Ref<Properties>& p) { return !p; });
  for (const Ref<Properties>& p : objects)
    p->temperature = std::max(p->temperature - kCoolingStep, Properties::kAbsoluteZero);
}

}  // namespace kb
