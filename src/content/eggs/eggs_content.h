// Where the easter eggs sit. None has an entry in any menu: each is placed by a scene.
// - The Default map: the cake show's dark booth with its blank plaque (x 155.7), a keypad on a post
//   and a telegraph key on a stand, along the far end of the map.
// - Flatgrass: a toy box (x 50) and a hazard drum (x 40).
// - The main menu: a faint code field in the bottom-right corner that leads to the "Lab".
// - "Lab": a tiled test room with props, played with the mouse controller.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

// Adds the map's eggs under the root of the Default map's template.
void AddDefaultMapEggs(Ref<SceneObject> mapRoot);
// Adds the toy box and the hazard drum under the root of the Flatgrass map's template.
void AddFlatgrassEggs(Ref<SceneObject> mapRoot);
// The cake show alone (part of AddDefaultMapEggs).
void AddCakeShow(Ref<SceneObject> mapRoot);
// The menu's hidden code field, on its screen canvas.
void AddMenuLabCode(Ref<SceneObject> screenCanvas);
void RegisterLabScene(World& world);

}  // namespace kb
