/*
 * Polls the temperature each frame and listens for water contacts. Both paths end in LeaveWater,
 * whose melted_ flag keeps a further contact or frame from leaving the effect twice.
 */
#include "core/weather/snow_melt.h"

#include <vector>

#include "core/properties.h"
#include "platform/physics/collider.h"

namespace kb {

namespace {
const Tag kWaterTag("Water");
}

void SnowMelt::OnStart() {
  properties = Ref<Properties>(Get<Properties>());
}

void SnowMelt::OnFrame() {
  const Properties* own = properties.Get();
  // Written as a negated comparison so that a NaN temperature also returns here; exactly 50 does
  // not melt.
  if (melted_ || !own || !(own->temperature > kMeltTemperature)) return;
  // Copy first: re-parenting changes the list being walked.
  std::vector<Ref<SceneObject>> children(Object().Children().begin(), Object().Children().end());
  for (const Ref<SceneObject>& child : children)
    if (child) child->SetParent(Object().Parent(), true);
  LeaveWater();
}

void SnowMelt::OnTriggerBegin(Collider& other) {
  if (!melted_ && other.Object().tag == kWaterTag) LeaveWater();
}

void SnowMelt::LeaveWater() {
  melted_ = true;
  World& world = World::Get();
  if (waterEffect) world.Instantiate(waterEffect, Object().Position());
  world.Destroy(ObjectRef());
}

}  // namespace kb
