// A child object of a template under construction, at a local point of its parent. A child made
// under a dormant parent is dormant with it, so its components run nothing until the template is
// cloned.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/world.h"

namespace kb {

inline Ref<SceneObject> TemplateChild(World& world, Ref<SceneObject> parent, std::string_view name,
                                      Vec2 at = Vec2(0)) {
  Ref<SceneObject> child = world.Create(std::string(name), parent);
  child->SetLocalPosition(Vec3(at, 0));
  return child;
}

}  // namespace kb
