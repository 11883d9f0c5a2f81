#include "shell/blade_map_preview.h"

#include <cmath>

#include "platform/scene/world.h"

namespace kb {

void BladeMapPreview::OnFrame() {
  const float dt = World::Get().time.unscaledDeltaTime;
  // The remainder keeps the angle small; the blade has two-fold symmetry, so the jump at 180 is unseen.
  Object().SetLocalAngle(std::fmod(Object().LocalAngle() - kDegreesPerSecond * dt, 180.0f));
}

}  // namespace kb
