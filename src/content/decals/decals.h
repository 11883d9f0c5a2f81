// The scene's decal service and its decal template: blood, paint, scorch and hazard stains.
#pragma once

#include "platform/scene/world.h"

namespace kb {

class SceneStart;

// The template every decal is made from: a fading sprite shown only inside its object's mask.
Template DecalTemplate(World& world);
// Adds the "Decal Manager" object with the four kinds to the scene and hands it to the hub.
void AddDecalManager(SceneStart& scene);

}  // namespace kb
