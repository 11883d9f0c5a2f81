// The builder's behaviour tab: the behaviours the part being edited can still take, and the
// settings window of the one just added.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

void BuildBehaviourTab(Ref<SceneObject> tab);

// The breakable behaviour's settings panel. Made once per world.
Template BreakableSettingsWindow(World& world);

}  // namespace kb
