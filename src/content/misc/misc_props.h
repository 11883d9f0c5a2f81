// The misc props: crates, planks, beams, blocks, bricks, glass, bottles, fruit, balls, barrels,
// picture frames, wheels, books and plush toys.
// Each is a template with its own picture, a physics material whose code gives its mass and impact
// sounds, and, for the breakable ones, gibs cut from its picture, a break effect and break sounds.
#pragma once

#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/world.h"

namespace kb {

class SceneStart;

// The template of misc prop `name` ("Crate", "Glass pane", ...), built on first use in this world;
// an unknown name gives an empty template with a warning.
const Template& MiscProp(std::string_view name);
// Builds every misc template again (after a world reset).
void BuildMiscProps(World& world);

// Places a display of the misc props on the sandbox's ground.
void PlaceMiscProps(SceneStart& scene);

}  // namespace kb
