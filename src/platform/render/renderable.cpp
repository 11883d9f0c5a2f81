/*
 * Lists a renderable while it is enabled; its serial is drawn once and survives later toggles.
 */
#include "platform/render/renderable.h"

#include "platform/render/registry.h"

namespace kb {

void Renderable::OnEnable() {
  if (!serial_.value) serial_.value = RenderRegistry::Get().NewSerial();
  RenderRegistry::Get().renderables.Add(*this);
}

void Renderable::OnDisable() {
  RenderRegistry::Get().renderables.Remove(*this);
}

}  // namespace kb
