/*
 * Keeps a light in the render registry while its component is enabled.
 */
#include "platform/render/light2d.h"

#include "platform/render/registry.h"

namespace kb {

void Light2D::OnEnable() {
  RenderRegistry::Get().lights.Add(*this);
}

void Light2D::OnDisable() {
  RenderRegistry::Get().lights.Remove(*this);
}

}  // namespace kb
