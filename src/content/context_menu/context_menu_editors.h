// The editor windows the context menu opens: the drawing layer and the typed transform.
#pragma once

#include "platform/scene/world.h"

namespace kb {

Template MakeLayerEditor(World& world);
Template MakeTransformEditor(World& world);

}  // namespace kb
