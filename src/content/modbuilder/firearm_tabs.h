// The builder's firearm tabs: the firearm panel (the gun's numbers, bullet colour, shot sound and
// effects) and the points tab (bullet, grab, muzzle-flash and shell points with their markers;
// only the grab point for other objects), and the sound pop-up the panel opens.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

void BuildFirearmTab(Ref<SceneObject> tab);
void BuildPointsTab(Ref<SceneObject> tab);

// The sound pop-up, made once per world; it opens the player's file browser on the builder's
// screen canvas.
Template SoundPickerTemplate();

}  // namespace kb
