#include "core/behaviours/start_temperature.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"

namespace kb {

namespace {
constexpr float kAbsoluteZero = -273;
}

void StartTemperature::OnStart() {
  Properties* properties = Get<Properties>();
  if (!properties || !std::isfinite(temperature)) return;
  // Only this changes: the next frame sees the change and shows frost or glow for it.
  properties->temperature = std::max(temperature, kAbsoluteZero);
}

}  // namespace kb
